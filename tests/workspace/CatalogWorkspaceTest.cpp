#include "workspace/CatalogWorkspace.h"
#include "CatalogFixture.h"
#include "FakePlatform.h"
#include "ScriptedUi.h"
#include "TestFiles.h"
#include "browser/TrackLoad.h"
#include "catalog/ConnectionString.h"
#include "platform/IniFile.h"
#include "platform/SafeWrite.h"
#include "scan/ScanQuestions.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A workspace over a small file catalogue, laid out as the window starts:
// the columns of an empty settings file.
class CatalogWorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.AddDisc(1, QStringLiteral("N1"), QStringLiteral("Rock CD"));
        db.AddDisc(2, QStringLiteral("N2"), QStringLiteral("Jazz CD"));
        AddTrack(1, QStringLiteral("Alpha"), QStringLiteral("Band"), QStringLiteral(":\\Rock\\"));
        AddTrack(1, QStringLiteral("Beta"), QStringLiteral("Band"), QStringLiteral(":\\Rock\\"));
        AddTrack(2, QStringLiteral("Gamma"), QStringLiteral("Trio"), QStringLiteral(":\\"));
        AddTrack(2, QStringLiteral("Alpha"), QStringLiteral("Band"), QStringLiteral(":\\"));
        ws.Settings().Read(IniFile(db.Folder() + QStringLiteral("/none.ini")), db.Folder(), QSize(1280, 800),
                           ws.Tracks());
        ws.SetSettingsPath(db.Folder() + QStringLiteral("/Jukora.ini"));
        ws.Settings().CatalogPath = db.Path();
        ws.SetGridHeaders();
    }
    void TearDown() override { ui.VerifyDone(); }

    void AddTrack(qint64 disc, const QString& title, const QString& artist, const QString& path)
    {
        CatalogFixture::TrackRow row;
        row.DiscID = disc;
        row.Track = title;
        row.Artist = artist;
        row.Album = QStringLiteral("Album");
        row.Path = path;
        row.FileName = title + QStringLiteral(".mp3");
        db.AddTrack(row);
    }
    void Open() { ASSERT_TRUE(ws.OpenCatalog(db.ConnectionText())); }
    // One logical column of every body row of a grid.
    QStringList Cells(const TrackGrid& grid, LogicalColumn column) const
    {
        QStringList out;
        for (int r = 1; r < grid.RowCount(); ++r)
            out << grid.Cell(ws.Columns()[column], r);
        return out;
    }
    static FindCriteria Text(const QString& text)
    {
        FindCriteria c;
        c.Text = text;
        return c;
    }

    CatalogFixture db;
    ScriptedUi ui;
    FakePlatform platform;
    CatalogWorkspace ws{ui, platform};
};

TEST_F(CatalogWorkspaceTest, OpensLoadsByDiscAndReportsTheCatalogueBeforeItsRows)
{
    QStringList order;
    QObject::connect(&ws, &CatalogWorkspace::CatalogChanged, [&] { order << "catalog"; });
    QObject::connect(&ws, &CatalogWorkspace::LoadStarting, [&] { order << "start"; });
    QObject::connect(&ws, &CatalogWorkspace::RowsReset, [&] { order << "rows"; });
    QObject::connect(&ws, &CatalogWorkspace::StatusChanged, [&](const QString&) { order << "status"; });
    QObject::connect(&ws, &CatalogWorkspace::LoadEnded, [&] { order << "end"; });
    Open();
    EXPECT_EQ(order, QStringList({"catalog", "start", "rows", "status", "end"}));
    EXPECT_TRUE(ws.CatalogOpen());
    EXPECT_EQ(ws.OpenCatalogName(), QStringLiteral("FileCatalog.mdb"));
    EXPECT_EQ(ws.SortOrder().SortMode, SortModeOf(LogicalColumn::Disc));
    EXPECT_EQ(ws.KeptCatalog(), db.Path());
    EXPECT_TRUE(ws.TracksLoaded());
}

TEST_F(CatalogWorkspaceTest, AFailedOpenWarnsWithWhyTheCatalogueIsMissingAndKeepsTheLastOne)
{
    Open();
    ws.Settings().CatalogPath = db.Folder() + QStringLiteral("/missing.mdb");
    QSignalSpy changed(&ws, &CatalogWorkspace::CatalogChanged);
    bool closedBeforeTheWarning = false;
    ui.ExpectMessage(Ui::Kind::Warning,
                     OpenFailureMessage(OpenOutcome::CannotConnect, ws.Settings().CatalogPath) +
                         QStringLiteral("\n\nno template"),
                     Ui::Ok, [&] { closedBeforeTheWarning = changed.count() == 1 && !ws.CatalogOpen(); });
    EXPECT_FALSE(ws.OpenCatalog(DataSourceText(ws.Settings().CatalogPath), QStringLiteral("no template")));
    EXPECT_TRUE(closedBeforeTheWarning);
    EXPECT_EQ(ws.Tracks().RowCount(), 2);
    EXPECT_EQ(ws.OpenCatalogName(), QString());
    EXPECT_EQ(ws.KeptCatalog(), db.Path());
}

