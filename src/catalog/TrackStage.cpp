/*
 * Holds a scan's tracks in an attached in-memory table until they can be copied into the
 * catalogue. Add collects rows in held_, and Flush writes them, a full batch by one multi-row
 * insert and a smaller rest row by row. Rows and TrackInserter::CopyStaged flush before they read,
 * since count_ includes tracks that are still held. The bound texts live in utf8_, whose buffers
 * must stay unchanged while a statement runs.
 */
#include "catalog/TrackStage.h"

#include "catalog/Database.h"

#include <QScopeGuard>
#include <sqlite3.h>

// Named with its database, because a bare Tracks would be confused with the catalogue's own table.
const char* const TrackStage::Table = "jukora_scan.Tracks";

namespace {

// Read it before the next call on the same connection, which may replace the message.
QString EngineMessage(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

void Exec(sqlite3* db, const QByteArray& sql)
{
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(EngineMessage(db));
}

sqlite3_stmt* Prepare(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        const QString message = EngineMessage(db);
        sqlite3_finalize(stmt);
        throw DbError(message);
    }
    return stmt;
}

QString TextAt(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The byte count is asked for after the text, when it is the length of the UTF-8 form. The
    // QString is a copy, as the engine's pointer does not outlive the next step.
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
}

}  // namespace

int BindUtf8(sqlite3_stmt* stmt, int index, const QString& text, QByteArray& buffer)
{
    const qsizetype n = text.size();
    buffer.resize(n);
    const QChar* from = text.constData();
    char* to = buffer.data();
    for (qsizetype i = 0; i < n; ++i) {
        // The first character beyond ASCII abandons the bytes written so far and converts the
        // whole text: "Café" stops at its fourth character and becomes 5 bytes. The loop has to
        // end there, as the pointer into the old buffer no longer holds.
        if (from[i].unicode() >= 0x80) {
            buffer = text.toUtf8();
            break;
        }
        to[i] = char(from[i].unicode());
    }
    // An empty text is stored as an empty text, never NULL.
    return sqlite3_bind_text(stmt, index, buffer.isEmpty() ? "" : buffer.constData(), int(buffer.size()),
                             SQLITE_STATIC);
}

TrackStage::TrackStage(Connection& conn) : db_(conn.Handle())
{
    if (!db_)
        throw DbError(QStringLiteral("The catalog is not open"));
    // A database in memory of this connection alone, so that neither the
    // catalogue's lock nor its temporary store (where large sorts spill) is
    // touched. Columns without a type keep every value as it was bound;
    // [Tracks] gives them its own types when they are copied in.
    sqlite3_exec(db_, "DETACH DATABASE jukora_scan", nullptr, nullptr, nullptr);
    // The DETACH before it clears a stage left attached under this name; its result is ignored
    // because normally there is none.
    Exec(db_, "ATTACH DATABASE ':memory:' AS jukora_scan");
    // A constructor that throws gets no destructor call, so the database must be detached here.
    try {
        Exec(db_, QByteArray("CREATE TABLE ") + Table +
                      " (FileName, Artist, Track, Album, Genre1, Genre2, Genre3, FileSize, Path)");
        const QByteArray row = "(?, ?, ?, ?, ?, ?, ?, ?, ?)";
        const QByteArray insert = QByteArray("INSERT INTO ") + Table + " VALUES ";
        QByteArray rows = row;
        // Starts at 1 because rows already holds one group. 64 groups of 9 values make 576
        // parameters.
        for (int i = 1; i < Batch; ++i)
            rows += ", " + row;
        insert_ = Prepare(db_, insert + row);
        batch_ = Prepare(db_, insert + rows);
        held_.reserve(Batch);
    } catch (...) {
        sqlite3_finalize(insert_);
        sqlite3_exec(db_, "DETACH DATABASE jukora_scan", nullptr, nullptr, nullptr);
        throw;
    }
}

TrackStage::~TrackStage()
{
    // The statements go before the database they refer to. Tracks still held are dropped with it.
    sqlite3_finalize(insert_);
    sqlite3_finalize(batch_);
    sqlite3_exec(db_, "DETACH DATABASE jukora_scan", nullptr, nullptr, nullptr);
}

