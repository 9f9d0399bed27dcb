/*
 * Checks the naming form whose outcome is read from OkPressed, set by its buttons, and whose
 * showing is imitated by calling FormShow() directly. The controls are found by object name, and
 * the options go from an INI file through the controls and back, with a second form loading what
 * the first one saved.
 */
#include "scan/forms/frmNaming.h"

#include "../TestFiles.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QLayout>
#include <gtest/gtest.h>

namespace {

TEST(TfrmFileNames, ControlsCarryTheirNames)
{
    TfrmFileNames form;
    EXPECT_EQ(form.objectName(), "TfrmFileNames");
    EXPECT_EQ(form.windowTitle(), "Auto-Track Naming Setup...");
    // Fixed in size: the design size, or what the contents need in this font.
    form.layout()->activate();
    EXPECT_GE(form.width(), 313);
    EXPECT_GE(form.height(), 385);
    // The form is fixed in size when both limits agree, whatever size the font led to.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    for (const char* name : {"grpCDA", "grpMP3", "grpNameOrder", "grpIgnore"})
        EXPECT_TRUE(form.findChild<QGroupBox*>(name)) << name;
    for (const char* name : {"chkUseTags", "chkTracksNos", "chkDirAlbumName", "chkFormatText"})
        EXPECT_TRUE(form.findChild<QCheckBox*>(name)) << name;
    EXPECT_TRUE(form.findChild<QLineEdit*>("edtPrefix"));
    auto* sep = form.findChild<QComboBox*>("cmbInfoSep");
    ASSERT_TRUE(sep);
    EXPECT_EQ(sep->count(), 18);
    EXPECT_EQ(sep->itemText(1), " - ");
    EXPECT_EQ(form.findChild<QRadioButton*>("radOrder5")->text(), "Artist, Track, Album");
    EXPECT_TRUE(form.findChild<QRadioButton*>("radOrder5")->isChecked());
    EXPECT_EQ(form.findChild<QRadioButton*>("radIgnore3")->text(), "None");
}

TEST(TfrmFileNames, SettingsRoundTripAndCancelKeepsEdits)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Cat.INI");
    // -3 is no valid order and leaves every order button unchecked, which Options() reports as -1;
    // the missing prefix falls back to "Track".
    testfiles::Write(path, "[AutoName]\nFieldOrder=-3\nFieldIgnore=2\nUseTagInfo=0\n");
    TfrmFileNames form;
    form.LoadSettings(IniFile(path));
    NamingOptions o = form.Options();
    EXPECT_EQ(o.FieldOrder, -1);  // no choice checked
    EXPECT_EQ(o.FieldIgnore, 2);
    EXPECT_FALSE(o.UseTagInfo);
    EXPECT_EQ(o.CDAPrefix, "Track");

    // What the user changed before Cancel stays in the controls.
    form.FormShow();
    form.findChild<QLineEdit*>("edtPrefix")->setText("Song");
    form.findChild<QRadioButton*>("radOrder3")->click();
    form.findChild<QPushButton*>("btnCancel")->click();
    // OkPressed alone tells that the edits were cancelled, because the options below already
    // contain them.
    EXPECT_FALSE(form.OkPressed);
    EXPECT_EQ(form.Options().CDAPrefix, "Song");
    EXPECT_EQ(form.Options().FieldOrder, 3);

    IniFile ini(path);
    form.SaveSettings(ini);
    TfrmFileNames again;
    again.LoadSettings(IniFile(path));
    // Copied from the edited form, so the comparison covers every option that equality looks at,
    // not just the two edited here.
    NamingOptions expected = form.Options();
    expected.FieldSep = "-";  // the settings file keeps no outer blanks
    EXPECT_EQ(again.Options(), expected);
    // The form is shown again after a Cancel, and OK must now turn the flag from false to true.
    form.FormShow();
    form.findChild<QPushButton*>("btnOk")->click();
    EXPECT_TRUE(form.OkPressed);
}

}  // namespace
