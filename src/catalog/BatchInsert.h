#pragma once

#include "catalog/Database.h"

#include <QVariant>
#include <functional>
#include <vector>

// Inserts many rows into one table, each as if by a statement and a savepoint
// of its own: a row that fails is undone alone and handed to the failure
// handler, the others stay. On a server a round trip costs more than a row,
// so rows travel in batches, many to a statement, each batch in a savepoint,
// sent without waiting: the server stores one batch while the caller makes
// the next. A batch that fails is run again row by row to find the rows that
// fail, so a failure is reported when its batch comes back.
// Every value is a bound parameter. Meant to run inside a Transaction.
class BatchInsert {
public:
    using Row = std::vector<QVariant>;
    using FailureHandler = std::function<void(const Row& row, const DbError& error)>;

    BatchInsert(Connection& conn, const QString& table, int columns, FailureHandler onFailure);
    ~BatchInsert();
    BatchInsert(const BatchInsert&) = delete;
    BatchInsert& operator=(const BatchInsert&) = delete;

    // The statement of one row, as the failure messages show it.
    QString RowStatement() const { return RowStatementText(1); }

    // Throws DbError only when the transaction itself is gone (a lost
    // connection, an I/O failure): going on would write outside it.
    void Add(Row row);
    // Writes the rows still waiting; call before the commit.
    void Flush();

private:
    QString RowStatementText(int rows) const;
    void InsertAlone(const Row& row);
    void CollectBatch();
    void SendBatch();

    Connection& conn_;
    Query rowInsert_;  // a row inserted alone, on a file or after a failed batch
    QString table_;
    int columns_;
    FailureHandler onFailure_;
    std::vector<Row> waiting_;
    std::vector<Row> sent_;  // on its way to the server
};
