/*
 * Runs whole disc scans and compares the rows they leave in Discs and Tracks. A test puts files on
 * the fake X: or CD drive, sets the answers and the messages it expects in order, and then calls
 * Scan. ScanTest runs on both database engines, and tests that hang on a file's locking or on
 * SQLite's triggers skip the server. Further on, one platform deletes files in the middle of a
 * scan, and a second connection writes to the same catalogue while the scan walks its disc.
 */
#include "scan/DiscScan.h"

#include "ScanTestSupport.h"
#include "catalog/Database.h"
#include "catalog/TrackInserter.h"
#include "catalog/Transaction.h"
#include "scan/CollectFiles.h"

#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

const QString Rescan = "This Disc has already been scanned. Do you want to rescan it (and replace any existing data)?";
const QString AddDisc = "Add Disc...";
const QString NamePrompt = "Please enter a name for this disc";

// Each TEST_P of the fixture runs once for each engine; db.OnServer() tells a test which one it
// has.
JUKORA_ON_BOTH_ENGINES(ScanTest);

TEST_P(ScanTest, LocalScanWritesTheRowsOfTheExamples)
{
    // 4500000 / 1024 is 4394.5, stored as 4394. The other two files sit on either side of one Kb:
    // 1024 gives 1 and 1023 gives 0.
    testfiles::WriteSized(OnX("Rock/Queen - Bohemian Rhapsody.mp3"), 4500000);
    testfiles::WriteSized(OnX("Guns N' Roses/Vol. 2/Guns N' Roses.mp3"), 1024);
    testfiles::WriteSized(OnX("music/ROCK/intro.WAV"), 1023);
    ui.ExpectMessage(Ui::Kind::Information, "3 tracks added");
    EXPECT_TRUE(Scan(ScanKind::Local));
    EXPECT_EQ(questions.DriveAsked, 1);
    // A local disc has its drive root both as number and as name.
    EXPECT_EQ(Rows("Discs"), QStringList({"1|X:\\|X:\\"}));
    QStringList rows = Rows("Tracks");
    rows.sort();
    // Columns are file name, disc, artist, track, album, three genres, size and path. The
    // apostrophe becomes "*" in the file name and is dropped from artist and path. The album is
    // the last folder, cut at its dot: "Vol. 2" gives "Vol". The path loses its drive letter, and
    // "music\ROCK" is stored as "Music\Rock".
    EXPECT_EQ(rows, QStringList({
                        "Guns N* Roses.mp3|1|Guns N Roses||Vol|-1|-1|-1|     1 Kb|:\\Guns N Roses\\Vol. 2\\",
                        "Queen - Bohemian Rhapsody.mp3|1|Queen|Bohemian Rhapsody|Rock|-1|-1|-1|  4394 Kb|:\\Rock\\",
                        "intro.WAV|1||Intro|Rock|-1|-1|-1|     0 Kb|:\\Music\\Rock\\",
                    }));
    EXPECT_GE(ui.MaxBusyDepth, 1);
}

