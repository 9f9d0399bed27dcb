#pragma once

#include <QString>
#include <functional>
#include <memory>

class BatchInsert;
class Connection;
class DbError;
struct sqlite3_stmt;

// One [Tracks] row, in the table's column order.
struct TrackRow {
    QString FileName;
    qint64 DiscID = 0;
    QString Artist, Track, Album;
    int Genre1 = -1, Genre2 = -1, Genre3 = -1;
    QString FileSize;
    QString Path;
};

// The insert of one scanned track inside a savepoint of its own, so that a
// failing track is undone alone while the scan's transaction goes on. The
// statements are prepared once for the whole scan: a scan of 100,000 files
// would otherwise parse them 300,000 times. Every value is a bound parameter.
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
    sqlite3_stmt* Prepare(const QString& sql);
    void Run(sqlite3_stmt* stmt);
    void InsertRow(const TrackRow& row);
    void InsertInSavepoint(const TrackRow& row);

    Connection& conn_;
    FailureHandler onFailure_;
    std::unique_ptr<BatchInsert> server_;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* savepoint_ = nullptr;
    sqlite3_stmt* release_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};
