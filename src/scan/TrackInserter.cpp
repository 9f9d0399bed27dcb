#include "scan/TrackInserter.h"

#include "catalog/BatchInsert.h"
#include "catalog/Database.h"
#include "catalog/ServerConnection.h"

#include <sqlite3.h>

const QString TrackInserter::Statement = QStringLiteral("INSERT INTO [Tracks] VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

namespace {

[[noreturn]] void Fail(sqlite3* db) { throw DbError(QString::fromUtf8(sqlite3_errmsg(db))); }

}  // namespace

namespace {

BatchInsert::Row ValuesOf(const TrackRow& row)
{
    return {row.FileName, row.DiscID, row.Artist, row.Track, row.Album, row.Genre1, row.Genre2, row.Genre3,
            row.FileSize, row.Path};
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
    if (!conn.Handle())
        throw DbError(QStringLiteral("The catalog is not open"));
    try {
        insert_ = Prepare(Statement);
        savepoint_ = Prepare(QStringLiteral("SAVEPOINT scan_track"));
        release_ = Prepare(QStringLiteral("RELEASE scan_track"));
        rollback_ = Prepare(QStringLiteral("ROLLBACK TO scan_track"));
    } catch (...) {
        for (sqlite3_stmt* s : {insert_, savepoint_, release_, rollback_})
            sqlite3_finalize(s);
        throw;
    }
}

TrackInserter::~TrackInserter()
{
    for (sqlite3_stmt* s : {insert_, savepoint_, release_, rollback_})
        sqlite3_finalize(s);
}

sqlite3_stmt* TrackInserter::Prepare(const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v3(conn_.Handle(), text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr)
        != SQLITE_OK)
        Fail(conn_.Handle());
    return stmt;
}

void TrackInserter::Run(sqlite3_stmt* stmt)
{
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        Fail(conn_.Handle());
}

void TrackInserter::InsertRow(const TrackRow& row)
{
    // The encoded texts stay alive until the step is done.
    int column = 0;
    QByteArray utf8[10];
    auto text = [&](const QString& v) {
        QByteArray& b = utf8[column];
        b = v.toUtf8();
        return sqlite3_bind_text(insert_, ++column, b.constData(), int(b.size()), SQLITE_STATIC);
    };
    auto number = [&](qint64 v) { return sqlite3_bind_int64(insert_, ++column, v); };
    const int rc[] = {text(row.FileName), number(row.DiscID), text(row.Artist), text(row.Track), text(row.Album),
                      number(row.Genre1), number(row.Genre2), number(row.Genre3), text(row.FileSize), text(row.Path)};
    for (int r : rc)
        if (r != SQLITE_OK) {
            sqlite3_clear_bindings(insert_);
            Fail(conn_.Handle());
        }
    try {
        Run(insert_);
    } catch (...) {
        sqlite3_clear_bindings(insert_);
        throw;
    }
    sqlite3_clear_bindings(insert_);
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
        if (sqlite3_get_autocommit(conn_.Handle()))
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
    Run(savepoint_);
    try {
        InsertRow(row);
    } catch (const DbError&) {
        // Keep the engine's message: undoing must not replace it.
        if (!sqlite3_get_autocommit(conn_.Handle())) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
            sqlite3_step(release_);
            sqlite3_reset(release_);
        }
        throw;
    }
    Run(release_);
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
