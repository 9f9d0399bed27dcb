#pragma once

#include "browser/ColumnIndex.h"
#include "browser/TrackGrid.h"

#include <QString>
#include <vector>

// What Find Duplicates looks for, as its dialog holds it. Two track rows are
// copies when their track names (the Track cell without its type code) and
// Artist cells are equal as the catalogue compares text (only A to Z fold),
// leading and trailing spaces aside; a row with an empty track name is
// nobody's copy.
struct DuplicateCriteria {
    // The sizes equal too; rows without a size ("N/A": CD audio,
    // applications) are then nobody's copy.
    bool SameSize = false;
    // A group counts only when its rows lie on two discs or more.
    bool AcrossDiscs = false;
};

// The groups as they stand in the results grid.
struct DuplicateGroups {
    std::vector<int> FirstRows;  // the results row each group starts at, in order
    int Tracks = 0;              // the rows of all groups

    int Count() const { return int(FirstRows.size()); }
    // The results rows of group i: from FirstRows[i] up to, not including, this.
    int EndRow(int i, const TrackGrid& results) const
    {
        return i + 1 < Count() ? FirstRows[i + 1] : results.RowCount();
    }
};

// Rebuilds the results grid from the track grid as Find does (column count,
// widths, header row, whole rows with their marks and hidden cells), with
// the rows of each group together. Groups stand in the order of their first
// row in the track grid, and a group's rows keep the track grid's order.
// One pass over the rows with a hash of the folded keys.
DuplicateGroups FillDuplicatesGrid(const TrackGrid& tracks, const ColumnIndex& columns,
                                   const DuplicateCriteria& criteria, TrackGrid& results);

// "N groups, M tracks" ("1 group, ..." for one).
QString DuplicateSummaryText(const DuplicateGroups& groups);

// Marks every row of each group but its first, which is unmarked, so that the
// spares can be printed or edited, or the selection inverted to one copy each.
void MarkAllButFirstInEachGroup(TrackGrid& results, const DuplicateGroups& groups);
