#include "catalog/BatchInsert.h"

#include "catalog/Transaction.h"

namespace {

// Rows to a statement on a server: 2,000 parameters, well inside its limit.
constexpr size_t ServerBatchRows = 200;

}  // namespace

BatchInsert::BatchInsert(Connection& conn, const QString& table, int columns, FailureHandler onFailure)
    : conn_(conn), qry_(conn), table_(table), columns_(columns), onFailure_(std::move(onFailure))
{
}

QString BatchInsert::RowStatementText(int rows) const
{
    QStringList marks(columns_, QStringLiteral("?"));
    const QString one = '(' + marks.join(QStringLiteral(", ")) + ')';
    QStringList values(rows, one);
    return QStringLiteral("INSERT INTO [%1] VALUES %2").arg(table_, values.join(QStringLiteral(", ")));
}

void BatchInsert::InsertAlone(const Row& row)
{
    try {
        Savepoint sp(conn_, QStringLiteral("jukora_row"));
        qry_.Clear();
        qry_.Add(RowStatementText(1));
        for (const QVariant& v : row)
            qry_.Bind(v);
        qry_.ExecSQL();
        sp.Release();
    } catch (const DbError& e) {
        if (!conn_.InTransaction())
            throw;
        onFailure_(row, e);
    }
}

void BatchInsert::InsertBatch()
{
    if (waiting_.size() == 1) {
        InsertAlone(waiting_.front());
        waiting_.clear();
        return;
    }
    try {
        Savepoint sp(conn_, QStringLiteral("jukora_batch"));
        qry_.Clear();
        qry_.Add(RowStatementText(int(waiting_.size())));
        for (const Row& row : waiting_)
            for (const QVariant& v : row)
                qry_.Bind(v);
        qry_.ExecSQL();
        sp.Release();
    } catch (const DbError&) {
        if (!conn_.InTransaction())
            throw;
        // The batch is undone: each row again, alone, to learn which fail.
        for (const Row& row : waiting_)
            InsertAlone(row);
    }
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
        InsertBatch();
}

void BatchInsert::Flush()
{
    if (!waiting_.empty())
        InsertBatch();
}
