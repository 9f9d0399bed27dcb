#include "FakePlatform.h"
#include "ScriptedUi.h"
#include "app/AppForms.h"
#include "app/frmMainForm.h"
#include "browser/Selection.h"
#include "browser/forms/TrackGridView.h"
#include "catalog/NewCatalog.h"
#include "output/forms/frmPathForm.h"
#include "app/frmWorkProgress.h"
#include "output/forms/frmToolConfig.h"

#include <QAction>
#include <QApplication>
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
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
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

// Rows on a CD go to Jukora through an album copied behind the progress
// window; a Cancel there ends the hand-off without starting the player.
TEST_F(OutputCommandsTest, SendToJukoraOfCdRowsCopiesBehindTheProgressWindow)
{
    QTemporaryDir cd;
    for (const char* name : {"Band - One.mp3", "Band - Two.mp3"})
        Write(cd.filePath(name), name);
    platform.InsertDisc(u'D', "ID-ONE", cd.path());
    ui.ExpectModal("TfrmFileNames", [](QDialog& d) { d.findChild<QPushButton*>("btnOk")->click(); });
    ui.ExpectInput("Add Disc...", "Please enter a name for this disc", QString("Road Disc"));
    ui.ExpectMessage(Ui::Kind::Information, "2 tracks added");
    Main().findChild<QToolButton*>("spdScanCD")->click();
    ui.VerifyDone();
    TrackGrid& grid = Main().Tracks();
    const int trackCol = Main().Settings.Columns[ColTrack];
    for (int row = 1; row < grid.RowCount(); ++row)
        SetMarked(grid, row, grid.Cell(trackCol, row).contains("One") || grid.Cell(trackCol, row).contains("Two"));
    Main().Settings.PlayerPath = drive.filePath("player");
    Main().Tools1Click();
    const QString handOff = drive.filePath("player.TRN");
    const QString target = album.path();
    const auto chooseAlbum = [target](QDialog& d) {
        auto& form = static_cast<TfrmPath&>(d);
        form.SelectedPath = target;
        form.EmptyPath()->setChecked(false);
        form.btnOkClick();
    };
    const QString cdQuestion = "The current selection(s) require one or more CDs. Do you want to build these "
                               "selections into an album and play that (If not then CD tracks will be ignored)?";

    ui.ExpectMessage(Ui::Kind::Warning, cdQuestion, Ui::Yes);
    ui.ExpectModal("TfrmPath", chooseAlbum);
    Main().findChild<QToolButton*>("spdJukora")->click();
    ui.VerifyDone();
    ASSERT_EQ(platform.Programs.size(), 1);
    EXPECT_EQ(platform.Programs[0].Arguments, QStringList{"Open"});
    EXPECT_EQ(Read(handOff), "Play\r\n2\r\n" + (target + "/Band - One.mp3\r\n" + target + "/Band - Two.mp3\r\n").toUtf8());

    // The copies are there now: Cancel is pressed while the first one's
    // overwrite question waits, so that copy leaves the old one as it was.
    Write(handOff, "Play\r\n1\r\n/m/old.mp3\r\n");
    const auto pressCancel = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<TfrmWorkProgress*>(w); progress && progress->isVisible())
                progress->CancelButton()->click();
    };
    ui.ExpectMessage(Ui::Kind::Warning, cdQuestion, Ui::Yes);
    ui.ExpectModal("TfrmPath", chooseAlbum);
    ui.ExpectMessage(Ui::Kind::Warning, "The file Band - One.mp3 already exists. Overwrite it?", Ui::Yes, pressCancel);
    ui.ExpectMessage(Ui::Kind::Information, "Album building cancelled: 0 of 2 files copied");
    Main().findChild<QToolButton*>("spdJukora")->click();
    ui.VerifyDone();
    EXPECT_EQ(platform.Programs.size(), 1);
    EXPECT_EQ(Read(handOff), "Play\r\n1\r\n/m/old.mp3\r\n");
    EXPECT_EQ(Read(album.filePath("Band - One.mp3")), "Band - One.mp3");
}

}  // namespace
