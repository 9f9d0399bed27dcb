#pragma once

#include "catalog/DiscNames.h"

#include <QChar>
#include <QString>

struct OutputEnvironment;

// A catalogued file or folder in both forms: the letter form that the
// catalogue speaks and the native path that the file system has.
struct CatalogPlace {
    QString LetterPath;  // "D:\Music\Song.mp3"
    QString NativePath;  // found on disc; empty when the drive map lacks the letter

    bool Known() const { return !NativePath.isEmpty(); }
    // Messages name the native path, or the letter form when the drive map
    // does not know the letter (ReadableText for a message's text).
    QString Shown() const { return Known() ? NativePath : LetterPath; }
};

// The file of a grid row through the catalogue: the row's own track (the
// catalogue row it was loaded from) on the row's disc while that track still
// carries the row's track name, artist and album; else, as when the disc was
// scanned anew since the load, the first track of the disc with those names.
// No check is made that the file exists; with no such track (it was deleted,
// or the row was made by hand) the letter path is the drive letter alone and
// names no file.
CatalogPlace RowFilePath(OutputEnvironment& env, int row);

// The row's folder and file name in letter form ("D:\Music\", "It's
// Over.mp3"), the track found as RowFilePath finds it; nothing is looked up
// on disc. With no such track the folder is the drive letter alone.
struct LetterFile {
    QString Folder;
    QString Name;
};
LetterFile RowLetterFile(OutputEnvironment& env, int row);

// The folder that holds the row's file, ending with a separator in both forms
// ("D:\Music\", "/media/cdrom/Music/").
CatalogPlace RowFolderPath(OutputEnvironment& env, int row);
