#pragma once

#include "browser/ColumnIndex.h"
#include "browser/TrackGrid.h"
#include "catalog/Database.h"

#include <QString>
#include <QStringList>

// Deletes the first disc of that name with all its tracks, in one
// transaction. false when there is no such disc (nothing is deleted).
bool DeleteDiscNamed(Connection& conn, const QString& name);

enum class RenameResult {
    Renamed,
    Blank,     // cleaning leaves nothing: the disc's rows would lose their disc
    InUse,     // as entered or as stored; the disc's own name counts too
    NotFound,  // no disc has the old name (any more)
    Reserved,  // a drive root such as "Q:\", as entered or as stored: a CD
               // would pass for a local drive from then on
};
// Renames a disc to the name as entered, stored cleaned. The name is checked
// after the write lock is taken, so another program cannot take it meanwhile.
RenameResult RenameDisc(Connection& conn, const QString& oldName, const QString& typed);
// The window's warning for a refused rename; empty for the others.
QString RenameRefusal(RenameResult result, const QString& typed);

inline const QString LocalDiscRefusal = QStringLiteral("This is a local disc and cannot be renamed");

// The disc names of the grid's track rows, each once (letter case aside), in
// order of first appearance.
QStringList GridDiscNames(const TrackGrid& grid, const ColumnIndex& columns);

// An application's FileName from the date and time text: cleaned as a name
// (so a date with periods keeps only what comes before the first), ".app"
// added, then cleaned as a file name.
QString ApplicationFileName(const QString& dateTime);
// Enters a program as a track in the root of the named disc. false when no
// disc has that name.
bool AddApplication(Connection& conn, const QString& discName, const QString& appName, const QString& fileName);
