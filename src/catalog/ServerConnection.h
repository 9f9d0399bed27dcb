#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A catalogue on a PostgreSQL server. Statements come already in the
// server's form (ServerStatementText); values travel as untyped text
// parameters, so the server gives each the type of the column it meets. A
// statement run a second time is prepared and kept.
//
// The engine (libpq and what it needs) lives in a library of its own that is
// loaded with the first server catalogue, so that a program working on a
// file never loads it.
class ServerConnection {
public:
    virtual ~ServerConnection() = default;

    // Throws DbError with the server's text when it cannot be reached or
    // refuses the login, and when the address carries a password.
    virtual void Open(const QString& conninfo) = 0;
    virtual void Close() = 0;
    virtual bool Connected() const = 0;
    virtual QString DatabaseName() const = 0;

    // Where a result goes: the column names, and every field's UTF-8 text
    // one after another, with where each ends (the query object's form).
    struct Rows {
        QStringList& Columns;
        std::string& Text;
        std::vector<quint32>& Ends;
        size_t& Count;
    };
    // Runs one statement; fills the rows when they are given.
    virtual void Run(const QString& text, const std::vector<QVariant>& params, Rows* rows = nullptr) = 0;
    // A statement of our own, without parameters; false when it failed.
    virtual void Exec(const char* sql) = 0;
    virtual bool ExecQuietly(const char* sql) noexcept = 0;

    // The write transaction: BEGIN and the catalogue's write lock, taken
    // before anything is read, so that writers on several computers take turns.
    virtual void Begin() = 0;
    // While set, Begin waits for the lock only as long as this says no, then
    // fails; unset, it waits until the other writer is done.
    virtual void SetLockWaitCancelled(std::function<bool()> cancelled) = 0;
    virtual void Commit() = 0;
    virtual void Rollback() noexcept = 0;
    virtual bool InTransaction() const = 0;
    // True once after a COMMIT whose answer was lost, when an operation has
    // reached the server again: what is shown should be read afresh.
    virtual bool TakeReloadDue() = 0;

    // A statement sent inside a savepoint of its own without waiting for it,
    // so that the server runs it while the caller prepares the next one;
    // CollectSent() learns how it went. Inside a transaction only.
    virtual void SendInSavepoint(const QString& text, const std::vector<QVariant>& params) = 0;
    virtual bool HasSent() const = 0;
    // Waits for the statement sent; false after a failure, which its
    // savepoint has then undone (error gets the server's text). Throws
    // DbError when the connection is gone.
    virtual bool CollectSent(QString* error) = 0;
};

// A new, unopened connection; the first call loads the engine. Throws
// DbError when the engine's library cannot be loaded.
std::unique_ptr<ServerConnection> MakeServerConnection();

// The engine's library, as the build and the installation place it.
inline constexpr const char* ServerEngineLibrary = "libjukora-server.so";
// What it exports: a new connection, owned by the caller.
inline constexpr const char* ServerEngineEntry = "JukoraNewServerConnection";
