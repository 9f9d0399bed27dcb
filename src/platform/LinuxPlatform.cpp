/*
 * Answers what the catalogue asks about a drive letter by looking it up in the drive map and then
 * asking Linux: the mount table, the table-of-contents reader or udev's label links. A CD entry
 * takes one of two paths. One under /dev is a device, whose disc can be read and whose mount point
 * must be looked up, while any other is a folder used as it stands. The mount table is fetched
 * anew for each lookup, so a disc mounted later is found. Programs and documents are started
 * without waiting for them to end.
 */
#include "platform/LinuxPlatform.h"

#include "platform/Errors.h"
#include "platform/NativeNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// QProcess passes its arguments as UTF-8 text; a name that is not UTF-8 is
// passed by its bytes here, detached as QProcess::startDetached does it: a
// child that starts the program in a grandchild and ends, so nothing waits
// on the program. A pipe closed by the exec tells whether it started.
bool StartDetachedByBytes(const QString& program, const QStringList& arguments)
{
    std::vector<QByteArray> bytes{NativeBytes(program)};
    bytes.reserve(size_t(arguments.size()) + 1);
    for (const QString& a : arguments)
        bytes.push_back(NativeBytes(a));
    // The pointers in argv borrow the buffers held by bytes, so bytes must stay unchanged until
    // the exec. Both arrays are built before the fork, which leaves the children nothing to
    // prepare, and execvp needs the closing null to find the end of the list.
    std::vector<char*> argv;
    argv.reserve(bytes.size() + 1);
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        // The middle process ends at once, so the program is no child of ours and leaves no zombie
        // here. Its exit status says only whether this second fork worked.
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execvp(argv[0], argv.data());
            // Reached only when execvp failed. _exit leaves without running the exit handlers or
            // flushing the buffers copied from the parent.
            const char failed = 1;
            (void)!::write(report[1], &failed, 1);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int status = 0;
    bool started = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    char failed = 0;
    ssize_t got;
    // Blocks until the last write end is closed, which is why the parent closed its own copy
    // first. A successful exec closes the grandchild's end and gives 0 bytes; a failed one gives 1
    // byte. For a missing program the middle process still exits with 0, so only this byte turns
    // the result to false.
    do
        got = ::read(report[0], &failed, 1);
    while (got < 0 && errno == EINTR);
    started = started && got == 0;
    ::close(report[0]);
    return started;
}

}  // namespace

DriveMap LoadDriveMap(const IniFile& ini)
{
    DriveMap map;
    map.Load(ini);
    // Runs after Load, so that the letters from the settings are in the map before places without
    // one are given theirs.
    map.AssignMissing(FindOpticalDevices(), ReadMountedFileSystems());
    return map;
}

LinuxPlatform::LinuxPlatform(DriveMap map, TocReader tocReader) : map_(std::move(map)), tocReader_(std::move(tocReader))
{}

bool LinuxPlatform::IsDevicePath(const QString& path) { return path.startsWith(QLatin1String("/dev/")); }

Platform::DriveType LinuxPlatform::DriveKind(QChar letter)
{
    const auto entry = map_.Find(letter);
    return entry ? entry->Type : DriveType::NoRoot;
}

QString LinuxPlatform::MountPointOf(const QString& device)
{
    const QString canonical = QFileInfo(device).canonicalFilePath();
    // Comparing canonical paths lets a link such as /dev/cdrom match a mount of /dev/sr0. The
    // empty check matters because sources that are no real path, such as "tmpfs", also have an
    // empty canonical path and would match a device that does not exist.
    for (const MountedFileSystem& m : mounts_())
        if (m.Source == device || (!canonical.isEmpty() && QFileInfo(m.Source).canonicalFilePath() == canonical))
            return m.MountPoint;
    return {};
}

QString LinuxPlatform::MountSourceOf(const QString& mountPoint)
{
    // Cleaning both sides makes "/media/cd/" and "/media/cd" equal. Only a mount point itself
    // matches, not a folder below one.
    const QString wanted = QDir::cleanPath(mountPoint);
    for (const MountedFileSystem& m : mounts_())
        if (QDir::cleanPath(m.MountPoint) == wanted)
            return m.Source;
    return {};
}

QString LinuxPlatform::NativeRoot(QChar letter)
{
    const auto entry = map_.Find(letter);
    if (!entry)
        return {};
    // With no disc mounted this gives an empty root, not the device path, which could not be
    // listed as a folder.
    if (entry->Type == DriveType::CdRom && IsDevicePath(entry->Path))
        return MountPointOf(entry->Path);
    return entry->Path;
}

QString LinuxPlatform::DrivePlace(QChar letter)
{
    const auto entry = map_.Find(letter);
    return entry ? entry->Path : QString();
}

