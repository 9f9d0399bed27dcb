/*
 * Checks the walk that gathers audio files below a drive-letter folder. The fixture maps letters
 * to a temporary folder through a fake platform, so a path such as X:\SUB\B.MP3 has a real file
 * behind it. CollectFiles fills lists that run in parallel, where one index gives a file's path,
 * size text and tag block, or it hands its finds to a sink as it goes. The tests cover order,
 * choice of files, odd directory entries, CD tracks and the conversion between native and letter
 * paths.
 */
#include "scan/CollectFiles.h"

#include "FakePlatform.h"
#include "TestFiles.h"
#include "catalog/PathForms.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Words looked for inside the extension, letter case aside, so "c.MP3X" matches MP3. APP is
// listed, yet f.app is expected to be left out.
const QStringList FileTypes = {"CDA", "MP3", "WAV", "APP"};

// Lists folders in an order the test gives, as a directory search might.
class OrderedPlatform : public FakePlatform {
public:
    QStringList Order;
    bool ListFolder(const QByteArray& folder, std::vector<FolderEntry>& entries, const TailRequest* tails) override
    {
        const bool ok = FakePlatform::ListFolder(folder, entries, tails);
        // Sorts by position in Order. A name that is not listed has index -1 and comes first, and
        // the stable sort keeps such names in the order they were read.
        std::stable_sort(entries.begin(), entries.end(),
                         [&](const auto& a, const auto& b) { return Order.indexOf(a.Name) < Order.indexOf(b.Name); });
        return ok;
    }
};

class CollectFilesTest : public ::testing::Test {
protected:
    void SetUp() override { Map(u'X', Platform::DriveType::Fixed); }
    // Every letter maps to the same temporary folder, so D: shows the files of X:. Mapping a
    // letter again replaces its drive.
    void Map(QChar letter, Platform::DriveType type)
    {
        FakePlatform::Drive d;
        d.Type = type;
        d.Root = dir.path();
        platform.Drives.insert(letter, d);
    }
    QString At(const QString& rel) const { return dir.filePath(rel); }
    ScanFiles Collect(const QString& folder = "X:\\")
    {
        ScanFiles files;
        CollectFiles(platform, folder, FileTypes, files);
        return files;
    }

    QTemporaryDir dir;
    OrderedPlatform platform;
};

TEST_F(CollectFilesTest, DepthFirstInListingOrder)
{
    testfiles::Write(At("A.MP3"), "a");
    testfiles::Write(At("SUB/B.MP3"), "b");
    testfiles::Write(At("C.WAV"), "c");
    platform.Order = {"A.MP3", "SUB", "C.WAV"};
    // SUB's file stands between its neighbours: a folder is walked where it is met, not after the
    // files beside it.
    EXPECT_EQ(Collect().ScanPaths, QStringList({"X:\\A.MP3", "X:\\SUB\\B.MP3", "X:\\C.WAV"}));
    platform.Order = {"C.WAV", "SUB", "A.MP3"};
    // "X:" without the backslash means the root as well.
    EXPECT_EQ(Collect("X:").ScanPaths, QStringList({"X:\\C.WAV", "X:\\SUB\\B.MP3", "X:\\A.MP3"}));
    EXPECT_EQ(Collect("X:\\SUB").ScanPaths, QStringList({"X:\\SUB\\B.MP3"}));
    EXPECT_TRUE(Collect("").ScanPaths.isEmpty());
}

// What a walk tells its sink, in order.
class RecordingSink : public WalkSink {
public:
    QList<QByteArray> Entered, Unlisted;
    QStringList Files;   // folder, name and tail size
    // Negative means the walk is never stopped.
    int StopAfter = -1;  // folders entered
    void EnterFolder(const QByteArray& folder) override { Entered << folder; }
    void Unreadable(const QByteArray& folder) override { Unlisted << folder; }
    // Empties the batch once it is noted, so a caller that reuses the vector does not hand over
    // the same files twice.
    void Found(std::vector<FoundFile>& found) override
    {
        for (const FoundFile& f : found)
            Files << f.LetterFolder + f.Entry.Name + u' ' + QString::number(f.Entry.Tail.size());
        found.clear();
    }
    bool StopWalk() override { return StopAfter >= 0 && Entered.size() >= StopAfter; }
};

