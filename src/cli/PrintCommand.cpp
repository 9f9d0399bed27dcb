/*
 * Writes a PDF listing of the whole catalogue or of a search's results. The options and the output
 * file are checked before the catalogue is opened. A search fills a second grid through
 * SearchCommandCatalog, otherwise the catalogue's own grid is loaded in the order asked for, path
 * order included. Both branches meet in a PrintSource that points at the grid to print and at the
 * one column layout they share.
 */
#include "catalog/CatalogAddress.h"
#include "cli/Commands.h"
#include "cli/FindCommand.h"
#include "output/print/PdfListing.h"

int RunPrintCommandLine(CliContext& context, const QStringList& args)
{
    const CliCommand& self = *FindCliCommand(QStringLiteral("print"));
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("pdf"), QStringLiteral("Write the listing to FILE as A4 pages."),
                      QStringLiteral("FILE")});
    AddSortOptions(parser);
    AddFindOptions(parser);
    if (const auto status = ParseCommandLine(context, self, parser, args))
        return *status;
    if (!parser.positionalArguments().isEmpty())
        return UsageError(context.Err,
                          QStringLiteral("unknown argument to print: ") + parser.positionalArguments()[0], &self);
    const QString file = parser.value(QStringLiteral("pdf"));
    // An absent --pdf and an empty file name both read as an empty string, so this one test
    // refuses both.
    if (file.isEmpty())
        return UsageError(context.Err, QStringLiteral("print needs --pdf FILE"), &self);
    if (RefusesOutputFile(context, file))
        return ExitFailure;
    int mode = 9;
    bool ascending = true;
    if (!ReadSortOptions(context, self, parser, mode, ascending))
        return ExitUsage;
    // A --case on its own counts as a search so that ReadFindOptions can refuse it; otherwise it
    // would be ignored and the whole catalogue printed.
    const bool search = parser.isSet(QStringLiteral("text")) || parser.isSet(QStringLiteral("genre")) ||
                        parser.isSet(QStringLiteral("case"));
    FindCriteria criteria;
    if (search && !ReadFindOptions(context, self, parser, criteria))
        return ExitUsage;

    // The grid in view: the listing in the window's starting column layout,
    // or the search results as Find shows them.
    CommandCatalog catalog;
    TrackGrid results;
    if (search) {
        if (!SearchCommandCatalog(context, catalog, criteria, mode, ascending, results))
            return ExitFailure;
    } else if (!OpenCommandCatalog(catalog, context)) {
        return ExitFailure;
    } else {
        UseSettingsLayout(catalog, context.SettingsPath);
        if (!LoadCommandGrid(catalog, mode, ascending, context.Err))
            return ExitFailure;
    }
    PrintSource source;
    // The source borrows the grid and the columns, so catalog and results are declared outside the
    // branches and last until the listing is written.
    source.Grid = search ? &results : &catalog.Grid;
    source.Columns = &catalog.Columns;
    source.IsTrackGrid = !search;
    source.CatalogName = CatalogDisplayName(catalog.Conn, context.CatalogPath);
    const QString problem = WritePdfListing(file, source);
    if (!problem.isEmpty()) {
        context.Err << "Unable to write " << file << ": " << problem << Qt::endl;
        return ExitFailure;
    }
    return 0;
}
