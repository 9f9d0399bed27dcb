/*
 * Deletes or renames a disc found by name, adds a hand-entered program to one, and gathers the
 * disc names a grid shows. Each change to the catalogue opens its Transaction before looking the
 * disc up and commits only after the write, so a disc that is not found ends the call without a
 * Commit.
 */
#include "editing/DiscEdit.h"

#include "catalog/DiscNames.h"
#include "catalog/DiscOperations.h"
#include "catalog/StoredSize.h"
#include "catalog/TextRules.h"
#include "catalog/TrackOperations.h"
#include "catalog/Transaction.h"

#include <QSet>

bool DeleteDiscNamed(Connection& conn, const QString& name)
{
    Transaction tx(conn);
    const std::optional<qint64> id = FirstDiscIdNamed(conn, name);
    if (!id)
        return false;
    DeleteDiscById(conn, *id);
    tx.Commit();
    return true;
}

RenameResult RenameDisc(Connection& conn, const QString& oldName, const QString& typed)
{
    // The blank test uses the cleaned text, so a name that is not empty as typed can still be
    // refused as Blank.
    const QString stored = CleanText(typed, false);
    if (stored.isEmpty())
        return RenameResult::Blank;
    if (IsReservedDiscName(typed))
        return RenameResult::Reserved;
    Transaction tx(conn);
    if (!DiscNameInUse(conn, oldName))
        return RenameResult::NotFound;
    if (DiscNameTaken(conn, typed))
        return RenameResult::InUse;
    RenameDiscRows(conn, oldName, stored);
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
    // Renamed and NotFound both give an empty text, so the caller must tell them apart by the
    // result.
    default:
        return {};
    }
}

QStringList GridDiscNames(const TrackGrid& grid, const ColumnIndex& columns)
{
    QStringList names;
    QSet<QString> seen;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString& disc = grid.Cell(columns[LogicalColumn::Disc], r);
        if (disc.isEmpty())
            continue;
        const QString key = CaselessKey(disc);
        // The set holds caseless keys while the list keeps the first spelling met: "Jazz" followed
        // by "JAZZ" gives just "Jazz".
        if (!seen.contains(key)) {
            seen.insert(key);
            names << disc;
        }
    }
    return names;
}

QString ApplicationFileName(const QString& dateTime)
{
    // With "24.12.2025" the first cleaning leaves "24"; the extension is added afterwards because
    // that cleaning would cut it off.
    return CleanText(CleanText(dateTime, false) + QStringLiteral(".app"), true);
}

bool AddApplication(Connection& conn, const QString& discName, const QString& appName, const QString& fileName)
{
    Transaction tx(conn);
    const std::optional<qint64> id = FirstDiscIdNamed(conn, discName);
    if (!id)
        return false;
    InsertTrack(conn, {fileName, *id, QString(), CleanText(appName, false), QString(), -1, -1, -1, NoSizeText(),
                       QStringLiteral(":\\")});
    tx.Commit();
    return true;
}
