/*
 * Checks how catalogue rows reach two players and how a single row is opened. One player gets a
 * list file beside its program and is then started; the other gets the paths as its arguments.
 * Each fixture test writes files to temporary folders, scans them into a catalogue and loads the
 * grid. It then marks rows or sets the current row and calls the code under test. Results are read
 * from the programs the fake platform recorded, the bytes of the list file and the scripted
 * messages. The order matters: files come before the scan, the scan before Load, and Load before
 * Mark, because rows are looked up in the grid.
 */
#include "output/PlayerHandOff.h"
#include "FullDisk.h"
#include "OutputTestSupport.h"
#include "output/AlbumPrompts.h"
#include "output/AlbumQuestions.h"
#include "output/BuildAlbum.h"
#include "output/DiscPresence.h"
#include "output/FolderPattern.h"
#include "output/HandOff.h"
#include "platform/Errors.h"
#include "platform/NativeNames.h"
#include "platform/WorkProgress.h"

namespace {

// Takes the place of the album folder dialog: it ignores the suggested settings and returns Answer
// as it is, so an unset Answer comes back as an empty optional.
class FixedFolder : public AlbumQuestions {
public:
    std::optional<AlbumSettings> Answer;
    std::optional<AlbumSettings> AskAlbumFolder(const AlbumSettings&) override { return Answer; }
};

// Asked when a marked row lies on a CD. Yes copies the selection to an album and plays the copies,
// No goes on without the CD rows, and Cancel ends the hand-off with no further message.
const QString CdQuestion = "The current selection(s) require one or more CDs. Do you want to build these "
                           "selections into an album and play that (If not then CD tracks will be ignored)?";
const QString NoFiles = "No files available for playing";

class PlayerHandOffTest : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        // The contents do not matter, but the files must be there: a player whose path does not
        // exist is passed over without a message.
        Write(playerDir.filePath("winamp"), "#!");
        Write(playerDir.filePath("Jukora.exe"), "#!");
        players.WinAmpPath = playerDir.filePath("winamp");
        players.PlayerPath = playerDir.filePath("Jukora.exe");
        // The list file takes the player's folder and base name, so Jukora.exe leads to
        // Jukora.TRN.
        handOff = playerDir.filePath("Jukora.TRN");
        album.Answer = AlbumSettings{albumDir.path(), false};
    }
    void Send(HandOffTarget target)
    {
        OutputEnvironment env = Env();
        SendSelection(env, players, target, albumSettings, album);
    }
    // Sends the folder of the current row. Marks play no part here, so the row is set first.
    void SendDir(HandOffTarget target, const QString& track)
    {
        grid.SetRow(RowOf(track));
        OutputEnvironment env = Env();
        SendDirectory(env, players, target);
    }
    QStringList Arguments() const
    {
        return platform.Programs.isEmpty() ? QStringList{"<none>"} : platform.Programs.last().Arguments;
    }

    QTemporaryDir playerDir;
    PlayerSettings players;
    QString handOff;
    FixedFolder album;
    AlbumSettings albumSettings;
};

TEST(HandOffFile, NameAndBytes)
{
    // Only an extension in the last part of the path is replaced. The period in the folder v1.2
    // does not count, and the leading period of .jukora does not begin an extension.
    EXPECT_EQ(HandOffFilePath("/opt/players/Jukora.exe"), "/opt/players/Jukora.TRN");
    EXPECT_EQ(HandOffFilePath("/opt/players/jukora"), "/opt/players/jukora.TRN");
    EXPECT_EQ(HandOffFilePath("/opt/v1.2/jukora"), "/opt/v1.2/jukora.TRN");
    EXPECT_EQ(HandOffFilePath("/opt/.jukora"), "/opt/.jukora.TRN");
    // The mode, the number of paths and each path end in CR LF, the last one included, and é is
    // written as the UTF-8 bytes c3 a9. The space after \xa9 also ends that escape: a b directly
    // behind it would be read as one more hex digit.
    EXPECT_EQ(HandOffText("Play", {"/m/a.mp3", "/m/é b.wav"}),
              QByteArray("Play\r\n2\r\n/m/a.mp3\r\n/m/\xc3\xa9 b.wav\r\n"));
    EXPECT_EQ(HandOffText("Random", {"/m/a.mp3"}), QByteArray("Random\r\n1\r\n/m/a.mp3\r\n"));
}