// Folders listed ahead on other threads change nothing the walk gives, nor
// its order: a deep and wide tree, large folders shared out file by file, a
// folder that cannot be listed, a hidden one, and a walk stopped part-way.
TEST_F(CollectFilesTest, FoldersListedAheadKeepTheWalksOrder)
{
    // Writes 6 files in the root and 53 under each of the six A folders: four B folders of 3, one
    // of 40, and last.wav, 324 in all. The B2 folders are the large ones.
    for (int a = 0; a < 6; ++a) {
        testfiles::Write(At(QStringLiteral("%1 first.mp3").arg(a)), QByteArray(200, 'a'));
        for (int b = 0; b < 5; ++b)
            for (int f = 0; f < (b == 2 ? 40 : 3); ++f)
                testfiles::Write(At(QStringLiteral("A%1/B%2/C/%3.mp3").arg(a).arg(b).arg(f)), QByteArray(130 + f, 'x'));
        testfiles::Write(At(QStringLiteral("A%1/last.wav").arg(a)), "w");
    }
    testfiles::Write(At(".hidden/h.mp3"), "h");
    platform.Unlistable.insert(QFile::encodeName(At("A3/B1")));
    // Walks the same tree with listing ahead on or off and returns what the sink noted; the
    // ScanFiles argument is not looked at.
    const auto walk = [&](bool ahead, int stopAfter) {
        platform.ListsAhead = ahead;
        RecordingSink sink;
        sink.StopAfter = stopAfter;
        ScanFiles unused;
        CollectFiles(platform, "X:\\", FileTypes, unused, &sink);
        return sink;
    };
    // -1 walks the whole tree; 9 stops once nine folders have been entered.
    for (const int stopAfter : {-1, 9}) {
        const RecordingSink one = walk(false, stopAfter);
        // Two empty walks would compare equal and prove nothing.
        ASSERT_FALSE(one.Files.isEmpty());
        // Repeated because thread timing changes from run to run; a fault in the order may show
        // only in some rounds.
        for (int round = 0; round < 10; ++round) {
            const RecordingSink many = walk(true, stopAfter);
            EXPECT_EQ(many.Files, one.Files) << stopAfter;
            EXPECT_EQ(many.Entered, one.Entered) << stopAfter;
            EXPECT_EQ(many.Unlisted, one.Unlisted) << stopAfter;
        }
    }
}

TEST_F(CollectFilesTest, WhichFilesAreCollected)
{
    // The expected size text, or nullptr for a file that must not be collected. 1500 bytes give
    // 1500 / 1024 = 1, padded to six places.
    const std::pair<const char*, const char*> files[] = {
        {"a.mp3", "     1 Kb"},
        {"b.Mp3", "     1 Kb"},
        {"c.MP3X", "     1 Kb"},
        {"d.cda", "N/A"},
        {"e.wav", "     1 Kb"},
        {"song.mp3.txt", nullptr},
        {"mp3", nullptr},
        {"f.app", nullptr},
        {".g.mp3", nullptr},
        {".hidden/h.mp3", nullptr},
        {"Sys/Deep/i.WAV", "     1 Kb"},
    };
    for (const auto& [name, size] : files)
        testfiles::WriteSized(At(name), 1500);
    const ScanFiles got = Collect();
    QStringList expected;
    for (const auto& [name, size] : files)
        if (size)
            expected << "X:\\" + QString::fromLatin1(name).replace('/', '\\');
    // Both lists are sorted because the file system decides the listing order.
    QStringList paths = got.ScanPaths;
    paths.sort();
    expected.sort();
    EXPECT_EQ(paths, expected);
    // Goes through the unsorted lists, where path and size still share an index. A .cda shows N/A
    // although this one has 1500 bytes.
    for (int i = 0; i < got.ScanPaths.size(); ++i) {
        const QString name = FileNameOf(got.ScanPaths[i]);
        EXPECT_EQ(got.ScanSizes[i], name == "d.cda" ? "N/A" : "     1 Kb") << name.toStdString();
    }
}

