/*
 * Turns a clicked grid column into the logical column to sort by, then picks the direction from
 * the last load's state.
 */
#include "browser/SortRule.h"

int SortColumnFor(const ColumnIndex& columns, int x, bool sourceIsSearch)
{
    int column = 0;
    for (int n = 2; n <= 9; ++n)
        if (columns[n] == x)
            column = n;
    if (x == 1 && !sourceIsSearch)
        column = ColPath;
    return column;
}

bool NextSortAscending(const SortState& state, int column)
{
    if (column == state.SortMode && column != ColPath)
        return !state.SortAscending;
    return true;
}
