#include "platform/SafeWrite.h"

#include "platform/NativeNames.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString CommitSaveFile(QSaveFile& file)
{
    // QSaveFile::commit() only sees errors of writes that went through to the
    // file, not of the buffer it flushes on closing.
    if (file.error() != QFileDevice::NoError || !file.flush()) {
        QString why = file.errorString();
        // The text is taken first, since the calls below may change it; after cancelWriting,
        // commit discards the temporary file instead of renaming it.
        file.cancelWriting();
        file.commit();
        return why;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

NativeSaveFile::NativeSaveFile(const QString& nativePath)
{
    if (!HoldsOtherBytes(nativePath)) {
        file_ = std::make_unique<QSaveFile>(nativePath);
        return;
    }
    const QByteArray bytes = NativeBytes(nativePath);
    const qsizetype slash = bytes.lastIndexOf('/');
    // No slash means the current folder and a slash at 0 the root: "/a" gives folder "/" and name
    // "a".
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : bytes.left(slash);
    name_ = bytes.mid(slash + 1);
    folderFd_ = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    standIn_ = ".jukora-" + QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".part";
    // A folder that cannot be opened leaves the stand-in's open to fail and say why.
    file_ =
        std::make_unique<QSaveFile>(QStringLiteral("/proc/self/fd/%1/").arg(folderFd_) + QString::fromLatin1(standIn_));
}

NativeSaveFile::~NativeSaveFile()
{
    // Goes first: an unfinished QSaveFile removes its temporary file through the /proc path, which
    // needs the descriptor still open.
    file_.reset();
    if (folderFd_ >= 0) {
        ::unlinkat(folderFd_, standIn_.constData(), 0);  // left only when the rename failed
        ::close(folderFd_);
    }
}

QString NativeSaveFile::Commit()
{
    if (QString why = CommitSaveFile(*file_); !why.isEmpty() || folderFd_ < 0)
        return why;
    // The new file takes the old one's permissions, as QSaveFile gives them.
    struct stat old {};
    if (::fstatat(folderFd_, name_.constData(), &old, 0) == 0)
        ::fchmodat(folderFd_, standIn_.constData(), old.st_mode & 07777, 0);
    if (::renameat(folderFd_, standIn_.constData(), folderFd_, name_.constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

QString WriteFileAtomically(const QString& path, const QByteArray& data, bool directWriteFallback)
{
    NativeSaveFile saved(path);
    QSaveFile& file = saved.File();
    file.setDirectWriteFallback(directWriteFallback);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(data) != data.size()) {
        QString why = file.errorString();
        file.cancelWriting();
        file.commit();
        return why;
    }
    return saved.Commit();
}

bool IsSameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat sa {
    }, sb{};
    // stat follows links, and a path that does not exist matches nothing, so RefusalFor lets a new
    // output name through.
    if (::stat(NativeBytes(a).constData(), &sa) != 0 || ::stat(NativeBytes(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

QString ProtectedFiles::RefusalFor(const QString& path) const
{
    if (IsSameFile(path, CatalogFile))
        return QStringLiteral("%1 is the open catalogue: choose another name").arg(path);
    if (IsSameFile(path, SettingsFile))
        return QStringLiteral("%1 is the settings file: choose another name").arg(path);
    return {};
}
