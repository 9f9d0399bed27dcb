/*
 * Drives the Find command from its dialog to the results grid and back to the full view. Each test
 * queues the answer to the dialog, triggers the action, and then reads the workspace's search
 * rows, its full track grid and the enabled state of the commands. The dialog outlives a single
 * search, so text typed into it before a Cancel still counts when a later sort runs the search
 * again. The results are a second grid with marks and column widths of its own, and the tests pin
 * down which of these travel between the two grids.
 */
#include "WindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

class FindCommandsTest : public WindowFixture {
protected:
    // "love" matches a title on each disc and an artist on Disc B, and "o" matches all four
    // tracks. Genre 17 is given to Lovely Day and Zoo, the pair the genre search has to find.
    void SetUp() override
    {
        WindowFixture::SetUp();
        AddDisc(1, QStringLiteral("Disc A"));
        AddDisc(2, QStringLiteral("Disc B"));
        AddTrack({"Lovely Day", "Best", "Bill", 1, 17, ":\\Soul\\"});
        AddTrack({"Glove", "Hands", "Ann", 2, 0, ":\\Rock\\"});
        AddTrack({"Zoo", "Animals", "Zed", 1, 17, ":\\"});
        AddTrack({"Apple", "Fruit", "Love Inc", 2, -1, ":\\Rock\\"});
    }

    // Answers the Find dialog with a text search, or Cancel.
    void ExpectFind(const QString& text, bool ok = true)
    {
        // The text is copied into the lambda because the answer runs after this method has
        // returned. It's typed before Cancel as well, which leaves it in the dialog.
        ui.ExpectModal("findDialog", [text, ok](QDialog& d) {
            d.findChild<QRadioButton*>("textRadio")->click();
            d.findChild<QLineEdit*>("textEdit")->setText(text);
            d.findChild<QPushButton*>(ok ? "okButton" : "cancelButton")->click();
        });
    }
    // The Track cells carry a leading type code, so a found title reads "2Zoo" and not "Zoo".
    QStringList Found()
    {
        return Cells(W().Workspace().SearchRows(), W().Workspace().Settings().Columns, LogicalColumn::Track);
    }
    void Find(const QString& text)
    {
        ExpectFind(text);
        Trigger("findAction");
    }
};

// These work on the full view and must be off while results are shown. The list mixes actions with
// a menu, which the enabled check takes by the same kind of name.
const char* const FullViewCommands[] = {"deleteTrackAction", "deleteDiscAction", "editTrackAction",
                                        "renameDiscAction",  "viewMenu",         "addApplicationAction"};

TEST_F(FindCommandsTest, ResultsLieOverTheGridUntilViewAll)
{
    Start();
    // An unusual width set before the search shows that the results grid takes over the widths of
    // the full one.
    W().Workspace().Tracks().SetColWidth(3, 90);
    Find("love");
    ui.VerifyDone();
    ASSERT_TRUE(W().Workspace().SearchShown());
    EXPECT_EQ(&W().GridInView(), W().ResultsView());
    EXPECT_EQ(Found(), (QStringList{"2Lovely Day", "2Apple", "2Glove"}));
    EXPECT_EQ(W().Workspace().SearchRows().Cell(3, 0), "Album");
    EXPECT_EQ(W().Workspace().SearchRows().ColWidth(3), 90);
    EXPECT_EQ(W().ResultsView()->itemDelegate(), W().TrackView()->itemDelegate());
    for (const char* name : FullViewCommands)
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_TRUE(Enabled("batchEditAction"));
    EXPECT_EQ(Status(), "No Tracks Selected");

    // The results' widths go back only through the View All menu item.
    W().Workspace().SearchRows().SetColWidth(3, 150);
    // The tool button leaves the full grid at 90 although the results were widened to 150; further
    // down the menu item carries the 150 back.
    W().findChild<QToolButton*>("viewAllButton")->click();
    EXPECT_FALSE(W().Workspace().SearchShown());
    EXPECT_EQ(W().Workspace().Tracks().ColWidth(3), 90);
    for (const char* name : FullViewCommands)
        EXPECT_TRUE(Enabled(name)) << name;
    Find("love");
    W().Workspace().SearchRows().SetColWidth(3, 150);
    Trigger("viewAllAction");
    EXPECT_EQ(W().Workspace().Tracks().ColWidth(3), 150);
    EXPECT_EQ(&W().GridInView(), W().TrackView());
}

