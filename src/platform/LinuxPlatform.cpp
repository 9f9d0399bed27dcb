#include "platform/LinuxPlatform.h"

#include "platform/Errors.h"
#include "platform/FilePool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <discid/discid.h>

#include <cerrno>
#include <memory>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/cdrom.h>
#endif

namespace {

QString SystemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Counts the tracks without the data bit; -1 when the drive will not say.
int CountAudioTracks(int fd, int first, int last)
{
#ifdef __linux__
    int audio = 0;
    for (int t = first; t <= last; ++t) {
        cdrom_tocentry entry{};
        entry.cdte_track = static_cast<unsigned char>(t);
        entry.cdte_format = CDROM_LBA;
        if (ioctl(fd, CDROMREADTOCENTRY, &entry) != 0)
            return -1;
        if (!(entry.cdte_ctrl & CDROM_DATA_TRACK))
            ++audio;
    }
    return audio;
#else
    return -1;
#endif
}

struct DiscIdHandle {
    DiscId* d = discid_new();
    ~DiscIdHandle() { discid_free(d); }
};

FolderEntry EntryOf(const char* name, const struct stat& st, FolderEntry::Kind kind)
{
    FolderEntry e;
    e.NativeName = QByteArray(name);
    e.Name = QFile::decodeName(e.NativeName);
    e.Type = kind;
    e.Size = st.st_size;
    e.ModifiedUtc = st.st_mtime;
    e.FolderKey = st.st_ino;
    return e;
}

}  // namespace

std::optional<DiscToc> ReadDeviceToc(const QString& device)
{
    const QByteArray path = QFile::encodeName(device);
    // Non-blocking, so an empty drive opens too; only a missing or forbidden
    // device is an error.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw JukoraError(QStringLiteral("Cannot open the CD device %1: %2").arg(device, SystemText(errno)));
    DiscIdHandle id;
    std::optional<DiscToc> toc;
    if (discid_read_sparse(id.d, path.constData(), 0)) {
        DiscToc t;
        t.First = discid_get_first_track_num(id.d);
        t.Last = discid_get_last_track_num(id.d);
        t.Offsets.push_back(discid_get_sectors(id.d));
        for (int n = t.First; n <= t.Last; ++n)
            t.Offsets.push_back(discid_get_track_offset(id.d, n));
        const int audio = CountAudioTracks(fd, t.First, t.Last);
        t.AudioTracks = audio < 0 ? t.Last - t.First + 1 : audio;
        if (t.Last >= t.First)
            toc = t;
    }
    ::close(fd);
    return toc;
}

QString MusicBrainzDiscId(const DiscToc& toc)
{
    const int count = toc.Last - toc.First + 1;
    if (count <= 0 || int(toc.Offsets.size()) != count + 1 || toc.Last > 99)
        return {};
    // libdiscid indexes the offsets by track number, the lead-out at 0.
    int offsets[100] = {};
    offsets[0] = toc.Offsets[0];
    for (int n = toc.First; n <= toc.Last; ++n)
        offsets[n] = toc.Offsets[n - toc.First + 1];
    DiscIdHandle id;
    if (!discid_put(id.d, toc.First, toc.Last, offsets))
        return {};
    return QString::fromLatin1(discid_get_id(id.d));
}

