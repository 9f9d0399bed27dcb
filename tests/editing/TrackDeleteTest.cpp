/*
 * Checks what removing a track does to the rows of the grid and, separately, to the catalogue. In
 * the grid a folder tree is held in the row keys, which name other rows by number, so a removal
 * has to renumber, recount and sometimes drop folder rows. Those tests compare whole grids before
 * and after; the catalogue test runs on both engines.
 */
#include "editing/TrackDelete.h"

#include "../browser/GridRows.h"
#include "CatalogFixture.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace gridrows;

namespace {

class TrackDeleteTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetupColumns(grid);
        PathSortExample(grid, cols);
    }
    // Each body row as "key track".
    QStringList Rows()
    {
        QStringList out;
        for (int r = 1; r < grid.RowCount(); ++r)
            out << grid.Cell(cols[LogicalColumn::Path], r) + ' ' + grid.Cell(cols[LogicalColumn::Track], r);
        return out;
    }
    // Body rows start at 1, so 0 means that no row has this track.
    int Row(const QString& track)
    {
        return [&] {
            for (int r = 1; r < grid.RowCount(); ++r)
                if (grid.Cell(cols[LogicalColumn::Track], r) == track)
                    return r;
            return 0;
        }();
    }

    TrackGrid grid;
    ColumnIndex cols;
};

TEST_F(TrackDeleteTest, TheFolderTreeStaysWhole)
{
    // A key holds two digits of depth, five of count, ten for the parent's row and then the folder
    // name. A track that is not its folder's lead row has 50 added to the depth. Take the first
    // case: 2One led Music in row 3 with a count of 3, so 3Two takes over the row as 01, 00002,
    // 0000000001. Video moves from row 6 to row 5, and Clips then names 5 as its parent.
    struct Case {
        const char* Name;
        QStringList Deleted;
        QStringList Rows;
    } cases[] = {
        {"a lead row hands its folder to the next track",
         {"2One"},
         {"00000020000000000  ", "51000010000000000 2Intro", "01000020000000001Music 3Two",
          "02000010000000003Rock 1Three", "01000010000000001Video  ", "02000010000000005Clips 4Four"}},
        {"a folder left empty goes with its last track",
         {"4Four"},
         {"00000010000000000  ", "51000010000000000 2Intro", "01000030000000001Music 2One",
          "51000010000000003Music 3Two", "02000010000000003Rock 1Three"}},
        {"rows below move up and so do the rows they name",
         {"2Intro"},
         {"00000020000000000  ", "01000030000000001Music 2One", "51000010000000002Music 3Two",
          "02000010000000002Rock 1Three", "01000010000000001Video  ", "02000010000000005Clips 4Four"}},
        {"the last track of a folder with a subfolder leaves the folder's row",
         {"3Two", "2One"},
         {"00000020000000000  ", "51000010000000000 2Intro", "01000010000000001Music  ", "02000010000000003Rock 1Three",
          "01000010000000001Video  ", "02000010000000005Clips 4Four"}},
        {"and when the subfolder goes too, the folder goes",
         {"3Two", "2One", "1Three"},
         {"00000010000000000  ", "51000010000000000 2Intro", "01000010000000001Video  ",
          "02000010000000003Clips 4Four"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PathSortExample(grid, cols);
        // The row is looked up anew for each track, since the removal before it may have moved the
        // rows.
        for (const QString& track : c.Deleted)
            RemoveTrackRow(grid, cols, Row(track));
        EXPECT_EQ(Rows(), c.Rows);
    }
}

TEST_F(TrackDeleteTest, OutsideThePathSortTheRootCountsOneFewerAndMarksStay)
{
    Reset(grid, cols);
    // All three tracks name row 1 as their parent, and the root's key is then set to count 3.
    // Taking one away must leave 2.
    for (int i = 0; i < 3; ++i)
        AddTrack(grid, cols, "Disc", {}, MakeRowKey(1, 1, 1, "Music\\"), QStringLiteral("2T%1").arg(i));
    grid.SetCell(cols[LogicalColumn::Path], 1, MakeRowKey(0, 3, 0, ""));
    // The marks are on the rows before and after the one removed, so the second has to move up
    // with its track from row 4 to row 3.
    grid.SetCell(0, 2, "*");
    grid.SetCell(0, 4, "*");
    grid.SetCell(13, 3, "parked");
    RemoveTrackRow(grid, cols, 3);
    EXPECT_EQ(Rows(),
              (QStringList{"00000020000000000  ", "01000010000000001Music\\ 2T0", "01000010000000001Music\\ 2T2"}));
    EXPECT_EQ(MarkedCount(grid), 2);
    EXPECT_EQ(grid.Cell(13, 3), "") << "the hidden values went with the row";
    RemoveTrackRow(grid, cols, 1);  // the root row is no track
    // The header, the root and two tracks remain: the call on the root row changed nothing.
    EXPECT_EQ(grid.RowCount(), 4);
}

class DeleteTrackTest : public BothEngines {};
JUKORA_ON_BOTH_ENGINES(DeleteTrackTest);

TEST_P(DeleteTrackTest, RemovesOnlyTheTrackOfThatDisc)
{
    CatalogFixture db(GetParam());
    db.AddDisc(1, "N1", "Disc A");
    db.AddDisc(2, "N2", "Disc B");
    // Only the first row matches in track, album and disc. Each of the others differs in exactly
    // one of them, so a condition left out of the delete would remove a second row.
    for (const auto& [track, album, disc] : {std::tuple{"Song", "Al", 1}, std::tuple{"Song", "Al", 2},
                                             std::tuple{"Song", "Other", 1}, std::tuple{"Son_", "Al", 1}}) {
        CatalogFixture::TrackRow row;
        row.Track = track;
        row.Album = album;
        row.DiscID = disc;
        db.AddTrack(row);
    }
    // The disc name is matched without regard to letter case.
    DeleteTrack(db.Conn(), {"Song", "Al", ""}, "disc a");
    Query q(db.Conn());
    // Ordering by rowid keeps the order of insertion, so the expected text is the list above
    // without its first entry.
    q.Prepare("SELECT Track, Album, DiscID FROM Tracks ORDER BY rowid");
    q.Exec();
    QStringList rows;
    while (q.Next())
        rows << q.ValueText(0) + '/' + q.ValueText(1) + '/' + q.ValueText(2);
    EXPECT_EQ(rows.join(' '), "Song/Al/2 Song/Other/1 Son_/Al/1");
}

}  // namespace
