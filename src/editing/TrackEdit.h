#pragma once

#include "browser/ColumnIndex.h"
#include "browser/TrackGrid.h"
#include "catalog/Database.h"
#include "catalog/OpenCatalog.h"
#include "catalog/TrackOperations.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// A genre's GenreID by name: the position of the name in GenreNames, letter
// case aside, picks the entry of GenreIds; -1 when the name is not listed.
int LookupGenreId(const CatalogLists& lists, const QString& name);

// What identifies a track in the catalogue is its texts (TrackTexts) as
// the grid shows them: every row of every disc that carries all three is
// the same track.
// A grid row's texts: the track name is the Track cell without its type code.
TrackTexts RowTexts(const TrackGrid& grid, const ColumnIndex& columns, int row);
// An application row: its Genre 1 cell reads "<Application>". Its genres
// are never changed by an edit.
bool IsApplicationRow(const TrackGrid& grid, const ColumnIndex& columns, int row);

// A single edit as typed: the three texts and the three genre boxes' texts.
struct TrackChange {
    QString Track;
    QString Album;
    QString Artist;
    std::array<QString, 3> Genres;
};

// Stores a single edit on every row with the old texts; the texts are cleaned
// as names are, the genres looked up (left alone on an application). Returns
// the number of rows changed; throws DbError with the engine's message.
int UpdateTrack(Connection& conn, const CatalogLists& lists, const TrackTexts& old, const TrackChange& change,
                bool application);
// Shows a stored single edit on its grid row: the texts as the catalogue now
// holds them and the genres as a reload would show them; the type code stays.
void PatchEditedRow(TrackGrid& grid, const ColumnIndex& columns, int row, const CatalogLists& lists,
                    const TrackChange& change, bool application);

// The fields of a batch edit whose "Modify" box is ticked, as typed.
struct BatchFields {
    std::optional<QString> Album;
    std::optional<QString> Artist;
    std::array<std::optional<QString>, 3> Genres;
    bool Any() const { return Album || Artist || Genres[0] || Genres[1] || Genres[2]; }
};
struct BatchItem {
    TrackTexts Old;
    bool Application = false;
};

// Stores a batch edit: one update per item, all in one transaction, so a
// failure leaves nothing half done. An application's genres are left out,
// and an item with nothing left to set is skipped. Throws DbError.
void BatchUpdate(Connection& conn, const CatalogLists& lists, const BatchFields& fields,
                 const std::vector<BatchItem>& items);
