/*
 * Exercises the whole album build: choosing a folder, clearing it on request, asking for discs,
 * copying files and summing up. Cases write real files into temporary folders, scan them into a
 * catalogue, load the grid and mark rows, in that order, because the build works from marked rows.
 * Expected dialogs are queued with their answers before Build runs, and a callback on an answer
 * can change the fake drive in the middle of a build. The results are then read from the album
 * folder, the list of copies and the settings, which live in the fixture and carry over from one
 * Build to the next.
 */
#include "output/BuildAlbum.h"
#include "OutputTestSupport.h"
#include "output/AlbumFolder.h"
#include "output/AlbumPrompts.h"
#include "output/DiscPresence.h"
#include "platform/Errors.h"

#include <csignal>
#include <sys/resource.h>

namespace {

// Stands in for the folder dialog. An empty Answer acts as a cancelled dialog; Asked and Proposed
// record whether the build opened it and what it offered.
class StubAlbumQuestions : public AlbumQuestions {
public:
    std::optional<AlbumSettings> Answer;
    int Asked = 0;
    AlbumSettings Proposed;
    std::optional<AlbumSettings> AskAlbumFolder(const AlbumSettings& proposed) override
    {
        ++Asked;
        Proposed = proposed;
        return Answer;
    }
};

class BuildAlbumTest : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        // The default reply is the temporary album folder without clearing; cases change Answer
        // before they build.
        folder.Answer = AlbumSettings{albumDir.path(), false};
    }
    bool Build(bool announce = true)
    {
        OutputEnvironment env = Env();
        // The settings and the copies are members passed to the build, so a case can inspect them
        // afterwards, and a second Build starts from the settings the first one left.
        return BuildAlbum(env, settings, folder, copies, announce);
    }
    // Build, expecting it to end in the application-wide error dialog.
    QString BuildFails()
    {
        try {
            Build();
        } catch (const JukoraError& e) {
            return e.Message();
        }
        // This text matches none of the expected messages, so a build that does not throw fails in
        // the caller's comparison.
        return "<no error>";
    }
    QStringList AlbumFiles() const
    {
        // Folders, links and hidden entries are listed as well, so leftovers and wrongly deleted
        // entries both show up.
        return QDir(albumDir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    QString InAlbum(const QString& name) const { return albumDir.filePath(name); }

    AlbumSettings settings;
    StubAlbumQuestions folder;
    QStringList copies;
};

// The closing slash is added here, so the folder is passed without one.
QString ClearQuestion(const QString& folder)
{
    return "You have chosen to clear the destination path for your album. Are you sure that you want to delete all "
           "files from " +
           folder + "/?";
}

const QString NothingCopyable = "No copyable files selected. Please select one or more MP3/WAV Files";

JUKORA_ON_BOTH_ENGINES(BuildAlbumTest);

TEST_P(BuildAlbumTest, CopiesDiscByDiscAskingForEachCd)
{
    Write(cd1.filePath("Rock/Band - Alpha.mp3"), "alpha");
    Write(cd1.filePath("Band - Beta.wav"), "beta");
    Write(cd2.filePath("Jazz/Band - Gamma.mp3"), "gamma");
    Write(xDir.filePath("local/Band - Delta.mp3"), "delta");
    // The count of audio tracks is raised for the first scan and reset before the second, so
    // "Track 1" exists on Disc One alone.
    platform.Drives[u'D'].AudioTracks = 1;
    ScanCd("ID-ONE", cd1.path(), "Disc One");
    platform.Drives[u'D'].AudioTracks = 0;
    ScanCd("ID-TWO", cd2.path(), "Disc Two");
    ScanX();
    Load();
    Mark({"Alpha", "Band - Beta", "Gamma", "Delta", "Track 1"});

    const QString prompt1 = DiscPrompt("Disc One");
    ui.ExpectMessage(Ui::Kind::Warning, prompt1, Ui::Ok);  // Disc Two still in: asked again
    ui.ExpectMessage(Ui::Kind::Warning, prompt1, Ui::Ok, [&] { platform.InsertDisc(u'D', "ID-ONE", cd1.path()); });
    // Refusing Disc Two gives up Gamma but not the build: Delta from the X drive is still copied.
    // The summary then names the missing disc and leaves out the ignored audio track.
    ui.ExpectMessage(Ui::Kind::Warning, DiscPrompt("Disc Two"), Ui::Cancel);
    ui.ExpectMessage(Ui::Kind::Information, "3 files copied but at least one disc was not available");
    EXPECT_TRUE(Build());

    EXPECT_EQ(AlbumFiles(), QStringList({"Band - Alpha.mp3", "Band - Beta.wav", "Band - Delta.mp3"}));
    EXPECT_EQ(Read(InAlbum("Band - Alpha.mp3")), "alpha");
    EXPECT_EQ(copies.size(), 3);
    EXPECT_TRUE(copies.contains(InAlbum("Band - Delta.mp3")));
    // The folder chosen in the dialog is kept in the settings with a closing separator, though the
    // answer had none.
    EXPECT_EQ(settings.AlbumPath, albumDir.path() + "/");
}

TEST_P(BuildAlbumTest, TwoCdsMountedAtOnePlaceAreEachFoundAfresh)
{
    // Both CDs hold a folder that the scan stores as ":\\Rock\\", spelt apart.
    QTemporaryDir mount, shelf;
    Write(mount.filePath("rock/Band - Alpha.mp3"), "alpha");
    ScanCd("ID-ONE", mount.path(), "Disc One");
    // The first folder goes to the shelf before the second is written, so the mount holds one
    // disc's spelling at a time, as a real drive would.
    ASSERT_TRUE(QDir().rename(mount.filePath("rock"), shelf.filePath("rock")));
    Write(mount.filePath("ROCK/Band - Gamma.mp3"), "gamma");
    ScanCd("ID-TWO", mount.path(), "Disc Two");
    Load();
    Mark({"Alpha", "Gamma"});

    // Exchanges the folders first and then reports the new disc, so its files are in place when
    // the build looks again. A failed ASSERT in here leaves the lambda but not the test.
    const auto swap = [&](const QString& out, const QString& in, const QString& id) {
        ASSERT_TRUE(QDir().rename(mount.filePath(out), shelf.filePath(out)));
        ASSERT_TRUE(QDir().rename(shelf.filePath(in), mount.filePath(in)));
        platform.InsertDisc(u'D', id, mount.path());
    };
    // Disc Two was scanned last and is still in, so Disc One is asked for first. After the second
    // swap the folder is "ROCK"; a path remembered from Disc One as "rock" would no longer exist.
    ui.ExpectMessage(Ui::Kind::Warning, DiscPrompt("Disc One"), Ui::Ok, [&] { swap("ROCK", "rock", "ID-ONE"); });
    ui.ExpectMessage(Ui::Kind::Warning, DiscPrompt("Disc Two"), Ui::Ok, [&] { swap("rock", "ROCK", "ID-TWO"); });
    ui.ExpectMessage(Ui::Kind::Information, "2 files copied");
    EXPECT_TRUE(Build());
    EXPECT_EQ(Read(InAlbum("Band - Alpha.mp3")), "alpha");
    EXPECT_EQ(Read(InAlbum("Band - Gamma.mp3")), "gamma");
}

TEST_P(BuildAlbumTest, ACdInTheDriveButNotMountedIsNotPresent)
{
    Write(cd1.filePath("Band - Alpha.mp3"), "alpha");
    ScanCd("ID-ONE", cd1.path(), "Disc One");
    Load();
    Mark({"Alpha"});
    // The id is the right one but the mount path is empty, so the build has to prompt. The
    // callback then inserts the same disc with a path.
    platform.InsertDisc(u'D', "ID-ONE", QString());
    ui.ExpectMessage(Ui::Kind::Warning, DiscPrompt("Disc One"), Ui::Ok,
                     [&] { platform.InsertDisc(u'D', "ID-ONE", cd1.path()); });
    ui.ExpectMessage(Ui::Kind::Information, "1 files copied");
    EXPECT_TRUE(Build());
}

TEST_P(BuildAlbumTest, NothingCopyableOpensNoFolderDialog)
{
    platform.Drives[u'D'].AudioTracks = 2;
    ScanCd("ID-ONE", cd1.path(), "Disc One");
    Load();
    ui.ExpectMessage(Ui::Kind::Warning, NothingCopyable);
    // Nothing is marked in this build, and the next one has just an audio track. Both must stop
    // before the folder question, which Asked confirms at the end.
    EXPECT_FALSE(Build());
    Mark({"Track 1"});
    ui.ExpectMessage(Ui::Kind::Warning, NothingCopyable);
    EXPECT_FALSE(Build());
    EXPECT_EQ(folder.Asked, 0);
}

TEST_P(BuildAlbumTest, CancelledFolderDialogChangesNothing)
{
    Write(xDir.filePath("Band - Alpha.mp3"), "alpha");
    ScanX();
    Load();
    Mark({"Alpha"});
    folder.Answer.reset();
    // These values differ from the fixture's album folder, so the checks can tell the settings
    // being offered to the dialog from the settings being replaced by its answer.
    settings = {"C:\\Old\\", true};
    EXPECT_FALSE(Build());
    EXPECT_EQ(folder.Proposed.AlbumPath, "C:\\Old\\");
    EXPECT_TRUE(folder.Proposed.ClearAlbumPath);
    EXPECT_EQ(settings.AlbumPath, "C:\\Old\\");
    EXPECT_TRUE(AlbumFiles().isEmpty());
}

TEST_P(BuildAlbumTest, AudioTracksAndCopiesInTheSummary)
{
    Write(cd1.filePath("Band - Alpha.mp3"), "alpha");
    platform.Drives[u'D'].AudioTracks = 2;
    ScanCd("ID-ONE", cd1.path(), "Disc One");
    Load();
    Mark({"Alpha", "Track 1", "Track 2"});
    ui.ExpectMessage(Ui::Kind::Information, "1 files copied (2 audio tracks ignored)");
    EXPECT_TRUE(Build());
    // Without announce no summary, and the copies come back.
    ui.ExpectMessage(Ui::Kind::Warning, "The file Band - Alpha.mp3 already exists. Overwrite it?", Ui::Yes);
    // The copy from the first build is still there, hence the overwrite question, and no
    // Information message is queued because announce is false. The list holds one path and not
    // two, so each build starts it afresh.
    EXPECT_TRUE(Build(false));
    EXPECT_EQ(copies, QStringList{InAlbum("Band - Alpha.mp3")});
}

TEST(AlbumSummary, FirstThatApplies)
{
    // The counts are files copied, audio tracks ignored and whether a disc was missing. The
    // missing disc takes precedence: {2, 1, true} says nothing of the audio track. Audio tracks
    // get a text of their own when nothing was copied, as in {0, 2, false}.
    struct Case {
        AlbumCounts Counts;
        const char* Text;
    } cases[] = {
        {{2, 1, true}, "2 files copied but at least one disc was not available"},
        {{0, 0, true}, "0 files copied but at least one disc was not available"},
        {{3, 0, false}, "3 files copied"},
        {{3, 2, false}, "3 files copied (2 audio tracks ignored)"},
        {{0, 2, false}, "No files copied (only audio tracks selected)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlbumSummary(c.Counts), c.Text);
}

TEST_P(BuildAlbumTest, SameNameAsksBeforeOverwriting)
{
    Write(xDir.filePath("One/Band - Same.mp3"), "first");
    Write(xDir.filePath("Two/Band - Same.mp3"), "second");
    ScanX();
    Load();
    // Both rows carry the same name, so they are marked by row and not by title. Row 0 is the
    // header.
    for (int r = 1; r < grid.RowCount(); ++r)
        if (IsTrackRow(grid, columns, r))
            SetMarked(grid, r, true);
    const QString question = "The file Band - Same.mp3 already exists. Overwrite it?";
    // The album folder starts out empty, so the first file goes in without a question and the
    // second one asks. No keeps the first and leaves the count at 1.
    ui.ExpectMessage(Ui::Kind::Warning, question, Ui::No);
    ui.ExpectMessage(Ui::Kind::Information, "1 files copied");
    EXPECT_TRUE(Build());
    const QByteArray kept = Read(InAlbum("Band - Same.mp3"));
    // The target now exists for both rows, so the question comes twice, and both copies count
    // although they end up in one file.
    ui.ExpectMessage(Ui::Kind::Warning, question, Ui::Yes);
    ui.ExpectMessage(Ui::Kind::Warning, question, Ui::Yes);
    ui.ExpectMessage(Ui::Kind::Information, "2 files copied");
    EXPECT_TRUE(Build());
    EXPECT_NE(Read(InAlbum("Band - Same.mp3")), kept);  // the second copy won
    EXPECT_EQ(AlbumFiles().size(), 1);
}

// Rows that share their track name, artist and album in one folder are
// four files, not one file four times.
TEST_P(BuildAlbumTest, RowsOfOneNameCopyTheirOwnFiles)
{
    for (const int row : LoadFourOfOneName())
        SetMarked(grid, row, true);
    ui.ExpectMessage(Ui::Kind::Information, "4 files copied");
    EXPECT_TRUE(Build());
    EXPECT_EQ(AlbumFiles(), QStringList({"a.mp3", "b.mp3", "c.mp3", "d.mp3"}));
    // Each source holds its own name as contents, so a file copied under the wrong name would be
    // noticed here.
    for (const QString name : {"a", "b", "c", "d"})
        EXPECT_EQ(Read(InAlbum(name + ".mp3")), name.toUtf8());
}

// Clearing the folder the marked rows lie in spares every one of their files.
TEST_P(BuildAlbumTest, ClearingTheRowsOwnFolderKeepsAllTheirFiles)
{
    for (const int row : LoadFourOfOneName())
        SetMarked(grid, row, true);
    Write(xDir.filePath("Mix/old.mp3"), "old");
    // Source and album folder are the same here. The clear removes old.mp3, which no marked row
    // refers to, and keeps the four songs.
    folder.Answer = AlbumSettings{xDir.filePath("Mix"), true};
    ui.ExpectMessage(Ui::Kind::Warning, ClearQuestion(xDir.filePath("Mix")), Ui::Yes);
    // The spared songs then meet themselves as targets. Each is asked about and declined, so the
    // summary reports 0 copied and 4 kept.
    for (const QString name : {"a", "b", "c", "d"})
        ui.ExpectMessage(Ui::Kind::Warning, "The file " + name + ".mp3 already exists. Overwrite it?", Ui::No);
    ui.ExpectMessage(Ui::Kind::Information, "0 files copied\n4 files were kept in the album folder: they are the "
                                            "album's own songs or the open catalogue");
    EXPECT_TRUE(Build());
    EXPECT_EQ(QDir(xDir.filePath("Mix")).entryList(QDir::Files, QDir::Name),
              QStringList({"a.mp3", "b.mp3", "c.mp3", "d.mp3"}));
    for (const QString name : {"a", "b", "c", "d"})
        EXPECT_EQ(Read(xDir.filePath("Mix/" + name + ".mp3")), name.toUtf8());
}

// Once another program has scanned the disc anew, a marked row's rowid can
// name another file of the folder: clearing the folder still spares the
// row's own file.
TEST_P(BuildAlbumTest, ClearingAfterTheDiscIsScannedAnewKeepsTheMarkedFile)
{
    LoadMix({"One", "Two"});
    Mark({"One"});
    RescanMixElsewhere({"Two", "One"});
    folder.Answer = AlbumSettings{xDir.filePath("Mix"), true};
    ui.ExpectMessage(Ui::Kind::Warning, ClearQuestion(xDir.filePath("Mix")), Ui::Yes);
    ui.ExpectMessage(Ui::Kind::Warning, "The file one.mp3 already exists. Overwrite it?", Ui::No);
    ui.ExpectMessage(Ui::Kind::Information, "0 files copied\n1 files were kept in the album folder: they are the "
                                            "album's own songs or the open catalogue");
    EXPECT_TRUE(Build());
    // The unmarked two.mp3 is gone and one.mp3 is left. Choosing the file to spare by the stale
    // rowid could have left the other one.
    EXPECT_EQ(QDir(xDir.filePath("Mix")).entryList(QDir::Files), QStringList({"one.mp3"}));
    EXPECT_EQ(Read(xDir.filePath("Mix/one.mp3")), "One");
}

TEST_P(BuildAlbumTest, ClearingDeletesFilesOnly)
{
    Write(xDir.filePath("Band - Alpha.mp3"), "alpha");
    ScanX();
    Load();
    Mark({"Alpha"});
    Write(InAlbum("old.mp3"), "old");
    Write(InAlbum(".hidden"), "h");
    Write(InAlbum("readonly.mp3"), "ro");
    QFile::setPermissions(InAlbum("readonly.mp3"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    Write(InAlbum("sub/inner.mp3"), "inner");
    Write(xDir.filePath("elsewhere.txt"), "kept");
    QFile::link(xDir.filePath("elsewhere.txt"), InAlbum("filelink"));
    // One link leads to a file and one to a folder, both outside the album folder. The clear may
    // remove the first link but must not follow either of them.
    QFile::link(xDir.path(), InAlbum("folderlink"));
    folder.Answer->ClearAlbumPath = true;

    const QString question = "You have chosen to clear the destination path for your album. Are you sure that you "
                             "want to delete all files from " +
                             albumDir.path() + "/?";
    // No refuses the clearing, not the build. The six entries made above stay and Alpha joins
    // them, which makes 7.
    ui.ExpectMessage(Ui::Kind::Warning, question, Ui::No);
    ui.ExpectMessage(Ui::Kind::Information, "1 files copied");
    EXPECT_TRUE(Build());
    EXPECT_EQ(AlbumFiles().size(), 7);

    // Alpha is deleted by the clear before it is copied again, so no overwrite question is queued.
    // The subfolder, the folder link and the read-only file remain.
    ui.ExpectMessage(Ui::Kind::Warning, question, Ui::Yes);
    ui.ExpectMessage(Ui::Kind::Information, "1 files copied");
    EXPECT_TRUE(Build());
    EXPECT_EQ(AlbumFiles(), QStringList({"Band - Alpha.mp3", "folderlink", "readonly.mp3", "sub"}));
    EXPECT_EQ(Read(InAlbum("sub/inner.mp3")), "inner");
    EXPECT_EQ(Read(xDir.filePath("elsewhere.txt")), "kept");
    EXPECT_TRUE(settings.ClearAlbumPath);
}

TEST_P(BuildAlbumTest, ClearingComesBeforeAnyDiscIsAskedFor)
{
    Write(cd1.filePath("Band - Alpha.mp3"), "alpha");
    ScanCd("ID-ONE", cd1.path(), "Disc One");
    Load();
    Mark({"Alpha"});
    // An empty id and path leave the drive without a disc, so the build has to ask for Disc One.
    platform.InsertDisc(u'D', QString(), QString());
    Write(InAlbum("old.mp3"), "old");
    folder.Answer->ClearAlbumPath = true;
    ui.ExpectMessage(Ui::Kind::Warning,
                     "You have chosen to clear the destination path for your album. Are you sure "
                     "that you want to delete all files from " +
                         albumDir.path() + "/?",
                     Ui::Yes);
    ui.ExpectMessage(Ui::Kind::Warning, DiscPrompt("Disc One"), Ui::Cancel);
    ui.ExpectMessage(Ui::Kind::Information, "0 files copied but at least one disc was not available");
    // Build returns true even though nothing was copied; it is false in the cases that stop at the
    // marked rows or at the folder dialog.
    EXPECT_TRUE(Build());
    // The old file is gone although the disc was then refused, which shows that the clear ran
    // before the prompt.
    EXPECT_TRUE(AlbumFiles().isEmpty());
}

TEST_P(BuildAlbumTest, FoldersTheScanRenamedAreFound)
{
    const QStringList files = {"rock and roll/Band - One.mp3",
                               "ROCK/Band - Two.mp3",
                               "Rock/Band - Other.mp3",
                               "Guns N' Roses/Band - Three.mp3",
                               "The \"Best\"/Band - say \"hi\".wav",
                               "Vol. 2/Band - It's Four.mp3"};
    // Each file contains its own relative path, so a copy taken from a folder of similar spelling
    // can be told apart.
    for (const QString& f : files)
        Write(xDir.filePath("music/" + f), f.toUtf8());
    ScanX();
    Load();
    // The titles are the catalogue's spelling, not the disk's: say "hi" is listed as Say  Hi, and
    // It's Four as Its Four. "Other" stays unmarked, so five of the six files are expected.
    Mark({"One", "Two", "Three", "Band - Say  Hi", "Its Four"});
    ui.ExpectMessage(Ui::Kind::Information, "5 files copied");
    EXPECT_TRUE(Build());
    EXPECT_EQ(AlbumFiles(), QStringList({"Band - It's Four.mp3", "Band - One.mp3", "Band - Three.mp3", "Band - Two.mp3",
                                         "Band - say \"hi\".wav"}));
    // ROCK and Rock differ in case alone, and the contents prove that the file came from the
    // first.
    EXPECT_EQ(Read(InAlbum("Band - Two.mp3")), "ROCK/Band - Two.mp3");
    EXPECT_EQ(Read(InAlbum("Band - say \"hi\".wav")), "The \"Best\"/Band - say \"hi\".wav");
}

TEST_P(BuildAlbumTest, AGoneFileEndsTheBuildKeepingEarlierCopies)
{
    Write(xDir.filePath("A/Band - Alpha.mp3"), "alpha");
    Write(xDir.filePath("B/Band - Beta.mp3"), "beta");
    ScanX();
    Load();
    Mark({"Alpha", "Beta"});
    // The file goes after the rows are loaded and marked, so the build still expects it and fails
    // when it comes to open it. Alpha has been copied by then and stays.
    QFile::remove(xDir.filePath("B/Band - Beta.mp3"));
    EXPECT_EQ(BuildFails(), "Cannot open file " + xDir.path() + "/B/Band - Beta.mp3");
    EXPECT_EQ(AlbumFiles(), QStringList{"Band - Alpha.mp3"});
    EXPECT_EQ(Read(InAlbum("Band - Alpha.mp3")), "alpha");
}

TEST_P(BuildAlbumTest, AnAlbumFolderThatCannotBeWritten)
{
    Write(xDir.filePath("Band - Alpha.mp3"), "alpha");
    ScanX();
    Load();
    Mark({"Alpha"});
    Write(albumDir.filePath("plain"), "a file, not a folder");
    // The chosen folder is really a plain file, so no file can be created beneath it and the error
    // names the full target path.
    folder.Answer->AlbumPath = albumDir.filePath("plain");
    EXPECT_EQ(BuildFails(), "Cannot create file " + albumDir.filePath("plain") + "/Band - Alpha.mp3");
    // A letter the drive map does not know is named as written.
    folder.Answer->AlbumPath = "Q:\\Albums";
    EXPECT_EQ(BuildFails(), "Cannot create file Q:\\Albums\\Band - Alpha.mp3");
}

// The file-size limit makes the disk "full" for this process part-way
// through a copy, as a full disk would.
class FileSizeLimit {
public:
    // Lowers the limit for as long as the object lives; the destructor restores both the limit and
    // the signal handler.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // The default action of SIGXFSZ would end the test process. With the signal ignored, a
        // write beyond the limit fails with an error that the code under test can handle.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = saved_;
        // Lowering just the soft limit leaves the hard one alone, so the destructor may raise it
        // again without special rights.
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_P(BuildAlbumTest, ADiskThatFillsUpLeavesNoHalfCopy)
{
    Write(xDir.filePath("A/Band - Small.mp3"), QByteArray(10000, 's'));
    Write(xDir.filePath("B/Band - Large.mp3"), QByteArray(300000, 'l'));
    ScanX();
    Load();
    Mark({"Small", "Large"});
    // Declared outside the block so that the message outlives the limit, which applies to the
    // whole process and should cover no more than the build.
    QString error;
    {
        // 100000 bytes lies between the two songs: the small one of 10000 fits, while the large
        // one of 300000 fails part-way.
        FileSizeLimit limit(100000);
        error = BuildFails();
    }
    EXPECT_EQ(error, "Cannot create file " + InAlbum("Band - Large.mp3"));
    // The part of the large song already written must be gone, while the small one, finished
    // earlier, stays complete.
    EXPECT_EQ(AlbumFiles(), QStringList{"Band - Small.mp3"});
    EXPECT_EQ(Read(InAlbum("Band - Small.mp3")).size(), 10000);
}

TEST_P(BuildAlbumTest, ATargetThatMayNotBeWrittenStaysAsItWas)
{
    Write(xDir.filePath("Band - Alpha.mp3"), "alpha");
    ScanX();
    Load();
    Mark({"Alpha"});
    Write(InAlbum("Band - Alpha.mp3"), "older");
    // The target can be read but not written. Agreeing to overwrite it must not get round that:
    // the build fails and the old contents stay.
    QFile::setPermissions(InAlbum("Band - Alpha.mp3"), QFile::ReadOwner);
    ui.ExpectMessage(Ui::Kind::Warning, "The file Band - Alpha.mp3 already exists. Overwrite it?", Ui::Yes);
    EXPECT_EQ(BuildFails(), "Cannot create file " + InAlbum("Band - Alpha.mp3"));
    EXPECT_EQ(Read(InAlbum("Band - Alpha.mp3")), "older");
    EXPECT_EQ(AlbumFiles().size(), 1);
}

TEST(AlbumFolder, FormsOfTheStoredFolder)
{
    FakePlatform platform;
    // Mapping C to the root tests the shortest result: "C:\\" becomes "/" and not "//".
    platform.Drives.insert(u'C', FakePlatform::Fixed("/"));
    platform.Drives.insert(u'M', FakePlatform::Fixed("/home/me/Music"));
    EXPECT_EQ(NativeAlbumFolder(platform, "C:\\"), "/");
    EXPECT_EQ(NativeAlbumFolder(platform, "M:\\Albums\\New"), "/home/me/Music/Albums/New/");
    EXPECT_EQ(NativeAlbumFolder(platform, "/srv/albums"), "/srv/albums/");
    // A letter without a drive has no native folder, so the result is empty, while the shown form
    // falls back to the stored text.
    EXPECT_EQ(NativeAlbumFolder(platform, "Q:\\"), "");
    EXPECT_EQ(ShownAlbumFolder(platform, "Q:\\x\\"), "Q:\\x\\");
    // The separator follows the style of the text: a backslash after a drive letter, a slash after
    // a Unix path. An existing one is not doubled, and empty text stays empty.
    EXPECT_EQ(WithClosingSeparator("C:\\Albums"), "C:\\Albums\\");
    EXPECT_EQ(WithClosingSeparator("/srv/albums"), "/srv/albums/");
    EXPECT_EQ(WithClosingSeparator(""), "");
    for (const char* ok : {"C:\\", "C:\\x", "/", "/srv"})
        EXPECT_TRUE(IsAlbumFolderText(ok)) << ok;
    // A bare "C:" lacks its backslash, and server shares and relative paths are refused as well.
    for (const char* bad : {"", "C:", "\\\\server\\share", "relative/x"})
        EXPECT_FALSE(IsAlbumFolderText(bad)) << bad;
}

}  // namespace
