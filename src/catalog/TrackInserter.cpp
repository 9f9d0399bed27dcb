/*
 * Puts scanned tracks into [Tracks] by a route the constructor picks: batches on a server, a bare
 * prepared insert on a file catalogue, or an insert wrapped in a savepoint when the catalogue has
 * triggers. Whether server_ and savepoint_ are set records that choice, and the later calls branch
 * on them. CopyStaged moves whole chunks out of a TrackStage with one statement and falls back to
 * Insert row by row when a chunk fails. Errors of a single row end in the failure handler; DbError
 * leaves Insert only once the transaction is gone.
 */
#include "catalog/TrackInserter.h"

#include "catalog/BatchInsert.h"
#include "catalog/Database.h"
#include "catalog/ServerConnection.h"
#include "catalog/TrackStage.h"

#include <algorithm>
#include <sqlite3.h>

// No column list, so the values go by position. A change to the table's columns must be matched in
// ValuesOf, RowOf, InsertRow, the copy's SELECT and InsertTrack.
const QString TrackInserter::Statement = QStringLiteral("INSERT INTO Tracks VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

namespace {

// The positions are a contract with RowOf, which reads them back by index: DiscID is 1, the genres
// are 5 to 7.
BatchInsert::Row ValuesOf(const TrackRow& row)
{
    return {row.FileName, row.DiscID, row.Artist, row.Track,    row.Album,
            row.Genre1,   row.Genre2, row.Genre3, row.FileSize, row.Path};
}

// A trigger can keep part of a failed INSERT (RAISE(FAIL)) or write more
// than one row; without one, a single-row INSERT that fails is undone alone by
// SQLite's own statement rollback (an error that can take more, such as an I/O
// failure or a full disc, ends the whole transaction, which Insert() reports).
bool HasTriggers(Connection& conn)
{
    Query q(conn);
    // Triggers made with CREATE TEMP TRIGGER are listed only in sqlite_temp_master, hence the
    // union. One row is enough to answer, so the LIMIT ends the search.
    q.Prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger'"
                             " UNION ALL SELECT 1 FROM sqlite_temp_master WHERE type = 'trigger' LIMIT 1"));
    q.Exec();
    return q.RowCount() > 0;
}

// The inverse of ValuesOf, so that a row failing in a batch reaches the handler in the same form
// as one failing in Insert.
TrackRow RowOf(const BatchInsert::Row& v)
{
    return {v[0].toString(), v[1].toLongLong(), v[2].toString(), v[3].toString(), v[4].toString(),
            v[5].toInt(),    v[6].toInt(),      v[7].toInt(),    v[8].toString(), v[9].toString()};
}

}  // namespace

TrackInserter::TrackInserter(Connection& conn, FailureHandler onFailure) : conn_(conn), onFailure_(std::move(onFailure))
{
    if (conn.Server()) {
        // The callback holds this, so the inserter must stay where it was built; copying is
        // deleted.
        server_ = std::make_unique<BatchInsert>(
            conn, QStringLiteral("Tracks"), 10,
            [this](const BatchInsert::Row& row, const DbError& e) { onFailure_(RowOf(row), e); });
        return;
    }
    auto statement = [&](const QString& text) {
        auto q = std::make_unique<Query>(conn);
        q->Prepare(text);
        return q;
    };
    // Read under the scan's write lock, so no other writer can add one meanwhile.
    if (!HasTriggers(conn))
        return;
    // The three are made together, so a set savepoint_ means release_ and rollback_ are set too.
    savepoint_ = statement(QStringLiteral("SAVEPOINT scan_track"));
    release_ = statement(QStringLiteral("RELEASE scan_track"));
    rollback_ = statement(QStringLiteral("ROLLBACK TO scan_track"));
}

TrackInserter::~TrackInserter()
{
    // Either statement may never have been prepared; finalizing a null statement does nothing.
    sqlite3_finalize(insert_);
    sqlite3_finalize(copy_);
}

void TrackInserter::Insert(const TrackRow& row)
{
    if (server_) {
        server_->Add(ValuesOf(row));
        return;
    }
    try {
        InsertInSavepoint(row);
    } catch (const DbError& e) {
        // Some SQLite errors roll back the whole transaction by themselves. The rows before this
        // one are then lost too, so the error must stop the scan and not count as one bad track.
        if (!conn_.InTransaction())
            throw;
        onFailure_(row, e);
    }
}

void TrackInserter::Finish()
{
    // Without a server each row has already been executed by Insert, and nothing is waiting.
    if (server_)
        server_->Flush();
}

void TrackInserter::InsertInSavepoint(const TrackRow& row)
{
    if (!savepoint_) {
        InsertRow(row);
        return;
    }
    // Savepoints nest in the scan's open transaction, so the release below merges the row into it
    // and commits nothing.
    savepoint_->Exec();
    try {
        InsertRow(row);
    } catch (const DbError&) {
        // Keep the engine's message: undoing must not replace it.
        if (conn_.InTransaction()) {
            try {
                rollback_->Exec();
                // ROLLBACK TO undoes the work but leaves the savepoint open; without the release
                // each failed track would leave one more on the stack.
                release_->Exec();
            } catch (const DbError&) {
            }
        }
        throw;
    }
    release_->Exec();
}