namespace {

// Non-blocking, so a file that became a pipe since it was listed cannot hold
// the walk; fstat then checks what was really opened.
QByteArray ReadTail(int fd, const struct stat& st, int size)
{
    QByteArray tail;
    if (S_ISREG(st.st_mode) && st.st_size >= size) {
        tail.resize(size);
        if (pread(fd, tail.data(), size, st.st_size - size) != size)
            tail.clear();
    }
    return tail;
}

void ReadTailAt(int dirFd, const char* name, const TailRequest& tails, FolderEntry& e)
{
    const int fd = openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    if (fstat(fd, &st) == 0) {
        e.Tail = ReadTail(fd, st, tails.Size);
        if (tails.ReadFile && S_ISREG(st.st_mode))
            e.FileRead = tails.ReadFile(fd, e.Name);
    }
    ::close(fd);
}

// A wanted file of a listing, opened with the others once the folder has
// been read: the opening, fstat and tail read of the folder's files run on
// the file pool. The entry waits in its listing place meanwhile.
struct OpenedFile {
    size_t Index = 0;       // of its entry
    bool Known = false;     // St came from the listing's own stat
    struct stat St {};
    bool Regular = false;   // opened, and a regular file
    bool WholeTail = false;
};

void OpenWithTail(int dirFd, const TailRequest& tails, FolderEntry& e, OpenedFile& f)
{
    const int fd = openat(dirFd, e.NativeName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    f.Regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (f.Regular) {
        e.Size = st.st_size;
        e.ModifiedUtc = st.st_mtime;
        e.FolderKey = st.st_ino;
        // Into the buffer the listing made, so no thread of the pool allocates.
        const int size = int(e.Tail.size());
        f.WholeTail = st.st_size >= size && pread(fd, e.Tail.data(), size, st.st_size - size) == size;
        if (tails.ReadFile)
            e.FileRead = tails.ReadFile(fd, e.Name);
    }
    ::close(fd);
}

// An entry looked at the ordinary way: by stat (unless the listing's own one
// is `known`), a link followed to a file, a tail read by name.
void AddStatedEntry(int dirFd, const char* name, bool known, struct stat st, const struct stat& folderStat,
                    const TailRequest* tails, std::vector<FolderEntry>& entries)
{
    if (!known && fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (S_ISREG(st.st_mode)) {
        entries.push_back(EntryOf(name, st, FolderEntry::Kind::File));
    } else if (S_ISDIR(st.st_mode)) {
        entries.push_back(EntryOf(name, st, FolderEntry::Kind::Folder));
        entries.back().OtherFileSystem = st.st_dev != folderStat.st_dev;
    } else if (struct stat target {}; S_ISLNK(st.st_mode) && fstatat(dirFd, name, &target, 0) == 0
                                      && S_ISREG(target.st_mode)) {
        entries.push_back(EntryOf(name, target, FolderEntry::Kind::File));
    } else {
        entries.push_back(EntryOf(name, st, FolderEntry::Kind::Other));
    }
    FolderEntry& e = entries.back();
    if (tails && tails->Wanted && e.Type == FolderEntry::Kind::File && tails->Wanted(e.Name))
        ReadTailAt(dirFd, name, *tails, e);
}

// Opens the waiting files on the pool; one that is gone or no longer a
// regular file is then looked at the ordinary way, in its place.
void OpenWaitingFiles(int dirFd, const struct stat& folderStat, const TailRequest& tails,
                      std::vector<OpenedFile>& waiting, std::vector<FolderEntry>& entries)
{
    FilePool::Shared().Run(int(waiting.size()),
                           [&](int i) { OpenWithTail(dirFd, tails, entries[waiting[i].Index], waiting[i]); });
    std::vector<bool> gone;
    for (size_t k = 0; k < waiting.size(); ++k) {
        const OpenedFile& f = waiting[k];
        FolderEntry& e = entries[f.Index];
        if (f.Regular) {
            if (!f.WholeTail)
                e.Tail.clear();
            continue;
        }
        std::vector<FolderEntry> looked;
        AddStatedEntry(dirFd, e.NativeName.constData(), f.Known, f.St, folderStat, &tails, looked);
        if (looked.empty()) {
            gone.resize(entries.size());
            gone[f.Index] = true;
        } else {
            e = std::move(looked.front());
        }
    }
    if (gone.empty())
        return;
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        if (i >= gone.size() || !gone[i])
            entries[kept++] = std::move(entries[i]);
    entries.resize(kept);
}

}  // namespace

bool ListNativeFolder(const QByteArray& nativeFolder, std::vector<FolderEntry>& entries, const TailRequest* tails)
{
    const int dfd = ::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return false;
    struct stat folderStat {};
    DIR* dir = fstat(dfd, &folderStat) == 0 ? fdopendir(dfd) : nullptr;
    if (!dir) {
        ::close(dfd);
        return false;
    }
    std::vector<OpenedFile> waiting;
    while (const dirent* d = readdir(dir)) {
        const char* name = d->d_name;
        if (!std::strcmp(name, ".") || !std::strcmp(name, ".."))
            continue;
        struct stat st {};
        bool known = false;  // st already describes the entry
        unsigned char type = d->d_type;
        if (tails && tails->Keep) {
            if (type == DT_UNKNOWN) {
                if (fstatat(dfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                known = true;
                type = S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
            }
            if (!tails->Keep(std::string_view(name), type == DT_DIR))
                continue;
        }
        // A plain file whose tail is wanted is opened later with the others:
        // its fstat gives the size, so the walk needs no separate stat for it.
        if (type == DT_REG && tails && tails->Wanted && (!known || S_ISREG(st.st_mode))) {
            const QString text = QFile::decodeName(QByteArray::fromRawData(name, int(std::strlen(name))));
            if (tails->Wanted(text)) {
                FolderEntry e;
                e.NativeName = QByteArray(name);
                e.Name = text;
                e.Type = FolderEntry::Kind::File;
                e.Tail.resize(tails->Size);
                waiting.push_back({entries.size(), known, st});
                entries.push_back(std::move(e));
                continue;
            }
        }
        AddStatedEntry(dfd, name, known, st, folderStat, tails, entries);
    }
    if (!waiting.empty() && tails)
        OpenWaitingFiles(dfd, folderStat, *tails, waiting, entries);
    closedir(dir);
    return true;
}

QStringList FindOpticalDevices()
{
    QStringList devices;
    const QDir block(QStringLiteral("/sys/class/block"));
    for (const QString& name : block.entryList({QStringLiteral("sr*")}, QDir::AllEntries | QDir::System, QDir::Name))
        devices << QStringLiteral("/dev/") + name;
    return devices;
}

QList<MountedFileSystem> ReadMountedFileSystems()
{
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<MountedFileSystem> mounts = ParseMountInfo(QString::fromUtf8(f.readAll()));
    for (MountedFileSystem& m : mounts) {
        // /sys/class/block/sdb1 has no "removable" of its own; its disk does.
        const QString dev = QFileInfo(QFileInfo(m.Source).canonicalFilePath()).fileName();
        QFileInfo sys(QStringLiteral("/sys/class/block/") + dev);
        QString disk = QFileInfo(sys.canonicalFilePath()).absoluteFilePath();
        if (!QFile::exists(disk + "/removable"))
            disk = QFileInfo(disk).absolutePath();
        QFile removable(disk + "/removable");
        m.Removable = !dev.isEmpty() && removable.open(QIODevice::ReadOnly) && removable.readAll().trimmed() == "1";
    }
    return mounts;
}

DriveMap LoadDriveMap(const IniFile& ini)
{
    DriveMap map;
    map.Load(ini);
    map.AssignMissing(FindOpticalDevices(), ReadMountedFileSystems());
    return map;
}

LinuxPlatform::LinuxPlatform(DriveMap map, TocReader tocReader)
    : map_(std::move(map)), tocReader_(std::move(tocReader))
{
}

bool LinuxPlatform::IsDevicePath(const QString& path) { return path.startsWith(QLatin1String("/dev/")); }

Platform::DriveType LinuxPlatform::GetDriveType(QChar letter)
{
    const auto entry = map_.Find(letter);
    return entry ? entry->Type : DriveType::NoRoot;
}

QString LinuxPlatform::MountPointOf(const QString& device)
{
    const QString canonical = QFileInfo(device).canonicalFilePath();
    for (const MountedFileSystem& m : mounts_())
        if (m.Source == device || (!canonical.isEmpty() && QFileInfo(m.Source).canonicalFilePath() == canonical))
            return m.MountPoint;
    return {};
}

QString LinuxPlatform::MountSourceOf(const QString& mountPoint)
{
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
    // As the CD-audio device of the original would not open on a hard disc.
    const auto entry = map_.Find(letter);
    if (!entry || entry->Type != DriveType::CdRom)
        throw JukoraError(QStringLiteral("There is no CD drive %1:").arg(letter.toUpper()));
    const auto toc = TocOf(letter);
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
    const QString device = IsDevicePath(entry->Path) ? entry->Path : MountSourceOf(entry->Path);
    const QString canonical = QFileInfo(device).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    const QDir labels(labelFolder_);
    for (const QFileInfo& link : labels.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (link.canonicalFilePath() != canonical)
            continue;
        // udev writes unsafe characters of a label as \xHH.
        QByteArray raw = QFile::encodeName(link.fileName());
        QByteArray label;
        for (int i = 0; i < raw.size(); ++i) {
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
    return QProcess::startDetached(program, arguments);
}

void LinuxPlatform::OpenDocument(const QString& nativePath, std::function<void(bool)> finished)
{
    // The desktop's opener with the path as its one argument, so no shell
    // sees it. Its exit status says whether a program was found; it is read
    // when the process ends, so the window never waits for it.
    auto* process = new QProcess;
    process->setProgram(QStringLiteral("xdg-open"));
    process->setArguments({nativePath});
    process->setStandardInputFile(QProcess::nullDevice());
    auto done = std::make_shared<bool>(false);
    auto report = [process, finished, done](bool opened) {
        if (*done)
            return;
        *done = true;
        process->deleteLater();
        if (finished)
            finished(opened);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [report](int code, QProcess::ExitStatus status) {
                         report(status == QProcess::NormalExit && code == 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            report(false);
    });
    process->start();
}

std::uint32_t LinuxPlatform::TickCount()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint32_t>(qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000);
}
