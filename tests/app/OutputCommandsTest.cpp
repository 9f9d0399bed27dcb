#include "FakePlatform.h"
#include "ScriptedUi.h"
#include "app/AppForms.h"
#include "app/frmMainForm.h"
#include "browser/Selection.h"
#include "browser/forms/TrackGridView.h"
#include "catalog/NewCatalog.h"
#include "output/forms/frmPathForm.h"
#include "output/forms/frmToolConfig.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class OutputCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateEmptyCatalog(dir.filePath("FileCatalog.mdb"));
        QDir(drive.path()).mkpath("ROCK");
        QFile f(drive.filePath("ROCK/Queen - Bohemian Rhapsody.mp3"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("song");
        f.close();
        platform.Drives.insert(u'M', FakePlatform::Fixed(drive.path()));
        QFile p(drive.filePath("player"));
        ASSERT_TRUE(p.open(QIODevice::WriteOnly));
        p.close();
        QFile::setPermissions(drive.filePath("player"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        forms = std::make_unique<AppForms>(ui, platform, dir.filePath("JukoraCataloger"));
        ScanM();
    }
    void TearDown() override
    {
        forms->frmMain->close();
        forms.reset();
        ui.VerifyDone();
    }
    void ScanM()
    {
        ui.ExpectModal("TCDDriveSelect", [](QDialog& d) {
            auto* list = d.findChild<QComboBox*>("cmbDrives");
            list->setCurrentIndex(list->findText("M:\\"));
            d.findChild<QPushButton*>("btnOk")->click();
        });
        ui.ExpectModal("TfrmFileNames", [](QDialog& d) { d.findChild<QPushButton*>("btnOk")->click(); });
        ui.ExpectMessage(Ui::Kind::Information, "1 tracks added");
        Main().findChild<QToolButton*>("spdScanHD")->click();
        ui.VerifyDone();
    }
    TfrmMain& Main() { return *forms->frmMain; }

    QTemporaryDir dir, drive, album;
    ScriptedUi ui;
    FakePlatform platform;
    std::unique_ptr<AppForms> forms;
};

TEST_F(OutputCommandsTest, BuildAlbumFromTheMenu)
{
    SetMarked(Main().Tracks(), 2, true);
    const QString target = album.path();
    ui.ExpectModal("TfrmPath", [target](QDialog& d) {
        auto& form = static_cast<TfrmPath&>(d);
        EXPECT_EQ(form.SelectedPath, "");  // the default C:\ is not mapped here
        form.SelectedPath = target;
        form.EmptyPath()->setChecked(false);
        form.btnOkClick();
    });
    ui.ExpectMessage(Ui::Kind::Information, "1 files copied");
    Main().findChild<QAction*>("BuildAlbum1")->trigger();
    EXPECT_TRUE(QFile::exists(album.filePath("Queen - Bohemian Rhapsody.mp3")));
    EXPECT_EQ(Main().Settings.AlbumPath, target + "/");
}

// While Find's results are shown, the album takes the rows marked there.
TEST_F(OutputCommandsTest, BuildAlbumFromTheFindResults)
{
    SetMarked(Main().Tracks(), 2, false);
    ui.ExpectModal("TFindForm", [](QDialog& d) {
        d.findChild<QLineEdit*>("edtText")->setText("Bohemian");
        d.findChild<QPushButton*>("btnOk")->click();
    });
    Main().findChild<QAction*>("Find1")->trigger();
    ASSERT_TRUE(Main().SearchShown());
    TrackGrid& results = Main().sgSearch->Grid();
    ASSERT_EQ(results.RowCount(), 2);
    SetMarked(results, 1, true);
    const QString target = album.path();
    ui.ExpectModal("TfrmPath", [target](QDialog& d) {
        auto& form = static_cast<TfrmPath&>(d);
        form.SelectedPath = target;
        form.btnOkClick();
    });
    ui.ExpectMessage(Ui::Kind::Information, "1 files copied");
    Main().findChild<QAction*>("BuildAlbum1")->trigger();
    EXPECT_TRUE(QFile::exists(album.filePath("Queen - Bohemian Rhapsody.mp3")));
}

TEST_F(OutputCommandsTest, ConfigureThenSendAndOpen)
{
    const QString player = drive.filePath("player");
    ui.ExpectModal("TToolConfig", [player](QDialog& d) {
        auto& form = static_cast<TToolConfig&>(d);
        EXPECT_EQ(form.edtJukora->text(), "");
        EXPECT_TRUE(form.chkMP3->isChecked());
        form.edtJukora->setText(player);
        form.chkWAV->setChecked(true);
        form.btnOkClick();
    });
    Main().findChild<QToolButton*>("spdToolConfig")->click();
    EXPECT_EQ(Main().Settings.PlayerPath, player);
    EXPECT_TRUE(Main().Settings.DirSendWAV);

    Main().Tools1Click();
    EXPECT_TRUE(Main().findChild<QAction*>("SendToJukora2")->isEnabled());
    EXPECT_FALSE(Main().findChild<QAction*>("SendToWinAmp1")->isEnabled());
    EXPECT_EQ(Main().findChild<QAction*>("SendToJukora1")->shortcut(), QKeySequence("Ctrl+Alt+Z"));

    SetMarked(Main().Tracks(), 2, true);
    const QString song = drive.path() + "/ROCK/Queen - Bohemian Rhapsody.mp3";
    Main().findChild<QToolButton*>("spdJukora")->click();
    ASSERT_EQ(platform.Programs.size(), 1);
    EXPECT_EQ(platform.Programs[0].Arguments, QStringList{"Open"});
    QFile handOff(drive.filePath("player.TRN"));
    ASSERT_TRUE(handOff.open(QIODevice::ReadOnly));
    EXPECT_EQ(handOff.readAll(), ("Play\r\n1\r\n" + song + "\r\n").toUtf8());

    Main().Tracks().SetRow(2);
    Main().findChild<QAction*>("OpenSelected1")->trigger();
    EXPECT_EQ(platform.Opened, QStringList{song});
}

}  // namespace
