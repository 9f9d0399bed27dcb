/*
 * Checks editing one track and editing several at once, from the dialog's answers to the catalogue
 * and the grid. A single edit stores to each copy of the track but patches just the current row,
 * while a batch edit renews the rows and, in the search view, searches again. The failure tests
 * block writes first and then check that neither the catalogue nor the grid has moved.
 */
#include "WindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <sqlite3.h>

namespace {

class EditCommandsTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        AddDisc(1, "Disc A");
        AddDisc(2, "Disc B");
        // The first two tracks are copies of each other on different discs, which is what lets one
        // edit reach two records.
        AddTrack({"Song", "Album", "Artist", 1, 17});
        AddTrack({"Song", "Album", "Artist", 2, 17});
        AddTrack({"Other", "Album", "Artist", 2, 0});
    }
    const ColumnIndex& Cols() { return W().Workspace().Settings().Columns; }
    // The track cell is given with its type digit, as in "2Song". Row 0 is never searched, so 0
    // means not found.
    int Row(const QString& trackCell, const QString& disc)
    {
        for (int r = 1; r < W().Workspace().Tracks().RowCount(); ++r)
            if (W().Workspace().Tracks().Cell(Cols()[LogicalColumn::Track], r) == trackCell &&
                W().Workspace().Tracks().Cell(Cols()[LogicalColumn::Disc], r) == disc)
                return r;
        return 0;
    }
    void ExpectSingleEdit(const QString& track, const QString& genre1)
    {
        ui.ExpectModal("trackEditDialog", [track, genre1](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Edit Track...");
            d.findChild<QLineEdit*>("trackEdit")->setText(track);
            // The genre is typed as text, so the test can check that the program turns it into the
            // stored number and its usual spelling.
            d.findChild<QComboBox*>("genre1Combo")->setEditText(genre1);
            d.findChild<QPushButton*>("okButton")->click();
        });
    }
    // The window's connection refuses every write, as a read-only file does.
    void MakeReadOnly()
    {
        sqlite3_exec(W().Workspace().CatalogConnection().Handle(), "PRAGMA query_only=1", nullptr, nullptr, nullptr);
    }
};

TEST_F(EditCommandsTest, SingleEditStoresEveryCopyAndPatchesItsRowAsStored)
{
    Start();
    const int row = Row("2Song", "Disc B");
    W().Workspace().Tracks().SetRow(row);
    // What is stored differs from what is typed: "Mr. Blue" is cut at the dot to "Mr", and "pop"
    // becomes genre 13. The grid must show the stored form, "2Mr" and "Pop".
    ExpectSingleEdit("Mr. Blue", "pop");
    Trigger("editTrackAction");
    EXPECT_EQ(Column("SELECT Track || '/' || Genre1 FROM Tracks ORDER BY DiscID, Track"),
              (QStringList{"Mr/13", "Mr/13", "Other/0"}));
    EXPECT_EQ(W().Workspace().Tracks().Cell(Cols()[LogicalColumn::Track], row), "2Mr");
    EXPECT_EQ(W().Workspace().Tracks().Cell(Cols()[LogicalColumn::Genre1], row), "Pop");
    EXPECT_NE(Row("2Song", "Disc A"), 0) << "the other copy shows its change after the next reload";
}

TEST_F(EditCommandsTest, AFailedSingleEditShowsTheEngineMessageAndPatchesNothing)
{
    Start();
    const int row = Row("2Song", "Disc A");
    W().Workspace().Tracks().SetRow(row);
    // Blocked only after Start, so loading works as usual and the edit is the first thing to fail.
    MakeReadOnly();
    ExpectSingleEdit("New", "Pop");
    ui.ExpectError("attempt to write a readonly database");
    Trigger("editTrackAction");
    EXPECT_EQ(W().Workspace().Tracks().Cell(Cols()[LogicalColumn::Track], row), "2Song");
    EXPECT_EQ(Column("SELECT Track FROM Tracks WHERE Track = 'New'"), QStringList{});
}

