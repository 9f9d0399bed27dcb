/*
 * Runs the catalogue's SQL over one libpq connection and turns failures into DbError. Run sends a
 * text with parameters through Execute, which prepares texts that come back; Begin opens a
 * transaction and takes the write lock, which Commit or Rollback gives up. SendInSavepoint leaves
 * a statement under way in pipeline mode, so CollectSent must follow before anything else is
 * executed. Errors meet in Fail, which uses inTransaction_ and committing_ to tell what a lost
 * connection means for the work.
 */
#include "server/PgConnection.h"

#include "catalog/Database.h"

#include <chrono>
#include <libpq-fe.h>
#include <limits>
#include <memory>
#include <thread>
#include <utility>

namespace {

// The catalogue's write lock: one transaction-level advisory lock that every
// writer takes first, whichever computer it runs on.
constexpr const char* WriteLockStatement = "SELECT pg_advisory_xact_lock(7418915302147616001)";
// Must name the same number as WriteLockStatement, or writers that poll and writers that block
// would not shut each other out.
constexpr const char* TryWriteLockStatement = "SELECT pg_try_advisory_xact_lock(7418915302147616001)";

// More kept statements than any operation uses; beyond it they are dropped.
constexpr size_t MaxPrepared = 64;

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// libpq ends its messages with a line break, hence the trimming.
QString ServerText(const char* text) { return QString::fromUtf8(text).trimmed(); }

// Values travel as text. A bool becomes 1 or 0 because the server reads these for boolean and
// integer columns alike, while QVariant's "true" would fail for an integer.
QByteArray ParameterText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    return v.toString().toUtf8();
}

}  // namespace

// Parsing by libpq finds the password in both forms of address, key=value and URI, without
// connecting. No defaults are filled in, so a password from the environment does not count.
void RefusePasswordInAddress(const QString& conninfo)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    if (!options) {
        const QString message = error ? ServerText(error) : QStringLiteral("out of memory");
        PQfreemem(error);
        throw DbError(message);
    }
    bool password = false;
    // The array ends at an entry without a keyword. An empty password passes as none.
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (qstrcmp(o->keyword, "password") == 0 && o->val && *o->val)
            password = true;
    PQconninfoFree(options);
    if (password)
        throw DbError(QStringLiteral(
            "The catalog's address holds a password. Keep the password out of the settings: write it into "
            "~/.pgpass (or the file that PGPASSFILE names), and leave it out of the address"));
}

PgConnection::~PgConnection() { Close(); }

void PgConnection::Open(const QString& conninfo)
{
    // Comes first, so after a refused address or a failed attempt the object is closed, not still
    // on the old server.
    Close();
    RefusePasswordInAddress(conninfo);
    // A server that does not answer is given up after a while (the address
    // may set its own connect_timeout); the server's messages are read as
    // UTF-8 whatever the machine's locale.
    const QByteArray info = conninfo.toUtf8();
    // The address is expanded where dbname stands, and a later keyword beats an earlier one: the
    // address can override connect_timeout, but not client_encoding or application_name.
    const char* keywords[] = {"connect_timeout", "dbname", "client_encoding", "application_name", nullptr};
    const char* values[] = {"15", info.constData(), "UTF8", "Jukora Cataloger", nullptr};
    PGconn* conn = PQconnectdbParams(keywords, values, 1);
    if (!conn)
        throw DbError(QStringLiteral("out of memory"));
    // A failed attempt still returns an object that must be finished, and its message has to be
    // copied before that.
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString message = ServerText(PQerrorMessage(conn));
        PQfinish(conn);
        throw DbError(message);
    }
    conn_ = conn;
}

void PgConnection::Close()
{
    if (conn_)
        PQfinish(conn_);
    conn_ = nullptr;
    // Prepared statements belong to the server session and end with it, so their names must not
    // outlive the connection.
    prepared_.clear();
    inTransaction_ = false;
}

