/*
 * Tests the main window as a whole: start-up, catalogues that open or fail, sorting, column
 * layout, marking, scanning, settings and menus. A test prepares files in a temporary program
 * folder, queues the answers and messages it expects in the scripted user interface, builds the
 * window and triggers its actions by object name. The order matters, because the constructor opens
 * the catalogue and may already show a message. Results are read from the workspace, the grid and
 * the settings file, the last mostly after the window has closed. Some tests build the window with
 * all its dialogs, and one uses a real message box.
 */
#include "app/MainWindow.h"
#include "CatalogFixture.h"
#include "FakePlatform.h"
#include "LocalScanSteps.h"
#include "ScriptedUi.h"
#include "TestFiles.h"
#include "app/MainWindowDialogs.h"
#include "app/ReloadProgressDialog.h"
#include "app/WorkProgressDialog.h"
#include "browser/forms/TrackGridView.h"
#include "catalog/NewCatalog.h"
#include "platform/IniFile.h"
#include "platform/ProgramFiles.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// A program folder of its own for each test, with the settings file and the
// default catalogue beside the program.
class MainWindowTest : public ::testing::Test {
protected:
    // No program needs to exist at this path. Its folder is what counts, since the settings file
    // and the default catalogue are looked for beside it.
    QString ProgramPath() const { return dir.filePath("JukoraCataloger"); }
    QString IniPath() const { return dir.filePath("JukoraCataloger.INI"); }
    QString CatalogPath() const { return dir.filePath("FileCatalog.mdb"); }

    // The constructor already opens the catalogue and loads the grid, so files and expected
    // messages must be ready before this call. The window uses the fixture's user interface and
    // platform and has to go before them, as a local of the test body does.
    std::unique_ptr<MainWindow> Start() { return std::make_unique<MainWindow>(ui, platform, ProgramPath()); }

    // A menu is asked through its menu action, the entry the user sees. Tool buttons come last and
    // aren't checked for null, so the name must belong to one of the three kinds.
    static bool Enabled(MainWindow& w, const char* name)
    {
        if (auto* menu = w.findChild<QMenu*>(name))
            return menu->menuAction()->isEnabled();
        if (auto* action = w.findChild<QAction*>(name))
            return action->isEnabled();
        return w.findChild<QToolButton*>(name)->isEnabled();
    }

    // A disabled action ignores the trigger, as it would a user's click, so the command must be
    // enabled for anything to happen.
    void Trigger(MainWindow& w, const char* name) { w.findChild<QAction*>(name)->trigger(); }

    // Disc 1 "Disc", and the tracks that `tracks` writes through the query.
    void AddDiscWith(const std::function<void(Query&)>& tracks)
    {
        // Uses a connection of its own, which is gone when the method returns, so the window can
        // open the file afterwards. The tables must exist already.
        Connection conn;
        conn.SetConnectionString("Data Source=" + CatalogPath());
        conn.Open();
        Query q(conn);
        q.Prepare("INSERT INTO Discs VALUES (1, 'X', 'Disc')");
        q.Exec();
        tracks(q);
    }

    // The titles go in as b, a, c, so a sorted grid can't be mistaken for the order of insertion.
    // The album is the title in capitals, and the path ":\" puts the tracks in the disc's root.
    void AddTracks()
    {
        AddDiscWith([](Query& q) {
            for (const char* title : {"b", "a", "c"}) {
                q.Prepare("INSERT INTO Tracks VALUES ('f.mp3', 1, 'Ar', ?, ?, -1, -1, -1, 'N/A', ':\\')");
                q.Bind(QString::fromLatin1(title));
                q.Bind(QString::fromLatin1(title).toUpper());
                q.Exec();
            }
        });
    }

    QTemporaryDir dir;
    ScriptedUi ui;
    FakePlatform platform;
};

TEST_F(MainWindowTest, StartsOverTheDefaultCatalogueAndWritesSettingsAtClose)
{
    CreateEmptyCatalog(CatalogPath());
    {
        // The window lives in a block of its own, so that the settings file is read below after
        // the window has closed and gone.
        auto w = Start();
        EXPECT_EQ(w->windowTitle(), "Jukora Cataloger - [FileCatalog.mdb]");
        EXPECT_EQ(w->Workspace().SortOrder().SortMode, 9);
        EXPECT_TRUE(w->Workspace().SortOrder().SortAscending);
        EXPECT_EQ(w->Splash(), nullptr);
        // An empty catalogue still gives two rows, the header and one body row. Three tracks make
        // it five.
        EXPECT_EQ(w->Workspace().Tracks().RowCount(), 2);
        EXPECT_EQ(w->Workspace().Tracks().Cell(9, 0), "CD/Drive");
        for (const char* name :
             {"searchMenu", "editMenu", "selectMenu", "sendToMenu", "printAction", "scanCdButton", "viewAllButton"})
            EXPECT_TRUE(Enabled(*w, name)) << name;
        EXPECT_TRUE(w->findChild<QAction*>("viewAlbumAction")->isChecked());
        EXPECT_EQ(w->findChild<QAction*>("findAction")->shortcut(), QKeySequence("F3"));
        EXPECT_EQ(w->findChild<QToolButton*>("selectNoneButton")->toolTip(), "Clear Selection(s)");
        // Changed in memory alone, so the E read back from the file proves that closing wrote it.
        w->Workspace().Settings().CDDrive = 'E';
        w->close();
    }
    const IniFile ini(IniPath());
    EXPECT_EQ(ini.ReadString("Settings", "DB", ""), CatalogPath());
    EXPECT_EQ(ini.ReadString("Settings", "Drive", ""), "E");
    EXPECT_EQ(ini.ReadInteger("Settings", "Visible9", 0), 9);
    EXPECT_EQ(ini.ReadInteger("Settings", "Col9", 0), 50);
    EXPECT_EQ(ini.ReadInteger("Settings", "FormW", 0), 625);
    EXPECT_EQ(ini.ReadString("Tools", "WinAmp", "absent"), "");

    // A second start from that file opens the same catalogue with the same drive.
    auto again = Start();
    EXPECT_EQ(again->Workspace().Settings().CatalogPath, CatalogPath());
    EXPECT_EQ(again->Workspace().Settings().CDDrive, 'E');
    EXPECT_TRUE(again->Workspace().CatalogOpen());
    ui.VerifyDone();
}

