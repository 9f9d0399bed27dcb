#pragma once

#include "browser/ColumnIndex.h"
#include "browser/ProgressDisplay.h"
#include "browser/TrackGrid.h"
#include "browser/TrackRowOutput.h"
#include "catalog/TrackRowQueries.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class Query;

// Writes the column captions into the header row; a hidden column's caption
// goes to its parked place, out of sight.
void SetGridHeaders(TrackGrid& grid, const ColumnIndex& columns);

// Genre numbers as the grid shows them: a known genre's name, "<Application>"
// for -2, empty otherwise.
class GenreCells {
public:
    GenreCells(const QStringList& genreNames, const QStringList& genreIds);
    const QString& Text(qint64 value) const;
    // The same text in UTF-8.
    const QByteArray& Utf8(qint64 value) const;

private:
    std::vector<QString> byValue_;
    mutable std::vector<QByteArray> utf8_;  // made at the first use
};

struct TrackLoadRequest {
    int Mode = 9;
    bool Ascending = true;
    const QStringList* GenreNames = nullptr;
    const QStringList* GenreIds = nullptr;
    ProgressDisplay* Progress = nullptr;  // may be null
};

// Rebuilds the grid from the catalogue: header and root row, then one row per
// track (and the folder rows of the path sort), all unmarked. Throws DbError
// when the query fails; the rows read so far then stay, with their keys
// complete, and the query holds no result.
void FillTrackGrid(TrackGrid& grid, Query& gridQuery, const ColumnIndex& columns, const TrackLoadRequest& request);

// The same rows, handed to out as the engine gives them without keeping
// them: the companion command's listing. Throws DbError when the query
// fails; the rows handed out so far then have their keys complete.
void StreamTrackRows(Query& gridQuery, TrackRowOutput& out, const TrackLoadRequest& request);
