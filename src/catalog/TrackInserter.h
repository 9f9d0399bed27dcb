#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class BatchInsert;
class Connection;
class DbError;
class Query;
class TrackStage;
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
    // Copies the staged tracks of a file catalogue into [Tracks] with
    // discId, in their order, a chunk of CopyChunk rows to a statement. A
    // chunk that fails is undone and goes in again track by track as Insert
    // does, and so does every track when the catalogue holds triggers.
    // added(n) hears how many are in after each step; it may throw to stop.
    void CopyStaged(const TrackStage& stage, qint64 discId, const std::function<void(int)>& added);
    static constexpr int CopyChunk = 10000;
    // The statement followed by the values it carried, for "SQL Error: ".
    static QString TextWithValues(const TrackRow& row);

private:
    void InsertInSavepoint(const TrackRow& row);
    void InsertRow(const TrackRow& row);
    bool CopyChunkAtOnce(int first, int last, qint64 discId);

    Connection& conn_;
    FailureHandler onFailure_;
    std::unique_ptr<BatchInsert> server_;
    sqlite3_stmt* insert_ = nullptr;  // kept compiled: only the values change
    sqlite3_stmt* copy_ = nullptr;
    QByteArray utf8_[6];                                     // the texts bound to insert_ until its reset
    std::unique_ptr<Query> savepoint_, release_, rollback_;  // no savepoint_: none needed
};
