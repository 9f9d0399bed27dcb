#pragma once

#include "browser/ColumnIndex.h"
#include "browser/TrackGrid.h"

#include <QString>
#include <functional>

// What the mouse rules need of a grid on screen. Positions are grid
// coordinates: x from the left edge of grid column 0, y from the top of the
// header row, the header row RowHeight pixels high (body rows may be drawn
// higher for a larger font; CellAt knows their height).
class GridSurface {
public:
    static constexpr int RowHeight = 16;

    virtual ~GridSurface() = default;
    virtual TrackGrid& Grid() const = 0;
    // The cell under a point; false outside every cell.
    virtual bool CellAt(int x, int y, int* col, int* row) const = 0;
    virtual bool ResizeCursor() const = 0;
    virtual void SetResizeCursor(bool on) = 0;
};

// Mouse state shared by both grids; the main window owns one.
struct GridMouseState {
    bool ClickArmed = false;  // a press that may end as a click or header sort
    int PathResizeX = -1;     // -1, or the x of the last step of a Path resize
    int MouseDownX = 0;
    int MouseDownY = 0;
};

// The strip at the right edge of grid column 1, below the header, that
// resizes the Path column from inside the body, and its least width.
inline constexpr int PathResizeStrip = 6;
inline constexpr int PathMinWidth = 75;

struct GridMouseContext {
    GridSurface& Surface;
    const ColumnIndex& Columns;
    bool IsSearchGrid = false;  // results view: its Path header does not sort
    // The sort rule for a grid column greater than 0; it runs while
    // ClickArmed is still set and decides by it.
    std::function<void(int gridColumn)> Sort;
};

// The press: arms a click, or starts a Path resize when the press is on the
// resize strip. Moving the keyboard focus away is the caller's part.
void GridMouseDown(GridMouseState& state, GridSurface& surface, int x, int y);
// The move: shows the resize cursor over the strip, or resizes the Path
// column (never below PathMinWidth) while a resize runs.
void GridMouseMove(GridMouseState& state, GridSurface& surface, int x, int y);

enum class MouseUpResult {
    Ignored,  // end of a resize, outside the cells, no catalogue, ...
    Sorted,   // a header click went to the sort rule
    Clicked,  // a body click: marks may have changed; refresh the status
};
// The release: ends a resize, sorts on a header cell or marks on a body row
// (Ctrl toggles one track row; a plain click marks the track row alone).
MouseUpResult GridMouseUp(GridMouseState& state, const GridMouseContext& context, bool ctrl, int x, int y);

// Space on the grid: marks or unmarks the current row as a Ctrl+click on it
// does; Clicked when it was a track row.
MouseUpResult GridMarkCurrentRow(const GridMouseContext& context);

// What the popup menu shows for the row under the last press, after it has
// made that row current and run the release there as a plain click.
struct PopupInfo {
    bool BodyRow = false;  // false: header or outside; every item disabled
    bool TrackRow = false;
    int Row = 0;
    QString Title;  // the Track cell without its type code
    MouseUpResult Release = MouseUpResult::Ignored;
};
PopupInfo GridPopup(GridMouseState& state, const GridMouseContext& context);
