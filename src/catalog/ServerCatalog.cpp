/*
 * Creates a catalogue in a PostgreSQL database. It connects, then inside one transaction looks for
 * existing catalogue tables, checks the database's character type and encoding, creates the schema
 * and fills in the genres. The commit comes last, because PostgreSQL creates tables
 * transactionally and keeps none of them without it. Errors leave as JukoraError with the
 * catalogue's shown path in the text.
 */
#include "catalog/ServerCatalog.h"

#include "catalog/CatalogAddress.h"
#include "catalog/ConnectionString.h"
#include "catalog/Database.h"
#include "catalog/Id3Genres.h"
#include "catalog/NewCatalog.h"
#include "catalog/Transaction.h"

// Begins with a blank because the compiler joins it directly to the column name before it.
#define CASE_BLIND " citext COLLATE \"C\""

// Run in this order: the extension first, since the tables use its citext type, and each table
// before its indexes. The closing nullptr ends the loop in LayOut and must stay last.
const char* const ServerSchemaStatements[] = {
    "CREATE EXTENSION IF NOT EXISTS citext",
    "CREATE TABLE Discs (DiscID integer, DiscNo" CASE_BLIND ", DiscName" CASE_BLIND
    ", rowid bigint GENERATED ALWAYS AS IDENTITY)",
    "CREATE TABLE Tracks (FileName" CASE_BLIND ", DiscID integer, Artist" CASE_BLIND ", Track" CASE_BLIND
    ", Album" CASE_BLIND ", Genre1 integer, Genre2 integer, Genre3 integer, FileSize" CASE_BLIND ", Path" CASE_BLIND
    ", rowid bigint GENERATED ALWAYS AS IDENTITY)",
    "CREATE TABLE Genres (GenreID integer, GenreText" CASE_BLIND ")",
    "CREATE INDEX TracksByDisc ON Tracks (DiscID)",
    "CREATE INDEX DiscsById ON Discs (DiscID)",
    "CREATE INDEX DiscsByNo ON Discs (DiscNo)",
    "CREATE INDEX DiscsByName ON Discs (DiscName)",
    nullptr,
};

namespace {

bool HoldsCatalogTables(Query& query)
{
    // The names are in lower case because the unquoted names in the CREATE statements fold to it.
    // One of the three tables is enough to count as a catalogue, and only the schema where
    // unqualified new tables would go is searched.
    query.Prepare(
        QStringLiteral("SELECT count(*) AS Found FROM pg_catalog.pg_tables WHERE schemaname = current_schema() "
                       "AND tablename IN ('discs', 'tracks', 'genres')"));
    query.Exec();
    return query.Next() && query.ValueInt(QStringLiteral("Found")) > 0;
}

// The case-blind type folds text by the database's character type: only in
// the "C" one does it fold A to Z alone, as the file does. UTF-8 keeps every
// name as it was typed.
void CheckLocale(Query& query, const QString& address)
{
    query.Prepare(QStringLiteral(
        "SELECT datctype AS CType, pg_encoding_to_char(encoding) AS Encoding FROM pg_catalog.pg_database "
        "WHERE datname = current_database()"));
    query.Exec();
    query.Next();
    const QString ctype = query.ValueText(QStringLiteral("CType"));
    const QString encoding = query.ValueText(QStringLiteral("Encoding"));
    // POSIX is another name for the C locale, so both are accepted.
    if ((ctype == QLatin1String("C") || ctype == QLatin1String("POSIX")) && encoding == QLatin1String("UTF8"))
        return;
    // One arg call fills all three places in a single pass, so a "%2" inside the address is not
    // filled in turn.
    throw JukoraError(QStringLiteral("The database %1 has the character type %2 and the encoding %3; a catalog needs "
                                     "the character type C and the encoding UTF8, so that names compare as in a "
                                     "catalog file. Create it with: createdb --template=template0 --encoding=UTF8 "
                                     "--locale=C --owner=ROLE DATABASE")
                          .arg(ShownCatalogPath(address), ctype, encoding));
}

void LayOut(Connection& conn, const QString& address)
{
    // The write lock keeps two "new" at once from both laying out tables.
    Transaction tx(conn);
    Query query(conn);
    // Comes before the locale check, so a database that holds a catalogue is reported as such
    // whatever its locale.
    if (HoldsCatalogTables(query))
        throw CatalogExistsError(
            QStringLiteral("The database %1 holds a catalog already").arg(ShownCatalogPath(address)));
    CheckLocale(query, address);
    for (const char* const* sql = ServerSchemaStatements; *sql; ++sql) {
        query.Prepare(QString::fromUtf8(*sql));
        query.Exec();
    }
    const QStringList& names = Id3GenreNames();
    // A genre's GenreID is its position in the list, counted from 0.
    for (int id = 0; id < names.size(); ++id) {
        query.Prepare(QStringLiteral("INSERT INTO Genres VALUES (?, ?)"));
        query.Bind(id);
        query.Bind(names[id]);
        query.Exec();
    }
    tx.Commit();
}

}  // namespace

void CreateServerCatalog(const QString& address)
{
    Connection conn;
    conn.SetConnectionString(DataSourceText(address));
    try {
        conn.Open();
        LayOut(conn, address);
    } catch (const CatalogExistsError&) {
        // Handlers are tried in order, so this one must precede the JukoraError one; callers then
        // still get the distinct type and its unwrapped message.
        throw;
    } catch (const JukoraError& e) {
        throw JukoraError(
            QStringLiteral("Unable to create the catalog %1: %2").arg(ShownCatalogPath(address), e.Message()));
    }
}
