#pragma once

#include <QString>

// Lays out the catalogue's tables and genre rows in an existing, empty
// database on a server. Throws JukoraError when the database cannot be
// reached, is not of the "C" character type and UTF-8, or holds the tables
// already (they are never replaced).
void CreateServerCatalog(const QString& address);

// The tables of a server catalogue. Text columns are case-blind (citext) in
// the "C" collation of a "C" database: A to Z fold to a to z, every other
// character compares by its UTF-8 bytes, exactly as the file's NOCASE.
// Discs and Tracks get a last column, rowid, numbered as rows are stored: the
// grid's last sort key, as SQLite's own rowid is for a file; positional
// inserts leave it to the server.
extern const char* const ServerSchemaStatements[];
