#include "catalog/DiscOperations.h"

#include "catalog/TextRules.h"

bool DiscNameInUse(Connection& conn, const QString& name, std::optional<qint64> except)
{
    Query qry(conn);
    qry.Prepare(QStringLiteral("SELECT * FROM Discs WHERE DiscName=?"));
    qry.Bind(name);
    qry.Exec();
    while (qry.Next()) {
        if (qry.ValueText(QStringLiteral("DiscID")).isEmpty())
            continue;
        if (!except || qry.ValueInt(QStringLiteral("DiscID")) != *except)
            return true;
    }
    return false;
}

bool DiscNameTaken(Connection& conn, const QString& name, std::optional<qint64> except)
{
    const QString stored = CleanText(name, false);
    return DiscNameInUse(conn, name, except) || (stored != name && DiscNameInUse(conn, stored, except));
}

void DeleteDiscById(Connection& conn, qint64 id)
{
    Query qry(conn);
    qry.Prepare(QStringLiteral("DELETE FROM Tracks WHERE DiscID=?"));
    qry.Bind(id);
    qry.Exec();
    qry.Prepare(QStringLiteral("DELETE FROM Discs WHERE DiscID=?"));
    qry.Bind(id);
    qry.Exec();
}

std::vector<DiscListing> ListDiscsWithTrackCounts(Connection& conn)
{
    Query qry(conn);
    qry.Prepare(QStringLiteral("SELECT D.DiscID, D.DiscName, D.DiscNo, (SELECT COUNT(*) FROM Tracks AS T\n"
                               "WHERE T.DiscID = D.DiscID) AS TrackCount FROM Discs AS D ORDER BY D.DiscID"));
    qry.Exec();
    std::vector<DiscListing> discs;
    discs.reserve(size_t(qry.RowCount()));
    while (qry.Next())
        discs.push_back({qry.ValueText(0), qry.ValueText(1), qry.ValueText(2), qry.ValueText(3)});
    return discs;
}

std::vector<DiscRecord> AllDiscs(Connection& conn)
{
    Query qry(conn);
    qry.Prepare(QStringLiteral("SELECT * FROM Discs"));
    qry.Exec();
    const int id = qry.ColumnOf(QStringLiteral("DiscID"));
    const int identity = qry.ColumnOf(QStringLiteral("DiscNo"));
    const int name = qry.ColumnOf(QStringLiteral("DiscName"));
    std::vector<DiscRecord> discs;
    discs.reserve(size_t(qry.RowCount()));
    while (qry.Next())
        discs.push_back({qry.ValueInt(id), qry.ValueText(identity), qry.ValueText(name)});
    return discs;
}

QStringList AllDiscNames(Connection& conn)
{
    Query qry(conn);
    qry.Prepare(QStringLiteral("SELECT DiscName FROM Discs"));
    qry.Exec();
    QStringList names;
    names.reserve(qry.RowCount());
    while (qry.Next())
        names << qry.ValueText(0);
    return names;
}

std::optional<qint64> FirstDiscIdNamed(Connection& conn, const QString& name)
{
    Query qry(conn);
    qry.Prepare(QStringLiteral("SELECT DiscID FROM Discs WHERE DiscName=?"));
    qry.Bind(name);
    qry.Exec();
    if (!qry.Next() || qry.ValueText(QStringLiteral("DiscID")).isEmpty())
        return std::nullopt;
    return qry.ValueInt(QStringLiteral("DiscID"));
}

QString IdentityOfDiscNamed(Connection& conn, const QString& name)
{
    Query qry(conn);
    qry.Prepare(QStringLiteral("SELECT DiscNo FROM Discs WHERE DiscName = ?"));
    qry.Bind(name);
    qry.Exec();
    return qry.Next() ? qry.ValueText(QStringLiteral("DiscNo")) : QString();
}

std::optional<DiscRecord> DiscWithIdentity(Connection& conn, const QString& identity)
{
    Query qry(conn);
    qry.Prepare(QStringLiteral("SELECT * FROM Discs WHERE DiscNo=?"));
    qry.Bind(identity);
    qry.Exec();
    if (!qry.Next())
        return std::nullopt;
    return DiscRecord{qry.ValueInt(QStringLiteral("DiscID")), qry.ValueText(QStringLiteral("DiscNo")),
                      qry.ValueText(QStringLiteral("DiscName"))};
}

std::optional<qint64> HighestDiscId(Connection& conn)
{
    Query qry(conn);
    qry.Prepare(QStringLiteral("SELECT MAX(DiscID) AS MaxID FROM Discs"));
    qry.Exec();
    if (!qry.Next() || qry.ValueText(QStringLiteral("MaxID")).isEmpty())
        return std::nullopt;
    return qry.ValueInt(QStringLiteral("MaxID"));
}

void InsertDisc(Connection& conn, const DiscRecord& disc)
{
    Query qry(conn);
    qry.Prepare(QStringLiteral("INSERT INTO Discs VALUES (?, ?, ?)"));
    qry.Bind(disc.DiscID);
    qry.Bind(disc.Identity);
    qry.Bind(disc.Name);
    qry.Exec();
}

void RenameDiscRows(Connection& conn, const QString& oldName, const QString& newName)
{
    Query qry(conn);
    qry.Prepare(QStringLiteral("UPDATE Discs SET DiscName=? WHERE DiscName=?"));
    qry.Bind(newName);
    qry.Bind(oldName);
    qry.Exec();
}
