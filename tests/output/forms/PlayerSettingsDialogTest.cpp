/*
 * Drives the player settings dialog through a scripted Ui, so that no real message box or file
 * chooser opens. A test queues the answers it expects, calls the dialog's own methods and then
 * reads its widgets and result. Each answer has to be queued before the call that asks for it, and
 * TearDown() has the script checked after every test.
 */
#include "output/forms/PlayerSettingsDialog.h"
#include "ScriptedUi.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString NoFilesQuestion =
    "You have chosen not to play any files when sending a directory to Jukora. Are you sure?";

class PlayerSettingsDialogTest : public ::testing::Test {
protected:
    void TearDown() override { ui.VerifyDone(); }
    QString Make(const char* name, bool executable)
    {
        QString path = dir.filePath(name);
        QFile f(path);
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            p |= QFile::ExeOwner;
        QFile::setPermissions(path, p);
        return path;
    }
    QTemporaryDir dir;
    // Has to stand before the form, which takes a reference to it on construction and is destroyed
    // first.
    ScriptedUi ui;
    PlayerSettingsDialog form{ui};
};

TEST_F(PlayerSettingsDialogTest, OkWithNeitherKindAsksFirst)
{
    form.Prepare();
    form.mp3Check_->setChecked(false);
    form.wavCheck_->setChecked(false);
    ui.ExpectMessage(Ui::Kind::Warning, NoFilesQuestion, Ui::No);
    form.Confirm();
    EXPECT_NE(form.result(), QDialog::Accepted);
    ui.ExpectMessage(Ui::Kind::Warning, NoFilesQuestion, Ui::Yes);
    form.Confirm();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Clears the accepted result of the last round; otherwise the check after the next Confirm()
    // would hold even if that call did nothing.
    form.Prepare();
    EXPECT_NE(form.result(), QDialog::Accepted);
    form.wavCheck_->setChecked(true);
    form.Confirm();  // no question
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(PlayerSettingsDialogTest, BrowseTakesOnlyPrograms)
{
    const QString player = Make("audacious", true);
    const QString notes = Make("notes.txt", false);
    form.jukoraEdit_->setText("/old/jukora");
    ui.ExpectOpenFile(notes);
    // The file lacks the execute permission, so it is refused and the old path stays in the edit.
    ui.ExpectMessage(Ui::Kind::Warning, "The file " + notes + " is not a program");
    form.BrowseForProgram(form.findChild<QPushButton*>("browse2Button"));
    EXPECT_EQ(form.jukoraEdit_->text(), "/old/jukora");
    ui.ExpectOpenFile(player);
    form.BrowseForProgram(form.findChild<QPushButton*>("browse2Button"));
    EXPECT_EQ(form.jukoraEdit_->text(), player);
    EXPECT_EQ(ui.LastOpenFile.Title, "Jukora Path...");
    // The chooser opened at the path held before the pick, which the refused file had not changed.
    EXPECT_EQ(ui.LastOpenFile.InitialPath, "/old/jukora");
    // No file stands for a cancelled chooser: the title shows that it was opened, yet the edit
    // stays empty.
    ui.ExpectOpenFile(std::nullopt);
    form.BrowseForProgram(form.findChild<QPushButton*>("browse1Button"));
    EXPECT_EQ(ui.LastOpenFile.Title, "WinAmp Path...");
    EXPECT_EQ(form.winAmpEdit_->text(), "");
    EXPECT_TRUE(form.winAmpEdit_->isReadOnly());
}

}  // namespace
