/*
 * Checks that a server catalogue behaves as a file catalogue does, by scanning the same folder
 * into both and comparing everything the command prints. The file's listings are the reference:
 * the server's own scan, a copy from file to server and a copy back to a new file must each
 * reproduce them exactly. The steps build on one another, so their order matters. Without a test
 * server the test is skipped.
 */
#include "CatalogFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CliResult {
    int Exit;
    QString Out;
    QString Err;
};

CliResult Cli(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(JUKORA_CLI), args);
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Makes the parent folders as needed, so that a name such as "Love/b - Lovely.mp3" can be given
// alone.
void WriteFile(const QString& path, int size)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
}

// Every listing the window can show: nine sorts, both ways, and two finds.
QStringList Listings(const QString& catalog)
{
    // Holds 9 * 2 + 2 = 20 outputs in a fixed order, so comparing two lists compares like with
    // like.
    QStringList all;
    for (int mode = 1; mode <= 9; ++mode)
        for (const bool desc : {false, true}) {
            QStringList args{"--catalog", catalog, "list", "--sort", QString::number(mode)};
            if (desc)
                args << "--desc";
            const CliResult run = Cli(args);
            EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
            all << run.Out;
        }
    for (const QStringList& find : {QStringList{"--text", "LOVE"}, QStringList{"--genre", "Blues"}})
        all << Cli(QStringList{"--catalog", catalog, "find"} + find).Out;
    return all;
}

class ServerCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running at all.
        if (CatalogFixture::TestServer().isEmpty())
            GTEST_SKIP() << "no test server: JUKORA_TEST_SERVER is not set (scripts/test starts one)";
    }
};

TEST_F(ServerCatalogue, ScansListsFindsAndCopiesAsTheFileDoes)
{
    // Names that tie on every sort key, differ only in letter case, or sort
    // apart under a locale's collation.
    QTemporaryDir drive;
    const QStringList files = {"Love/b - Lovely.mp3", "Love/B - lovely.mp3", "Love/a - LOVELY.mp3",
                               "love/_x - Zed.mp3",   "Éte/Ärger - été.mp3", "Éte/ete - Ete.mp3",
                               "10/9 - 10.mp3",       "9/10 - 9.mp3",        "Love/b - Lovely.wav"};
    // Sizes go round 0, 2048 and 4096 bytes, so empty files are scanned too and several files tie
    // on size.
    for (int i = 0; i < files.size(); ++i)
        WriteFile(drive.filePath(files[i]), 2048 * (i % 3));
    QTemporaryDir settings;
    const QString ini = settings.filePath("JukoraCataloger.INI");

    CatalogFixture file(CatalogEngine::File);
    CatalogFixture server(CatalogEngine::Server);
    for (CatalogFixture* db : {&file, &server}) {
        // The same folder goes in under two letters, so every song has a twin on another disc: 2
        // discs and 2 * 9 = 18 tracks, the numbers the copy reports further down.
        for (const QString letter : {"M", "N"}) {
            const CliResult scan = Cli({"--settings", ini, "--catalog", db->Path(), "scan", "--local", letter,
                                        "--drive", letter + "=fixed:" + drive.path()});
            ASSERT_EQ(scan.Exit, 0) << scan.Err.toStdString();
        }
    }
    const QStringList fileListings = Listings(file.Path());
    EXPECT_EQ(Listings(server.Path()), fileListings);

    // A file catalogue copied to a server lists the same; so does the copy back.
    const QString target = QString(server.Path()).replace("jukora_test_", "jukora_copy_");
    const QString targetName = target.section('/', 3).section('?', 0, 0);
    // The database must exist before `new` runs, which then builds the catalogue inside it.
    CatalogFixture::AdminExec("CREATE DATABASE " + targetName);
    EXPECT_EQ(Cli({"new", target}).Exit, 0);
    const CliResult again = Cli({"new", target});
    EXPECT_EQ(again.Exit, 1);
    EXPECT_TRUE(again.Err.contains("holds a catalog already")) << again.Err.toStdString();
    EXPECT_EQ(Cli({"new", "--if-missing", target}).Exit, 0);

    const CliResult copy = Cli({"copy", file.Path(), target});
    EXPECT_EQ(copy.Exit, 0) << copy.Err.toStdString();
    EXPECT_EQ(copy.Out, "2 discs, 18 tracks and 192 genres copied\n");
    EXPECT_EQ(Listings(target), fileListings);
    // A catalogue that has discs is refused as a target, so a repeated copy cannot double them.
    const CliResult twice = Cli({"copy", file.Path(), target});
    EXPECT_EQ(twice.Exit, 1);
    EXPECT_TRUE(twice.Err.contains("holds discs already")) << twice.Err.toStdString();

    QTemporaryDir back;
    const QString backFile = back.filePath("Back.mdb");
    EXPECT_EQ(Cli({"new", backFile}).Exit, 0);
    EXPECT_EQ(Cli({"copy", target, backFile}).Exit, 0);
    EXPECT_EQ(Listings(backFile), fileListings);
    // Dropped only after the last read from it. The checks since its creation are all EXPECT, as a
    // failing ASSERT would return early and leave the database on the server.
    CatalogFixture::AdminExec("DROP DATABASE " + targetName + " WITH (FORCE)");

    EXPECT_EQ(Cli({"copy", file.Path()}).Exit, 2);
}

}  // namespace
