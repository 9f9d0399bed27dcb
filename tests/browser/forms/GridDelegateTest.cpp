/*
 * Checks how grid cells are drawn, in two stages. PlanBodyCell and PlanHeaderCell turn a cell's
 * text, its column's meaning and, for tree branches, the row below into a CellDrawing: glyphs with
 * their places, a text and where it starts. Most tests compare such plans with tables and need no
 * painter. The last two let PaintCell draw plans into an image and check the pixels. Every test
 * starts from the same example tree, which SetUp builds anew.
 */
#include "browser/forms/GridDelegate.h"

#include "../GridRows.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace gridrows;

namespace {

using G = GlyphId;

// Lays the glyphs side by side, 16 pixels apart and at the top of the cell: three ids stand at x
// 0, 16 and 32.
std::vector<CellGlyph> Tree(std::initializer_list<G> ids)
{
    std::vector<CellGlyph> glyphs;
    int x = 0;
    for (G id : ids) {
        glyphs.push_back({id, x, 0});
        x += 16;
    }
    return glyphs;
}

struct PathRow {
    int Row;
    std::vector<CellGlyph> Glyphs;
    QString Text;
    // Compared only when Text is not empty; rows without a text give 0 here as a filler.
    int TextX;
};

class GridDelegateTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetupColumns(grid);
        PathSortExample(grid, cols);
    }
    // The size equals the cell rectangle in the painting test, 120 by 16, so a plan made here can
    // be held against the painted pixels.
    CellDrawing Plan(int col, int row) { return PlanBodyCell(grid, cols, col, row, QSize(120, 16)); }

    void ExpectPath(const PathRow& want)
    {
        SCOPED_TRACE(testing::Message() << "row " << want.Row);
        // Path is looked up through the column map, as the drawing code has to do when columns
        // move.
        const CellDrawing d = Plan(cols[LogicalColumn::Path], want.Row);
        EXPECT_EQ(d.Kind, CellDrawing::Kind::Clear);
        EXPECT_TRUE(d.PathBar);
        EXPECT_EQ(d.Glyphs, want.Glyphs);
        EXPECT_EQ(d.Text, want.Text);
        if (!want.Text.isEmpty()) {
            EXPECT_EQ(d.TextX, want.TextX);
        }
    }

    TrackGrid grid;
    ColumnIndex cols;
    int sortMode = 1;
    bool ascending = true;
};

TEST_F(GridDelegateTest, PathColumnDrawsTheFolderTreeOfThePathSort)
{
    // A text starts right after its glyphs: two glyphs put Music at 32, three put Rock at 48. Rows
    // 2 and 4 are further tracks of a folder already shown, so they get branch glyphs but neither
    // folder nor name.
    const PathRow rows[] = {
        {1, Tree({G::PathFolder}), "<Root>", 16},
        {2, Tree({G::PathItem}), "", 0},
        {3, Tree({G::PathItem, G::PathFolder}), "Music", 32},
        {4, Tree({G::PathLink, G::PathItem}), "", 0},  // the next row is at level 2
        {5, Tree({G::PathLink, G::PathItem, G::PathFolder}), "Rock", 48},
        {6, Tree({G::PathItem, G::PathFolder}), "Video", 32},
        {7, Tree({G::PathLink, G::PathItem, G::PathFolder}), "Clips", 48},
    };
    for (const PathRow& row : rows)
        ExpectPath(row);
}

TEST_F(GridDelegateTest, ContinuationRowsCloseTheirBranchAtTheEnd)
{
    // Cuts the example to the header and rows 1 to 4, whose keys are then rewritten as one folder,
    // Music, with its first track in row 2 and two continuation rows.
    grid.SetRowCount(5);
    grid.SetCell(1, 2, MakeRowKey(1, 3, 1, "Music"));
    grid.SetCell(1, 3, MakeRowKey(51, 1, 2, "Music"));
    grid.SetCell(1, 4, MakeRowKey(51, 1, 2, "Music"));
    ExpectPath({3, Tree({G::PathLink, G::PathItem}), "", 0});
    ExpectPath({4, Tree({G::PathLink, G::PathFinal}), "", 0});  // last row of the grid
    // Row 4 is no longer the last row, but the new one is at level 1 and so outside Music's
    // branch. Its glyphs must stay the closing ones, unlike row 4 of the example, which a level 2
    // row follows.
    grid.AppendRow();
    grid.SetCell(1, 5, MakeRowKey(1, 1, 1, "Video"));
    ExpectPath({4, Tree({G::PathLink, G::PathFinal}), "", 0});  // next row shallower
}

