/*
 * Drives a live FindDialog through its public members and its child controls, which are looked up
 * by object name, so renaming a control turns the lookup into a null pointer. One test reads the
 * criteria of a fresh form; the other takes a single form through show, accept and a second
 * Prepare.
 */
#include "browser/forms/FindDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(FindDialogTest, StartsInTextModeWithEmptyBoxes)
{
    FindDialog form;
    EXPECT_EQ(form.windowTitle(), "Find...");
    const FindCriteria c = form.Criteria();
    EXPECT_TRUE(c.ByText);
    EXPECT_FALSE(c.CaseSensitive);
    EXPECT_EQ(c.Text, "");
    EXPECT_EQ(c.Genre, "");
    EXPECT_TRUE(form.GenresEmpty());
    // Of the three names only two become entries, and the first of them is current without a pick,
    // so Genre reads "Blues".
    form.FillGenres({"", "Blues", "Rock"});
    EXPECT_EQ(form.findChild<QComboBox*>("genreCombo")->count(), 2) << "empty names are skipped";
    EXPECT_EQ(form.Criteria().Genre, "Blues");
}

TEST(FindDialogTest, FocusFollowsTheModeAndOnlyTheButtonsClose)
{
    FindDialog form;
    form.Prepare();
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(form.focusWidget(), form.findChild<QLineEdit*>("textEdit"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QTest::keyClick(form.findChild<QLineEdit*>("textEdit"), key);
        EXPECT_TRUE(form.isVisible()) << key;
    }
    for (const char* name : {"okButton", "cancelButton"}) {
        auto* b = form.findChild<QPushButton*>(name);
        EXPECT_FALSE(b->isDefault() || b->autoDefault()) << name;
    }
    form.findChild<QRadioButton*>("genreRadio")->click();
    form.findChild<QPushButton*>("okButton")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());

    // Preparing the same form again must drop the old Accepted result but keep the genre mode
    // chosen above.
    form.Prepare();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.focusWidget(), form.findChild<QComboBox*>("genreCombo"));
    EXPECT_FALSE(form.findChild<QCheckBox*>("caseMatchCheck")->isEnabled());
}

}  // namespace