TEST(HandOffFile, AFullDiscKeepsTheOldListAndIsAnError)
{
    FullDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why().toStdString();
    const QString player = disk.FilePath("Jukora.exe");
    // The old list has to be written while there is still room, since Fill() takes the space the
    // next write would need.
    WriteHandOffFile(player, "Play", {"/m/old.mp3"});
    const QByteArray old = HandOffText("Play", {"/m/old.mp3"});
    disk.Fill();
    try {
        WriteHandOffFile(player, "Play", {"/m/a.mp3", "/m/b.mp3"});
        FAIL() << "a list that did not reach the disc passed";
    } catch (const JukoraError& e) {
        EXPECT_EQ(e.Message(), "Cannot write " + disk.FilePath("Jukora.TRN") + ": No space left on device");
    }
    // The failed write must leave the former list whole, byte for byte, neither emptied nor cut
    // short.
    QFile back(disk.FilePath("Jukora.TRN"));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), old);
}

JUKORA_ON_BOTH_ENGINES(PlayerHandOffTest);

TEST_P(PlayerHandOffTest, SelectionToJukoraWritesTheListThenStarts)
{
    // Apostrophes and double quotes in folder names have to pass through the catalogue and into
    // the list or the arguments unchanged.
    Write(xDir.filePath("Guns N' Roses/Band - One.mp3"), "1");
    Write(xDir.filePath("The \"Best\"/Band - Two.wav"), "2");
    ScanX();
    Load();
    Mark({"One", "Two"});
    // Removed after the scan, so the row stays. The list for Jukora names both paths, while Winamp
    // gets only paths[0].
    QFile::remove(xDir.filePath("The \"Best\"/Band - Two.wav"));  // listed all the same
    const QStringList paths = {xDir.path() + "/Guns N' Roses/Band - One.mp3",
                               xDir.path() + "/The \"Best\"/Band - Two.wav"};
    struct Case {
        HandOffTarget Target;
        const char* Mode;
    } cases[] = {{HandOffTarget::JukoraPlay, "Play"}, {HandOffTarget::JukoraRandom, "Random"}};
    for (const Case& c : cases) {
        Send(c.Target);
        EXPECT_EQ(QString::fromUtf8(Read(handOff)), QString::fromUtf8(HandOffText(c.Mode, paths)));
        EXPECT_EQ(platform.Programs.last().Program, players.PlayerPath);
        EXPECT_EQ(Arguments(), QStringList{"Open"});
    }
    // Winamp gets each file that exists as one argument, whatever its name.
    Send(HandOffTarget::WinAmp);
    EXPECT_EQ(platform.Programs.last().Program, players.WinAmpPath);
    EXPECT_EQ(Arguments(), QStringList{paths[0]});
}

TEST_P(PlayerHandOffTest, NamesThatAreNotUtf8GoToThePlayersByTheirBytes)
{
    const QByteArray ff = testfiles::WriteRawName(xDir.path(), "Band - bad\xff.mp3", "1");
    const QByteArray fe = testfiles::WriteRawName(xDir.path(), "Band - bad\xfe.mp3", "2");
    ScanX();
    Load();
    Mark({"Bad%ff", "Bad%fe"});  // titles, cased as any title is
    Send(HandOffTarget::JukoraPlay);
    const QByteArray text = Read(handOff);
    EXPECT_TRUE(text.contains("\r\n" + ff + "\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\n" + fe + "\r\n")) << text.toStdString();
    Send(HandOffTarget::WinAmp);
    QList<QByteArray> arguments;
    // Turned back into raw bytes, since the two names differ only in a byte that is not valid
    // UTF-8. The sort makes the check independent of the order of the rows; fe sorts before ff.
    for (const QString& a : Arguments())
        arguments << NativeBytes(a);
    std::sort(arguments.begin(), arguments.end());
    EXPECT_EQ(arguments, (QList<QByteArray>{fe, ff}));
    // Deleted by their bytes, because Qt's decoded names may not lead back to these files when the
    // temporary folder is cleaned up.
    unlink(ff.constData());
    unlink(fe.constData());
}

