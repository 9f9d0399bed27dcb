/*
 * Counts, updates, deletes and inserts tracks, each call building one statement, binding its
 * values and running it. Rows are picked by exact track, album and artist texts, so one call can
 * touch many rows. The order of the Bind calls has to follow the placeholders in the SQL text.
 */
#include "catalog/TrackOperations.h"

#include <QStringList>

namespace {

// The order is Track, Album, Artist, not the table's Artist, Track, Album; BindTexts must keep to
// it.
const QString TextsMatch = QStringLiteral("WHERE Track=? AND Album=? AND Artist=?");

// A column name cannot be a bound parameter, so it is written into the SQL text, taken from this
// fixed list only.
QString ColumnName(TrackField field)
{
    switch (field) {
    case TrackField::Track:
        return QStringLiteral("Track");
    case TrackField::Album:
        return QStringLiteral("Album");
    case TrackField::Artist:
        return QStringLiteral("Artist");
    case TrackField::Genre1:
        return QStringLiteral("Genre1");
    case TrackField::Genre2:
        return QStringLiteral("Genre2");
    case TrackField::Genre3:
        return QStringLiteral("Genre3");
    }
    return {};
}

void BindTexts(Query& query, const TrackTexts& texts)
{
    query.Bind(texts.Track);
    query.Bind(texts.Album);
    query.Bind(texts.Artist);
}

}  // namespace

int CountTracksWithTexts(Connection& conn, const TrackTexts& texts)
{
    Query query(conn);
    query.Prepare(QStringLiteral("SELECT COUNT(*) AS Found FROM Tracks\n") + TextsMatch);
    BindTexts(query, texts);
    query.Exec();
    return query.Next() ? int(query.ValueInt(QStringLiteral("Found"))) : 0;
}

// UPDATE Tracks SET a=?, b=? WHERE Track=? AND Album=? AND Artist=?
void UpdateTracksWithTexts(Connection& conn, const std::vector<TrackFieldValue>& set, const TrackTexts& texts)
{
    QStringList parts;
    // Setting Album and Genre1 gives "Album=?, Genre1=?". The values are bound below by walking
    // the same list in the same order.
    for (const TrackFieldValue& a : set)
        parts << ColumnName(a.Field) + QStringLiteral("=?");
    Query query(conn);
    query.Prepare(QStringLiteral("UPDATE Tracks SET ") + parts.join(QStringLiteral(", ")) + u'\n' + TextsMatch);
    for (const TrackFieldValue& a : set)
        query.Bind(a.Value);
    // After the new values, because the WHERE clause follows SET in the text.
    BindTexts(query, texts);
    query.Exec();
}

void DeleteDiscTracksWithTexts(Connection& conn, const TrackTexts& texts, const QString& discName)
{
    Query query(conn);
    // Disc names need not be unique for this: the subquery takes in every disc that carries the
    // name.
    query.Prepare(QStringLiteral("DELETE FROM Tracks WHERE Track=? AND Album=? AND Artist=?\n"
                                 "AND DiscID IN (SELECT DiscID FROM Discs WHERE DiscName=?)"));
    BindTexts(query, texts);
    query.Bind(discName);
    query.Exec();
}

void InsertTrack(Connection& conn, const TrackRow& row)
{
    Query query(conn);
    query.Prepare(TrackInserter::Statement);
    // In the order of the statement's ten placeholders, with DiscID second.
    for (const QVariant& v :
         {QVariant(row.FileName), QVariant(row.DiscID), QVariant(row.Artist), QVariant(row.Track), QVariant(row.Album),
          QVariant(row.Genre1), QVariant(row.Genre2), QVariant(row.Genre3), QVariant(row.FileSize), QVariant(row.Path)})
        query.Bind(v);
    query.Exec();
}
