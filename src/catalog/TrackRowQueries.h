#pragma once

#include <QHash>
#include <QString>

class Query;

// The grid query: its fixed first line (its closing space included) and the
// ORDER BY line of a sort mode; modes other than 1 to 9 add no ORDER BY.
QString GridQueryText();
QString GridOrderBy(int mode, bool ascending);
// The grid query's first line with each track's rowid as a last column,
// "TrackId": the window's load, whose rows reach their tracks by it.
QString GridQueryWithTrackIdsText();

// Where a track's file lies, as the catalogue stores it.
struct StoredTrackFile {
    QString FileName;  // every apostrophe stored as "*"
    QString Path;      // ":\Music\", without the drive letter
};

// The stored files of one disc's tracks by their rowid, in one query.
QHash<qint64, StoredTrackFile> ReadTrackFilesOfDisc(Query& qry, const QString& discName);
