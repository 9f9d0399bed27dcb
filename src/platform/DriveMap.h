#pragma once

#include "platform/Platform.h"

#include <QChar>
#include <QMap>
#include <QString>
#include <optional>

class IniFile;

// What a drive letter stands for on this machine: a kind and a native place,
// a folder, or for a CD drive its device (/dev/sr0) or a folder.
struct DriveMapEntry {
    Platform::DriveType Type = Platform::DriveType::Fixed;
    QString Path;

    bool operator==(const DriveMapEntry&) const = default;
};

// A file system the machine has mounted, as the start-up assignment sees it.
struct MountedFileSystem {
    QString MountPoint;
    QString Source;      // "/dev/sda1", "server:/share"
    QString FileSystem;  // "ext4", "nfs4"
    bool Removable = false;
};

// Letter to native place, kept in section [Drives] of the settings file as
// LETTER=KIND:PATH, so that a letter keeps meaning the same place.
class DriveMap {
public:
    QMap<QChar, DriveMapEntry> Entries;

    // "D=cdrom:/dev/sr0" or, with the letter given apart, "cdrom:/dev/sr0".
    static std::optional<std::pair<QChar, DriveMapEntry>> ParseAssignment(const QString& text);
    static std::optional<DriveMapEntry> ParseEntry(const QString& value);
    static QString EntryText(const DriveMapEntry& entry);

    // Entries that do not parse are left out.
    void Load(const IniFile& ini);
    // Writes the whole section in one go: a letter that left the map leaves
    // the file too.
    void Save(IniFile& ini) const;

    // Gives letters to the places that have none yet, once: C for "/", then
    // each optical device, then the other mounted real file systems, taking
    // free letters in order. Places already mapped keep their letters.
    void AssignMissing(const QStringList& opticalDevices, const QList<MountedFileSystem>& mounts);

    std::optional<DriveMapEntry> Find(QChar letter) const;
};

// The file systems of /proc/self/mountinfo text, with their escapes undone.
QList<MountedFileSystem> ParseMountInfo(const QString& text);
