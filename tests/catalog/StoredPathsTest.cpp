/*
 * Checks that a folder text and a file name in their stored form lead back to the real file,
 * although they may differ from it in letter case, quote marks and apostrophes. Each test makes
 * real files in a temporary directory that the fake platform presents as fixed drive X, then
 * resolves stored texts against that drive. Expected paths are built from the same directory, so
 * they say which of several similar names has to win. The tests also fix what comes back for
 * missing files, unknown drives and dot components.
 */
#include "catalog/StoredPaths.h"

#include "FakePlatform.h"
#include "catalog/TextRules.h"
#include "platform/NativeNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// gtest builds a new fixture for each test, so the files of one test are not there for the next.
class StoredPathsTest : public ::testing::Test {
protected:
    void SetUp() override { platform.Drives.insert(u'X', FakePlatform::Fixed(dir.path())); }
    void Make(const QString& rel)
    {
        QDir().mkpath(QFileInfo(dir.filePath(rel)).absolutePath());
        QFile f(dir.filePath(rel));
        // A failed assertion here returns from Make alone: the calling test is marked as failed
        // but goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The stored texts of a file, made by the scan's rules, found again.
    QString RoundTrip(const QString& rel)
    {
        const QString letter = "X:\\" + QString(rel).replace('/', '\\');
        const int cut = letter.lastIndexOf('\\') + 1;
        return ResolveStoredFile(platform, u'X', StoredFolderText(letter.left(cut)),
                                 StoredFileNameText(letter.mid(cut)));
    }

    QTemporaryDir dir;
    FakePlatform platform;
};

TEST_F(StoredPathsTest, FindsWhatTheScanRenamed)
{
    // Apart from the plain one, each path holds something the stored form may change: lower case,
    // apostrophes, double quotes, full stops, brackets with an underscore, or blanks at both ends
    // of a folder name.
    const QStringList files = {"music/rock and roll/a.mp3",
                               "Guns N' Roses/It's So Easy.mp3",
                               "The \"Best\"/say \"hi\".wav",
                               "Vol. 2/Vol. 2 - 01.mp3",
                               "(live)_set/x.mp3",
                               " padded /y.mp3",
                               "plain.mp3"};
    for (const QString& f : files) {
        Make(f);
        EXPECT_EQ(RoundTrip(f), dir.path() + "/" + f) << f.toStdString();
    }
}

// A name that is not UTF-8 is stored in its readable form ("%E9") and found
// by its bytes; a UTF-8 name that only looks like that form is found too.
TEST_F(StoredPathsTest, NamesThatAreNotUtf8AreFoundByTheirBytes)
{
    // The odd names are put together as bytes and made with POSIX calls, because a name that
    // passes through QString is encoded anew and would lose a lone byte such as 0xE9.
    const QByteArray root = QFile::encodeName(dir.path());
    // A hex escape runs on for as long as hex digits follow, so the blank after \xe9 is what ends
    // it; a letter from a to f in its place would change the byte.
    ASSERT_EQ(mkdir((root + "/caf\xe9 50%").constData(), 0700), 0);
    // The two files differ in one invalid byte only, so each must keep a stored form of its own.
    for (const QByteArray& name : {QByteArray("/caf\xe9 50%/bad\xff.mp3"), QByteArray("/caf\xe9 50%/bad\xfe.mp3")}) {
        const int fd = ::open((root + name).constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    // This name really holds the characters %E9 and is valid UTF-8, so it must not be taken for
    // the byte 0xE9.
    Make("caf%E9.mp3");
    // The percent sign of the real folder name is itself written as %25, which keeps it apart from
    // the start of an escaped byte.
    const QString folder = StoredFolderText("X:\\caf%E9 50%25\\");
    EXPECT_EQ(NativeBytes(ResolveStoredFile(platform, u'X', folder, StoredFileNameText("bad%FF.mp3"))),
              root + "/caf\xe9 50%/bad\xff.mp3");
    EXPECT_EQ(NativeBytes(ResolveStoredFile(platform, u'X', folder, StoredFileNameText("bad%FE.mp3"))),
              root + "/caf\xe9 50%/bad\xfe.mp3");
    EXPECT_EQ(NativeBytes(ResolveStoredFolder(platform, u'X', folder)), root + "/caf\xe9 50%/");
    EXPECT_EQ(RoundTrip("caf%E9.mp3"), dir.path() + "/caf%E9.mp3");
    for (const char* name : {"bad\xff.mp3", "bad\xfe.mp3"})
        unlink((root + "/caf\xe9 50%/" + name).constData());
    // rmdir takes only an empty directory, so both files have to go first.
    rmdir((root + "/caf\xe9 50%").constData());
}

// Three sibling folders differ only in case and all answer to the stored text :\Rock\, so the
// folder text alone cannot tell them apart; the file name has to.
TEST_F(StoredPathsTest, TriesEachMatchingFolderInTurn)
{
    Make("ROCK/only here.mp3");
    Make("Rock/other.mp3");
    Make("rock/third.mp3");
    EXPECT_EQ(RoundTrip("ROCK/only here.mp3"), dir.path() + "/ROCK/only here.mp3");
    EXPECT_EQ(RoundTrip("rock/third.mp3"), dir.path() + "/rock/third.mp3");
    // Without a file name, the folder spelled exactly like the stored text is the one returned.
    EXPECT_EQ(ResolveStoredFolder(platform, u'X', ":\\Rock\\"), dir.path() + "/Rock/");
    // A file's folder is the one that holds it.
    EXPECT_EQ(ResolveStoredFolder(platform, u'X', ":\\Rock\\", "only here.mp3"), dir.path() + "/ROCK/");
    // When none of the folders holds the file, the answer is the same as without a file name.
    EXPECT_EQ(ResolveStoredFolder(platform, u'X', ":\\Rock\\", "gone.mp3"), dir.path() + "/Rock/");
}

TEST_F(StoredPathsTest, OneMemoForManyRowsFindsWhatEachFindsAlone)
{
    for (const char* f : {"ROCK/one.mp3", "Rock/two.mp3", "rock/It's.mp3", "rock/It*s.mp3", "The \"Best\"/a.mp3"})
        Make(f);
    StoredPathMemo memo;
    // It*s.mp3 is the hard row: a star is the stored form of an apostrophe, yet a file really
    // named It*s.mp3 lies beside It's.mp3. The blanks around Best stand where the quote marks
    // were.
    const QStringList stored[] = {{":\\Rock\\", "one.mp3"},
                                  {":\\Rock\\", "two.mp3"},
                                  {":\\Rock\\", "It*s.mp3"},
                                  {":\\Rock\\", "gone.mp3"},
                                  {":\\The  Best \\", "a.mp3"}};
    // In the second pass the memo has already met every row, the missing file included, so its
    // answers are compared both when it is new and when it is filled.
    for (int pass = 0; pass < 2; ++pass)
        for (const QStringList& s : stored) {
            EXPECT_EQ(ResolveStoredFile(platform, u'X', s[0], s[1], &memo),
                      ResolveStoredFile(platform, u'X', s[0], s[1]))
                << s[1].toStdString();
            EXPECT_EQ(ResolveStoredFolder(platform, u'X', s[0], s[1], &memo),
                      ResolveStoredFolder(platform, u'X', s[0], s[1]));
        }
    // The loop only shows that both ways agree; this line fixes the answer itself.
    EXPECT_EQ(ResolveStoredFile(platform, u'X', ":\\Rock\\", "one.mp3", &memo), dir.path() + "/ROCK/one.mp3");
}

TEST_F(StoredPathsTest, WhatIsNotThereComesBackAsFormed)
{
    Make("Music/The \"Best\"/kept.mp3");
    // The folders that exist are named as they are, the rest as stored.
    EXPECT_EQ(ResolveStoredFile(platform, u'X', ":\\Music\\The  Best \\", "It*s Gone.mp3"),
              dir.path() + "/Music/The \"Best\"/It's Gone.mp3");
    EXPECT_EQ(ResolveStoredFile(platform, u'X', ":\\Nowhere\\", "a.mp3"), dir.path() + "/Nowhere/a.mp3");
    // Drive Q is not known to the platform, so there is no root to form a path from and the result
    // is empty.
    EXPECT_EQ(ResolveStoredFile(platform, u'Q', ":\\Music\\", "a.mp3"), "");
    EXPECT_EQ(LetterFileNameOf("It*s*.mp3"), "It's'.mp3");
}

TEST_F(StoredPathsTest, ADotOrDotDotComponentNamesNoFile)
{
    // These files exist so that following the dots would find something: Music\Sub\..\a.mp3 would
    // lead to a.mp3. An empty result therefore means the component was refused, not that the file
    // was missing.
    Make("Music/a.mp3");
    Make("Music/Sub/b.mp3");
    struct Case {
        const char* Path;
        const char* File;
    };
    // The dots stand at the start, in the middle and at the end of the folder, in a folder text
    // without its colon, and in the file name, both alone and in front of a further path.
    for (const Case c : {Case{":\\..\\", "secret.mp3"}, Case{":\\Music\\..\\..\\", "secret.mp3"},
                         Case{":\\Music\\.\\", "a.mp3"}, Case{":\\Music\\Sub\\..\\", "a.mp3"}, Case{":\\Music\\", ".."},
                         Case{"\\..\\", "secret.mp3"}, Case{":\\Music\\", "..\\..\\x.mp3"}}) {
        EXPECT_EQ(ResolveStoredFile(platform, u'X', c.Path, c.File), "") << c.Path << c.File;
        // A bad file name leaves its folder as it is.
        const bool fileOnly = QString(c.Path) == ":\\Music\\";
        EXPECT_EQ(ResolveStoredFolder(platform, u'X', c.Path, c.File), fileOnly ? dir.filePath("Music/") : "")
            << c.Path << c.File;
    }
    // Names that only hold dots stay names.
    Make("Music/.../a.mp3");
    EXPECT_EQ(ResolveStoredFile(platform, u'X', ":\\Music\\...\\", "a.mp3"), dir.filePath("Music/.../a.mp3"));
}

}  // namespace
