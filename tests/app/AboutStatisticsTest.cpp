/*
 * Checks the name and value lines that AboutStatistics works out from the rows of a track grid.
 * Each test fills the fixture's empty grid through the gridrows helpers and compares the lines,
 * whose order matters: catalogue, discs, tracks, one line per file type, total size. The type
 * comes from the digit in front of the track name, which is a position in the type list counted
 * from 1.
 */
#include "app/AboutStatistics.h"
#include "../browser/GridRows.h"

#include <gtest/gtest.h>

namespace {

const QStringList FileTypes{"CDA", "MP3", "WAV", "APP"};

// Turns pairs into StatLine values, so an expected result can be written as a plain list and
// compared as a whole.
std::vector<StatLine> Lines(std::vector<std::pair<QString, QString>> named)
{
    std::vector<StatLine> lines;
    lines.reserve(named.size());
    for (auto& [name, value] : named)
        lines.push_back({name, value});
    return lines;
}

class AboutStatisticsTest : public ::testing::Test {
protected:
    AboutStatisticsTest()
    {
        gridrows::SetupColumns(grid);
        gridrows::Reset(grid, cols);
    }

    TrackGrid grid;
    ColumnIndex cols;
};

TEST_F(AboutStatisticsTest, NoCatalogueOpenedYet)
{
    // With an empty type list there are no "Files" lines at all, and the totals still appear as
    // zeros.
    EXPECT_EQ(
        AboutStatistics(grid, cols, {}, "FileCatalog.mdb"),
        Lines({{"Catalog", "FileCatalog.mdb"}, {"Drives/Discs", "0"}, {"Tracks/Items", "0"}, {"Total Size", "0 Mb"}}));
}

TEST_F(AboutStatisticsTest, CountsTrackRowsDiscsTypesAndSizes)
{
    gridrows::PathSortExample(grid, cols);  // five tracks on "My CD", one folder row
    gridrows::AddTrack(grid, cols, "my cd", "  1536 Kb", MakeRowKey(1, 1, 1, {}), "2X");  // the same disc
    // Digit 0 names no type: this row counts as a track but in no "Files" line, so the types below
    // add up to 7 of the 8 tracks.
    gridrows::AddTrack(grid, cols, "C:\\", "  1536 Kb", MakeRowKey(1, 1, 1, {}), "0Odd");
    gridrows::AddTrack(grid, cols, "C:\\", "N/A", MakeRowKey(1, 1, 1, {}), "1Track01");
    grid.SetCell(0, 3, "*");  // marks do not matter
    EXPECT_EQ(AboutStatistics(grid, cols, FileTypes, "Cat.mdb"), Lines({{"Catalog", "Cat.mdb"},
                                                                        {"Drives/Discs", "2"},
                                                                        {"Tracks/Items", "8"},
                                                                        {"CDA Files", "2"},
                                                                        {"MP3 Files", "3"},
                                                                        {"WAV Files", "1"},
                                                                        {"APP Files", "1"},
                                                                        {"Total Size", "3 Mb"}}));  // 150 + 2 x 1536 Kb
}

// A kind after "APP" has its line once the grid holds one, in the list's order.
TEST_F(AboutStatisticsTest, LaterKindsShowOnlyWhenCounted)
{
    const QStringList allTypes{"CDA", "MP3", "WAV", "APP", "FLAC", "OGG", "OPUS", "M4A", "WMA"};
    // Digit 9 is WMA and digit 5 is FLAC. WMA is added first, yet FLAC must come first in the
    // result, while OGG, OPUS and M4A stay out because their counts are zero.
    gridrows::AddTrack(grid, cols, "C:\\", "     2 Kb", MakeRowKey(1, 1, 1, {}), "9Song");
    gridrows::AddTrack(grid, cols, "C:\\", "     2 Kb", MakeRowKey(1, 1, 1, {}), "5Song");
    gridrows::AddTrack(grid, cols, "C:\\", "     2 Kb", MakeRowKey(1, 1, 1, {}), "5Song");
    QStringList names;
    for (const StatLine& line : AboutStatistics(grid, cols, allTypes, "Cat.mdb"))
        names << line.Name + u'=' + line.Value;
    EXPECT_EQ(names, (QStringList{"Catalog=Cat.mdb", "Drives/Discs=1", "Tracks/Items=3", "CDA Files=0", "MP3 Files=0",
                                  "WAV Files=0", "APP Files=0", "FLAC Files=2", "WMA Files=1", "Total Size=0 Mb"}));
}

// Discs count as the catalogue tells their names apart: only A to Z fold.
TEST_F(AboutStatisticsTest, DiscsCountAsTheCatalogueComparesTheirNames)
{
    for (const char* disc : {"Pop", "POP", "Été", "été"})
        gridrows::AddTrack(grid, cols, disc, "N/A", MakeRowKey(1, 1, 1, {}), "2X");
    // Pop and POP are one disc, but the two accented spellings stay apart, which makes three.
    EXPECT_EQ(AboutStatistics(grid, cols, FileTypes, "Cat.mdb")[1].Value, "3");
}

TEST_F(AboutStatisticsTest, SizesAddUpInKilobytesBeforeTheDivision)
{
    gridrows::AddTrack(grid, cols, "D", "  1023 Kb");
    EXPECT_EQ(AboutStatistics(grid, cols, FileTypes, "x.mdb").back().Value, "0 Mb");
    // 1023 + 1536 = 2559 Kb, which is 2 whole Mb. Dividing row by row would give 0 + 1 = 1
    // instead.
    gridrows::AddTrack(grid, cols, "D", "  1536 Kb");
    gridrows::AddTrack(grid, cols, "D", "N/A");
    EXPECT_EQ(AboutStatistics(grid, cols, FileTypes, "x.mdb").back().Value, "2 Mb");
}

}  // namespace
