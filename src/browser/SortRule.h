#pragma once

#include "browser/ColumnIndex.h"

// The order the grid was last loaded in.
struct SortState {
    int SortMode = 0;  // 0 until the first load, then 1 to 9
    bool SortAscending = false;
};

// The logical column that a click on grid column x sorts by: the highest n
// from 2 to 9 shown at x, 1 for the Path column (not on the search grid), 0
// for none.
int SortColumnFor(const ColumnIndex& columns, int x, bool sourceIsSearch);

// The same column again reverses the order; a new column starts ascending;
// the path sort is always ascending.
bool NextSortAscending(const SortState& state, int column);
