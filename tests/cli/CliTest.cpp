/*
 * Runs the companion command as a separate process and checks what new, list, discs, scan and help
 * print, return and leave in the catalogue. A catalogue comes either from the new command or from
 * CatalogFixture, which also lets a test query the tables after a run. Folders given with --drive
 * stand for local and CD drives. The last group starts two scans at the same moment on one
 * catalogue and checks that neither harms the other's disc. Exit code 0 means success, 1 a run
 * that failed or was refused, and 2 wrong usage.
 */
#include "CatalogFixture.h"
#include "CliRun.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(CliNew, CreatesACatalogueAndNeverReplacesOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("New.mdb");
    EXPECT_EQ(RunCli({"new", path}).Exit, 0);
    EXPECT_TRUE(QFile::exists(path));
    const CliRun again = RunCli({"new", path});
    EXPECT_EQ(again.Exit, 1);
    EXPECT_FALSE(again.Err.isEmpty());
    // The file that made the plain command fail is no error with --if-missing, so a script can run
    // this form each time.
    EXPECT_EQ(RunCli({"new", "--if-missing", path}).Exit, 0);
    EXPECT_EQ(RunCli({"new"}).Exit, 2);
    EXPECT_EQ(RunCli({"frobnicate"}).Exit, 2);
}

TEST(CliNew, ASemicolonInTheCatalogPathChangesThatFileAlone)
{
    QTemporaryDir dir, drive;
    // The QFile is a temporary object: opening it makes the empty file, and the end of the
    // statement closes it.
    QFile(drive.filePath("x.mp3")).open(QIODevice::WriteOnly);
    // This catalogue is named like the part of the other path before the semicolon. If the path
    // were cut there, the scan would land in this file, and its list of discs below would not be
    // empty.
    const QString plain = dir.filePath("a");
    const QString odd = dir.filePath("a;b.mdb");
    ASSERT_EQ(RunCli({"new", plain}).Exit, 0);
    ASSERT_EQ(RunCli({"new", odd}).Exit, 0);
    const CliRun scan = RunCli({"--settings", dir.filePath("s.INI"), "--catalog", odd, "scan", "--local", "M",
                                "--drive", "M=fixed:" + drive.path()});
    EXPECT_EQ(scan.Exit, 0) << scan.Err.toStdString();
    // The backslash is doubled twice, once by the command's own escapes and once by C++, so the
    // disc is simply named M:\.
    EXPECT_EQ(RunCli({"--catalog", odd, "discs"}).Out, "1\tM:\\\\\tM:\\\\\t1\n");
    EXPECT_EQ(RunCli({"--catalog", plain, "discs"}).Out, "");
}