TEST_F(MainWindowTest, CatalogueThatFailsToOpenStillStartsAndCloses)
{
    // Make turns an empty place into the broken catalogue of the case. It gets the path as an
    // argument and may leave the file out altogether.
    struct Case {
        const char* Name;
        std::function<void(const QString&)> Make;
        QString Warning;
    };
    const QString path = CatalogPath();
    const Case cases[] = {
        {"missing", [](const QString&) {}, "Unable to connect to the catalog " + path},
        {"text file",
         [](const QString& p) {
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.write("just some text, not a catalogue\n");
         },
         "Unable to connect to the catalog " + path},
        {"no Genres table",
         [](const QString& p) {
             CreateEmptyCatalog(p);
             Connection c;
             c.SetConnectionString("Data Source=" + p);
             c.Open();
             Query q(c);
             q.Prepare("DROP TABLE Genres");
             q.Exec();
         },
         "Catalog (" + path + ") is not of the correct format - Unable to open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both files go before each case: the catalogue, so that Make starts from nothing, and the
        // settings, because closing the window of the case before wrote them.
        QFile::remove(path);
        QFile::remove(IniPath());
        c.Make(path);
        // Queued before Start because the warning comes from inside the constructor.
        ui.ExpectMessage(Ui::Kind::Warning, c.Warning);
        auto w = Start();
        ui.VerifyDone();
        EXPECT_EQ(w->windowTitle(), "Jukora Cataloger - [No Database]");
        EXPECT_EQ(w->Workspace().Tracks().RowCount(), 2);
        for (const char* name :
             {"searchMenu", "editMenu", "selectMenu", "sendToMenu", "openSelectedAction", "scanLocalDriveButton"})
            EXPECT_FALSE(Enabled(*w, name)) << name;
        // Without a catalogue the user must still be able to open another one, read About and
        // leave.
        for (const char* name : {"openCatalogAction", "aboutAction", "exitAction", "openCatalogButton"})
            EXPECT_TRUE(Enabled(*w, name)) << name;
        w->findChild<QAction*>("exitAction")->trigger();
        EXPECT_TRUE(QFile::exists(IniPath()));
    }
}

// An installed program whose data folder cannot be made says why the
// catalogue is missing.
TEST_F(MainWindowTest, DataFolderThatCannotBeMadeIsNamedInTheWarning)
{
    // A plain file stands where the data folder's parent should be, so creating the folder fails
    // whatever the rights of the user who runs the test.
    const QString blocker = dir.filePath("blocker");
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString templateCatalog = dir.filePath("Template.mdb");
    CreateEmptyCatalog(templateCatalog);
    // The three values are the settings file, the folder for the catalogue and the template to
    // copy from. The template is valid, which leaves the folder as the one cause of failure.
    const ProgramLocations locations{IniPath(), blocker + "/data/JukoraCataloger", templateCatalog};
    const QString catalog = blocker + "/data/JukoraCataloger/FileCatalog.mdb";
    ui.ExpectMessage(Ui::Kind::Warning, "Unable to connect to the catalog " + catalog +
                                            "\n\nUnable to create the folder " + locations.CatalogFolder);
    MainWindow w(ui, platform, ProgramPath(), locations);
    ui.VerifyDone();
    EXPECT_EQ(w.windowTitle(), "Jukora Cataloger - [No Database]");
}

TEST_F(MainWindowTest, MissingTracksTableShowsTheEngineErrorButCountsAsOpen)
{
    CreateEmptyCatalog(CatalogPath());
    {
        Connection c;
        c.SetConnectionString("Data Source=" + CatalogPath());
        c.Open();
        Query q(c);
        // Without Tracks the catalogue still opens and the load is what fails. Without Genres, as
        // in the test of failed openings, it isn't accepted at all.
        q.Prepare("DROP TABLE Tracks");
        q.Exec();
    }
    ui.ExpectError("no such table: Tracks");
    auto w = Start();
    ui.VerifyDone();
    EXPECT_EQ(w->windowTitle(), "Jukora Cataloger - [FileCatalog.mdb]");
    EXPECT_TRUE(Enabled(*w, "editMenu"));
    EXPECT_EQ(w->Workspace().Tracks().RowCount(), 2);
    EXPECT_EQ(w->Splash(), nullptr);
    // The busy state must be ended on the error path too, or the program would go on looking busy
    // after the message.
    EXPECT_EQ(ui.BusyDepth, 0);
    EXPECT_TRUE(w->TrackView()->isVisibleTo(w.get()));
}

TEST_F(MainWindowTest, OpenCatalogReplacesTheCatalogueOrChangesNothingOnCancel)
{
    CreateEmptyCatalog(CatalogPath());
    AddTracks();
    const QString other = dir.filePath("Other.MDB");
    CreateEmptyCatalog(other);
    auto w = Start();
    // Moves the sort away from its start-up value 9, so that the return to 9 below shows that
    // opening a catalogue resets it.
    Trigger(*w, "sortByAlbumAction");
    ASSERT_EQ(w->Workspace().SortOrder().SortMode, 3);

    // An empty answer stands for Cancel. Path and rows are compared afterwards because a cancelled
    // dialog must not close the catalogue that is open.
    ui.ExpectOpenFile(std::nullopt);
    Trigger(*w, "openCatalogAction");
    EXPECT_EQ(ui.LastOpenFile.Title, "Open Catalog...");
    EXPECT_TRUE(ui.LastOpenFile.Filter.startsWith("Access Database Files (*.MDB)"));
    EXPECT_EQ(w->Workspace().Settings().CatalogPath, CatalogPath());
    EXPECT_EQ(w->Workspace().Tracks().RowCount(), 5);

    ui.ExpectOpenFile(other);
    Trigger(*w, "openCatalogAction");
    EXPECT_EQ(w->windowTitle(), "Jukora Cataloger - [Other.MDB]");
    EXPECT_EQ(w->Workspace().Settings().CatalogPath, other);
    EXPECT_EQ(w->Workspace().SortOrder().SortMode, 9);
    EXPECT_EQ(w->Workspace().Tracks().RowCount(), 2);
    ui.VerifyDone();
}

TEST_F(MainWindowTest, SortItemsFollowTheSortRule)
{
    CreateEmptyCatalog(CatalogPath());
    AddTracks();
    auto w = Start();
    // Starts at row 2 to pass over the header and the root row. The column is looked up at each
    // call, since its place depends on the layout.
    auto titles = [&] {
        QStringList t;
        for (int r = 2; r < w->Workspace().Tracks().RowCount(); ++r)
            t << w->Workspace().Tracks().Cell(w->Workspace().Settings().Columns[LogicalColumn::Track], r);
        return t;
    };
    Trigger(*w, "sortByAlbumAction");
    EXPECT_TRUE(w->Workspace().SortOrder().SortAscending);
    EXPECT_EQ(titles(), (QStringList{"2a", "2b", "2c"}));
    // The same column again reverses the order, while another column, as with Artist next, starts
    // ascending.
    Trigger(*w, "sortByAlbumAction");
    EXPECT_FALSE(w->Workspace().SortOrder().SortAscending);
    EXPECT_EQ(titles(), (QStringList{"2c", "2b", "2a"}));
    Trigger(*w, "sortByArtistAction");
    EXPECT_EQ(w->Workspace().SortOrder().SortMode, 4);
    EXPECT_TRUE(w->Workspace().SortOrder().SortAscending);
    Trigger(*w, "sortByPathAction");
    // The path sort is the exception: choosing it twice leaves it ascending.
    Trigger(*w, "sortByPathAction");
    EXPECT_EQ(w->Workspace().SortOrder().SortMode, 1);
    EXPECT_TRUE(w->Workspace().SortOrder().SortAscending);
    // The depth back at 0 shows that each start of the busy state was matched by an end, and the
    // maximum above 0 that there was one.
    EXPECT_EQ(ui.BusyDepth, 0);
    EXPECT_GT(ui.MaxBusyDepth, 0);
}

TEST_F(MainWindowTest, SortByAHiddenColumnDoesNothing)
{
    CreateEmptyCatalog(CatalogPath());
    {
        IniFile ini(IniPath());
        // Hides Genre1 by giving column 5 the position 15, its number plus 10, and moves columns 6
        // to 9 one place left. The shown positions must stay without a gap, which leaves nine
        // columns.
        ini.WriteInteger("Settings", "Visible5", 15);
        ini.WriteInteger("Settings", "Visible6", 5);
        ini.WriteInteger("Settings", "Visible7", 6);
        ini.WriteInteger("Settings", "Visible8", 7);
        ini.WriteInteger("Settings", "Visible9", 8);
    }
    auto w = Start();
    EXPECT_FALSE(w->findChild<QAction*>("viewGenre1Action")->isChecked());
    EXPECT_EQ(w->Workspace().Tracks().ColCount(), 9);
    Trigger(*w, "sortByGenre1Action");
    EXPECT_EQ(w->Workspace().SortOrder().SortMode, 9);
    // The refused sort must not leave a header click waiting to be completed.
    EXPECT_FALSE(w->Mouse().ClickArmed);
}

TEST_F(MainWindowTest, ReadOnlySettingsFileIsReportedAndTheWindowStillCloses)
{
    CreateEmptyCatalog(CatalogPath());
    {
        QFile f(IniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\nDrive=F\n");
    }
    QFile::setPermissions(IniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    auto w = Start();
    ui.ExpectError("Unable to write the settings file " + IniPath());
    // Close must succeed although the settings can't be saved, or the user could never leave the
    // program with a read-only file.
    EXPECT_TRUE(w->close());
    ui.VerifyDone();
    EXPECT_EQ(IniFile(IniPath()).ReadString("Settings", "Drive", ""), "F");
}

TEST_F(MainWindowTest, TheCloseWritesTheSettingsFileOnceWithEverySection)
{
    CreateEmptyCatalog(CatalogPath());
    {
        QFile f(IniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; mine\n[Settings]\nDrive=F\n");
    }
    // The watch starts before the window exists, so no write is missed. It doesn't block, which
    // lets the reading loop end once the queued events are used up.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_MOVED_TO | IN_CLOSE_WRITE);
    {
        MainWindowDialogs forms(ui, platform, ProgramPath());
        // The writer adds its section to the settings object that the close is about to save, so
        // Drives goes out in the same write as the window's own sections.
        forms.Window->SetCloseWriter([](IniFile& ini) { ini.ReplaceSection("Drives", {{"M", "fixed:/music"}}); });
        EXPECT_TRUE(forms.Window->close());
    }
    // Each write of the file is a new file renamed over the old one.
    int replaced = 0;
    // The buffer is read through event pointers below, so it needs the alignment of an event.
    alignas(inotify_event) char events[64 * 1024];
    // One read returns as many whole events as fit. With none left it gives -1 instead of waiting,
    // and the loop ends.
    for (ssize_t n; (n = read(watch, events, sizeof events)) > 0;)
        for (char* at = events; at < events + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(at);
            // Counts renames onto the settings file's name and nothing else. An event with a
            // length of 0 carries no name, so the length is tested before the name is read.
            replaced += (e->mask & IN_MOVED_TO) && e->len && QByteArray(e->name) == "JukoraCataloger.INI";
            // Events vary in size: the fixed part is followed by len bytes for the name. Stepping
            // by the fixed size alone would land inside the name.
            at += sizeof(inotify_event) + e->len;
        }
    close(watch);
    // The dialogs have been destroyed by now as well, so a second write at program end would have
    // been counted.
    EXPECT_EQ(replaced, 1);
    const IniFile ini(IniPath());
    EXPECT_EQ(ini.ReadString("Settings", "DB", ""), CatalogPath());
    EXPECT_EQ(ini.ReadString("Drives", "M", ""), "fixed:/music");
    EXPECT_TRUE(ini.ReadSection("AutoName").contains("FieldSep"));
    EXPECT_TRUE(ini.ReadSection("Settings").contains("Visible9"));
}

TEST_F(MainWindowTest, ReadOnlySettingsFileIsReportedOnceWhenTheProgramEnds)
{
    CreateEmptyCatalog(CatalogPath());
    {
        QFile f(IniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\nDrive=F\n");
    }
    QFile::setPermissions(IniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    {
        // The block ends before the final check, so a second error raised while the dialogs are
        // destroyed would be noticed.
        MainWindowDialogs forms(ui, platform, ProgramPath());
        ui.ExpectError("Unable to write the settings file " + IniPath());
        EXPECT_TRUE(forms.Window->close());
    }
    // The naming dialog, going at program end, says nothing more.
    ui.VerifyDone();
    EXPECT_EQ(IniFile(IniPath()).ReadString("Settings", "Drive", ""), "F");
}

TEST_F(MainWindowTest, ProgramEntryCreatesEveryFormInOrder)
{
    CreateEmptyCatalog(CatalogPath());
    MainWindowDialogs forms(ui, platform, ProgramPath());
    // The dialogs are looked up as children of the window, so this also checks who owns them.
    for (const char* name : {"findDialog", "trackEditDialog", "albumFolderDialog", "addApplicationDialog",
                             "aboutDialog", "playerSettingsDialog", "reloadProgressDialog"})
        EXPECT_NE(forms.Window->findChild<QDialog*>(name), nullptr) << name;
    // After start-up the progress window shows every reload.
    forms.Window->findChild<QAction*>("sortByTrackAction")->trigger();
    EXPECT_EQ(forms.Window->Workspace().SortOrder().SortMode, 2);
}

// Notes the bar's maximum at each paint of the progress window.
class PaintWatch : public QObject {
public:
    // Qt drops an event filter by itself when the filter object is destroyed. The form is kept by
    // reference and must outlive this object.
    explicit PaintWatch(ReloadProgressDialog& form) : form_(form) { form.installEventFilter(this); }
    QList<int> Maxima;

protected:
    // Notes the value and passes the event on, so the form still paints. The filter runs before
    // the form handles the paint, and the maximum is the one in force at that moment.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Maxima << form_.Bar()->maximum();
        return QObject::eventFilter(watched, event);
    }

private:
    ReloadProgressDialog& form_;
};

TEST_F(MainWindowTest, ProgressWindowIsPaintedBeforeTheReloadReadsItsQuery)
{
    CreateEmptyCatalog(CatalogPath());
    AddTracks();
    MainWindowDialogs forms(ui, platform, ProgramPath());
    // Installed after start-up, so the first paint noted belongs to the reload triggered next and
    // not to the first load. Being declared after the dialogs, it's also destroyed before them.
    PaintWatch watch(*forms.ReloadProgress);
    forms.Window->findChild<QAction*>("sortByTrackAction")->trigger();
    // The bar still has its first range (0 to 100) until the query has run
    // and its three rows have been counted.
    ASSERT_FALSE(watch.Maxima.isEmpty());
    EXPECT_EQ(watch.Maxima.first(), 100);
    EXPECT_FALSE(forms.ReloadProgress->isVisible());
}

}  // namespace

namespace {

TEST_F(MainWindowTest, ViewItemsRebuildTheLayoutAndItSurvivesARestart)
{
    CreateEmptyCatalog(CatalogPath());
    AddTracks();
    {
        auto w = Start();
        w->Workspace().Tracks().SetColWidth(3, 88);  // Album's width when it is hidden
        // Hiding works through the menu item, which must flip its own check mark and rebuild the
        // layout in the same step.
        Trigger(*w, "viewAlbumAction");
        EXPECT_FALSE(w->findChild<QAction*>("viewAlbumAction")->isChecked());
        // Album, column 3, is parked at 3 + 10 = 13 and the columns behind it move up by one:
        // Artist goes from 4 to 3 and the last one from 9 to 8.
        EXPECT_EQ(w->Workspace().Settings().Columns.At, (std::array<int, 10>{0, 1, 2, 13, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(w->Workspace().Tracks().ColCount(), 9);
        EXPECT_EQ(w->Workspace().Tracks().Cell(3, 0), "Artist");
        EXPECT_EQ(w->Workspace().Tracks().Cell(13, 2), "A") << "hidden values stay parked";
        // The width is in the file while the window is still open, so the toggle itself saves it
        // and not the close.
        EXPECT_EQ(IniFile(IniPath()).ReadInteger("Settings", "Col3", 0), 88);
        w->close();
    }
    EXPECT_EQ(IniFile(IniPath()).ReadInteger("Settings", "Visible3", 0), 13);
    auto w = Start();
    EXPECT_FALSE(w->findChild<QAction*>("viewAlbumAction")->isChecked());
    Trigger(*w, "viewAlbumAction");
    EXPECT_EQ(w->Workspace().Settings().Columns[LogicalColumn::Album], 3);
    EXPECT_EQ(w->Workspace().Tracks().ColWidth(3), 88) << "a column shown again has its last width";
}

TEST_F(MainWindowTest, SelectCommandsMarkTrackRowsOnly)
{
    CreateEmptyCatalog(CatalogPath());
    AddTracks();
    auto w = Start();
    // The path sort gives the root row a meaning of its own, so the test can see whether Select
    // All passes over it.
    Trigger(*w, "sortByPathAction");
    Trigger(*w, "selectAllAction");
    int marked = 0;
    // Adds one for each row whose mark column starts with an asterisk. Row 0 is left out because
    // it holds the header.
    for (int r = 1; r < w->Workspace().Tracks().RowCount(); ++r)
        marked += w->Workspace().Tracks().Cell(0, r).startsWith('*');
    EXPECT_EQ(marked, 3);
    EXPECT_TRUE(w->Workspace().Tracks().Cell(0, 1).startsWith(' ')) << "the root row is no track";
    w->findChild<QToolButton*>("selectNoneButton")->click();
    EXPECT_TRUE(w->Workspace().Tracks().Cell(0, 2).startsWith(' '));
    EXPECT_TRUE(w->findChild<QAction*>("localDrivesOnlyAction")->isChecked());
    // The tracks lie on a CD, so a restricted random choice finds too few.
    ui.ExpectMessage(Ui::Kind::Warning, "Insufficient tracks available");
    Trigger(*w, "random5Action");
    ui.VerifyDone();
}

}  // namespace

#include <QHeaderView>
#include <QTest>

namespace {

TEST_F(MainWindowTest, AClickOnATrackRowMarksItAndUpdatesTheStatus)
{
    CreateEmptyCatalog(CatalogPath());
    AddTracks();
    auto w = Start();
    w->show();
    QWidget* body = w->TrackView()->viewport();
    // Body row 1 is the root row; the second body row is the first track.
    QTest::mouseClick(body, Qt::LeftButton, {}, QPoint(60, TrackGridView::RowHeight + 8));
    EXPECT_TRUE(w->Workspace().Tracks().Cell(0, 2).startsWith('*'));
    EXPECT_EQ(w->findChild<QStatusBar*>("statusBar")->findChild<QLabel*>()->text(), "1 Track Selected (0 Kb)");
    // Ctrl keeps the marks already set and adds grid row 3, reached at 2 * RowHeight + 8.
    QTest::mouseClick(body, Qt::LeftButton, Qt::ControlModifier, QPoint(60, 2 * TrackGridView::RowHeight + 8));
    EXPECT_TRUE(w->Workspace().Tracks().Cell(0, 2).startsWith('*'));
    EXPECT_TRUE(w->Workspace().Tracks().Cell(0, 3).startsWith('*'));

    // A click on a header cell sorts by its column; again, the other way round.
    QHeaderView* header = w->TrackView()->horizontalHeader();
    // Ten pixels inside the section the press is clear of its left edge, where a header takes it
    // as the start of a resize.
    const QPoint album(header->sectionViewportPosition(ColumnNumber(LogicalColumn::Album)) + 10, 8);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, album);
    EXPECT_EQ(w->Workspace().SortOrder().SortMode, SortModeOf(LogicalColumn::Album));
    EXPECT_TRUE(w->Workspace().SortOrder().SortAscending);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, album);
    EXPECT_FALSE(w->Workspace().SortOrder().SortAscending);
    EXPECT_TRUE(w->Workspace().Tracks().Cell(0, 2).startsWith(' ')) << "a reload starts unmarked";
}

}  // namespace

namespace {

// A handler's failure ends in the error dialog, never in the event loop.
TEST_F(MainWindowTest, AColumnToggleThatCannotSaveIsReportedAndChangesNothing)
{
    CreateEmptyCatalog(CatalogPath());
    {
        QFile f(IniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\n");
    }
    QFile::setPermissions(IniPath(), QFile::ReadOwner);
    auto w = Start();
    // The toggle saves the column's width before the layout changes. When that write fails the
    // command must end there, with the check mark, the column's position and the number of columns
    // as they were.
    ui.ExpectError("Unable to write the settings file " + IniPath());
    Trigger(*w, "viewSizeAction");
    ui.VerifyDone();
    EXPECT_TRUE(w->findChild<QAction*>("viewSizeAction")->isChecked());
    EXPECT_EQ(w->Workspace().Settings().Columns[LogicalColumn::Size], ColumnNumber(LogicalColumn::Size));
    EXPECT_EQ(w->Workspace().Tracks().ColCount(), 10);
    // Makes the file writable again while the window still exists, so its end and the removal of
    // the folder meet no read-only file.
    QFile::setPermissions(IniPath(), QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

#include <QComboBox>
#include <QDir>
#include <QPushButton>

namespace {

TEST_F(MainWindowTest, ScanningALocalDriveFillsTheGridAndTheNamingSettingsAreKept)
{
    CreateEmptyCatalog(CatalogPath());
    QTemporaryDir drive;
    QDir(drive.path()).mkpath("Rock");
    {
        QFile f(drive.filePath("Rock/Queen - Bohemian Rhapsody.mp3"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content is no real audio, so artist and title can only come from the file name,
        // split at " - ". The folder Rock takes no part in it.
        f.write(QByteArray(2048, 'x'));
    }
    // The fake platform presents the temporary folder as the fixed drive M:, which is how a
    // Windows drive letter gets a place on this system.
    FakePlatform::Drive m;
    m.Type = Platform::DriveType::Fixed;
    m.Root = drive.path();
    platform.Drives.insert(u'M', m);
    {
        // The dialogs must be gone before the last check, which expects the naming settings to
        // have reached the file.
        MainWindowDialogs forms(ui, platform, ProgramPath());
        ExpectLocalScanOf(ui, "M:\\");
        ui.ExpectMessage(Ui::Kind::Information, "1 tracks added");
        forms.Window->findChild<QToolButton*>("scanLocalDriveButton")->click();
        ui.VerifyDone();
        TrackGrid& grid = forms.Window->Workspace().Tracks();
        // The header, the root row and the one scanned track make three rows.
        ASSERT_EQ(grid.RowCount(), 3);
        EXPECT_EQ(grid.Cell(ColumnNumber(LogicalColumn::Track), 2), "2Bohemian Rhapsody");
        EXPECT_EQ(grid.Cell(ColumnNumber(LogicalColumn::Artist), 2), "Queen");
        EXPECT_EQ(grid.Cell(ColumnNumber(LogicalColumn::Disc), 2), "M:\\");
        forms.Window->close();
    }
    EXPECT_FALSE(IniFile(IniPath()).ReadSection("AutoName").isEmpty()) << "the naming dialog saved its settings";
}

// Folders that a scan could not read are named once it is done, after its
// count, a long name by its start and its end; the tracks it could read are in.
TEST_F(MainWindowTest, FoldersAScanCouldNotReadAreNamedAfterTheCount)
{
    CreateEmptyCatalog(CatalogPath());
    QTemporaryDir drive;
    // The name of 200 characters makes the path longer than the message shows, yet stays below the
    // usual limit of 255 bytes for one name.
    const QString unreadable = drive.filePath(QString(200, 'p'));
    testfiles::WriteSized(drive.filePath("ok/Queen - Bohemian Rhapsody.mp3"), 2048);
    testfiles::WriteSized(unreadable + "/Queen - Innuendo.mp3", 2048);
    // The folder itself is readable; the platform is told to refuse listing it. That way the test
    // doesn't depend on the rights of the user who runs it.
    platform.Unlistable.insert(QFile::encodeName(unreadable));
    platform.Drives.insert(u'M', FakePlatform::Fixed(drive.path()));
    MainWindowDialogs forms(ui, platform, ProgramPath());
    ExpectLocalScanOf(ui, "M:\\");
    ui.ExpectMessage(Ui::Kind::Information, "1 tracks added");
    // The shortened path has 59 characters from the start, the ellipsis and 60 from the end, 120
    // in all.
    ui.ExpectMessage(Ui::Kind::Warning,
                     "1 folders could not be read: " + unreadable.left(59) + QChar(0x2026) + unreadable.right(60));
    forms.Window->findChild<QToolButton*>("scanLocalDriveButton")->click();
    ui.VerifyDone();
    const TrackGrid& grid = forms.Window->Workspace().Tracks();
    const int track = forms.Window->Workspace().Settings().Columns[LogicalColumn::Track];
    QStringList titles;
    // Looks through every body row by title, so the check doesn't depend on where the sort puts
    // the track.
    for (int r = 1; r < grid.RowCount(); ++r)
        titles << grid.Cell(track, r);
    EXPECT_TRUE(titles.contains("2Bohemian Rhapsody")) << titles.join('|').toStdString();
    EXPECT_FALSE(titles.contains("2Innuendo")) << titles.join('|').toStdString();
}

// Cancel in the scan's progress window while the walk reads the drive: the
// catalogue stays as it was, the message says so and the grid is not loaded again.
TEST_F(MainWindowTest, AScanCancelledInItsProgressWindowChangesNothing)
{
    CreateEmptyCatalog(CatalogPath());
    QTemporaryDir drive;
    testfiles::WriteSized(drive.filePath("ok/Queen - Bohemian Rhapsody.mp3"), 2048);
    platform.Drives.insert(u'M', FakePlatform::Fixed(drive.path()));
    // Set on the scanning thread and read on the main thread, hence atomic.
    std::atomic<bool> pressed{false};
    platform.WhileListing = [&] {
        // The exchange lets the first call through and turns later ones away. The thread is
        // checked because a blocking call queued to the main thread from that same thread would
        // wait for itself for ever.
        if (pressed.exchange(true) || QThread::currentThread() == qApp->thread())
            return;
        // The click has to happen on the main thread, where widgets live. The blocking connection
        // holds the walk until the click has been handled, so the cancel reliably falls in the
        // middle of the scan.
        QMetaObject::invokeMethod(
            qApp,
            [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* progress = qobject_cast<WorkProgressDialog*>(w); progress && progress->isVisible())
                        progress->CancelButton()->click();
            },
            Qt::BlockingQueuedConnection);
    };
    MainWindowDialogs forms(ui, platform, ProgramPath());
    // Created after the window's first load, so the count of 0 below covers the scan alone.
    QSignalSpy loads(&forms.Window->Workspace(), &CatalogWorkspace::LoadStarting);
    ExpectLocalScanOf(ui, "M:\\");
    ui.ExpectMessage(Ui::Kind::Information, "Scan cancelled: nothing was changed");
    forms.Window->findChild<QToolButton*>("scanLocalDriveButton")->click();
    ui.VerifyDone();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(loads.count(), 0);
    // Asks the database itself, since an unchanged grid alone wouldn't show a disc row left behind
    // by the cancelled scan.
    Query count(forms.Window->Workspace().CatalogConnection());
    count.Prepare("SELECT COUNT(*) FROM Discs");
    count.Exec();
    ASSERT_TRUE(count.Next());
    EXPECT_EQ(count.ValueText(0), "0");
}

}  // namespace

// A catalogue that fails to open never becomes the next start's catalogue:
// DB keeps the last one that opened, or the value it was read as.
TEST_F(MainWindowTest, FailedOpeningsKeepTheLastCatalogueThatOpened)
{
    CreateEmptyCatalog(CatalogPath());
    const QString bad = dir.filePath("Notes.mdb");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("just some text, not a catalogue\n");
    }
    {
        auto w = Start();
        EXPECT_EQ(w->Workspace().OpenCatalogName(), "FileCatalog.mdb");
        ui.ExpectOpenFile(bad);
        ui.ExpectMessage(Ui::Kind::Warning, "Unable to connect to the catalog " + bad);
        Trigger(*w, "openCatalogAction");
        ui.VerifyDone();
        // The failed opening has already closed the earlier catalogue, so the window has none,
        // although the setting still names the old one.
        EXPECT_EQ(w->windowTitle(), "Jukora Cataloger - [No Database]");
        EXPECT_FALSE(Enabled(*w, "printAction"));
        EXPECT_EQ(w->Workspace().OpenCatalogName(), "") << "About names no catalogue while none is open";
        w->close();
    }
    EXPECT_EQ(IniFile(IniPath()).ReadString("Settings", "DB", ""), CatalogPath());

    // A start whose catalogue fails writes DB back as it was read.
    {
        IniFile ini(IniPath());
        // A bare name is looked up beside the program, so the warning has the full path. The
        // setting must nevertheless come back as the bare name, not as the path made from it.
        ini.WriteString("Settings", "DB", "Missing.mdb");
    }
    ui.ExpectMessage(Ui::Kind::Warning, "Unable to connect to the catalog " + dir.filePath("Missing.mdb"));
    Start()->close();
    ui.VerifyDone();
    EXPECT_EQ(IniFile(IniPath()).ReadString("Settings", "DB", ""), "Missing.mdb");
}

// Offscreen's screen is 800 by 600: a stored place off it or larger than it
// is fitted; a maximised window keeps its normal place for the next start.
TEST_F(MainWindowTest, RestoredPlaceIsFittedOntoTheScreenAndKeepsTheMaximisedState)
{
    CreateEmptyCatalog(CatalogPath());
    {
        IniFile ini(IniPath());
        // The place is off to the left and below the screen, and the width is larger than the
        // screen. The height of 300 is the one value that fits and has to survive.
        ini.WriteInteger("Settings", "FormL", -500);
        ini.WriteInteger("Settings", "FormT", 3000);
        ini.WriteInteger("Settings", "FormW", 2400);
        ini.WriteInteger("Settings", "FormH", 300);
    }
    {
        auto w = Start();
        w->show();
        const QRect screen = w->screen()->availableGeometry();
        // The whole frame is compared, not just the inside, because a title bar off the screen
        // couldn't be grabbed.
        EXPECT_TRUE(screen.contains(w->frameGeometry())) << "frame inside the screen";
        EXPECT_EQ(w->height(), 300) << "a size that fits stays";
        w->close();
    }
    {
        IniFile ini(IniPath());
        ini.WriteInteger("Settings", "FormL", 40);
        ini.WriteInteger("Settings", "FormT", 30);
        ini.WriteInteger("Settings", "FormW", 500);
        ini.WriteInteger("Settings", "FormH", 400);
        ini.WriteBool("Settings", "FormMax", true);
    }
    {
        auto w = Start();
        w->show();
        EXPECT_TRUE(w->isMaximized());
        w->close();
    }
    // The file must hold the place stored before the start. Saving the maximised size instead
    // would leave nothing to return to when the window is restored.
    const IniFile ini(IniPath());
    EXPECT_EQ(ini.ReadString("Settings", "FormMax", ""), "1");
    EXPECT_EQ(QRect(ini.ReadInteger("Settings", "FormL", 0), ini.ReadInteger("Settings", "FormT", 0),
                    ini.ReadInteger("Settings", "FormW", 0), ini.ReadInteger("Settings", "FormH", 0)),
              QRect(40, 30, 500, 400));
}

#include <QMetaObject>
#include <QProgressBar>

namespace {

// Every cell of every row, hidden ones included, and the sort it was loaded in.
QStringList GridSnapshot(MainWindow& w)
{
    // The sort mode and direction come first, so two snapshots also differ when the same cells
    // were reached through another sort.
    QStringList cells{QString::number(w.Workspace().SortOrder().SortMode),
                      QString::number(w.Workspace().SortOrder().SortAscending)};
    const TrackGrid& grid = w.Workspace().Tracks();
    // Row 0 is included, which covers the header texts, and the columns run to MaxCols, which
    // takes in the positions beyond the shown ones where hidden values are parked.
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < TrackGrid::MaxCols; ++c)
            cells << grid.Cell(c, r);
    return cells;
}

// A key press, a header click and a queued action that arrive while the grid
// is half built start nothing: the grid ends as a clean reload leaves it.
TEST_F(MainWindowTest, NoCommandStartsInsideAGridReload)
{
    CreateEmptyCatalog(CatalogPath());
    AddDiscWith([](Query& q) {
        // The recursive query makes 20,000 tracks in a single statement. The remainders of 97, 31
        // and 53 spread them over that many artists, albums and folders, so each sort gives a
        // different order.
        q.Prepare("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                  "INSERT INTO Tracks SELECT 'f' || i || '.mp3', 1, 'Artist ' || (i % 97), 'Title ' || i, "
                  "'Album ' || (i % 31), -1, -1, -1, 'N/A', ':\\Music\\Folder' || (i % 53) || '\\' FROM n");
        q.Exec();
    });
    MainWindowDialogs forms(ui, platform, ProgramPath());
    MainWindow& w = *forms.Window;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Workspace().Load(SortModeOf(LogicalColumn::Path), true);
    // Taken from an undisturbed load by path, as the pattern for the disturbed one, which uses the
    // same sort and direction.
    const QStringList clean = GridSnapshot(w);
    ASSERT_GT(w.Workspace().Tracks().RowCount(), 20000);

    QHeaderView* header = w.TrackView()->horizontalHeader();
    // Worked out before the load, while the header is at rest, because the click is sent in the
    // middle of the rebuild.
    const QPoint album(header->sectionViewportPosition(ColumnNumber(LogicalColumn::Album)) + 10, 8);
    QProgressBar* bar = forms.ReloadProgress->Bar();
    // Keeps the input to one delivery, since the bar reports many values. It's set before the
    // events are sent, so a value reported while they are handled can't send them again.
    bool delivered = false;
    // The slot runs inside Load, at a moment when the bar is neither empty nor full, so the events
    // arrive while the grid is incomplete.
    const auto midway = QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        // The first step moves the bar at once: one row of 20,000 is in.
        if (delivered || value <= 0 || value >= bar->maximum())
            return;
        delivered = true;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, album);  // sorts by Album
        QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);               // Select All
        // Random 5 of CD tracks would say "Insufficient tracks available".
        QMetaObject::invokeMethod(w.findChild<QAction*>("random5Action"), &QAction::trigger, Qt::QueuedConnection);
    });
    w.Workspace().Load(SortModeOf(LogicalColumn::Path), true);
    // The slot refers to locals of this test and must not run during the loads that may follow.
    QObject::disconnect(midway);
    ASSERT_TRUE(delivered);
    QTest::qWait(20);  // nothing held back runs afterwards either
    EXPECT_EQ(w.Workspace().SortOrder().SortMode, SortModeOf(LogicalColumn::Path)) << "the header click sorted";
    int marked = 0;
    for (int r = 1; r < w.Workspace().Tracks().RowCount(); ++r)
        marked += w.Workspace().Tracks().Cell(0, r).startsWith('*');
    EXPECT_EQ(marked, 0) << "Select All ran";
    // The snapshots are compared as a plain truth value, so a failure doesn't print the cells of
    // more than 20,000 rows.
    EXPECT_TRUE(GridSnapshot(w) == clean) << "the grid is not as a clean reload leaves it";
    ui.VerifyDone();  // the random selection asked nothing

    // Afterwards the same input runs as always.
    QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(w.Workspace().Tracks().Cell(0, 3).startsWith('*'));
}

}  // namespace

#include "app/QtUi.h"
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// The warning of a first start without its catalogue is the active window,
// in front of everything, not hidden under the splash.
TEST_F(MainWindowTest, AStartUpWarningIsNotHiddenBehindTheSplash)
{
    // The real user interface is used instead of the scripted one, because the matter here is
    // which window is in front.
    QtUi real;
    bool asked = false;
    bool boxActive = false;
    bool splashShown = true;
    QString text;
    // Counts the polls at which the box is visible but not yet active. Earlier polls don't add to
    // it, since the condition stops at its first true part. 200 polls of 10 milliseconds make the
    // two seconds.
    int waits = 0;
    std::function<void()> answer = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The window system activates a new window a moment after showing it:
        // give a busy machine up to two seconds for that.
        if (!box || !box->isVisible() || (QApplication::activeWindow() != box && ++waits < 200)) {
            // Asks again shortly. The function object is captured by reference and stays alive
            // until the window has been built.
            QTimer::singleShot(10, answer);
            return;
        }
        asked = true;
        text = box->text();
        boxActive = QApplication::activeWindow() == box;
        // Looked up while the box is still open, because after the click the start-up goes on and
        // the windows on show may change.
        splashShown = false;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "splashScreen" && top->isVisible())
                splashShown = true;
        box->button(QMessageBox::Ok)->click();
    };
    // Scheduled before the window is built: the constructor doesn't return while the message box
    // is open, so the answer has to come from the box's own event loop.
    QTimer::singleShot(0, answer);
    MainWindow w(real, platform, ProgramPath());
    ASSERT_TRUE(asked);
    EXPECT_EQ(text, "Unable to connect to the catalog " + CatalogPath());
    EXPECT_TRUE(boxActive) << "the warning is the active window";
    EXPECT_FALSE(splashShown) << "the splash, which stays on top, stepped aside";
}

TEST_F(MainWindowTest, NewCatalogCreatesAnEmptyCatalogueAndOpensIt)
{
    CreateEmptyCatalog(CatalogPath());
    AddTracks();
    auto w = Start();
    QMenu* file = w->findChild<QMenu*>("fileMenu");
    EXPECT_EQ(file->actions().indexOf(w->findChild<QAction*>("newCatalogAction")) + 1,
              file->actions().indexOf(w->findChild<QAction*>("openCatalogAction")))
        << "just above Open Catalog...";

    // An existing name is refused and nothing changes.
    const QByteArray before = [&] {
        // Keeps the bytes of the catalogue, so that a refusal which had touched the file at all
        // would be noticed.
        QFile f(CatalogPath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The name is given without an extension. ".mdb" is added before the check for an existing
    // file; otherwise "FileCatalog" would seem to be free.
    ui.ExpectSaveFile(dir.filePath("FileCatalog"));
    ui.ExpectMessage(Ui::Kind::Warning, "The file " + CatalogPath() + " exists already");
    Trigger(*w, "newCatalogAction");
    ui.VerifyDone();
    EXPECT_EQ(ui.LastSaveFile.Title, "New Catalog...");
    EXPECT_FALSE(ui.LastSaveFile.ConfirmOverwrite) << "the dialog does not offer to replace it";
    EXPECT_EQ(w->Workspace().Tracks().RowCount(), 5) << "the open catalogue stays";
    QFile kept(CatalogPath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);

    ui.ExpectSaveFile(std::nullopt);
    Trigger(*w, "newCatalogAction");
    EXPECT_EQ(w->Workspace().Tracks().RowCount(), 5);

    // A new name gets ".mdb" and is created as `jukora-catalog new` creates it.
    ui.ExpectSaveFile(dir.filePath("Second"));
    Trigger(*w, "newCatalogAction");
    ui.VerifyDone();
    const QString created = dir.filePath("Second.mdb");
    EXPECT_EQ(w->windowTitle(), "Jukora Cataloger - [Second.mdb]");
    EXPECT_EQ(w->Workspace().Settings().CatalogPath, created);
    EXPECT_EQ(w->Workspace().Tracks().RowCount(), 2);
    EXPECT_TRUE(Enabled(*w, "editMenu"));
    // A catalogue made directly by CreateEmptyCatalog is the pattern for the one made through the
    // menu.
    const QString byCommand = dir.filePath("ByCommand.mdb");
    CreateEmptyCatalog(byCommand);
    // Describes a catalogue by the SQL of its tables and indexes, in the order of their names,
    // followed by the number of genres, so that both the structure and the genre list's length are
    // compared.
    auto schema = [](const QString& path) {
        Connection c;
        c.SetConnectionString("Data Source=" + path);
        c.Open();
        Query q(c);
        q.Prepare("SELECT sql FROM sqlite_master ORDER BY name");
        q.Exec();
        QStringList out;
        while (q.Next())
            out << q.ValueText(0);
        q.Prepare("SELECT COUNT(*) FROM Genres");
        q.Exec();
        q.Next();
        return out << q.ValueText(0);
    };
    EXPECT_EQ(schema(created), schema(byCommand));
    w->close();
    EXPECT_EQ(IniFile(IniPath()).ReadString("Settings", "DB", ""), created);
}

}  // namespace

#include <QMenuBar>

namespace {

// What an item's caption reads, without its mnemonic marker.
QString Caption(const QAction* action)
{
    QString text = action->text();
    // A doubled ampersand stands for a real one, so it's set aside as a character that doesn't
    // occur in captions before the single markers go. "A && &B" becomes "A & B"; removing all
    // ampersands first would lose the real one.
    text.replace("&&", QChar(0xFFFF)).remove('&').replace(QChar(0xFFFF), "&");
    return text;
}

TEST_F(MainWindowTest, EveryMenuItemHasItsOwnUnderlinedLetterAndReadsAsBefore)
{
    CreateEmptyCatalog(CatalogPath());
    auto w = Start();
    QStringList bar;
    for (const QAction* a : w->menuBar()->actions())
        bar << Caption(a);
    EXPECT_EQ(bar, (QStringList{"File", "Search", "Edit", "Select", "Send To"}));
    EXPECT_EQ(w->findChild<QMenu*>("fileMenu")->menuAction()->text(), "&File");

    // The menu bar is checked as a menu too, since its titles share the Alt key and need distinct
    // letters among themselves.
    std::vector<const QWidget*> menus{w->menuBar()};
    for (const QMenu* m : w->findChildren<QMenu*>())
        menus.push_back(m);
    for (const QWidget* menu : menus) {
        // Starts empty for each menu, because a letter may be used again in another one.
        QString letters;
        for (const QAction* a : menu->actions()) {
            if (a->isSeparator() || a->text().isEmpty())
                continue;
            // Takes out the doubled ampersands, which are plain text, so that what is left to
            // count are the markers. Exactly one is required.
            const QString text = QString(a->text()).remove("&&");
            ASSERT_EQ(text.count('&'), 1) << a->text().toStdString();
            // Compared in lower case, because the keys for "F" and "f" are the same.
            const QChar letter = text[text.indexOf('&') + 1].toLower();
            EXPECT_FALSE(letters.contains(letter))
                << a->text().toStdString() << " in " << menu->objectName().toStdString();
            letters += letter;
        }
    }
    QStringList file;
    for (const QAction* a : w->findChild<QMenu*>("fileMenu")->actions())
        file << Caption(a);
    for (const char* caption : {"Open Selected", "Build Album...", "New Catalog...", "Open Catalog...", "Exit"})
        EXPECT_TRUE(file.contains(caption)) << caption;
    EXPECT_EQ(Caption(w->findChild<QAction*>("addApplicationAction")), "Add Application (as Track)...");
    EXPECT_EQ(w->findChild<QAction*>("viewAllAction")->shortcut(), QKeySequence("Ctrl+V"));

    w->show();
    w->activateWindow();
    // Alt+F reaches the menu bar only in an active window, and activation comes a moment after the
    // request.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w.get(), Qt::Key_F, Qt::AltModifier);
    QMenu* fileMenu = w->findChild<QMenu*>("fileMenu");
    EXPECT_TRUE(QTest::qWaitFor([&] { return fileMenu->isVisible(); }, 2000)) << "Alt+F opens File";
    // An open menu takes the input for itself, so it's closed before the window goes.
    fileMenu->close();
}

}  // namespace

#include "CommitDroppingProxy.h"

namespace {

// A change whose COMMIT went out and whose answer never came may be stored:
// the window says so, and once the server answers again the grid is read
// afresh and shows what was in fact stored.
TEST_F(MainWindowTest, ACommitLostOnTheWaySaysTheChangeMayBeStoredAndTheGridReloads)
{
    if (CatalogFixture::TestServer().isEmpty())
        GTEST_SKIP() << "no test server: JUKORA_TEST_SERVER is not set (scripts/test starts one)";
    CatalogFixture db(CatalogEngine::Server);
    db.AddDiscsAndTracks({{1, "X", "One"}, {2, "Y", "Two"}}, {});
    for (const auto& [title, disc] : {std::pair("a", 1), std::pair("b", 1), std::pair("c", 2)}) {
        CatalogFixture::TrackRow row;
        row.Track = QString::fromLatin1(title);
        row.DiscID = disc;
        db.AddTrack(row);
    }
    // Stands between the window and the server. The fixture goes on talking to the server
    // directly, so it can see what was stored when the window can't.
    const CommitDroppingProxy proxy(db.Path());
    IniFile(IniPath()).WriteString("Settings", "DB", proxy.Address());
    auto w = Start();
    ASSERT_TRUE(w->Workspace().CatalogOpen());
    // A reference to the live layout, so the helpers below keep looking in the right columns if a
    // reload sets them anew.
    const ColumnIndex& cols = w->Workspace().Settings().Columns;
    // "track@disc" of every track row, in grid order.
    const auto shown = [&] {
        // A Track cell that starts with "2" marks a track row; the others are passed over. Taking
        // off that code turns "2a" on disc One into "a@One".
        QStringList rows;
        for (int r = 1; r < w->Workspace().Tracks().RowCount(); ++r)
            if (const QString track = w->Workspace().Tracks().Cell(cols[LogicalColumn::Track], r);
                track.startsWith('2'))
                rows << track.mid(1) + '@' + w->Workspace().Tracks().Cell(cols[LogicalColumn::Disc], r);
        return rows;
    };
    // Makes the track's row the current one, which the commands below act on. With an unknown
    // title the current row stays where it was.
    const auto select = [&](const QString& track) {
        for (int r = 1; r < w->Workspace().Tracks().RowCount(); ++r)
            if (w->Workspace().Tracks().Cell(cols[LogicalColumn::Track], r) == '2' + track)
                w->Workspace().Tracks().SetRow(r);
    };
    ASSERT_EQ(shown(), QStringList({"a@One", "b@One", "c@Two"}));

    select("c");
    // The answer and the error are queued together, as the rename asks for the name first and
    // fails afterwards, at its commit.
    ui.ExpectInput("Edit Disc...", "Please enter the new name for this disc", QString("Renamed"))
        .ExpectError("The connection to the catalog server was lost while the change was being committed; it may "
                     "have been stored. Reload to see.");
    Trigger(*w, "renameDiscAction");
    ui.VerifyDone();
    // Read past the proxy, this shows that the server did carry out the commit and only its answer
    // was lost.
    EXPECT_EQ(db.Scalar("SELECT DiscName FROM Discs WHERE DiscID = 2"), "Renamed") << "the rename was in fact stored";
    // The grid still has the old name, because the reload is put off until a command can reach the
    // server again.
    EXPECT_EQ(shown(), QStringList({"a@One", "b@One", "c@Two"}));

    // Delete Track takes its row out without a reload of its own: the reload
    // that shows the new name is the one that the lost commit asked for.
    const auto deleteTrack = [&](const QString& track) {
        // Each call starts with its own selection, since the row numbers shift when a track is
        // taken out or the grid is reloaded.
        select(track);
        ui.ExpectMessage(Ui::Kind::Confirmation, "Are you sure that you want to delete the track \"" + track + "\"?",
                         Ui::Yes);
        Trigger(*w, "deleteTrackAction");
        ui.VerifyDone();
    };
    deleteTrack("a");
    EXPECT_EQ(shown(), QStringList({"b@One", "c@Renamed"}));

    // Once only: the command after it reads nothing afresh.
    db.Exec("UPDATE Discs SET DiscName = 'Elsewhere' WHERE DiscID = 2");
    deleteTrack("b");
    EXPECT_EQ(shown(), QStringList({"c@Renamed"}));
}

}  // namespace
