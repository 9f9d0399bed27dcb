/*
 * Runs the window's commands that delete a track or disc, rename a disc and add an application,
 * and checks both the catalogue and the grid afterwards. A test fills the catalogue, calls Start,
 * makes a row current, scripts the answers to the coming dialogs and only then triggers the
 * action. Deleting a track takes its row out of the loaded grid, whereas renaming and adding
 * reload it, so the tests use marks and new cell texts to tell the two apart.
 */
#include "WindowFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <sqlite3.h>

namespace {

class DiscCommandsTest : public WindowFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before rows can be added. Song stands on both discs,
        // so a delete that matched by title alone would show, and disc 2 is named like a local
        // drive.
        WindowFixture::SetUp();
        AddDisc(1, "Disc A");
        AddDisc(2, "C:\\");
        AddTrack({"Song", "Al", "Ar", 1});
        AddTrack({"Song", "Al", "Ar", 2});
        AddTrack({"Next", "Al", "Ar", 1});
    }
    const ColumnIndex& Cols() { return W().Workspace().Settings().Columns; }
    // Finds a row by its track cell, which has the type digit in front ("2Song"), and its disc
    // cell. Row 0 is skipped and doubles as the answer for "not there".
    int Row(const QString& track, const QString& disc)
    {
        const TrackGrid& g = W().Workspace().Tracks();
        for (int r = 1; r < g.RowCount(); ++r)
            if (g.Cell(Cols()[LogicalColumn::Track], r) == track && g.Cell(Cols()[LogicalColumn::Disc], r) == disc)
                return r;
        return 0;
    }
    void Current(const QString& track, const QString& disc) { W().Workspace().Tracks().SetRow(Row(track, disc)); }
    // Makes SQLite refuse writes on the window's own connection while reads go on working, so a
    // command gets as far as its write and fails there.
    void MakeReadOnly()
    {
        sqlite3_exec(W().Workspace().CatalogConnection().Handle(), "PRAGMA query_only=1", nullptr, nullptr, nullptr);
    }
    QStringList Tracks() { return Column("SELECT Track || '@' || DiscID FROM Tracks ORDER BY DiscID, Track"); }
    QStringList Discs() { return Column("SELECT DiscName FROM Discs ORDER BY DiscID"); }

    // The question shows the title without the type digit of the cell.
    const QString trackQuestion = "Are you sure that you want to delete the track \"Song\"?";
};

TEST_F(DiscCommandsTest, DeleteTrackRemovesThatRowOnlyAndKeepsTheMarks)
{
    Start();
    Current("2Song", "Disc A");
    ui.ExpectMessage(Ui::Kind::Confirmation, trackQuestion, Ui::No);
    Trigger("deleteTrackAction");
    EXPECT_EQ(Tracks().size(), 3);
    // The mark lives in the grid alone, so it would be lost if the delete reloaded the rows from
    // the catalogue.
    W().Workspace().Tracks().SetCell(0, Row("2Next", "Disc A"), "*");
    Current("2Song", "Disc A");
    ui.ExpectMessage(Ui::Kind::Confirmation, trackQuestion, Ui::Yes);
    Trigger("deleteTrackAction");
    EXPECT_EQ(Tracks(), (QStringList{"Next@1", "Song@2"}));
    // Two tracks are left, below row 0 and the root row.
    EXPECT_EQ(W().Workspace().Tracks().RowCount(), 4);
    EXPECT_EQ(Row("2Song", "Disc A"), 0);
    EXPECT_EQ(W().Workspace().Tracks().Cell(0, Row("2Next", "Disc A")), "*") << "not reloaded";
    EXPECT_EQ(Status(), "1 Track Selected (0 Kb)");
}