QString PgConnection::DatabaseName() const { return conn_ ? QString::fromUtf8(PQdb(conn_)) : QString(); }

bool PgConnection::InTransaction() const
{
    if (!conn_)
        return false;
    // Asked of libpq rather than of inTransaction_: a failed transaction still counts, since it
    // awaits its rollback, while a lost connection reports an unknown status and gives false.
    const PGTransactionStatusType status = PQtransactionStatus(conn_);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

void PgConnection::Fail(PGresult* result)
{
    const QString text = ServerText(result ? PQresultErrorMessage(result) : PQerrorMessage(conn_));
    // Cleared on every way out, so a later failure is not taken for a lost COMMIT.
    const bool committing = std::exchange(committing_, false);
    // With the connection alive only the statement failed; inTransaction_ stays as it is and the
    // caller still has to roll back.
    if (PQstatus(conn_) == CONNECTION_OK)
        throw DbError(text);
    const bool wasInTransaction = inTransaction_;
    inTransaction_ = false;
    prepared_.clear();
    // COMMIT reached the server, its answer did not: the change may be stored.
    if (committing) {
        // Remembered until Reconnect reaches the server again, which then sets reloadDue_ for
        // TakeReloadDue.
        outcomeUnknown_ = true;
        throw DbError(QStringLiteral("The connection to the catalog server was lost while the change was being "
                                     "committed; it may have been stored. Reload to see."));
    }
    throw DbError(QStringLiteral("The connection to the catalog server was lost: ") + text +
                  (wasInTransaction ? QStringLiteral("\nNothing of the unfinished change was stored.") : QString()));
}

void PgConnection::Reconnect()
{
    // A server restarted between two operations: start afresh, unless a
    // transaction was under way (the caller then learns that it is gone).
    if (PQstatus(conn_) == CONNECTION_OK || inTransaction_)
        return;
    prepared_.clear();
    // A reset that fails is not reported here: the next statement fails on the dead connection and
    // goes through Fail. outcomeUnknown_ then stays set for the next try.
    PQreset(conn_);
    if (outcomeUnknown_ && PQstatus(conn_) == CONNECTION_OK) {
        outcomeUnknown_ = false;
        reloadDue_ = true;
    }
}

// Returns the result unchecked, and the caller must clear it. A text's first call runs unprepared,
// the second prepares it under a new name and runs that, and later calls go straight to the kept
// name.
PGresult* PgConnection::Execute(const QByteArray& sql, const std::vector<const char*>& pointers)
{
    const int n = int(pointers.size());
    const QString key = QString::fromUtf8(sql);
    auto found = prepared_.find(key);
    if (found == prepared_.end()) {
        if (prepared_.size() >= MaxPrepared) {
            // Drops the statements on the server and here together, use counts included. nextName_
            // runs on, so no name is used twice.
            ExecQuietly("DEALLOCATE ALL");
            prepared_.clear();
        }
        found = prepared_.emplace(key, Prepared{}).first;
    }
    Prepared& p = found->second;
    // A statement met once runs at once; met again, it is prepared and kept.
    if (++p.Uses < 2)
        return PQexecParams(conn_, sql.constData(), n, nullptr, pointers.data(), nullptr, nullptr, 0);
    if (p.Name.isEmpty()) {
        const QByteArray name = "jukora_" + QByteArray::number(++nextName_);
        Result prepared(PQprepare(conn_, name.constData(), sql.constData(), n, nullptr));
        if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
            // Forgets the text, so it starts over as unmet; p refers to the erased entry and must
            // not be used after this. The error result goes to Run, which reports it.
            prepared_.erase(found);
            return prepared.release();
        }
        p.Name = name;
    }
    return PQexecPrepared(conn_, p.Name.constData(), n, pointers.data(), nullptr, nullptr, 0);
}

namespace {

// Pointers point into Values, so the object must live until libpq has taken the parameters. A null
// variant gets a null pointer, which keeps NULL apart from an empty text.
struct Parameters {
    std::vector<QByteArray> Values;
    std::vector<const char*> Pointers;

