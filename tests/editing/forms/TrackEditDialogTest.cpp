#include "editing/forms/TrackEditDialog.h"

#include "ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TrackEditDialogTest : public testing::Test {
protected:
    template <class T>
    T* Get(const char* name)
    {
        // The name must equal the widget's object name. When none matches, or the type differs,
        // findChild returns null and the caller would crash.
        return form.findChild<T*>(QString::fromLatin1(name));
    }
    // Positions are relative to the widget's parent. QRect's right() and bottom() name the last
    // pixel inside, so the tests add 1 to get the edge: left 8 and width 100 give right() 107 and
    // an edge at 108.
    QRect Geo(const char* name) { return form.findChild<QWidget*>(QString::fromLatin1(name))->geometry(); }

    // Must be declared before the form, which takes it in its constructor and is destroyed first.
    ScriptedUi ui;
    TrackEditDialog form{ui};
};

TEST_F(TrackEditDialogTest, ArrangesItselfForEachMode)
{
    form.SingleTrack = true;
    form.Prepare();
    EXPECT_EQ(form.windowTitle(), "Edit Track...");
    // The form is not shown here, so isVisible() would be false for each widget; isHidden() tells
    // whether the widget itself was hidden.
    EXPECT_FALSE(Get<QWidget>("trackEdit")->isHidden());
    EXPECT_TRUE(Get<QWidget>("tracksPanel")->isHidden());
    EXPECT_TRUE(Get<QWidget>("modGenre1Check")->isHidden());
    // At the design's 48 unless today's font needs the track name taller.
    EXPECT_EQ(Geo("commonPanel").left(), 8);
    // With bottom() at 41 the sum is exactly 48; a larger font that pushes it to 45 moves the
    // panel down to 52.
    EXPECT_EQ(Geo("commonPanel").top(), std::max(48, Geo("trackEdit").bottom() + 1 + 6));
    EXPECT_EQ(Geo("commonPanel").height(), Geo("genre1Combo").bottom() + 1) << "the Modify row falls away";
    EXPECT_EQ(form.focusWidget(), Get<QWidget>("trackEdit"));

    // The same form changes mode, so Prepare must also undo what it arranged for a single track.
    form.SingleTrack = false;
    form.Prepare();
    EXPECT_EQ(form.windowTitle(), "Edit Tracks...");
    EXPECT_TRUE(Get<QWidget>("trackEdit")->isHidden());
    EXPECT_FALSE(Get<QWidget>("tracksPanel")->isHidden());
    EXPECT_FALSE(Get<QWidget>("modArtistCheck")->isHidden());
    EXPECT_EQ(Geo("commonPanel").left(), Geo("tracksPanel").right() + 1 + 8);
    EXPECT_EQ(Geo("commonPanel").top(), 8);
    EXPECT_EQ(Geo("lowerRule").top(), Geo("tracksPanel").bottom() + 1 + 8);
    EXPECT_EQ(form.focusWidget(), Get<QWidget>("tracksList"));
    // Both modes: buttons right-aligned under the separator, 8 pixels apart.
    EXPECT_EQ(form.width(), Geo("commonPanel").right() + 1 + 8);
    EXPECT_EQ(Geo("cancelButton").right() + 1, form.width() - 8);
    EXPECT_EQ(Geo("okButton").right() + 1, Geo("cancelButton").left() - 8);
    EXPECT_EQ(form.height(), Geo("okButton").bottom() + 1 + 8);
}

TEST_F(TrackEditDialogTest, GenreBoxesAreDisabledForAnApplication)
{
    form.FillGenres({"Blues", "Rock"});
    form.SetCommon("", "", {"<Application>", "<Application>", "<Application>"});
    form.Prepare();
    EXPECT_FALSE(Get<QComboBox>("genre3Combo")->isEnabled());
    form.SetCommon("", "", {"Rock", "", ""});
    form.Prepare();
    EXPECT_TRUE(Get<QComboBox>("genre3Combo")->isEnabled());
    // The count is still the two genres filled in: "<Application>" has not become an entry.
    EXPECT_EQ(Get<QComboBox>("genre2Combo")->count(), 2);
}

TEST_F(TrackEditDialogTest, BatchOkWarnsInOrderAndKeepsTheDialogOpen)
{
    form.SingleTrack = false;
    form.SetTrackList({"One", "Two", "Three"});
    form.Prepare();
    // The expected message is set before the click that raises it. With neither a field ticked nor
    // a track selected, the missing field is reported first.
    ui.ExpectMessage(Ui::Kind::Warning,
                     "No fields specified for modification. Please select one or more fields to modify");
    Get<QPushButton>("okButton")->click();
    // One ticked field passes the first check, so the next click reaches the one for tracks.
    Get<QCheckBox>("modGenre2Check")->setChecked(true);
    ui.ExpectMessage(Ui::Kind::Warning,
                     "No tracks selected for modificiation. Please select one or more tracks to modify");
    Get<QPushButton>("okButton")->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    ui.VerifyDone();

    Get<QPushButton>("allButton")->click();
    EXPECT_EQ(form.SelectedTracks(), (std::vector<int>{0, 1, 2}));
    Get<QPushButton>("noneButton")->click();
    Get<QListWidget>("tracksList")->item(1)->setSelected(true);
    Get<QPushButton>("invertButton")->click();
    // Row 1 alone was selected, so inverting leaves 0 and 2. The numbers are positions in the
    // list, counted from 0.
    EXPECT_EQ(form.SelectedTracks(), (std::vector<int>{0, 2}));
    Get<QPushButton>("okButton")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const BatchFields f = form.Fields();
    EXPECT_FALSE(f.Album || f.Artist || f.Genres[0] || f.Genres[2]);
    // The tick decides whether a field has a value; the genre box itself was left alone.
    EXPECT_TRUE(f.Genres[1].has_value());
}

TEST_F(TrackEditDialogTest, EnterInTheTrackNameActsAsOk)
{
    form.SingleTrack = true;
    form.Prepare();
    // The form has to be shown, or the visibility checks below would say nothing about closing.
    form.show();
    QTest::keyClick(Get<QLineEdit>("artistEdit"), Qt::Key_Return);
    EXPECT_TRUE(form.isVisible()) << "Enter elsewhere does not close";
    // QDialog by itself closes on Escape, so staying open here is the form's own doing.
    QTest::keyClick(Get<QLineEdit>("artistEdit"), Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(Get<QLineEdit>("trackEdit"), Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
