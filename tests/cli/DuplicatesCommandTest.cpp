/*
 * Checks which tracks the command groups as duplicates, in what order it prints them, and the
 * count it writes to the error stream. Six tracks on two discs are set up so that each option
 * changes the result. Every track carries a letter as its album, and Labels reduces a whole output
 * to those letters, so a case reads as "a e b | c d |".
 */
#include "CatalogFixture.h"
#include "CliRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DuplicatesCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        db.AddDisc(1, "X", "CD One");
        db.AddDisc(2, "Y", "CD Two");
        // The album is each row's label.
        for (const auto& [label, disc, track, artist, size] :
             {std::tuple{"a", 1, "Song", "Queen", "   100 Kb"}, std::tuple{"b", 2, "SONG", "queen", "   150 Kb"},
              std::tuple{"c", 1, "Tune", "Band", "   300 Kb"}, std::tuple{"d", 1, "Tune", "Band", "   300 Kb"},
              std::tuple{"e", 1, "Song", "Queen", "   200 Kb"}, std::tuple{"f", 1, "Solo", "Queen", "   100 Kb"}}) {
            CatalogFixture::TrackRow row;
            row.DiscID = disc;
            row.Track = track;
            row.Artist = artist;
            row.Album = label;
            row.FileSize = size;
            db.AddTrack(row);
        }
        QFile f(dir.filePath("s.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\n");
    }
    CliRun Duplicates(QStringList args)
    {
        return RunCli(QStringList{"--settings", dir.filePath("s.INI"), "--catalog", db.Path(), "duplicates"} + args);
    }
    // The labels of the printed rows, "|" for the line between groups.
    static QString Labels(const CliRun& run)
    {
        // Field 2 of a line is the album, after the leading digits and the title. Splitting also
        // yields an empty piece after the last line break, so a non-empty output always ends in
        // "|".
        QStringList out;
        for (const QString& line : run.Out.split('\n'))
            out << (line.isEmpty() ? QStringLiteral("|") : line.section('\t', 2, 2));
        return out.join(' ');
    }

    CatalogFixture db;
    QTemporaryDir dir;
};

TEST_F(DuplicatesCommandTest, PrintsTheGroupsApart)
{
    // Case does not matter: a, e and b are one song by Queen, and c and d are another pair. Solo
    // has no partner, so 5 of the 6 tracks are printed. The summary goes to the error stream,
    // which leaves the output to the rows.
    const CliRun run = Duplicates({});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Err, "2 groups, 5 tracks\n");
    EXPECT_EQ(run.Out, "01000010000000001\t2Song\ta\tQueen\t\t\t\t   100 Kb\tCD One\n"
                       "01000010000000001\t2Song\te\tQueen\t\t\t\t   200 Kb\tCD One\n"
                       "01000010000000001\t2SONG\tb\tqueen\t\t\t\t   150 Kb\tCD Two\n"
                       "\n"
                       "01000010000000001\t2Tune\tc\tBand\t\t\t\t   300 Kb\tCD One\n"
                       "01000010000000001\t2Tune\td\tBand\t\t\t\t   300 Kb\tCD One\n");
}

TEST_F(DuplicatesCommandTest, ChoicesAndSorts)
{
    // With --by size the title has to agree as well: a and f are both 100 Kb yet form no group,
    // and only c and d remain. --across-discs drops that pair, as both lie on CD One, and keeps a,
    // e and b, which span two discs.
    struct Case {
        QStringList Args;
        const char* Labels;
        const char* Summary;
    } cases[] = {
        {{"--by", "title"}, "a e b | c d |", "2 groups, 5 tracks\n"},
        {{"--by", "size"}, "c d |", "1 group, 2 tracks\n"},
        {{"--across-discs"}, "a e b |", "1 group, 3 tracks\n"},
        {{"--sort", "2", "--desc"}, "c d | a b e |", "2 groups, 5 tracks\n"},
        // The path sort gives way to the column shown second, Track.
        {{"--sort", "1"}, "a b e | c d |", "2 groups, 5 tracks\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const CliRun run = Duplicates(c.Args);
        EXPECT_EQ(run.Exit, 0);
        EXPECT_EQ(Labels(run), c.Labels);
        EXPECT_EQ(run.Err, c.Summary);
    }
}

TEST_F(DuplicatesCommandTest, NoDuplicatesAndUsageErrors)
{
    // Together the two conditions leave nothing: c and d share a disc, and a, b and e differ in
    // size. Finding none is exit code 1, apart from the usage errors' 2.
    const CliRun none = Duplicates({"--by", "size", "--across-discs"});
    EXPECT_EQ(none.Exit, 1);
    EXPECT_EQ(none.Out, "");
    EXPECT_EQ(none.Err, "Unable to find any duplicates\n");
    EXPECT_EQ(Duplicates({"--by", "artist"}).Exit, 2);
    EXPECT_EQ(Duplicates({"extra"}).Exit, 2);
    EXPECT_EQ(Duplicates({"--sort", "10"}).Exit, 2);
    EXPECT_EQ(RunCli({"help", "duplicates"}).Exit, 0);
}

}  // namespace
