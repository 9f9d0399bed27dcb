/*
 * Runs the program's print command with RunCli and judges it by exit status, output text and the
 * PDF or job file it leaves. Each test gets a new catalogue and temporary folder from the fixture,
 * writes a settings file there, passes both on the command line and reads the result back with
 * PdfLines. The queue tests add a private print server and compare its job files with the PDF of
 * the same listing. Across the tests, exit status 2 stands for a command line that makes no sense
 * and 1 for a sound request that could not be carried out.
 */
#include "CatalogFixture.h"
#include "CliRun.h"
#include "FullDisk.h"
#include "PrintServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, so a comparison against known content also fails
// when the file is gone.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The three tracks go in as Beta, Alpha, Gamma, so a listing in the order Alpha, Beta, Gamma can
// only come from sorting and not from the order of insertion.
class PrintCommandTest : public ::testing::Test {
protected:
    PrintCommandTest()
    {
        db.AddDisc(1, "1", "Rock CD");
        for (const char* title : {"Beta", "Alpha", "Gamma"}) {
            CatalogFixture::TrackRow row;
            row.Track = title;
            row.Album = QStringLiteral("Of %1").arg(title);
            row.Path = ":\\Music\\";
            row.FileSize = "  2048 Kb";
            db.AddTrack(row);
        }
    }

    // The name is the same on each call, so a second call in one test replaces the first file. The
    // local QFile closes on return, which puts the text on disk before the program reads it.
    QString Settings(const QString& lines)
    {
        QString path = dir.filePath("s.INI");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(("[Settings]\n" + lines).toUtf8());
        return path;
    }

    CatalogFixture db;
    QTemporaryDir dir;
};

