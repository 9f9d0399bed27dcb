// A scan that reports its progress and can be cancelled: a cancel before the
// commit leaves every table as it was, and a scan run to its end gives the
// same rows as one without progress.
#include "ScanTestSupport.h"
#include "catalog/Transaction.h"
#include "platform/WorkProgress.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

// Cancels the work when a folder of a given name is listed, and looks at the
// catalogue's lock while the walk goes on.
class CancellingPlatform : public FakePlatform {
public:
    WorkProgress* Progress = nullptr;
    QString CancelAt;     // folder name; empty: never
    QString CatalogText;  // when set, each listing tries to take the write lock
    int LockFreeListings = 0, LockedListings = 0;

    bool ListFolder(const QByteArray& folder, std::vector<FolderEntry>& entries, const TailRequest* tails) override
    {
        if (!CancelAt.isEmpty() && QFileInfo(QFile::decodeName(folder)).fileName() == CancelAt)
            Progress->RequestCancel();
        if (!CatalogText.isEmpty()) {
            Connection other;
            other.SetConnectionString(CatalogText);
            other.Open();
            sqlite3_busy_timeout(other.Handle(), 0);
            try {
                Transaction tx(other);
                ++LockFreeListings;
            } catch (const DbError&) {
                ++LockedListings;
            }
        }
        return FakePlatform::ListFolder(folder, entries, tails);
    }
};

// A function for triggers that cancels the work, half way through the inserts.
void CancelNow(sqlite3_context* context, int, sqlite3_value**)
{
    static_cast<WorkProgress*>(sqlite3_user_data(context))->RequestCancel();
    sqlite3_result_null(context);
}

class ScanCancelTest : public ScanTest {
protected:
    void SetUp() override
    {
        ScanTest::SetUp();
        walkPlatform.Drives = platform.Drives;
        walkPlatform.Progress = &progress;
        for (int f = 0; f < 3; ++f)
            for (int i = 0; i < 40; ++i)
                testfiles::Write(OnX(QString("F%1/Artist - Song %2.mp3").arg(f).arg(i)), "x");
        db.AddDisc(1, "X:\\", "X:\\");
        db.AddTrack({"old.mp3", 1, "Old", "Old Song", "Old Album"});
        db.AddDisc(2, "OTHER", "Other Disc");
        db.AddTrack({"keep.mp3", 2, "Keep", "Keep Song", "Keep Album"});
    }

    // Every table, row by row, as a text to compare whole.
    QString Dump()
    {
        Query genres(db.Conn());
        genres.Prepare("SELECT GenreID, GenreText FROM Genres ORDER BY GenreID");
        genres.Exec();
        QStringList rows = Rows("Discs") + QStringList{"--"} + Rows("Tracks") + QStringList{"--"};
        while (genres.Next())
            rows << genres.ValueText(0) + '|' + genres.ValueText(1);
        return rows.join('\n');
    }

    // A whole scan with progress, as the window runs it: the plan, then the
    // walk and the writing; true when it ran to its end.
    bool ScanWithProgress(ScanKind kind, Ui& workUi)
    {
        ScanEnvironment env{workUi, walkPlatform, db.Conn(), fileTypes, u'D', questions, &progress};
        const auto plan = PlanScan(kind, env);
        if (!plan)
            return false;
        try {
            added = WalkAndWrite(kind, env, *plan).value_or(-1);
        } catch (const WorkCancelled&) {
            return false;
        }
        return true;
    }

    WorkProgress progress;
    CancellingPlatform walkPlatform;
    int added = -1;
};

TEST_P(ScanCancelTest, ACancelDuringTheWalkOfARescanChangesNothing)
{
    const QString before = Dump();
    walkPlatform.CancelAt = "F1";
    ui.ExpectMessage(Ui::Kind::Warning,
                     "This Disc has already been scanned. Do you want to rescan it (and replace any existing data)?",
                     Ui::Yes);
    EXPECT_FALSE(ScanWithProgress(ScanKind::Local, ui));
    EXPECT_EQ(Dump(), before);
    EXPECT_FALSE(progress.BeginCommit());
}

TEST_P(ScanCancelTest, ACancelDuringTheInsertsChangesNothing)
{
    if (GetParam() != CatalogEngine::File)
        GTEST_SKIP() << "the cancel comes from a function of the file engine";
    ASSERT_EQ(sqlite3_create_function(db.Conn().Handle(), "cancel_now", 0, SQLITE_UTF8, &progress, &CancelNow, nullptr,
                                      nullptr),
              SQLITE_OK);
    db.Exec("CREATE TEMP TRIGGER halfway AFTER INSERT ON Tracks WHEN NEW.FileName = 'Artist - Song 7.mp3' "
            "BEGIN SELECT cancel_now(); END");
    const QString before = Dump();
    ui.ExpectMessage(Ui::Kind::Warning,
                     "This Disc has already been scanned. Do you want to rescan it (and replace any existing data)?",
                     Ui::Yes);
    EXPECT_FALSE(ScanWithProgress(ScanKind::Local, ui));
    EXPECT_EQ(Dump(), before);
}

TEST_P(ScanCancelTest, AScanRunToItsEndGivesTheRowsOfOneWithoutProgress)
{
    ui.ExpectMessage(Ui::Kind::Warning,
                     "This Disc has already been scanned. Do you want to rescan it (and replace any existing data)?",
                     Ui::Yes);
    ASSERT_TRUE(ScanWithProgress(ScanKind::Local, ui));
    EXPECT_EQ(added, 120);
    const QString withProgress = Dump();
    const WorkProgress::Snapshot s = progress.Read();
    EXPECT_EQ(s.Caption, "Adding tracks...");
    EXPECT_EQ(s.Count, 120);
    EXPECT_EQ(s.Total, 120);
    EXPECT_FALSE(s.CanCancel);

    ui.ExpectMessage(Ui::Kind::Warning,
                     "This Disc has already been scanned. Do you want to rescan it (and replace any existing data)?",
                     Ui::Yes);
    ui.ExpectMessage(Ui::Kind::Information, "120 tracks added");
    ASSERT_TRUE(Scan(ScanKind::Local));
    EXPECT_EQ(Dump(), withProgress);
}

TEST_P(ScanCancelTest, ACdIsWalkedWithoutTheWriteLockAndCancelledAfterItsWalk)
{
    if (GetParam() != CatalogEngine::File)
        GTEST_SKIP() << "the lock is looked at through the file engine";
    Cd().MediaId = "CDID";
    testfiles::Write(OnCd("A/Artist - Song.mp3"), "x");
    testfiles::Write(OnCd("B/Artist - Other.mp3"), "x");
    walkPlatform.Drives = platform.Drives;
    walkPlatform.CatalogText = db.ConnectionText();
    walkPlatform.CancelAt = "B";  // the walk stops there; the writer sees the cancel before the lock
    ui.ExpectInput("Add Disc...", "Please enter a name for this disc", QString("Pop"));
    const QString before = Dump();
    EXPECT_FALSE(ScanWithProgress(ScanKind::CD, ui));
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(walkPlatform.LockedListings, 0);
    EXPECT_GE(walkPlatform.LockFreeListings, 2);  // the root and B, and A when listed before B
    EXPECT_EQ(progress.Read().Caption, "Scanning Pop...");
    EXPECT_GE(progress.Read().Count, 1);
}

JUKORA_ON_BOTH_ENGINES(ScanCancelTest);

}  // namespace
