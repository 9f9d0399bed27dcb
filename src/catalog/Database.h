#pragma once

#include "platform/Errors.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class ServerConnection;

// A failure of the catalogue engine, carrying the engine's message.
class DbError : public JukoraError {
public:
    using JukoraError::JukoraError;
};

// The one connection to the catalogue. The connection text is a list of
// Key=Value pairs separated by ";"; the catalogue is the one named by "Data
// Source": a file, or a database on a PostgreSQL server (CatalogAddress.h).
// Opening never creates a file. The engine is chosen here; callers see none.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void SetConnectionString(const QString& text) { connectionString_ = text; }
    const QString& ConnectionString() const { return connectionString_; }
    // Throws DbError when the file is missing, unreadable, locked or not a
    // catalogue database, or the server cannot be reached or refuses the login.
    void Open();
    void Close();
    bool Connected() const;
    // The file's engine handle; null for a server catalogue.
    sqlite3* Handle() const { return db_; }
    // The server's own text of the last failed Open of a server catalogue;
    // empty for a file, whose failure the program words alone.
    const QString& ServerOpenError() const { return serverOpenError_; }
    // A large sort spills to temporary files rather than memory, for a reader
    // whose memory must stay flat at any size; a server sorts on its own.
    void SpillSortsToFiles();
    // For a program that uses the connection from one thread only: a file is
    // then opened without the engine's lock around every call. Takes effect
    // at the next Open.
    void UseFromOneThread() { oneThread_ = true; }
    // The server's connection; null for a file.
    ServerConnection* Server() const { return server_.get(); }
    // Whether a transaction is under way (an engine may end one by itself
    // after a failure).
    bool InTransaction() const;

    // The file named by "Data Source" in a connection text.
    static QString DataSource(const QString& connectionText);
    // How long a statement waits for another program's lock on a file before
    // it fails with the engine's message: long enough for another program's
    // whole scan to commit. Opening waits only OpenWaitMs, so a catalogue
    // locked for good is reported soon.
    static constexpr int BusyTimeoutMs = 60000;
    static constexpr int OpenWaitMs = 2000;
    int BusyTimeout() const { return busyTimeoutMs_; }
    void SetBusyTimeout(int ms);
    // Changes at every opening, so that what was compiled for an earlier
    // connection is never used on a new one at the same address.
    quint64 Generation() const { return generation_; }

private:
    QString connectionString_;
    sqlite3* db_ = nullptr;
    quint64 generation_ = 0;
    int busyTimeoutMs_ = BusyTimeoutMs;
    bool oneThread_ = false;
    std::unique_ptr<ServerConnection> server_;
    QString serverOpenError_;
};

// A statement over the connection, in the words of SQLite's own interface:
// Prepare a text, Bind every outside value ("?" in the text, in order),
// Exec, then Next through the rows and read each column's Value. A result
// is read in full when it runs, so its RowCount is known before the first
// row is used; the rows are kept as the engine's UTF-8 text and a column
// becomes a QString only when it is asked for. ForEachRow streams instead.
//
// On a file the compiled statement is kept while the text stays the same:
// preparing the same text again only forgets the values, so a loop of one
// INSERT costs one parse.
class Query {
public:
    explicit Query(Connection& connection) : connection_(connection) {}
    Connection& Owner() const { return connection_; }  // the connection the query runs on
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Sets the statement's text and forgets the values bound and the result.
    void Prepare(const QString& text);
    void Bind(const QVariant& value);  // the next "?"; a null QVariant binds NULL
    void ClearBindings();              // forgets the values, keeps the text
    const QString& Text() const { return text_; }
    // The text followed by the values it carries, for error messages.
    QString TextWithValues() const;

    // Runs the statement and reads its rows, if it gives any; throws DbError.
    // Next() then moves to the first row.
    void Exec();
    // Runs a SELECT and calls each for every row in turn as the engine makes
    // it, keeping no rows: the Value calls read the row under way, and
    // RowCount is not known. The result is forgotten after. Throws DbError.
    // While `stop` says yes the engine stops between rows or inside a long
    // sort, and the call throws WorkCancelled.
    void ForEachRow(const std::function<void()>& each, const std::function<bool()>& stop = {});
    void Reset();  // forgets the result (the text and the values stay)

    bool Active() const { return active_; }
    int RowCount() const { return int(rowCount_); }
    int ColumnCount() const { return int(columns_.size()); }
    // Moves to the next row of the result: the first one after Exec. false
    // once past the last row.
    bool Next();

    // A column of the current row by its place in the result or by its name
    // (any letter case). NULL, an unknown column or no current row give
    // empty text or 0.
    int ColumnOf(const QString& name) const;
    QString ValueText(int column) const;
    QString ValueText(const QString& name) const { return ValueText(ColumnOf(name)); }
    // The column as the engine gave it, UTF-8; valid until the query moves
    // to another row (streaming) or forgets its result.
    QByteArrayView ValueUtf8(int column) const;
    // The column's whole number (0 for a text that is no whole number),
    // without making a text of a number.
    qint64 ValueInt(int column) const;
    qint64 ValueInt(const QString& name) const { return ValueInt(ColumnOf(name)); }

private:
    QString EngineText() const;
    bool OnRow(int column) const;
    // The compiled statement of the text with the values bound; null for a
    // text that holds no statement. Throws DbError.
    sqlite3_stmt* BoundStatement();
    // The result's column names; returns their number.
    int TakeColumns(sqlite3_stmt* stmt);
    // Leaves the statement ready for its next run, its values released.
    void ResetStatement();

    Connection& connection_;
    QString text_;
    std::vector<QVariant> params_;
    QStringList columns_;
    std::string rows_;           // every field of every row, one after another
    std::vector<quint32> ends_;  // by row and column: where the field's text ends
    size_t rowCount_ = 0;
    size_t row_ = 0;                        // the current row plus one; 0 before the first
    mutable std::vector<QString> current_;  // fields of row currentRow_ asked for so far
    mutable std::vector<char> decoded_;
    mutable size_t currentRow_ = 0;
    bool active_ = false;
    bool streaming_ = false;        // ForEachRow is under way on stmt_
    sqlite3_stmt* stmt_ = nullptr;  // compiled from stmtText_ on connection stmtGeneration_
    QString stmtText_;
    quint64 stmtGeneration_ = 0;
    std::vector<QByteArray> boundUtf8_;  // the bound texts, until the reset
};
