// jukora-catalog export: the chosen tracks as CSV or JSON, to standard output
// or to a file that appears only when complete.
#include "CatalogFixture.h"
#include "CliRun.h"
#include "FullDisk.h"
#include "ProcessSignals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Three tracks on two discs, with track names and album names in different orders, so that a
// result shows which column sorted it. The settings file and the catalogue are named on each run
// through Base.
class ExportCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        db.AddDisc(1, "1", "M:\\");
        db.AddDisc(2, "2", "Party CD");
        for (const auto& [disc, track, album, genre] :
             {std::tuple{1, "Glove", "B Side", 17}, std::tuple{2, "Lovely", "A Side", 0},
              std::tuple{1, "Zoo", "C Side", 17}}) {
            CatalogFixture::TrackRow row;
            row.DiscID = disc;
            row.Track = track;
            row.Album = album;
            row.Genre1 = genre;
            row.FileName = QString(track) + ".mp3";
            // The export's SizeKB column gives this text as the bare number 321.
            row.FileSize = "  321 Kb";
            // The stored path starts at the colon and the export puts a drive letter before it: M
            // for the disc named "M:\", and for Party CD the E of the settings file's Drive, which
            // gives "E:\Music\".
            row.Path = QStringLiteral(":\\Music\\");
            db.AddTrack(row);
        }
        WriteSettings("[Settings]\nDrive=E\n");
    }
    void WriteSettings(const QByteArray& text)
    {
        // Opening with WriteOnly empties the file first, so a test that calls this again replaces
        // what SetUp wrote, the Drive line included.
        QFile f(Ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString Ini() const { return dir.filePath("s.INI"); }
    QStringList Base() const { return {"--settings", Ini(), "--catalog", db.Path()}; }
    CliRun Export(const QStringList& args) { return RunCli(Base() + QStringList{"export"} + args); }
    static QStringList Column(const QString& text, char separator, int column)
    {
        // Splits at each separator without regard to CSV quotes, so it suits only cells that hold
        // no separator. Columns count from 0, and the last one of a CSV line would keep its
        // carriage return.
        QStringList out;
        for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
            out << line.section(QLatin1Char(separator), column, column);
        return out;
    }
    // Files left in the output folder, the export's own temporary ones included.
    QStringList Entries() const { return QDir(out.path()).entryList(QDir::Files | QDir::Hidden); }

    CatalogFixture db;
    // The output goes to a folder of its own, so Entries sees neither the settings file nor
    // anything else the fixture made.
    QTemporaryDir dir, out;
};

TEST_F(ExportCommandTest, WritesTheChosenTracksInGridOrderToStandardOutputOrAFile)
{
    // With the default columns, sort 2 is by Track, and descending gives Zoo, Lovely, Glove.
    const CliRun all = Export({"--format", "csv", "--all", "--sort", "2", "--desc"});
    EXPECT_EQ(all.Exit, 0) << all.Err.toStdString();
    // Genre 0 is a real genre, Blues, and must not come out as an empty cell; 17 is Rock.
    EXPECT_EQ(all.Out, "Disc,Folder,File,Type,Track,Artist,Album,Genre1,Genre2,Genre3,SizeKB\r\n"
                       "M:\\,M:\\Music\\,Zoo.mp3,MP3,Zoo,,C Side,Rock,,,321\r\n"
                       "Party CD,E:\\Music\\,Lovely.mp3,MP3,Lovely,,A Side,Blues,,,321\r\n"
                       "M:\\,M:\\Music\\,Glove.mp3,MP3,Glove,,B Side,Rock,,,321\r\n");
    const QString file = out.filePath("rock.json");
    const CliRun rock = Export({"--format", "json", "--genre", "Rock", "--to", file});
    EXPECT_EQ(rock.Exit, 0) << rock.Err.toStdString();
    EXPECT_EQ(rock.Out, "");
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file must hold the same bytes as the same export sent to standard output.
    EXPECT_EQ(written.readAll(), Export({"--format", "json", "--genre", "Rock"}).Out.toUtf8());
    EXPECT_EQ(Entries(), QStringList{"rock.json"});
}

TEST_F(ExportCommandTest, ASearchComesInTheOrderFindPrintsIt)
{
    // Track hidden: sorted by path, the results come by album, as find gives them.
    WriteSettings("[Settings]\nVisible2=12\nVisible3=2\nVisible4=3\nVisible5=4\nVisible6=5\nVisible7=6\n"
                  "Visible8=7\nVisible9=8\n");
    const QStringList search{"--text", "o", "--sort", "1"};
    const CliRun run = Export(QStringList{"--format", "csv"} + search);
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    QStringList found;
    // The Track cell that find prints carries a leading key character, "2Lovely" for example,
    // which is cut off before the comparison with the export.
    for (const QString& track : Column(RunCli(Base() + QStringList{"find"} + search).Out, '\t', 1))
        found << track.mid(1);
    // Track is column 4 of the CSV, counted from 0, and mid(1) drops the header line.
    EXPECT_EQ(Column(run.Out, ',', 4).mid(1), found);
    // Naming the order outright keeps the comparison above from passing on two empty lists. The
    // albums A Side, B Side and C Side give it; by track name Glove would come first.
    EXPECT_EQ(found, (QStringList{"Lovely", "Glove", "Zoo"}));
}

TEST_F(ExportCommandTest, NoMatchUnwritableFilesAndUsageErrors)
{
    const QString file = out.filePath("none.csv");
    const CliRun none = Export({"--format", "csv", "--text", "nothing", "--to", file});
    EXPECT_EQ(none.Exit, 1);
    EXPECT_EQ(none.Err, "Unable to find any matches\n");
    // Without a match not even the CSV header is printed.
    EXPECT_EQ(Export({"--format", "csv", "--text", "nothing"}).Out, "");
    EXPECT_EQ(Entries(), QStringList{});

    const QString missing = out.filePath("no/such/folder/x.csv");
    const CliRun unwritable = Export({"--format", "csv", "--all", "--to", missing});
    EXPECT_EQ(unwritable.Exit, 1);
    EXPECT_TRUE(unwritable.Err.startsWith("Unable to write " + missing + ": ")) << unwritable.Err.toStdString();

    // Neither the catalogue nor the settings file is ever written over.
    for (const auto& [target, what] : {std::pair{db.Path(), "the open catalogue"}, {Ini(), "the settings file"}}) {
        const CliRun over = Export({"--format", "csv", "--all", "--to", target});
        EXPECT_EQ(over.Exit, 1);
        EXPECT_EQ(over.Err, target + " is " + what + ": choose another name\n");
    }
    // The refused export left the catalogue readable with all its tracks.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "3");

    FullDisk disk;
    // Where the small disk cannot be mounted this part is skipped and the rest of the test still
    // runs.
    if (disk.Mounted()) {
        disk.Fill();
        const QString onFull = disk.FilePath("full.csv");
        const CliRun full = Export({"--format", "csv", "--all", "--to", onFull});
        EXPECT_EQ(full.Exit, 1);
        EXPECT_EQ(full.Err, "Unable to write " + onFull + ": No space left on device\n");
        // A write that fails for lack of space must not leave a partial file under the chosen
        // name.
        EXPECT_FALSE(QFile::exists(onFull));
    }

    // In turn: no format, an unknown format, no choice of tracks, two choices at once, and a stray
    // argument.
    for (const QStringList& args :
         {QStringList{"--all"}, QStringList{"--format", "xml", "--all"}, QStringList{"--format", "csv"},
          QStringList{"--format", "csv", "--all", "--text", "a"}, QStringList{"--format", "csv", "--all", "extra"}})
        EXPECT_EQ(Export(args).Exit, 2) << args.join(' ').toStdString();
    EXPECT_EQ(RunCli({"help", "export"}).Exit, 0);
}

TEST_F(ExportCommandTest, ASignalLeavesNoFile)
{
    // The exit status is 128 plus the signal's number, as shells report it: SIGINT is 2 and gives
    // 130, SIGTERM is 15 and gives 143.
    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        // Another program holds the catalogue locked, so the export waits
        // to open it until the signal comes.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(db.Path().toUtf8().constData(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        QProcess p;
        p.start(QStringLiteral(JUKORA_CLI),
                Base() + QStringList{"export", "--format", "csv", "--all", "--to", out.filePath("all.csv")});
        ASSERT_TRUE(p.waitForStarted());
        // A signal sent before the program has its handler would kill it outright, so the loop
        // waits for the handler. The wait of 1 ms paces the loop and also ends it if the program
        // exits early.
        while (!CatchesSignal(p.processId(), signal) && !p.waitForFinished(1)) {
        }
        ::kill(pid_t(p.processId()), signal);
        ASSERT_TRUE(p.waitForFinished(10000));
        // The lock is released only after the program has ended, so the export cannot have got
        // past it and finished by itself.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // A process killed by the signal's default action would count as CrashExit; NormalExit
        // shows that it caught the signal and left by itself.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), status);
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()), "Export cancelled: no file was written\n");
        EXPECT_EQ(Entries(), QStringList{});
    }
}

}  // namespace
