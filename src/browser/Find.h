#pragma once

#include "browser/ColumnIndex.h"
#include "browser/TrackGrid.h"

#include <QString>
#include <QStringView>
#include <array>

// What a search looks for, as the Find dialog holds it.
struct FindCriteria {
    bool ByText = true;  // text mode; genre mode otherwise
    QString Text;        // used as typed, never trimmed
    bool CaseSensitive = false;
    QString Genre;  // a whole genre cell, case respected
};

// One search's test of a row. Text mode looks for the text inside the track
// name (the Track cell without its type code), the Album and the Artist;
// without case sensitivity only the letters a to z are folded. Genre mode
// compares the three genre cells whole. Cells are read through the column
// map, so hidden columns are searched too.
class FindMatcher {
public:
    explicit FindMatcher(const FindCriteria& criteria);

    bool Matches(const TrackGrid& grid, const ColumnIndex& columns, int row) const;
    // The same test on a track's values: its title (the Track cell without
    // its code), artist, album and the texts of its three genre cells.
    bool MatchesTrack(QStringView title, QStringView artist, QStringView album,
                      const std::array<QStringView, 3>& genres) const;
    // The text test on one value; an empty search text occurs in nothing.
    bool TextOccursIn(QStringView value) const;

private:
    FindCriteria criteria_;
    QString needle_;  // the text, folded when the case does not matter
};

// Empties the results grid down to the track grid's header row, with its
// column count and widths; the caller holds the results in an update.
void StartResultsGrid(const TrackGrid& tracks, TrackGrid& results);

// Rebuilds the results grid from the track grid: the same column count,
// widths and header row, then a copy of every matching row with all its
// cells (the mark and the values of hidden columns included) and its track,
// in grid order.
// Returns the number of rows found.
int FillSearchGrid(const TrackGrid& tracks, const ColumnIndex& columns, const FindCriteria& criteria,
                   TrackGrid& results);