TEST_F(PrintCommandTest, WritesTheListingInTheSettingsColumnsWithoutADisplay)
{
    const QString pdf = dir.filePath("out.pdf");
    // Album and Artist hidden, as the View menu leaves them.
    const QString ini = Settings("Visible3=13\nVisible4=14\nVisible5=3\nVisible6=4\nVisible7=5\nVisible8=6\n"
                                 "Visible9=7\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these three variables gone the child has no screen to connect to and no platform plugin
    // named for it, so the run shows that printing needs neither.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    const CliRun run = RunCli({"--settings", ini, "--catalog", db.Path(), "print", "--pdf", pdf, "--sort", "2"}, env);
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    // The first three lines are the title, the column headings and the root row, and the tracks
    // start at index 3. The genre columns keep their headings though the tracks have no genre to
    // show, so a row goes straight from the title to the size.
    EXPECT_EQ(PdfLines(pdf), (QStringList{"FileCatalog.mdb", "Path Track Genre 1 Genre 2 Genre 3 Size CD/Drive",
                                          "<Root>", "Music\\ Alpha 2048 Kb Rock CD", "Music\\ Beta 2048 Kb Rock CD",
                                          "Music\\ Gamma 2048 Kb Rock CD"}));

    // Writes to the same PDF as the run before, so this also shows that an existing listing is
    // replaced.
    const CliRun desc =
        RunCli({"--settings", ini, "--catalog", db.Path(), "print", "--pdf", pdf, "--sort", "2", "--desc"});
    ASSERT_EQ(desc.Exit, 0) << desc.Err.toStdString();
    // Index 3 is the first track row: Alpha in the ascending run, Gamma with --desc.
    EXPECT_EQ(PdfLines(pdf).mid(3, 1), QStringList{"Music\\ Gamma 2048 Kb Rock CD"});
}

TEST_F(PrintCommandTest, ASearchPrintsItsResultsAndNeverTheRoot)
{
    // This track lies in the root folder and has no size, so its row starts with the title and
    // shows N/A. A full listing has a root row above the tracks; a search result must not.
    CatalogFixture::TrackRow loose;
    loose.Track = "Alpine";
    loose.Path = ":\\";
    db.AddTrack(loose);
    const QString ini = Settings("");
    const QString pdf = dir.filePath("found.pdf");
    const CliRun run =
        RunCli({"--settings", ini, "--catalog", db.Path(), "print", "--pdf", pdf, "--text", "alp", "--sort", "2"});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    const QStringList lines = PdfLines(pdf);
    // Title, headings and two matches make four lines; a root row would make five. The assertion
    // stops the test before mid(2) is compared on a listing of another length.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.mid(2), (QStringList{"Music\\ Alpha Of Alpha 2048 Kb Rock CD", "Alpine N/A Rock CD"}));

    const QString none = dir.filePath("none.pdf");
    const CliRun missing =
        RunCli({"--settings", ini, "--catalog", db.Path(), "print", "--pdf", none, "--genre", "Jazz"});
    EXPECT_EQ(missing.Exit, 1);
    // Only the last line is compared, so other messages may come before it on the error stream.
    EXPECT_EQ(missing.Err.trimmed().split('\n').last(), "Unable to find any matches");
    EXPECT_FALSE(QFile::exists(none));
    // A text search and a genre search exclude each other, and --case has no meaning without
    // --text. Both are refused as usage errors before a file is made.
    EXPECT_EQ(RunCli({"--catalog", db.Path(), "print", "--pdf", none, "--text", "a", "--genre", "Rock"}).Exit, 2);
    EXPECT_EQ(RunCli({"--catalog", db.Path(), "print", "--pdf", none, "--case"}).Exit, 2);
    EXPECT_FALSE(QFile::exists(none));
}

TEST_F(PrintCommandTest, ReportsWhatItCannotDo)
{
    const QString ini = Settings("");
    const QString unwritable = dir.filePath("no/such/folder/out.pdf");
    const CliRun cannot = RunCli({"--settings", ini, "--catalog", db.Path(), "print", "--pdf", unwritable});
    EXPECT_EQ(cannot.Exit, 1);
    EXPECT_TRUE(cannot.Err.contains("Unable to write " + unwritable + ": ")) << cannot.Err.toStdString();
    EXPECT_FALSE(QFile::exists(unwritable));

    const QString pdf = dir.filePath("out.pdf");
    const CliRun missing = RunCli({"--settings", ini, "--catalog", dir.filePath("none.mdb"), "print", "--pdf", pdf});
    EXPECT_EQ(missing.Exit, 1);
    EXPECT_TRUE(missing.Err.contains("Unable to connect to the catalog " + dir.filePath("none.mdb")));
    EXPECT_FALSE(QFile::exists(pdf));

    // Neither the catalogue nor the settings file is ever written over, under
    // any name that reaches it.
    QFile::link(db.Path(), dir.filePath("link.pdf"));
    // Both files are read before the loop and again after it, because a refusal message alone
    // would not show that the target was left untouched.
    const QByteArray catalogue = ReadBytes(db.Path());
    const QByteArray settings = ReadBytes(ini);
    for (const auto& [target, what] : {std::pair{db.Path(), "the open catalogue"},
                                       {dir.filePath("link.pdf"), "the open catalogue"},
                                       {ini, "the settings file"}}) {
        const CliRun over = RunCli({"--settings", ini, "--catalog", db.Path(), "print", "--pdf", target});
        EXPECT_EQ(over.Exit, 1) << target.toStdString();
        EXPECT_TRUE(over.Err.endsWith(target + " is " + what + ": choose another name\n")) << over.Err.toStdString();
    }
    EXPECT_EQ(ReadBytes(db.Path()), catalogue);
    EXPECT_EQ(ReadBytes(ini), settings);

    // Usage errors: no destination, a sort column below the first, and an argument left over.
    EXPECT_EQ(RunCli({"--catalog", db.Path(), "print"}).Exit, 2);
    EXPECT_EQ(RunCli({"--catalog", db.Path(), "print", "--pdf", pdf, "--sort", "0"}).Exit, 2);
    EXPECT_EQ(RunCli({"--catalog", db.Path(), "print", "--pdf", pdf, "extra"}).Exit, 2);
    const CliRun help = RunCli({"help", "print"});
    EXPECT_EQ(help.Exit, 0);
    EXPECT_TRUE(help.Out.contains("print (--pdf FILE | --printer NAME | --default-printer)")) << help.Out.toStdString();
}

// Printing on a print queue: a private CUPS server whose queues write each
// job into a file, as it arrived.
class PrintQueueCommandTest : public PrintCommandTest {
protected:
    // Each call writes the settings file again with no entries, so the listing has its default
    // columns, Album among them. The server's environment directs the job to the private server.
    CliRun Print(const QStringList& args)
    {
        return RunCli(QStringList{"--settings", Settings(""), "--catalog", db.Path(), "print"} + args,
                      server.Environment());
    }

    // Destroyed before the base class's members, so the temporary folder that receives the job
    // files outlives the server object.
    PrintServer server;
};

TEST_F(PrintQueueCommandTest, ANamedQueueAndTheDefaultQueueGetWhatThePdfHolds)
{
    SKIP_WITHOUT_PRINT_SERVER(server);
    const QString listing = dir.filePath("listing.job");
    const QString office = dir.filePath("office.job");
    ASSERT_EQ(server.AddQueue("Listing", listing), "");
    // The third argument makes Office the default queue, which is how the --default-printer run
    // below reaches office.job.
    ASSERT_EQ(server.AddQueue("Office", office, true), "");
    const QString pdf = dir.filePath("out.pdf");
    ASSERT_EQ(Print({"--pdf", pdf, "--sort", "2"}).Exit, 0);

    const CliRun named = Print({"--printer", "Listing", "--sort", "2"});
    ASSERT_EQ(named.Exit, 0) << named.Err.toStdString();
    EXPECT_TRUE(named.Out.startsWith("request id is Listing-")) << named.Out.toStdString();
    const CliRun byDefault = Print({"--default-printer", "--sort", "2"});
    ASSERT_EQ(byDefault.Exit, 0) << byDefault.Err.toStdString();
    // lp returns once the job is queued, not when it is printed, so the file has to be awaited
    // before it is read.
    ASSERT_TRUE(PrintServer::WaitForFile(listing));
    ASSERT_TRUE(PrintServer::WaitForFile(office));
    EXPECT_EQ(PdfLines(listing), PdfLines(pdf));
    EXPECT_EQ(PdfLines(office), PdfLines(pdf));
    // Checks one real row, since two listings that both came out empty would also compare equal.
    EXPECT_EQ(PdfLines(pdf).mid(3, 1), QStringList{"Music\\ Alpha Of Alpha 2048 Kb Rock CD"});
}

TEST_F(PrintQueueCommandTest, ARefusedJobGivesTheMessageAndLeavesNoJob)
{
    SKIP_WITHOUT_PRINT_SERVER(server);
    const QString job = dir.filePath("closed.job");
    ASSERT_EQ(server.AddQueue("Closed", job), "");
    // The queue exists but refuses jobs, which separates this failure from that of the unknown
    // queue below.
    ASSERT_EQ(server.Run("cupsreject", {"Closed"}), 0);
    const CliRun rejected = Print({"--printer", "Closed"});
    EXPECT_EQ(rejected.Exit, 1);
    EXPECT_TRUE(rejected.Err.contains("not accepting jobs")) << rejected.Err.toStdString();
    const CliRun unknown = Print({"--printer", "Nowhere"});
    EXPECT_EQ(unknown.Exit, 1);
    EXPECT_TRUE(unknown.Err.contains("does not exist")) << unknown.Err.toStdString();
    // The server has no default queue yet.
    const CliRun noDefault = Print({"--default-printer"});
    EXPECT_EQ(noDefault.Exit, 1);
    EXPECT_TRUE(noDefault.Err.contains("No default destination")) << noDefault.Err.toStdString();
    EXPECT_EQ(server.Jobs("Closed"), QStringList());
    EXPECT_FALSE(QFile::exists(job));

    QProcessEnvironment noLp = server.Environment();
    // PATH now names only the test's own folder, which holds no lp, so the program fails to start
    // it. The rest of the environment stays as it was.
    noLp.insert("PATH", dir.path());
    const CliRun missing =
        RunCli({"--settings", Settings(""), "--catalog", db.Path(), "print", "--printer", "Closed"}, noLp);
    EXPECT_EQ(missing.Exit, 1);
    EXPECT_TRUE(missing.Err.contains("Unable to start lp: ")) << missing.Err.toStdString();

    // Exactly one destination is allowed, so each pair of them is a usage error, and so is an
    // empty printer name.
    for (const QStringList& two :
         {QStringList{"--pdf", "x.pdf", "--printer", "Closed"}, QStringList{"--printer", "Closed", "--default-printer"},
          QStringList{"--pdf", "x.pdf", "--default-printer"}, QStringList{"--printer", ""}})
        EXPECT_EQ(Print(two).Exit, 2) << two.join(' ').toStdString();
}

TEST_F(PrintCommandTest, AFullDiscKeepsTheOldListingAndFails)
{
    FullDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why().toStdString();
    const QString pdf = disk.FilePath("out.pdf");
    {
        // The inner block closes the file, so the old listing is on the disc before Fill takes the
        // remaining space.
        QFile old(pdf);
        old.open(QIODevice::WriteOnly);
        old.write("old listing");
    }
    disk.Fill();
    const CliRun run = RunCli({"--settings", Settings(""), "--catalog", db.Path(), "print", "--pdf", pdf});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_TRUE(run.Err.endsWith("Unable to write " + pdf + ": No space left on device\n")) << run.Err.toStdString();
    // Opening the target for writing directly would have emptied it before the write failed; the
    // old bytes must still be there.
    EXPECT_EQ(ReadBytes(pdf), "old listing");
}

}  // namespace
