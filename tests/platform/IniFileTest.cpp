/*
 * Checks reading and writing of INI files through real files in temporary folders. Reads are
 * answered by the object made from the path. A write goes to the file at once unless DeferWrites
 * was called first, in which case the changes gather in the object until WriteDeferred. The tests
 * compare raw bytes as well as values, because comments, odd lines and bytes in another encoding
 * have to outlive a rewrite.
 */
#include "platform/IniFile.h"
#include "FullDisk.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
}

TEST(IniFile, ReadsWithProfileSemantics)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.INI");
    // The text mixes both line endings, blanks around a key and its value, and a line before any
    // section. Names of sections and keys match without regard to case, so "Tools" finds [TOOLS].
    WriteAll(path, "junk before any section\n[Settings]\r\n  Drive = E \r\nFormW=12x\nEmpty=\n"
                   "; comment=1\n[TOOLS]\nwinamp=/usr/bin/amp\n");
    const IniFile ini(path);
    EXPECT_EQ(ini.ReadString("settings", "DRIVE", "D"), "E");
    // A key that is there with no value gives the empty text; the default is for a key that is
    // missing.
    EXPECT_EQ(ini.ReadString("Settings", "Empty", "x"), "");
    EXPECT_EQ(ini.ReadInteger("Settings", "FormW", 625), 625) << "not a number gives the default";
    EXPECT_EQ(ini.ReadInteger("Settings", "Missing", 7), 7);
    // A line that starts with a semicolon is no key, even though it has an equals sign.
    EXPECT_EQ(ini.ReadString("Settings", "; comment", "none"), "none");
    EXPECT_EQ(ini.ReadString("Tools", "WinAmp", ""), "/usr/bin/amp");
    EXPECT_EQ(IniFile(dir.filePath("none.INI")).ReadString("Settings", "Drive", "D"), "D");
}

TEST(IniFile, WritesEachKeyAndKeepsWhatItDoesNotKnow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.INI");
    WriteAll(path, "; kept comment\n[Other]\nX=1\n[Settings]\nDrive=E\nodd line\n");
    IniFile ini(path);
    // The key differs from the file's "Drive" in case alone and has to replace that value. The
    // blanks around the dash are gone when it is read back.
    ini.WriteString("Settings", "drive", " - ");
    ini.WriteBool("Settings", "ClearAlbumPath", true);
    ini.WriteInteger("Tools", "DirSendMP3", 0);
    const QByteArray text = ReadAll(path);
    EXPECT_TRUE(text.contains("; kept comment\n[Other]\nX=1\n")) << text.constData();
    EXPECT_TRUE(text.contains("odd line")) << text.constData();
    EXPECT_TRUE(text.contains("[Tools]\nDirSendMP3=0")) << text.constData();
    const IniFile back(path);
    EXPECT_EQ(back.ReadString("Settings", "Drive", ""), "-");
    EXPECT_TRUE(back.ReadBool("Settings", "ClearAlbumPath", false));
    // The folder has to hold the INI file alone, so a write that goes through a helper file must
    // not leave it behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.INI"}) << "no temporary file left";
}

TEST(IniFile, AFileThatCannotBeWrittenIsAnErrorNamingIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ro.INI");
    WriteAll(path, "[Settings]\nDrive=E\n");
    // With write permission taken away, the write has to throw, and the bytes have to stay as they
    // were.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    IniFile ini(path);
    try {
        ini.WriteString("Settings", "Drive", "F");
        FAIL() << "no error";
    } catch (const JukoraError& e) {
        EXPECT_EQ(e.Message(), "Unable to write the settings file " + path);
    }
    EXPECT_EQ(ReadAll(path), "[Settings]\nDrive=E\n");

    // The path runs through ro.INI, which is a plain file, so making the parent folder fails as
    // well.
    IniFile nowhere(dir.filePath("ro.INI/folder/x.INI"));  // no folder can be made under a file
    EXPECT_THROW(nowhere.WriteString("Settings", "Drive", "F"), JukoraError);
}

