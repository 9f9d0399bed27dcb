#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct pg_conn;
struct pg_result;

// A catalogue on a PostgreSQL server, reached through libpq. Statements come
// already in the server's dialect (see EngineStatement); values travel as
// untyped text parameters, so the server gives each the type of the column it
// meets. A statement run a second time is prepared and kept.
class ServerConnection {
public:
    ServerConnection() = default;
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    // Throws DbError with the server's text when it cannot be reached or
    // refuses the login, and when the address carries a password.
    void Open(const QString& conninfo);
    void Close();
    bool Connected() const { return conn_ != nullptr; }
    pg_conn* Handle() const { return conn_; }
    QString DatabaseName() const;

    // Where a result goes: the column names, and every field's UTF-8 text
    // one after another, with where each ends (the query object's form).
    struct Rows {
        QStringList& Columns;
        std::string& Text;
        std::vector<quint32>& Ends;
        size_t& Count;
    };
    // Runs one statement; fills the rows when they are given.
    void Run(const QString& text, const std::vector<QVariant>& params, Rows* rows = nullptr);
    // A statement of our own, without parameters; false when it failed.
    void Exec(const char* sql);
    bool ExecQuietly(const char* sql) noexcept;

    // The write transaction: BEGIN and the catalogue's write lock, taken
    // before anything is read, so that writers on several computers take turns.
    void Begin();
    // While set, Begin waits for the lock only as long as this says no, then
    // fails; unset, it waits until the other writer is done.
    void SetLockWaitCancelled(std::function<bool()> cancelled) { lockWaitCancelled_ = std::move(cancelled); }
    void Commit();
    void Rollback() noexcept;
    // True once after a COMMIT whose answer was lost, when an operation has
    // reached the server again: what is shown should be read afresh.
    bool TakeReloadDue() { return std::exchange(reloadDue_, false); }
    bool InTransaction() const;

    // A statement sent inside a savepoint of its own without waiting for it,
    // so that the server runs it while the caller prepares the next one;
    // CollectSent() learns how it went. Inside a transaction only.
    void SendInSavepoint(const QString& text, const std::vector<QVariant>& params);
    bool HasSent() const { return sent_; }
    // Waits for the statement sent; false after a failure, which its
    // savepoint has then undone (error gets the server's text). Throws
    // DbError when the connection is gone.
    bool CollectSent(QString* error);

    // The message of a server that is gone, with what it means for the work.
    [[noreturn]] void Fail(pg_result* result = nullptr);

private:
    pg_result* Execute(const QByteArray& sql, const std::vector<const char*>& values);
    void Reconnect();
    // The name of the kept statement of a text, prepared on first use.
    QByteArray PreparedName(const QString& text, int parameters);

    pg_conn* conn_ = nullptr;
    struct Prepared {
        int Uses = 0;
        QByteArray Name;
    };
    std::unordered_map<QString, Prepared> prepared_;
    int nextName_ = 0;
    bool inTransaction_ = false;
    bool committing_ = false;    // COMMIT sent, its answer not yet in
    bool outcomeUnknown_ = false;  // a COMMIT whose answer was lost
    bool reloadDue_ = false;
    bool sent_ = false;
    std::function<bool()> lockWaitCancelled_;
};

// A password written into the catalogue's address is refused: it would stand
// in the settings file in the clear.
void RefusePasswordInAddress(const QString& conninfo);
