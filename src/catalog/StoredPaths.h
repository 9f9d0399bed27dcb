#pragma once

#include <QChar>
#include <QString>

class Platform;

// The catalogue keeps a track's folder cleaned and title-cased («Guns N'
// Roses» as «:\Guns N Roses\») and a file name with "*" for its apostrophes.
// Letter case and those characters mattered nothing where the catalogue
// began; on Linux the stored text often names no folder, so every command
// that reaches a catalogued file finds it here, component by component.
//
// A component is taken as stored when that folder exists; otherwise the
// entries of its parent, in listing order, whose path the scan would have
// stored as the stored text up to there. Where several match, the first under
// which the rest of the path exists wins. When nothing leads to the file, the
// folders found as far as they go and the rest as stored are given back, so
// the caller's own "cannot find" follows and names what is really there.
// Empty when the drive letter has no native root.

// The native path of a stored file: its drive letter, [Tracks].Path
// (":\Music\Rock\") and [Tracks].FileName ("It*s Over.mp3").
QString ResolveStoredFile(Platform& platform, QChar letter, const QString& storedPath,
                          const QString& storedFileName);

// The native folder of a stored [Tracks].Path, ending with "/". Given the
// stored name of a file in it, the folder is the one that holds that file,
// where several folders match the stored text (`ROCK/` beside `Rock/`).
QString ResolveStoredFolder(Platform& platform, QChar letter, const QString& storedPath,
                            const QString& storedFileName = QString());

// The file name a row's file has in letter form: "*" back to an apostrophe.
QString LetterFileNameOf(const QString& storedFileName);
