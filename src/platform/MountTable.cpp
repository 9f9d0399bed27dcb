/*
 * Asks the kernel's /sys and /proc trees which optical drives exist and what is mounted, marking
 * each mount whose disk reports itself removable. A mount table that cannot be opened gives an
 * empty list.
 */
#include "platform/MountTable.h"

#include "platform/NativeNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    // By the bytes: a mount point may have any native name.
    QList<MountedFileSystem> mounts = ParseMountInfo(NativeText(f.readAll()));
    for (MountedFileSystem& m : mounts) {
        // /sys/class/block/sdb1 has no "removable" of its own; its disk does.
        const QString dev = QFileInfo(QFileInfo(m.Source).canonicalFilePath()).fileName();
        QFileInfo sys(QStringLiteral("/sys/class/block/") + dev);
        // The class entry is a link: sdb1 resolves to a folder inside that of sdb, so going up one
        // level reaches the disk's flag. A whole disk such as sr0 has the flag in its own folder
        // and stays there.
        QString disk = QFileInfo(sys.canonicalFilePath()).absoluteFilePath();
        if (!QFile::exists(disk + "/removable"))
            disk = QFileInfo(disk).absolutePath();
        QFile removable(disk + "/removable");
        m.Removable = !dev.isEmpty() && removable.open(QIODevice::ReadOnly) && removable.readAll().trimmed() == "1";
    }
    return mounts;
}
