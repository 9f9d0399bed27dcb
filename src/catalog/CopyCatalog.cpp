/*
 * Copies the genres, discs and tracks of one catalogue into another that holds no discs. One loop
 * serves all three tables: a table's entry gives the SELECT and the columns to turn into numbers,
 * and the rows go from the source query through a BatchInsert to the target. A row that cannot be
 * stored leaves as an exception before the single commit at the end, so the target changes only
 * when all three tables went through.
 */
#include "catalog/CopyCatalog.h"

#include "catalog/BatchInsert.h"
#include "catalog/CatalogAddress.h"
#include "catalog/ConnectionString.h"
#include "catalog/Database.h"
#include "catalog/OpenCatalog.h"
#include "catalog/Transaction.h"

namespace {

struct Table {
    const char* Name;
    const char* Select;                  // its columns in the table's order, as stored
    std::initializer_list<int> Numbers;  // which of them are integers
};

// CopyCatalog picks the entries by position, so their order matters. Columns count from 0: 1, 5, 6
// and 7 of Tracks are DiscID and the three genre columns, while FileSize stays text.
const Table Tables[] = {
    {"Genres", "SELECT GenreID, GenreText FROM Genres ORDER BY GenreID", {0}},
    {"Discs", "SELECT DiscID, DiscNo, DiscName FROM Discs ORDER BY rowid", {0}},
    {"Tracks",
     "SELECT FileName, DiscID, Artist, Track, Album, Genre1, Genre2, Genre3, FileSize, Path FROM Tracks "
     "ORDER BY rowid",
     {1, 5, 6, 7}},
};

void OpenCatalogue(Connection& conn, const QString& path)
{
    CatalogLists lists;
    const OpenOutcome outcome = OpenCatalogConnection(conn, DataSourceText(path), lists);
    if (outcome != OpenOutcome::Success)
        throw JukoraError(OpenFailureMessage(outcome, path, conn.ServerOpenError()));
}

// A value as the target stores it: integers as numbers, an empty integer as NULL.
QVariant Value(const Query& query, int column, bool number)
{
    const QString text = query.ValueText(column);
    if (!number)
        return text;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}

int CopyTable(Query& source, Connection& target, const Table& table)
{
    source.Prepare(QString::fromUtf8(table.Select));
    source.Exec();
    const int columns = source.ColumnCount();
    QString failure;
    // On a server the handler runs only when a batch comes back, so the loop may read further rows
    // before it sees the failure and stops.
    BatchInsert rows(target, QString::fromUtf8(table.Name), columns,
                     [&](const BatchInsert::Row&, const DbError& e) { failure = e.Message(); });
    int count = 0;
    for (; failure.isEmpty() && source.Next(); ++count) {
        BatchInsert::Row row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.push_back(
                Value(source, c, std::find(table.Numbers.begin(), table.Numbers.end(), c) != table.Numbers.end()));
        rows.Add(std::move(row));
    }
    // The last rows are sent and their failures reported here, so failure can be judged only after
    // this call.
    rows.Flush();
    source.Reset();
    // A copy leaves nothing out: one row that cannot be stored stops it all.
    if (!failure.isEmpty())
        throw DbError(QStringLiteral("%1: %2").arg(QString::fromUtf8(table.Name), failure));
    return count;
}

}  // namespace

CopyCounts CopyCatalog(const QString& from, const QString& to)
{
    Connection source, target;
    OpenCatalogue(source, from);
    OpenCatalogue(target, to);
    Transaction write(target);
    Transaction hold(source);
    Query query(target);
    query.Prepare(QStringLiteral("SELECT count(*) AS Discs FROM Discs"));
    query.Exec();
    if (query.Next() && query.ValueInt(QStringLiteral("Discs")) > 0)
        throw JukoraError(
            QStringLiteral("The catalog %1 holds discs already; a catalog is copied into an empty one only")
                .arg(ShownCatalogPath(to)));
    query.Prepare(QStringLiteral("DELETE FROM Genres"));
    query.Exec();
    query.Prepare(QStringLiteral("DELETE FROM Tracks"));
    query.Exec();
    Query reader(source);
    CopyCounts counts;
    counts.Genres = CopyTable(reader, target, Tables[0]);
    counts.Discs = CopyTable(reader, target, Tables[1]);
    counts.Tracks = CopyTable(reader, target, Tables[2]);
    // The source's transaction is not committed, as nothing was written in it.
    write.Commit();
    return counts;
}
