#include "output/TrackFiles.h"
#include "OutputTestSupport.h"

namespace {

class TrackFilesTest : public OutputTest {};

JUKORA_ON_BOTH_ENGINES(TrackFilesTest);

// A command reads each disc's rows once; what a row finds must stay what a
// lookup of that row alone in the catalogue finds.
TEST_P(TrackFilesTest, RowsFindTheirFilesAsTheCatalogueComparesThem)
{
    Write(xDir.filePath("one/Mix/Band - Same.mp3"), "1");
    Write(xDir.filePath("two/Mix/Band - Same.mp3"), "2");
    Write(xDir.filePath("Other/Band - Alone.mp3"), "a");
    ScanX();
    Load();
    OutputEnvironment env = Env();
    QList<int> same;
    for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.Cell(columns[ColTrack], r) == "2Same")
            same << r;
    ASSERT_EQ(same.size(), 2);
    // The same track, artist and album twice on one disc: the first one wins.
    const CatalogPlace first = RowFilePath(env, same[0]);
    EXPECT_EQ(RowFilePath(env, same[1]).NativePath, first.NativePath);
    EXPECT_TRUE(first.NativePath.endsWith("/Mix/Band - Same.mp3")) << first.NativePath.toStdString();

    const int alone = RowOf("Alone");
    EXPECT_EQ(RowFilePath(env, alone).NativePath, xDir.path() + "/Other/Band - Alone.mp3");
    // A to Z compare without regard to case, as the catalogue's columns do.
    grid.SetCell(columns[ColTrack], alone, "2ALONE");
    grid.SetCell(columns[ColArtist], alone, "band");
    EXPECT_EQ(RowFilePath(env, alone).NativePath, xDir.path() + "/Other/Band - Alone.mp3");
    // No such track: the drive letter alone, naming no file.
    grid.SetCell(columns[ColTrack], alone, "2Elsewhere");
    const CatalogPlace none = RowFilePath(env, alone);
    EXPECT_EQ(none.LetterPath, "X");
    EXPECT_FALSE(none.Known());
}

}  // namespace
