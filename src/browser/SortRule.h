#pragma once

#include "browser/ColumnIndex.h"

// The order the grid was last loaded in.
struct SortState {
    int SortMode = 0;  // 0 until the first load, then 1 to 9 (see SortModeOf)
    bool SortAscending = false;
};

// The logical column that a click on grid column x sorts by: the one of the
// highest number from 2 to 9 shown at x, Path for the Path column (not on the
// search grid), none otherwise.
std::optional<LogicalColumn> SortColumnFor(const ColumnIndex& columns, int x, bool sourceIsSearch);

// For a load in sort mode `mode`: the same mode again reverses the order; a
// new mode starts ascending; the path sort is always ascending.
bool NextSortAscending(const SortState& state, int mode);
