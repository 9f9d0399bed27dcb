#pragma once

#include <QString>
#include <optional>

// Where a catalogue lives: a file, or a database on a PostgreSQL server named
// by a connection URI (postgresql://... or postgres://...). A connection text
// names the server by such a URI as its Data Source, or by the key
// "Provider=PostgreSQL" with any address libpq accepts as the Data Source
// (a URI, "key=value" pairs, or a bare database name).
bool IsServerAddress(const QString& catalogPath);

// The libpq address of a connection text that names a server; nullopt for a file.
std::optional<QString> ServerConnInfo(const QString& connectionText);

class Connection;

// The name the window title shows: a file's name without its folder, the
// database's name for a catalogue on a server.
QString CatalogDisplayName(const Connection& conn, const QString& catalogPath);

// The address as messages show it: a password in it is masked.
QString ShownCatalogPath(const QString& catalogPath);
