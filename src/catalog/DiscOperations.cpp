/*
 * Runs the SQL behind the disc functions, each call building its own Query, binding values in the
 * order of the question marks and reading the result before it returns. Lookups report a missing
 * disc as nullopt, false or empty text, while a DbError from the engine passes straight to the
 * caller.
 */
#include "catalog/DiscOperations.h"

#include "catalog/TextRules.h"

bool DiscNameInUse(Connection& conn, const QString& name, std::optional<qint64> except)
{
    Query query(conn);
    query.Prepare(QStringLiteral("SELECT * FROM Discs WHERE DiscName=?"));
    query.Bind(name);
    query.Exec();
    while (query.Next()) {
        // A row without an id is skipped: ValueInt would read it as 0, and it would count as a
        // disc other than `except`.
        if (query.ValueText(QStringLiteral("DiscID")).isEmpty())
            continue;
        // With `except` 7, a row with id 7 is passed over and one with id 9 gives true.
        if (!except || query.ValueInt(QStringLiteral("DiscID")) != *except)
            return true;
    }
    return false;
}

bool DiscNameTaken(Connection& conn, const QString& name, std::optional<qint64> except)
{
    const QString stored = CleanText(name, false);
    // The second lookup runs only when cleaning changed the text and the first found nothing.
    return DiscNameInUse(conn, name, except) || (stored != name && DiscNameInUse(conn, stored, except));
}

void DeleteDiscById(Connection& conn, qint64 id)
{
    // Tracks go first: if the second statement fails outside a transaction, the disc is still
    // there to be deleted again, whereas the other order would leave tracks whose DiscID has no
    // disc.
    Query query(conn);
    query.Prepare(QStringLiteral("DELETE FROM Tracks WHERE DiscID=?"));
    query.Bind(id);
    query.Exec();
    query.Prepare(QStringLiteral("DELETE FROM Discs WHERE DiscID=?"));
    query.Bind(id);
    query.Exec();
}

std::vector<DiscListing> ListDiscsWithTrackCounts(Connection& conn)
{
    Query query(conn);
    // The count is a subquery per disc, so a disc without tracks is still listed, with 0.
    query.Prepare(QStringLiteral("SELECT D.DiscID, D.DiscName, D.DiscNo, (SELECT COUNT(*) FROM Tracks AS T\n"
                                 "WHERE T.DiscID = D.DiscID) AS TrackCount FROM Discs AS D ORDER BY D.DiscID"));
    query.Exec();
    std::vector<DiscListing> discs;
    discs.reserve(size_t(query.RowCount()));
    // Fields are read by place, so the SELECT's column order must match DiscListing, where the
    // name precedes the identity; in DiscRecord it follows.
    while (query.Next())
        discs.push_back({query.ValueText(0), query.ValueText(1), query.ValueText(2), query.ValueText(3)});
    return discs;
}

std::vector<DiscRecord> AllDiscs(Connection& conn)
{
    Query query(conn);
    query.Prepare(QStringLiteral("SELECT * FROM Discs"));
    query.Exec();
    // Places are looked up once, before the loop, which spares a search by name for every row.
    const int id = query.ColumnOf(QStringLiteral("DiscID"));
    const int identity = query.ColumnOf(QStringLiteral("DiscNo"));
    const int name = query.ColumnOf(QStringLiteral("DiscName"));
    std::vector<DiscRecord> discs;
    discs.reserve(size_t(query.RowCount()));
    while (query.Next())
        discs.push_back({query.ValueInt(id), query.ValueText(identity), query.ValueText(name)});
    return discs;
}

QStringList AllDiscNames(Connection& conn)
{
    Query query(conn);
    query.Prepare(QStringLiteral("SELECT DiscName FROM Discs"));
    query.Exec();
    QStringList names;
    names.reserve(query.RowCount());
    while (query.Next())
        names << query.ValueText(0);
    return names;
}

std::optional<qint64> FirstDiscIdNamed(Connection& conn, const QString& name)
{
    Query query(conn);
    query.Prepare(QStringLiteral("SELECT DiscID FROM Discs WHERE DiscName=?"));
    query.Bind(name);
    query.Exec();
    if (!query.Next() || query.ValueText(QStringLiteral("DiscID")).isEmpty())
        return std::nullopt;
    return query.ValueInt(QStringLiteral("DiscID"));
}

QString IdentityOfDiscNamed(Connection& conn, const QString& name)
{
    Query query(conn);
    query.Prepare(QStringLiteral("SELECT DiscNo FROM Discs WHERE DiscName = ?"));
    query.Bind(name);
    query.Exec();
    return query.Next() ? query.ValueText(QStringLiteral("DiscNo")) : QString();
}

std::optional<DiscRecord> DiscWithIdentity(Connection& conn, const QString& identity)
{
    Query query(conn);
    query.Prepare(QStringLiteral("SELECT * FROM Discs WHERE DiscNo=?"));
    query.Bind(identity);
    query.Exec();
    if (!query.Next())
        return std::nullopt;
    return DiscRecord{query.ValueInt(QStringLiteral("DiscID")), query.ValueText(QStringLiteral("DiscNo")),
                      query.ValueText(QStringLiteral("DiscName"))};
}

std::optional<qint64> HighestDiscId(Connection& conn)
{
    Query query(conn);
    query.Prepare(QStringLiteral("SELECT MAX(DiscID) AS MaxID FROM Discs"));
    query.Exec();
    // MAX over an empty table still gives one row, holding NULL, so the emptiness test is what
    // detects a catalogue without discs.
    if (!query.Next() || query.ValueText(QStringLiteral("MaxID")).isEmpty())
        return std::nullopt;
    return query.ValueInt(QStringLiteral("MaxID"));
}

void InsertDisc(Connection& conn, const DiscRecord& disc)
{
    Query query(conn);
    // Without a column list the values go by the table's own order: DiscID, DiscNo, DiscName.
    query.Prepare(QStringLiteral("INSERT INTO Discs VALUES (?, ?, ?)"));
    query.Bind(disc.DiscID);
    query.Bind(disc.Identity);
    query.Bind(disc.Name);
    query.Exec();
}

void RenameDiscRows(Connection& conn, const QString& oldName, const QString& newName)
{
    Query query(conn);
    // The new name is bound first because SET stands before WHERE in the text.
    query.Prepare(QStringLiteral("UPDATE Discs SET DiscName=? WHERE DiscName=?"));
    query.Bind(newName);
    query.Bind(oldName);
    query.Exec();
}