TEST_P(ScanTest, FoldersThatCannotBeReadAreNamedAfterTheScan)
{
    testfiles::WriteSized(OnX("ok/a.mp3"), 10);
    for (const char* folder : {"p1", "p2", "p3", "p4"}) {
        testfiles::WriteSized(OnX(QString(folder) + "/b.mp3"), 10);
        platform.Unlistable.insert(QFile::encodeName(OnX(folder)));
    }
    // Named in walk order, which is the folder's listing order.
    std::vector<FolderEntry> listed;
    // Asks the same platform for the listing, because the order of p1 to p4 is the file system's
    // choice.
    ASSERT_TRUE(platform.ListFolder(QFile::encodeName(xDir.path()), listed));
    QStringList named;
    for (const FolderEntry& e : listed)
        if (e.Name != "ok" && named.size() < 3)
            named << OnX(e.Name);
    ui.ExpectMessage(Ui::Kind::Information, "1 tracks added");
    ui.ExpectMessage(Ui::Kind::Warning, "4 folders could not be read: " + named.join(", ") + ", ...");
    EXPECT_TRUE(Scan(ScanKind::Local));
    EXPECT_EQ(UnreadableFoldersWarning({"/m/x"}), "1 folders could not be read: /m/x");
    EXPECT_EQ(UnreadableFoldersWarning({}), "");
    // Long names shown as their start and end, a character of two UTF-16
    // units kept whole or left out.
    const struct {
        QString Folder;
        // Limit in UTF-16 units, the ellipsis included; 0 means no limit. With 7, three units from
        // each end surround the ellipsis: "/m/" and "hij".
        int Longest;
        // With a limit of 5, two units are left for each end, and both cuts would fall inside an
        // emoji, so only "a" and "e" remain. With 6, the start gets two units and the end three,
        // which holds "d" and a whole emoji.
        QString Shown;
    } names[] = {
        {"/m/x", 4, "/m/x"},
        {"/m/abcdefghij", 7, "/m/\u2026hij"},
        {"/m/abcdefghij", 0, "/m/abcdefghij"},
        {"a\U0001F600bcd\U0001F600e", 5, "a\u2026e"},
        {"ab\U0001F600cd\U0001F600", 6, "ab\u2026d\U0001F600"},
    };
    for (const auto& n : names)
        EXPECT_EQ(UnreadableFoldersWarning({n.Folder}, n.Longest), "1 folders could not be read: " + n.Shown)
            << n.Folder.toStdString();
}

TEST_P(ScanTest, CdScanOfAudioTracks)
{
    // The blanks and the line break around the identity must not reach the catalogue: the Discs
    // row below has it trimmed.
    Cd().MediaId = "  49HHV7Eb8UKF3aQiNmu1GR8vKTY-\n";
    Cd().AudioTracks = 12;
    // No root folder, as on a pure audio CD, so the tracks are all there is to add.
    Cd().Root.clear();
    questions.Options->DirAlbum = false;
    ui.ExpectInput(AddDisc, NamePrompt, QString("Pop Hits"));
    ui.ExpectMessage(Ui::Kind::Information, "12 tracks added");
    EXPECT_TRUE(Scan(ScanKind::CD));
    // The name offered for a disc the catalogue does not know yet.
    EXPECT_EQ(ui.LastInputValue, "New Disc");
    EXPECT_EQ(questions.DriveAsked, 0);
    EXPECT_EQ(Rows("Discs"), QStringList({"1|49HHV7Eb8UKF3aQiNmu1GR8vKTY-|Pop Hits"}));
    const QStringList rows = Rows("Tracks");
    ASSERT_EQ(rows.size(), 12);
    // With DirAlbum off the disc's name serves as album, and "Track01" is spread to "Track 01".
    EXPECT_EQ(rows[0], "Track01.cda|1||Track 01|Pop Hits|-1|-1|-1|N/A|:\\");
    EXPECT_EQ(rows[11], "Track12.cda|1||Track 12|Pop Hits|-1|-1|-1|N/A|:\\");

    // With the folder as album (its first-run value) a root track's album is the drive.
    questions.Options->DirAlbum = true;
    // The identity is in the catalogue from the first scan, so the rescan question comes before
    // the name.
    ui.ExpectMessage(Ui::Kind::Warning, Rescan, Ui::Yes);
    ui.ExpectInput(AddDisc, NamePrompt, QString("Pop Hits"));
    ui.ExpectMessage(Ui::Kind::Information, "12 tracks added");
    EXPECT_TRUE(Scan(ScanKind::CD));
    EXPECT_EQ(Rows("Tracks")[0], "Track01.cda|1||Track 01|D:|-1|-1|-1|N/A|:\\");
}

