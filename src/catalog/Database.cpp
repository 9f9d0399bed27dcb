/*
 * Runs SQL on a SQLite file or a server connection behind one interface; opening picks the engine
 * from the connection text. A query first only stores its text and values. Running it either
 * gathers the whole result into one text buffer, to be walked row by row, or, for a file, hands
 * each row to a callback while the engine still stands on it; the value readers serve both ways.
 * Each successful open raises a generation number, by which a query knows that its compiled
 * statement belongs to an earlier connection.
 */
#include "catalog/Database.h"

#include "catalog/ConnectionString.h"

#include "catalog/CatalogAddress.h"
#include "catalog/ServerConnection.h"
#include "catalog/ServerStatement.h"
#include "platform/NativeNames.h"
#include "platform/WorkProgress.h"

#include <QFileInfo>
#include <limits>
#include <sqlite3.h>

namespace {

QString EngineMessage(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

}  // namespace

Connection::Connection() = default;

Connection::~Connection() { Close(); }

bool Connection::Connected() const { return db_ != nullptr || server_ != nullptr; }

bool Connection::InTransaction() const
{
    if (server_)
        return server_->InTransaction();
    // SQLite turns autocommit off at BEGIN and on again when the transaction ends, also when an
    // error makes it roll back by itself. BatchInsert relies on this to tell a failed row from a
    // lost transaction.
    return db_ && !sqlite3_get_autocommit(db_);
}

QString Connection::DataSource(const QString& connectionText)
{
    return ConnectionValue(connectionText, QStringLiteral("Data Source"));
}

void Connection::Open()
{
    Close();
    serverOpenError_.clear();
    if (const auto conninfo = ServerConnInfo(connectionString_)) {
        std::unique_ptr<ServerConnection> server = MakeServerConnection();
        try {
            server->Open(*conninfo);
        } catch (const DbError& e) {
            // Kept beside the exception, as CopyCatalog builds its message from it after a failed
            // open.
            serverOpenError_ = e.Message();
            throw;
        }
        server_ = std::move(server);
        ++generation_;
        return;
    }
    const QString path = DataSource(connectionString_);
    if (path.isEmpty())
        throw DbError(QStringLiteral("The connection text names no Data Source"));
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty catalogue. NOMUTEX
    // drops SQLite's own locking of the connection, so threads must then not use it at the same
    // time.
    const int flags = SQLITE_OPEN_READWRITE | (oneThread_ ? SQLITE_OPEN_NOMUTEX : 0);
    const int rc = sqlite3_open_v2(NativeBytes(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when the open fails; the message is read from it
        // before it is closed.
        const QString message = db ? EngineMessage(db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw DbError(message + ": " + path);
    }
    sqlite3_busy_timeout(db, OpenWaitMs);
    // SQLite notices a file that is no database only at its first statement:
    // probe now, so that such a file cannot be connected to at all.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QString message = EngineMessage(db);
        sqlite3_close(db);
        throw DbError(message + ": " + path);
    }
    db_ = db;
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    ++generation_;
}

void Connection::SpillSortsToFiles()
{
    if (db_)
        sqlite3_exec(db_, "PRAGMA temp_store=FILE", nullptr, nullptr, nullptr);
}

void Connection::SetBusyTimeout(int ms)
{
    busyTimeoutMs_ = ms;
    if (db_)
        sqlite3_busy_timeout(db_, ms);
}

void Connection::Close()
{
    // Unlike sqlite3_close, the v2 form also takes a connection with unfinalized statements and
    // frees it after the last of them.
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
    server_.reset();
}

void Query::Prepare(const QString& text)
{
    // Nothing is compiled here. BoundStatement does that at the next run and keeps the compiled
    // form while the text and connection stay the same, so preparing one text again for row after
    // row is cheap.
    Reset();
    text_ = text;
    params_.clear();
}

void Query::ClearBindings()
{
    Reset();
    params_.clear();
}

void Query::Bind(const QVariant& value)
{
    // A text from outside (an argument, a settings value) may stand for bytes
    // that are not UTF-8: the catalogue keeps it in the readable form, as the
    // scan stores names, where Qt's UTF-8 would put "?" for each such byte.
    if (value.typeId() == QMetaType::QString)
        if (const auto* text = static_cast<const QString*>(value.constData()); HoldsOtherBytes(*text)) {
            params_.push_back(ReadableText(*text));
            return;
        }
    params_.push_back(value);
}

QString Query::TextWithValues() const
{
    QString text = text_;
    for (const QVariant& v : params_)
        text += QStringLiteral("\n") + (v.isNull() ? QStringLiteral("NULL") : "'" + v.toString() + "'");
    return text;
}

QString Query::EngineText() const { return connection_.Server() ? ServerStatementText(text_) : text_; }

Query::~Query()
{
    // A closed connection stays alive in the engine until its last statement
    // is finalized, so this is safe after the connection is gone.
    sqlite3_finalize(stmt_);
}

namespace {

// A text's UTF-8 is kept in `utf8` until the statement is reset, so the
// engine need not copy it.
int BindValue(sqlite3_stmt* stmt, int index, const QVariant& v, std::vector<QByteArray>& utf8)
{
    if (v.isNull())
        return sqlite3_bind_null(stmt, index);
    // Integers of these types and bools are bound as numbers, the rest as text: a double 1.5 goes
    // in as the text 1.5.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    default: {
        const QByteArray& s = utf8.emplace_back(v.toString().toUtf8());
        return sqlite3_bind_text(stmt, index, s.constData(), int(s.size()), SQLITE_STATIC);
    }
    }
}

}  // namespace

