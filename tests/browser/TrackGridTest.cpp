#include "browser/TrackGrid.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

// A row stores its cells only as far as its last one given text; reading and
// writing must not show it, whatever the order of the writes.
TEST(TrackGrid, CellsReadBackWhateverTheOrderAndWidthOfTheWrites)
{
    TrackGrid grid;
    grid.SetColCount(10);
    const int row = grid.AppendRow();
    const int cols[] = {17, 0, 9, 3, 19, 12};
    for (int c : cols)
        grid.SetCell(c, row, QString::number(c));
    grid.SetCell(15, row, QString());  // an empty cell beyond the others
    for (int c = 0; c < TrackGrid::MaxCols; ++c) {
        const bool written = std::find(std::begin(cols), std::end(cols), c) != std::end(cols);
        EXPECT_EQ(grid.Cell(c, row), written ? QString::number(c) : QString()) << c;
    }
    EXPECT_EQ(grid.Cell(TrackGrid::MaxCols, row), QString());

    grid.SetCell(19, row, QString());
    EXPECT_EQ(grid.Cell(19, row), QString());
    EXPECT_EQ(grid.Cell(17, row), "17");

    // Rows keep their cells when the column count changes and when a row
    // above them goes.
    grid.SetColCount(4);
    EXPECT_EQ(grid.Cell(9, row), "9");
    const int next = grid.AppendRow();
    grid.SetCell(5, next, QStringLiteral("next"));
    grid.RemoveRow(row);
    EXPECT_EQ(grid.Cell(5, row), "next");
    EXPECT_EQ(grid.RowCount(), 3);
}