TEST_F(EditCommandsTest, RootAndFolderRowsAreNotEdited)
{
    Start();
    W().Workspace().Tracks().SetRow(1);
    Trigger("editTrackAction");  // no dialog expected
}

TEST_F(EditCommandsTest, BatchEditInTheSearchViewListsTheFoundTracksAndSearchesAgain)
{
    Start();
    ui.ExpectModal("findDialog", [](QDialog& d) {
        d.findChild<QLineEdit*>("textEdit")->setText("album");
        d.findChild<QPushButton*>("okButton")->click();
    });
    Trigger("findAction");
    // Row 0 and the three tracks, which match through their album.
    ASSERT_EQ(W().Workspace().SearchRows().RowCount(), 4);
    W().Workspace().SearchRows().SetRow(RowOf(W().Workspace().SearchRows(), Cols(), "2Other"));
    ui.ExpectModal("trackEditDialog", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Tracks...");
        auto* list = d.findChild<QListWidget*>("tracksList");
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(d.findChild<QLineEdit*>("albumEdit")->text(), "Album") << "filled from the current row";
        EXPECT_EQ(d.findChild<QComboBox*>("genre1Combo")->currentText(), "Blues");
        // The list follows the order of the found rows, and item 1 is also the row made current
        // above. Selecting it alone must leave the two copies of Song unchanged.
        EXPECT_EQ(list->item(1)->text(), "Other");
        list->item(1)->setSelected(true);
        d.findChild<QLineEdit*>("albumEdit")->setText("Elsewhere");
        // A field is written to the selected tracks when its box is ticked.
        d.findChild<QCheckBox*>("modAlbumCheck")->setChecked(true);
        d.findChild<QPushButton*>("okButton")->click();
    });
    Trigger("batchEditAction");
    EXPECT_EQ(Column("SELECT Album FROM Tracks WHERE Track = 'Other'"), QStringList{"Elsewhere"});
    ASSERT_TRUE(W().Workspace().SearchShown());
    // The repeated search for "album" no longer matches Other, whose album is now "Elsewhere".
    EXPECT_EQ(Cells(W().Workspace().SearchRows(), Cols(), LogicalColumn::Track), (QStringList{"2Song", "2Song"}))
        << "Other drops out";
    // Each start of the busy state must have been matched by an end, also after the failed write
    // in the next test.
    EXPECT_EQ(ui.BusyDepth, 0);
}

TEST_F(EditCommandsTest, AFailedBatchEditChangesNeitherCatalogueNorGrid)
{
    Start();
    MakeReadOnly();
    ui.ExpectModal("trackEditDialog", [](QDialog& d) {
        d.findChild<QListWidget*>("tracksList")->selectAll();
        d.findChild<QPushButton*>("okButton")->click();
    });
    // The form exists before it is opened, so its box can be ticked here. The scripted answer runs
    // later, during Trigger, and finds a field to write.
    forms->TrackEdit->findChild<QCheckBox*>("modArtistCheck")->setChecked(true);
    ui.ExpectError("attempt to write a readonly database");
    // A mark is not stored in the catalogue, so it shows whether the grid was reloaded after the
    // failure.
    W().Workspace().Tracks().SetCell(0, 2, "*");
    Trigger("batchEditAction");
    EXPECT_EQ(W().Workspace().Tracks().Cell(0, 2), "*") << "not reloaded";
    EXPECT_EQ(ui.BusyDepth, 0);
}

}  // namespace

// A fixture of its own, because EditCommandsTest puts tracks into the catalogue before every test.
class EmptyCatalogueEditTest : public WindowFixture {};

TEST_F(EmptyCatalogueEditTest, ABatchEditOverOnlyTheRootRowDoesNothing)
{
    Start();
    // No dialog is scripted: with no track to list, the command must end before it opens one.
    Trigger("batchEditAction");
}