sqlite3_stmt* Query::BoundStatement()
{
    sqlite3* db = connection_.Handle();
    if (!db)
        throw DbError(QStringLiteral("The catalog is not open"));
    if (stmt_ && (stmtGeneration_ != connection_.Generation() || stmtText_ != text_)) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    if (!stmt_) {
        const QByteArray sql = EngineText().toUtf8();
        if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw DbError(EngineMessage(db));
        }
        // Blank text or a mere comment compiles to no statement, without an error; Exec takes that
        // as a result with no rows.
        if (!stmt_)
            return nullptr;
        stmtText_ = text_;
        stmtGeneration_ = connection_.Generation();
    }
    boundUtf8_.reserve(params_.size());
    // SQLite counts parameters from 1. A value too many fails here; a parameter without a value is
    // NULL, since ResetStatement cleared what the last run bound.
    for (int i = 0; i < int(params_.size()); ++i)
        if (BindValue(stmt_, i + 1, params_[i], boundUtf8_) != SQLITE_OK) {
            const QString message = EngineMessage(db);
            ResetStatement();
            throw DbError(message);
        }
    return stmt_;
}

void Query::ResetStatement()
{
    if (!stmt_)
        return;
    // The bindings are cleared before the bytes they point to are freed; the other order would
    // leave the engine with dangling pointers.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    boundUtf8_.clear();
}

int Query::TakeColumns(sqlite3_stmt* stmt)
{
    const int n = sqlite3_column_count(stmt);
    for (int c = 0; c < n; ++c)
        columns_ << QString::fromUtf8(sqlite3_column_name(stmt, c));
    current_.assign(n, QString());
    decoded_.assign(n, 0);
    currentRow_ = 0;
    return n;
}

void Query::Exec()
{
    Reset();
    if (ServerConnection* server = connection_.Server()) {
        // The server fills the same buffers through these references, so Next and the value
        // readers work alike for both engines.
        ServerConnection::Rows rows{columns_, rows_, ends_, rowCount_};
        try {
            server->Run(EngineText(), params_, &rows);
        } catch (...) {
            Reset();
            throw;
        }
        current_.assign(columns_.size(), QString());
        decoded_.assign(columns_.size(), 0);
        currentRow_ = 0;
        active_ = true;
        return;
    }
    sqlite3* db = connection_.Handle();
    sqlite3_stmt* stmt = BoundStatement();
    if (!stmt) {
        active_ = true;
        return;
    }
    const int n = TakeColumns(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Fields are joined end to end and ends_ notes where each stops: the rows (ab, NULL) and
        // (c, de) give abcde with the ends 2, 2, 3, 5. A NULL thus reads back as an empty text.
        for (int c = 0; c < n; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            if (text)
                rows_.append(text, size_t(sqlite3_column_bytes(stmt, c)));
            // The ends are 32-bit numbers, so a longer result is refused rather than wrapped.
            if (rows_.size() > std::numeric_limits<quint32>::max()) {
                ResetStatement();
                Reset();
                throw DbError(QStringLiteral("The result of the query is too large"));
            }
            ends_.push_back(quint32(rows_.size()));
        }
        ++rowCount_;
    }
    const QString message = rc == SQLITE_DONE ? QString() : EngineMessage(db);
    ResetStatement();
    if (rc != SQLITE_DONE) {
        Reset();
        throw DbError(message);
    }
    active_ = true;
}

