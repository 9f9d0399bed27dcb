/*
 * Checks how drive letters are tied to Linux devices and folders: parsing one assignment, loading
 * and saving the [Drives] section, and giving letters to mounted file systems that have none. The
 * INI tests write a file by hand, pass it through DriveMap and IniFile, and then read it back from
 * disk, so they cover what is really stored. Mount lists are passed in as data, which keeps the
 * results independent of the machine.
 */
#include "platform/DriveMap.h"

#include "platform/IniFile.h"
#include "platform/NativeNames.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Type = Platform::DriveType;

TEST(DriveMap, ParsesAssignments)
{
    // The letter comes back in upper case whatever its case in the text, and the type's case does
    // not matter either.
    const auto d = DriveMap::ParseAssignment("d=cdrom:/dev/sr0");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->first, u'D');
    EXPECT_EQ(d->second, (DriveMapEntry{Type::CdRom, "/dev/sr0"}));
    EXPECT_EQ(DriveMap::ParseAssignment("M=fixed:/home/me/My Music")->second.Path, "/home/me/My Music");
    EXPECT_EQ(DriveMap::ParseAssignment("N=REMOTE:/mnt/nas")->second.Type, Type::Remote);
    EXPECT_EQ(DriveMap::ParseAssignment("U=removable:/media/stick")->second.Type, Type::Removable);
    // In order: nothing, no assignment, two letters, a digit, an unknown type, an empty path and a
    // missing type.
    for (const char* bad : {"", "D", "DD=fixed:/x", "1=fixed:/x", "D=floppy:/x", "D=fixed:", "D=/mnt"})
        EXPECT_FALSE(DriveMap::ParseAssignment(bad)) << bad;
    EXPECT_EQ(DriveMap::EntryText({Type::Remote, "/mnt/nas"}), "remote:/mnt/nas");
}

TEST(DriveMap, LoadAndSaveSectionDrives)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Cat.INI");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\nDrive=D\n[Drives]\nC=fixed:/\nd=cdrom:/dev/sr0\nQ=nonsense\nLong=fixed:/x\n");
    }
    DriveMap map;
    map.Load(IniFile(path));
    // Q has no valid value and Long is no single letter; both are skipped without stopping the
    // load.
    EXPECT_EQ(map.Entries.keys(), QList<QChar>({u'C', u'D'}));
    map.Entries.insert(u'M', {Type::Fixed, "/home/me/Music"});
    IniFile ini(path);
    map.Save(ini);
    // A new map and a new IniFile show that the entries come from the disk and not from memory.
    DriveMap back;
    back.Load(IniFile(path));
    EXPECT_EQ(back.Entries, map.Entries);
    EXPECT_EQ(IniFile(path).ReadString("Settings", "Drive", ""), "D");  // other sections stay
}

TEST(DriveMap, SaveWritesTheWholeSectionSoARemovedLetterLeavesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Cat.INI");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Drives]\n; my drives\nC=fixed:/\nM=fixed:/home/me/Music\nQ=nonsense\n\n[Tools]\nWinAmp=x\n");
    }
    DriveMap map;
    map.Load(IniFile(path));
    map.Entries.remove(u'M');
    map.Entries.insert(u'N', {Type::Remote, "/mnt/nas"});
    IniFile ini(path);
    map.Save(ini);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // M and the unreadable Q are gone, while the comment stays and N lands before the blank line
    // that parts the sections.
    EXPECT_EQ(f.readAll(), "[Drives]\n; my drives\nC=fixed:/\nN=remote:/mnt/nas\n\n[Tools]\nWinAmp=x\n");
}

TEST(DriveMap, AssignsMissingLettersOnceInAStableOrder)
{
    const QList<MountedFileSystem> mounts = {
        {"/proc", "proc", "proc", false},
        {"/media/stick", "/dev/sdb1", "vfat", true},
        {"/", "/dev/sda1", "ext4", false},
        {"/mnt/nas", "server:/share", "nfs4", false},
        {"/home", "/dev/sda2", "ext4", false},
        {"/media/cdrom", "/dev/sr0", "iso9660", true},
        {"/snap/core/1", "/dev/loop3", "squashfs", false},
        {"/run", "tmpfs", "tmpfs", false},
    };
    DriveMap map;
    map.Entries.insert(u'E', {Type::Fixed, "/home"});  // the user's own entry keeps its letter
    // The root takes C and the first CD drive D. E is taken, so the second drive gets F though
    // nothing is mounted from it. /home and the mounted disc of /dev/sr0 are covered already, and
    // proc, tmpfs and the squashfs image get no letter.
    map.AssignMissing({"/dev/sr0", "/dev/sr1"}, mounts);
    const QMap<QChar, DriveMapEntry> expected = {
        {u'C', {Type::Fixed, "/"}},
        {u'D', {Type::CdRom, "/dev/sr0"}},
        {u'E', {Type::Fixed, "/home"}},
        {u'F', {Type::CdRom, "/dev/sr1"}},
        {u'G', {Type::Removable, "/media/stick"}},
        {u'H', {Type::Remote, "/mnt/nas"}},
    };
    EXPECT_EQ(map.Entries, expected);
    // A second start-up changes nothing.
    map.AssignMissing({"/dev/sr0", "/dev/sr1"}, mounts);
    EXPECT_EQ(map.Entries, expected);
}

TEST(DriveMap, ParsesMountInfo)
{
    // The mount point is the fifth field; type and source follow the lone dash, since the number
    // of fields before it varies. \040 is the octal escape for a space, and a line without this
    // form is dropped.
    const auto mounts = ParseMountInfo("36 35 98:0 / / rw,noatime master:1 - ext4 /dev/sda1 rw\n"
                                       "37 36 0:40 / /mnt/my\\040music rw shared:2 - nfs4 nas:/music rw\n"
                                       "garbage\n");
    ASSERT_EQ(mounts.size(), 2);
    EXPECT_EQ(mounts[0].MountPoint, "/");
    EXPECT_EQ(mounts[0].Source, "/dev/sda1");
    EXPECT_EQ(mounts[1].MountPoint, "/mnt/my music");
    EXPECT_EQ(mounts[1].FileSystem, "nfs4");
}

}  // namespace

TEST(DriveMap, PlacesThatAreNotUtf8KeepTheirBytesThroughAClose)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Cat.INI");
    // A lone \xfc is not valid UTF-8, so decoding and encoding it in the usual way would not give
    // the same byte back.
    const QByteArray music = QFile::encodeName(dir.path()) + "/M\xfcsik";
    const QByteArray text = "[Settings]\nDB=" + music + "/caf\xe9.mdb\n[Drives]\nC=fixed:/\nM=fixed:" + music + "\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // As the window closes: every key, then the drive map, in one write.
    IniFile ini(path);
    // From here changes stay in memory until WriteDeferred().
    ini.DeferWrites();
    ini.WriteString("Settings", "DB", ini.ReadString("Settings", "DB", ""));
    DriveMap map;
    map.Load(ini);
    ASSERT_TRUE(map.Find(u'M'));
    EXPECT_EQ(NativeBytes(map.Find(u'M')->Path), music);
    map.Save(ini);
    ini.WriteDeferred();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The values were written back as they were read, so the file has to match byte for byte.
    EXPECT_EQ(f.readAll(), text);
}
