#pragma once

#include <QString>
#include <QStringList>

// Jukora takes its play list from a small file beside its executable: line
// 1 the mode ("Play" or "Random"), line 2 the number of paths, then one path a
// line, every line ended by CR LF, in UTF-8 (a name that is not UTF-8 keeps
// its own bytes).

// The player's path with its extension replaced by ".TRN", or ".TRN"
// appended when its file name has none.
QString HandOffFilePath(const QString& playerPath);

// The file's bytes for a mode and a list of paths.
QByteArray HandOffText(const QString& mode, const QStringList& paths);

// Replaces the hand-off file as a whole (a new file beside it, then a
// rename), so the player never reads half a list. Throws JukoraError with
// the system's text when it cannot be written.
void WriteHandOffFile(const QString& playerPath, const QString& mode, const QStringList& paths);

// Takes out the paths that the file cannot hold (a line break or another
// control character would split or bend its lines) and returns how many.
int TakeUnlistablePaths(QStringList& paths);
// "2 files were left out of the play list: their names hold line breaks or
// other control characters".
QString UnlistableMessage(int count);

// Winamp's argument list for a selection: each listed file that exists, one
// argument each, in order; empty entries and missing files left out.
QStringList WinAmpFileArguments(const QStringList& paths);
