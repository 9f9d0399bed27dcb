#pragma once

#include "browser/ColumnIndex.h"
#include "browser/TrackGrid.h"
#include "browser/forms/Glyphs.h"

#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <vector>

// What a cell draws, worked out apart from the painting so that it can be
// checked cell by cell. Offsets are from the cell's top-left corner.
struct CellGlyph {
    GlyphId Id;
    int X;
    int Y;
    bool operator==(const CellGlyph&) const = default;
};

struct CellDrawing {
    enum class Kind {
        Default,  // background and the cell text at 2 pixels from the left
        Clear,    // background only, then the glyphs and Text at TextX
        Fixed,    // the mark column: its own background, never highlighted
    };
    Kind Kind = Kind::Default;
    std::vector<CellGlyph> Glyphs;
    QString Text;
    int TextX = 2;
    bool PathBar = false;  // the raised bar along the right edge
};

// A body cell (row 1 on) of either grid.
CellDrawing PlanBodyCell(const TrackGrid& grid, const ColumnIndex& columns, int col, int row, QSize cell);
// A header cell: its caption, and the sort arrow on the sorted column.
CellDrawing PlanHeaderCell(const TrackGrid& grid, const ColumnIndex& columns, int sortMode, bool sortAscending, int col,
                           QSize cell);

// The raised bar that shows where the Path column can be resized from inside
// the body. right is the column's right edge (one past its last pixel); the
// silver and grey lines start at top, the white one at whiteTop.
void PaintPathBar(QPainter& painter, int right, int top, int whiteTop, int bottom);

// The one delegate of track view and results view: the folder tree, the type and
// disc icons, the marks, the sort arrow and the Path column's bar. It reads
// the main window's layout and sort fields, which outlive it.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridDelegate(const ColumnIndex& columns, const int& sortMode, const bool& sortAscending, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Called by the grid's header after it has drawn a section.
    void PaintHeaderCell(QPainter& painter, const QRect& rect, const TrackGrid& grid, int col) const;
    // Draws one planned cell; used by paint and by tests.
    void PaintCell(QPainter& painter, const QRect& rect, const CellDrawing& drawing, const QPalette& palette,
                   bool selected, const QFont& font) const;

    const ColumnIndex& Columns() const { return columns_; }

private:
    const QPixmap& Pixmap(GlyphId id, qreal dpr) const;

    const ColumnIndex& columns_;
    const int& sortMode_;
    const bool& sortAscending_;
    mutable QHash<quint64, QPixmap> pixmaps_;
};
