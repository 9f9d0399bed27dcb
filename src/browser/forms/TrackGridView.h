#pragma once

#include "browser/ColumnIndex.h"
#include "browser/GridMouse.h"
#include "browser/TrackGrid.h"

#include <QAbstractTableModel>
#include <QTableView>

// Shows a TrackGrid: grid row 0 is the horizontal header, grid row r is
// model row r - 1, grid column c is model column c.
class TrackGridModel : public QAbstractTableModel, public TrackGrid::Listener {
    Q_OBJECT
public:
    explicit TrackGridModel(TrackGrid& grid, QObject* parent = nullptr);
    ~TrackGridModel() override;

    TrackGrid& Grid() const { return grid_; }
    // The layout that says which grid column shows what; until it is set the
    // cells' drawn text is their plain text.
    void SetColumns(const ColumnIndex* columns) { columns_ = columns; }
    // A body cell's text as the grid draws it: the Path column's folder text
    // or "<Root>", the Track cell without its type code, never a row key.
    QString DrawnText(int col, int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void GridReset() override;
    void RowsAppended(int first, int last) override;
    void RowRemoved(int row) override;
    void CellChanged(int col, int row) override;
    void ColWidthChanged(int col) override;
    void CurrentRowChanged(int row) override;

signals:
    void WidthChanged(int col);
    void CurrentChanged(int row);
    void Reset();

private:
    TrackGrid& grid_;
    const ColumnIndex* columns_ = nullptr;
};

// The string-grid view of both grids. Mouse positions are reported in grid
// coordinates: x from the left edge of grid column 0 (columns scrolled out of
// sight included), y from the top of the header row, with the header row and
// every body row RowHeight pixels high.
class TrackGridView : public QTableView, public GridSurface {
    Q_OBJECT
public:
    explicit TrackGridView(TrackGrid& grid, QWidget* parent = nullptr);

    // The height of a line of text in this font as drawn, fallback fonts for
    // other scripts (CJK, Hangul) included.
    static int TallestLine(const QFont& font);
    // A grid row's height for a font: minimum at the default font, more when
    // the font's lines need it.
    static int RowHeightFor(const QFont& font, int minimum = RowHeight);

    TrackGrid& Grid() const override { return model_->Grid(); }
    TrackGridModel* GridModel() const { return model_; }

    // The cell under a point in grid coordinates; false outside every cell.
    bool CellAt(int x, int y, int* col, int* row) const override;
    // The column-resize cursor over the body. The header's own column sizing
    // counts too, so a header drag does not end as a header click.
    void SetResizeCursor(bool on) override;
    bool ResizeCursor() const override;

signals:
    void GridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void GridMouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
    void GridMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void GridDoubleClick();
    // Space: mark or unmark the current row.
    void GridMarkKey();
    void GridContextMenu(QPoint globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool MouseEvent(QWidget* source, QEvent* event);
    bool HeaderSizing() const;
    QPoint ToGrid(QWidget* source, QPoint pos) const;
    void ApplyWidths();
    void ApplyRowHeight();
    int CellTextX(const QModelIndex& index) const;

    TrackGridModel* model_;
    bool resizeCursor_ = false;
    bool syncingWidths_ = false;
};
