#include "scan/TrackInserter.h"

#include "catalog/BatchInsert.h"
#include "catalog/Database.h"
#include "catalog/ServerConnection.h"

const QString TrackInserter::Statement = QStringLiteral("INSERT INTO [Tracks] VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

namespace {

BatchInsert::Row ValuesOf(const TrackRow& row)
{
    return {row.FileName, row.DiscID, row.Artist, row.Track, row.Album, row.Genre1, row.Genre2, row.Genre3,
            row.FileSize, row.Path};
}

// A trigger can keep part of a failed INSERT (RAISE(FAIL)) or write more
// than one row; without one, a single-row INSERT that fails is undone alone by
// SQLite's own statement rollback (an error that can take more, such as an I/O
// failure or a full disc, ends the whole transaction, which Insert() reports).
bool HasTriggers(Connection& conn)
{
    Query q(conn);
    // Temporary triggers are listed in a schema table of their own, so both are asked. The LIMIT
    // covers the whole union: one hit decides.
    q.Add(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger'"
                         " UNION ALL SELECT 1 FROM sqlite_temp_master WHERE type = 'trigger' LIMIT 1"));
    q.Open();
    return q.RecordCount() > 0;
}

TrackRow RowOf(const BatchInsert::Row& v)
{
    return {v[0].toString(), v[1].toLongLong(), v[2].toString(), v[3].toString(), v[4].toString(),
            v[5].toInt(), v[6].toInt(), v[7].toInt(), v[8].toString(), v[9].toString()};
}

}  // namespace

TrackInserter::TrackInserter(Connection& conn, FailureHandler onFailure) : conn_(conn), onFailure_(std::move(onFailure))
{
    if (conn.Server()) {
        server_ = std::make_unique<BatchInsert>(
            conn, QStringLiteral("Tracks"), 10,
            [this](const BatchInsert::Row& row, const DbError& e) { onFailure_(RowOf(row), e); });
        return;
    }
    auto statement = [&](const QString& text) {
        auto q = std::make_unique<Query>(conn);
        q->Add(text);
        return q;
    };
    insert_ = statement(Statement);
    // Read under the scan's write lock, so no other writer can add one meanwhile.
    if (!HasTriggers(conn))
        return;
    savepoint_ = statement(QStringLiteral("SAVEPOINT scan_track"));
    release_ = statement(QStringLiteral("RELEASE scan_track"));
    rollback_ = statement(QStringLiteral("ROLLBACK TO scan_track"));
}

TrackInserter::~TrackInserter() = default;

void TrackInserter::Insert(const TrackRow& row)
{
    if (server_) {
        server_->Add(ValuesOf(row));
        return;
    }
    try {
        InsertInSavepoint(row);
    } catch (const DbError& e) {
        if (!conn_.InTransaction())
            throw;
        onFailure_(row, e);
    }
}

void TrackInserter::Finish()
{
    if (server_)
        server_->Flush();
}

void TrackInserter::InsertInSavepoint(const TrackRow& row)
{
    if (!savepoint_) {
        InsertRow(row);
        return;
    }
    savepoint_->ExecSQL();
    try {
        InsertRow(row);
    } catch (const DbError&) {
        // Keep the engine's message: undoing must not replace it.
        if (conn_.InTransaction()) {
            try {
                // ROLLBACK TO undoes the row but leaves the savepoint open. Without the RELEASE
                // after it, each failed track would leave one more savepoint nested in the
                // transaction.
                rollback_->ExecSQL();
                release_->ExecSQL();
            } catch (const DbError&) {
            }
        }
        throw;
    }
    release_->ExecSQL();
}

void TrackInserter::InsertRow(const TrackRow& row)
{
    // The text stays, and with it the compiled statement: only the values change.
    insert_->ClearValues();
    insert_->Bind(row.FileName);
    insert_->Bind(row.DiscID);
    insert_->Bind(row.Artist);
    insert_->Bind(row.Track);
    insert_->Bind(row.Album);
    insert_->Bind(row.Genre1);
    insert_->Bind(row.Genre2);
    insert_->Bind(row.Genre3);
    insert_->Bind(row.FileSize);
    insert_->Bind(row.Path);
    insert_->ExecSQL();
}

QString TrackInserter::TextWithValues(const TrackRow& row)
{
    // The same form as the query object's, so every "SQL Error: " reads alike.
    QString text = Statement;
    for (const QString& v : {row.FileName, QString::number(row.DiscID), row.Artist, row.Track, row.Album,
                             QString::number(row.Genre1), QString::number(row.Genre2), QString::number(row.Genre3),
                             row.FileSize, row.Path})
        text += QStringLiteral("\n'") + v + u'\'';
    return text;
}
