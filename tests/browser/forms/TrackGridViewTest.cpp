#include "browser/forms/TrackGridView.h"

#include "../GridRows.h"
#include "browser/forms/GridDelegate.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace gridrows;

namespace {

class TrackGridViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetupColumns(grid);
        for (int c = 1; c < 10; ++c)
            grid.SetColWidth(c, 100);
        PathSortExample(grid, cols);
        view.setItemDelegate(&delegate);
        view.resize(300, 200);
        view.show();
        QApplication::processEvents();
    }

    TrackGrid grid;
    ColumnIndex cols;
    int sortMode = 1;
    bool ascending = true;
    GridDelegate delegate{cols, sortMode, ascending};
    TrackGridView view{grid};
};

// Grid coordinates count from column 0 even when the grid is scrolled, so
// the Path strip and the cells stay where the mouse rules expect them.
TEST_F(TrackGridViewTest, MousePositionsAreGridCoordinatesUnderScrolling)
{
    view.horizontalScrollBar()->setValue(50);
    QSignalSpy down(&view, &TrackGridView::GridMouseDown);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(10, 20));
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down[0][2].toInt(), 60);
    EXPECT_EQ(down[0][3].toInt(), 36);
    int col = -1, row = -1;
    ASSERT_TRUE(view.CellAt(60, 36, &col, &row));
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 2);
    ASSERT_TRUE(view.CellAt(130, 5, &col, &row));
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 0);
    EXPECT_FALSE(view.CellAt(60, 16 * 9, &col, &row));  // below the last row
}

TEST_F(TrackGridViewTest, PathEdgeDragOnTheViewResizesThePathColumn)
{
    GridMouseState state;
    GridMouseContext context{view, cols, false, {}};
    QObject::connect(&view, &TrackGridView::GridMouseDown,
                     [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { GridMouseDown(state, view, x, y); });
    QObject::connect(&view, &TrackGridView::GridMouseMove,
                     [&](Qt::KeyboardModifiers, int x, int y) { GridMouseMove(state, view, x, y); });
    QObject::connect(&view, &TrackGridView::GridMouseUp, [&](Qt::MouseButton, Qt::KeyboardModifiers m, int x, int y) {
        GridMouseUp(state, context, m & Qt::ControlModifier, x, y);
    });
    const QPoint strip(121 - 2, 40);  // viewport y 40 is grid y 56, row 3
    QTest::mouseMove(view.viewport(), strip);
    EXPECT_TRUE(view.ResizeCursor());
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, strip);
    QTest::mouseMove(view.viewport(), strip + QPoint(30, 0));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, strip + QPoint(30, 0));
    EXPECT_EQ(grid.ColWidth(1), 130);
    EXPECT_EQ(view.columnWidth(1), 130);
    EXPECT_EQ(MarkedCount(grid), 0);  // the end of the drag marks nothing

    QTest::mouseMove(view.viewport(), QPoint(60, 40));
    EXPECT_FALSE(view.ResizeCursor());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(60, 40));
    EXPECT_EQ(grid.Cell(0, 3), "*");
}

// Dragging a column border in the header is the header's own sizing: the
// release there must not count as a header click.
TEST_F(TrackGridViewTest, HeaderBorderCountsAsAResizeCursor)
{
    QWidget* header = view.horizontalHeader()->viewport();
    QTest::mouseMove(header, QPoint(60, 8));
    EXPECT_FALSE(view.ResizeCursor());
    QTest::mouseMove(header, QPoint(221, 8));  // the border after column 2
    EXPECT_TRUE(view.ResizeCursor());
}

}  // namespace