TEST_P(ScanTest, ACdNamedLikeADriveRootIsAskedForAnotherName)
{
    Cd().MediaId = "49HHV7Eb8UKF3aQiNmu1GR8vKTY-";
    Cd().AudioTracks = 2;
    Cd().Root.clear();
    ui.ExpectInput(AddDisc, NamePrompt, QString("Q:\\"));
    ui.ExpectMessage(Ui::Kind::Warning, "The disc name Q:\\ is reserved for local drives");
    // A leading blank and a small letter do not get past the check. The warning repeats the name
    // as typed, blank included.
    ui.ExpectInput(AddDisc, NamePrompt, QString(" x:\\Music"));
    ui.ExpectMessage(Ui::Kind::Warning, "The disc name  x:\\Music is reserved for local drives");
    // Each refused name leads to a new prompt, not to the end of the scan; this one is accepted.
    ui.ExpectInput(AddDisc, NamePrompt, QString("Rock"));
    ui.ExpectMessage(Ui::Kind::Information, "2 tracks added");
    EXPECT_TRUE(Scan(ScanKind::CD));
    EXPECT_EQ(Rows("Discs"), QStringList({"1|49HHV7Eb8UKF3aQiNmu1GR8vKTY-|Rock"}));
}

TEST_P(ScanTest, NewDiscsAreNumberedAfterTheLargest)
{
    db.AddDisc(1, "A", "One");
    db.AddDisc(2, "B", "Two");
    // Leaves a gap from 3 to 6. The new disc gets 7 + 1 = 8, not the first free number.
    db.AddDisc(7, "C", "Seven");
    ui.ExpectMessage(Ui::Kind::Information, "0 tracks added");
    // The drive is empty, yet the scan succeeds and stores its disc row.
    EXPECT_TRUE(Scan(ScanKind::Local));
    EXPECT_EQ(db.Scalar("SELECT DiscID FROM Discs WHERE DiscNo='X:\\'"), "8");
}

TEST_P(ScanTest, RescanReplacesTheDiscUnderItsNumber)
{
    Cd().MediaId = "DISC-A";
    // Takes number 1, so the scanned disc becomes 2 and a rescan that renumbered it would be
    // noticed.
    db.AddDisc(1, "other", "Other Disc");
    testfiles::Write(OnCd("one.mp3"), "1");
    testfiles::Write(OnCd("two.mp3"), "2");
    ui.ExpectInput(AddDisc, NamePrompt, QString("Mine"));
    ui.ExpectMessage(Ui::Kind::Information, "2 tracks added");
    ASSERT_TRUE(Scan(ScanKind::CD));
    ASSERT_EQ(db.Scalar("SELECT DiscID FROM Discs WHERE DiscNo='DISC-A'"), "2");

    // No: nothing changes.
    QFile::remove(OnCd("two.mp3"));
    ui.ExpectMessage(Ui::Kind::Warning, Rescan, Ui::No);
    EXPECT_FALSE(Scan(ScanKind::CD));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "2");

    // A name another disc has ends the scan before anything is deleted.
    ui.ExpectMessage(Ui::Kind::Warning, Rescan, Ui::Yes);
    // Differs from the stored "Other Disc" only in letter case, which is enough to collide.
    ui.ExpectInput(AddDisc, NamePrompt, QString("other disc"));
    ui.ExpectMessage(Ui::Kind::Warning, "The disc name other disc is already in use. Scanning aborted");
    EXPECT_FALSE(Scan(ScanKind::CD));
    // Still the two old rows, although the question was answered with Yes: the name is checked
    // before the delete.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "2");

    // Yes, keeping its own name: the old rows go, the number stays.
    ui.ExpectMessage(Ui::Kind::Warning, Rescan, Ui::Yes);
    // The disc's own name does not count as taken during its rescan.
    ui.ExpectInput(AddDisc, NamePrompt, QString("Mine"));
    ui.ExpectMessage(Ui::Kind::Information, "1 tracks added");
    EXPECT_TRUE(Scan(ScanKind::CD));
    // On a rescan the prompt offers the stored name instead of "New Disc".
    EXPECT_EQ(ui.LastInputValue, "Mine");
    EXPECT_EQ(Rows("Discs"), QStringList({"1|other|Other Disc", "2|DISC-A|Mine"}));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks WHERE DiscID=2"), "1");
}

TEST_P(ScanTest, StoredNameThatWouldCollideIsRefused)
{
    db.AddDisc(1, "other", "Pop");
    Cd().MediaId = "NEW";
    // A stored name ends at its dot, so this one would become "Pop", which disc 1 already has. The
    // warning shows the name as typed.
    ui.ExpectInput(AddDisc, NamePrompt, QString("Pop. Remastered"));
    ui.ExpectMessage(Ui::Kind::Warning, "The disc name Pop. Remastered is already in use. Scanning aborted");
    EXPECT_FALSE(Scan(ScanKind::CD));
    EXPECT_EQ(Rows("Discs").size(), 1);
}

