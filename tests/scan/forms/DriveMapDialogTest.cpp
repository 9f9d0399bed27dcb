/*
 * Tests the dialog that maps drive letters to folders or devices, by clicking its real buttons and
 * reading its list. Each test starts from the same three drives, C, D and M, over a fresh file
 * catalogue. A click runs its handler before it returns, so the answers and warnings a button
 * leads to are queued in ui before the press. Afterwards the tests compare the map, the rows, or
 * both, and ui.VerifyDone closes the script.
 */
#include "scan/forms/DriveMapDialog.h"

#include "CatalogFixture.h"
#include "ScriptedUi.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using Type = Platform::DriveType;

class DriveMapDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only Music and Moved exist on disc; the tests use other names, such as Nowhere and Gone,
        // for missing folders.
        QDir(folders.path()).mkpath("Music");
        QDir(folders.path()).mkpath("Moved");
        form.Map.Entries.insert(u'C', {Type::Fixed, "/"});
        form.Map.Entries.insert(u'D', {Type::CdRom, "/dev/sr0"});
        form.Map.Entries.insert(u'M', {Type::Fixed, Folder("Music")});
        form.Catalog = &catalog.Conn();
        form.CDDrive = u'D';
        // Called after the map, the catalogue and the CD drive are set, because the tests expect
        // the list to show them with no further call.
        form.Prepare();
    }
    QString Folder(const char* name) const { return folders.filePath(name); }
    void Press(const char* button) { form.findChild<QPushButton*>(button)->click(); }
    // Rows follow the letters: 0 is C, 1 is D and 2 is M until a drive is added or removed.
    void Select(int row) { form.List()->setCurrentItem(form.List()->topLevelItem(row)); }
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < form.List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = form.List()->topLevelItem(i);
            rows << item->text(0) + " " + item->text(1) + " " + item->text(2);
        }
        return rows;
    }

    QTemporaryDir folders;
    CatalogFixture catalog;
    ScriptedUi ui;
    // Declared last, so it is destroyed before the ui it was built with and the catalogue
    // connection it points to.
    DriveMapDialog form{ui};
};

TEST_F(DriveMapDialogTest, ListsLetterKindAndPlace)
{
    EXPECT_EQ(form.objectName(), "driveMapDialog");
    EXPECT_EQ(form.windowTitle(), "Drives...");
    EXPECT_EQ(Rows(), QStringList({"C:\\ Fixed /", "D:\\ CD /dev/sr0", "M:\\ Fixed " + Folder("Music")}));
    EXPECT_NE(form.result(), QDialog::Accepted);
}

TEST_F(DriveMapDialogTest, AddsAFolderUnderTheProposedLetter)
{
    ui.ExpectFolder(Folder("Moved"));
    // The typed "e:" must be taken as the letter E: lower case and a colon are accepted.
    ui.ExpectInput("Add Folder as Drive", "Drive letter for " + Folder("Moved") + ":", "e:");
    Press("addButton");
    ui.VerifyDone();
    // C, D and M are taken, so E is the proposal, the first free letter after D; B is not proposed
    // although it is free.
    EXPECT_EQ(ui.LastInputValue, "E") << "the next free letter is proposed";
    EXPECT_EQ(form.Map.Find(u'E'), (DriveMapEntry{Type::Fixed, Folder("Moved")}));
    EXPECT_EQ(form.LastAdded, QChar(u'E'));
    EXPECT_EQ(form.List()->currentItem()->text(0), "E:\\") << "the new drive is selected";

    // Cancelling the chooser or the letter changes nothing.
    ui.ExpectFolder(std::nullopt);
    Press("addButton");
    ui.ExpectFolder(Folder("Music"));
    ui.ExpectInput("Add Folder as Drive", "Drive letter for " + Folder("Music") + ":", std::nullopt);
    Press("addButton");
    ui.VerifyDone();
    // The three drives of SetUp and the new E; neither cancelled attempt added one.
    EXPECT_EQ(form.Map.Entries.size(), 4);
}