TEST(IniFile, AFullDiscKeepsTheOldFileAndSaysWhy)
{
    FullDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why().toStdString();
    const QString path = disk.FilePath("JukoraCataloger.INI");
    const QByteArray old = "[Settings]\nDB=/music/FileCatalog.mdb\n[Drives]\nM=fixed:/music\n";
    // The old text has to be written before Fill, while the disc still has room for it.
    WriteAll(path, old);
    disk.Fill();
    IniFile ini(path);
    try {
        // The long value makes the new text much larger than the old, so it needs room that the
        // full disc does not have. The error has to carry the system's reason, and the old bytes
        // have to survive the failed write.
        ini.WriteString("Settings", "AlbumPath", QString(8000, 'x'));
        FAIL() << "a write that did not reach the disc passed";
    } catch (const JukoraError& e) {
        EXPECT_EQ(e.Message(), "Unable to write the settings file " + path + ": No space left on device");
    }
    EXPECT_EQ(ReadAll(path), old);
}

TEST(IniFile, DeferredWritesReachTheFileOnceWithTheSameText)
{
    QTemporaryDir dir;
    const QString eachPath = dir.filePath("each.INI");
    const QString oncePath = dir.filePath("once.INI");
    const QByteArray start = "; mine\n[Settings]\nDrive=E\n\n[Other]\nX=1\n";
    WriteAll(eachPath, start);
    WriteAll(oncePath, start);
    // Both objects get exactly the same changes through this one function, so a difference between
    // the two files can come from the deferring alone.
    const auto writeAll = [](IniFile& ini) {
        ini.WriteString("Settings", "DB", "a.mdb");
        ini.WriteInteger("Settings", "FormW", 800);
        ini.ReplaceSection("Drives", {{"C", "fixed:/"}, {"M", "fixed:/music"}});
        ini.WriteBool("AutoName", "TrackNos", true);
    };
    IniFile each(eachPath);
    writeAll(each);

    IniFile once(oncePath);
    // This has to come before the first write, since a write without it reaches the file at once.
    once.DeferWrites();
    writeAll(once);
    EXPECT_EQ(ReadAll(oncePath), start) << "nothing written before WriteDeferred";
    EXPECT_EQ(once.ReadString("Settings", "DB", ""), "a.mdb") << "reads see the deferred writes";
    once.WriteDeferred();
    EXPECT_EQ(ReadAll(oncePath), ReadAll(eachPath));
}

TEST(IniFile, BytesThatAreNotUtf8StayAsTheyAre)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.INI");
    // The byte E9 stands alone here and FF never occurs in UTF-8, so decoding this text as UTF-8
    // and encoding it again would change both.
    WriteAll(path, "; caf\xe9\n[Settings]\nDB=/m/caf\xe9.mdb\nAlbumPath=/m/\xff\nDrive=E\n");
    IniFile ini(path);
    // The window writes back every value it read, changed or not.
    ini.DeferWrites();
    // The value makes a round trip through a QString, and the byte E9 has to come out as the same
    // single byte.
    ini.WriteString("Settings", "DB", ini.ReadString("Settings", "DB", ""));
    // A new value replaces the byte FF together with the rest of the old one, while the comment
    // line keeps its E9.
    ini.WriteString("Settings", "AlbumPath", "/m/new");
    ini.WriteString("Settings", "Drive", "F");
    ini.WriteDeferred();
    EXPECT_EQ(ReadAll(path), "; caf\xe9\n[Settings]\nDB=/m/caf\xe9.mdb\nAlbumPath=/m/new\nDrive=F\n");
}

TEST(IniFile, TheFirstWriteMakesAMissingFolder)
{
    QTemporaryDir dir;
    // Neither of the two nested folders exists yet, and making the object is no error; the write
    // creates them.
    IniFile ini(dir.filePath("config/JukoraCataloger/JukoraCataloger.INI"));
    ini.WriteString("Settings", "Drive", "F");
    EXPECT_EQ(ReadAll(ini.Path()), "[Settings]\nDrive=F\n");
}

}  // namespace