TEST_P(ScanTest, LocalRescanKeepsTheRootAsName)
{
    testfiles::Write(OnX("a.mp3"), "a");
    ui.ExpectMessage(Ui::Kind::Information, "1 tracks added");
    ASSERT_TRUE(Scan(ScanKind::Local));
    testfiles::Write(OnX("b.mp3"), "b");
    // Only the rescan question is expected, no name prompt: a local disc is always named after its
    // root.
    ui.ExpectMessage(Ui::Kind::Warning, Rescan, Ui::Yes);
    ui.ExpectMessage(Ui::Kind::Information, "2 tracks added");
    EXPECT_TRUE(Scan(ScanKind::Local));
    EXPECT_EQ(Rows("Discs"), QStringList({"1|X:\\|X:\\"}));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "2");
}

TEST_P(ScanTest, CancelledQuestionsChangeNothing)
{
    questions.Drive.reset();
    EXPECT_FALSE(Scan(ScanKind::Local));
    // Without a drive the scan ends before the naming options are asked for.
    EXPECT_EQ(questions.NamingAsked, 0);
    questions.Drive = QChar(u'X');
    // With a drive but no options, both kinds of scan end there.
    questions.Options.reset();
    EXPECT_FALSE(Scan(ScanKind::Local));
    EXPECT_FALSE(Scan(ScanKind::CD));
    questions.Options = NamingOptions();
    // nullopt stands for a cancelled name prompt, the last question before anything is written.
    ui.ExpectInput(AddDisc, NamePrompt, std::nullopt);
    EXPECT_FALSE(Scan(ScanKind::CD));
    EXPECT_TRUE(Rows("Discs").isEmpty());
}

TEST_P(ScanTest, DeviceErrorIsShownAndNothingChanges)
{
    Cd().DeviceError = "Cannot open the CD device /dev/sr7: No such file or directory";
    // No name prompt is expected: the device error ends the scan before that question.
    ui.ExpectMessage(Ui::Kind::Error, Cd().DeviceError);
    EXPECT_FALSE(Scan(ScanKind::CD));
    EXPECT_TRUE(Rows("Discs").isEmpty());
}

TEST_P(ScanTest, FailingTrackIsReportedAndSkipped)
{
    db.RefuseTrackInsert("b.mp3");
    testfiles::Write(OnX("a.mp3"), "a");
    testfiles::Write(OnX("b.mp3"), "b");
    testfiles::Write(OnX("c.mp3"), "c");
    questions.Options->DirAlbum = false;
    // The message holds the statement and then its ten values, one to a line in column order.
    ui.ExpectMessage(Ui::Kind::Error,
                     "SQL Error: INSERT INTO Tracks VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)\n'b.mp3'\n'1'\n'B'\n''\n"
                     "''\n'-1'\n'-1'\n'-1'\n'     0 Kb'\n':\\'");
    // The count includes the refused track: three were tried, two are stored.
    ui.ExpectMessage(Ui::Kind::Information, "3 tracks added");
    EXPECT_TRUE(Scan(ScanKind::Local));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "2");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks WHERE FileName='b.mp3'"), "0");
}

