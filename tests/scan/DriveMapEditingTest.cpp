/*
 * Checks the editing of a map from drive letters to places: picking a free letter, adding a
 * folder, changing a place and removing a drive. Each test starts from the same three entries and
 * two real folders, since the edits look at the disk. An edit answers with an empty string when
 * done, or else with the sentence that says why it was refused. Removal also consults the
 * catalogue, so its tests store discs there first.
 */
#include "scan/DriveMapEditing.h"

#include "CatalogFixture.h"
#include "platform/NativeNames.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Type = Platform::DriveType;

class DriveMapEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        map.Entries.insert(u'C', {Type::Fixed, "/"});
        map.Entries.insert(u'D', {Type::CdRom, "/dev/sr0"});
        map.Entries.insert(u'M', {Type::Fixed, "/home/me/Music"});
        QDir(folders.path()).mkpath("Music");
        QDir(folders.path()).mkpath("Moved");
    }
    // Builds the path without creating anything, so names other than Music and Moved serve as
    // missing folders.
    QString Folder(const char* name) const { return folders.filePath(name); }

    DriveMap map;
    QTemporaryDir folders;
    CatalogFixture catalog;
};

TEST_F(DriveMapEditingTest, NextFreeLetterSkipsTheTakenOnes)
{
    EXPECT_EQ(NextFreeDriveLetter(map), QChar(u'E'));
    // B stays free throughout, yet is not offered: with C to Z taken the answer is a null QChar.
    for (char16_t c = u'E'; c <= u'Z'; ++c)
        map.Entries.insert(QChar(c), {Type::Fixed, "/x"});
    EXPECT_TRUE(NextFreeDriveLetter(map).isNull());
}

TEST_F(DriveMapEditingTest, AddingAFolderMakesAFixedDriveOrSaysWhyNot)
{
    // The letter is stored in upper case and the path without its trailing slash.
    EXPECT_EQ(AddFolderDrive(map, u'n', Folder("Music") + "/"), "");
    EXPECT_EQ(map.Find(u'N'), (DriveMapEntry{Type::Fixed, Folder("Music")}));

    const QString missing = Folder("Nowhere");
    // Each row has one fault only, so the order of the checks is left open.
    const struct {
        QChar Letter;
        QString Folder, Refusal;
    } refused[] = {
        {u'E', missing, "The folder " + missing + " does not exist"},
        {u'E', "", "The folder  does not exist"},
        {u'M', Folder("Music"), "Drive M:\\ is already in the list"},
        {u'A', Folder("Music"), "A is not a drive letter from B to Z"},
        {u'7', Folder("Music"), "7 is not a drive letter from B to Z"},
    };
    for (const auto& r : refused) {
        const DriveMap before = map;
        EXPECT_EQ(AddFolderDrive(map, r.Letter, r.Folder).toStdString(), r.Refusal.toStdString());
        EXPECT_EQ(map.Entries, before.Entries) << r.Refusal.toStdString();
    }
}

TEST_F(DriveMapEditingTest, AFolderWhoseNameIsNotUtf8IsTakenByItsBytes)
{
    // The byte 0xFC cannot occur in UTF-8, so the name survives only if the text form carries it
    // through and back.
    const QByteArray bytes = QFile::encodeName(Folder("M")) + "\xfcsik";
    ASSERT_EQ(mkdir(bytes.constData(), 0700), 0);
    EXPECT_EQ(AddFolderDrive(map, u'N', NativeText(bytes)), "");
    ASSERT_TRUE(map.Find(u'N'));
    EXPECT_EQ(NativeBytes(map.Find(u'N')->Path), bytes);
    // The longer name was never created; the refusal shows its undecodable bytes as %FC and %FF.
    const QByteArray gone = bytes + "\xff";
    EXPECT_EQ(ChangeDrivePlace(map, u'N', NativeText(gone)), "The folder " + Folder("M") + "%FCsik%FF does not exist");
    rmdir(bytes.constData());
}

TEST_F(DriveMapEditingTest, ChangingAPlaceKeepsTheKindEvenForALetterInUse)
{
    catalog.AddDisc(1, "M:\\", "M:\\");
    EXPECT_EQ(ChangeDrivePlace(map, u'M', Folder("Moved")), "");
    EXPECT_EQ(map.Find(u'M'), (DriveMapEntry{Type::Fixed, Folder("Moved")}));
    EXPECT_EQ(ChangeDrivePlace(map, u'D', Folder("Music")), "");
    EXPECT_EQ(map.Find(u'D')->Type, Type::CdRom) << "a folder catalogued as a CD";
    EXPECT_EQ(ChangeDrivePlace(map, u'M', Folder("Gone")), "The folder " + Folder("Gone") + " does not exist");
    // The refused change leaves the place set earlier in the test.
    EXPECT_EQ(map.Find(u'M')->Path, Folder("Moved"));
    EXPECT_EQ(ChangeDrivePlace(map, u'Q', Folder("Music")), "Drive Q:\\ is not in the list");
}

TEST_F(DriveMapEditingTest, ALetterThatStoredDiscsReadFromCannotBeRemoved)
{
    catalog.AddDisc(1, "M:\\", "m:\\");  // a local disc, whatever the case of its letter
    catalog.AddDisc(2, "1435880662", "Best of 1979");
    const QString refusal =
        "Drive M:\\ cannot be removed: discs in the catalogue are read from it. Change its place instead.";
    // The third argument is the letter of the CD drive, which decides whether discs such as number
    // 2 hold a drive.
    EXPECT_EQ(RemoveDrive(map, u'M', u'D', catalog.Conn()), refusal);
    EXPECT_TRUE(map.Find(u'M'));
    EXPECT_NE(RemoveDrive(map, u'D', u'D', catalog.Conn()), "") << "the CD drive holds the catalogue's CDs";
    EXPECT_EQ(RemoveDrive(map, u'C', u'D', catalog.Conn()), "");
    EXPECT_FALSE(map.Find(u'C'));

    // Disc 1 stays, but it is read from M and so does not hold D.
    catalog.Exec("DELETE FROM Discs WHERE DiscID = 2");
    EXPECT_EQ(RemoveDrive(map, u'D', u'D', catalog.Conn()), "") << "no CD left in the catalogue";
    EXPECT_EQ(RemoveDrive(map, u'D', u'D', catalog.Conn()), "Drive D:\\ is not in the list");
}

}  // namespace
