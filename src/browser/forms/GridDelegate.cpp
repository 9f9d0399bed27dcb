/*
 * Paints the cells of the track grid in two steps: the Plan functions turn a cell's stored text
 * into a CellDrawing of glyphs, text and offsets, and the delegate then draws that plan. For a
 * body cell, paint finds the grid through the model, PlanBodyCell picks the plan for the column,
 * and PaintCell draws it with the palette's colours. PaintHeaderCell adds the sort arrow and the
 * start of the path column's bar. Positions in a plan are relative to the cell's top-left corner.
 */
#include "browser/forms/GridDelegate.h"

#include "browser/RowKey.h"
#include "browser/forms/TrackGridView.h"
#include "catalog/DiscNames.h"

#include <QPainter>

namespace {

inline constexpr int GlyphStep = 16;
inline constexpr int DeepRow = 50;  // Level offset of a continuation row

QString RootText() { return QStringLiteral("<Root>"); }

// The tree glyphs' trunk (its dots in column 7 of the glyph) continued from a
// glyph drawn lower than the top of a taller row to the row's edges.
void ExtendTrunk(QPainter& painter, GlyphId id, QPoint glyphTop, const QRect& cell)
{
    // A link's trunk passes through the whole row, while the last branch ends its trunk at the
    // glyph, so PathFinal continues upwards only. Steps of two from the glyph's top keep the dots
    // in its own rhythm: its last one is at 14, the next at 16.
    const bool up = id == GlyphId::PathLink || id == GlyphId::PathItem || id == GlyphId::PathFinal;
    const bool down = id == GlyphId::PathLink || id == GlyphId::PathItem;
    const QColor dot(128, 128, 128);
    const int x = glyphTop.x() + 7;
    if (up)
        for (int y = glyphTop.y() - 2; y >= cell.top(); y -= 2)
            painter.fillRect(QRect(x, y, 1, 1), dot);
    if (down)
        for (int y = glyphTop.y() + 16; y <= cell.bottom(); y += 2)
            painter.fillRect(QRect(x, y, 1, 1), dot);
}

std::vector<CellGlyph> TreeOf(const std::vector<GlyphId>& ids)
{
    std::vector<CellGlyph> glyphs;
    glyphs.reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        glyphs.push_back({ids[i], int(i) * GlyphStep, 0});
    return glyphs;
}

CellDrawing PlanPath(const TrackGrid& grid, const ColumnIndex& columns, int row)
{
    CellDrawing d;
    d.Kind = CellDrawing::Kind::Clear;
    d.PathBar = true;
    const RowKey key = SplitRowKey(grid.Cell(columns[LogicalColumn::Path], row));
    int depth = key.Level;
    QString text = key.NodeText;
    // Only the root has no text. A named row is drawn one level deeper than its key says, which
    // leaves the first step to the root.
    if (text.isEmpty())
        text = RootText();
    else
        ++depth;

    std::vector<GlyphId> ids;
    if (depth < DeepRow) {
        // Root, folder and lead rows: links, a tee, the folder, then the name.
        const int count = std::max(depth, 1);
        // At depth 3 this gives a link at 0, a tee at 16 and the folder at 32, with the name
        // starting at 48. The root, at depth 0, still gets its folder.
        for (int i = 0; i < count; ++i)
            ids.push_back(i == count - 1   ? GlyphId::PathFolder
                          : i == count - 2 ? GlyphId::PathItem
                                           : GlyphId::PathLink);
        d.Text = text;
        d.TextX = GlyphStep * std::max(depth, 1);
    } else {
        // Continuation rows: a branch without text, closed off when the
        // next row does not go on at this depth.
        depth -= DeepRow;
        // The next row's level is compared as stored, with DeepRow still in it. At depth 2, a
        // following continuation row of level 51 or a subfolder of level 2 keeps the branch open,
        // while a folder of level 1 closes it, as does the end of the grid.
        const bool last =
            row + 1 >= grid.RowCount() || SplitRowKey(grid.Cell(columns[LogicalColumn::Path], row + 1)).Level < depth;
        for (int i = 0; i < depth; ++i)
            ids.push_back(i < depth - 1 ? GlyphId::PathLink : last ? GlyphId::PathFinal : GlyphId::PathItem);
    }
    d.Glyphs = TreeOf(ids);
    return d;
}

// The first character is the type code and is never shown: '5' picks the fifth icon, FLACFile. The
// single blank of a folder row gives neither icon nor text.
CellDrawing PlanTrack(const QString& cell)
{
    CellDrawing d;
    d.Kind = CellDrawing::Kind::Clear;
    d.Text = cell.mid(1);
    d.TextX = 16;
    static const GlyphId typeIcons[] = {GlyphId::CDFile,   GlyphId::MP3File,  GlyphId::WAVFile,
                                        GlyphId::AppFile,  GlyphId::FLACFile, GlyphId::OGGFile,
                                        GlyphId::OPUSFile, GlyphId::M4AFile,  GlyphId::WMAFile};
    if (!cell.isEmpty() && cell[0] >= QLatin1Char('1') && cell[0] <= QLatin1Char('9'))
        d.Glyphs.push_back({typeIcons[cell[0].unicode() - '1'], 0, 0});
    return d;
}

CellDrawing PlanDisc(const TrackGrid& grid, const ColumnIndex& columns, int row)
{
    CellDrawing d;
    d.Kind = CellDrawing::Kind::Clear;
    d.Text = grid.Cell(columns[LogicalColumn::Disc], row);
    d.TextX = 17;
    if (IsLocalDiscName(d.Text))
        d.Glyphs.push_back({GlyphId::HD, 0, 0});
    else if (!d.Text.isEmpty())
        d.Glyphs.push_back({GlyphId::CD, 0, 0});
    return d;
}

CellDrawing PlanMark(bool marked, QSize size)
{
    CellDrawing d;
    d.Kind = CellDrawing::Kind::Fixed;
    d.TextX = 2;
    // The 16-pixel mark ends 4 pixels short of the right edge: in a cell 24 wide it starts at 4.
    if (marked)
        d.Glyphs.push_back({GlyphId::Select, size.width() - 20, 0});
    return d;
}

}  // namespace