// Without a trigger the file engine writes no savepoint per track: SQLite's
// statement rollback undoes the failed one. A trigger that keeps part of its
// statement (RAISE(FAIL)) still gets the savepoint.
TEST_P(ScanTest, FailingTrackIsUndoneAloneWhateverRefusesIt)
{
    if (db.OnServer())
        GTEST_SKIP() << "the server's path is FailingTrackIsReportedAndSkipped";
    // Each pair clears the way and then sets up a refusal. The first trigger fires after the row
    // is in, and RAISE(FAIL) leaves that row, so only a savepoint removes it. The second pair
    // drops Tracks, which also drops that trigger, and refuses b.mp3 by a CHECK; the order of the
    // pairs matters.
    const char* const refusals[][2] = {
        {"DROP TRIGGER IF EXISTS refuse", "CREATE TRIGGER refuse AFTER INSERT ON Tracks WHEN NEW.FileName = 'b.mp3'"
                                          " BEGIN SELECT RAISE(FAIL, 'refused'); END"},
        {"DROP TABLE Tracks", "CREATE TABLE Tracks (FileName TEXT CHECK (FileName <> 'b.mp3'), DiscID INTEGER,"
                              " Artist TEXT, Track TEXT, Album TEXT, Genre1 INTEGER, Genre2 INTEGER,"
                              " Genre3 INTEGER, FileSize TEXT, Path TEXT)"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal[1]);
        // Without its disc row X: is new again, so no rescan question comes up in the second
        // round.
        db.Exec("DELETE FROM Discs");
        db.Exec(refusal[0]);
        db.Exec(refusal[1]);
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
            testfiles::Write(OnX(name), "x");
        questions.Options->DirAlbum = false;
        ui.ExpectMessage(Ui::Kind::Error,
                         "SQL Error: INSERT INTO Tracks VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)\n'b.mp3'\n'1'\n'B'\n''\n"
                         "''\n'-1'\n'-1'\n'-1'\n'     0 Kb'\n':\\'");
        ui.ExpectMessage(Ui::Kind::Information, "3 tracks added");
        EXPECT_TRUE(Scan(ScanKind::Local));
        // The inner query sorts the names so that the joined text does not depend on the order of
        // insertion.
        EXPECT_EQ(db.Scalar("SELECT group_concat(FileName, ' ') FROM (SELECT FileName FROM Tracks ORDER BY 1)"),
                  "a.mp3 c.mp3");
        db.Exec("DELETE FROM Tracks");
    }
}

TEST_P(ScanTest, FailureBeforeTheTracksLeavesTheOldDiscWhole)
{
    testfiles::Write(OnX("a.mp3"), "a");
    ui.ExpectMessage(Ui::Kind::Information, "1 tracks added");
    ASSERT_TRUE(Scan(ScanKind::Local));
    if (db.OnServer())
        db.Exec("ALTER TABLE Discs ADD CONSTRAINT refuse CHECK (false) NOT VALID");
    else
        db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON Discs BEGIN SELECT RAISE(ABORT, 'disc refused'); END");
    ui.ExpectMessage(Ui::Kind::Warning, Rescan, Ui::Yes);
    // The old disc's rows and the new disc belong to one transaction, so the refused insert must
    // also bring back what the rescan deleted. The error itself goes on to the caller.
    EXPECT_THROW(Scan(ScanKind::Local), DbError);
    // The busy state has to be undone on the way out by exception too.
    EXPECT_EQ(ui.BusyDepth, 0);
    EXPECT_EQ(Rows("Discs"), QStringList({"1|X:\\|X:\\"}));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "1");
}

TEST_P(ScanTest, FolderMappedAsACd)
{
    testfiles::Write(OnCd("Live/intro.wav"), "w");
    // The disc number is computed from the listing, so the folder's time is pinned. Packed as an
    // MS-DOS date and time, 12 May 2001 is 21 * 512 + 5 * 32 + 12 = 10924, times 65536, and 10:00
    // adds 10 * 2048. That makes the 715935744 expected below.
    testfiles::SetModified(OnCd("Live"), QDateTime(QDate(2001, 5, 12), QTime(10, 0, 0)));
    ui.ExpectInput(AddDisc, NamePrompt, QString("Folder Disc"));
    ui.ExpectMessage(Ui::Kind::Information, "1 tracks added");
    EXPECT_TRUE(Scan(ScanKind::CD));
    // No media identity and no label: the root listing sum, folder «Live» only.
    EXPECT_EQ(Rows("Discs"), QStringList({"1|" + QString::number(715935744 + 4) + "|Folder Disc"}));
    EXPECT_EQ(Rows("Tracks"), QStringList({"intro.wav|1||Intro|Live|-1|-1|-1|     0 Kb|:\\Live\\"}));
}

