#pragma once

#include "scan/TrackInserter.h"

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
    // Throws DbError.
    void Add(const TrackRow& row);
    int Count() const { return count_; }
    // Rows first to last as they were kept, for writing them one by one.
    std::vector<TrackRow> Rows(int first, int last) const;

private:
    sqlite3* db_;
    sqlite3_stmt* insert_ = nullptr;
    int count_ = 0;
    QByteArray utf8_[6];  // the texts bound to insert_ until its reset
};

// Binds text as UTF-8 kept in buffer, which must outlive the statement's
// run: no QVariant and no allocation for the usual ASCII texts. Returns the
// engine's result code.
int BindUtf8(sqlite3_stmt* stmt, int index, const QString& text, QByteArray& buffer);