    explicit Parameters(const std::vector<QVariant>& params)
    {
        Values.reserve(params.size());
        for (const QVariant& v : params)
            Values.push_back(ParameterText(v));
        // libpq takes a null pointer for NULL.
        for (size_t i = 0; i < params.size(); ++i)
            Pointers.push_back(params[i].isNull() ? nullptr : Values[i].constData());
    }
};

}  // namespace

// Prepares at the first use, unlike Execute, but shares its map, so a text already kept there is
// not prepared again.
QByteArray PgConnection::PreparedName(const QString& text, int parameters)
{
    Prepared& p = prepared_[text];
    if (p.Name.isEmpty()) {
        const QByteArray name = "jukora_" + QByteArray::number(++nextName_);
        Result prepared(PQprepare(conn_, name.constData(), text.toUtf8().constData(), parameters, nullptr));
        if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
            // Before Fail, which throws: an entry for a statement that the server refused must not
            // stay behind.
            prepared_.erase(text);
            Fail(prepared.get());
        }
        p.Name = name;
    }
    return p.Name;
}

void PgConnection::SendInSavepoint(const QString& text, const std::vector<QVariant>& params)
{
    if (!conn_ || !inTransaction_)
        throw DbError(QStringLiteral("The catalog has no transaction under way"));
    const Parameters p(params);
    // Prepared before pipeline mode is entered, because libpq refuses the blocking PQprepare
    // inside it.
    const QByteArray name = PreparedName(text, int(p.Pointers.size()));
    // Three statements go out without waiting for an answer. The savepoint confines a failure to
    // the middle one, so the rest of the transaction can survive it; the sync marks where
    // CollectSent stops reading.
    const bool sent =
        PQenterPipelineMode(conn_) == 1 &&
        PQsendQueryParams(conn_, "SAVEPOINT jukora_sent", 0, nullptr, nullptr, nullptr, nullptr, 0) &&
        PQsendQueryPrepared(conn_, name.constData(), int(p.Pointers.size()), p.Pointers.data(), nullptr, nullptr, 0) &&
        PQsendQueryParams(conn_, "RELEASE jukora_sent", 0, nullptr, nullptr, nullptr, nullptr, 0) &&
        PQpipelineSync(conn_) == 1;
    if (!sent) {
        PQexitPipelineMode(conn_);
        Fail();
    }
    sent_ = true;
}

// True when nothing was sent or the statement succeeded. False means that it failed and was
// undone, with the transaction still usable; a lost connection throws instead.
bool PgConnection::CollectSent(QString* error)
{
    if (!sent_)
        return true;
    sent_ = false;
    QString failure;
    // The results of the three statements, each closed by a null, then the sync.
    for (;;) {
        Result r(PQgetResult(conn_));
        if (!r) {
            // A null normally just ends one statement's results. On a dead connection nulls would
            // come forever and the sync never.
            if (PQstatus(conn_) != CONNECTION_OK)
                break;
            continue;
        }
        const ExecStatusType status = PQresultStatus(r.get());
        if (status == PGRES_PIPELINE_SYNC)
            break;
        // The first failure is the cause. If the middle statement fails, the RELEASE after it is
        // reported as aborted, not as an error of its own.
        if (status == PGRES_FATAL_ERROR && failure.isEmpty())
            failure = ServerText(PQresultErrorMessage(r.get()));
    }
    // ExecQuietly below uses PQexec, which does not work in pipeline mode.
    PQexitPipelineMode(conn_);
    if (PQstatus(conn_) != CONNECTION_OK)
        Fail();
    if (failure.isEmpty())
        return true;
    // The failed statement kept its RELEASE from running, so the savepoint still stands: rolling
    // back to it revives the transaction, and releasing it frees the name for the next send.
    if (!ExecQuietly("ROLLBACK TO jukora_sent") || !ExecQuietly("RELEASE jukora_sent"))
        Fail();
    if (error)
        *error = failure;
    return false;
}