TEST_P(ScanTest, BadInputGivesNoMessages)
{
    // Shorter than a 128-byte tag, so artist and track come from the file name: "Short" and
    // "File".
    testfiles::Write(OnX("short - file.mp3"), "too short");
    // A full tag of 3 + 125 bytes with empty fields. It still wins over the file name, so artist
    // and track end up empty and the genre is 0.
    testfiles::Write(OnX("zero - tag.mp3"), QByteArray(10, 'x') + QByteArray("TAG") + QByteArray(125, '\0'));
    // The tag's text is Latin-1, where 0xE9 is "é"; the apostrophe in the artist is dropped.
    testfiles::Write(OnX("tagged.mp3"), QByteArray(10, 'x') + testfiles::Id3Tag("Caf\xe9 Song", "Art'ist", "Alb", 12));
    const QByteArray bad =
        testfiles::WriteRawName(xDir.path(), "bad\xff - name.mp3", testfiles::Id3Tag("From Tag", "", "", 5));
    ASSERT_FALSE(bad.isEmpty());
    testfiles::Write(OnX("locked/x.mp3"), "x");
    chmod(QFile::encodeName(OnX("locked")).constData(), 0);
    symlink(".", QFile::encodeName(OnX("loop")).constData());
    mkfifo(QFile::encodeName(OnX("pipe.mp3")).constData(), 0600);
    questions.Options->DirAlbum = false;
    // Root can read the locked folder and finds x.mp3 in it as a fifth track.
    const QString count = geteuid() == 0 ? "5" : "4";
    ui.ExpectMessage(Ui::Kind::Information, count + " tracks added");
    EXPECT_TRUE(Scan(ScanKind::Local));
    // Permissions are restored before the checks, so that the temporary folder can be removed.
    chmod(QFile::encodeName(OnX("locked")).constData(), 0700);
    unlink(bad.constData());  // QTemporaryDir cannot remove a name it cannot spell
    EXPECT_EQ(db.Scalar("SELECT Track || '/' || Artist FROM Tracks WHERE FileName='short - file.mp3'"), "File/Short");
    EXPECT_EQ(db.Scalar("SELECT Track || '/' || Artist || '/' || Genre1 FROM Tracks WHERE FileName='zero - tag.mp3'"),
              "//0");
    EXPECT_EQ(db.Scalar("SELECT Track || '/' || Artist || '/' || Genre1 FROM Tracks WHERE FileName='tagged.mp3'"),
              QString::fromUtf8("Café Song/Artist/12"));
    // Genre 5 occurs in one tag only, so the badly named file is found without spelling its name
    // in SQL.
    EXPECT_EQ(db.Scalar("SELECT Track || '/' || Genre1 FROM Tracks WHERE Genre1=5"), "From Tag/5");
}

// Deletes one file while its folder is being listed (between reading the
// folder and opening the file) and another once the listing is done.
QString DuringListing;
// Takes the place of the scan's own test for wanted names. It deletes the file as soon as its name
// comes up and still answers yes, so the open that follows finds nothing. The path comes from the
// variable above because the function gets just the name.
bool DeleteThenWant(const QString& name)
{
    if (name == QFileInfo(DuringListing).fileName())
        QFile::remove(DuringListing);
    return name.endsWith(".mp3");
}

class VanishingPlatform : public FakePlatform {
public:
    QString AfterListing;
    bool ListFolder(const QByteArray& folder, std::vector<FolderEntry>& entries, const TailRequest* tails) override
    {
        // Works on a copy, so the caller's request stays as it was and only the name test is
        // exchanged.
        TailRequest deleting = tails ? *tails : TailRequest();
        deleting.Wanted = &DeleteThenWant;
        const bool ok = FakePlatform::ListFolder(folder, entries, &deleting);
        // By now the folder's entries and tags are read, so this file leaves its data behind.
        // Later listings try again and find nothing to delete.
        QFile::remove(AfterListing);
        return ok;
    }
};

