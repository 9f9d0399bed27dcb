#pragma once

#include "catalog/Database.h"

#include <memory>

// The rule for every writer of the catalogue. Another program (the window and
// the companion command, or a second computer on a server catalogue) may
// write the same catalogue at the same time, so a writing operation:
//  1. begins its Transaction first: that takes the write lock, waiting up to
//     Connection::BusyTimeoutMs for another writer to commit;
//  2. only then reads what it decides on (a new DiscID as MAX + 1, whether a
//     name is in use, a disc's identity or rows), even when it read them
//     before to ask its questions; what changed meanwhile either gives a
//     fresh value (the next free number) or ends the operation with a
//     warning and nothing changed;
//  3. holds the lock while it writes only: no question is open and no
//     message shown (collect them, show them after the commit), no disc is
//     walked, no file copied.
// A catalogue still locked after the wait fails with the engine's message.
//
// Groups many statements into one commit. BEGIN on construction, with the
// catalogue's write lock; the destructor rolls back unless Commit()
// succeeded, so an exception leaves the catalogue as it was. Throws DbError
// when the transaction cannot begin (another one is active, or the file is
// locked).
class Transaction {
public:
    explicit Transaction(Connection& conn);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws DbError when the commit fails; the destructor then rolls back.
    void Commit();
    bool Committed() const { return committed_; }

private:
    Connection& conn_;
    const void* db_ = nullptr;
    bool committed_ = false;
};

// A nestable part of a transaction (or a transaction of its own when none is
// active): Release() keeps its changes, the destructor otherwise undoes them
// and removes the savepoint. The name is an identifier of the caller's
// choosing, quoted before use.
class Savepoint {
public:
    Savepoint(Connection& conn, const QString& name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void Release();
    bool Released() const { return released_; }

private:
    Connection& conn_;
    const void* db_ = nullptr;
    QString name_;
    std::unique_ptr<Transaction> own_;
    bool released_ = false;
};
