#pragma once

#include <QChar>
#include <QString>

// A local drive's disc is named after its root ("M:\" or "M:\Music"): the
// name has ":\" at its second and third characters. Any other name is a CD's.
bool IsLocalDiscName(const QString& discName);

// Files on a local drive take its letter, files on a CD the CD drive's.
QChar DriveLetterOf(const QString& discName, QChar cdDrive);
