#pragma once

#include <QChar>
#include <QString>

// A local drive's disc is named after its root ("M:\" or "M:\Music"): the
// name has ":\" at its second and third characters. Any other name is a CD's.
bool IsLocalDiscName(const QString& discName);

// Whether a name for a CD, as entered or as it would be stored, has the
// local-drive form: such a CD would then pass for a local drive.
bool IsReservedDiscName(const QString& typed);
// "The disc name NAME is reserved for local drives".
QString ReservedDiscNameWarning(const QString& typed);

// A drive's root as the catalogue names it: "M:\", also the disc name of a
// local drive scanned whole.
QString DriveRootName(QChar letter);

// Files on a local drive take its letter, files on a CD the CD drive's.
QChar DriveLetterOf(const QString& discName, QChar cdDrive);
