/*
 * Exercises TFindForm through its public members and its named child controls: first the criteria
 * of an untouched form, then one form that is shown, confirmed and prepared again. The outcome of
 * a round is read from OkPressed, which FormShow has to reset.
 */
#include "browser/forms/frmFindForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(frmFindFormTest, StartsInTextModeWithEmptyBoxes)
{
    TFindForm form;
    EXPECT_EQ(form.windowTitle(), "Find...");
    const FindCriteria c = form.Criteria();
    EXPECT_TRUE(c.ByText);
    EXPECT_FALSE(c.CaseSensitive);
    EXPECT_EQ(c.Text, "");
    EXPECT_EQ(c.Genre, "");
    EXPECT_TRUE(form.GenresEmpty());
    form.FillGenres({"", "Blues", "Rock"});
    EXPECT_EQ(form.findChild<QComboBox*>("cmbGenre")->count(), 2) << "empty names are skipped";
    EXPECT_EQ(form.Criteria().Genre, "Blues");
}

TEST(frmFindFormTest, FocusFollowsTheModeAndOnlyTheButtonsClose)
{
    TFindForm form;
    form.FormShow();
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(form.focusWidget(), form.findChild<QLineEdit*>("edtText"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QTest::keyClick(form.findChild<QLineEdit*>("edtText"), key);
        EXPECT_TRUE(form.isVisible()) << key;
    }
    for (const char* name : {"btnOk", "btnCancel"}) {
        auto* b = form.findChild<QPushButton*>(name);
        EXPECT_FALSE(b->isDefault() || b->autoDefault()) << name;
    }
    // The mode is switched before OK is pressed so that the second round starts in genre mode.
    form.findChild<QRadioButton*>("radGenre")->click();
    form.findChild<QPushButton*>("btnOk")->click();
    EXPECT_TRUE(form.OkPressed);
    EXPECT_FALSE(form.isVisible());

    // The form is still hidden here. focusWidget then names the child that would get the focus
    // once the window is active, so no second show() is needed.
    form.FormShow();
    EXPECT_FALSE(form.OkPressed);
    EXPECT_EQ(form.focusWidget(), form.findChild<QComboBox*>("cmbGenre"));
    EXPECT_FALSE(form.findChild<QCheckBox*>("chkCaseMatch")->isEnabled());
}

}  // namespace
