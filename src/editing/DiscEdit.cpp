/*
 * Deletes, renames and extends discs in the catalogue, and prepares the names and texts this
 * takes. Each change opens its transaction before it looks the disc up and commits right after its
 * last statement, so an early return commits nothing. The caller's one Query serves the lookups
 * and the changes in turn, each clearing it first.
 */
#include "editing/DiscEdit.h"

#include "catalog/DiscNames.h"
#include "catalog/DiscOperations.h"
#include "catalog/QueryCloser.h"
#include "catalog/TextRules.h"
#include "catalog/Transaction.h"

#include <QSet>

namespace {

// The DiscID of the first disc of that name; nullopt for none.
std::optional<qint64> DiscIdNamed(Query& qry, const QString& name)
{
    QueryCloser closer(qry);
    qry.Clear();
    qry.Add(QStringLiteral("SELECT DiscID FROM [Discs] WHERE DiscName=?"));
    qry.Bind(name);
    qry.Open();
    // A row whose DiscID is empty counts as no disc, rather than having its blank read as a
    // number.
    if (qry.Eof() || qry.FieldText(QStringLiteral("DiscID")).isEmpty())
        return std::nullopt;
    return qry.FieldInt(QStringLiteral("DiscID"));
}

}  // namespace

bool DeleteDiscNamed(Connection& conn, Query& qry, const QString& name)
{
    Transaction tx(conn);
    const std::optional<qint64> id = DiscIdNamed(qry, name);
    if (!id)
        return false;
    DeleteDiscById(qry, *id);
    tx.Commit();
    return true;
}

RenameResult RenameDisc(Connection& conn, Query& qry, const QString& oldName, const QString& typed)
{
    const QString stored = CleanText(typed, false);
    if (stored.isEmpty())
        return RenameResult::Blank;
    if (IsReservedDiscName(typed))
        return RenameResult::Reserved;
    Transaction tx(conn);
    // Checked before the new name, so a vanished disc gives NotFound even when the new name is
    // taken too.
    if (!DiscNameInUse(qry, oldName))
        return RenameResult::NotFound;
    if (DiscNameTaken(qry, typed))
        return RenameResult::InUse;
    QueryCloser closer(qry);
    qry.Clear();
    // Goes by name, not DiscID: if several discs share the old name, all of them are renamed,
    // while DeleteDiscNamed takes only the first.
    qry.Add(QStringLiteral("UPDATE [Discs] SET DiscName=? WHERE DiscName=?"));
    qry.Bind(stored);
    qry.Bind(oldName);
    qry.ExecSQL();
    tx.Commit();
    return RenameResult::Renamed;
}

QString RenameRefusal(RenameResult result, const QString& typed)
{
    switch (result) {
    case RenameResult::Blank:
        return QStringLiteral("The disc name cannot be blank. Unable to rename");
    case RenameResult::InUse:
        return QStringLiteral("The disc name ") + typed + QStringLiteral(" is already in use. Unable to rename");
    case RenameResult::Reserved:
        return ReservedDiscNameWarning(typed) + QStringLiteral(". Unable to rename");
    // Renamed and NotFound both end here, so an empty text does not by itself mean success.
    default:
        return {};
    }
}

QStringList GridDiscNames(const TrackGrid& grid, const ColumnIndex& columns)
{
    QStringList names;
    QSet<QString> seen;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString& disc = grid.Cell(columns[ColDisc], r);
        if (disc.isEmpty())
            continue;
        // The key serves only the comparison; the list keeps the first spelling, so "Blues"
        // followed by "BLUES" gives "Blues".
        const QString key = CaselessKey(disc);
        if (!seen.contains(key)) {
            seen.insert(key);
            names << disc;
        }
    }
    return names;
}

QString ApplicationFileName(const QString& dateTime)
{
    // The ending goes on between the two cleanings, because the first would cut the text at its
    // period.
    return CleanText(CleanText(dateTime, false) + QStringLiteral(".app"), true);
}

bool AddApplication(Connection& conn, Query& qry, const QString& discName, const QString& appName,
                    const QString& fileName)
{
    Transaction tx(conn);
    const std::optional<qint64> id = DiscIdNamed(qry, discName);
    if (!id)
        return false;
    QueryCloser closer(qry);
    qry.Clear();
    // No columns are named, so the ten values below must match the table's columns in number and
    // order; a change to Tracks needs one here.
    qry.Add(QStringLiteral("INSERT INTO [Tracks] VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant& v : {QVariant(fileName), QVariant(*id), QVariant(QString()),
                              QVariant(CleanText(appName, false)), QVariant(QString()), QVariant(-1), QVariant(-1),
                              QVariant(-1), QVariant(QStringLiteral("N/A")), QVariant(QStringLiteral(":\\"))})
        qry.Bind(v);
    qry.ExecSQL();
    tx.Commit();
    return true;
}
