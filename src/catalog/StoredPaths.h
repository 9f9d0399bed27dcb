#pragma once

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>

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
// Empty when the drive letter has no native root, and for a stored path or
// file name with a "." or ".." component, which names no file.
//
// A name that is not UTF-8 is stored in its readable form ("bad%FF.mp3",
// NativeNames.h) and matched by that form; the paths given back are native
// text, to be opened through NativeBytes.

// What one command has learnt of the folders of one disc: each folder listed
// once, its entries by the text the scan stores for them, so that many rows
// in the same folders cost one listing. Keep one per disc (a CD swapped in
// the drive has other folders at the same place) and drop it with the
// command.
class StoredPathMemo {
public:
    struct Folder {
        QHash<QString, QStringList> SubFolders;  // stored path up to here -> names, in listing order
        QHash<QString, QString> Files;           // stored file name -> the first name, in listing order
    };
    QHash<QString, Folder> Folders;  // by native folder
};

// The native path of a stored file: its drive letter, [Tracks].Path
// (":\Music\Rock\") and [Tracks].FileName ("It*s Over.mp3").
QString ResolveStoredFile(Platform& platform, QChar letter, const QString& storedPath, const QString& storedFileName,
                          StoredPathMemo* memo = nullptr);

// The native folder of a stored [Tracks].Path, ending with "/". Given the
// stored name of a file in it, the folder is the one that holds that file,
// where several folders match the stored text (`ROCK/` beside `Rock/`).
QString ResolveStoredFolder(Platform& platform, QChar letter, const QString& storedPath,
                            const QString& storedFileName = QString(), StoredPathMemo* memo = nullptr);

// The file name a row's file has in letter form: "*" back to an apostrophe.
QString LetterFileNameOf(const QString& storedFileName);