CellDrawing PlanBodyCell(const TrackGrid& grid, const ColumnIndex& columns, int col, int row, QSize cell)
{
    if (col == 0)
        return PlanMark(grid.Marked(row), cell);
    if (col == columns[LogicalColumn::Path])
        return PlanPath(grid, columns, row);
    if (col == columns[LogicalColumn::Track])
        return PlanTrack(grid.Cell(col, row));
    if (col == columns[LogicalColumn::Disc])
        return PlanDisc(grid, columns, row);
    CellDrawing d;
    d.Text = grid.Cell(col, row);
    return d;
}

CellDrawing PlanHeaderCell(const TrackGrid& grid, const ColumnIndex& columns, int sortMode, bool sortAscending, int col,
                           QSize cell)
{
    CellDrawing d;
    d.Text = grid.Cell(col, 0);
    const std::optional<LogicalColumn> sorted = SortColumnOf(sortMode);
    if (col > 0 && sorted && col == columns[*sorted]) {
        const QSize arrow = GlyphSize(GlyphId::Ascend);
        // The arrow sits in the bottom right corner, 4 pixels from the side and 2 from the bottom.
        // For a cell of 100 by 20 and the 11-pixel arrow that is 85, 7.
        d.Glyphs.push_back({sortAscending ? GlyphId::Ascend : GlyphId::Descend, cell.width() - 4 - arrow.width(),
                            cell.height() - 2 - arrow.height()});
    }
    return d;
}

// Draws a bar four pixels wide whose last column is right - 1; right and bottom themselves lie
// outside. With right at 100, columns 96 and 98 are silver, 97 white and 99 grey. The white line
// has a top of its own so that it can begin lower in the header.
void PaintPathBar(QPainter& painter, int right, int top, int whiteTop, int bottom)
{
    if (bottom <= top)
        return;
    painter.save();
    auto line = [&](int x, int from, const QColor& color) {
        if (from < bottom)
            painter.fillRect(QRect(x, from, 1, bottom - from), color);
    };
    const QColor silver(192, 192, 192);
    line(right - 4, top, silver);
    line(right - 2, top, silver);
    line(right - 3, whiteTop, Qt::white);
    line(right - 1, top, QColor(128, 128, 128));
    painter.restore();
}

// The columns and the sort state are kept as references, so later changes show at the next paint,
// and the caller's variables must outlive the delegate.
GridDelegate::GridDelegate(const ColumnIndex& columns, const int& sortMode, const bool& sortAscending, QObject* parent)
    : QStyledItemDelegate(parent), columns_(columns), sortMode_(sortMode), sortAscending_(sortAscending)
{}