void TrackInserter::InsertRow(const TrackRow& row)
{
    // Compiled at the first row and then reused. If preparing fails, insert_ goes back to null and
    // the next row tries again.
    if (!insert_) {
        const QByteArray insert = Statement.toUtf8();
        if (sqlite3_prepare_v3(conn_.Handle(), insert.constData(), int(insert.size()), SQLITE_PREPARE_PERSISTENT,
                               &insert_, nullptr) != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(conn_.Handle()));
            sqlite3_finalize(insert_);
            insert_ = nullptr;
            throw DbError(message);
        }
    }
    sqlite3_stmt* stmt = insert_;
    const QString* texts[] = {&row.Artist, &row.Track, &row.Album};
    const int genres[] = {row.Genre1, row.Genre2, row.Genre3};
    // Once a bind fails the remaining steps are skipped, and rc carries its code to the check at
    // the end. Each text has its own buffer in utf8_ because all of them must stay intact until
    // the step has run.
    int rc = BindUtf8(stmt, 1, row.FileName, utf8_[0]);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_int64(stmt, 2, row.DiscID);
    for (int i = 0; i < 3 && rc == SQLITE_OK; ++i)
        rc = BindUtf8(stmt, 3 + i, *texts[i], utf8_[1 + i]);
    for (int i = 0; i < 3 && rc == SQLITE_OK; ++i)
        rc = sqlite3_bind_int64(stmt, 6 + i, genres[i]);
    if (rc == SQLITE_OK)
        rc = BindUtf8(stmt, 9, row.FileSize, utf8_[4]);
    if (rc == SQLITE_OK)
        rc = BindUtf8(stmt, 10, row.Path, utf8_[5]);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    // The message is read at once, since later calls on the connection may replace it.
    const QString message = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(conn_.Handle()));
    // Needed after success and failure alike: SQLite refuses new values on a statement that has
    // been stepped and not reset.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        throw DbError(message);
}

void TrackInserter::CopyStaged(const TrackStage& stage, qint64 discId, const std::function<void(int)>& added)
{
    stage.Flush();
    const int n = stage.Count();
    // Staged rows count from 1 and both ends are included: 25,000 tracks go as 1 to 10000, 10001
    // to 20000 and 20001 to 25000. With no tracks, added is never called.
    for (int first = 1; first <= n; first += CopyChunk) {
        const int last = std::min(n, first + CopyChunk - 1);
        if (!savepoint_ && CopyChunkAtOnce(first, last, discId)) {
            added(last);
            continue;
        }
        // Counts on from the chunk's first row, so progress stays in step with whole chunks. A
        // track that went to the failure handler is counted as well.
        int k = first;
        for (TrackRow& row : stage.Rows(first, last)) {
            // The stage keeps no DiscID and returns 0 for it.
            row.DiscID = discId;
            Insert(row);
            added(k++);
        }
    }
}

// Returns false when nothing of the chunk was kept and the caller may retry it row by row; throws
// when the transaction itself is gone.
bool TrackInserter::CopyChunkAtOnce(int first, int last, qint64 discId)
{
    sqlite3* db = conn_.Handle();
    if (!copy_) {
        // The first parameter stands in the select list, in DiscID's place as second column; the
        // other two bound the staged rows.
        const QByteArray sql = QByteArray("INSERT INTO Tracks SELECT FileName, ?, Artist, Track, Album, Genre1, "
                                          "Genre2, Genre3, FileSize, Path FROM ") +
                               TrackStage::Table + " WHERE rowid BETWEEN ? AND ? ORDER BY rowid";
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &copy_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(copy_);
            copy_ = nullptr;
            return false;
        }
    }
    // In a savepoint, so that a constraint that keeps the rows before its
    // failure (ON CONFLICT FAIL) leaves none of the chunk behind.
    if (sqlite3_exec(db, "SAVEPOINT scan_copy", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_int64(copy_, 1, discId);
    sqlite3_bind_int(copy_, 2, first);
    sqlite3_bind_int(copy_, 3, last);
    const int rc = sqlite3_step(copy_);
    const QString message = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_reset(copy_);
    if (rc == SQLITE_DONE) {
        sqlite3_exec(db, "RELEASE scan_copy", nullptr, nullptr, nullptr);
        return true;
    }
    if (!conn_.InTransaction())
        throw DbError(message);
    // As with a single row, the rollback empties the savepoint and the release removes it.
    sqlite3_exec(db, "ROLLBACK TO scan_copy", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "RELEASE scan_copy", nullptr, nullptr, nullptr);
    return false;
}

QString TrackInserter::TextWithValues(const TrackRow& row)
{
    // The same form as the query object's, so every "SQL Error: " reads alike.
    QString text = Statement;
    // The quotes only mark where a value starts and ends, since the result is for a message and
    // not for running. A DiscID of 7 appears as a line reading '7'.
    for (const QString& v :
         {row.FileName, QString::number(row.DiscID), row.Artist, row.Track, row.Album, QString::number(row.Genre1),
          QString::number(row.Genre2), QString::number(row.Genre3), row.FileSize, row.Path})
        text += QStringLiteral("\n'") + v + u'\'';
    return text;
}
