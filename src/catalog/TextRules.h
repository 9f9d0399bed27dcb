#pragma once

#include <QString>

// The text rules that every stored name, disc name, file name and folder path
// passes through. They sit below the scan, which stores with them, and the
// commands that find stored files again on disc.

// Removes leading and trailing characters with codes 0 to 32 (blanks and
// control characters); QString::trimmed() would keep control characters.
QString TrimText(const QString& text);

// Trims, turns double quotes into blanks and cuts at the first zero character.
// Apostrophes become "*" in file-name mode and vanish in name mode; name mode
// also drops everything from the first period on. Nothing is trimmed after.
QString CleanText(const QString& text, bool fileNameMode);

// Name-mode cleaning that keeps periods, for stored folder paths, so that
// "Vol. 2" stays whole.
QString CleanPathText(const QString& text);

// The optional capitalisation: ASCII letters lower-cased, trimmed, then the
// first letter and every letter after a blank, "(", backslash or "_" upper-
// cased. Returns the text unchanged when not enabled.
QString AutoFormatText(bool enabled, const QString& text);

// The key under which the catalogue compares text without regard to letter
// case: A to Z as a to z, every other character as it is (the engine's own
// rule, so two names it keeps apart, such as "Été" and "été", stay apart).
QString CaselessKey(const QString& text);
// Whether two texts have the same CaselessKey, without making either key.
bool CaselessEqual(QStringView a, QStringView b);

// The [Tracks].Path text of a letter-form folder: «D:\music\ROCK\» is stored
// as «:\Music\Rock\». The rule works on the path as a whole, so a prefix
// of a folder gives the prefix of its stored text.
QString StoredFolderText(const QString& letterFolder);

// The [Tracks].FileName text of a file's name: cleaned in file-name mode.
QString StoredFileNameText(const QString& fileName);