TEST_P(PlayerHandOffTest, ANameWithALineBreakIsLeftOutOfTheHandOffFileAndSaidSo)
{
    Write(xDir.filePath("Band - One.mp3"), "1");
    // The line break is in the folder name, so the whole path has to be checked. The list holds
    // one path per line, and a break would split this entry in two and make the count wrong.
    Write(xDir.filePath("x\n/Band - Two.mp3"), "2");
    ScanX();
    Load();
    Mark({"One", "Two"});
    ui.ExpectMessage(Ui::Kind::Warning, "1 files were left out of the play list: their names hold line breaks or "
                                        "other control characters");
    Send(HandOffTarget::JukoraPlay);
    EXPECT_EQ(Read(handOff), HandOffText("Play", {xDir.filePath("Band - One.mp3")}));

    // Now only the row with the line break is marked. Leaving it out empties the list, so the
    // warning about it is followed by the one that nothing can be played.
    SetMarked(grid, RowOf("One"), false);
    ui.ExpectMessage(Ui::Kind::Warning, "1 files were left out of the play list: their names hold line breaks or "
                                        "other control characters");
    ui.ExpectMessage(Ui::Kind::Warning, NoFiles);
    // The first send did start the player; without this the check below would see that start.
    platform.Programs.clear();
    Send(HandOffTarget::JukoraPlay);
    EXPECT_TRUE(platform.Programs.isEmpty());
}

TEST_P(PlayerHandOffTest, NothingMarkedOrPlayerMissing)
{
    Write(xDir.filePath("Band - One.mp3"), "1");
    ScanX();
    Load();
    ui.ExpectMessage(Ui::Kind::Warning, NoFiles);
    Send(HandOffTarget::WinAmp);
    // With a track marked and the player's file absent, the hand-off ends before a start and
    // without a message.
    players.PlayerPath = playerDir.filePath("gone");
    Mark({"One"});
    Send(HandOffTarget::JukoraPlay);  // silently nothing
    EXPECT_TRUE(platform.Programs.isEmpty());
}

TEST_P(PlayerHandOffTest, CdRowsAnsweredNoOrCancel)
{
    Write(cd1.filePath("Band - One.mp3"), "1");
    ScanCd("ID-ONE", cd1.path(), "Disc One");
    Load();
    Mark({"One"});
    // The only marked row is on the CD, so No leaves nothing to play and the second message
    // follows. Cancel below brings no second message.
    ui.ExpectMessage(Ui::Kind::Warning, CdQuestion, Ui::No);
    ui.ExpectMessage(Ui::Kind::Warning, NoFiles);
    Send(HandOffTarget::JukoraPlay);
    ui.ExpectMessage(Ui::Kind::Warning, CdQuestion, Ui::Cancel);
    Send(HandOffTarget::JukoraPlay);
    EXPECT_TRUE(platform.Programs.isEmpty());
    EXPECT_FALSE(QFile::exists(handOff));
}

TEST_P(PlayerHandOffTest, CdRowsAnsweredYesPlayTheAlbumCopies)
{
    Write(cd1.filePath("Band - One.mp3"), "1");
    Write(xDir.filePath("Band - Two.mp3"), "2");
    ScanCd("ID-ONE", cd1.path(), "Disc One");
    ScanX();
    Load();
    Mark({"One", "Two"});
    ui.ExpectMessage(Ui::Kind::Warning, CdQuestion, Ui::Yes);
    Send(HandOffTarget::WinAmp);
    // Both paths lie in the album folder, also that of Two from the fixed drive: the whole
    // selection is copied, not just the CD rows.
    EXPECT_EQ(Arguments(), QStringList({albumDir.path() + "/Band - One.mp3", albumDir.path() + "/Band - Two.mp3"}));
}

