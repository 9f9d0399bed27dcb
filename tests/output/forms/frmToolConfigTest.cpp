/*
 * Checks the TToolConfig form with a scripted UI whose answers are queued before the call that
 * asks for them. The form reports its outcome in OkPressed, which FormShow resets and btnOkClick
 * sets once at least one file type is ticked or the warning is answered with Yes.
 */
#include "ScriptedUi.h"
#include "output/forms/frmToolConfig.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString NoFilesQuestion =
    "You have chosen not to play any files when sending a directory to Jukora. Are you sure?";

class ToolConfigTest : public ::testing::Test {
protected:
    void TearDown() override { ui.VerifyDone(); }
    // The files are empty and differ only in name and in the owner's execute bit; setPermissions
    // replaces the whole set, so the bits left by creation do not matter.
    QString Make(const char* name, bool executable)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            p |= QFile::ExeOwner;
        QFile::setPermissions(path, p);
        return path;
    }
    QTemporaryDir dir;
    ScriptedUi ui;
    TToolConfig form{ui};
};

TEST_F(ToolConfigTest, OkWithNeitherKindAsksFirst)
{
    form.FormShow();
    form.chkMP3->setChecked(false);
    form.chkWAV->setChecked(false);
    // Answering No must leave the form unconfirmed, so that the user can still tick a type.
    ui.ExpectMessage(Ui::Kind::Warning, NoFilesQuestion, Ui::No);
    form.btnOkClick();
    EXPECT_FALSE(form.OkPressed);
    ui.ExpectMessage(Ui::Kind::Warning, NoFilesQuestion, Ui::Yes);
    form.btnOkClick();
    EXPECT_TRUE(form.OkPressed);
    form.FormShow();
    EXPECT_FALSE(form.OkPressed);
    form.chkWAV->setChecked(true);
    form.btnOkClick();  // no question
    EXPECT_TRUE(form.OkPressed);
}

TEST_F(ToolConfigTest, BrowseTakesOnlyPrograms)
{
    const QString player = Make("audacious", true);
    const QString notes = Make("notes.txt", false);
    form.edtJukora->setText("/old/jukora");
    ui.ExpectOpenFile(notes);
    ui.ExpectMessage(Ui::Kind::Warning, "The file " + notes + " is not a program");
    form.btnBrowseClick(form.findChild<QPushButton*>("btnBrowse2"));
    // A refused file leaves the earlier path in place.
    EXPECT_EQ(form.edtJukora->text(), "/old/jukora");
    ui.ExpectOpenFile(player);
    form.btnBrowseClick(form.findChild<QPushButton*>("btnBrowse2"));
    EXPECT_EQ(form.edtJukora->text(), player);
    EXPECT_EQ(ui.LastOpenFile.Title, "Jukora Path...");
    // The chooser was opened at the path the field held before the new choice replaced it.
    EXPECT_EQ(ui.LastOpenFile.InitialPath, "/old/jukora");
    // Cancelling gives no path, and the empty WinAmp field stays empty.
    ui.ExpectOpenFile(std::nullopt);
    form.btnBrowseClick(form.findChild<QPushButton*>("btnBrowse1"));
    EXPECT_EQ(ui.LastOpenFile.Title, "WinAmp Path...");
    EXPECT_EQ(form.edtWinAmp->text(), "");
    EXPECT_TRUE(form.edtWinAmp->isReadOnly());
}

}  // namespace