TEST(DiscScanVanishing, FilesThatDisappearDuringTheScan)
{
    QTemporaryDir dir;
    CatalogFixture db;
    VanishingPlatform platform;
    FakePlatform::Drive x;
    x.Root = dir.path();
    platform.Drives.insert(u'X', x);
    platform.AfterListing = dir.filePath("Queen - Gone.mp3");
    DuringListing = dir.filePath("Queen - Never.mp3");
    testfiles::Write(platform.AfterListing, QByteArray(10, 'x') + testfiles::Id3Tag("Tagged", "", "", 1));
    testfiles::Write(DuringListing, QByteArray(10, 'x') + testfiles::Id3Tag("Never", "", "", 1));
    ScriptedUi ui;
    StubQuestions questions;
    const QStringList types = {"CDA", "MP3", "WAV", "APP"};
    ScanEnvironment env{ui, platform, db.Conn(), types, u'D', questions};
    ui.ExpectMessage(Ui::Kind::Information, "1 tracks added");
    EXPECT_TRUE(ScanDisc(ScanKind::Local, env));
    // What was read while the file was there is kept; the other was never there to read.
    EXPECT_EQ(db.Scalar("SELECT Track || '/' || FileName FROM Tracks"), "Tagged/Queen - Gone.mp3");
    ui.VerifyDone();
}

}  // namespace

namespace {

// Another program writing the same catalogue while this scan walks its disc.
class ScanBesideAnotherWriter : public ScanTest {
protected:
    void SetUp() override
    {
        // The base comes first, because the second connection needs the catalogue it sets up.
        ScanTest::SetUp();
        other.SetConnectionString(db.ConnectionText());
        other.Open();
    }
    // Runs `sql` on the other connection at the first folder listing.
    void MeanwhileRun(const QStringList& statements)
    {
        meanwhile = statements;
        platform.WhileListing = [this] {
            // The exchange empties the list before the statements run, so later listings find
            // nothing left to do. In a catalogue file these writes get through only while the scan
            // holds no write lock during its walk.
            for (const QString& sql : std::exchange(meanwhile, {})) {
                Query q(other);
                q.Prepare(sql);
                q.Exec();
            }
        };
    }
    // Whether the other program could take the write lock at once (a file's
    // lock: a server's waits for its own lock alone).
    bool OtherCanWrite()
    {
        if (db.OnServer())
            return true;
        // No waiting: a lock held by the scan must show at once as an error. The transaction is
        // left without a commit, so the try changes nothing.
        other.SetBusyTimeout(0);
        try {
            Transaction tx(other);
            return true;
        } catch (const DbError&) {
            return false;
        }
    }
    Connection other;
    QStringList meanwhile;
};
JUKORA_ON_BOTH_ENGINES(ScanBesideAnotherWriter);

TEST_P(ScanBesideAnotherWriter, ANumberTakenMeanwhileGivesTheNextFreeOne)
{
    testfiles::Write(OnX("a.mp3"), "a");
    // Number 1 is free when the scan starts and taken when it comes to write. It must therefore
    // pick its number after the walk, or its track would land on the other program's disc.
    MeanwhileRun({"INSERT INTO Discs VALUES (1, 'elsewhere', 'Other')",
                  "INSERT INTO Tracks VALUES ('o.mp3', 1, '', 'O', '', -1, -1, -1, 'N/A', ':\\')"});
    ui.ExpectMessage(Ui::Kind::Information, "1 tracks added");
    EXPECT_TRUE(Scan(ScanKind::Local));
    EXPECT_EQ(Rows("Discs"), QStringList({"1|elsewhere|Other", "2|X:\\|X:\\"}));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks WHERE FileName='o.mp3' AND DiscID=1"), "1");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks WHERE FileName='a.mp3' AND DiscID=2"), "1");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "2");
}

