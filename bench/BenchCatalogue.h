/*
 * Fills a new catalogue with made-up tracks straight through the SQLite C interface, on top of the
 * tables that CreateEmptyCatalog lays out. The discs go in first, then the tracks through one
 * prepared statement that is bound, stepped and reset for each row. Every value follows from the
 * track's index, so the same count and shape always give the same rows.
 */
#pragma once
// Catalogues for the benchmarks, made in code: 20 discs, folders two deep
// below an artist (500 tracks an artist, 12 an album), or one folder of
// every track. Beyond 99,999 rows the same shape simply goes on.
#include "catalog/NewCatalog.h"

#include <QString>
#include <sqlite3.h>
#include <string>

enum class BenchShape { ManyFolders, OneFolder };

inline void MakeBenchCatalogue(const QString& path, int tracks, BenchShape shape = BenchShape::ManyFolders)
{
    CreateEmptyCatalog(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // One transaction spans all the inserts; without it SQLite would commit each row by itself,
    // which is far slower.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int d = 1; d <= 20; ++d) {
        const std::string sql = "INSERT INTO Discs VALUES (" + std::to_string(d) + ", 'id" + std::to_string(d) +
                                "', 'Disc " + std::to_string(d) + "')";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Tracks VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1, &st, nullptr);
    for (int i = 0; i < tracks; ++i) {
        const std::string name = "Track " + std::to_string(i) + ".mp3";
        // Track 1234 goes to ":\Artist 2\Album 102\" on disc 15 (1 + 1234 % 20). As the disc
        // changes with each track, one album's folder appears on up to twelve discs.
        const std::string folder = shape == BenchShape::OneFolder ? ":\\Music\\All\\"
                                                                  : ":\\Artist " + std::to_string(i / 500) +
                                                                        "\\Album " + std::to_string(i / 12) + "\\";
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        // SQLITE_TRANSIENT makes SQLite copy the text, which the temporaries bound below need:
        // they are gone before the step.
        sqlite3_bind_int(st, 2, 1 + i % 20);
        sqlite3_bind_text(st, 3, ("Artist " + std::to_string(i / 500)).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, ("Title " + std::to_string(i)).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, ("Album " + std::to_string(i / 12)).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 6, i % 150);
        sqlite3_bind_int(st, 7, -1);
        sqlite3_bind_int(st, 8, -1);
        sqlite3_bind_text(st, 9, "  4094 Kb", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 10, folder.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
