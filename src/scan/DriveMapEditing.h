#pragma once

#include "platform/DriveMap.h"

#include <QChar>
#include <QString>

class Connection;

// The edits of the Drives dialog on a copy of the drive map, with the checks
// that keep every letter of the catalogue meaning a place. Each edit returns
// the reason it was refused, or an empty text when it was made.

// The lowest letter from C on without an entry; a null QChar when all are taken.
QChar NextFreeDriveLetter(const DriveMap& map);

// A folder becomes a fixed drive under a free letter (B to Z; A is never offered).
QString AddFolderDrive(DriveMap& map, QChar letter, const QString& folder);

// A letter stands for another folder, keeping its kind; a letter that stored
// discs name may move, so a moved music folder stays catalogued.
QString ChangeDrivePlace(DriveMap& map, QChar letter, const QString& folder);

// Removes a letter that no disc of the catalogue uses: neither a local disc
// named after it ("M:\") nor, for the CD drive letter, any CD.
QString RemoveDrive(DriveMap& map, QChar letter, QChar cdDrive, Connection& conn);

// A drive kind as the Drives dialog names it.
QString DriveKindText(Platform::DriveType type);
