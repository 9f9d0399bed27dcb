#include "editing/TrackDelete.h"

#include "browser/RowKey.h"
#include "browser/Selection.h"
#include "catalog/TrackOperations.h"

namespace {

constexpr int ContinuationLevel = 50;

RowKey KeyOf(const TrackGrid& grid, const ColumnIndex& columns, int row)
{
    return SplitRowKey(grid.Cell(columns[LogicalColumn::Path], row));
}

void SetKey(TrackGrid& grid, const ColumnIndex& columns, int row, const RowKey& k)
{
    grid.SetCell(columns[LogicalColumn::Path], row, MakeRowKey(k.Level, k.AttachedCount, k.ParentRow, k.NodeText));
}

// After row `removed` has gone, the rows below it moved up one place: a
// parent reference past it moves up too.
void RenumberParents(TrackGrid& grid, const ColumnIndex& columns, int removed)
{
    for (int r = removed; r < grid.RowCount(); ++r) {
        RowKey k = KeyOf(grid, columns, r);
        if (k.ParentRow > removed) {
            --k.ParentRow;
            SetKey(grid, columns, r, k);
        }
    }
}

// A folder row keeps only its key, a blank mark and a blank Track cell.
void MakeFolderRow(TrackGrid& grid, const ColumnIndex& columns, int row, const RowKey& k)
{
    for (int c = 0; c < TrackGrid::MaxCols; ++c)
        grid.SetCell(c, row, QString());
    grid.SetCell(0, row, QStringLiteral(" "));
    SetKey(grid, columns, row, k);
    grid.SetCell(columns[LogicalColumn::Track], row, QStringLiteral(" "));
}

void RemoveRow(TrackGrid& grid, const ColumnIndex& columns, int row);

// One row fewer hangs from `parent`; a folder row left empty goes too.
void Detach(TrackGrid& grid, const ColumnIndex& columns, int parent)
{
    if (parent < 1 || parent >= grid.RowCount())
        return;
    RowKey k = KeyOf(grid, columns, parent);
    k.AttachedCount = std::max(0, k.AttachedCount - 1);
    SetKey(grid, columns, parent, k);
    if (parent > 1 && k.AttachedCount == 0 && !IsTrackRow(grid, columns, parent))
        RemoveRow(grid, columns, parent);
}

void RemoveRow(TrackGrid& grid, const ColumnIndex& columns, int row)
{
    const RowKey key = KeyOf(grid, columns, row);
    const bool lead = key.Level < ContinuationLevel;
    if (lead && row + 1 < grid.RowCount()) {
        const RowKey next = KeyOf(grid, columns, row + 1);
        if (next.Level == key.Level + ContinuationLevel && next.ParentRow == row) {
            // The next track of the folder leads it from the same place, so
            // what hangs from the folder still names the right row.
            SetKey(grid, columns, row + 1, {key.Level, key.AttachedCount - 1, 0, key.ParentRow, next.NodeText});
            grid.RemoveRow(row);
            RenumberParents(grid, columns, row);
            return;
        }
    }
    if (lead && key.AttachedCount > 1 && IsTrackRow(grid, columns, row)) {
        MakeFolderRow(grid, columns, row, {key.Level, key.AttachedCount - 1, 0, key.ParentRow, key.NodeText});
        return;
    }
    grid.RemoveRow(row);
    RenumberParents(grid, columns, row);
    Detach(grid, columns, key.ParentRow);
}

}  // namespace

void DeleteTrack(Connection& conn, const TrackTexts& texts, const QString& discName)
{
    DeleteDiscTracksWithTexts(conn, texts, discName);
}

void RemoveTrackRow(TrackGrid& grid, const ColumnIndex& columns, int row)
{
    if (row < 2 || row >= grid.RowCount() || !IsTrackRow(grid, columns, row))
        return;
    RemoveRow(grid, columns, row);
}
