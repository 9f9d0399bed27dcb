#include "output/TrackFiles.h"
#include "OutputTestSupport.h"
#include "output/PlayList.h"

namespace {

class TrackFilesTest : public OutputTest {};

JUKORA_ON_BOTH_ENGINES(TrackFilesTest);

// Rows that share their track name, artist and album on one disc each reach
// their own file, and a row keeps its file whatever its cells come to show.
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

    // A single edit patches the row with the texts as typed, which the
    // catalogue holds in their cleaned form.
    grid.SetCell(columns[LogicalColumn::Track], rows[1], "2Mr. Blue");
    grid.SetCell(columns[LogicalColumn::Artist], rows[1], "Someone \"Else\"");
    grid.SetCell(columns[LogicalColumn::Album], rows[1], "");
    EXPECT_EQ(RowFilePath(env, rows[1]).NativePath, xDir.filePath("Mix/b.mp3"));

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
