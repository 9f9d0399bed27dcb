#include "platform/LinuxPlatform.h"
#include "platform/NativeNames.h"

#include "platform/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Type = Platform::DriveType;

// A six-track CD whose MusicBrainz id is known.
DiscToc SixTracks()
{
    DiscToc toc;
    toc.First = 1;
    toc.Last = 6;
    // The lead-out comes first and the starts of tracks 1 to 6 follow, which makes seven offsets
    // for six tracks.
    toc.Offsets = {95462, 150, 15363, 32314, 46592, 63414, 80489};
    toc.AudioTracks = 6;
    return toc;
}

DriveMap MapOf(std::initializer_list<std::pair<QChar, DriveMapEntry>> entries)
{
    DriveMap map;
    for (const auto& [letter, entry] : entries)
        map.Entries.insert(letter, entry);
    return map;
}

TEST(LinuxPlatform, MediaIdentityAndTracksFromTheTableOfContents)
{
    QStringList asked;
    // The reader below captures this by reference, so changing it later acts like changing the
    // disc in the drive.
    std::optional<DiscToc> toc = SixTracks();
    LinuxPlatform p(MapOf({{u'D', {Type::CdRom, "/dev/sr0"}}}), [&](const QString& device) {
        asked << device;
        return toc;
    });
    // An empty mount list keeps the machine's own mounts out of the test.
    p.SetMountSource([] { return QList<MountedFileSystem>(); });
    EXPECT_EQ(p.MediaIdentity(u'd'), "49HHV7Eb8UKF3aQiNmu1GR8vKTY-");
    EXPECT_EQ(p.AudioTrackCount(u'D'), 6);
    // Two queries, two reads: the table is read anew each time, so a changed disc is noticed. The
    // lower-case letter reached the same drive.
    EXPECT_EQ(asked, QStringList({"/dev/sr0", "/dev/sr0"}));
    EXPECT_EQ(p.NativeRoot(u'D'), "");  // an audio CD mounts nothing

    // A data disc has tracks but no audio: no identity, no track files.
    toc->AudioTracks = 0;
    EXPECT_EQ(p.MediaIdentity(u'D'), "");
    EXPECT_EQ(p.AudioTrackCount(u'D'), 0);
    // No table at all, as with an empty drive, gives no identity and no error.
    toc.reset();
    EXPECT_EQ(p.MediaIdentity(u'D'), "");
    // The kind comes from the map and not from the disc, so it holds with nothing readable in the
    // drive. A letter that is not in the map has no root.
    EXPECT_EQ(p.DriveKind(u'D'), Type::CdRom);
    EXPECT_EQ(p.DriveKind(u'Q'), Type::NoRoot);
}

TEST(LinuxPlatform, DeviceThatCannotBeOpened)
{
    // No reader is passed, so the platform's own one tries to open the path.
    LinuxPlatform p(MapOf({{u'D', {Type::CdRom, "/dev/no-such-cd"}}}));
    try {
        p.MediaIdentity(u'D');
        // Reached only if nothing was thrown; FAIL() records the failure and returns.
        FAIL() << "no error";
    } catch (const JukoraError& e) {
        EXPECT_TRUE(e.Message().contains("/dev/no-such-cd")) << e.Message().toStdString();
    }
}

TEST(LinuxPlatform, FolderMappedAsACdHasNoDevice)
{
    QTemporaryDir dir;
    int reads = 0;
    // M is of the CD type but names a folder, so its root is that folder and the reader must not
    // be called for it.
    LinuxPlatform p(MapOf({{u'M', {Type::CdRom, dir.path()}}, {u'C', {Type::Fixed, "/"}}}), [&](const QString&) {
        ++reads;
        return std::optional<DiscToc>();
    });
    p.SetMountSource([] { return QList<MountedFileSystem>(); });
    EXPECT_EQ(p.NativeRoot(u'M'), dir.path());
    EXPECT_EQ(p.MediaIdentity(u'M'), "");
    EXPECT_EQ(p.AudioTrackCount(u'M'), 0);
    EXPECT_EQ(p.VolumeLabel(u'M'), "");
    EXPECT_EQ(p.VolumeLabel(u'C'), "");
    EXPECT_EQ(reads, 0);
    // A letter that is no CD drive has no CD device to ask.
    EXPECT_THROW(p.MediaIdentity(u'C'), JukoraError);
    EXPECT_THROW(p.MediaIdentity(u'Q'), JukoraError);
    // Unlike the identity, the track count of a drive that is no CD is simply 0.
    EXPECT_EQ(p.AudioTrackCount(u'C'), 0);
}