TEST_F(GridDelegateTest, OtherSortsHangEveryTrackFromTheRoot)
{
    grid.SetRowCount(2);
    // The key's text alone decides the look here: without one the row is drawn as <Root> with a
    // single folder glyph, even at level 1, and with one the whole path is shown at 32.
    grid.SetCell(1, 1, "00000050000000000");
    AddTrack(grid, cols, "My CD", {}, "01000010000000001");
    AddTrack(grid, cols, "My CD", {}, "01000010000000001Music\\Rock\\");
    grid.SetCell(1, 4, QString());  // an empty cell counts as the root
    ExpectPath({1, Tree({G::PathFolder}), "<Root>", 16});
    ExpectPath({2, Tree({G::PathFolder}), "<Root>", 16});  // a track in the disc root
    ExpectPath({3, Tree({G::PathItem, G::PathFolder}), "Music\\Rock\\", 32});
    ExpectPath({4, Tree({G::PathFolder}), "<Root>", 16});
}

TEST_F(GridDelegateTest, TrackDiscAndMarkCells)
{
    struct Case {
        int Col;
        QString Cell;
        std::vector<CellGlyph> Glyphs;
        QString Text;
        int TextX;
    };
    const Case cases[] = {
        {2, "1Track", {{G::CDFile, 0, 0}}, "Track", 16},
        {2, "2Song", {{G::MP3File, 0, 0}}, "Song", 16},
        {2, "3Wave", {{G::WAVFile, 0, 0}}, "Wave", 16},
        {2, "4Editor", {{G::AppFile, 0, 0}}, "Editor", 16},
        {2, "0Text", {}, "Text", 16},
        {2, "Xyz", {}, "yz", 16},
        {9, "C:\\", {{G::HD, 0, 0}}, "C:\\", 17},
        {9, "My CD", {{G::CD, 0, 0}}, "My CD", 17},
        {9, "", {}, "", 17},
        {0, "*", {{G::Select, 1, 0}}, "", 2},  // right - 20 in a 21-pixel column
        {0, " ", {}, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Cell.toStdString());
        grid.SetCell(c.Col, 2, c.Cell);
        const CellDrawing d = PlanBodyCell(grid, cols, c.Col, 2, QSize(c.Col == 0 ? 21 : 100, 16));
        EXPECT_EQ(d.Kind, c.Col == 0 ? CellDrawing::Kind::Fixed : CellDrawing::Kind::Clear);
        EXPECT_EQ(d.Glyphs, c.Glyphs);
        EXPECT_EQ(d.Text, c.Text);
        EXPECT_EQ(d.TextX, c.TextX);
        EXPECT_FALSE(d.PathBar);
    }
    // Moved columns are found through the column map; the rest draw plainly.
    cols[LogicalColumn::Track] = 12;
    // Album now sits where Track was. Its cell starts with a digit too, but that digit is text and
    // must be shown.
    cols[LogicalColumn::Album] = 2;
    grid.SetCell(2, 2, "2Album name");
    const CellDrawing album = Plan(2, 2);
    EXPECT_EQ(album.Kind, CellDrawing::Kind::Default);
    EXPECT_EQ(album.Text, "2Album name");
    EXPECT_TRUE(album.Glyphs.empty());
}

TEST_F(GridDelegateTest, HeaderShowsTheArrowOnTheSortedColumnOnly)
{
    // Album is parked outside the visible columns and Artist takes its place at 3. Sort mode 4 is
    // still Artist, so its arrow must appear at column 3 and not at 4, and sorting by the hidden
    // Album shows no arrow at all.
    cols[LogicalColumn::Album] = 13;
    cols[LogicalColumn::Artist] = 3;
    auto arrowAt = [&](int mode, bool asc, int col) {
        return PlanHeaderCell(grid, cols, mode, asc, col, QSize(100, 18)).Glyphs;
    };
    EXPECT_EQ(arrowAt(4, true, 3), (std::vector<CellGlyph>{{G::Ascend, 85, 5}}));
    EXPECT_EQ(arrowAt(4, false, 3), (std::vector<CellGlyph>{{G::Descend, 85, 5}}));
    EXPECT_TRUE(arrowAt(4, true, 4).empty());
    for (int col = 0; col < 10; ++col) {
        EXPECT_TRUE(arrowAt(3, true, col).empty()) << "hidden sort column, col " << col;
        EXPECT_TRUE(arrowAt(0, true, col).empty()) << "before the first load, col " << col;
    }
}

