/*
 * Checks, completes and converts the album folder text, and clears a native folder of its files.
 * ClearAlbumFolder lists the names first, then puts each one through Deletable and IsKept and
 * unlinks what is left. These steps work relative to one open folder descriptor, so they stay with
 * the same folder even if its path is renamed meanwhile.
 */
#include "output/AlbumFolder.h"

#include "catalog/PathForms.h"
#include "platform/NativeNames.h"

#include <QFile>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

bool IsAlbumFolderText(const QString& albumPath)
{
    // "C:\" just passes with three characters, while "C:" is refused.
    return (albumPath.size() >= 3 && albumPath[1] == u':') || albumPath.startsWith(u'/');
}

QString WithClosingSeparator(const QString& albumPath)
{
    if (albumPath.isEmpty() || albumPath.endsWith(u'\\') || albumPath.endsWith(u'/'))
        return albumPath;
    return albumPath + (albumPath.startsWith(u'/') ? u'/' : u'\\');
}

QString NativeAlbumFolder(Platform& platform, const QString& albumPath)
{
    QString native;
    if (albumPath.startsWith(u'/'))
        native = albumPath;
    else if (albumPath.size() >= 2 && albumPath[1] == u':')
        native = NativePathOf(platform, albumPath);
    // The test for empty keeps a folder that could not be resolved from turning into "/", the
    // root.
    if (!native.isEmpty() && !native.endsWith(u'/'))
        native += u'/';
    return native;
}

QString ShownAlbumFolder(Platform& platform, const QString& albumPath)
{
    const QString native = NativeAlbumFolder(platform, albumPath);
    return native.isEmpty() ? albumPath : native;
}

namespace {

// The counterpart of the read-only attribute: no write bit at all, judged by
// the bits so that it holds for root too.
bool Writable(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0; }

using FileIdentity = std::pair<dev_t, ino_t>;

// A path's own identity and, for a link, its target's.
void AddIdentities(const struct stat* own, const struct stat* target, std::set<FileIdentity>& into)
{
    if (own)
        into.insert({own->st_dev, own->st_ino});
    if (target)
        into.insert({target->st_dev, target->st_ino});
}

std::set<FileIdentity> IdentitiesOf(const QStringList& paths)
{
    std::set<FileIdentity> ids;
    for (const QString& path : paths) {
        const QByteArray native = NativeBytes(path);
        struct stat own {
        }, target{};
        // A path that is empty or does not exist adds nothing, and a link whose target is gone
        // adds only its own identity.
        const bool hasOwn = !path.isEmpty() && lstat(native.constData(), &own) == 0;
        const bool hasTarget = hasOwn && stat(native.constData(), &target) == 0;
        AddIdentities(hasOwn ? &own : nullptr, hasTarget ? &target : nullptr, ids);
    }
    return ids;
}

bool IsKept(int dirFd, const char* name, const std::set<FileIdentity>& keep)
{
    struct stat own {
    }, target{};
    if (fstatat(dirFd, name, &own, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    // The entry's own inode also catches a hard link to a kept file under another name; following
    // the link below catches a symbolic one.
    if (keep.count({own.st_dev, own.st_ino}))
        return true;
    return fstatat(dirFd, name, &target, 0) == 0 && keep.count({target.st_dev, target.st_ino});
}

bool Deletable(int dirFd, const char* name)
{
    struct stat st {};
    if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    // For a link this second call overwrites st with the target's data, so the type and write bits
    // tested below are the target's.
    if (S_ISLNK(st.st_mode) && fstatat(dirFd, name, &st, 0) != 0)
        return false;  // a link to nothing
    return S_ISREG(st.st_mode) && Writable(st);
}

}  // namespace

int ClearAlbumFolder(const QString& nativeFolder, const QStringList& keep)
{
    const int dfd = ::open(NativeBytes(nativeFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return 0;
    // On success the stream owns dfd and closedir closes it, so dfd may be used only until then;
    // on failure it must be closed here.
    DIR* dir = fdopendir(dfd);
    if (!dir) {
        ::close(dfd);
        return 0;
    }
    const std::set<FileIdentity> kept = IdentitiesOf(keep);
    int keptCount = 0;
    // Names first: a folder changing while it is read may list an entry twice.
    std::vector<QByteArray> names;
    while (const dirent* d = readdir(dir))
        if (std::strcmp(d->d_name, ".") != 0 && std::strcmp(d->d_name, "..") != 0)
            names.emplace_back(d->d_name);
    for (const QByteArray& name : names) {
        // Tested before IsKept, so a file of the keep list that has no write bit stays but is not
        // counted.
        if (!Deletable(dfd, name.constData()))
            continue;
        // Unlinking a symbolic link removes the link itself and leaves its target in place.
        if (IsKept(dfd, name.constData(), kept))
            ++keptCount;
        else
            unlinkat(dfd, name.constData(), 0);
    }
    closedir(dir);
    return keptCount;
}
