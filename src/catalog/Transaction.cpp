#include "catalog/Transaction.h"

#include <sqlite3.h>

namespace {

sqlite3* OpenHandle(const Connection& conn)
{
    if (!conn.Handle())
        throw DbError(QStringLiteral("The catalog is not open"));
    return conn.Handle();
}

void Exec(sqlite3* db, const QString& sql)
{
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
}

// Undoing runs in destructors: a failure there cannot be reported, and the
// engine may already have rolled back by itself after an I/O error.
void ExecQuietly(sqlite3* db, const QString& sql)
{
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

QString QuotedName(const QString& name)
{
    return '"' + QString(name).replace('"', QStringLiteral("\"\"")) + '"';
}

}  // namespace

// IMMEDIATE takes the write lock at once, so a locked file fails here and not
// halfway through the work.
Transaction::Transaction(Connection& conn) : conn_(conn), db_(OpenHandle(conn))
{
    Exec(db_, QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    // Only the connection that began it; a reopened one holds another file.
    if (!committed_ && conn_.Handle() == db_ && !sqlite3_get_autocommit(db_))
        ExecQuietly(db_, QStringLiteral("ROLLBACK"));
}

void Transaction::Commit()
{
    Exec(db_, QStringLiteral("COMMIT"));
    committed_ = true;
}

Savepoint::Savepoint(Connection& conn, const QString& name)
    : conn_(conn), db_(OpenHandle(conn)), name_(QuotedName(name))
{
    Exec(db_, QStringLiteral("SAVEPOINT ") + name_);
}

Savepoint::~Savepoint()
{
    if (released_ || conn_.Handle() != db_ || sqlite3_get_autocommit(db_))
        return;
    ExecQuietly(db_, QStringLiteral("ROLLBACK TO ") + name_);
    ExecQuietly(db_, QStringLiteral("RELEASE ") + name_);
}

void Savepoint::Release()
{
    Exec(db_, QStringLiteral("RELEASE ") + name_);
    released_ = true;
}
