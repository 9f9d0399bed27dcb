#pragma once

#include "catalog/ServerConnection.h"

#include <QByteArray>
#include <unordered_map>
#include <utility>

struct pg_conn;
struct pg_result;

// The server engine through libpq: the library that MakeServerConnection
// loads on demand.
class PgConnection : public ServerConnection {
public:
    PgConnection() = default;
    ~PgConnection() override;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    void Open(const QString& conninfo) override;
    void Close() override;
    bool Connected() const override { return conn_ != nullptr; }
    QString DatabaseName() const override;
    void Run(const QString& text, const std::vector<QVariant>& params, Rows* rows = nullptr) override;
    void Exec(const char* sql) override;
    bool ExecQuietly(const char* sql) noexcept override;
    void Begin() override;
    void SetLockWaitCancelled(std::function<bool()> cancelled) override { lockWaitCancelled_ = std::move(cancelled); }
    void Commit() override;
    void Rollback() noexcept override;
    bool InTransaction() const override;
    bool TakeReloadDue() override { return std::exchange(reloadDue_, false); }
    void SendInSavepoint(const QString& text, const std::vector<QVariant>& params) override;
    bool HasSent() const override { return sent_; }
    bool CollectSent(QString* error) override;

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
    bool sent_ = false;
    bool committing_ = false;      // COMMIT sent, its answer not yet in
    bool outcomeUnknown_ = false;  // a COMMIT whose answer was lost
    bool reloadDue_ = false;
    std::function<bool()> lockWaitCancelled_;
};

// A password written into the catalogue's address is refused: it would stand
// in the settings file in the clear.
void RefusePasswordInAddress(const QString& conninfo);