// A disc or a name that the other program stored meanwhile ends the scan with
// a warning, and this scan writes nothing.
TEST_P(ScanBesideAnotherWriter, ADiscOrNameStoredMeanwhileChangesNothing)
{
    struct Case {
        QString Stored;
        QString Warning;
    };
    const QString identity = "49HHV7Eb8UKF3aQiNmu1GR8vKTY-";
    Cd().MediaId = identity;
    testfiles::Write(OnCd("a.mp3"), "a");
    // The three cases are the same disc identity, the same name in other letter case, and a name
    // equal only once the final dot of "Mine." is cut off.
    for (const Case& c : {Case{"INSERT INTO Discs VALUES (5, '" + identity + "', 'Theirs')",
                               "This Disc has just been scanned by another program. Scanning aborted"},
                          Case{"INSERT INTO Discs VALUES (5, 'elsewhere', 'mine')",
                               "The disc name Mine is already in use. Scanning aborted"},
                          Case{"INSERT INTO Discs VALUES (5, 'elsewhere', 'Mine')",  // as it would be stored
                               "The disc name Mine. is already in use. Scanning aborted"}}) {
        SCOPED_TRACE(c.Warning.toStdString());
        // Disc 5 of the round before has to go, or storing it again would clash.
        db.Exec("DELETE FROM Discs");
        MeanwhileRun({c.Stored});
        // Only the third warning contains "Mine." with its dot, so the warning also tells which
        // name to type.
        ui.ExpectInput(AddDisc, NamePrompt, c.Warning.contains("Mine.") ? QString("Mine.") : QString("Mine"));
        ui.ExpectMessage(Ui::Kind::Warning, c.Warning);
        // Checked while the warning is on screen: a scan still inside its transaction would lock
        // out the other program until the user answers.
        ui.WhileMessage = [&](const QString&) { EXPECT_TRUE(OtherCanWrite()); };
        EXPECT_FALSE(Scan(ScanKind::CD));
        ui.WhileMessage = nullptr;
        // The one row is the other program's.
        EXPECT_EQ(Rows("Discs").size(), 1);
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "0");
    }
}

// The failed tracks' messages come after the commit, in their order, before
// the count: no lock is held while they are shown.
TEST_P(ScanBesideAnotherWriter, FailedTracksAreShownAfterTheCommit)
{
    // The second argument turns the refusal round: every file but b.mp3 fails, which gives two
    // errors whose order can be checked.
    db.RefuseTrackInsert("b.mp3", true);
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
        testfiles::Write(OnX(name), "x");
    QStringList shown;
    ui.WhileMessage = [&](const QString& text) {
        // The second line of an error is the quoted file name. The closing count has a single line
        // and gives an empty string, hence the "" at the end of the comparison.
        shown << text.section('\n', 1, 1);
        EXPECT_TRUE(OtherCanWrite());
        // b.mp3 is already stored when the first message appears.
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "1");
    };
    // In the order of the walk, which is the file system's.
    ScanFiles walk;
    // A walk of its own, made beforehand, gives the order in which the errors must come.
    CollectFiles(platform, "X:\\", fileTypes, walk);
    QStringList failed;
    for (const QString& path : walk.ScanPaths) {
        // Skips the three characters of "X:\".
        const QString name = path.mid(3);
        if (name == "b.mp3")
            continue;
        failed << "'" + name + "'";
        // A root file gets the drive as album here, and its name's first letter in upper case as
        // artist.
        ui.ExpectMessage(Ui::Kind::Error, "SQL Error: " + TrackInserter::Statement + "\n'" + name + "'\n'1'\n'" +
                                              name.left(1).toUpper() +
                                              "'\n''\n'X:'\n'-1'\n'-1'\n'-1'\n'     0 Kb'\n':\\'");
    }
    ui.ExpectMessage(Ui::Kind::Information, "3 tracks added");
    EXPECT_TRUE(Scan(ScanKind::Local));
    EXPECT_EQ(shown, failed + QStringList{""});
}

TEST_P(ScanBesideAnotherWriter, AFileLockedBeyondTheWaitGivesTheEngineMessage)
{
    if (db.OnServer())
        GTEST_SKIP() << "the file's lock wait";
    testfiles::Write(OnX("a.mp3"), "a");
    // A wait of 50 ms keeps the test short; the other side does not let go in that time.
    db.Conn().SetBusyTimeout(50);
    // Holds the write lock during the whole scan.
    Transaction theirs(other);
    try {
        Scan(ScanKind::Local);
        ADD_FAILURE() << "the scan did not fail";
    } catch (const DbError& e) {
        // SQLite's own words reach the caller unchanged.
        EXPECT_EQ(e.Message(), "database is locked");
    }
    // Lets the lock go before the catalogue is read; the scan must have left no disc behind.
    theirs.Commit();
    EXPECT_TRUE(Rows("Discs").isEmpty());
}

}  // namespace