// Takes nine parameters from first on and six buffers; DiscID has no column here. Binding stops at
// the first error.
int TrackStage::BindRow(sqlite3_stmt* stmt, int first, const TrackRow& row, QByteArray* utf8)
{
    int rc = BindUtf8(stmt, first, row.FileName, utf8[0]);
    const QString* texts[] = {&row.Artist, &row.Track, &row.Album};
    for (int i = 0; i < 3 && rc == SQLITE_OK; ++i)
        rc = BindUtf8(stmt, first + 1 + i, *texts[i], utf8[1 + i]);
    const int genres[] = {row.Genre1, row.Genre2, row.Genre3};
    for (int i = 0; i < 3 && rc == SQLITE_OK; ++i)
        rc = sqlite3_bind_int64(stmt, first + 4 + i, genres[i]);
    if (rc == SQLITE_OK)
        rc = BindUtf8(stmt, first + 7, row.FileSize, utf8[4]);
    if (rc == SQLITE_OK)
        rc = BindUtf8(stmt, first + 8, row.Path, utf8[5]);
    return rc;
}

void TrackStage::Run(sqlite3_stmt* stmt) const
{
    const int rc = sqlite3_step(stmt);
    const QString message = rc == SQLITE_DONE ? QString() : EngineMessage(db_);
    // Resets after a failure too, so that the statement can be bound again.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        throw DbError(message);
}

void TrackStage::Add(const TrackRow& row)
{
    held_.push_back(row);
    ++count_;
    // Flushing at exactly 64 keeps held_ from growing past a batch: after 130 tracks, 128 are in
    // the table and 2 are held.
    if (held_.size() == Batch)
        Flush();
}

void TrackStage::Flush() const
{
    // The held tracks are given up whatever happens: a batch that fails is the caller's error.
    const auto release = qScopeGuard([this] { held_.clear(); });
    if (held_.size() == Batch) {
        int rc = SQLITE_OK;
        // Track i starts at parameter 1 + 9 * i and buffer 6 * i, so the second track has
        // parameters 10 to 18 and buffers 6 to 11. No buffer is shared, because all 64 tracks are
        // bound before the one run.
        for (int i = 0; i < Batch && rc == SQLITE_OK; ++i)
            rc = BindRow(batch_, 1 + 9 * i, held_[i], utf8_ + Texts * i);
        if (rc != SQLITE_OK)
            throw DbError(EngineMessage(db_));
        Run(batch_);
        return;
    }
    // Fewer than 64 are left, possibly none. Each runs before the next is bound, so the first six
    // buffers serve them all.
    for (const TrackRow& row : held_) {
        if (BindRow(insert_, 1, row, utf8_) != SQLITE_OK)
            throw DbError(EngineMessage(db_));
        Run(insert_);
    }
}

std::vector<TrackRow> TrackStage::Rows(int first, int last) const
{
    Flush();
    // SELECT * returns the columns in the order of the CREATE TABLE, which the indexes below rely
    // on. Rowids count up from 1 as tracks are added, so they match the numbers Add gives.
    sqlite3_stmt* stmt =
        Prepare(db_, QByteArray("SELECT * FROM ") + Table + " WHERE rowid BETWEEN ? AND ? ORDER BY rowid");
    sqlite3_bind_int(stmt, 1, first);
    sqlite3_bind_int(stmt, 2, last);
    std::vector<TrackRow> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rows.push_back({TextAt(stmt, 0), 0, TextAt(stmt, 1), TextAt(stmt, 2), TextAt(stmt, 3),
                        sqlite3_column_int(stmt, 4), sqlite3_column_int(stmt, 5), sqlite3_column_int(stmt, 6),
                        TextAt(stmt, 7), TextAt(stmt, 8)});
    // The loop also ends on an error, so anything but SQLITE_DONE must throw, or a partial list
    // would pass for the whole range.
    const QString message = rc == SQLITE_DONE ? QString() : EngineMessage(db_);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw DbError(message);
    return rows;
}
