#pragma once

#include <QList>
#include <QString>
#include <functional>

class Connection;
class Query;

// The grid query: its fixed first line (its closing space included) and the
// ORDER BY line of a sort mode, whose last key is the order the rows were
// stored in; modes other than 1 to 9 sort by that key alone.
QString GridQueryText();
QString GridOrderBy(int mode, bool ascending);
// The grid query's first line with each track's rowid as a last column,
// "TrackId": the grid load's, whose rows reach their tracks by it.
QString GridQueryWithTrackIdsText();

// Prepares the grid query under a sort (the rowid of each track as
// "TrackId" when asked). The query object keeps it compiled while the sort
// stays, from one load to the next.
void PrepareGridQuery(Query& query, int mode, bool ascending, bool withTrackIds);
// The number of rows the grid query gives.
int CountGridRows(Connection& conn);
// Streams the grid query's rows (without the track ids) under a sort: each
// reads the row under way from the query by the grid query's column order.
// Throws DbError, and WorkCancelled once stop says yes.
void ForEachGridRow(Connection& conn, int mode, bool ascending, const std::function<void(const Query& row)>& each,
                    const std::function<bool()>& stop);

// Where a track's file lies, as the catalogue stores it, with the track's
// rowid and the names it carries.
struct StoredTrackFile {
    qint64 TrackId = 0;
    QString FileName;  // every apostrophe stored as "*"
    QString Path;      // ":\Music\", without the drive letter
    QString Track;
    QString Artist;
    QString Album;
};

// The stored files of one disc's tracks, in the order the store returns
// them, in one query.
QList<StoredTrackFile> ReadTrackFilesOfDisc(Connection& conn, const QString& discName);