TEST_F(DiscCommandsTest, ACatalogueThatTurnedReadOnlyIsReportedAndNothingChanges)
{
    Start();
    MakeReadOnly();
    const int rows = W().Workspace().Tracks().RowCount();
    const QString error = "attempt to write a readonly database";
    // This row stays current for all the commands below, because no failed command may remove or
    // reload it.
    Current("2Song", "Disc A");
    ui.ExpectMessage(Ui::Kind::Confirmation, trackQuestion, Ui::Yes).ExpectError(error);
    Trigger("deleteTrackAction");
    ui.ExpectMessage(Ui::Kind::Confirmation,
                     "Are you sure that you want to delete the disc \"Disc A\" (all tracks will be removed)?", Ui::Yes)
        .ExpectError(error);
    Trigger("deleteDiscAction");
    ui.ExpectInput("Edit Disc...", "Please enter the new name for this disc", QString("New")).ExpectError(error);
    Trigger("renameDiscAction");
    // The input box must have offered the current name as its starting text.
    EXPECT_EQ(ui.LastInputValue, "Disc A");
    ui.ExpectModal("addApplicationDialog", [](QDialog& d) {
        d.findChild<QLineEdit*>("appNameEdit")->setText("Tool");
        d.findChild<QPushButton*>("okButton")->click();
    });
    ui.ExpectError(error);
    Trigger("addApplicationAction");
    ui.VerifyDone();
    EXPECT_EQ(W().Workspace().Tracks().RowCount(), rows);
    EXPECT_EQ(Tracks().size(), 3);
    EXPECT_EQ(Discs(), (QStringList{"Disc A", "C:\\"}));
}

TEST_F(DiscCommandsTest, DeleteDiscRemovesItAndItsTracksLocalDrivesToo)
{
    Start();
    // Unlike renaming, deleting is allowed for a disc named like a local drive. The track of the
    // same title on Disc A must survive.
    Current("2Song", "C:\\");
    ui.ExpectMessage(Ui::Kind::Confirmation,
                     "Are you sure that you want to delete the disc \"C:\\\" (all tracks will be removed)?", Ui::Yes);
    Trigger("deleteDiscAction");
    EXPECT_EQ(Discs(), QStringList{"Disc A"});
    EXPECT_EQ(Tracks(), (QStringList{"Next@1", "Song@1"}));
    EXPECT_EQ(W().Workspace().Tracks().RowCount(), 4);
}

TEST_F(DiscCommandsTest, RenameDiscRefusesAndStoresAsTheScanDoes)
{
    AddDisc(3, "Vol");
    AddTrack({"V", "", "", 3});
    Start();
    Current("2Song", "C:\\");
    // The refusal comes before any name is asked for, so no input is scripted here.
    ui.ExpectMessage(Ui::Kind::Warning, "This is a local disc and cannot be renamed");
    Trigger("renameDiscAction");
    struct Case {
        QString Typed;
        QString Warning;
    } refusals[] = {
        {"Disc A", "The disc name Disc A is already in use. Unable to rename"},
        {"Vol. 2", "The disc name Vol. 2 is already in use. Unable to rename"},
        {" .", "The disc name cannot be blank. Unable to rename"},
    };
    for (const Case& c : refusals) {
        Current("2Song", "Disc A");
        ui.ExpectInput("Edit Disc...", "Please enter the new name for this disc", c.Typed)
            .ExpectMessage(Ui::Kind::Warning, c.Warning);
        Trigger("renameDiscAction");
    }
    Current("2Song", "Disc A");
    // No value stands for Cancel: no warning follows and the names stay as they were.
    ui.ExpectInput("Edit Disc...", "Please enter the new name for this disc", std::nullopt);
    Trigger("renameDiscAction");
    EXPECT_EQ(Discs(), (QStringList{"Disc A", "C:\\", "Vol"}));
    // By the same rule " Best. Of " is stored as "Best", and the reloaded grid shows the stored
    // form rather than the typed one.
    ui.ExpectInput("Edit Disc...", "Please enter the new name for this disc", QString(" Best. Of "));
    Trigger("renameDiscAction");
    EXPECT_EQ(Discs(), (QStringList{"Best", "C:\\", "Vol"}));
    EXPECT_NE(Row("2Song", "Best"), 0) << "reloaded";
}

