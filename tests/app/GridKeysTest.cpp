/*
 * Exercises the track grid through real key, mouse and tooltip events in a visible, active window,
 * and through the text its model offers to screen readers. The fixture loads thirty songs, enough
 * to need scrolling, and waits for the window to become active, because key and focus checks
 * depend on it. The tests then compare the grid's current row and its marks in column 0 with the
 * view's focus and status line.
 */
#include "WindowFixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

namespace {

// The grid as a keyboard and a screen reader use it, in the whole window.
class GridKeysTest : public WindowFixture {
protected:
    // The header is grid row 0 and the root row is 1, so the thirty songs fill rows 2 to 31 and
    // End lands on 31.
    void SetUp() override
    {
        WindowFixture::SetUp();
        AddDisc(1, QStringLiteral("Disc"));
        for (int i = 0; i < 30; ++i)
            AddTrack({QStringLiteral("Song %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Album"),
                      QStringLiteral("Artist"), 1, -1, QStringLiteral(":\\Rock\\")});
        Start();
        W().show();
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    }
    TrackGridView& View() { return *W().TrackView(); }
    TrackGrid& Grid() { return W().Workspace().Tracks(); }
    // Takes a grid row, header counted, and turns it into the model's row, which starts below the
    // header: grid row 3 is model row 2.
    QPoint RowPoint(int row) { return View().visualRect(View().model()->index(row - 1, 3)).center(); }
};

TEST_F(GridKeysTest, TheKeysMoveTheCurrentRowMarkAndLeaveTheGrid)
{
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, RowPoint(3));
    EXPECT_EQ(Grid().Row(), 3);
    EXPECT_TRUE(View().hasFocus()) << "the grid keeps the focus after a click";
    EXPECT_EQ(Status(), "1 Track Selected (0 Kb)");

    // The moves follow on from the clicked row 3. A Row of 0 means that the target isn't fixed,
    // since a page depends on the height of the window.
    const struct {
        Qt::Key Key;
        int Row;
    } moves[] = {
        {Qt::Key_Down, 4}, {Qt::Key_Up, 3}, {Qt::Key_End, 31}, {Qt::Key_Home, 1}, {Qt::Key_PageDown, 0},
    };
    for (const auto& m : moves) {
        QTest::keyClick(&View(), m.Key);
        if (m.Row) {
            EXPECT_EQ(Grid().Row(), m.Row) << m.Key;
        }
    }
    // Page Down started from row 1, where Home had left the current row.
    EXPECT_GT(Grid().Row(), 5) << "Page Down moves a page on";
    EXPECT_EQ(View().rowAt(View().visualRect(View().currentIndex()).center().y()), Grid().Row() - 1)
        << "the current row is scrolled into view";

    QTest::keyClick(&View(), Qt::Key_End);
    EXPECT_GT(View().verticalScrollBar()->value(), 0);
    QTest::keyClick(&View(), Qt::Key_Space);
    EXPECT_TRUE(Grid().Cell(0, 31).startsWith('*')) << "Space marks the current track row";
    // Row 3 was marked by the click at the start, so two marks now exist and the status counts
    // both.
    EXPECT_TRUE(Grid().Cell(0, 3).startsWith('*')) << "as Ctrl+click does: the other marks stay";
    EXPECT_EQ(Status(), "2 Tracks Selected (0 Kb)");
    QTest::keyClick(&View(), Qt::Key_Space);
    EXPECT_TRUE(Grid().Cell(0, 31).startsWith(' ')) << "and unmarks it";
    EXPECT_EQ(Status(), "1 Track Selected (0 Kb)");
    QTest::keyClick(&View(), Qt::Key_Home);
    QTest::keyClick(&View(), Qt::Key_Space);
    // Space on the root row must leave the leading blank in place, or a row without a track would
    // count as selected.
    EXPECT_TRUE(Grid().Cell(0, 1).startsWith(' ')) << "the root row is no track";

    QTest::keyClick(&View(), Qt::Key_Tab);
    EXPECT_FALSE(View().hasFocus()) << "Tab leaves the grid";
    EXPECT_EQ(Grid().Row(), 1);
}

TEST_F(GridKeysTest, ScreenReadersGetEachCellAsDrawn)
{
    // The path sort adds folder rows: the root is row 1 and the folder Rock is row 2, ahead of the
    // songs in it.
    Trigger("sortByPathAction");
    const ColumnIndex& cols = W().Workspace().Settings().Columns;
    auto text = [&](int col, int row) {
        return View().model()->index(row - 1, col).data(Qt::AccessibleTextRole).toString();
    };
    EXPECT_EQ(text(cols[LogicalColumn::Path], 1), "<Root>");
    EXPECT_EQ(text(cols[LogicalColumn::Path], 2), "Rock");
    const int track = RowOf(Grid(), cols, "2Song 05");
    ASSERT_GT(track, 0);
    EXPECT_EQ(text(cols[LogicalColumn::Track], track), "Song 05") << "without the type code";
    EXPECT_TRUE(text(cols[LogicalColumn::Path], track).isEmpty())
        << "a track row's branch draws no text, never the row key";
    EXPECT_EQ(text(cols[LogicalColumn::Album], track), "Album");
}

TEST_F(GridKeysTest, ACutOffCellShowsItsWholeTextAsATooltip)
{
    const ColumnIndex& cols = W().Workspace().Settings().Columns;
    const int track = RowOf(Grid(), cols, "2Song 05");
    // At 30 pixels "Song 05" can't fit, which is the condition for the tooltip.
    Grid().SetColWidth(cols[LogicalColumn::Track], 30);
    const QPoint cut = View().visualRect(View().model()->index(track - 1, cols[LogicalColumn::Track])).center();
    QTest::mouseMove(View().viewport(), cut);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 15000));
    EXPECT_EQ(QToolTip::text(), "Song 05");

    // A cell whose text fits shows none.
    Grid().SetColWidth(cols[LogicalColumn::Track], 200);
    // The earlier tooltip has to be gone first, or its text would be taken for one shown by the
    // wide cell.
    QToolTip::hideText();
    QTest::qWait(50);
    const QPoint fits = View().visualRect(View().model()->index(track - 1, cols[LogicalColumn::Track])).center();
    QTest::mouseMove(View().viewport(), fits + QPoint(1, 0));
    // Waits past Qt's usual tooltip delay of about 0.7 seconds, so that a tooltip wrongly due
    // would have come up by now.
    QTest::qWait(1200);
    EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text() == "Song 05");
}

}  // namespace
