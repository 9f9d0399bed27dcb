/*
 * Drives the grid's mouse handling with pixel positions on a fake surface. A press stores in
 * GridMouseState whether a click is armed or a resize of the Path column has begun, and later
 * moves, the release and the popup act on that state, so calls have to come in the order a real
 * mouse would give them. A release on a body row changes marks, and one on a header cell calls the
 * sort callback, which the fixture records. The fake surface turns pixels into cells from the live
 * column widths, so a resize also shifts what later positions hit.
 */
#include "browser/GridMouse.h"

#include "GridRows.h"
#include "browser/Selection.h"

#include <gtest/gtest.h>

using namespace gridrows;

namespace {

// A grid on "screen": cells laid out by the grid's widths, 16-pixel rows,
// the header row at y 0 to 15.
class FakeSurface : public GridSurface {
public:
    // Keeps a reference, so the grid must outlive the surface.
    explicit FakeSurface(TrackGrid& grid) : grid_(grid) {}
    TrackGrid& Grid() const override { return grid_; }
    bool CellAt(int x, int y, int* col, int* row) const override
    {
        // Negative values are refused before the division, because -5 / 16 is 0 in C++ and would
        // count as the header row. The outputs stay untouched when the result is false.
        if (x < 0 || y < 0 || y / RowHeight >= grid_.RowCount())
            return false;
        // The running left edge makes a column's right edge exclusive. With column 0 being 21
        // wide, x = 20 is column 0 and x = 21 is column 1.
        int left = 0;
        for (int c = 0; c < grid_.ColCount(); ++c) {
            if (x < left + grid_.ColWidth(c)) {
                *col = c;
                *row = y / RowHeight;
                return true;
            }
            left += grid_.ColWidth(c);
        }
        return false;
    }
    bool ResizeCursor() const override { return Cursor; }
    void SetResizeCursor(bool on) override { Cursor = on; }
    // Public so that a test can set the cursor beforehand, as the header does while a column is
    // being sized.
    bool Cursor = false;

private:
    TrackGrid& grid_;
};

class GridMouseTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetupColumns(grid);
        for (int c = 1; c < 10; ++c)
            grid.SetColWidth(c, 100);  // column c starts at 21 + 100 (c - 1)
        PathSortExample(grid, cols);   // tracks at rows 2-5 and 7, folder at 6
    }
    // Row 3 gives y = 53, and 53 / 16 is 3 again. ColX keeps clear of the strip at x 116 to 121
    // where a press would start a Path resize: columns 1 and 2 give 51 and 151.
    static int RowY(int row) { return row * 16 + 5; }
    static int ColX(int col) { return col == 0 ? 5 : 21 + 100 * (col - 1) + 30; }

    // A press and release at one place, as a plain or Ctrl click.
    MouseUpResult Click(int col, int row, bool ctrl = false)
    {
        // The press gets no Ctrl state; it counts at the release, where the marks change.
        GridMouseDown(state, surface, ColX(col), RowY(row));
        return GridMouseUp(state, context, ctrl, ColX(col), RowY(row));
    }
    std::vector<int> Marked() const
    {
        std::vector<int> rows;
        for (int r = 1; r < grid.RowCount(); ++r)
            if (IsMarked(grid, r))
                rows.push_back(r);
        return rows;
    }

    TrackGrid grid;
    ColumnIndex cols;
    // Members are initialised in the order of declaration, so the grid must stay above the
    // surface, and the surface and column map above the context that refers to them.
    FakeSurface surface{grid};
    GridMouseState state;
    std::vector<int> sorted;
    bool armedAtSort = false;
    // Stores the clicked column and whether the click was still armed while the sort ran, which
    // cannot be seen once the release has returned.
    GridMouseContext context{surface, cols, false, [this](int x) {
                                 sorted.push_back(x);
                                 armedAtSort = state.ClickArmed;
                             }};
};

TEST_F(GridMouseTest, ClicksMarkTrackRowsByTheMarkingRules)
{
    EXPECT_EQ(Click(2, 3), MouseUpResult::Clicked);
    EXPECT_EQ(Marked(), std::vector<int>{3});
    Click(1, 5, true);
    Click(4, 7, true);
    EXPECT_EQ(Marked(), (std::vector<int>{3, 5, 7}));
    Click(2, 5, true);  // Ctrl on a marked row unmarks it alone
    EXPECT_EQ(Marked(), (std::vector<int>{3, 7}));
    EXPECT_EQ(Click(2, 6), MouseUpResult::Clicked);        // folder row: nothing changes
    EXPECT_EQ(Click(3, 1, true), MouseUpResult::Clicked);  // root row
    EXPECT_EQ(Marked(), (std::vector<int>{3, 7}));
    Click(0, 2);  // the mark column is part of the row
    EXPECT_EQ(Marked(), std::vector<int>{2});
    EXPECT_EQ(SelectionStatusText(grid, cols), "1 Track Selected (10 Kb)");
    EXPECT_FALSE(state.ClickArmed);
    EXPECT_TRUE(sorted.empty());
}