void PgConnection::Run(const QString& text, const std::vector<QVariant>& params, Rows* rows)
{
    if (!conn_)
        throw DbError(QStringLiteral("The catalog is not open"));
    Reconnect();
    const Parameters p(params);
    Result result(Execute(text.toUtf8(), p.Pointers));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        Fail(result.get());
    if (!rows)
        return;
    PGresult* r = result.get();
    const int nColumns = PQnfields(r);
    const int nRows = PQntuples(r);
    for (int c = 0; c < nColumns; ++c)
        rows->Columns << QString::fromUtf8(PQfname(r, c));
    // One end per cell, row by row; a cell starts where the one before it ends. The cells "ab", ""
    // and "c" give Text "abc" and Ends 2, 2, 3. A NULL has length 0 and reads like an empty text.
    rows->Ends.reserve(size_t(nRows) * size_t(nColumns));
    for (int row = 0; row < nRows; ++row) {
        for (int c = 0; c < nColumns; ++c) {
            rows->Text.append(PQgetvalue(r, row, c), size_t(PQgetlength(r, row, c)));
            // Ends holds 32-bit offsets, which a longer text would wrap.
            if (rows->Text.size() > std::numeric_limits<quint32>::max())
                throw DbError(QStringLiteral("The result of the query is too large"));
            rows->Ends.push_back(quint32(rows->Text.size()));
        }
    }
    rows->Count = size_t(nRows);
}

void PgConnection::Exec(const char* sql)
{
    if (!conn_)
        throw DbError(QStringLiteral("The catalog is not open"));
    Result result(PQexec(conn_, sql));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        Fail(result.get());
}

// Reports failure by its result alone, so Rollback can use it where throwing is not allowed.
bool PgConnection::ExecQuietly(const char* sql) noexcept
{
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK)
        return false;
    Result result(PQexec(conn_, sql));
    const ExecStatusType status = PQresultStatus(result.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

void PgConnection::Begin()
{
    if (!conn_)
        throw DbError(QStringLiteral("The catalog is not open"));
    Reconnect();
    Exec("BEGIN");
    // Set before the lock is asked for, so a connection lost during the wait is reported as a lost
    // transaction and not silently reopened.
    inTransaction_ = true;
    if (!lockWaitCancelled_) {
        // Blocks in the server until the other writer's transaction ends.
        Exec(WriteLockStatement);
        return;
    }
    // Asked again and again, so that Cancel ends the wait at once.
    for (;;) {
        Result r(PQexec(conn_, TryWriteLockStatement));
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
            Fail(r.get());
        if (qstrcmp(PQgetvalue(r.get(), 0, 0), "t") == 0)
            return;
        // Asked only after a failed try, so a free lock is taken without consulting it. The
        // transaction is still open when this throws; Rollback ends it.
        if (lockWaitCancelled_())
            throw DbError(QStringLiteral("Another computer is writing to the catalog; the wait for it was cancelled"));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void PgConnection::Commit()
{
    // The server answers COMMIT of a failed transaction by rolling it back.
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR) {
        Rollback();
        throw DbError(QStringLiteral("A statement of the transaction failed; nothing of it was stored"));
    }
    committing_ = true;
    // When this throws, the two lines below are skipped. Fail has cleared committing_ by then, and
    // inTransaction_ too if the connection is gone.
    Exec("COMMIT");
    committing_ = false;
    inTransaction_ = false;
}

void PgConnection::Rollback() noexcept
{
    // The outcome may be ignored: if the connection is lost, the server drops the unfinished
    // transaction, and the write lock with it, by itself.
    ExecQuietly("ROLLBACK");
    inTransaction_ = false;
}

// The engine's one entry, looked up by name when the library is loaded.
extern "C" __attribute__((visibility("default"))) ServerConnection* JukoraNewServerConnection()
{
    // The caller owns the object, which starts unconnected until Open.
    return new PgConnection();
}
