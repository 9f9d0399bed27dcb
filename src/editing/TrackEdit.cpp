/*
 * Turns typed edits into SQL updates on the Tracks table and mirrors a stored edit in the grid.
 * Rows are found by their old track, album and artist texts, so those must be taken from the grid
 * row before it is patched. New texts go through one cleaning step and genre names are looked up
 * as IDs, for the table and the grid alike. Both update paths build a list of column assignments
 * and run it inside a transaction that is committed last.
 */
#include "editing/TrackEdit.h"

#include "browser/TrackLoad.h"
#include "catalog/QueryCloser.h"
#include "catalog/TextRules.h"
#include "catalog/Transaction.h"

#include <QStringList>
#include <QVariant>

namespace {

const QString ApplicationGenre = QStringLiteral("<Application>");
const char* const GenreColumns[] = {"Genre1", "Genre2", "Genre3"};

struct Assignment {
    QString Column;
    QVariant Value;
};

const QString TrackMatch = QStringLiteral("WHERE Track=? AND Album=? AND Artist=?");

// Bind is positional: this order must stay that of the question marks in TrackMatch, and a
// statement with placeholders before the WHERE has to bind those first, as RunUpdate does.
void BindTrack(Query& qry, const TrackTexts& old)
{
    qry.Bind(old.Track);
    qry.Bind(old.Album);
    qry.Bind(old.Artist);
}

// The rows that carry the old texts now.
int CountRows(Query& qry, const TrackTexts& old)
{
    QueryCloser closer(qry);
    qry.Clear();
    qry.Add(QStringLiteral("SELECT COUNT(*) AS Found FROM [Tracks]"));
    qry.Add(TrackMatch);
    BindTrack(qry, old);
    qry.Open();
    return int(qry.FieldInt(QStringLiteral("Found")));
}

// UPDATE [Tracks] SET a=?, b=? WHERE Track=? AND Album=? AND Artist=?
void RunUpdate(Query& qry, const std::vector<Assignment>& set, const TrackTexts& old)
{
    QueryCloser closer(qry);
    QStringList parts;
    for (const Assignment& a : set)
        parts << a.Column + QStringLiteral("=?");
    qry.Clear();
    qry.Add(QStringLiteral("UPDATE [Tracks] SET ") + parts.join(QStringLiteral(", ")));
    qry.Add(TrackMatch);
    for (const Assignment& a : set)
        qry.Bind(a.Value);
    BindTrack(qry, old);
    qry.ExecSQL();
}

// Shared by the updates and the grid patch, so that a row shows the text its update sent.
QString Stored(const QString& typed) { return CleanText(typed, false); }

}  // namespace

int LookupGenreId(const CatalogLists& lists, const QString& name)
{
    // The first match wins: with the names Rock, Jazz and the IDs 7, 9, "jazz" gives 9; if the ID
    // list held just the 7, it would give -1.
    for (qsizetype i = 0; i < lists.GenreNames.size(); ++i)
        if (lists.GenreNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i < lists.GenreIds.size() ? lists.GenreIds[i].toInt() : -1;
    return -1;
}

TrackTexts RowTexts(const TrackGrid& grid, const ColumnIndex& columns, int row)
{
    return {grid.Cell(columns[ColTrack], row).mid(1), grid.Cell(columns[ColAlbum], row),
            grid.Cell(columns[ColArtist], row)};
}

bool IsApplicationRow(const TrackGrid& grid, const ColumnIndex& columns, int row)
{
    return grid.Cell(columns[ColGenre1], row) == ApplicationGenre;
}

int UpdateTrack(Connection& conn, Query& qry, const CatalogLists& lists, const TrackTexts& old,
                const TrackChange& change, bool application)
{
    std::vector<Assignment> set{{QStringLiteral("Track"), Stored(change.Track)},
                                {QStringLiteral("Album"), Stored(change.Album)},
                                {QStringLiteral("Artist"), Stored(change.Artist)}};
    if (!application)
        for (int g = 0; g < 3; ++g)
            set.push_back({QString::fromLatin1(GenreColumns[g]), LookupGenreId(lists, change.Genres[g])});
    // The lock first, then the look at what is there: a track that another
    // program removed meanwhile is not reported as changed.
    Transaction tx(conn);
    const int rows = CountRows(qry, old);
    if (rows > 0)
        RunUpdate(qry, set, old);
    tx.Commit();
    return rows;
}

void PatchEditedRow(TrackGrid& grid, const ColumnIndex& columns, int row, const CatalogLists& lists,
                    const TrackChange& change, bool application)
{
    // Read before the cell is overwritten: a cell "5Old" edited to "New" becomes "5New".
    const QString code = grid.Cell(columns[ColTrack], row).left(1);
    grid.SetCell(columns[ColTrack], row, code + Stored(change.Track));
    grid.SetCell(columns[ColAlbum], row, Stored(change.Album));
    grid.SetCell(columns[ColArtist], row, Stored(change.Artist));
    if (application)
        return;
    // The typed name goes through its ID, so the cell text comes from the ID that was stored and
    // not from the letters typed.
    const GenreCells genres(lists.GenreNames, lists.GenreIds);
    for (int g = 0; g < 3; ++g)
        grid.SetCell(columns[ColGenre1 + g], row, genres.Text(LookupGenreId(lists, change.Genres[g])));
}

void BatchUpdate(Connection& conn, Query& qry, const CatalogLists& lists, const BatchFields& fields,
                 const std::vector<BatchItem>& items)
{
    std::vector<Assignment> texts;
    if (fields.Album)
        texts.push_back({QStringLiteral("Album"), Stored(*fields.Album)});
    if (fields.Artist)
        texts.push_back({QStringLiteral("Artist"), Stored(*fields.Artist)});
    // Copied before the genres are added, so texts stays the set for applications while all serves
    // the other items.
    std::vector<Assignment> all = texts;
    for (int g = 0; g < 3; ++g)
        if (fields.Genres[g])
            all.push_back({QString::fromLatin1(GenreColumns[g]), LookupGenreId(lists, *fields.Genres[g])});

    Transaction tx(conn);
    for (const BatchItem& item : items) {
        const std::vector<Assignment>& set = item.Application ? texts : all;
        // An application in a batch that changes genres alone has an empty set; without this test
        // the statement would have no column between SET and WHERE.
        if (!set.empty())
            RunUpdate(qry, set, item.Old);
    }
    tx.Commit();
}