// The callback reads the current row with the Value methods and must not run or reset this same
// query, whose statement is still being stepped. On a server the whole result is gathered first
// and then walked.
void Query::ForEachRow(const std::function<void()>& each, const std::function<bool()>& stop)
{
    const auto stopping = [&] { return stop && stop(); };
    if (connection_.Server()) {
        Exec();
        try {
            while (Next()) {
                if (stopping())
                    throw WorkCancelled{};
                each();
            }
        } catch (...) {
            Reset();
            throw;
        }
        Reset();
        return;
    }
    Reset();
    sqlite3* db = connection_.Handle();
    sqlite3_stmt* stmt = BoundStatement();
    if (!stmt)
        return;
    TakeColumns(stmt);
    // Cleans up on a return and on a throw alike. The progress handler must go, as it points to
    // the caller's stop, which may not outlive this call.
    struct Done {
        Query& Owner;
        ~Done()
        {
            Owner.streaming_ = false;
            Owner.ResetStatement();
            Owner.Reset();
            sqlite3_progress_handler(Owner.connection_.Handle(), 0, nullptr, nullptr);
        }
    } done{*this};
    // The engine asks now and then while it sorts, so a stop is not kept
    // waiting for the first row.
    if (stop)
        sqlite3_progress_handler(
            db, 10000, [](void* s) { return (*static_cast<const std::function<bool()>*>(s))() ? 1 : 0; },
            const_cast<std::function<bool()>*>(&stop));
    streaming_ = true;
    active_ = true;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (stopping())
            throw WorkCancelled{};
        each();
    }
    // Interrupted in a sort, or a wait for another writer's lock given up.
    if (stopping())
        throw WorkCancelled{};
    if (rc != SQLITE_DONE)
        throw DbError(EngineMessage(db));
}

void Query::Reset()
{
    columns_.clear();
    // Swapping with an empty string gives the memory back, which clear() would usually keep.
    std::string().swap(rows_);
    std::vector<quint32>().swap(ends_);
    current_.clear();
    decoded_.clear();
    rowCount_ = 0;
    row_ = 0;
    active_ = false;
}

bool Query::Next()
{
    // Stops one past the end: with 2 rows row_ goes 1, 2, 3 and stays there, so further calls keep
    // returning false.
    if (row_ < rowCount_ + 1)
        ++row_;
    return row_ <= rowCount_;
}

int Query::ColumnOf(const QString& name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Query::OnRow(int column) const
{
    return row_ > 0 && row_ <= rowCount_ && column >= 0 && size_t(column) < current_.size();
}

QByteArrayView Query::ValueUtf8(int column) const
{
    // While streaming, the view points into SQLite's own memory and is good only until the next
    // step.
    if (streaming_) {
        if (column < 0 || size_t(column) >= current_.size())
            return {};
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? QByteArrayView(text, sqlite3_column_bytes(stmt_, column)) : QByteArrayView();
    }
    if (!OnRow(column))
        return {};
    // With the two rows shown in Exec, row 2, column 0 gives at = 2: the field runs from ends_[1]
    // = 2 to ends_[2] = 3, the text c.
    const size_t at = (row_ - 1) * current_.size() + size_t(column);
    const size_t begin = at == 0 ? 0 : ends_[at - 1];
    return QByteArrayView(rows_.data() + begin, qsizetype(ends_[at] - begin));
}

qint64 Query::ValueInt(int column) const
{
    // A stored integer is taken directly while streaming; otherwise the text is parsed, and an
    // empty or non-numeric one gives 0.
    if (streaming_ && column >= 0 && size_t(column) < current_.size() &&
        sqlite3_column_type(stmt_, column) == SQLITE_INTEGER)
        return sqlite3_column_int64(stmt_, column);
    return ValueUtf8(column).toLongLong();
}

QString Query::ValueText(int column) const
{
    // row_ stays 0 while streaming, so the cache below could not notice a new row.
    if (streaming_)
        return QString::fromUtf8(ValueUtf8(column));
    if (!OnRow(column))
        return {};
    // A field is decoded once per row, at its first use. On a new row only the fields used before
    // are cleared; currentRow_ starts at 0, which matches no row.
    if (currentRow_ != row_) {
        for (size_t c = 0; c < current_.size(); ++c)
            if (decoded_[c]) {
                current_[c] = QString();
                decoded_[c] = 0;
            }
        currentRow_ = row_;
    }
    if (!decoded_[column]) {
        current_[column] = QString::fromUtf8(ValueUtf8(column));
        decoded_[column] = 1;
    }
    return current_[column];
}
