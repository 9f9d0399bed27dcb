/*
 * Looks up disc names and deletes discs through the caller's Query, replacing its text and values
 * each time; no transaction is opened here.
 */
#include "catalog/DiscOperations.h"

#include "catalog/QueryCloser.h"
#include "catalog/TextRules.h"

bool DiscNameInUse(Query& qry, const QString& name, std::optional<qint64> except)
{
    QueryCloser closer(qry);
    qry.Clear();
    qry.Add(QStringLiteral("SELECT * FROM [Discs] WHERE DiscName=?"));
    qry.Bind(name);
    qry.Open();
    for (qry.First(); !qry.Eof(); qry.Next()) {
        // A null DiscID would read as 0 through FieldInt and could pass for another disc, so such
        // rows are skipped.
        if (qry.FieldText(QStringLiteral("DiscID")).isEmpty())
            continue;
        if (!except || qry.FieldInt(QStringLiteral("DiscID")) != *except)
            return true;
    }
    return false;
}

bool DiscNameTaken(Query& qry, const QString& name, std::optional<qint64> except)
{
    const QString stored = CleanText(name, false);
    return DiscNameInUse(qry, name, except) || (stored != name && DiscNameInUse(qry, stored, except));
}

namespace {

void DeleteRowsOfDisc(Query& qry, const QString& table, qint64 id)
{
    qry.Clear();
    qry.Add(QStringLiteral("DELETE * FROM [%1] WHERE DiscID=?").arg(table));
    qry.Bind(id);
    qry.ExecSQL();
}

}  // namespace

void DeleteDiscById(Query& qry, qint64 id)
{
    QueryCloser closer(qry);
    // Tracks go first: if the second delete fails, the disc is still listed and can be deleted
    // again.
    DeleteRowsOfDisc(qry, QStringLiteral("Tracks"), id);
    DeleteRowsOfDisc(qry, QStringLiteral("Discs"), id);
}