TEST(CliNew, ANewKilledHalfWayLeavesNoCatalogueUnderTheName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("New.mdb");
    // A file size limit kills the command (SIGXFSZ) at its first write
    // beyond 8 KB, as a kill -9 at that moment would.
    QProcess p;
    // The modifier runs in the child process before the command is started there, so the limit
    // holds for the command and not for the test program.
    p.setChildProcessModifier([] {
        struct rlimit limit {
            8192, 8192
        };
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    p.start(QStringLiteral(JUKORA_CLI), {"new", path});
    ASSERT_TRUE(p.waitForFinished(30000));
    // A normal exit would mean that the limit was not reached, and then the missing file below
    // would prove nothing.
    ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << "the limit did not cut the build short";
    EXPECT_FALSE(QFile::exists(path));

    // Whatever the killed run left behind must not stand in the way of a second try, and discs
    // shows that the new catalogue can be used.
    EXPECT_EQ(RunCli({"new", "--if-missing", path}).Exit, 0);
    const CliRun discs = RunCli({"--catalog", path, "discs"});
    EXPECT_EQ(discs.Exit, 0) << discs.Err.toStdString();
}

TEST(CliList, PrintsTheGridRowsWithEscapes)
{
    CatalogFixture db;
    db.AddDisc(1, "X", "Disc\tOne\r");
    CatalogFixture::TrackRow row;
    row.FileName = "a.mp3";
    row.Track = "Song";
    row.Album = "Al\\bum";
    // Rows are printed one to a line with tabs between the fields, so these characters would break
    // the layout. They come out as \n, \r and \t, other control characters as \x with two hex
    // digits, and a backslash is doubled.
    row.Artist = "Line\nBreak\r\x01\x1b\x7f";
    row.Genre1 = 17;
    row.Path = ":\\Music\\";
    db.AddTrack(row);

    const CliRun run = RunCli({"--catalog", db.Path(), "list", "--sort", "1"});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    // The genre is stored as number 17 and printed by its name, Rock. Each backslash of the output
    // appears twice in this literal.
    EXPECT_EQ(run.Out, "00000010000000000\t \t\t\t\t\t\t\t\n"
                       "01000010000000001Music\t2Song\tAl\\\\bum\tLine\\nBreak\\r\\x01\\x1b\\x7f\tRock\t\t\tN/A\t"
                       "Disc\\tOne\\r\n");
    EXPECT_EQ(RunCli({"--catalog", db.Path(), "discs"}).Out, "1\tDisc\\tOne\\r\tX\t1\n");

    // In this order the group text is the folder with its closing backslash, doubled by the
    // escapes, where sorting by column 1 gave plain Music.
    const CliRun byDisc = RunCli({"--catalog", db.Path(), "list", "--desc"});
    EXPECT_TRUE(byDisc.Out.contains("01000010000000001Music\\\\\t2Song")) << byDisc.Out.toStdString();
    EXPECT_EQ(RunCli({"--catalog", db.Path(), "list", "--sort", "10"}).Exit, 2);
}

TEST(CliList, ReportsWhatTheWindowWould)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("none.mdb");
    const CliRun run = RunCli({"--catalog", missing, "list"});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Err.trimmed(), "Unable to connect to the catalog " + missing);

    // Without --catalog, the settings file's DB value names the catalogue.
    CatalogFixture db;
    const QString ini = dir.filePath("s.INI");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("[Settings]\nDB=" + db.Path() + "\n").toUtf8());
    // QFile buffers what is written, so the file has to be closed before the command reads it.
    f.close();
    const CliRun viaSettings = RunCli({"--settings", ini, "list"});
    EXPECT_EQ(viaSettings.Exit, 0) << viaSettings.Err.toStdString();
    // An empty catalogue still prints its first line, so this output shows that the catalogue was
    // opened and has no rows.
    EXPECT_EQ(viaSettings.Out, "00000000000000000\t \t\t\t\t\t\t\t\n");
}

}  // namespace

#include <QDir>

