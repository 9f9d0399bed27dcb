/*
 * Checks the track naming dialog through its controls, which are found by object name, and through
 * the options it reports. Settings travel from an INI file in a temporary folder into the controls
 * by LoadSettings(), out of them by Options(), and back to the file by SaveSettings(). A second
 * dialog that loads the saved file shows whether the round trip kept the values.
 */
#include "scan/forms/NamingDialog.h"

#include "TestFiles.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(NamingDialog, ControlsCarryTheirNames)
{
    NamingDialog form;
    EXPECT_EQ(form.objectName(), "namingDialog");
    EXPECT_EQ(form.windowTitle(), "Auto-Track Naming Setup...");
    // Fixed in size: the design size, or what the contents need in this font.
    form.layout()->activate();
    EXPECT_GE(form.width(), 313);
    EXPECT_GE(form.height(), 385);
    // Equal minimum and maximum sizes are what keeps the user from resizing the dialog.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    for (const char* name : {"cdaGroup", "mp3Group", "nameOrderGroup", "ignoreGroup"})
        EXPECT_TRUE(form.findChild<QGroupBox*>(name)) << name;
    for (const char* name : {"useTagsCheck", "tracksNosCheck", "dirAlbumNameCheck", "formatTextCheck"})
        EXPECT_TRUE(form.findChild<QCheckBox*>(name)) << name;
    EXPECT_TRUE(form.findChild<QLineEdit*>("prefixEdit"));
    auto* sep = form.findChild<QComboBox*>("infoSepCombo");
    ASSERT_TRUE(sep);
    EXPECT_EQ(sep->count(), 18);
    EXPECT_EQ(sep->itemText(1), " - ");
    EXPECT_EQ(form.findChild<QRadioButton*>("order5Radio")->text(), "Artist, Track, Album");
    EXPECT_TRUE(form.findChild<QRadioButton*>("order5Radio")->isChecked());
    EXPECT_EQ(form.findChild<QRadioButton*>("ignore3Radio")->text(), "None");
}

TEST(NamingDialog, SettingsRoundTripAndCancelKeepsEdits)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Cat.INI");
    // The order -3 matches no radio button and must come back as -1, while the ignore choice 2 is
    // valid and is kept. The file has no prefix, so "Track" is the default.
    testfiles::Write(path, "[AutoName]\nFieldOrder=-3\nFieldIgnore=2\nUseTagInfo=0\n");
    NamingDialog form;
    form.LoadSettings(IniFile(path));
    NamingOptions o = form.Options();
    EXPECT_EQ(o.FieldOrder, -1);  // no choice checked
    EXPECT_EQ(o.FieldIgnore, 2);
    EXPECT_FALSE(o.UseTagInfo);
    EXPECT_EQ(o.CDAPrefix, "Track");

    // What the user changed before Cancel stays in the controls.
    form.Prepare();
    form.findChild<QLineEdit*>("prefixEdit")->setText("Song");
    form.findChild<QRadioButton*>("order3Radio")->click();
    form.findChild<QPushButton*>("cancelButton")->click();
    // Cancel only withholds Accepted; it does not put the loaded values back, so callers have to
    // look at the result and not at the options.
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Options().CDAPrefix, "Song");
    EXPECT_EQ(form.Options().FieldOrder, 3);

    // This object is still alive when the second dialog reads the path through an IniFile of its
    // own, so the saved values must be readable there by the time SaveSettings() returns.
    IniFile ini(path);
    form.SaveSettings(ini);
    NamingDialog again;
    again.LoadSettings(IniFile(path));
    // Taken from the first dialog with its edits, so the prefix "Song" and order 3 have to survive
    // too; the separator alone is expected to differ.
    NamingOptions expected = form.Options();
    expected.FieldSep = "-";  // the settings file keeps no outer blanks
    EXPECT_EQ(again.Options(), expected);
    form.Prepare();
    form.findChild<QPushButton*>("okButton")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// Below the MP3 group, off at first run, kept in [AutoName] as 0 or 1.
TEST(NamingDialog, OtherFormatsGroupHoldsTheTwoSettings)
{
    NamingDialog form;
    auto* group = form.findChild<QGroupBox*>("otherFormatsGroup");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->title(), "Other Formats");
    auto* richTags = form.findChild<QCheckBox*>("richTagsCheck");
    auto* allAudio = form.findChild<QCheckBox*>("allAudioCheck");
    ASSERT_TRUE(richTags && allAudio);
    EXPECT_EQ(richTags->text(), "Read ID3v2, Vorbis, MP4 and WMA tags");
    EXPECT_EQ(allAudio->text(), "Also catalogue FLAC, Ogg, Opus, M4A and WMA files");
    EXPECT_EQ(richTags->parent(), group);
    // The dialog is never shown, so the layout is run by hand; before that the positions of the
    // groups would mean nothing.
    form.layout()->activate();
    EXPECT_GT(group->geometry().top(), form.findChild<QGroupBox*>("mp3Group")->geometry().bottom());
    EXPECT_FALSE(form.Options().ReadRichTags);
    EXPECT_FALSE(form.Options().CollectAllAudio);

    QTemporaryDir dir;
    const QString path = dir.filePath("Cat.INI");
    testfiles::Write(path, "[AutoName]\nReadRichTags=1\nCollectAllAudio=yes\n");
    form.LoadSettings(IniFile(path));
    EXPECT_TRUE(richTags->isChecked());
    EXPECT_FALSE(allAudio->isChecked());  // checked only for "1"
    // Both boxes are flipped from their loaded state, so the expected "0" and "1" differ from the
    // "1" and "yes" in the file and cannot be left over from it.
    allAudio->click();
    richTags->click();
    IniFile ini(path);
    form.SaveSettings(ini);
    EXPECT_EQ(ini.ReadString("AutoName", "ReadRichTags", ""), "0");
    EXPECT_EQ(ini.ReadString("AutoName", "CollectAllAudio", ""), "1");
}

}  // namespace
