/*
 * Checks the search for duplicate tracks, whose results share the search view with Find. The
 * dialog chooses between title and size and whether a group must span discs; the window keeps
 * these choices and repeats the search whenever a sort or a batch edit renews the rows. Find or
 * View All ends that state, and a search without results falls back to the full view. Album names
 * differ from track to track, so Found can tell the rows apart by them.
 */
#include "WindowFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

class DuplicateCommandsTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        AddDisc(1, QStringLiteral("Disc A"));
        AddDisc(2, QStringLiteral("Disc B"));
        // The first pair differs in case and lies on two discs, the second lies on one disc, and
        // Solo has no partner. This lets the tests tell the dialog's choices apart.
        AddTrack({"Song", "One", "Queen", 1});
        AddTrack({"SONG", "Two", "queen", 2});
        AddTrack({"Tune", "Three", "Band", 1});
        AddTrack({"Tune", "Four", "Band", 1});
        AddTrack({"Solo", "Five", "Queen", 2});
    }

    // Answers the dialog with these choices, or Cancel after making them.
    void ExpectDuplicates(bool sameSize, bool acrossDiscs, bool ok = true)
    {
        // The choices are captured by value because the answer runs later, when the action opens
        // the dialog and this function has already returned.
        ui.ExpectModal("duplicatesDialog", [=](QDialog& d) {
            d.findChild<QRadioButton*>(sameSize ? "sizeRadio" : "titleRadio")->click();
            d.findChild<QCheckBox*>("acrossDiscsCheck")->setChecked(acrossDiscs);
            d.findChild<QPushButton*>(ok ? "okButton" : "cancelButton")->click();
        });
    }
    void FindDuplicates(bool sameSize = false, bool acrossDiscs = false)
    {
        ExpectDuplicates(sameSize, acrossDiscs);
        Trigger("findDuplicatesAction");
    }
    // The Album cells of the results: each row's label.
    QStringList Found()
    {
        // Reads the search view and not the main grid, in the order shown.
        return Cells(W().Workspace().SearchRows(), W().Workspace().Settings().Columns, LogicalColumn::Album);
    }
    QString Groups() { return W().StatusBar()->findChild<QLabel*>("duplicateGroupsPanel")->text(); }
};

TEST_F(DuplicateCommandsTest, GroupsStandTogetherInTheResultsUntilViewAll)
{
    Start();
    EXPECT_FALSE(Enabled("markAllButFirstAction"));
    ui.ExpectModal("duplicatesDialog", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Find Duplicates...");
        EXPECT_TRUE(d.findChild<QRadioButton*>("titleRadio")->isChecked());
        EXPECT_FALSE(d.findChild<QCheckBox*>("acrossDiscsCheck")->isChecked());
        d.findChild<QPushButton*>("okButton")->click();
    });
    Trigger("findDuplicatesAction");
    ASSERT_TRUE(W().Workspace().DuplicatesShown());
    // Sorted by disc, album, track: Four, One, Three on disc A, then Five, Two.
    EXPECT_EQ(Found(), (QStringList{"Four", "Three", "One", "Two"}));
    EXPECT_EQ(Groups(), "2 groups, 4 tracks");
    EXPECT_EQ(Status(), "No Tracks Selected");
    // These commands are off while duplicates are shown.
    for (const char* name : {"deleteTrackAction", "editTrackAction", "viewMenu", "addApplicationAction"})
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_TRUE(Enabled("markAllButFirstAction"));

    // The mark on a group's first row must be taken away, not just left out: with two groups of
    // two, rows 2 and 4 end up marked and rows 1 and 3 blank.
    W().Workspace().SearchRows().SetCell(0, 1, "*");
    Trigger("markAllButFirstAction");
    QString marks;
    for (int r = 1; r < W().Workspace().SearchRows().RowCount(); ++r)
        marks += W().Workspace().SearchRows().Cell(0, r);
    EXPECT_EQ(marks, " * *");
    EXPECT_EQ(Status(), "2 Tracks Selected (0 Kb)");

    Trigger("viewAllAction");
    EXPECT_FALSE(W().Workspace().SearchShown());
    EXPECT_EQ(Groups(), "");
    EXPECT_FALSE(Enabled("markAllButFirstAction"));
    EXPECT_TRUE(Enabled("editTrackAction"));
}