namespace {

TEST(CliScan, ScansAFolderMappedAsADriveAndAsksNothing)
{
    CatalogFixture db;
    QTemporaryDir drive;
    QDir(drive.path()).mkpath("Rock");
    QFile f(drive.filePath("Rock/Queen - Bohemian Rhapsody.mp3"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    QTemporaryDir settings;
    // The file is not there when the first scan starts, so the command also has to work without
    // settings.
    const QString ini = settings.filePath("JukoraCataloger.INI");

    const CliRun local = RunCli(
        {"--settings", ini, "--catalog", db.Path(), "scan", "--local", "M", "--drive", "M=fixed:" + drive.path()});
    EXPECT_EQ(local.Exit, 0) << local.Err.toStdString();
    EXPECT_EQ(local.Out.trimmed(), "1 tracks added");
    const CliRun list = RunCli({"--catalog", db.Path(), "list"});
    // The file holds no tags, so the row comes from its path: artist and title from the two sides
    // of the hyphen, the album from the folder Rock.
    EXPECT_TRUE(list.Out.contains("\t2Bohemian Rhapsody\tRock\tQueen\t")) << list.Out.toStdString();
    EXPECT_TRUE(list.Out.contains("\tM:\\\\\n")) << list.Out.toStdString();

    // A CD is never named like a drive root: the command's one answer is
    // refused and nothing changes.
    const CliRun reserved = RunCli({"--settings", ini, "--catalog", db.Path(), "scan", "--cd", "--name", "M:\\",
                                    "--drive", "D=cdrom:" + drive.path()});
    EXPECT_EQ(reserved.Exit, 1);
    EXPECT_TRUE(reserved.Err.endsWith("The disc name M:\\ is reserved for local drives\n"))
        << reserved.Err.toStdString();
    // The one disc is that of the local scan; the refused name has left no row behind.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Discs"), "1");

    // The same folder as a CD: named on the command line, refused as a
    // rescan unless asked for.
    const QStringList cd{"--settings", ini,      "--catalog", db.Path(), "scan",
                         "--cd",       "--name", "My CD",     "--drive", "D=cdrom:" + drive.path()};
    const CliRun first = RunCli(cd);
    EXPECT_EQ(first.Exit, 0) << first.Err.toStdString();
    // The arguments are the same as before, so the folder is recognised as a disc that the
    // catalogue already holds.
    const CliRun again = RunCli(cd);
    EXPECT_EQ(again.Exit, 1);
    EXPECT_TRUE(again.Err.contains("already been scanned")) << again.Err.toStdString();
    const CliRun rescan = RunCli(cd + QStringList{"--rescan"});
    EXPECT_EQ(rescan.Exit, 0) << rescan.Err.toStdString();
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Discs"), "2");
    EXPECT_EQ(RunCli({"--catalog", db.Path(), "scan", "--bogus"}).Exit, 2);
}

TEST(CliScan, FoldersBeyondThePathLimitAreNamedAndTheScanStillSucceeds)
{
    CatalogFixture db;
    QTemporaryDir drive;
    QFile(drive.filePath("ok.mp3")).open(QIODevice::WriteOnly);
    // A chain of folders whose path passes the system's limit, made one
    // folder at a time from the one before.
    const QByteArray name(200, 'd');
    int fd = open(QFile::encodeName(drive.path()).constData(), O_RDONLY | O_DIRECTORY);
    // 25 names of 200 characters, each with a slash, make 5025 characters, more than the 4096 that
    // Linux allows for a path. If a step fails, fd becomes negative, the loop ends and the
    // assertion after it reports the failure.
    for (int depth = 0; depth < 25 && fd >= 0; ++depth) {
        mkdirat(fd, name.constData(), 0755);
        const int next = openat(fd, name.constData(), O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = next;
    }
    ASSERT_GE(fd, 0);
    // This file lies beyond the limit and must not be counted: the one track added is ok.mp3.
    close(openat(fd, "deep.mp3", O_WRONLY | O_CREAT, 0644));
    close(fd);
    QTemporaryDir settings;
    const CliRun scan = RunCli({"--settings", settings.filePath("s.INI"), "--catalog", db.Path(), "scan", "--local",
                                "M", "--drive", "M=fixed:" + drive.path()});
    QProcess::execute("rm", {"-rf", drive.path() + "/" + name});  // deeper than QDir can remove
    EXPECT_EQ(scan.Exit, 0) << scan.Err.toStdString();
    EXPECT_EQ(scan.Out, "1 tracks added\n");
    // Only the start of the reported path is checked, down to the first folder of the chain, which
    // leaves open how deep the named folder lies.
    EXPECT_TRUE(scan.Err.contains("1 folders could not be read: " + drive.path() + "/" + name))
        << scan.Err.toStdString();
}

}  // namespace

namespace {

// Every command the usage text lists answers `help COMMAND` and `COMMAND
// --help` with its own usage, so commands yet to come are covered too.
TEST(CliHelp, EveryListedCommandHasItsHelp)
{
    const CliRun usage = RunCli({"--help"});
    ASSERT_EQ(usage.Exit, 0);
    QStringList names;
    // A command's line is indented by exactly two blanks, and lines with more are skipped. From a
    // line such as "  scan --local" the first two characters are dropped and the word up to the
    // next blank, scan, is kept.
    for (const QString& line : usage.Out.split('\n'))
        if (line.startsWith("  ") && !line.startsWith("   "))
            names << line.mid(2).section(' ', 0, 0);
    // A command with several usage lines would otherwise be tested once for each of them.
    names.removeDuplicates();
    // Guards the loop below: if the usage text changed its layout and no names were found, the
    // loop would check nothing and still pass.
    EXPECT_TRUE(names.contains("scan")) << usage.Out.toStdString();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const CliRun help = RunCli({"help", name});
        EXPECT_EQ(help.Exit, 0);
        EXPECT_TRUE(help.Out.startsWith("usage: jukora-catalog " + name)) << help.Out.toStdString();
        const CliRun own = RunCli({name, "--help"});
        EXPECT_EQ(own.Exit, 0);
        EXPECT_EQ(own.Out, help.Out);
        EXPECT_TRUE(own.Out.contains("-h, --help"));
    }
    EXPECT_EQ(RunCli({"help", "bogus"}).Exit, 2);
    // The drive letter after --local is missing, and the error has to bring the usage of scan
    // itself on standard error.
    const CliRun bad = RunCli({"scan", "--local"});
    EXPECT_EQ(bad.Exit, 2);
    EXPECT_TRUE(bad.Err.contains("usage: jukora-catalog scan --cd")) << bad.Err.toStdString();
}

}  // namespace

namespace {

// Two companion commands started at the same moment into one catalogue, as
// the window and a script may well be: neither may lose the other's disc.
class TwoScansAtOnce : public BothEngines {
protected:
    void SetUp() override
    {
        // gtest calls only the overriding SetUp, so the base class has to be set up from here.
        BothEngines::SetUp();
        for (int t = 0; t < 2; ++t)
            for (int f = 0; f < 40; ++f) {
                QFile file(trees[t].filePath(QString("Artist %1 - Song %2.mp3").arg(t).arg(f)));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(QByteArray(t + 1, 'x'));  // the trees differ, so do their identities
            }
    }
    // Starts both scans together and waits for both.
    std::array<CliRun, 2> RunBoth(const CatalogFixture& db, const std::array<QStringList, 2>& scans)
    {
        std::array<QProcess, 2> p;
        // Both processes are started before either is waited for; waiting inside this loop would
        // run the scans one after the other.
        for (int i = 0; i < 2; ++i)
            p[i].start(QStringLiteral(JUKORA_CLI),
                       QStringList{"--settings", settings.filePath("none.INI"), "--catalog", db.Path(), "scan"} +
                           scans[i]);
        std::array<CliRun, 2> runs;
        for (int i = 0; i < 2; ++i) {
            p[i].waitForFinished(60000);
            runs[i] = {p[i].exitCode(), QString::fromUtf8(p[i].readAllStandardOutput()),
                       QString::fromUtf8(p[i].readAllStandardError())};
        }
        return runs;
    }
    QStringList CdScan(int tree, const QString& name)
    {
        // Both scans use drive letter D, but each process maps it to its own tree, so the letters
        // do not clash.
        return {"--cd", "--name", name, "--drive", "D=cdrom:" + trees[tree].path()};
    }

    // Each disc's name and its number of tracks.
    static QString DiscsAndCounts(CatalogFixture& db)
    {
        Query q(db.Conn());
        // The left join keeps a disc without tracks, and counting T.DiscID skips the null in its
        // row, so such a disc shows as Name=0 instead of being left out or counted as 1.
        q.Prepare("SELECT D.DiscName, COUNT(T.DiscID) AS n FROM Discs AS D LEFT JOIN Tracks AS T ON T.DiscID = D.DiscID"
                  " GROUP BY D.DiscID, D.DiscName ORDER BY D.DiscName");
        q.Exec();
        QStringList out;
        while (q.Next())
            out << q.ValueText(0) + '=' + q.ValueText(1);
        return out.join(' ');
    }

    QTemporaryDir trees[2], settings;
};

JUKORA_ON_BOTH_ENGINES(TwoScansAtOnce);

TEST_P(TwoScansAtOnce, DifferentNamesLeaveTwoWholeDiscs)
{
    // How far the two processes overlap changes from run to run, so several rounds, each with a
    // new catalogue, give a clash more chances to show.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        CatalogFixture db(GetParam());
        const auto runs = RunBoth(db, {CdScan(0, "First"), CdScan(1, "Second")});
        for (const CliRun& run : runs) {
            EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
            EXPECT_EQ(run.Out, "40 tracks added\n");
        }
        EXPECT_EQ(DiscsAndCounts(db), "First=40 Second=40");
        // Two scans that picked the same number would put all their tracks under one disc, so the
        // numbers have to differ as well as the names.
        EXPECT_EQ(db.Scalar("SELECT COUNT(DISTINCT DiscID) FROM Discs"), "2");
    }
}

TEST_P(TwoScansAtOnce, TheSameNameLeavesOneWholeDiscAndAWarning)
{
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        CatalogFixture db(GetParam());
        const auto runs = RunBoth(db, {CdScan(0, "Same"), CdScan(1, "Same")});
        // Timing decides which scan wins, so the loser is found by its exit code. If both
        // succeeded or both failed, one of the two checks that follow fails: with 0 and 0 the
        // loser is run 1, whose code is then not 1.
        const int loser = runs[0].Exit == 0 ? 1 : 0;
        EXPECT_EQ(runs[1 - loser].Exit, 0) << runs[1 - loser].Err.toStdString();
        EXPECT_EQ(runs[loser].Exit, 1);
        EXPECT_EQ(runs[loser].Err, "The disc name Same is already in use. Scanning aborted\n");
        EXPECT_EQ(runs[loser].Out, "");
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) || ' ' || MIN(DiscName) FROM Discs"), "1 Same");
        // Two counts are needed: this one shows that the winner's disc is whole, the next that the
        // refused scan left no tracks under another number.
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks WHERE DiscID = (SELECT DiscID FROM Discs)"), "40");
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "40");
    }
}

}  // namespace