// The window copies on a worker that reports to a progress window; a Cancel
// there ends the hand-off with the count and starts nothing.
TEST_P(PlayerHandOffTest, ACancelledAlbumStartsNoPlayer)
{
    Write(cd1.filePath("Band - One.mp3"), "1");
    Write(xDir.filePath("Band - Two.mp3"), "2");
    ScanCd("ID-ONE", cd1.path(), "Disc One");
    ScanX();
    Load();
    Mark({"One", "Two"});
    // An earlier list, there to show that a cancelled hand-off leaves it untouched.
    Write(handOff, "Play\r\n1\r\n/m/old.mp3\r\n");
    for (HandOffTarget target : {HandOffTarget::JukoraPlay, HandOffTarget::WinAmp}) {
        // The previous round copied this file. If it stayed, the next round would meet an
        // overwrite question for it too.
        QFile::remove(albumDir.filePath("Band - One.mp3"));
        Write(albumDir.filePath("Band - Two.mp3"), "old");  // its overwrite question is where Cancel is pressed
        WorkProgress progress;
        int runs = 0;
        // Stands in for the window's worker but runs in the same thread. It has to fill copies and
        // counts, from which the hand-off goes on, and it makes its own environment so that
        // Progress is set for the copying alone.
        const AlbumCopyRun onWorker = [&](const AlbumPlan& plan, QStringList& copies, AlbumCounts& counts) {
            ++runs;
            OutputEnvironment env = Env();
            env.Progress = &progress;
            BusyCursor busy(ui);  // as the progress window holds it
            CopyAlbum(env, plan, copies, counts);
        };
        ui.ExpectMessage(Ui::Kind::Warning, CdQuestion, Ui::Yes);
        // The cancel arrives while the question is open and outweighs its Yes: One is already
        // copied, Two keeps its old contents, and the count is 1 of 2.
        ui.ExpectMessage(Ui::Kind::Warning, "The file Band - Two.mp3 already exists. Overwrite it?", Ui::Yes,
                         [&] { progress.RequestCancel(); });
        ui.ExpectMessage(Ui::Kind::Information, "Album building cancelled: 1 of 2 files copied");
        OutputEnvironment env = Env();
        SendSelection(env, players, target, albumSettings, album, onWorker);
        // Checked in each round, so that a message that never came is reported for the target that
        // missed it.
        ui.VerifyDone();
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(platform.Programs.isEmpty());
        EXPECT_EQ(Read(handOff), "Play\r\n1\r\n/m/old.mp3\r\n");
        EXPECT_EQ(Read(albumDir.filePath("Band - One.mp3")), "1");
        EXPECT_EQ(Read(albumDir.filePath("Band - Two.mp3")), "old");
    }
}

TEST_P(PlayerHandOffTest, AnUnwritableHandOffFileStartsNothing)
{
    Write(xDir.filePath("Band - One.mp3"), "1");
    ScanX();
    Load();
    Mark({"One"});
    // A folder of that name makes the write fail whatever rights the user running the test has.
    // The error must come before the player is started.
    QDir().mkpath(handOff);  // a folder where the file should go
    EXPECT_THROW(Send(HandOffTarget::JukoraPlay), JukoraError);
    EXPECT_TRUE(platform.Programs.isEmpty());
    // Winamp needs no list file, so the folder in its place does not matter and the start itself
    // is reached, which then fails with a message.
    platform.StartFails = true;
    ui.ExpectMessage(Ui::Kind::Error, "Unable to open " + players.WinAmpPath);
    Send(HandOffTarget::WinAmp);
}