TEST(LinuxPlatform, MountPointAndLabelOfTheCdDevice)
{
    QTemporaryDir dir;
    const QString device = dir.filePath("sr0");
    // An ordinary file plays the device, so the label link has something to point to. The
    // temporary QFile closes it again at the end of the statement.
    QFile(device).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("labels");
    // The link's name is the label and its target the device. The space is written as the four
    // characters \x20 and has to be decoded for the label.
    ASSERT_TRUE(QFile::link(device, dir.filePath("labels/MY\\x20DISC")));
    LinuxPlatform p(MapOf({{u'D', {Type::CdRom, "/dev/sr0"}}, {u'E', {Type::CdRom, dir.filePath("mnt")}}}),
                    [](const QString&) { return std::optional<DiscToc>(); });
    p.SetLabelFolder(dir.filePath("labels"));
    p.SetMountSource([&] {
        return QList<MountedFileSystem>{{"/media/cdrom", "/dev/sr0", "iso9660", true},
                                        {dir.filePath("mnt"), device, "iso9660", true}};
    });
    EXPECT_EQ(p.NativeRoot(u'D'), "/media/cdrom");
    // A folder that is a mount point has the label of what is mounted there.
    EXPECT_EQ(p.VolumeLabel(u'E'), "MY DISC");
}

TEST(MusicBrainzDiscId, RejectsInconsistentTables)
{
    DiscToc toc = SixTracks();
    // Six offsets are left where six tracks and the lead-out need seven.
    toc.Offsets.pop_back();
    EXPECT_EQ(MusicBrainzDiscId(toc), "");
    EXPECT_EQ(MusicBrainzDiscId(DiscToc{}), "");
}

TEST(ListNativeFolder, KindsOfEntries)
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    QFile f(dir.filePath("file.mp3"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("12345");
    f.close();
    QDir(dir.path()).mkdir("sub");
    // Link targets are relative and so resolve within the folder that holds the links.
    ASSERT_EQ(symlink("file.mp3", (root + "/link.mp3").constData()), 0);
    ASSERT_EQ(symlink("sub", (root + "/sublink").constData()), 0);
    std::vector<FolderEntry> entries;
    ASSERT_TRUE(ListNativeFolder(root, entries));
    // The map sorts by name, so the checks don't depend on the order in which the folder is read.
    QMap<QString, FolderEntry> byName;
    for (const auto& e : entries)
        byName.insert(e.Name, e);
    EXPECT_EQ(byName.keys(), QStringList({"file.mp3", "link.mp3", "sub", "sublink"}));
    EXPECT_EQ(byName["file.mp3"].Type, FolderEntry::Kind::File);
    EXPECT_EQ(byName["link.mp3"].Type, FolderEntry::Kind::File);
    // The size is that of the file behind the link, the five bytes of "12345", and not that of the
    // link.
    EXPECT_EQ(byName["link.mp3"].Size, 5);
    EXPECT_EQ(byName["sub"].Type, FolderEntry::Kind::Folder);
    EXPECT_FALSE(byName["sub"].OtherFileSystem);
    // A link to a folder is not listed as a folder, unlike a link to a file, which counts as a
    // file.
    EXPECT_EQ(byName["sublink"].Type, FolderEntry::Kind::Other);
    // A folder that can't be read gives false, which tells it from an empty one.
    EXPECT_FALSE(ListNativeFolder(root + "/missing", entries));
}

}  // namespace

