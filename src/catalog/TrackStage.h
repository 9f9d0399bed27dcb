#pragma once

#include "catalog/TrackInserter.h"

#include <QByteArray>
#include <vector>

class Connection;
struct sqlite3;
struct sqlite3_stmt;

// The named tracks of a scan of a catalogue file, kept while the disc is
// walked in a table of a database in memory attached to the scan's
// connection: it belongs to this connection alone, so filling it takes no
// lock on the catalogue. Under the write lock TrackInserter copies it into
// [Tracks] in a few statements.
class TrackStage {
public:
    // Throws DbError.
    explicit TrackStage(Connection& conn);
    // Drops the table.
    ~TrackStage();
    TrackStage(const TrackStage&) = delete;
    TrackStage& operator=(const TrackStage&) = delete;

    static const char* const Table;  // its name, with its database's

    // Keeps a track (its DiscID is decided later); the n-th kept is row n.
    // The tracks go into the table a batch at a time, since each statement
    // costs the engine a transaction of its own. Throws DbError.
    void Add(const TrackRow& row);
    int Count() const { return count_; }
    // Puts the tracks still held back into the table, as Rows does first and
    // a copy out of the table must. Throws DbError.
    void Flush() const;
    // Rows first to last as they were kept, for writing them one by one.
    std::vector<TrackRow> Rows(int first, int last) const;

private:
    static constexpr int Batch = 64;  // tracks a statement
    static constexpr int Texts = 6;   // of a track

    // Binds a track's values from `first`, its texts into `utf8`; the engine's result.
    static int BindRow(sqlite3_stmt* stmt, int first, const TrackRow& row, QByteArray* utf8);
    // Runs a bound statement and resets it. Throws DbError.
    void Run(sqlite3_stmt* stmt) const;

    sqlite3* db_;
    sqlite3_stmt* insert_ = nullptr;  // one track
    sqlite3_stmt* batch_ = nullptr;   // a whole batch
    int count_ = 0;
    mutable std::vector<TrackRow> held_;      // kept, not yet in the table
    mutable QByteArray utf8_[Batch * Texts];  // the texts bound until the statement's reset
};

// Binds text as UTF-8 kept in buffer, which must outlive the statement's
// run: no QVariant and no allocation for the usual ASCII texts. Returns the
// engine's result code.
int BindUtf8(sqlite3_stmt* stmt, int index, const QString& text, QByteArray& buffer);