const QPixmap& GridDelegate::Pixmap(GlyphId id, qreal dpr) const
{
    // The glyph fills the upper half and the pixel ratio in hundredths the lower, so 1.25 is
    // stored as 125 and each ratio gets its own picture.
    const quint64 key = (quint64(id) << 32) | quint32(qRound(dpr * 100));
    auto it = pixmaps_.find(key);
    if (it == pixmaps_.end())
        it = pixmaps_.insert(key, GlyphPixmap(id, dpr));
    return it.value();
}

void GridDelegate::PaintCell(QPainter& painter, const QRect& rect, const CellDrawing& drawing, const QPalette& palette,
                             bool selected, const QFont& font) const
{
    painter.save();
    painter.setClipRect(rect);
    QColor background = palette.color(QPalette::Base);
    QColor text = palette.color(QPalette::Text);
    // Fixed cells are tested first, so they keep the button colours even in a selected row.
    if (drawing.Kind == CellDrawing::Kind::Fixed) {
        background = palette.color(QPalette::Button);
        text = palette.color(QPalette::ButtonText);
    } else if (selected) {
        background = palette.color(QPalette::Highlight);
        text = palette.color(QPalette::HighlightedText);
    }
    painter.fillRect(rect, background);

    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Rows taller than the pictures, for a larger font, have them in the middle;
    // the tree's dotted trunk then runs on above and below.
    const int rise = std::max(0, (rect.height() - 16) / 2);
    for (const CellGlyph& g : drawing.Glyphs) {
        const QPoint at = rect.topLeft() + QPoint(g.X, g.Y + rise);
        painter.drawPixmap(at, Pixmap(g.Id, dpr));
        if (rise > 0)
            ExtendTrunk(painter, g.Id, at, rect);
    }

    if (!drawing.Text.isEmpty()) {
        painter.setFont(font);
        painter.setPen(text);
        const QFontMetrics metrics(font);
        // Centred on the font's own line, but never so low that a taller
        // line (another script's fallback font) is cut at the bottom.
        const int tallest = TrackGridView::TallestLine(font);
        // In a row 20 high at top 0, with a font height of 15 and a tallest line of 18, centring
        // gives 3 but the limit is 2, so the text starts at 2. The outer max keeps it from
        // starting above the row.
        const int top = std::max(
            rect.top(), std::min(rect.top() + (rect.height() - metrics.height()) / 2 + 1, rect.bottom() + 1 - tallest));
        // The width is far larger than a column, so a long text is cut by the clip rather than by
        // this rectangle.
        painter.drawText(QRect(rect.left() + drawing.TextX, top, 1 << 15, rect.bottom() + 1 - top),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, drawing.Text);
    }
    painter.restore();
    // Drawn last, so that the bar lies over a long folder name reaching the right edge.
    if (drawing.PathBar)
        PaintPathBar(painter, rect.left() + rect.width(), rect.top(), rect.top(), rect.top() + rect.height());
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const TrackGridModel*>(index.model());
    if (!model) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const TrackGrid& grid = model->Grid();
    // Row 0 of the grid is the header, which the model's row numbers leave out.
    const int row = index.row() + 1;
    const CellDrawing drawing = PlanBodyCell(grid, columns_, index.column(), row, option.rect.size());
    PaintCell(*painter, option.rect, drawing, option.palette, option.state & QStyle::State_Selected, option.font);
}

QSize GridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The height comes from the font alone, whatever the cell holds.
    return {QStyledItemDelegate::sizeHint(option, index).width(), TrackGridView::RowHeightFor(option.font)};
}

// Only the arrow and the bar are drawn here; the caption in the plan is not.
void GridDelegate::PaintHeaderCell(QPainter& painter, const QRect& rect, const TrackGrid& grid, int col) const
{
    const CellDrawing drawing = PlanHeaderCell(grid, columns_, sortMode_, sortAscending_, col, rect.size());
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (const CellGlyph& g : drawing.Glyphs)
        painter.drawPixmap(rect.topLeft() + QPoint(g.X, g.Y), Pixmap(g.Id, dpr));
    // The body's bar begins just above the bottom of the header row.
    if (col == columns_[LogicalColumn::Path])
        PaintPathBar(painter, rect.left() + rect.width(), rect.top() + rect.height() - 2,
                     rect.top() + rect.height() - 1, rect.top() + rect.height());
}