std::optional<DiscToc> LinuxPlatform::TocOf(QChar letter)
{
    const auto entry = map_.Find(letter);
    if (!entry || entry->Type != DriveType::CdRom || !IsDevicePath(entry->Path))
        return std::nullopt;
    return tocReader_(entry->Path);
}

QString LinuxPlatform::MediaIdentity(QChar letter)
{
    // Only a CD drive has a disc identity: a hard disc is not asked for one.
    const auto entry = map_.Find(letter);
    if (!entry || entry->Type != DriveType::CdRom)
        throw JukoraError(QStringLiteral("There is no CD drive %1:").arg(letter.toUpper()));
    const auto toc = TocOf(letter);
    // A folder catalogued as a CD passes the check above but has no table of contents, so it gives
    // an empty identity, as does a disc with data tracks only.
    return toc && toc->AudioTracks > 0 ? MusicBrainzDiscId(*toc) : QString();
}

int LinuxPlatform::AudioTrackCount(QChar letter)
{
    const auto toc = TocOf(letter);
    return toc ? toc->AudioTracks : 0;
}

QString LinuxPlatform::VolumeLabel(QChar letter)
{
    const auto entry = map_.Find(letter);
    if (!entry || entry->Type != DriveType::CdRom)
        return {};
    // A folder entry has a label only when it is itself a mount point; otherwise the device stays
    // empty and so does the label.
    const QString device = IsDevicePath(entry->Path) ? entry->Path : MountSourceOf(entry->Path);
    const QString canonical = QFileInfo(device).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    const QDir labels(labelFolder_);
    // Each link is named after a label and points to its device. QDir::System is needed because
    // the targets are device files, which Qt leaves out of a listing otherwise.
    for (const QFileInfo& link : labels.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (link.canonicalFilePath() != canonical)
            continue;
        // udev writes unsafe characters of a label as \xHH.
        QByteArray raw = QFile::encodeName(link.fileName());
        QByteArray label;
        for (int i = 0; i < raw.size(); ++i) {
            // "My\x20Disc" becomes "My Disc": i moves on by 3 and the loop adds 1, passing all
            // four characters. A sequence cut short or without hex digits is kept literally. The
            // bytes are decoded as UTF-8 only once complete, since one character may span several
            // of them.
            if (raw[i] == '\\' && i + 3 < raw.size() && raw[i + 1] == 'x') {
                bool ok = false;
                const int code = raw.mid(i + 2, 2).toInt(&ok, 16);
                if (ok) {
                    label += char(code);
                    i += 3;
                    continue;
                }
            }
            label += raw[i];
        }
        return QString::fromUtf8(label);
    }
    return {};
}

bool LinuxPlatform::ListFolder(const QByteArray& nativeFolder, std::vector<FolderEntry>& entries,
                               const TailRequest* tails)
{
    return ListNativeFolder(nativeFolder, entries, tails);
}

bool LinuxPlatform::StartProgram(const QString& program, const QStringList& arguments)
{
    if (HoldsOtherBytes(program) ||
        std::any_of(arguments.begin(), arguments.end(), [](const QString& a) { return HoldsOtherBytes(a); }))
        return StartDetachedByBytes(program, arguments);
    return QProcess::startDetached(program, arguments);
}

void LinuxPlatform::OpenDocument(const QString& nativePath, std::function<void(bool)> finished)
{
    // The desktop's opener with the path as its one argument, so no shell
    // sees it. Its exit status says whether a program was found; it is read
    // when the process ends, so the window never waits for it.
    auto* process = new QProcess;
    process->setProgram(QStringLiteral("xdg-open"));
    // A name that is not UTF-8 goes as a file:// URI, which holds its bytes.
    process->setArguments({HoldsOtherBytes(nativePath) ? NativeFileUri(nativePath) : nativePath});
    process->setStandardInputFile(QProcess::nullDevice());
    // Shared by the copies of report that the two connections hold, so the caller hears one result
    // whichever signal comes first.
    auto done = std::make_shared<bool>(false);
    auto report = [process, finished, done](bool opened) {
        if (*done)
            return;
        *done = true;
        // Deleted later because report runs inside a signal of this very process object.
        process->deleteLater();
        if (finished)
            finished(opened);
    };
    QObject::connect(process, &QProcess::finished, process, [report](int code, QProcess::ExitStatus status) {
        report(status == QProcess::NormalExit && code == 0);
    });
    // A process that never started emits no finished signal, so this is the only word of it. Other
    // errors, such as a crash, are left to the handler above.
    QObject::connect(process, &QProcess::errorOccurred, process, [report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            report(false);
    });
    process->start();
}

std::uint32_t LinuxPlatform::ElapsedMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The sum is made in 64 bits and then cut to 32: 2 s and 500000000 ns give 2500, and
    // 4294967296 ms gives 0 again.
    return static_cast<std::uint32_t>(qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000);
}