TEST_F(DuplicateCommandsTest, EveryRerunFindsDuplicatesAgainWithTheDialogsChoices)
{
    Start();
    FindDuplicates();
    // Sorting renews the rows and so repeats the duplicate search without opening the dialog.
    Trigger("sortByTrackAction");
    ASSERT_TRUE(W().Workspace().DuplicatesShown());
    EXPECT_EQ(Found(), (QStringList{"One", "Two", "Three", "Four"})) << "the groups follow the new order";
    EXPECT_EQ(Groups(), "2 groups, 4 tracks");

    // Cancelled, the changed choice stays and the next rerun uses it.
    ExpectDuplicates(false, true, false);
    Trigger("findDuplicatesAction");
    // Cancel itself searches nothing, so the old result is still there.
    EXPECT_EQ(Found(), (QStringList{"One", "Two", "Three", "Four"}));
    Trigger("sortByAlbumAction");
    // With the kept choice a group needs two discs. Both Tune tracks are on Disc A, so that group
    // drops out and only Song is left.
    EXPECT_EQ(Found(), (QStringList{"One", "Two"}));
    EXPECT_EQ(Groups(), "1 group, 2 tracks");

    // A batch edit reruns them too: Two's artist changes, the group goes.
    W().Workspace().SearchRows().SetRow(2);
    ui.ExpectModal("trackEditDialog", [](QDialog& d) {
        // Item 1 is the second row, Two. Its new artist leaves One without a partner, and as no
        // other group spans discs, the repeated search comes up empty.
        d.findChild<QListWidget*>("tracksList")->item(1)->setSelected(true);
        d.findChild<QLineEdit*>("artistEdit")->setText("Other");
        d.findChild<QCheckBox*>("modArtistCheck")->setChecked(true);
        d.findChild<QPushButton*>("okButton")->click();
    });
    ui.ExpectMessage(Ui::Kind::Information, "Unable to find any duplicates");
    Trigger("batchEditAction");
    EXPECT_FALSE(W().Workspace().SearchShown());
    EXPECT_EQ(Groups(), "");
}

TEST_F(DuplicateCommandsTest, FindAfterDuplicatesRerunsFind)
{
    Start();
    FindDuplicates();
    ui.ExpectModal("findDialog", [](QDialog& d) {
        d.findChild<QLineEdit*>("textEdit")->setText("so");
        d.findChild<QPushButton*>("okButton")->click();
    });
    Trigger("findAction");
    EXPECT_FALSE(W().Workspace().DuplicatesShown());
    EXPECT_EQ(Groups(), "");
    EXPECT_FALSE(Enabled("markAllButFirstAction"));
    // The sort must now repeat Find with "so", which also brings in Solo, a track without a
    // duplicate.
    Trigger("sortByAlbumAction");
    EXPECT_EQ(Found(), (QStringList{"Five", "One", "Two"}));
}

TEST_F(DuplicateCommandsTest, NoDuplicatesReturnsToTheFullView)
{
    Start();
    FindDuplicates();
    // Every size here is "N/A", which is no size.
    ExpectDuplicates(true, false);
    // An empty result closes the search view, so the earlier groups must not stay on screen.
    ui.ExpectMessage(Ui::Kind::Information, "Unable to find any duplicates");
    Trigger("findDuplicatesAction");
    EXPECT_FALSE(W().Workspace().SearchShown());
    EXPECT_EQ(Groups(), "");

    // This changes the catalogue only. The grid keeps the old sizes until the sort below reloads
    // it.
    Exec(QStringLiteral("UPDATE Tracks SET FileSize = '   300 Kb' WHERE Track = 'Tune'"));
    Trigger("sortByDiscAction");  // reloads, the disc sort now descending
    FindDuplicates(true, false);
    EXPECT_EQ(Found(), (QStringList{"Three", "Four"}));
}

TEST_F(DuplicateCommandsTest, ThePathSortGivesWayToTheSecondColumn)
{
    Start();
    Trigger("sortByPathAction");
    FindDuplicates();
    ASSERT_TRUE(W().Workspace().DuplicatesShown());
    // The search replaces the path order with the track order, so the groups come out just as they
    // do after an explicit sort by track.
    EXPECT_EQ(W().Workspace().SortOrder().SortMode, SortModeOf(LogicalColumn::Track));
    EXPECT_EQ(Found(), (QStringList{"One", "Two", "Three", "Four"}));
    EXPECT_EQ(Groups(), "2 groups, 4 tracks");
}

}  // namespace