TEST_F(CatalogWorkspaceTest, AFailedLoadStillEndsTheLoad)
{
    Open();
    db.Exec(QStringLiteral("DROP TABLE Tracks"));
    QSignalSpy started(&ws, &CatalogWorkspace::LoadStarting);
    QSignalSpy ended(&ws, &CatalogWorkspace::LoadEnded);
    EXPECT_ANY_THROW(ws.Reload());
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(CatalogWorkspaceTest, FindUnderThePathSortGivesWayToTheSecondColumnAndShowsTheResults)
{
    Open();
    ws.SortBy(LogicalColumn::Path);
    ASSERT_EQ(ws.SortOrder().SortMode, SortModeOf(LogicalColumn::Path));
    QSignalSpy shown(&ws, &CatalogWorkspace::ShownChanged);
    QSignalSpy status(&ws, &CatalogWorkspace::StatusChanged);
    ASSERT_TRUE(ws.Find(Text(QStringLiteral("alpha"))));
    EXPECT_EQ(ws.Shown(), CatalogWorkspace::Showing::FindResults);
    EXPECT_EQ(&ws.GridInView(), &ws.SearchRows());
    EXPECT_EQ(ws.SortOrder().SortMode, SortModeOf(SortColumnFor(ws.Columns(), 2, false)));
    EXPECT_EQ(ws.SearchRows().RowCount(), 3);
    EXPECT_GE(shown.count(), 1);
    // The last word on the status line is the results', not the track grid's.
    EXPECT_EQ(status.last().at(0).toString(), SelectionStatusText(ws.SearchRows(), ws.Columns()));
}

TEST_F(CatalogWorkspaceTest, ASortWhileResultsAreShownSearchesAgainWithTheKeptCriteria)
{
    Open();
    ASSERT_TRUE(ws.Find(Text(QStringLiteral("alpha"))));
    // The window keeps its dialog's criteria as they are now, even after a Cancel.
    ws.KeepFindCriteria(Text(QStringLiteral("gamma")));
    ws.SortBy(LogicalColumn::Artist);
    EXPECT_EQ(ws.Shown(), CatalogWorkspace::Showing::FindResults);
    EXPECT_EQ(ws.SearchRows().RowCount(), 2);
    EXPECT_TRUE(Cells(ws.SearchRows(), LogicalColumn::Track)[0].endsWith(QStringLiteral("Gamma")));

    // When the search again finds nothing, all tracks show, then the message.
    ws.KeepFindCriteria(Text(QStringLiteral("nothing like it")));
    ui.ExpectMessage(Ui::Kind::Information, QStringLiteral("Unable to find any matches"), Ui::Ok,
                     [&] { EXPECT_FALSE(ws.SearchShown()); });
    ws.SortBy(LogicalColumn::Track);
    EXPECT_EQ(&ws.GridInView(), &ws.Tracks());
}

TEST_F(CatalogWorkspaceTest, DuplicatesKeepTheirGroupsUntilAllTracksShowAgain)
{
    Open();
    ASSERT_TRUE(ws.FindDuplicates({}));
    ASSERT_TRUE(ws.DuplicatesShown());
    EXPECT_EQ(ws.ShownGroups().Count(), 1);
    ws.MarkAllButFirstCopies();
    int marked = 0;
    for (int r = 1; r < ws.SearchRows().RowCount(); ++r)
        marked += IsMarked(ws.SearchRows(), r);
    EXPECT_EQ(marked, 1);

    ws.SortBy(LogicalColumn::Artist);  // searched again: the groups stay
    EXPECT_EQ(ws.ShownGroups().Count(), 1);
    ws.ShowAllTracks(false);
    EXPECT_FALSE(ws.SearchShown());
    EXPECT_EQ(ws.ShownGroups().Count(), 0);
    ws.MarkAllButFirstCopies();  // nothing to mark while no duplicates show
}

TEST_F(CatalogWorkspaceTest, ShowingAllTracksFromTheMenuCarriesTheResultsWidthsBack)
{
    Open();
    ASSERT_TRUE(ws.Find(Text(QStringLiteral("a"))));
    const int col = ws.Columns()[LogicalColumn::Album];
    ws.SearchRows().SetColWidth(col, 123);
    ws.ShowAllTracks(false);
    EXPECT_NE(ws.Tracks().ColWidth(col), 123);
    ASSERT_TRUE(ws.Find(Text(QStringLiteral("a"))));
    ws.SearchRows().SetColWidth(col, 123);
    ws.ShowAllTracks(true);
    EXPECT_EQ(ws.Tracks().ColWidth(col), 123);
}

TEST_F(CatalogWorkspaceTest, DeletingTheCurrentTrackAsksFirst)
{
    Open();
    const auto rowOf = [&](const QString& title) {
        for (int r = 1; r < ws.Tracks().RowCount(); ++r)
            if (IsTrackRow(ws.Tracks(), ws.Columns(), r) && RowTexts(ws.Tracks(), ws.Columns(), r).Track == title)
                return r;
        return 0;
    };
    ws.Tracks().SetRow(rowOf(QStringLiteral("Gamma")));
    const QString question = QStringLiteral("Are you sure that you want to delete the track \"Gamma\"?");
    ui.ExpectMessage(Ui::Kind::Confirmation, question, Ui::No);
    ws.DeleteCurrentTrack();
    EXPECT_NE(rowOf(QStringLiteral("Gamma")), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM Tracks")), QStringLiteral("4"));

    QSignalSpy status(&ws, &CatalogWorkspace::StatusChanged);
    ui.ExpectMessage(Ui::Kind::Confirmation, question, Ui::Yes);
    ws.DeleteCurrentTrack();
    EXPECT_EQ(rowOf(QStringLiteral("Gamma")), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM Tracks")), QStringLiteral("3"));
    EXPECT_EQ(status.count(), 1);
}

TEST_F(CatalogWorkspaceTest, ExportRefusesTheCatalogueFileAndSaysWhatItWrote)
{
    Open();
    QSignalSpy notice(&ws, &CatalogWorkspace::Notice);
    ui.ExpectSaveFile(db.Path());
    ui.ExpectMessage(Ui::Kind::Warning, ProtectedFiles{db.Path(), ws.SettingsPath()}.RefusalFor(db.Path()));
    ws.ExportInView(false, ExportFormat::Csv);
    EXPECT_EQ(notice.count(), 0);

    const QString file = db.Folder() + QStringLiteral("/out.csv");
    ui.ExpectSaveFile(file);
    ws.ExportInView(false, ExportFormat::Csv);
    ASSERT_EQ(notice.count(), 1);
    EXPECT_EQ(notice.last().at(0).toString(), QStringLiteral("4 tracks exported to ") + file);
    EXPECT_TRUE(QFileInfo::exists(file));
}

// A local scan of the drive given, named as on a first run.
class ScanOf : public ScanQuestions {
public:
    explicit ScanOf(QChar drive) : drive_(drive) {}
    std::optional<QChar> ChooseLocalDrive(QChar) override { return drive_; }
    std::optional<NamingOptions> AskNamingOptions() override { return NamingOptions(); }

private:
    QChar drive_;
};

// The grid that was loaded shows the disc a scan wrote; a workspace that
// never loaded one (a command's) is not made to load it.
TEST_F(CatalogWorkspaceTest, AScanReloadsTheGridOnlyWhenOneWasLoaded)
{
    QTemporaryDir x, y;
    testfiles::WriteSized(x.filePath(QStringLiteral("Band - Delta.mp3")), 10);
    testfiles::WriteSized(y.filePath(QStringLiteral("Band - Omega.mp3")), 10);
    platform.Drives.insert(u'X', FakePlatform::Fixed(x.path()));
    platform.Drives.insert(u'Y', FakePlatform::Fixed(y.path()));
    Open();
    QSignalSpy reset(&ws, &CatalogWorkspace::RowsReset);
    ScanOf driveX(u'X');
    ui.ExpectMessage(Ui::Kind::Information, QStringLiteral("1 tracks added"));
    const CatalogWorkspace::ScanOutcome scanned = ws.Scan(ScanKind::Local, driveX);
    EXPECT_EQ(scanned.Added, 1);
    EXPECT_FALSE(scanned.Cancelled);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_TRUE(Cells(ws.Tracks(), LogicalColumn::Track).contains(QStringLiteral("2Delta")))
        << Cells(ws.Tracks(), LogicalColumn::Track).join('|').toStdString();

    CatalogWorkspace command(ui, platform);
    ASSERT_TRUE(command.ConnectCatalog(db.ConnectionText()));
    QSignalSpy loads(&command, &CatalogWorkspace::LoadStarting);
    ScanOf driveY(u'Y');
    ui.ExpectMessage(Ui::Kind::Information, QStringLiteral("1 tracks added"));
    EXPECT_EQ(command.Scan(ScanKind::Local, driveY).Added, 1);
    EXPECT_EQ(loads.count(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM Tracks")), QStringLiteral("6"));
}

}  // namespace
