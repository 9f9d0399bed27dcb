#include "platform/FolderListing.h"

#include "platform/FilePool.h"
#include "platform/NativeNames.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FolderEntry EntryOf(const char* name, const struct stat& st, FolderEntry::Kind kind)
{
    FolderEntry e;
    e.NativeName = QByteArray(name);
    e.Name = ReadableName(e.NativeName);
    e.Type = kind;
    e.Size = st.st_size;
    e.ModifiedUtc = st.st_mtime;
    e.FolderKey = st.st_ino;
    return e;
}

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
    size_t Index = 0;    // of its entry
    bool Known = false;  // St came from the listing's own stat
    struct stat St {};
    bool Regular = false;  // opened, and a regular file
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
    } else if (struct stat target{};
               S_ISLNK(st.st_mode) && fstatat(dirFd, name, &target, 0) == 0 && S_ISREG(target.st_mode)) {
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
            const QString text = ReadableName(QByteArrayView(name, qsizetype(std::strlen(name))));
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
