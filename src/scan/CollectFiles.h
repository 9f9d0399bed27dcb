#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class Platform;

// The files a scan collects, in walk order: their letter-form paths, their
// size texts, and for MP3 files the last 128 bytes, where a tag would be
// (empty when unreadable). The tags are read with their folder's listing:
// opening each file again by its full path would double the walk's cost.
struct ScanFiles {
    QStringList ScanPaths;
    QStringList ScanSizes;
    QList<QByteArray> TagBlocks;
};

// The size text of a kilobyte count: decimal, left-padded with blanks to 6
// characters, then " Kb".
QString FormatSizeText(qint64 kilobytes);

// Appends the catalogue files below a letter-form folder ("D:\") to `files`,
// depth first. A file is collected when its extension contains one of the
// type words (every entry of `fileTypes` but the last). Names that begin with
// "." are passed over; only regular files (or links to them) are collected;
// links to folders, other file systems and folders that cannot be listed are
// not walked. The root of a CD drive holding audio tracks lists them first,
// as Track01.cda, Track02.cda, ...
void CollectFiles(Platform& platform, const QString& folder, const QStringList& fileTypes, ScanFiles& files);
