/*
 * Maps a clicked grid column to the column to sort by and picks the direction of the next load.
 */
#include "browser/SortRule.h"

std::optional<LogicalColumn> SortColumnFor(const ColumnIndex& columns, int x, bool sourceIsSearch)
{
    std::optional<LogicalColumn> found;
    for (const LogicalColumn column : LogicalColumns)
        if (column != LogicalColumn::Path && columns[column] == x)
            found = column;
    // Checked last, so column 1 gives Path even after a match.
    if (x == 1 && !sourceIsSearch)
        found = LogicalColumn::Path;
    return found;
}

bool NextSortAscending(const SortState& state, int mode)
{
    if (mode == state.SortMode && SortColumnOf(mode) != LogicalColumn::Path)
        return !state.SortAscending;
    return true;
}