TEST_F(CollectFilesTest, BadEntriesArePassedOverQuietly)
{
    testfiles::Write(At("keep/real.mp3"), "r");
    // Opening a pipe to read its tag would wait for a writer that never comes.
    ASSERT_EQ(mkfifo(QFile::encodeName(At("keep/pipe.mp3")).constData(), 0600), 0);
    ASSERT_EQ(symlink("real.mp3", QFile::encodeName(At("keep/link.mp3")).constData()), 0);
    ASSERT_EQ(symlink("gone.mp3", QFile::encodeName(At("keep/dangling.mp3")).constData()), 0);
    // Points back to the root; a walk that followed it would not end.
    ASSERT_EQ(symlink("..", QFile::encodeName(At("keep/loop")).constData()), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray sockPath = QFile::encodeName(At("keep/sock.mp3"));
    // sun_path is short, so under a long temporary path the socket is left out and the rest of the
    // test still runs.
    if (sockPath.size() < int(sizeof(addr.sun_path))) {
        memcpy(addr.sun_path, sockPath.constData(), sockPath.size());
        EXPECT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    }
    testfiles::Write(At("locked/secret.mp3"), "s");
    chmod(QFile::encodeName(At("locked")).constData(), 0);
    // A name with bytes that are no UTF-8 is still collected.
    const QByteArray badName = testfiles::WriteRawName(dir.path(), "bad\xff.mp3", testfiles::Id3Tag("T", "A", "B", 1));
    ASSERT_FALSE(badName.isEmpty());

    // The clean-up comes straight after the walk, ahead of the checks, so a failed ASSERT leaves
    // nothing that cannot be deleted.
    const ScanFiles got = Collect();
    unlink(badName.constData());  // QTemporaryDir cannot remove a name it cannot spell
    close(sock);
    chmod(QFile::encodeName(At("locked")).constData(), 0700);
    QStringList paths = got.ScanPaths;
    paths.removeAll("X:\\locked\\secret.mp3");  // still readable when the tests run as root
    paths.sort();
    EXPECT_EQ(paths, QStringList({"X:\\bad%FF.mp3", "X:\\keep\\link.mp3", "X:\\keep\\real.mp3"}));
    if (geteuid() != 0) {
        EXPECT_FALSE(got.ScanPaths.contains("X:\\locked\\secret.mp3"));
    }
    // ...under its readable form, and its tag read.
    const int bad = got.ScanPaths.indexOf("X:\\bad%FF.mp3");
    ASSERT_GE(bad, 0);
    EXPECT_EQ(got.TagBlocks[bad].left(3), "TAG");
}

TEST_F(CollectFilesTest, AudioTracksOfACdComeFirstInItsRoot)
{
    Map(u'D', Platform::DriveType::CdRom);
    platform.Drives[u'D'].AudioTracks = 12;
    testfiles::Write(At("Data/x.mp3"), "x");
    const ScanFiles got = Collect("D:\\");
    // Twelve tracks, then the one file.
    ASSERT_EQ(got.ScanPaths.size(), 13);
    EXPECT_EQ(got.ScanPaths[0], "D:\\Track01.cda");
    EXPECT_EQ(got.ScanPaths[11], "D:\\Track12.cda");
    EXPECT_EQ(got.ScanSizes[0], "N/A");
    EXPECT_TRUE(got.TagBlocks[0].isEmpty());
    EXPECT_EQ(got.ScanPaths[12], "D:\\Data\\x.mp3");

    // An audio CD has no file system: the tracks alone.
    platform.Drives[u'D'].Root.clear();
    EXPECT_EQ(Collect("D:\\").ScanPaths.size(), 12);
    // Below the root there are no tracks.
    platform.Drives[u'D'].Root = dir.path();
    EXPECT_EQ(Collect("D:\\Data").ScanPaths, QStringList({"D:\\Data\\x.mp3"}));
}

TEST_F(CollectFilesTest, BackslashInANativeNameRoundTrips)
{
    testfiles::Write(At("AC\\DC/Back\\In Black.mp3"), "x");
    const ScanFiles got = Collect();
    // A native name may hold a backslash but never a slash, and a letter path uses the backslash
    // as separator. Swapping the two characters therefore loses nothing and can be undone.
    ASSERT_EQ(got.ScanPaths, QStringList({"X:\\AC/DC\\Back/In Black.mp3"}));
    EXPECT_EQ(NativePathOf(platform, got.ScanPaths[0]), At("AC\\DC/Back\\In Black.mp3"));
    EXPECT_EQ(LetterPathOf(u'X', dir.path(), At("AC\\DC/Back\\In Black.mp3")), got.ScanPaths[0]);
    EXPECT_EQ(LetterPathOf(u'C', "/", "/home/a\\b"), "C:\\home\\a/b");
    // "/music" is only the beginning of the name "musicals", not a folder above it, so the result
    // is empty.
    EXPECT_EQ(LetterPathOf(u'C', "/music", "/musicals/x"), "");
    EXPECT_EQ(NativePathOf(platform, "X:\\"), dir.path() + "/");
    EXPECT_EQ(NativePathOf(platform, "Q:\\x"), "");
}

TEST_F(CollectFilesTest, FilesOfTwoGigabytesAndMoreKeepTheirTrueSize)
{
    testfiles::WriteSized(At("big.wav"), 3000000000LL);
    // 3000000000 / 1024 is 2929687.5, cut to 2929687. The byte count is above 2147483647, so a
    // signed 32-bit size would go wrong.
    EXPECT_EQ(Collect().ScanSizes, QStringList({"2929687 Kb"}));
}

}  // namespace

namespace {

// The extension test works on the names' bytes: names beyond ASCII, and type
// words that only a text comparison handles, give the same files.
TEST_F(CollectFilesTest, ExtensionsBeyondAscii)
{
    for (const char* name : {"Café.mP3", "Ünïcode.wav", "x.MP3é", "y.éWAV", "z.wäv", "Mp3.é"})
        testfiles::WriteSized(At(QString::fromUtf8(name)), 10);
    QStringList paths = Collect().ScanPaths;
    // QString sorts by code unit, so "Ü" (U+00DC) comes after the plain "x" and "y".
    paths.sort();
    const QStringList expected = {QString::fromUtf8("X:\\Café.mP3"), QString::fromUtf8("X:\\x.MP3é"),
                                  QString::fromUtf8("X:\\y.éWAV"), QString::fromUtf8("X:\\Ünïcode.wav")};
    EXPECT_EQ(paths, expected);

    ScanFiles files;
    // A type word beyond ASCII must still match without regard to case: "ÉWAV" finds "éWAV".
    CollectFiles(platform, "X:\\", {"ÉWAV", "APP"}, files);
    EXPECT_EQ(files.ScanPaths, QStringList({QString::fromUtf8("X:\\y.éWAV")}));
}

}  // namespace
