#pragma once

#include <QString>
#include <functional>
#include <memory>

class BatchInsert;
class Connection;
class DbError;
class Query;

// One [Tracks] row, in the table's column order.
struct TrackRow {
    QString FileName;
    qint64 DiscID = 0;
    QString Artist, Track, Album;
    int Genre1 = -1, Genre2 = -1, Genre3 = -1;
    QString FileSize;
    QString Path;
};

// The insert of one scanned track, undone alone when it fails while the scan's
// transaction goes on: by SQLite's statement rollback, or, when the catalogue
// holds triggers, inside a savepoint of its own. It runs
// through query objects that keep their compiled statements, so a scan of
// 100,000 files parses each statement once. Every value is a bound parameter.
// On a server the rows go in batches (BatchInsert), so a failing track is
// reported when its batch is written, at the latest by Finish().
class TrackInserter {
public:
    using FailureHandler = std::function<void(const TrackRow& row, const DbError& error)>;
    TrackInserter(Connection& conn, FailureHandler onFailure);
    ~TrackInserter();
    TrackInserter(const TrackInserter&) = delete;
    TrackInserter& operator=(const TrackInserter&) = delete;

    static const QString Statement;

    // A track that fails is undone alone and handed to the failure handler.
    // Throws DbError only when the whole transaction is gone (an I/O failure,
    // a lost connection): going on would write the rest outside it.
    void Insert(const TrackRow& row);
    // Writes the tracks still waiting; before the commit.
    void Finish();
    // The statement followed by the values it carried, for "SQL Error: ".
    static QString TextWithValues(const TrackRow& row);

private:
    void InsertInSavepoint(const TrackRow& row);
    void InsertRow(const TrackRow& row);

    Connection& conn_;
    FailureHandler onFailure_;
    std::unique_ptr<BatchInsert> server_;
    std::unique_ptr<Query> insert_, savepoint_, release_, rollback_;  // no savepoint_: none needed
};