TEST_F(DriveMapDialogTest, RefusesAMissingFolderAndATakenLetterWithAWarning)
{
    // The folder is checked only after the letter has been asked for, so the script holds an input
    // even for a missing folder.
    ui.ExpectFolder(Folder("Nowhere"));
    ui.ExpectInput("Add Folder as Drive", "Drive letter for " + Folder("Nowhere") + ":", "E");
    ui.ExpectMessage(Ui::Kind::Warning, "The folder " + Folder("Nowhere") + " does not exist");
    Press("addButton");
    ui.ExpectFolder(Folder("Moved"));
    ui.ExpectInput("Add Folder as Drive", "Drive letter for " + Folder("Moved") + ":", "M");
    ui.ExpectMessage(Ui::Kind::Warning, "Drive M:\\ is already in the list");
    Press("addButton");
    ui.ExpectFolder(Folder("Moved"));
    ui.ExpectInput("Add Folder as Drive", "Drive letter for " + Folder("Moved") + ":", "MN");
    ui.ExpectMessage(Ui::Kind::Warning, "MN is not a drive letter from B to Z");
    Press("addButton");
    ui.VerifyDone();
    EXPECT_EQ(form.Map.Entries.size(), 3);
}

TEST_F(DriveMapDialogTest, ChangesThePlaceOfALetterInUse)
{
    // A disc read from M does not stop its place from being changed; it only stops the drive from
    // being removed.
    catalog.AddDisc(1, "M:\\", "M:\\");
    Select(2);
    ui.ExpectFolder(Folder("Moved"));
    Press("changeButton");
    EXPECT_EQ(ui.LastFolderCaption, "Place of Drive M:\\");
    EXPECT_EQ(form.Map.Find(u'M')->Path, Folder("Moved"));
    EXPECT_EQ(Rows()[2], "M:\\ Fixed " + Folder("Moved"));

    ui.ExpectFolder(Folder("Gone"));
    ui.ExpectMessage(Ui::Kind::Warning, "The folder " + Folder("Gone") + " does not exist");
    Press("changeButton");
    ui.VerifyDone();
    // The refused folder leaves the place set by the first change, not the one from SetUp.
    EXPECT_EQ(form.Map.Find(u'M')->Path, Folder("Moved"));
}

TEST_F(DriveMapDialogTest, RemovesOnlyALetterNoDiscUses)
{
    catalog.AddDisc(1, "M:\\", "M:\\");
    Select(2);
    ui.ExpectMessage(
        Ui::Kind::Warning,
        "Drive M:\\ cannot be removed: discs in the catalogue are read from it. Change its place instead.");
    Press("removeButton");
    ui.VerifyDone();
    EXPECT_TRUE(form.Map.Find(u'M'));

    // No disc is numbered C:\, so this removal goes through without a message.
    Select(0);
    Press("removeButton");
    EXPECT_FALSE(form.Map.Find(u'C'));
    EXPECT_EQ(Rows().size(), 2);

    form.Catalog = nullptr;
    // With C gone the rows have moved up, so row 0 is now D. Without a catalogue there is nothing
    // to tell whether a disc uses the letter, and the removal is refused.
    Select(0);
    ui.ExpectMessage(Ui::Kind::Warning, "Drive D:\\ can be removed only while a catalogue is open");
    Press("removeButton");
    ui.VerifyDone();
}

TEST_F(DriveMapDialogTest, OkAndCancel)
{
    Press("okButton");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The same dialog object can be shown again: Prepare must clear the earlier Accepted, or the
    // cancel below would still read as an OK.
    form.Prepare();
    EXPECT_NE(form.result(), QDialog::Accepted);
    Press("cancelButton");
    EXPECT_NE(form.result(), QDialog::Accepted);
}

}  // namespace
