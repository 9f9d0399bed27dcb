#include "catalog/Transaction.h"

#include "catalog/ServerConnection.h"

#include <sqlite3.h>

namespace {

void CheckOpen(const Connection& conn)
{
    if (!conn.Connected())
        throw DbError(QStringLiteral("The catalog is not open"));
}

void Exec(const Connection& conn, const QString& sql)
{
    if (ServerConnection* server = conn.Server()) {
        server->Exec(sql.toUtf8().constData());
        return;
    }
    if (sqlite3_exec(conn.Handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(conn.Handle())));
}

// Undoing runs in destructors: a failure there cannot be reported, and the
// engine may already have rolled back by itself after an I/O error.
void ExecQuietly(const Connection& conn, const QString& sql)
{
    if (ServerConnection* server = conn.Server())
        server->ExecQuietly(sql.toUtf8().constData());
    else
        sqlite3_exec(conn.Handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

QString QuotedName(const QString& name) { return '"' + QString(name).replace('"', QStringLiteral("\"\"")) + '"'; }

// Which opening of the connection a transaction belongs to: a reopened
// connection holds another catalogue, whose work must not be undone.
const void* Identity(const Connection& conn)
{
    if (conn.Server())
        return conn.Server();
    return conn.Handle();
}

}  // namespace

// The write lock first: IMMEDIATE on a file, the catalogue's advisory lock
// on a server. So a locked catalogue fails or waits here, not halfway.
Transaction::Transaction(Connection& conn) : conn_(conn)
{
    CheckOpen(conn);
    db_ = Identity(conn);
    if (ServerConnection* server = conn.Server()) {
        try {
            server->Begin();
        } catch (...) {
            server->Rollback();
            throw;
        }
        return;
    }
    Exec(conn, QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (committed_ || Identity(conn_) != db_ || !conn_.InTransaction())
        return;
    if (ServerConnection* server = conn_.Server())
        server->Rollback();
    else
        ExecQuietly(conn_, QStringLiteral("ROLLBACK"));
}

void Transaction::Commit()
{
    if (ServerConnection* server = conn_.Server())
        server->Commit();
    else
        Exec(conn_, QStringLiteral("COMMIT"));
    committed_ = true;
}

Savepoint::Savepoint(Connection& conn, const QString& name) : conn_(conn), name_(QuotedName(name))
{
    CheckOpen(conn);
    db_ = Identity(conn);
    // A savepoint outside a transaction is a transaction of its own; the
    // server knows savepoints inside one only.
    if (conn.Server() && !conn.InTransaction())
        own_ = std::make_unique<Transaction>(conn);
    Exec(conn, QStringLiteral("SAVEPOINT ") + name_);
}

Savepoint::~Savepoint()
{
    if (released_ || Identity(conn_) != db_ || !conn_.InTransaction())
        return;
    ExecQuietly(conn_, QStringLiteral("ROLLBACK TO ") + name_);
    ExecQuietly(conn_, QStringLiteral("RELEASE ") + name_);
}

void Savepoint::Release()
{
    Exec(conn_, QStringLiteral("RELEASE ") + name_);
    if (own_)
        own_->Commit();
    released_ = true;
}
