#include "browser/TrackGrid.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <vector>

// A row stores its cells only as far as its last one given text; reading and
// writing must not show it, whatever the order of the writes.
TEST(TrackGrid, CellsReadBackWhateverTheOrderAndWidthOfTheWrites)
{
    TrackGrid grid;
    grid.SetColCount(10);
    const int row = grid.AppendRow();
    const int cols[] = {17, 1, 9, 3, 19, 12};
    for (int c : cols)
        grid.SetCell(c, row, QString::number(c));
    grid.SetCell(15, row, QString());  // an empty cell beyond the others
    EXPECT_EQ(grid.Cell(0, row), " ") << "the mark column of an unmarked row";
    for (int c = 1; c < TrackGrid::MaxCols; ++c) {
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

// A mark is the row's flag: the mark column shows it and writes to that
// column set it, and it goes with its row when rows above go and when the
// row is copied; the header row's mark column is a cell of its own.
TEST(TrackGrid, MarksAreFlagsOfTheirRows)
{
    TrackGrid grid;
    grid.SetColCount(3);
    std::vector<int> rows(6);
    for (int& row : rows)
        row = grid.AppendRow();
    grid.SetMarked(rows[2], true);
    grid.SetCell(0, rows[4], "*");
    grid.SetCell(0, rows[5], "*");
    grid.SetCell(0, rows[5], " ");
    grid.SetCell(0, 0, "corner");
    EXPECT_EQ(grid.Cell(0, 0), "corner");
    EXPECT_FALSE(grid.Marked(0));
    grid.SetMarked(0, true);
    EXPECT_FALSE(grid.Marked(0)) << "the header row is never marked";
    const auto marks = [](const TrackGrid& g) {
        QString shown;
        for (int r = 1; r < g.RowCount(); ++r) {
            EXPECT_EQ(g.Cell(0, r) == "*", g.Marked(r)) << r;
            shown += g.Cell(0, r);
        }
        return shown;
    };
    EXPECT_EQ(marks(grid), "   * * ");
    grid.RemoveRow(rows[1]);
    EXPECT_EQ(marks(grid), "  * * ");
    TrackGrid copy;
    for (int r = 1; r < grid.RowCount(); ++r)
        copy.AppendRowFrom(grid, r);
    EXPECT_EQ(marks(copy), "   * * ");
}

// A text may carry a value (a Size text its kilobytes): it stays beside the
// text when the text moves to a fresh store or is copied to another grid,
// and a text without one shares nothing with it.
TEST(TrackGrid, ValuesStayBesideTheirTexts)
{
    TrackGrid grid;
    grid.SetColCount(3);
    const TrackGrid::TextId sized = grid.AddText("  4094 Kb", 4094);
    for (int r = 0; r < 40; ++r) {
        const int row = grid.AppendRow();
        grid.SetCellText(2, row, sized);
        grid.SetCell(1, row, "  4094 Kb");
    }
    EXPECT_EQ(grid.CellValue(2, 2), 4094u);
    EXPECT_EQ(grid.CellValue(1, 2), TrackGrid::NoValue);
    EXPECT_EQ(grid.CellValue(0, 2), TrackGrid::NoValue);
    EXPECT_EQ(grid.CellValue(2, 1), TrackGrid::NoValue) << "the root row";
    grid.SetRowCount(5);  // the rest move to fresh stores
    EXPECT_EQ(grid.CellValue(2, 4), 4094u);
    TrackGrid copy;
    copy.SetColCount(3);
    const int row = copy.AppendRowFrom(grid, 4);
    EXPECT_EQ(copy.Cell(2, row), "  4094 Kb");
    EXPECT_EQ(copy.CellValue(2, row), 4094u);
    EXPECT_EQ(copy.CellValue(1, row), TrackGrid::NoValue);
}

// Texts are held once and numbered: a text shared by many cells, cells
// overwritten and rows removed free numbers for reuse, and cutting most rows
// moves the rest to a fresh store. No cell may read back anything but what
// was last written to it.
TEST(TrackGrid, SharedAndReusedTextsReadBackThroughChangesAndCuts)
{
    TrackGrid grid;
    grid.SetColCount(4);
    constexpr int Rows = 9000;
    const TrackGrid::TextId shared = grid.AddText(QStringLiteral("shared"));
    std::vector<QString> expected(Rows + 1);
    for (int r = 1; r <= Rows; ++r) {
        const int row = r == 1 ? 1 : grid.AppendRow();
        ASSERT_EQ(row, r);
        grid.SetCellText(1, row, shared);
        grid.SetCell(2, row, QString::number(r));
        grid.SetCell(3, row, QStringLiteral("x"));
        expected[r] = QString::number(r);
    }
    // Overwrite every other row, so that freed numbers are taken again.
    for (int r = 2; r <= Rows; r += 2) {
        grid.SetCell(2, r, QString());
        grid.SetCell(2, r, QStringLiteral("again %1").arg(r));
        grid.SetCell(1, r, QStringLiteral("own"));
        expected[r] = QStringLiteral("again %1").arg(r);
    }
    grid.RemoveRow(5);
    expected.erase(expected.begin() + 5);
    const auto check = [&](int rows) {
        for (int r = 1; r < rows; ++r) {
            ASSERT_EQ(grid.Cell(2, r), expected[r]) << r;
            ASSERT_EQ(grid.Cell(1, r), r < 5 ? (r % 2 ? "shared" : "own") : (r % 2 ? "own" : "shared")) << r;
            ASSERT_EQ(grid.Cell(3, r), "x") << r;
        }
    };
    check(grid.RowCount());
    grid.SetRowCount(100);
    check(100);
    EXPECT_EQ(grid.Cell(2, 100), QString());
    grid.SetCell(2, 100, QStringLiteral("after the cut"));
    EXPECT_EQ(grid.Cell(2, 100), "after the cut");
    check(100);
}

// A row's track stays with the row when rows above it go, when most rows are
// cut and the rest move to fresh stores, and when the row is copied to
// another grid; rowids too large for the row itself (or negative) included.
TEST(TrackGrid, RowsKeepTheirTracksThroughRemovalsCutsAndCopies)
{
    const std::vector<qint64> ids{7, 0, (qint64(1) << 47) - 1, qint64(1) << 47, -3, std::numeric_limits<qint64>::max()};
    TrackGrid grid;
    grid.SetColCount(3);
    for (int r = 0; r < 40; ++r) {
        const int row = grid.AppendRow();
        grid.SetCell(1, row, QString::number(r));
        grid.SetTrackId(row, ids[std::size_t(r) % ids.size()]);
    }
    EXPECT_EQ(grid.TrackId(1), 0) << "the root row";
    EXPECT_EQ(grid.TrackId(99), 0) << "no such row";
    const auto expectTracks = [&](const TrackGrid& g, int firstValue, int rows) {
        for (int row = 2; row < 2 + rows; ++row) {
            const int value = g.Cell(1, row).toInt();
            ASSERT_GE(value, firstValue);
            EXPECT_EQ(g.TrackId(row), ids[std::size_t(value) % ids.size()]) << row;
        }
    };
    grid.RemoveRow(2);
    expectTracks(grid, 1, 39);
    grid.SetRowCount(7);  // most rows go
    expectTracks(grid, 1, 5);

    TrackGrid copy;
    copy.SetColCount(3);
    for (int row = 2; row < grid.RowCount(); ++row)
        EXPECT_EQ(copy.TrackId(copy.AppendRowFrom(grid, row)), grid.TrackId(row));
    EXPECT_EQ(copy.Cell(1, 2), grid.Cell(1, 2));
}