TEST_P(PlayerHandOffTest, DirectoryHandOff)
{
    Write(xDir.filePath("rock and roll/Band - One.mp3"), "1");
    Write(xDir.filePath("rock and roll/.Band - Hidden.MP3"), "h");
    Write(xDir.filePath("rock and roll/Band - Two.Wav"), "2");
    Write(xDir.filePath("rock and roll/notes.txt"), "n");
    ScanX();
    Load();
    const QString folder = xDir.path() + "/rock and roll/";
    SendDir(HandOffTarget::JukoraRandom, "One");
    EXPECT_EQ(Arguments(), QStringList{folder});
    // With the settings as they begin, MP3 files are sent and WAV files are not. The extension
    // counts in either case, and a leading period does not hide a file.
    QStringList mp3 = {folder + "Band - One.mp3", folder + ".Band - Hidden.MP3"};
    // Splitting at the line ends gives the mode at 0, the count at 1 and the paths from 2 on. Both
    // lists are sorted because the order of the files in a folder is not part of the check.
    QStringList listed = QString::fromUtf8(Read(handOff)).split("\r\n").mid(2, 2);
    std::sort(listed.begin(), listed.end());
    std::sort(mp3.begin(), mp3.end());
    EXPECT_EQ(listed, mp3);
    EXPECT_TRUE(Read(handOff).startsWith("Random\r\n2\r\n"));

    players.DirSendMP3 = false;
    players.DirSendWAV = true;
    SendDir(HandOffTarget::JukoraPlay, "Two");
    EXPECT_EQ(Read(handOff), HandOffText("Play", {folder + "Band - Two.Wav"}));

    // The other audio files go with the MP3 files once they are catalogued.
    Write(xDir.filePath("rock and roll/Band - Three.flac"), "3");
    // No scan follows these writes, so the files can get into the list only by reading the folder
    // itself, not from catalogue rows.
    Write(xDir.filePath("rock and roll/Band - Four.OPUS"), "4");
    players.DirSendOtherAudio = true;
    SendDir(HandOffTarget::JukoraPlay, "One");
    EXPECT_EQ(Read(handOff), HandOffText("Play", {folder + "Band - Two.Wav"}));  // not without the MP3 files
    players.DirSendMP3 = true;
    players.DirSendWAV = false;
    SendDir(HandOffTarget::JukoraPlay, "One");
    // Two MP3 files and two other audio files make four paths; the WAV file is out again.
    listed = QString::fromUtf8(Read(handOff)).split("\r\n").mid(2, 4);
    std::sort(listed.begin(), listed.end());
    QStringList all = mp3 + QStringList{folder + "Band - Three.flac", folder + "Band - Four.OPUS"};
    std::sort(all.begin(), all.end());
    EXPECT_EQ(listed, all);
    players.DirSendMP3 = false;
    players.DirSendOtherAudio = false;

    // Both kinds off: nothing written, nothing started, no message.
    players.DirSendWAV = false;
    // Clears what the earlier steps left behind, so that an empty result here belongs to this
    // send.
    platform.Programs.clear();
    QFile::remove(handOff);
    SendDir(HandOffTarget::JukoraPlay, "One");
    EXPECT_TRUE(platform.Programs.isEmpty());
    EXPECT_FALSE(QFile::exists(handOff));
    // Winamp takes the folder whatever the settings say.
    SendDir(HandOffTarget::WinAmp, "One");
    EXPECT_EQ(Arguments(), QStringList{folder});
}

TEST_P(PlayerHandOffTest, DirectoryIsTheFolderThatHoldsTheFile)
{
    // Both folders are stored as ":\\Rock\\"; the row's file tells them apart.
    Write(xDir.filePath("ROCK/Band - One.mp3"), "1");
    Write(xDir.filePath("Rock/Band - Two.mp3"), "2");
    ScanX();
    Load();
    SendDir(HandOffTarget::WinAmp, "One");
    EXPECT_EQ(Arguments(), QStringList{xDir.path() + "/ROCK/"});
    SendDir(HandOffTarget::WinAmp, "Two");
    EXPECT_EQ(Arguments(), QStringList{xDir.path() + "/Rock/"});
}

TEST_P(PlayerHandOffTest, DirectoryOfAMissingDisc)
{
    Write(cd1.filePath("Band - One.mp3"), "1");
    ScanCd("ID-ONE", cd1.path(), "Disc One");
    Load();
    // Another disc is in the drive after the scan, so the row's disc is asked for by name. Cancel
    // there leads to the second message.
    platform.InsertDisc(u'D', "OTHER", cd2.path());
    ui.ExpectMessage(Ui::Kind::Warning, DiscPrompt("Disc One"), Ui::Cancel);
    ui.ExpectMessage(Ui::Kind::Warning, "Unable to open directory");
    SendDir(HandOffTarget::WinAmp, "One");
    grid.SetRow(1);  // the root row: nothing
    OutputEnvironment env = Env();
    SendDirectory(env, players, HandOffTarget::WinAmp);
    EXPECT_TRUE(platform.Programs.isEmpty());
}

