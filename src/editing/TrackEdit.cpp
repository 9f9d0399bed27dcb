/*
 * Carries edits of track texts and genres into the catalogue and, for a single edit, onto the grid
 * row that shows it. Tracks are found by their old texts, so RowTexts has to read a row before
 * PatchEditedRow overwrites its cells. UpdateTrack and PatchEditedRow clean texts and look up
 * genres through the same helpers, which keeps the patched row in step with what was stored.
 */
#include "editing/TrackEdit.h"

#include "browser/TrackLoad.h"
#include "catalog/TextRules.h"
#include "catalog/TrackOperations.h"
#include "catalog/Transaction.h"

namespace {

const QString ApplicationGenre = QStringLiteral("<Application>");
// The order matters: index g here goes with Genres[g] of a change and with GenreColumn(g) of the
// grid.
constexpr TrackField GenreFields[] = {TrackField::Genre1, TrackField::Genre2, TrackField::Genre3};

QString Stored(const QString& typed) { return CleanText(typed, false); }

}  // namespace

int LookupGenreId(const CatalogLists& lists, const QString& name)
{
    // The two lists run in parallel and the first match wins: with names Jazz, Rock and ids 4, 9,
    // "rock" gives 9. A name whose position lies past the end of GenreIds gives -1, as an unlisted
    // one does.
    for (qsizetype i = 0; i < lists.GenreNames.size(); ++i)
        if (lists.GenreNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i < lists.GenreIds.size() ? lists.GenreIds[i].toInt() : -1;
    return -1;
}

TrackTexts RowTexts(const TrackGrid& grid, const ColumnIndex& columns, int row)
{
    return {grid.Cell(columns[LogicalColumn::Track], row).mid(1), grid.Cell(columns[LogicalColumn::Album], row),
            grid.Cell(columns[LogicalColumn::Artist], row)};
}

bool IsApplicationRow(const TrackGrid& grid, const ColumnIndex& columns, int row)
{
    return grid.Cell(columns[LogicalColumn::Genre1], row) == ApplicationGenre;
}

int UpdateTrack(Connection& conn, const CatalogLists& lists, const TrackTexts& old, const TrackChange& change,
                bool application)
{
    std::vector<TrackFieldValue> set{{TrackField::Track, Stored(change.Track)},
                                     {TrackField::Album, Stored(change.Album)},
                                     {TrackField::Artist, Stored(change.Artist)}};
    // A genre that is not listed is still set, as -1, and so replaces the one stored before.
    if (!application)
        for (int g = 0; g < 3; ++g)
            set.push_back({GenreFields[g], LookupGenreId(lists, change.Genres[g])});
    // The lock first, then the look at what is there: a track that another
    // program removed meanwhile is not reported as changed.
    Transaction tx(conn);
    // Counted before the update, since the changed rows may no longer match the old texts
    // afterwards.
    const int rows = CountTracksWithTexts(conn, old);
    if (rows > 0)
        UpdateTracksWithTexts(conn, set, old);
    tx.Commit();
    return rows;
}

void PatchEditedRow(TrackGrid& grid, const ColumnIndex& columns, int row, const CatalogLists& lists,
                    const TrackChange& change, bool application)
{
    const QString code = grid.Cell(columns[LogicalColumn::Track], row).left(1);
    grid.SetCell(columns[LogicalColumn::Track], row, code + Stored(change.Track));
    grid.SetCell(columns[LogicalColumn::Album], row, Stored(change.Album));
    grid.SetCell(columns[LogicalColumn::Artist], row, Stored(change.Artist));
    if (application)
        return;
    const GenreCells genres(lists.GenreNames, lists.GenreIds);
    for (int g = 0; g < 3; ++g)
        grid.SetCell(columns[GenreColumn(g)], row, genres.Text(LookupGenreId(lists, change.Genres[g])));
}

void BatchUpdate(Connection& conn, const CatalogLists& lists, const BatchFields& fields,
                 const std::vector<BatchItem>& items)
{
    std::vector<TrackFieldValue> texts;
    if (fields.Album)
        texts.push_back({TrackField::Album, Stored(*fields.Album)});
    if (fields.Artist)
        texts.push_back({TrackField::Artist, Stored(*fields.Artist)});
    // An application takes the texts alone, other tracks the texts and the genres. A ticked field
    // left empty is still set, while an unticked one has no value and stays out.
    std::vector<TrackFieldValue> all = texts;
    for (int g = 0; g < 3; ++g)
        if (fields.Genres[g])
            all.push_back({GenreFields[g], LookupGenreId(lists, *fields.Genres[g])});

    Transaction tx(conn);
    for (const BatchItem& item : items) {
        const std::vector<TrackFieldValue>& set = item.Application ? texts : all;
        if (!set.empty())
            UpdateTracksWithTexts(conn, set, item.Old);
    }
    tx.Commit();
}
