#pragma once

#include "platform/DiscToc.h"
#include "platform/DriveMap.h"
#include "platform/FolderListing.h"
#include "platform/MountTable.h"
#include "platform/Platform.h"

#include <functional>

class IniFile;

// The drive map at start-up: section [Drives] of the settings file, then the
// letters this machine's places still lack. Write it back with Save at close.
DriveMap LoadDriveMap(const IniFile& ini);

// The platform on Linux: drive letters come from the drive map, CD identities
// from libdiscid, labels from /dev/disk/by-label.
class LinuxPlatform : public Platform {
public:
    explicit LinuxPlatform(DriveMap map, TocReader tocReader = ReadDeviceToc);

    DriveMap& Map() { return map_; }
    // For tests: where the label links and the mount table are read.
    void SetLabelFolder(const QString& folder) { labelFolder_ = folder; }
    void SetMountSource(std::function<QList<MountedFileSystem>()> source) { mounts_ = std::move(source); }

    DriveType DriveKind(QChar letter) override;
    QString NativeRoot(QChar letter) override;
    QString DrivePlace(QChar letter) override;
    QString MediaIdentity(QChar letter) override;
    QString VolumeLabel(QChar letter) override;
    int AudioTrackCount(QChar letter) override;
    bool ListFolder(const QByteArray& nativeFolder, std::vector<FolderEntry>& entries,
                    const TailRequest* tails = nullptr) override;
    bool ListsOnAnyThread() const override { return true; }
    bool StartProgram(const QString& program, const QStringList& arguments) override;
    void OpenDocument(const QString& nativePath, std::function<void(bool)> finished) override;
    std::uint32_t ElapsedMs() override;

    // A cdrom entry names a device when its path lies under /dev; otherwise
    // it is a folder catalogued as a CD.
    static bool IsDevicePath(const QString& path);

private:
    std::optional<DiscToc> TocOf(QChar letter);
    QString MountSourceOf(const QString& mountPoint);
    QString MountPointOf(const QString& device);

    DriveMap map_;
    TocReader tocReader_;
    QString labelFolder_ = QStringLiteral("/dev/disk/by-label");
    std::function<QList<MountedFileSystem>()> mounts_ = ReadMountedFileSystems;
};
