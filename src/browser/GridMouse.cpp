#include "browser/GridMouse.h"

#include "browser/Selection.h"

#include <algorithm>

namespace {

bool OnResizeStrip(const TrackGrid& grid, int x, int y)
{
    const int edge = grid.ColWidth(0) + grid.ColWidth(1);
    return x >= edge - (PathResizeStrip - 1) && x <= edge && y > GridSurface::RowHeight;
}

// No catalogue: the grid holds only the header and an empty root row.
bool NoCatalogue(const TrackGrid& grid, const ColumnIndex& columns)
{
    return grid.RowCount() == 2 && grid.Cell(columns[LogicalColumn::Track], 1).isEmpty();
}

void MarkOnClick(TrackGrid& grid, const ColumnIndex& columns, int row, bool ctrl)
{
    if (!IsTrackRow(grid, columns, row))
        return;
    if (ctrl) {
        SetMarked(grid, row, !IsMarked(grid, row));
        return;
    }
    // Unmarking touches only the rows that are marked, so a click on a large
    // grid costs one pass of reads and a handful of writes.
    for (int r = 1; r < grid.RowCount(); ++r)
        if (r != row && IsMarked(grid, r))
            SetMarked(grid, r, false);
    SetMarked(grid, row, true);
}

}  // namespace

void GridMouseDown(GridMouseState& state, GridSurface& surface, int x, int y)
{
    const bool resizing = surface.ResizeCursor();
    state.ClickArmed = !resizing;
    // In the header the cursor belongs to the header's own column sizing,
    // which must not drag the Path column along.
    if (resizing && y >= GridSurface::RowHeight)
        state.PathResizeX = x;
    state.MouseDownX = x;
    state.MouseDownY = y;
}

void GridMouseMove(GridMouseState& state, GridSurface& surface, int x, int y)
{
    TrackGrid& grid = surface.Grid();
    if (state.PathResizeX == -1) {
        surface.SetResizeCursor(OnResizeStrip(grid, x, y));
        return;
    }
    // The resize cursor stays until the release, so the release ends the
    // drag instead of also marking the row under it.
    const int width = std::max(PathMinWidth, grid.ColWidth(1) + (x - state.PathResizeX));
    grid.SetColWidth(1, width);
    state.PathResizeX = x;
}

MouseUpResult GridMouseUp(GridMouseState& state, const GridMouseContext& context, bool ctrl, int x, int y)
{
    state.PathResizeX = -1;
    GridSurface& surface = context.Surface;
    if (surface.ResizeCursor()) {
        state.ClickArmed = false;
        return MouseUpResult::Ignored;
    }
    TrackGrid& grid = surface.Grid();
    int col = 0;
    int row = 0;
    const bool inCell = surface.CellAt(x, y, &col, &row);
    if (!inCell || (row == 0 && col == 0) || NoCatalogue(grid, context.Columns) ||
        (row == 0 && col == 1 && context.IsSearchGrid)) {
        state.ClickArmed = false;
        return MouseUpResult::Ignored;
    }
    if (row == 0) {
        if (context.Sort)
            context.Sort(col);
        state.ClickArmed = false;
        return MouseUpResult::Sorted;
    }
    state.ClickArmed = false;
    MarkOnClick(grid, context.Columns, row, ctrl);
    return MouseUpResult::Clicked;
}

MouseUpResult GridMarkCurrentRow(const GridMouseContext& context)
{
    TrackGrid& grid = context.Surface.Grid();
    const int row = grid.Row();
    if (row < 1 || row >= grid.RowCount() || NoCatalogue(grid, context.Columns) ||
        !IsTrackRow(grid, context.Columns, row))
        return MouseUpResult::Ignored;
    MarkOnClick(grid, context.Columns, row, true);
    return MouseUpResult::Clicked;
}

PopupInfo GridPopup(GridMouseState& state, const GridMouseContext& context)
{
    PopupInfo info;
    TrackGrid& grid = context.Surface.Grid();
    int col = 0;
    int row = 0;
    if (context.Surface.CellAt(state.MouseDownX, state.MouseDownY, &col, &row) && row >= 1) {
        info.BodyRow = true;
        info.Row = row;
        info.TrackRow = IsTrackRow(grid, context.Columns, row);
        info.Title = grid.Cell(context.Columns[LogicalColumn::Track], row).mid(1);
        grid.SetRow(row);
    }
    info.Release = GridMouseUp(state, context, false, state.MouseDownX, state.MouseDownY);
    return info;
}
