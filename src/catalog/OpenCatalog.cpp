/*
 * Opens a catalogue and accepts it only if its Genres table can be read, reporting an outcome
 * instead of letting standard exceptions out. The same outcome is later turned into the message
 * for the user.
 */
#include "catalog/OpenCatalog.h"

#include "catalog/CatalogAddress.h"

namespace {

bool Connect(Connection& conn, const QString& connectionText)
{
    try {
        conn.SetConnectionString(connectionText);
        conn.Open();
        return true;
    } catch (const std::exception&) {
        // Leaves the connection closed after a failed attempt; the exception's text is dropped and
        // the caller learns only that it failed.
        conn.Close();
        return false;
    }
}

// Reads the whole Genres table into the lists; throws DbError when the
// table cannot be read or lacks one of the two columns.
void LoadGenres(Connection& conn, CatalogLists& lists)
{
    Query query(conn);
    query.Prepare(QStringLiteral("SELECT * FROM Genres ORDER BY GenreText"));
    query.Exec();
    const int text = query.ColumnOf(QStringLiteral("GenreText"));
    const int id = query.ColumnOf(QStringLiteral("GenreID"));
    // Checked before the loop because ValueText gives empty text for an unknown column, which
    // would fill the lists with blanks.
    if (text < 0 || id < 0)
        throw DbError(QStringLiteral("The Genres table lacks GenreText or GenreID"));
    while (query.Next()) {
        // Both lists grow together, so one index serves a genre's name and its id; the order is by
        // name, not by GenreID.
        lists.GenreNames << query.ValueText(text);
        lists.GenreIds << query.ValueText(id);
    }
}

}  // namespace

OpenOutcome OpenCatalogConnection(Connection& conn, const QString& connectionText, CatalogLists& lists)
{
    conn.Close();
    if (!Connect(conn, connectionText))
        return OpenOutcome::CannotConnect;
    lists.FileTypes = QStringList{"CDA", "MP3", "WAV", "APP", "FLAC", "OGG", "OPUS", "M4A", "WMA"};
    // Emptied so that reopening does not append to the former genres; a failed connect returns
    // earlier and leaves the lists untouched.
    lists.GenreNames.clear();
    lists.GenreIds.clear();
    try {
        LoadGenres(conn, lists);
    } catch (const std::exception&) {
        // The connection stays open here, unlike after a failed connect.
        return OpenOutcome::WrongFormat;
    }
    return OpenOutcome::Success;
}

QString OpenFailureMessage(OpenOutcome outcome, const QString& catalogPath, const QString& serverText)
{
    const QString shown = ShownCatalogPath(catalogPath);
    switch (outcome) {
    case OpenOutcome::Success:
        break;
    case OpenOutcome::CannotConnect:
        return QStringLiteral("Unable to connect to the catalog ") + shown +
               (serverText.isEmpty() ? QString() : QStringLiteral("\n") + serverText);
    case OpenOutcome::WrongFormat:
        return QStringLiteral("Catalog (") + shown + QStringLiteral(") is not of the correct format - Unable to open");
    }
    return QString();
}
