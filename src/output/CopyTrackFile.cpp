#include "output/CopyTrackFile.h"

#include "platform/Errors.h"
#include "platform/NativeNames.h"
#include "platform/WorkProgress.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void CannotOpen(const QString& shown)
{
    throw JukoraError(QStringLiteral("Cannot open file %1").arg(shown));
}
[[noreturn]] void CannotCreate(const QString& shown)
{
    throw JukoraError(QStringLiteral("Cannot create file %1").arg(shown));
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    void Reset(int fd)
    {
        Close();
        fd_ = fd;
    }
    bool Close()
    {
        const bool ok = fd_ < 0 || ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

// A new file in the target's folder with the source's permission bits less
// the umask, plus the owner's write bit (files on CDs carry none, and only
// files their owner may write are ever cleared from an album folder); named
// so that it cannot clash with a song. A target whose name is near the
// longest a folder allows lends the new file no part of it.
QByteArray CreatePartFile(const QByteArray& target, mode_t sourceMode, Fd& fd)
{
    const mode_t mode = (sourceMode & 0777) | S_IWUSR;
    const int slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    const QByteArray name = target.mid(slash + 1);
    const QByteArray marker = ".part-";
    const int longestHex = 8;
    const QByteArray stem = name.size() + 1 + marker.size() + longestHex <= NAME_MAX ? name : QByteArray();
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray part = folder + '.' + stem + marker + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        const int f = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (f >= 0) {
            fd.Reset(f);
            struct stat made {};
            // A umask that takes the owner's write bit too.
            if (fstat(f, &made) == 0 && !(made.st_mode & S_IWUSR))
                fchmod(f, (made.st_mode & 0777) | S_IWUSR);
            return part;
        }
        if (errno != EEXIST)
            break;
    }
    return {};
}

enum class CopyFault { None, Read, Write, Cancelled };

// Between two steps of a copy: the bytes so far, and whether to stop.
bool StepDone(WorkProgress* progress, qint64 done, qint64 total)
{
    if (!progress)
        return true;
    progress->SetPart(done, total);
    return !progress->Cancelled();
}

// The kernel's copy first; where it is not offered, or fails on anything but
// a full disk, a plain loop goes on from where it stopped and tells reading
// from writing.
CopyFault CopyBytes(int in, int out, qint64 total, WorkProgress* progress)
{
    // Steps of a megabyte when someone watches, so Cancel comes at once.
    const size_t step = progress ? size_t(1) << 20 : size_t(1) << 30;
    qint64 done = 0;
    if (!StepDone(progress, 0, total))
        return CopyFault::Cancelled;
    for (;;) {
        const ssize_t n = copy_file_range(in, nullptr, out, nullptr, step, 0);
        if (n == 0)
            return CopyFault::None;
        if (n > 0 && !StepDone(progress, done += n, total))
            return CopyFault::Cancelled;
        if (n < 0) {
            if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)
                return CopyFault::Write;
            break;
        }
    }
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n == 0)
            return CopyFault::None;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return CopyFault::Read;
        }
        for (ssize_t written = 0; written < n;) {
            const ssize_t w = ::write(out, buffer.data() + written, size_t(n - written));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return CopyFault::Write;
            written += w;
        }
        if (!StepDone(progress, ::lseek(in, 0, SEEK_CUR), total))
            return CopyFault::Cancelled;
    }
}

bool TargetRefuses(const QByteArray& target)
{
    struct stat st {};
    if (::stat(target.constData(), &st) != 0)
        return false;
    if (S_ISDIR(st.st_mode))
        return true;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.constData(), W_OK) != 0;
}

}  // namespace

void CopyTrackFile(const QString& sourcePath, const QString& targetPath, const QString& sourceShown,
                   const QString& targetShown, WorkProgress* progress)
{
    const QByteArray source = NativeBytes(sourcePath);
    const QByteArray target = NativeBytes(targetPath);
    Fd in(source.isEmpty() ? -1 : ::open(source.constData(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (in.Get() < 0 || fstat(in.Get(), &st) != 0 || S_ISDIR(st.st_mode))
        CannotOpen(sourceShown);
    if (target.isEmpty() || target.endsWith('/') || TargetRefuses(target))
        CannotCreate(targetShown);
    Fd out;
    const QByteArray part = CreatePartFile(target, st.st_mode, out);
    if (part.isEmpty())
        CannotCreate(targetShown);
    const CopyFault fault = CopyBytes(in.Get(), out.Get(), st.st_size, progress);
    const bool closed = out.Close();
    if (fault != CopyFault::None || !closed || ::rename(part.constData(), target.constData()) != 0) {
        ::unlink(part.constData());
        if (fault == CopyFault::Cancelled)
            throw WorkCancelled();
        if (fault == CopyFault::Read)
            CannotOpen(sourceShown);
        CannotCreate(targetShown);
    }
}