TEST_F(FindCommandsTest, NoMatchReturnsToTheFullViewWithAMessage)
{
    Start();
    // A search with matches comes first, so that the failing one has results on show to clear
    // away.
    Find("love");
    ExpectFind("nothing like it");
    ui.ExpectMessage(Ui::Kind::Information, "Unable to find any matches");
    Trigger("findAction");
    EXPECT_FALSE(W().Workspace().SearchShown());
    EXPECT_TRUE(Enabled("editTrackAction"));
    // Empty text counts as no match; it doesn't list every track.
    ExpectFind("");
    ui.ExpectMessage(Ui::Kind::Information, "Unable to find any matches");
    Trigger("findAction");
}

TEST_F(FindCommandsTest, CancelKeepsTheViewButAHeaderSortReusesTheChangedText)
{
    Start();
    Find("love");
    // Cancel leaves "zoo" in the dialog's text field while the grid still shows the matches for
    // "love".
    ExpectFind("zoo", false);
    Trigger("findAction");
    EXPECT_EQ(Found(), (QStringList{"2Lovely Day", "2Apple", "2Glove"}));
    Trigger("sortByTrackAction");  // the sort rule runs the search again
    EXPECT_EQ(Found(), QStringList{"2Zoo"});
    EXPECT_EQ(W().Workspace().SortOrder().SortMode, SortModeOf(LogicalColumn::Track));
}

TEST_F(FindCommandsTest, SearchUnderThePathSortShowsTheSecondColumnsOrder)
{
    Start();
    Trigger("sortByPathAction");
    // The path sort doesn't apply to results: the search switches to the Track order, ascending,
    // and all four tracks match, Apple through its artist Love Inc.
    Find("o");
    ASSERT_TRUE(W().Workspace().SearchShown());
    EXPECT_EQ(W().Workspace().SortOrder().SortMode, SortModeOf(LogicalColumn::Track));
    EXPECT_TRUE(W().Workspace().SortOrder().SortAscending);
    EXPECT_EQ(Found(), (QStringList{"2Apple", "2Glove", "2Lovely Day", "2Zoo"}));
    // The full grid beneath was put into the same order, so leaving the results shows no other
    // sequence.
    EXPECT_EQ(Cells(W().Workspace().Tracks(), W().Workspace().Settings().Columns, LogicalColumn::Track, 2),
              (QStringList{"2Apple", "2Glove", "2Lovely Day", "2Zoo"}));
}

TEST_F(FindCommandsTest, MarksAreCopiedAndKeptInTheResults)
{
    Start();
    const ColumnIndex& cols = W().Workspace().Settings().Columns;
    // The mark is set straight in the full grid's column 0, before the search, so its copy in the
    // results must come from the search itself.
    W().Workspace().Tracks().SetCell(0, RowOf(W().Workspace().Tracks(), cols, "2Glove"), "*");
    Find("o");
    TrackGrid& found = W().Workspace().SearchRows();
    EXPECT_EQ(found.Cell(0, RowOf(found, cols, "2Glove")), "*");
    EXPECT_EQ(Status(), "1 Track Selected (0 Kb)");
    Trigger("selectAllAction");
    EXPECT_EQ(W().Workspace().Tracks().Cell(0, RowOf(W().Workspace().Tracks(), cols, "2Zoo")), " ")
        << "marks stay in the results";
    EXPECT_EQ(found.Cell(0, RowOf(found, cols, "2Zoo")), "*");
}

TEST_F(FindCommandsTest, GenreSearchUsesTheGenresOfTheFirstCatalogue)
{
    Start();
    ui.ExpectModal("findDialog", [](QDialog& d) {
        auto* genre = d.findChild<QComboBox*>("genreCombo");
        EXPECT_EQ(genre->currentText(), "A Cappella") << "the first name of the list";
        EXPECT_FALSE(genre->isEnabled());
        d.findChild<QRadioButton*>("genreRadio")->click();
        EXPECT_TRUE(genre->isEnabled());
        EXPECT_FALSE(d.findChild<QLineEdit*>("textEdit")->isEnabled());
        genre->setEditText("Rock");
        d.findChild<QPushButton*>("okButton")->click();
    });
    Trigger("findAction");
    // Only the two tracks with genre 17 match Rock; Glove has genre 0 and Apple has -1.
    EXPECT_EQ(Found(), (QStringList{"2Zoo", "2Lovely Day"}));
    // The count is taken after the first showing. A list filled at each showing would have grown
    // when the dialog opens a second time.
    const int count = forms->Find->findChild<QComboBox*>("genreCombo")->count();
    ui.ExpectModal("findDialog", [](QDialog& d) { d.findChild<QPushButton*>("cancelButton")->click(); });
    Trigger("findAction");
    EXPECT_EQ(forms->Find->findChild<QComboBox*>("genreCombo")->count(), count) << "filled once";
}

}  // namespace