TEST(ListNativeFolder, KeepLeavesRefusedEntriesOut)
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    for (const char* name : {"a.mp3", "b.txt", "c.MP3"})
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("sub.txt");
    QStringList asked;
    TailRequest request;
    // The filter gets the name as it stands, so "c.MP3" fails the lower-case test. The flag lets
    // "sub.txt" through as a folder despite its ending.
    request.Keep = [&](std::string_view name, bool folder) {
        asked << QString::fromLatin1(name.data(), qsizetype(name.size())) + (folder ? "/" : "");
        return folder || name.ends_with(".mp3");
    };
    std::vector<FolderEntry> entries;
    ASSERT_TRUE(ListNativeFolder(root, entries, &request));
    QStringList listed;
    for (const auto& e : entries)
        listed << e.Name;
    listed.sort();
    asked.sort();
    EXPECT_EQ(listed, QStringList({"a.mp3", "sub.txt"}));
    // Every entry was asked about once, the refused ones too.
    EXPECT_EQ(asked, QStringList({"a.mp3", "b.txt", "c.MP3", "sub.txt/"}));
}

// The tails of a folder's files are read on several threads: every entry
// keeps its listing place, and a wanted name that is no plain file (a link, a
// pipe) or too short for a tail is looked at as a plain listing does.
TEST(ListNativeFolder, TailsComeInTheListingsOrder)
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    for (int i = 0; i < 40; ++i) {
        QFile f(dir.filePath(QString("song%1.mp3").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Sizes run from 328 to 367 bytes and the last 128 are one letter, so a tail given to the
        // wrong entry shows up. Letters repeat after 26 files, but never between neighbours.
        f.write(QByteArray(200 + i, 'x') + QByteArray(128, char('A' + i % 26)));
    }
    QFile shortFile(dir.filePath("short.mp3"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write("tiny");
    shortFile.close();
    ASSERT_EQ(symlink("song3.mp3", (root + "/link.mp3").constData()), 0);
    // Opening a pipe for reading blocks until something writes to it, so a listing that opened it
    // for its tail would hang here.
    ASSERT_EQ(mkfifo((root + "/pipe.mp3").constData(), 0600), 0);
    QDir(dir.path()).mkdir("sub.mp3");
    TailRequest request;
    request.Wanted = [](const QString& name) { return name.endsWith(".mp3"); };
    std::vector<FolderEntry> plain, withTails;
    ASSERT_TRUE(ListNativeFolder(root, plain));
    ASSERT_TRUE(ListNativeFolder(root, withTails, &request));
    ASSERT_EQ(withTails.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        const FolderEntry& e = withTails[i];
        SCOPED_TRACE(e.Name.toStdString());
        EXPECT_EQ(e.Name, plain[i].Name);
        EXPECT_EQ(e.Type, plain[i].Type);
        EXPECT_EQ(e.Size, plain[i].Size);
        EXPECT_EQ(e.FolderKey, plain[i].FolderKey);
        QByteArray expected;
        // The link passes this test with the 203 + 128 = 331 bytes of song3.mp3 and is expected to
        // have that file's tail. The pipe, the folder and the four-byte file keep an empty one.
        if (e.Type == FolderEntry::Kind::File && e.Size >= 128) {
            QFile f(dir.filePath(e.Name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            expected = f.readAll().right(128);
        }
        EXPECT_EQ(e.Tail, expected);
    }
}

namespace {

// A stand-in program in a folder of its own, first on PATH for the test.
class FakeProgram {
public:
    // The old PATH is saved before it is changed and kept behind the new folder, so the scripts
    // still find tools such as mv.
    FakeProgram(const char* name, const QByteArray& script) : oldPath_(qgetenv("PATH"))
    {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + script + "\n");
        // Must come before the script is run: Linux refuses to execute a file that is still open
        // for writing.
        f.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(dir_.path()) + ":" + oldPath_);
    }
    ~FakeProgram() { qputenv("PATH", oldPath_); }
    QString File(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
};

// Waits on the event loop for the opener's answer.
std::optional<bool> OpenAndWait(LinuxPlatform& platform, const QString& path)
{
    // Shared with the callback, because an answer may come after the wait has given up and this
    // function has returned.
    auto answer = std::make_shared<std::optional<bool>>();
    platform.OpenDocument(path, [answer](bool opened) { *answer = opened; });
    QElapsedTimer waited;
    waited.start();
    // Gives up after ten seconds; the result is then empty, which equals neither true nor false.
    while (!*answer && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        usleep(2000);
    }
    return *answer;
}

TEST(LinuxPlatformPrograms, OpenDocumentReportsTheOpenersStatusLater)
{
    LinuxPlatform platform{DriveMap()};
    {
        // Succeeds only if the path arrives as one argument with its quotes and semicolon intact.
        FakeProgram opener("xdg-open", "[ \"$#\" = 1 ] && [ \"$1\" = \"/m/It's \\\"x\\\"; ls.mp3\" ]");
        EXPECT_EQ(OpenAndWait(platform, "/m/It's \"x\"; ls.mp3"), std::optional<bool>(true));
    }
    {
        // Any status but 0 counts as not opened. The block above has already put PATH back.
        FakeProgram opener("xdg-open", "exit 3");
        EXPECT_EQ(OpenAndWait(platform, "/m/a.mp3"), std::optional<bool>(false));
    }
}

TEST(LinuxPlatformPrograms, StartProgramPassesEachArgumentAsItIs)
{
    QTemporaryDir out;
    // The script writes to a second name and renames it at the end, so once the awaited file
    // exists it is complete.
    FakeProgram player("player", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$PLAYER_OUT.part\"; "
                                 "mv \"$PLAYER_OUT.part\" \"$PLAYER_OUT\"");
    qputenv("PLAYER_OUT", QFile::encodeName(out.filePath("args")));
    LinuxPlatform platform{DriveMap()};
    // A shell on the way would split the first argument at its space and run the commands in the
    // second.
    ASSERT_TRUE(platform.StartProgram(player.File("player"), {"/m/a b.mp3", "$(touch x); `y`", "Open"}));
    QFile args(out.filePath("args"));
    // StartProgram does not wait for the program to end, so the output is awaited for up to 500 *
    // 10 ms = 5 seconds.
    for (int i = 0; i < 500 && !args.exists(); ++i)
        usleep(10000);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), "/m/a b.mp3\n$(touch x); `y`\nOpen\n");
    EXPECT_FALSE(platform.StartProgram(out.filePath("missing"), {}));
    qunsetenv("PLAYER_OUT");
}

TEST(LinuxPlatformPrograms, NamesThatAreNotUtf8GoByTheirBytes)
{
    QTemporaryDir out;
    FakeProgram player("player",
                       "printf '%s\\n' \"$@\" > \"$PLAYER_OUT.part\"; mv \"$PLAYER_OUT.part\" \"$PLAYER_OUT\"");
    qputenv("PLAYER_OUT", QFile::encodeName(out.filePath("args")));
    LinuxPlatform platform{DriveMap()};
    // \xff occurs nowhere in valid UTF-8, so the byte reaches the program only if the text form
    // keeps it.
    ASSERT_TRUE(platform.StartProgram(player.File("player"), {NativeText("/m/bad\xff.mp3"), "Open"}));
    QFile args(out.filePath("args"));
    for (int i = 0; i < 500 && !args.exists(); ++i)
        usleep(10000);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), "/m/bad\xff.mp3\nOpen\n");
    EXPECT_FALSE(platform.StartProgram(out.filePath("missing"), {NativeText("/m/bad\xff.mp3")}));
    qunsetenv("PLAYER_OUT");

    // The opener takes a URI, which holds the bytes.
    FakeProgram opener("xdg-open", "[ \"$#\" = 1 ] && [ \"$1\" = 'file:///m/bad%FF.mp3' ]");
    // The byte \xff appears in the URI as %FF. Both fake programs are alive here, and as the later
    // one is destroyed first, each puts back the PATH it found.
    EXPECT_EQ(OpenAndWait(platform, NativeText("/m/bad\xff.mp3")), std::optional<bool>(true));
}

}  // namespace
