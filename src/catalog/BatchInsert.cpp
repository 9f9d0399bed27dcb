#include "catalog/BatchInsert.h"

#include "catalog/ServerConnection.h"
#include "catalog/ServerStatement.h"
#include "catalog/Transaction.h"

namespace {

// Rows to a statement on a server: 10,000 parameters, well inside its limit.
constexpr size_t ServerBatchRows = 1000;

}  // namespace

BatchInsert::BatchInsert(Connection& conn, const QString& table, int columns, FailureHandler onFailure)
    : conn_(conn), rowInsert_(conn), table_(table), columns_(columns), onFailure_(std::move(onFailure))
{}

QString BatchInsert::RowStatementText(int rows) const
{
    QStringList marks(columns_, QStringLiteral("?"));
    const QString one = '(' + marks.join(QStringLiteral(", ")) + ')';
    QStringList values(rows, one);
    return QStringLiteral("INSERT INTO %1 VALUES %2").arg(table_, values.join(QStringLiteral(", ")));
}

void BatchInsert::InsertAlone(const Row& row)
{
    try {
        Savepoint sp(conn_, QStringLiteral("jukora_row"));
        rowInsert_.Prepare(RowStatementText(1));
        for (const QVariant& v : row)
            rowInsert_.Bind(v);
        rowInsert_.Exec();
        sp.Release();
    } catch (const DbError& e) {
        if (!conn_.InTransaction())
            throw;
        onFailure_(row, e);
    }
}

void BatchInsert::CollectBatch()
{
    ServerConnection& server = *conn_.Server();
    QString error;
    if (!server.CollectSent(&error)) {
        // The batch is undone: each row again, alone, to learn which fail.
        for (const Row& row : sent_)
            InsertAlone(row);
    }
    sent_.clear();
}

void BatchInsert::SendBatch()
{
    CollectBatch();
    std::vector<QVariant> values;
    values.reserve(waiting_.size() * size_t(columns_));
    for (const Row& row : waiting_)
        values.insert(values.end(), row.begin(), row.end());
    conn_.Server()->SendInSavepoint(ServerStatementText(RowStatementText(int(waiting_.size()))), values);
    sent_ = std::move(waiting_);
    waiting_.clear();
}

void BatchInsert::Add(Row row)
{
    if (!conn_.Server()) {
        InsertAlone(row);
        return;
    }
    waiting_.push_back(std::move(row));
    if (waiting_.size() >= ServerBatchRows)
        SendBatch();
}

void BatchInsert::Flush()
{
    if (!conn_.Server())
        return;
    if (!waiting_.empty())
        SendBatch();
    CollectBatch();
}

BatchInsert::~BatchInsert()
{
    // Rows not flushed are dropped; what is on its way is waited for, so the
    // connection is free for the caller's next statement.
    if (conn_.Server() && conn_.Server()->HasSent()) {
        try {
            conn_.Server()->CollectSent(nullptr);
        } catch (const DbError&) {
        }
    }
}
