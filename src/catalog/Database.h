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

// The one query object: its text is built line by line, every outside value
// is a bound parameter ("?" in the text, in order). A SELECT is read in full
// when it opens, so the row count is known before the first row is used; the
// rows are kept as the engine's UTF-8 text and a field becomes a QString only
// when it is asked for.
//
// On a file the compiled statement is kept while the text stays the same
// (Clear() and Add() of the same lines included): running it again only
// binds the new values, so a loop of one INSERT costs one parse.
class Query {
public:
    explicit Query(Connection& connection) : connection_(connection) {}
    Connection& Owner() const { return connection_; }  // the connection the query runs on
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void Clear();                      // empties the text and the parameters
    void ClearValues();                // empties the parameters, keeps the text
    void Add(const QString& line);     // appends a line to the text
    void Bind(const QVariant& value);  // the next "?"; a null QVariant binds NULL
    QString Text() const { return lines_.join('\n'); }
    // The text followed by the values it carries, for error messages.
    QString TextWithValues() const;

    void Open();  // runs a SELECT; throws DbError
    // Runs a SELECT and calls each for every row in turn as the engine makes
    // it, keeping no rows: FieldUtf8 reads the row under way, and RecordCount
    // is not known. The query is closed after. Throws DbError. While `stop`
    // says yes the engine stops between rows or inside a long sort, and the
    // call throws WorkCancelled.
    void ForEachRow(const std::function<void()>& each, const std::function<bool()>& stop = {});
    void ExecSQL();  // runs any other statement; throws DbError
    void Close();    // forgets the result (the text stays)

    bool Active() const { return active_; }
    int RecordCount() const { return int(rowCount_); }
    int FieldCount() const { return int(columns_.size()); }
    void First() { pos_ = 0; }
    void Next() { ++pos_; }
    bool Eof() const { return pos_ >= rowCount_; }

    // A field of the current row by column name, any letter case. NULL, an
    // unknown column or a read past the last row give empty text or 0.
    QString FieldText(const QString& name) const;
    qint64 FieldInt(const QString& name) const;
    // By position in the result, for loops over many rows.
    int FieldIndex(const QString& name) const;
    // Valid until the query moves to another row or closes.
    const QString& FieldText(int index) const;
    // The field as the engine gave it, UTF-8; valid until the query closes.
    QByteArrayView FieldUtf8(int index) const;
    // The field's number as FieldUtf8(index).toLongLong() reads it (0 for a
    // text that is no whole number), without making a text of a number.
    qint64 FieldInteger(int index) const;

private:
    QString PreparedText() const;
    // The compiled statement of the text with the values bound; null for a
    // text that holds no statement. Throws DbError.
    sqlite3_stmt* BoundStatement();
    // The result's column names; returns their number.
    int TakeColumns(sqlite3_stmt* stmt);
    // Leaves the statement ready for its next run, its values released.
    void ResetStatement();

    Connection& connection_;
    QStringList lines_;
    std::vector<QVariant> params_;
    QStringList columns_;
    std::string text_;           // every field of every row, one after another
    std::vector<quint32> ends_;  // by row and column: where the field's text ends
    size_t rowCount_ = 0;
    size_t pos_ = 0;
    mutable std::vector<QString> current_;  // fields of row currentRow_ asked for so far
    mutable std::vector<char> decoded_;
    mutable size_t currentRow_ = 0;
    bool active_ = false;
    bool streaming_ = false;        // ForEachRow is under way on stmt_
    sqlite3_stmt* stmt_ = nullptr;  // compiled from stmtLines_ on connection stmtGeneration_
    QStringList stmtLines_;
    quint64 stmtGeneration_ = 0;
    std::vector<QByteArray> boundUtf8_;  // the bound texts, until the reset
};
