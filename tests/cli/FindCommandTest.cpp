/*
 * Runs the find command on three tracks and compares the printed rows, their order and the exit
 * codes. Each test starts with an empty settings section; one rewrites it to move the columns,
 * because the sort number refers to the columns as the settings show them. Tracks picks out the
 * one cell that tells the rows apart, with its key character still in front.
 */
#include "CatalogFixture.h"
#include "CliRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FindCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        db.AddDisc(1, "X", "Disc");
        for (const auto& [track, album, genre] :
             {std::tuple{"Glove", "B Side", 17}, std::tuple{"Lovely", "A Side", 0}, std::tuple{"Zoo", "C Side", 17}}) {
            CatalogFixture::TrackRow row;
            row.Track = track;
            row.Album = album;
            row.Genre1 = genre;
            row.Path = QStringLiteral(":\\Music\\");
            db.AddTrack(row);
        }
        WriteSettings("[Settings]\n");
    }
    void WriteSettings(const QByteArray& text)
    {
        QFile f(Ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString Ini() const { return dir.filePath("s.INI"); }
    CliRun Find(QStringList args)
    {
        return RunCli(QStringList{"--settings", Ini(), "--catalog", db.Path(), "find"} + args);
    }
    // The Track cells of the printed rows.
    static QStringList Tracks(const CliRun& run)
    {
        QStringList out;
        for (const QString& line : run.Out.split('\n', Qt::SkipEmptyParts))
            out << line.section('\t', 1, 1);
        return out;
    }

    CatalogFixture db;
    QTemporaryDir dir;
};

TEST_F(FindCommandTest, PrintsTheRowsTheWindowShows)
{
    // The text is found anywhere in a name and in either case: LOVE matches both Lovely and Glove,
    // and descending order puts Lovely first.
    const CliRun run = Find({"--text", "LOVE", "--sort", "2", "--desc"});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, "01000010000000001Music\\\\\t2Lovely\tA Side\t\tBlues\t\t\tN/A\tDisc\n"
                       "01000010000000001Music\\\\\t2Glove\tB Side\t\tRock\t\t\tN/A\tDisc\n");
    // No track holds LOVE in capitals, so the exact search finds nothing.
    EXPECT_EQ(Tracks(Find({"--text", "LOVE", "--case"})), QStringList{});
    EXPECT_EQ(Tracks(Find({"--genre", "Rock"})), (QStringList{"2Glove", "2Zoo"}));
}

TEST_F(FindCommandTest, ThePathSortGivesWayToTheColumnShownSecond)
{
    // Track hidden: grid column 2 shows Album, so the results come by album.
    WriteSettings("[Settings]\nVisible2=12\nVisible3=2\nVisible4=3\nVisible5=4\nVisible6=5\nVisible7=6\n"
                  "Visible8=7\nVisible9=8\n");
    // All three names contain an "o", so the search drops no row and only the order is tested.
    const CliRun run = Find({"--text", "o", "--sort", "1"});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    // The order follows A Side, B Side, C Side; by track name Glove would come before Lovely.
    EXPECT_EQ(Tracks(run), (QStringList{"2Lovely", "2Glove", "2Zoo"}));
    EXPECT_TRUE(run.Out.startsWith("01000010000000001Music\\\\")) << "keys of the album sort, not the tree";
}

TEST_F(FindCommandTest, NoMatchAndUsageErrors)
{
    const CliRun none = Find({"--text", "nothing"});
    EXPECT_EQ(none.Exit, 1);
    EXPECT_EQ(none.Err, "Unable to find any matches\n");
    // An empty text is a search without a match, exit 1, whereas a missing choice, two choices, or
    // --case with a genre are usage errors, exit 2.
    EXPECT_EQ(Find({"--text", ""}).Exit, 1);
    EXPECT_EQ(Find({}).Exit, 2);
    EXPECT_EQ(Find({"--text", "a", "--genre", "Rock"}).Exit, 2);
    EXPECT_EQ(Find({"--genre", "Rock", "--case"}).Exit, 2);
    EXPECT_EQ(RunCli({"help", "find"}).Exit, 0);
}

}  // namespace