TEST_F(DiscCommandsTest, AddApplicationEntersAProgramOnADiscOfTheGrid)
{
    Start();
    ui.ExpectModal("addApplicationDialog", [this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Add Application...");
        auto* disc = d.findChild<QComboBox*>("discCombo");
        EXPECT_EQ(disc->count(), 2);
        EXPECT_EQ(disc->currentText(), "Disc A");
        EXPECT_EQ(d.focusWidget(), d.findChild<QLineEdit*>("appNameEdit"));
        // The warning is scripted inside the dialog's own answer because it appears while the
        // dialog is still open. OK with an empty name must leave the dialog unaccepted, so the
        // same dialog can then be filled in.
        ui.ExpectMessage(Ui::Kind::Warning, "Application name cannot be blank");
        d.findChild<QPushButton*>("okButton")->click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        d.findChild<QLineEdit*>("appNameEdit")->setText("Editor");
        // The typed disc name differs from the catalogue's in case and must still find disc 2.
        disc->setEditText("c:\\");
        d.findChild<QPushButton*>("okButton")->click();
    });
    Trigger("addApplicationAction");
    // An application has no size, so "N/A" is stored, and its genre is -1, which the grid shows as
    // an empty cell.
    EXPECT_EQ(Column("SELECT Track || '|' || FileSize || '|' || Path || '|' || Genre1 FROM Tracks WHERE DiscID = 2 "
                     "AND FileName LIKE '%.app'"),
              QStringList{"Editor|N/A|:\\|-1"});
    const int row = Row("4Editor", "C:\\");
    ASSERT_NE(row, 0) << "reloaded, typed as an application";
    EXPECT_EQ(W().Workspace().Tracks().Cell(Cols()[LogicalColumn::Genre1], row), "");

    ui.ExpectModal("addApplicationDialog", [](QDialog& d) {
        // A name of one space gets past the dialog, so it is the disc lookup that turns this entry
        // down.
        d.findChild<QLineEdit*>("appNameEdit")->setText(" ");
        d.findChild<QComboBox*>("discCombo")->setEditText("Nowhere");
        d.findChild<QPushButton*>("okButton")->click();
    });
    ui.ExpectMessage(Ui::Kind::Warning, "Unable to locate disc in database. Unable to add application");
    Trigger("addApplicationAction");
}

}  // namespace

class NoDiscsTest : public WindowFixture {};

TEST_F(NoDiscsTest, AddApplicationNeedsADiscInTheGrid)
{
    // The disc is in the catalogue but has no tracks, so no grid row names it. The command goes by
    // the grid and finds nothing to offer.
    AddDisc(1, "Empty");
    Start();
    ui.ExpectMessage(Ui::Kind::Warning, "No discs exist to add an application to. Unable to add application");
    Trigger("addApplicationAction");
}

namespace {

TEST_F(DiscCommandsTest, ADiscThatAnotherProgramDeletedMeanwhileIsSimplyGone)
{
    Start();
    // Deletes behind the window's back: the grid still shows the rows, as nothing has reloaded it.
    Exec("DELETE FROM Tracks WHERE DiscID = 1");
    Exec("DELETE FROM Discs WHERE DiscID = 1");
    const int row = Row("2Next", "Disc A");
    Current("2Next", "Disc A");
    ui.ExpectModal("trackEditDialog", [](QDialog& d) {
        d.findChild<QLineEdit*>("trackEdit")->setText("Changed");
        d.findChild<QPushButton*>("okButton")->click();
    });
    // The update matches no record, which is not an error in SQL, so no message is expected. The
    // row must not be patched as if the change had been stored.
    Trigger("editTrackAction");
    EXPECT_EQ(W().Workspace().Tracks().Cell(Cols()[LogicalColumn::Track], row), "2Next")
        << "nothing was stored, nothing is shown";
    // Renaming also changes no record and reports nothing, but it reloads the grid, and that is
    // when the stale rows go.
    ui.ExpectInput("Edit Disc...", "Please enter the new name for this disc", QString("New"));
    Trigger("renameDiscAction");
    EXPECT_EQ(Discs(), QStringList{"C:\\"});
    EXPECT_EQ(Row("2Song", "Disc A"), 0) << "reloaded without the disc";
}

}  // namespace
