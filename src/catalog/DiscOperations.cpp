#include "catalog/DiscOperations.h"

#include "catalog/TextRules.h"

bool DiscNameInUse(Connection& conn, const QString& name, std::optional<qint64> except)
{
    Query qry(conn);
    qry.Add(QStringLiteral("SELECT * FROM [Discs] WHERE DiscName=?"));
    qry.Bind(name);
    qry.Open();
    for (qry.First(); !qry.Eof(); qry.Next()) {
        if (qry.FieldText(QStringLiteral("DiscID")).isEmpty())
            continue;
        if (!except || qry.FieldInt(QStringLiteral("DiscID")) != *except)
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
    qry.Add(QStringLiteral("DELETE * FROM [Tracks] WHERE DiscID=?"));
    qry.Bind(id);
    qry.ExecSQL();
    qry.Clear();
    qry.Add(QStringLiteral("DELETE * FROM [Discs] WHERE DiscID=?"));
    qry.Bind(id);
    qry.ExecSQL();
}

std::vector<DiscListing> ListDiscsWithTrackCounts(Connection& conn)
{
    Query qry(conn);
    qry.Add(QStringLiteral("SELECT D.DiscID, D.DiscName, D.DiscNo, (SELECT COUNT(*) FROM [Tracks] AS T"));
    qry.Add(QStringLiteral("WHERE T.DiscID = D.DiscID) AS TrackCount FROM [Discs] AS D ORDER BY D.DiscID"));
    qry.Open();
    std::vector<DiscListing> discs;
    discs.reserve(size_t(qry.RecordCount()));
    for (qry.First(); !qry.Eof(); qry.Next())
        discs.push_back({qry.FieldText(0), qry.FieldText(1), qry.FieldText(2), qry.FieldText(3)});
    return discs;
}

std::vector<DiscRecord> AllDiscs(Connection& conn)
{
    Query qry(conn);
    qry.Add(QStringLiteral("SELECT * FROM [Discs]"));
    qry.Open();
    const int id = qry.FieldIndex(QStringLiteral("DiscID"));
    const int identity = qry.FieldIndex(QStringLiteral("DiscNo"));
    const int name = qry.FieldIndex(QStringLiteral("DiscName"));
    std::vector<DiscRecord> discs;
    discs.reserve(size_t(qry.RecordCount()));
    for (qry.First(); !qry.Eof(); qry.Next())
        discs.push_back({qry.FieldInteger(id), qry.FieldText(identity), qry.FieldText(name)});
    return discs;
}

QStringList AllDiscNames(Connection& conn)
{
    Query qry(conn);
    qry.Add(QStringLiteral("SELECT DiscName FROM [Discs]"));
    qry.Open();
    QStringList names;
    names.reserve(qry.RecordCount());
    for (qry.First(); !qry.Eof(); qry.Next())
        names << qry.FieldText(0);
    return names;
}

std::optional<qint64> FirstDiscIdNamed(Connection& conn, const QString& name)
{
    Query qry(conn);
    qry.Add(QStringLiteral("SELECT DiscID FROM [Discs] WHERE DiscName=?"));
    qry.Bind(name);
    qry.Open();
    if (qry.Eof() || qry.FieldText(QStringLiteral("DiscID")).isEmpty())
        return std::nullopt;
    return qry.FieldInt(QStringLiteral("DiscID"));
}

QString IdentityOfDiscNamed(Connection& conn, const QString& name)
{
    Query qry(conn);
    qry.Add(QStringLiteral("SELECT [DiscNo] FROM [Discs] WHERE [DiscName] = ?"));
    qry.Bind(name);
    qry.Open();
    return qry.FieldText(QStringLiteral("DiscNo"));
}

std::optional<DiscRecord> DiscWithIdentity(Connection& conn, const QString& identity)
{
    Query qry(conn);
    qry.Add(QStringLiteral("SELECT * FROM [Discs] WHERE DiscNo=?"));
    qry.Bind(identity);
    qry.Open();
    if (qry.Eof())
        return std::nullopt;
    return DiscRecord{qry.FieldInt(QStringLiteral("DiscID")), qry.FieldText(QStringLiteral("DiscNo")),
                      qry.FieldText(QStringLiteral("DiscName"))};
}

std::optional<qint64> HighestDiscId(Connection& conn)
{
    Query qry(conn);
    qry.Add(QStringLiteral("SELECT MAX(DiscID) AS MaxID FROM [Discs]"));
    qry.Open();
    if (qry.FieldText(QStringLiteral("MaxID")).isEmpty())
        return std::nullopt;
    return qry.FieldInt(QStringLiteral("MaxID"));
}

void InsertDisc(Connection& conn, const DiscRecord& disc)
{
    Query qry(conn);
    qry.Add(QStringLiteral("INSERT INTO [Discs] VALUES (?, ?, ?)"));
    qry.Bind(disc.DiscID);
    qry.Bind(disc.Identity);
    qry.Bind(disc.Name);
    qry.ExecSQL();
}

void RenameDiscRows(Connection& conn, const QString& oldName, const QString& newName)
{
    Query qry(conn);
    qry.Add(QStringLiteral("UPDATE [Discs] SET DiscName=? WHERE DiscName=?"));
    qry.Bind(newName);
    qry.Bind(oldName);
    qry.ExecSQL();
}