TEST_F(GridMouseTest, HeaderReleasesSortOrStop)
{
    EXPECT_EQ(Click(3, 0), MouseUpResult::Sorted);
    EXPECT_EQ(sorted, std::vector<int>{3});
    // The sort callback runs before the release disarms the click, so the order of the two
    // matters.
    EXPECT_TRUE(armedAtSort);
    EXPECT_FALSE(state.ClickArmed);

    EXPECT_EQ(Click(0, 0), MouseUpResult::Ignored);                                  // the mark column's header
    EXPECT_EQ(GridMouseUp(state, context, false, 5000, 5), MouseUpResult::Ignored);  // outside
    EXPECT_EQ(GridMouseUp(state, context, false, 30, 500), MouseUpResult::Ignored);

    context.IsSearchGrid = true;
    EXPECT_EQ(Click(1, 0), MouseUpResult::Ignored);  // results grid's Path header
    EXPECT_EQ(Click(2, 0), MouseUpResult::Sorted);
    EXPECT_EQ(sorted, (std::vector<int>{3, 2}));
    context.IsSearchGrid = false;
    Click(1, 0);
    EXPECT_EQ(sorted, (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(Marked().empty());
}

TEST_F(GridMouseTest, WithoutACatalogueNothingHappens)
{
    // Header and root remain, and the root's Track cell is emptied. That cell, a blank in a loaded
    // grid, is what marks a catalogue as present.
    grid.SetRowCount(2);
    grid.SetCell(cols[LogicalColumn::Track], 1, QString());
    EXPECT_EQ(Click(2, 0), MouseUpResult::Ignored);
    EXPECT_EQ(Click(2, 1), MouseUpResult::Ignored);
    EXPECT_TRUE(sorted.empty());
}

TEST_F(GridMouseTest, ResizeStripIsTheSixPixelsLeftOfThePathEdgeBelowTheHeader)
{
    const int edge = 21 + 100;
    // The edge is at x = 121, so the strip covers x 116 to 121. It starts at y = 17, one pixel
    // into row 1, and the first pixel of that row is still outside.
    const std::tuple<int, int, bool> cases[] = {
        {edge - 6, 40, false}, {edge - 5, 40, true}, {edge, 40, true},     {edge + 1, 40, false},
        {edge - 2, 16, false}, {edge - 2, 17, true}, {edge - 2, 5, false},
    };
    // The cursor carries over from one case to the next, so the list covers switching on, staying
    // on and switching off.
    for (const auto& [x, y, on] : cases) {
        GridMouseMove(state, surface, x, y);
        EXPECT_EQ(surface.Cursor, on) << x << "," << y;
    }
}

TEST_F(GridMouseTest, DraggingThePathEdgeResizesDownTo75AndIsNoClick)
{
    const int edge = 21 + 100;
    GridMouseMove(state, surface, edge - 2, RowY(3));
    GridMouseDown(state, surface, edge - 2, RowY(3));
    EXPECT_FALSE(state.ClickArmed);
    EXPECT_EQ(state.PathResizeX, edge - 2);
    // From x 119 to 159 is 40 pixels, so the width goes from 100 to 140.
    GridMouseMove(state, surface, edge + 38, RowY(3));
    EXPECT_EQ(grid.ColWidth(1), 140);
    // From x 159 to 61 is 98 pixels back, which would give 42; the width stops at 75.
    GridMouseMove(state, surface, edge - 60, RowY(3));
    EXPECT_EQ(grid.ColWidth(1), 75);
    GridMouseMove(state, surface, edge - 100, RowY(3));
    EXPECT_EQ(grid.ColWidth(1), 75);
    // From x 21 to 31 adds 10 to the clamped 75. Counted from the press at x 119, the width would
    // have stayed at 75.
    GridMouseMove(state, surface, edge - 90, RowY(3));  // steps count from the last x
    EXPECT_EQ(grid.ColWidth(1), 85);
    EXPECT_EQ(grid.ColWidth(2), 100);

    EXPECT_EQ(GridMouseUp(state, context, false, edge - 90, RowY(3)), MouseUpResult::Ignored);
    // -1 means that no resize is under way; the release has to restore it, or later moves would go
    // on sizing the column.
    EXPECT_EQ(state.PathResizeX, -1);
    EXPECT_TRUE(Marked().empty());
    GridMouseMove(state, surface, 40, RowY(3));
    EXPECT_FALSE(surface.Cursor);
}

TEST_F(GridMouseTest, HeaderColumnSizingIsNeitherASortNorAPathResize)
{
    surface.Cursor = true;  // the header shows its own sizing cursor
    GridMouseDown(state, surface, ColX(3), 5);
    EXPECT_FALSE(state.ClickArmed);
    EXPECT_EQ(state.PathResizeX, -1);
    // The release at x 291 is still over the header of column 3, so it would sort if the press had
    // armed a click.
    EXPECT_EQ(GridMouseUp(state, context, false, ColX(3) + 40, 5), MouseUpResult::Ignored);
    EXPECT_TRUE(sorted.empty());
    EXPECT_EQ(grid.ColWidth(1), 100);
}

TEST_F(GridMouseTest, PopupMakesTheRowCurrentAndMarksItAlone)
{
    grid.SetCell(0, 2, QStringLiteral("*"));
    GridMouseDown(state, surface, ColX(3), RowY(5));
    // The popup call takes no position and uses the one stored by the press before it.
    PopupInfo info = GridPopup(state, context);
    EXPECT_TRUE(info.BodyRow);
    EXPECT_TRUE(info.TrackRow);
    EXPECT_EQ(info.Title, "Three");
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(Marked(), std::vector<int>{5});

    GridMouseDown(state, surface, ColX(3), RowY(6));
    info = GridPopup(state, context);
    EXPECT_TRUE(info.BodyRow);
    EXPECT_FALSE(info.TrackRow);
    EXPECT_EQ(grid.Row(), 6);
    // A folder row becomes the current row but leaves the marks alone, so the track at row 5 stays
    // marked.
    EXPECT_EQ(Marked(), std::vector<int>{5});

    GridMouseDown(state, surface, 5000, RowY(2));
    info = GridPopup(state, context);
    EXPECT_FALSE(info.BodyRow);
    EXPECT_TRUE(info.Title.isEmpty());
}

}  // namespace
