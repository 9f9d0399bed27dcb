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
        ui.ExpectModal("TFindForm", [text, ok](QDialog& d) {
            d.findChild<QRadioButton*>("radText")->click();
            d.findChild<QLineEdit*>("edtText")->setText(text);
            d.findChild<QPushButton*>(ok ? "btnOk" : "btnCancel")->click();
        });
    }
    QStringList Found() { return Cells(W().SearchRows(), W().Settings.Columns, ColTrack); }
    void Find(const QString& text)
    {
        ExpectFind(text);
        Trigger("Find1");
    }
};

const char* const FullViewCommands[] = {"DeleteTrack1", "DeleteDisc1", "EditTrack1",
                                        "EditDisc1",    "View1",       "AddApplication1"};

TEST_F(FindCommandsTest, ResultsLieOverTheGridUntilViewAll)
{
    Start();
    W().Tracks().SetColWidth(3, 90);
    Find("love");
    ui.VerifyDone();
    ASSERT_TRUE(W().SearchShown());
    EXPECT_EQ(&W().GridInView(), W().sgSearch);
    EXPECT_EQ(Found(), (QStringList{"2Lovely Day", "2Apple", "2Glove"}));
    EXPECT_EQ(W().SearchRows().Cell(3, 0), "Album");
    EXPECT_EQ(W().SearchRows().ColWidth(3), 90);
    EXPECT_EQ(W().sgSearch->itemDelegate(), W().sgTracks->itemDelegate());
    for (const char* name : FullViewCommands)
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_TRUE(Enabled("BatchEdit1"));
    EXPECT_EQ(Status(), "No Tracks Selected");

    // The results' widths go back only through the View All menu item.
    W().SearchRows().SetColWidth(3, 150);
    W().findChild<QToolButton*>("spdViewAll")->click();
    EXPECT_FALSE(W().SearchShown());
    EXPECT_EQ(W().Tracks().ColWidth(3), 90);
    for (const char* name : FullViewCommands)
        EXPECT_TRUE(Enabled(name)) << name;
    Find("love");
    W().SearchRows().SetColWidth(3, 150);
    Trigger("ViewAll1");
    EXPECT_EQ(W().Tracks().ColWidth(3), 150);
    EXPECT_EQ(&W().GridInView(), W().sgTracks);
}

TEST_F(FindCommandsTest, NoMatchReturnsToTheFullViewWithAMessage)
{
    Start();
    Find("love");
    ExpectFind("nothing like it");
    ui.ExpectMessage(Ui::Kind::Information, "Unable to find any matches");
    Trigger("Find1");
    EXPECT_FALSE(W().SearchShown());
    EXPECT_TRUE(Enabled("EditTrack1"));
    ExpectFind("");
    ui.ExpectMessage(Ui::Kind::Information, "Unable to find any matches");
    Trigger("Find1");
}

TEST_F(FindCommandsTest, CancelKeepsTheViewButAHeaderSortReusesTheChangedText)
{
    Start();
    Find("love");
    ExpectFind("zoo", false);
    Trigger("Find1");
    EXPECT_EQ(Found(), (QStringList{"2Lovely Day", "2Apple", "2Glove"}));
    Trigger("SortByTrack1");  // the sort rule runs the search again
    EXPECT_EQ(Found(), QStringList{"2Zoo"});
    EXPECT_EQ(W().Sort.SortMode, ColTrack);
}

TEST_F(FindCommandsTest, SearchUnderThePathSortShowsTheSecondColumnsOrder)
{
    Start();
    Trigger("SortByPath1");
    Find("o");
    ASSERT_TRUE(W().SearchShown());
    EXPECT_EQ(W().Sort.SortMode, ColTrack);
    EXPECT_TRUE(W().Sort.SortAscending);
    EXPECT_EQ(Found(), (QStringList{"2Apple", "2Glove", "2Lovely Day", "2Zoo"}));
    EXPECT_EQ(Cells(W().Tracks(), W().Settings.Columns, ColTrack, 2),
              (QStringList{"2Apple", "2Glove", "2Lovely Day", "2Zoo"}));
}

TEST_F(FindCommandsTest, MarksAreCopiedAndKeptInTheResults)
{
    Start();
    const ColumnIndex& cols = W().Settings.Columns;
    W().Tracks().SetCell(0, RowOf(W().Tracks(), cols, "2Glove"), "*");
    Find("o");
    TrackGrid& found = W().SearchRows();
    EXPECT_EQ(found.Cell(0, RowOf(found, cols, "2Glove")), "*");
    EXPECT_EQ(Status(), "1 Track Selected (0 Kb)");
    Trigger("SelectAll1");
    EXPECT_EQ(W().Tracks().Cell(0, RowOf(W().Tracks(), cols, "2Zoo")), " ") << "marks stay in the results";
    EXPECT_EQ(found.Cell(0, RowOf(found, cols, "2Zoo")), "*");
}

TEST_F(FindCommandsTest, GenreSearchUsesTheGenresOfTheFirstCatalogue)
{
    Start();
    ui.ExpectModal("TFindForm", [](QDialog& d) {
        auto* genre = d.findChild<QComboBox*>("cmbGenre");
        EXPECT_EQ(genre->currentText(), "A Cappella") << "the first name of the list";
        EXPECT_FALSE(genre->isEnabled());
        d.findChild<QRadioButton*>("radGenre")->click();
        EXPECT_TRUE(genre->isEnabled());
        EXPECT_FALSE(d.findChild<QLineEdit*>("edtText")->isEnabled());
        genre->setEditText("Rock");
        d.findChild<QPushButton*>("btnOk")->click();
    });
    Trigger("Find1");
    EXPECT_EQ(Found(), (QStringList{"2Zoo", "2Lovely Day"}));
    const int count = forms->FindForm->findChild<QComboBox*>("cmbGenre")->count();
    ui.ExpectModal("TFindForm", [](QDialog& d) { d.findChild<QPushButton*>("btnCancel")->click(); });
    Trigger("Find1");
    EXPECT_EQ(forms->FindForm->findChild<QComboBox*>("cmbGenre")->count(), count) << "filled once";
}

}  // namespace
