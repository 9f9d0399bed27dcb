/*
 * Drives the output commands of a whole main window: building an album folder, sending songs to
 * the two players and opening a song. The fixture lays out a catalogue folder and a drive folder
 * holding one song, then scans that drive through the window, so a test begins with the song
 * already in the track grid. A test queues the expected dialogs and messages on the scripted UI
 * first and triggers a command afterwards, because the command runs them before it returns.
 * Results are read back from the copied files, the hand-off file, the settings and the lists of
 * programs and files kept by the fake platform.
 */
#include "FakePlatform.h"
#include "LocalScanSteps.h"
#include "ScriptedUi.h"
#include "TestFiles.h"
#include "app/MainWindow.h"
#include "app/MainWindowDialogs.h"
#include "app/WorkProgressDialog.h"
#include "browser/Selection.h"
#include "browser/forms/TrackGridView.h"
#include "catalog/NewCatalog.h"
#include "output/forms/AlbumFolderDialog.h"
#include "output/forms/PlayerSettingsDialog.h"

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

// Three temporary folders keep the roles apart: dir holds the catalogue and settings, drive plays
// the scanned disk and also holds the player, album is the target for copies.
class OutputCommandsTest : public ::testing::Test {
protected:
    // Gives an empty array when the file cannot be opened, so a missing file and an empty one read
    // alike. Tests that must tell them apart ask QFile::exists.
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Write(const QString& path, const QByteArray& data) { testfiles::Write(path, data); }
    void SetUp() override
    {
        CreateEmptyCatalog(dir.filePath("FileCatalog.mdb"));
        QDir(drive.path()).mkpath("ROCK");
        QFile f(drive.filePath("ROCK/Queen - Bohemian Rhapsody.mp3"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("song");
        f.close();
        // Drive letter M stands for the temporary folder. The scan is asked for by the letter,
        // while the paths handed to players later are the real ones below drive.path().
        platform.Drives.insert(u'M', FakePlatform::Fixed(drive.path()));
        QFile p(drive.filePath("player"));
        ASSERT_TRUE(p.open(QIODevice::WriteOnly));
        p.close();
        QFile::setPermissions(drive.filePath("player"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        forms = std::make_unique<MainWindowDialogs>(ui, platform, dir.filePath("JukoraCataloger"));
        // The scan comes last, since it needs the catalogue, the mapped drive and the window.
        ScanM();
    }
    void TearDown() override
    {
        // The window is closed while its dialogs object still exists, and the script is checked
        // last, so a question raised during closing or destruction counts too.
        forms->Window->close();
        forms.reset();
        ui.VerifyDone();
    }
    // Scans drive M through the real button. The closing VerifyDone ends the scan's part of the
    // script before a test adds its own expectations.
    void ScanM()
    {
        ExpectLocalScanOf(ui, "M:\\");
        ui.ExpectMessage(Ui::Kind::Information, "1 tracks added");
        Main().findChild<QToolButton*>("scanLocalDriveButton")->click();
        ui.VerifyDone();
    }
    MainWindow& Main() { return *forms->Window; }

    QTemporaryDir dir, drive, album;
    ScriptedUi ui;
    FakePlatform platform;
    // Declared last, so it is destroyed before the UI, the platform and the folders that were
    // passed to it or that it works in.
    std::unique_ptr<MainWindowDialogs> forms;
};

TEST_F(OutputCommandsTest, BuildAlbumFromTheMenu)
{
    // After the scan the song is on row 2 of the main grid; marking it is what selects it for the
    // album.
    SetMarked(Main().Workspace().Tracks(), 2, true);
    // The path is copied into a local because the lambda captures it by value and runs later, when
    // the dialog opens.
    const QString target = album.path();
    ui.ExpectModal("albumFolderDialog", [target](QDialog& d) {
        // The cast is unchecked and relies on the object name given to ExpectModal to identify the
        // form.
        auto& form = static_cast<AlbumFolderDialog&>(d);
        EXPECT_EQ(form.SelectedPath, "");  // the default C:\ is not mapped here
        form.SelectedPath = target;
        form.EmptyPath()->setChecked(false);
        form.Confirm();
    });
    ui.ExpectMessage(Ui::Kind::Information, "1 files copied");
    Main().findChild<QAction*>("buildAlbumAction")->trigger();
    EXPECT_TRUE(QFile::exists(album.filePath("Queen - Bohemian Rhapsody.mp3")));
    // The chosen folder is remembered with a slash at its end, although the dialog was given the
    // path without one.
    EXPECT_EQ(Main().Workspace().Settings().AlbumPath, target + "/");
}

// Uses the catalogue's own folder as the album, with clearing switched on. That is the case where
// emptying the target could delete the files the program is working with.
TEST_F(OutputCommandsTest, ClearingTheAlbumFolderKeepsTheCatalogueAndTheSettingsFile)
{
    // Three files are in the folder when clearing starts: the catalogue, this settings file and
    // old.mp3. Only the last may go.
    Write(dir.filePath("JukoraCataloger.INI"), "[Settings]\n");
    Write(dir.filePath("old.mp3"), "old");
    // The bytes are taken just before the build and compared afterwards, so a change to the
    // catalogue would fail the test as well as its loss.
    const QByteArray catalogue = Read(dir.filePath("FileCatalog.mdb"));
    SetMarked(Main().Workspace().Tracks(), 2, true);
    const QString target = dir.path();
    ui.ExpectModal("albumFolderDialog", [target](QDialog& d) {
        auto& form = static_cast<AlbumFolderDialog&>(d);
        form.SelectedPath = target;
        form.EmptyPath()->setChecked(true);
        form.Confirm();
    });
    // Clearing needs a confirmation of its own after the dialog; the answer Yes lets the deletion
    // go ahead. The path in the question already carries the added slash.
    ui.ExpectMessage(Ui::Kind::Warning,
                     "You have chosen to clear the destination path for your album. Are you sure "
                     "that you want to delete all files from " +
                         target + "/?",
                     Ui::Yes);
    // The 2 kept files are the catalogue and the settings file. The song is counted apart, as
    // copied.
    ui.ExpectMessage(Ui::Kind::Information, "1 files copied\n2 files were kept in the album folder: they are the "
                                            "album's own songs or the open catalogue");
    Main().findChild<QAction*>("buildAlbumAction")->trigger();
    EXPECT_FALSE(QFile::exists(dir.filePath("old.mp3")));
    EXPECT_EQ(Read(dir.filePath("FileCatalog.mdb")), catalogue);
    EXPECT_EQ(Read(dir.filePath("JukoraCataloger.INI")), "[Settings]\n");
    EXPECT_TRUE(QFile::exists(dir.filePath("Queen - Bohemian Rhapsody.mp3")));
}

// While Find's results are shown, the album takes the rows marked there.
TEST_F(OutputCommandsTest, BuildAlbumFromTheFindResults)
{
    // The mark in the main list is taken away first, so a song that reaches the album can only
    // have come from the results grid.
    SetMarked(Main().Workspace().Tracks(), 2, false);
    ui.ExpectModal("findDialog", [](QDialog& d) {
        d.findChild<QLineEdit*>("textEdit")->setText("Bohemian");
        d.findChild<QPushButton*>("okButton")->click();
    });
    Main().findChild<QAction*>("findAction")->trigger();
    // An assertion that stops the test, because the results view is used through a pointer
    // straight after.
    ASSERT_TRUE(Main().Workspace().SearchShown());
    TrackGrid& results = Main().ResultsView()->Grid();
    // Row 0 is the heading, so two rows mean one match, found on row 1 here and not on row 2 as in
    // the main grid.
    ASSERT_EQ(results.RowCount(), 2);
    SetMarked(results, 1, true);
    const QString target = album.path();
    ui.ExpectModal("albumFolderDialog", [target](QDialog& d) {
        auto& form = static_cast<AlbumFolderDialog&>(d);
        form.SelectedPath = target;
        form.Confirm();
    });
    ui.ExpectMessage(Ui::Kind::Information, "1 files copied");
    Main().findChild<QAction*>("buildAlbumAction")->trigger();
    EXPECT_TRUE(QFile::exists(album.filePath("Queen - Bohemian Rhapsody.mp3")));
}

// Follows one setup through to its effects: the dialog fills the settings, the settings enable the
// menu commands, and a command writes the hand-off file and starts the player.
TEST_F(OutputCommandsTest, ConfigureThenSendAndOpen)
{
    const QString player = drive.filePath("player");
    ui.ExpectModal("playerSettingsDialog", [player](QDialog& d) {
        auto& form = static_cast<PlayerSettingsDialog&>(d);
        EXPECT_EQ(form.jukoraEdit_->text(), "");
        EXPECT_TRUE(form.mp3Check_->isChecked());
        form.jukoraEdit_->setText(player);
        form.wavCheck_->setChecked(true);
        form.Confirm();
    });
    Main().findChild<QToolButton*>("configurePlayersButton")->click();
    EXPECT_EQ(Main().Workspace().Settings().PlayerPath, player);
    EXPECT_TRUE(Main().Workspace().Settings().DirSendWAV);

    // The enabled states are brought up to date from the settings by this call. Only the Jukora
    // path has been set, so the WinAmp command must stay disabled.
    Main().Menus().UpdateSendToMenu();
    EXPECT_TRUE(Main().findChild<QAction*>("sendToJukoraNormalAction")->isEnabled());
    EXPECT_FALSE(Main().findChild<QAction*>("sendToWinAmpAction")->isEnabled());
    EXPECT_EQ(Main().findChild<QAction*>("sendToJukoraRandomAction")->shortcut(), QKeySequence("Ctrl+Alt+Z"));

    SetMarked(Main().Workspace().Tracks(), 2, true);
    const QString song = drive.path() + "/ROCK/Queen - Bohemian Rhapsody.mp3";
    Main().findChild<QToolButton*>("sendToJukoraButton")->click();
    ASSERT_EQ(platform.Programs.size(), 1);
    EXPECT_EQ(platform.Programs[0].Arguments, QStringList{"Open"});
    // The hand-off file takes the player's full path with .TRN added, so it lies beside the
    // player.
    QFile handOff(drive.filePath("player.TRN"));
    ASSERT_TRUE(handOff.open(QIODevice::ReadOnly));
    // The format is one item per line with CR LF endings: the mode, the number of songs, then
    // their paths. One song gives "Play", "1" and its path.
    EXPECT_EQ(handOff.readAll(), ("Play\r\n1\r\n" + song + "\r\n").toUtf8());

    // Opening goes by the current row, which is set here; the mark alone served for sending.
    Main().Workspace().Tracks().SetRow(2);
    Main().findChild<QAction*>("openSelectedAction")->trigger();
    EXPECT_EQ(platform.Opened, QStringList{song});
}

// Each Send To command and button reaches its own player, in its own mode.
TEST_F(OutputCommandsTest, EverySendCommandReachesItsPlayer)
{
    const QString jukora = drive.filePath("player");
    const QString winAmp = drive.filePath("winamp");
    // A second file under another name lets the check on the started program tell the two players
    // apart.
    QFile::copy(jukora, winAmp);
    Main().Workspace().Settings().PlayerPath = jukora;
    Main().Workspace().Settings().WinAmpPath = winAmp;
    // Row 2 is both marked and current, so the loop does not depend on which of the two a command
    // reads.
    SetMarked(Main().Workspace().Tracks(), 2, true);
    Main().Workspace().Tracks().SetRow(2);
    const struct {
        const char* Name;
        bool Button;
        const QString& Player;
        // The first line expected in the hand-off file. A null pointer marks the WinAmp cases, in
        // which no such file may appear.
        const char* Mode;
    } cases[] = {
        {"sendToJukoraNormalAction", false, jukora, "Play"},
        {"sendToJukoraRandomAction", false, jukora, "Random"},
        {"sendToWinAmpAction", false, winAmp, nullptr},
        {"sendToJukoraButton", true, jukora, "Play"},
        {"sendToWinAmpButton", true, winAmp, nullptr},
        {"sendFolderToJukoraNormalAction", false, jukora, "Play"},
        {"sendFolderToJukoraRandomAction", false, jukora, "Random"},
        {"sendFolderToWinAmpAction", false, winAmp, nullptr},
        {"sendFolderToJukoraButton", true, jukora, "Play"},
        {"sendFolderToWinAmpButton", true, winAmp, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both traces of the previous case are wiped. An old hand-off file would break the WinAmp
        // cases or let a Jukora case pass on stale text, and old entries would spoil the count of
        // started programs.
        QFile::remove(jukora + ".TRN");
        platform.Programs.clear();
        if (c.Button)
            Main().findChild<QToolButton*>(c.Name)->click();
        else
            Main().findChild<QAction*>(c.Name)->trigger();
        ASSERT_EQ(platform.Programs.size(), 1);
        EXPECT_EQ(platform.Programs[0].Program, c.Player);
        // A missing hand-off file reads as empty and so fails the mode check too.
        if (c.Mode)
            EXPECT_TRUE(Read(jukora + ".TRN").startsWith(QByteArray(c.Mode) + "\r\n"));
        else
            EXPECT_FALSE(QFile::exists(jukora + ".TRN"));
    }
}

// Rows on a CD go to Jukora through an album copied behind the progress
// window; a Cancel there ends the hand-off without starting the player.
TEST_F(OutputCommandsTest, SendToJukoraOfCdRowsCopiesBehindTheProgressWindow)
{
    QTemporaryDir cd;
    // Each file holds its own name as content, which makes a copy recognisable later.
    for (const char* name : {"Band - One.mp3", "Band - Two.mp3"})
        Write(cd.filePath(name), name);
    platform.InsertDisc(u'D', "ID-ONE", cd.path());
    ui.ExpectModal("namingDialog", [](QDialog& d) { d.findChild<QPushButton*>("okButton")->click(); });
    ui.ExpectInput("Add Disc...", "Please enter a name for this disc", QString("Road Disc"));
    ui.ExpectMessage(Ui::Kind::Information, "2 tracks added");
    Main().findChild<QToolButton*>("scanCdButton")->click();
    ui.VerifyDone();
    TrackGrid& grid = Main().Workspace().Tracks();
    const int trackCol = Main().Workspace().Settings().Columns[LogicalColumn::Track];
    // Rows are found by their Track text, since the new disc may change the row numbers. Other
    // rows are unmarked in the same pass, which also keeps the song on M out of the selection.
    for (int row = 1; row < grid.RowCount(); ++row)
        SetMarked(grid, row, grid.Cell(trackCol, row).contains("One") || grid.Cell(trackCol, row).contains("Two"));
    Main().Workspace().Settings().PlayerPath = drive.filePath("player");
    Main().Menus().UpdateSendToMenu();
    const QString handOff = drive.filePath("player.TRN");
    const QString target = album.path();
    const auto chooseAlbum = [target](QDialog& d) {
        auto& form = static_cast<AlbumFolderDialog&>(d);
        form.SelectedPath = target;
        form.EmptyPath()->setChecked(false);
        form.Confirm();
    };
    const QString cdQuestion = "The current selection(s) require one or more CDs. Do you want to build these "
                               "selections into an album and play that (If not then CD tracks will be ignored)?";

    ui.ExpectMessage(Ui::Kind::Warning, cdQuestion, Ui::Yes);
    ui.ExpectModal("albumFolderDialog", chooseAlbum);
    Main().findChild<QToolButton*>("sendToJukoraButton")->click();
    ui.VerifyDone();
    ASSERT_EQ(platform.Programs.size(), 1);
    EXPECT_EQ(platform.Programs[0].Arguments, QStringList{"Open"});
    // The two lines after the count name the copies in the album folder, not the files on the
    // disc.
    EXPECT_EQ(Read(handOff),
              "Play\r\n2\r\n" + (target + "/Band - One.mp3\r\n" + target + "/Band - Two.mp3\r\n").toUtf8());

    // The copies are there now: Cancel is pressed while the first one's
    // overwrite question waits, so that copy leaves the old one as it was.
    Write(handOff, "Play\r\n1\r\n/m/old.mp3\r\n");
    // Runs while the overwrite question is open. The progress window is looked up among the
    // visible top-level windows because the test holds no pointer to it.
    const auto pressCancel = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<WorkProgressDialog*>(w); progress && progress->isVisible())
                progress->CancelButton()->click();
    };
    ui.ExpectMessage(Ui::Kind::Warning, cdQuestion, Ui::Yes);
    ui.ExpectModal("albumFolderDialog", chooseAlbum);
    ui.ExpectMessage(Ui::Kind::Warning, "The file Band - One.mp3 already exists. Overwrite it?", Ui::Yes, pressCancel);
    // The question was answered Yes, yet the count is 0 of 2: the Cancel outweighs the answer, and
    // the second file is not asked about.
    ui.ExpectMessage(Ui::Kind::Information, "Album building cancelled: 0 of 2 files copied");
    Main().findChild<QToolButton*>("sendToJukoraButton")->click();
    ui.VerifyDone();
    // The single entry is the start from the first run; a second one would mean the cancelled run
    // still reached the player.
    EXPECT_EQ(platform.Programs.size(), 1);
    EXPECT_EQ(Read(handOff), "Play\r\n1\r\n/m/old.mp3\r\n");
    // A copy that had been deleted or cut short would differ from its own name here.
    EXPECT_EQ(Read(album.filePath("Band - One.mp3")), "Band - One.mp3");
}

}  // namespace
