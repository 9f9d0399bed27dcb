/*
 * Exercises the track edit form TEditTrack: its arrangement for a single track and for a batch,
 * the genre boxes, the warnings behind the OK button and the keys that close it. The tests set the
 * mode and contents, call FormShow to apply them, and then look at the widgets by object name.
 * Messages are answered by a scripted user interface. Whether the user confirmed is read from
 * OkPressed, not from a dialog result.
 */
#include "editing/forms/frmEditTrack.h"

#include "ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class frmEditTrackTest : public testing::Test {
protected:
    // Looks through the form's children at any depth. A wrong name or type gives null, which the
    // tests dereference unchecked, so renaming a widget means changing the names here too.
    template <class T> T* Get(const char* name) { return form.findChild<T*>(QString::fromLatin1(name)); }
    // The rectangle is in the parent's coordinates, and its right() and bottom() are the last
    // pixels inside. Hence the "+ 1" before each gap in the layout checks.
    QRect Geo(const char* name) { return form.findChild<QWidget*>(QString::fromLatin1(name))->geometry(); }

    // Comes before the form because members are built in order of declaration and the form
    // receives it on construction.
    ScriptedUi ui;
    TEditTrack form{ui};
};

TEST_F(frmEditTrackTest, ArrangesItselfForEachMode)
{
    form.SingleTrack = true;
    form.FormShow();
    EXPECT_EQ(form.windowTitle(), "Edit Track...");
    // isHidden() works on a form that has not been shown, where isVisible() would be false
    // throughout.
    EXPECT_FALSE(Get<QWidget>("edtTrack")->isHidden());
    EXPECT_TRUE(Get<QWidget>("pnlTracks")->isHidden());
    EXPECT_TRUE(Get<QWidget>("chkModGenre1")->isHidden());
    // At the design's 48 unless today's font needs the track name taller.
    EXPECT_EQ(Geo("pnlCommon").left(), 8);
    // The panel starts 6 pixels below the track name but not above 48: bottom() at 40 would give
    // 47 and is raised to 48, while 50 gives 57.
    EXPECT_EQ(Geo("pnlCommon").top(), std::max(48, Geo("edtTrack").bottom() + 1 + 6));
    EXPECT_EQ(Geo("pnlCommon").height(), Geo("cmbGenre1").bottom() + 1) << "the Modify row falls away";
    EXPECT_EQ(form.focusWidget(), Get<QWidget>("edtTrack"));

    // Switching the mode on the same form shows that FormShow restores what the first call had
    // hidden.
    form.SingleTrack = false;
    form.FormShow();
    EXPECT_EQ(form.windowTitle(), "Edit Tracks...");
    EXPECT_TRUE(Get<QWidget>("edtTrack")->isHidden());
    EXPECT_FALSE(Get<QWidget>("pnlTracks")->isHidden());
    EXPECT_FALSE(Get<QWidget>("chkModArtist")->isHidden());
    EXPECT_EQ(Geo("pnlCommon").left(), Geo("pnlTracks").right() + 1 + 8);
    EXPECT_EQ(Geo("pnlCommon").top(), 8);
    EXPECT_EQ(Geo("Bevel1").top(), Geo("pnlTracks").bottom() + 1 + 8);
    EXPECT_EQ(form.focusWidget(), Get<QWidget>("lstTracks"));
    // Both modes: buttons right-aligned under the separator, 8 pixels apart.
    EXPECT_EQ(form.width(), Geo("pnlCommon").right() + 1 + 8);
    EXPECT_EQ(Geo("btnCancel").right() + 1, form.width() - 8);
    EXPECT_EQ(Geo("btnOk").right() + 1, Geo("btnCancel").left() - 8);
    EXPECT_EQ(form.height(), Geo("btnOk").bottom() + 1 + 8);
}

TEST_F(frmEditTrackTest, GenreBoxesAreDisabledForAnApplication)
{
    form.FillGenres({"Blues", "Rock"});
    form.SetCommon("", "", {"<Application>", "<Application>", "<Application>"});
    form.FormShow();
    EXPECT_FALSE(Get<QComboBox>("cmbGenre3")->isEnabled());
    // Calling FormShow again after new values must enable the boxes once more, not just disable
    // them.
    form.SetCommon("", "", {"Rock", "", ""});
    form.FormShow();
    EXPECT_TRUE(Get<QComboBox>("cmbGenre3")->isEnabled());
    EXPECT_EQ(Get<QComboBox>("cmbGenre2")->count(), 2);
}

TEST_F(frmEditTrackTest, BatchOkWarnsInOrderAndKeepsTheDialogOpen)
{
    form.SingleTrack = false;
    form.SetTrackList({"One", "Two", "Three"});
    form.FormShow();
    // Nothing is ticked and nothing selected at this point, so this message proves that fields are
    // checked before tracks.
    ui.ExpectMessage(Ui::Kind::Warning,
                     "No fields specified for modification. Please select one or more fields to modify");
    Get<QPushButton>("btnOk")->click();
    Get<QCheckBox>("chkModGenre2")->setChecked(true);
    ui.ExpectMessage(Ui::Kind::Warning,
                     "No tracks selected for modificiation. Please select one or more tracks to modify");
    Get<QPushButton>("btnOk")->click();
    // Two refused clicks must leave the flag unset, since callers could otherwise take the edit as
    // confirmed.
    EXPECT_FALSE(form.OkPressed);
    // Both expected messages must have appeared by now.
    ui.VerifyDone();

    Get<QPushButton>("btnAll")->click();
    EXPECT_EQ(form.SelectedTracks(), (std::vector<int>{0, 1, 2}));
    Get<QPushButton>("btnNone")->click();
    Get<QListWidget>("lstTracks")->item(1)->setSelected(true);
    Get<QPushButton>("btnInvert")->click();
    // Only entry 1 was selected before, so the inverted selection is the first and third track.
    EXPECT_EQ(form.SelectedTracks(), (std::vector<int>{0, 2}));
    Get<QPushButton>("btnOk")->click();
    EXPECT_TRUE(form.OkPressed);
    const BatchFields f = form.Fields();
    // Fields whose box is not ticked stay without a value, which is different from an empty text.
    EXPECT_FALSE(f.Album || f.Artist || f.Genres[0] || f.Genres[2]);
    EXPECT_TRUE(f.Genres[1].has_value());
}

TEST_F(frmEditTrackTest, EnterInTheTrackNameActsAsOk)
{
    form.SingleTrack = true;
    form.FormShow();
    // Needed for the isVisible() checks, which are false for a form not yet shown.
    form.show();
    QTest::keyClick(Get<QLineEdit>("edtArtist"), Qt::Key_Return);
    EXPECT_TRUE(form.isVisible()) << "Enter elsewhere does not close";
    QTest::keyClick(Get<QLineEdit>("edtArtist"), Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    // The track name is the one field tried here in which Enter confirms and closes the form.
    QTest::keyClick(Get<QLineEdit>("edtTrack"), Qt::Key_Return);
    EXPECT_TRUE(form.OkPressed);
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
