/*
 * Builds the SQL of the track grid and runs the reads based on it. The column list and the join
 * are kept once and shared by the plain query, the one with track ids and the count, so they agree
 * on which rows exist. A sort mode adds only the ORDER BY line. Reading one disc's stored files is
 * a separate query with its own column order.
 */
#include "catalog/TrackRowQueries.h"

#include "catalog/Database.h"

#include <QStringList>
#include <array>

namespace {

// Readers of the grid rows go by column position, so a change of order here reaches them too.
const QLatin1StringView GridColumns("T.FileName, T.Path, T.FileSize, T.Track, T.Album, T.Artist, T.Genre1, "
                                    "T.Genre2, T.Genre3, D.DiscName");
// The join leaves out tracks whose DiscID has no row in Discs.
const QLatin1StringView GridTables("FROM Tracks AS T, Discs AS D WHERE T.DiscID = D.DiscID ");

}  // namespace

QString GridQueryText() { return QStringLiteral("SELECT ") + GridColumns + u' ' + GridTables; }

QString GridQueryWithTrackIdsText()
{
    // The id comes after DiscName, so the positions of the other columns are the same in both
    // forms.
    return QStringLiteral("SELECT ") + GridColumns + QStringLiteral(", T.rowid AS TrackId ") + GridTables;
}

// Mode 4 descending gives "ORDER BY T.Artist DESC, T.Album DESC, T.Track DESC, +T.rowid ASC". The
// direction applies to the mode's own columns; ties stay in stored order either way.
QString GridOrderBy(int mode, bool ascending)
{
    static const std::array<QStringList, 10> orders{{
        {},
        {"T.Path", "T.Track"},
        {"T.Track"},
        {"T.Album", "T.Track"},
        {"T.Artist", "T.Album", "T.Track"},
        {"T.Genre1", "T.Track"},
        {"T.Genre2", "T.Track"},
        {"T.Genre3", "T.Track"},
        {"T.FileSize"},
        {"D.DiscID", "T.Album", "T.Track"},
    }};
    // Rows that tie on every key come in the order they were stored, on
    // every engine (a server catalogue numbers its rows in a rowid column).
    // The "+" keeps SQLite from walking Tracks through its DiscID index for
    // this key, which costs the path sort a third of its time.
    static const QString insertionOrder = QStringLiteral("+T.rowid ASC");
    // Also keeps the index into orders within its ten entries.
    if (mode < 1 || mode > 9)
        return QStringLiteral("ORDER BY ") + insertionOrder;
    const QString dir = ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    QString text = QStringLiteral("ORDER BY ");
    for (const QString& column : orders[mode])
        text += column + dir + QStringLiteral(", ");
    return text + insertionOrder;
}

void PrepareGridQuery(Query& query, int mode, bool ascending, bool withTrackIds)
{
    query.Prepare((withTrackIds ? GridQueryWithTrackIdsText() : GridQueryText()) + u'\n' +
                  GridOrderBy(mode, ascending));
}

int CountGridRows(Connection& conn)
{
    Query query(conn);
    const QString select = GridQueryText();
    // Swaps the column list for COUNT(*) by keeping everything from the first " FROM " on, so the
    // count uses the grid's own join and condition.
    query.Prepare(QStringLiteral("SELECT COUNT(*) AS N") + select.mid(select.indexOf(QStringLiteral(" FROM "))));
    query.Exec();
    return query.Next() ? int(query.ValueInt(QStringLiteral("N"))) : 0;
}

void ForEachGridRow(Connection& conn, int mode, bool ascending, const std::function<void(const Query& row)>& each,
                    const std::function<bool()>& stop)
{
    Query query(conn);
    query.Prepare(GridQueryText() + u'\n' + GridOrderBy(mode, ascending));
    // The callback gets the query itself, standing on the current row, so it must take what it
    // needs before it returns.
    query.ForEachRow([&] { each(query); }, stop);
}

QList<StoredTrackFile> ReadTrackFilesOfDisc(Connection& conn, const QString& discName)
{
    Query query(conn);
    query.Prepare(QStringLiteral("SELECT T.rowid AS TrackId, T.FileName, T.Path, T.Track, T.Artist, T.Album "
                                 "FROM Tracks AS T\n"
                                 "INNER JOIN Discs AS D ON T.DiscID = D.DiscID WHERE D.DiscName = ?"));
    query.Bind(discName);
    query.Exec();
    QList<StoredTrackFile> files;
    files.reserve(query.RowCount());
    // The positions follow the SELECT above and the fields of StoredTrackFile: Artist comes before
    // Album here, unlike in the grid.
    while (query.Next())
        files.append({query.ValueInt(0), query.ValueText(1), query.ValueText(2), query.ValueText(3), query.ValueText(4),
                      query.ValueText(5)});
    return files;
}
