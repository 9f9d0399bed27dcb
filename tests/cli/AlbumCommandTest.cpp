/*
 * Runs the companion command as a separate process and checks its album and playlist commands by
 * exit code, printed text and the files left on disk. SetUp builds the catalogue with the
 * command's own new and scan, from one local drive and one CD drive that are both temporary
 * folders. The tests then copy chosen rows into an album folder, with or without clearing and
 * overwriting, or list them as a playlist. Exit code 0 means success, 1 a run that failed and 2
 * wrong usage.
 */
#include "CatalogFixture.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The unnamed namespace keeps this type apart from the one of the same name in CliRun.h; including
// that header here as well would make the name ambiguous.
struct CliRun {
    int Exit;
    QString Out;
    QString Err;
};

// The companion command over one catalogue, a local drive X and a CD drive D
// whose "disc" is a folder, without a terminal on standard input.
class AlbumCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Each song holds its own word, so a test can tell from the contents whether a file in the
        // album is the song or something older. The quote marks in the folder names make the copy
        // depend on finding the real folder again.
        Write(x.filePath("Guns N' Roses/Band - One.mp3"), "one");
        Write(x.filePath("The \"Best\"/Band - Two.wav"), "two");
        Write(cd.filePath("ROCK/Band - Three.mp3"), "three");
        Write(Ini(), "[Settings]\nDrive=D\n");
        // The order matters: both scans write into the catalogue made here, and the tests count on
        // the rows of both. After a fatal failure in SetUp gtest does not run the test body.
        ASSERT_EQ(Run({"new", Catalog()}).Exit, 0);
        ASSERT_EQ(Run(QStringList{"scan", "--local", "X"} + Drive('X', "fixed", x)).Exit, 0);
        ASSERT_EQ(Run(QStringList{"scan", "--cd", "--name", "Disc One"} + Drive('D', "cdrom", cd)).Exit, 0);
        // Taken after the scans, so TearDown compares only what the test body's own runs did to
        // the file.
        settingsBefore = Read(Ini());
    }
    void TearDown() override { EXPECT_EQ(Read(Ini()), settingsBefore) << "the settings file is left alone"; }

    static void Write(const QString& path, const QByteArray& data) { testfiles::Write(path, data); }
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads the same as an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList Drive(char letter, const char* kind, const QTemporaryDir& dir)
    {
        // X, fixed and /tmp/a give --drive X=fixed:/tmp/a. Kind and path go in with one call, so a
        // percent sign in the path is not taken for a place marker.
        return {"--drive", QString("%1=%2:%3").arg(letter).arg(kind, dir.path())};
    }
    QString Ini() const { return work.filePath("s.INI"); }
    QString Catalog() const { return work.filePath("cat.mdb"); }
    CliRun Run(const QStringList& args)
    {
        QProcess p;
        // A question read from standard input meets its end at once, so a run cannot sit waiting
        // for an answer.
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(JUKORA_CLI), QStringList{"--settings", Ini(), "--catalog", Catalog()} + args);
        p.waitForFinished(30000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // Tests that need another target folder, or another folder behind a drive letter, call Run
    // themselves.
    CliRun Album(const QStringList& args)
    {
        return Run(QStringList{"album", "--to", album.path()} + args + Drive('X', "fixed", x) +
                   Drive('D', "cdrom", cd));
    }
    // Names that begin with a dot are not listed. The sorting by name lets a test compare the
    // whole list.
    QStringList AlbumFiles() const { return QDir(album.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir work, x, cd, album;
    QByteArray settingsBefore;
};

TEST_F(AlbumCommandTest, CopiesTheChosenRows)
{
    const CliRun all = Album({"--all"});
    EXPECT_EQ(all.Exit, 0) << all.Err.toStdString();
    EXPECT_EQ(all.Out, "3 files copied\n");
    // The songs come from three folders on two drives but land side by side, without their
    // folders.
    EXPECT_EQ(AlbumFiles(), QStringList({"Band - One.mp3", "Band - Three.mp3", "Band - Two.wav"}));

    // Without --overwrite the question is answered No; with it, Yes.
    Write(album.filePath("Band - One.mp3"), "older");
    const CliRun kept = Album({"--text", "one"});
    EXPECT_EQ(kept.Out, "0 files copied\n");
    EXPECT_TRUE(kept.Err.contains("The file Band - One.mp3 already exists. Overwrite it? no"));
    EXPECT_EQ(Read(album.filePath("Band - One.mp3")), "older");
    // Case does not count in the search unless --case is given. One copied file also shows that
    // the label Disc One is not searched, or the song on that disc would have been copied too.
    EXPECT_EQ(Album({"--text", "ONE", "--overwrite"}).Out, "1 files copied\n");
    EXPECT_EQ(Read(album.filePath("Band - One.mp3")), "one");
    EXPECT_EQ(Album({"--text", "ONE", "--case"}).Exit, 1);  // no match
}

TEST_F(AlbumCommandTest, ClearsOnlyWhenAsked)
{
    Write(album.filePath("old.mp3"), "old");
    EXPECT_EQ(Album({"--text", "Two"}).Exit, 0);
    EXPECT_TRUE(QFile::exists(album.filePath("old.mp3")));
    const CliRun cleared = Album({"--text", "Two", "--clear"});
    EXPECT_EQ(cleared.Exit, 0) << cleared.Err.toStdString();
    // The one-entry list shows both things at once: the old file is gone and the new song is
    // there.
    EXPECT_EQ(AlbumFiles(), QStringList{"Band - Two.wav"});
}

TEST_F(AlbumCommandTest, ClearingNeverDeletesTheAlbumsOwnSongsOrTheCatalogue)
{
    // The album folder is the songs' own folder: they stay and are copied
    // onto themselves whole.
    const QString songs = x.filePath("Guns N' Roses");
    // This file is made after the scan, so no row of the catalogue names it, and clearing may
    // delete it while the song beside it has to stay.
    Write(songs + "/old.mp3", "old");
    const CliRun own = Run(QStringList{"album", "--to", songs, "--clear", "--overwrite", "--text", "One"} +
                           Drive('X', "fixed", x) + Drive('D', "cdrom", cd));
    EXPECT_EQ(own.Exit, 0) << own.Err.toStdString();
    // The same song is counted in both lines: it was kept when the folder was cleared and then
    // copied.
    EXPECT_EQ(own.Out, "1 files copied\n1 files were kept in the album folder: they are the album's own songs or "
                       "the open catalogue\n");
    EXPECT_EQ(QDir(songs).entryList(QDir::Files), QStringList{"Band - One.mp3"});
    EXPECT_EQ(Read(songs + "/Band - One.mp3"), "one");

    // The folder holds the catalogue and the settings file.
    const QByteArray catalogue = Read(Catalog());
    // The two kept files are cat.mdb and s.INI; song Two arrives only after the clearing and
    // counts as copied.
    const CliRun beside = Run(QStringList{"album", "--to", work.path(), "--clear", "--text", "Two"} +
                              Drive('X', "fixed", x) + Drive('D', "cdrom", cd));
    EXPECT_EQ(beside.Exit, 0) << beside.Err.toStdString();
    EXPECT_EQ(beside.Out, "1 files copied\n2 files were kept in the album folder: they are the album's own songs "
                          "or the open catalogue\n");
    // Equal bytes show that the catalogue was left alone, and the discs command after it that it
    // still opens.
    EXPECT_EQ(Read(Catalog()), catalogue);
    EXPECT_EQ(Run({"discs"}).Exit, 0);
}

TEST_F(AlbumCommandTest, ADiscNotInTheDrive)
{
    // An empty folder behind drive D stands for a drive without the disc. The two local songs are
    // still copied, but the missing one makes the exit code 1.
    QTemporaryDir other;
    const CliRun run =
        Run(QStringList{"album", "--to", album.path(), "--all"} + Drive('X', "fixed", x) + Drive('D', "cdrom", other));
    EXPECT_EQ(run.Exit, 1);
    EXPECT_TRUE(run.Err.contains("Please enter the disc labelled \"Disc One\"")) << run.Err.toStdString();
    EXPECT_EQ(run.Out, "2 files copied but at least one disc was not available\n");
}

TEST_F(AlbumCommandTest, FailuresAndUsage)
{
    const CliRun none = Album({"--text", "nothing like it"});
    EXPECT_EQ(none.Exit, 1);
    EXPECT_EQ(none.Err, "Unable to find any matches\n");
    // A genre that does not exist ends as a failed run, not as wrong usage.
    EXPECT_EQ(Album({"--genre", "Nope"}).Exit, 1);
    // A plain file stands where the album folder should be, so no file can be made below it.
    Write(work.filePath("plain"), "not a folder");
    const CliRun blocked =
        Run(QStringList{"album", "--to", work.filePath("plain"), "--text", "One"} + Drive('X', "fixed", x));
    EXPECT_EQ(blocked.Exit, 1);
    EXPECT_EQ(blocked.Err, "Cannot create file " + work.filePath("plain") + "/Band - One.mp3\n");
    // The three usage errors are a missing --to, --all together with --text, and no choice of rows
    // at all.
    EXPECT_EQ(Run({"album", "--all"}).Exit, 2);
    EXPECT_EQ(Album({"--all", "--text", "x"}).Exit, 2);
    EXPECT_EQ(Album({}).Exit, 2);
}

TEST_F(AlbumCommandTest, PlaylistOfTheLocalFiles)
{
    // The note about rows on CDs goes to standard error, so standard output holds nothing but the
    // playlist.
    const CliRun run = Run(QStringList{"playlist", "--all"} + Drive('X', "fixed", x));
    EXPECT_EQ(run.Exit, 0);
    EXPECT_EQ(run.Out, "#EXTM3U\n#EXTINF:-1,Band - One\n" + x.path() +
                           "/Guns N' Roses/Band - One.mp3\n"
                           "#EXTINF:-1,Band - Two\n" +
                           x.path() + "/The \"Best\"/Band - Two.wav\n");
    EXPECT_EQ(run.Err, "1 chosen rows on CDs were left out\n");
    // A choice that lies only on a CD still succeeds and prints the header line alone.
    const CliRun onCd = Run({"playlist", "--text", "Three"});
    EXPECT_EQ(onCd.Exit, 0);
    EXPECT_EQ(onCd.Out, "#EXTM3U\n");
    EXPECT_EQ(Run({"playlist"}).Exit, 2);
}

// Files of the other kinds are listed and copied as MP3 files are.
TEST_F(AlbumCommandTest, OtherAudioFilesArePlayedAndCopied)
{
    QTemporaryDir more;
    Write(more.filePath("Band - Four.flac"), "four");
    Write(more.filePath("Band - Five.opus"), "five");
    Write(more.filePath("Band - Six.m4a"), "six");
    ASSERT_EQ(Run(QStringList{"scan", "--local", "Y", "--all-audio"} + Drive('Y', "fixed", more)).Exit, 0);
    // F is found in Five and Four but not in Six, nor in the songs that SetUp scanned. The list
    // comes out by title, not in the order the files were made.
    const CliRun run = Run(QStringList{"playlist", "--text", "F"} + Drive('Y', "fixed", more));
    EXPECT_EQ(run.Out, "#EXTM3U\n#EXTINF:-1,Band - Five\n" + more.path() +
                           "/Band - Five.opus\n"
                           "#EXTINF:-1,Band - Four\n" +
                           more.path() + "/Band - Four.flac\n");
    const CliRun copied = Run(QStringList{"album", "--to", album.path(), "--text", "Six"} + Drive('Y', "fixed", more));
    EXPECT_EQ(copied.Exit, 0) << copied.Err.toStdString();
    EXPECT_EQ(Read(album.filePath("Band - Six.m4a")), "six");
}

}  // namespace
