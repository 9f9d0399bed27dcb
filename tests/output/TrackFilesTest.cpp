#include "output/TrackFiles.h"
#include "OutputTestSupport.h"
#include "output/PlayList.h"

namespace {

class TrackFilesTest : public OutputTest {};

JUKORA_ON_BOTH_ENGINES(TrackFilesTest);

// Rows that share their track name, artist and album on one disc each reach
// their own file.
TEST_P(TrackFilesTest, EachRowReachesItsOwnFile)
{
    const QList<int> rows = LoadFourOfOneName();
    ASSERT_EQ(rows.size(), 4);
    OutputEnvironment env = Env();
    const QStringList names{"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(RowFilePath(env, rows[i]).NativePath, xDir.filePath("Mix/" + names[i] + ".mp3"));
        const LetterFile file = RowLetterFile(env, rows[i]);
        EXPECT_EQ(file.Folder + file.Name, "X:\\Mix\\" + names[i] + ".mp3");
    }
    EXPECT_EQ(RowFolderPath(env, rows[2]).NativePath, xDir.filePath("Mix") + "/");

    // The row's names compare as the catalogue compares text; an edit changes
    // the names of both the track and the row.
    grid.SetCell(columns[LogicalColumn::Track], rows[1], "2SAME");
    grid.SetCell(columns[LogicalColumn::Artist], rows[1], "band");
    EXPECT_EQ(RowFilePath(env, rows[1]).NativePath, xDir.filePath("Mix/b.mp3"));
    db.Exec("UPDATE Tracks SET Track = 'Mr', Album = '' WHERE FileName = 'c.mp3'");
    grid.SetCell(columns[LogicalColumn::Track], rows[2], "2Mr");
    grid.SetCell(columns[LogicalColumn::Album], rows[2], "");
    OutputEnvironment afterEdit = Env();
    EXPECT_EQ(RowFilePath(afterEdit, rows[2]).NativePath, xDir.filePath("Mix/c.mp3"));

    // A row made by hand has no track: the drive letter alone, naming no file.
    const int byHand = grid.AppendRow();
    grid.SetCell(columns[LogicalColumn::Track], byHand, "2Same");
    grid.SetCell(columns[LogicalColumn::Artist], byHand, "Band");
    grid.SetCell(columns[LogicalColumn::Album], byHand, "Mix");
    grid.SetCell(columns[LogicalColumn::Disc], byHand, "X:\\");
    const CatalogPlace none = RowFilePath(env, byHand);
    EXPECT_EQ(none.LetterPath, "X");
    EXPECT_FALSE(none.Known());
}

// A file catalogue gives rowids again: once another program has scanned the
// disc anew, a row's rowid can name another track. The row still reaches its
// own file by its names, and a row whose track is gone reaches none.
TEST_P(TrackFilesTest, RowsReachTheirOwnFilesAfterTheDiscIsScannedAnew)
{
    LoadMix({"One", "Two", "Three"});
    const int one = RowOf("One");
    const int two = RowOf("Two");
    const int three = RowOf("Three");
    RescanMixElsewhere({"Two", "One", "Four"});
    if (!db.OnServer()) {
        const auto trackOf = [&](int row) {
            return db.Scalar("SELECT Track FROM Tracks WHERE rowid = " + QString::number(grid.TrackId(row)));
        };
        ASSERT_EQ(trackOf(one), "Two");
        ASSERT_EQ(trackOf(three), "Four");
    }
    OutputEnvironment env = Env();
    EXPECT_EQ(RowFilePath(env, one).NativePath, xDir.filePath("Mix/one.mp3"));
    EXPECT_EQ(RowFilePath(env, two).NativePath, xDir.filePath("Mix/two.mp3"));
    const CatalogPlace gone = RowFilePath(env, three);
    EXPECT_EQ(gone.LetterPath, "X");
    EXPECT_FALSE(gone.Known());
}

TEST_P(TrackFilesTest, ThePlayListListsEachMarkedRowsOwnFile)
{
    for (const int row : LoadFourOfOneName())
        SetMarked(grid, row, true);
    OutputEnvironment env = Env();
    const PlayList list = MarkedPlayList(env);
    QStringList paths;
    for (const QString& line : list.Lines)
        if (!line.startsWith('#'))
            paths << line;
    EXPECT_EQ(paths, QStringList({xDir.filePath("Mix/a.mp3"), xDir.filePath("Mix/b.mp3"), xDir.filePath("Mix/c.mp3"),
                                  xDir.filePath("Mix/d.mp3")}));
}

}  // namespace