TEST(FolderPattern, CaseAndPeriods)
{
    // Case is ignored, a leading period is matched by the star, the pattern must cover the whole
    // name, and "*.*" also takes a name without a period.
    EXPECT_TRUE(MatchesPattern("SONG.MP3", "*.mp3"));
    EXPECT_TRUE(MatchesPattern(".hidden.mp3", "*.mp3"));
    EXPECT_FALSE(MatchesPattern("song.mp3.txt", "*.mp3"));
    EXPECT_TRUE(MatchesPattern("README", "*.*"));
}

class OpenSelectedTest : public OutputTest {
protected:
    // Opens the current row, not the marked ones. The title passed along is the program name that
    // appears in the refusal message.
    void Open(const QString& track)
    {
        grid.SetRow(RowOf(track));
        OutputEnvironment env = Env();
        OpenSelectedRow(env, "Jukora Cataloger");
    }
};

JUKORA_ON_BOTH_ENGINES(OpenSelectedTest);

TEST_P(OpenSelectedTest, OpensTheFileFoundOnDisc)
{
    Write(xDir.filePath("ROCK/Band - It's One.mp3"), "1");
    Write(xDir.filePath("Band - Gone.mp3"), "2");
    ScanX();
    Load();
    // The title has lost the apostrophe that the file name keeps, so the path cannot be put
    // together from the title; it must be the one on the disc.
    Open("Its One");
    EXPECT_EQ(platform.Opened, QStringList{xDir.path() + "/ROCK/Band - It's One.mp3"});
    // Deleted after Load, so the row is still there and the search for its file fails. With
    // OpenFails the file is found and only opening it fails, which gives a different message.
    QFile::remove(xDir.filePath("Band - Gone.mp3"));
    ui.ExpectMessage(Ui::Kind::Warning, "Unable to find the file " + xDir.path() + "/Band - Gone.mp3");
    Open("Gone");
    platform.OpenFails = true;
    ui.ExpectMessage(Ui::Kind::Error, "Unable to open " + xDir.path() + "/ROCK/Band - It's One.mp3");
    Open("Its One");
}

TEST_P(OpenSelectedTest, OpensTheRowChosenAmongRowsOfOneName)
{
    const QList<int> rows = LoadFourOfOneName();
    // Stops here on a wrong count, since rows[2] below needs at least three rows.
    ASSERT_EQ(rows.size(), 4);
    // Track name, artist and album are the same in all four rows, so only the row's own file can
    // lead to c.mp3, the third one.
    grid.SetRow(rows[2]);
    OutputEnvironment env = Env();
    OpenSelectedRow(env, "Jukora Cataloger");
    EXPECT_EQ(platform.Opened, QStringList{xDir.filePath("Mix/c.mp3")});
}

TEST_P(OpenSelectedTest, AudioTracksApplicationsAndFolders)
{
    // Set before the scan, which has to find the audio track to store it as "Track 1".
    platform.Drives[u'D'].AudioTracks = 1;
    ScanCd("ID-ONE", cd1.path(), "Disc One");
    // Put straight into the catalogue with no file behind it. The row is refused for its kind, not
    // reported as a missing file.
    db.AddTrack({"Editor.APP", 1, "", "Editor", "", -2, -1, -1, "N/A", ":\\Apps\\"});
    Load();
    ui.ExpectMessage(Ui::Kind::Warning, "Unable to find the file D:\\Track01.cda");
    Open("Track 1");
    ui.ExpectMessage(Ui::Kind::Warning, "This item cannot be opened from within Jukora Cataloger");
    Open("Editor");
    // The root row has no file: nothing is opened and no message is expected.
    grid.SetRow(1);
    OutputEnvironment env = Env();
    OpenSelectedRow(env, "Jukora Cataloger");
    EXPECT_TRUE(platform.Opened.isEmpty());
}

}  // namespace