// Painting the Path cells of the example puts each planned glyph, pixel for
// pixel, at its place, the text after the glyphs and the bar at the edge.
TEST_F(GridDelegateTest, PaintedPathCellsMatchTheirPlan)
{
    GridDelegate delegate(cols, sortMode, ascending);
    const int width = 120;
    // One strip of 16 pixels for each of the seven rows, in the same format as the expected glyph
    // tiles so that the two can be compared directly.
    QImage image(width, 16 * 7, QImage::Format_ARGB32_Premultiplied);
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    QFont font;
    font.setPixelSize(11);
    {
        // Red is not among the palette colours set above, so a spot that PaintCell leaves
        // unpainted fails the background checks.
        image.fill(Qt::red);
        QPainter p(&image);
        // Row 4 is painted as the current one, so the checks below expect the highlight colour
        // behind it.
        for (int row = 1; row <= 7; ++row)
            delegate.PaintCell(p, QRect(0, (row - 1) * 16, width, 16), Plan(1, row), palette, row == 4, font);
    }
    for (int row = 1; row <= 7; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        const CellDrawing plan = Plan(1, row);
        const QColor bg = row == 4 ? QColor(0, 0, 128) : QColor(Qt::white);
        const int top = (row - 1) * 16;
        for (const CellGlyph& g : plan.Glyphs) {
            // The glyph is drawn over the row's own background, because its transparent parts let
            // that colour through.
            QImage want(16, 16, QImage::Format_ARGB32_Premultiplied);
            want.fill(bg);
            {
                QPainter p(&want);
                p.drawPixmap(0, 0, GlyphPixmap(g.Id));
            }
            EXPECT_EQ(image.copy(g.X, top, 16, 16), want) << "glyph at " << g.X;
        }
        // Nothing but background after the glyphs up to the text, and text
        // pixels after it when there is a text.
        const int glyphEnd = int(plan.Glyphs.size()) * 16;
        bool inked = false;
        for (int y = top; y < top + 16; ++y) {
            // Stops four pixels short of the right edge, where the bar begins.
            for (int x = glyphEnd; x < width - 4; ++x) {
                const bool ink = image.pixelColor(x, y) != bg;
                if (ink && !plan.Text.isEmpty()) {
                    EXPECT_GE(x, plan.TextX);
                }
                if (plan.Text.isEmpty()) {
                    EXPECT_FALSE(ink) << x << "," << y;
                }
                inked |= ink;
            }
        }
        EXPECT_EQ(inked, !plan.Text.isEmpty());
        // The bar fills columns 116 to 119 and has the same four colours on the current row, where
        // the highlight must not cover it.
        for (int y = top; y < top + 16; ++y) {
            EXPECT_EQ(image.pixelColor(width - 4, y), QColor(192, 192, 192));
            EXPECT_EQ(image.pixelColor(width - 3, y), QColor(Qt::white));
            EXPECT_EQ(image.pixelColor(width - 2, y), QColor(192, 192, 192));
            EXPECT_EQ(image.pixelColor(width - 1, y), QColor(128, 128, 128));
        }
    }
}

TEST_F(GridDelegateTest, MarkColumnKeepsItsOwnBackgroundOnTheCurrentRow)
{
    GridDelegate delegate(cols, sortMode, ascending);
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(212, 208, 200));
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    QImage image(21, 16, QImage::Format_ARGB32_Premultiplied);
    grid.SetCell(0, 2, "*");
    {
        QPainter p(&image);
        // The true marks the row as current, yet both corners must keep the button colour and not
        // the highlight.
        delegate.PaintCell(p, QRect(0, 0, 21, 16), PlanBodyCell(grid, cols, 0, 2, {21, 16}), palette, true, QFont());
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(212, 208, 200));
    EXPECT_EQ(image.pixelColor(20, 15), QColor(212, 208, 200));
    // The glyph starts at x 1 in a 21-pixel cell, so 1 + 7 is a point near its middle.
    EXPECT_NE(image.pixelColor(1 + 7, 8), QColor(212, 208, 200));  // the triangle
}

}  // namespace
