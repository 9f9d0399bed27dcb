/*
 * Holds the search steps that several commands share, and the find command built from them. The
 * options become a FindCriteria, the catalogue is opened and loaded in an order fit for results,
 * and the matches are copied into a separate grid, which leaves the loaded one as it was. The
 * catalogue and option helpers here print their own failure before returning false, so callers
 * only choose the exit status.
 */
#include "cli/FindCommand.h"

#include "browser/SortRule.h"
#include "cli/Commands.h"

void AddFindOptions(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("text"), QStringLiteral("Find rows whose track, album or artist contain TEXT."),
                      QStringLiteral("TEXT")});
    parser.addOption({QStringLiteral("case"), QStringLiteral("Match the text's letter case.")});
    parser.addOption(
        {QStringLiteral("genre"), QStringLiteral("Find rows that carry the genre NAME."), QStringLiteral("NAME")});
}

bool ReadFindOptions(CliContext& context, const CliCommand& command, const QCommandLineParser& parser,
                     FindCriteria& criteria)
{
    const bool text = parser.isSet(QStringLiteral("text"));
    const bool genre = parser.isSet(QStringLiteral("genre"));
    // Equal flags mean that both options were given or neither, so one test refuses both cases.
    // Past it exactly one is set, and a lone --case has been refused too.
    if (text == genre) {
        UsageError(context.Err, QStringLiteral("say --text TEXT or --genre NAME"), &command);
        return false;
    }
    if (genre && parser.isSet(QStringLiteral("case"))) {
        UsageError(context.Err, QStringLiteral("--case belongs to --text"), &command);
        return false;
    }
    // An option that was not given reads as an empty string, so ByText, not an empty member, tells
    // which search was asked for. An explicit empty --text still counts as a text search.
    criteria.ByText = text;
    criteria.Text = parser.value(QStringLiteral("text"));
    criteria.CaseSensitive = parser.isSet(QStringLiteral("case"));
    criteria.Genre = parser.value(QStringLiteral("genre"));
    return true;
}

bool LoadSearchedCatalog(CliContext& context, CommandCatalog& catalog, int mode, bool ascending)
{
    if (!OpenCommandCatalog(catalog, context))
        return false;
    // The layout has to be in place before the sort is settled, since which column is shown second
    // depends on it, and before the load, which fills the grid by these columns.
    UseSettingsLayout(catalog, context.SettingsPath);
    // The results are never in path order: as in the window, the path sort
    // gives way to the column shown second. The same rows match in any order,
    // so the grid is loaded once, in that order.
    if (mode == ColPath) {
        // Both are by-value parameters, so the caller's own mode and direction stay as the user
        // gave them. A --desc given with the path sort is dropped here.
        mode = SortColumnFor(catalog.Columns, 2, false);
        ascending = true;
    }
    return LoadCommandGrid(catalog, mode, ascending, context.Err);
}

bool SearchCommandCatalog(CliContext& context, CommandCatalog& catalog, const FindCriteria& criteria, int mode,
                          bool ascending, TrackGrid& results)
{
    if (!LoadSearchedCatalog(context, catalog, mode, ascending))
        return false;
    if (FillSearchGrid(catalog.Grid, catalog.Columns, criteria, results) == 0) {
        context.Err << "Unable to find any matches" << Qt::endl;
        return false;
    }
    return true;
}

int RunFindCommand(CliContext& context, const QStringList& args)
{
    const CliCommand& self = *FindCliCommand(QStringLiteral("find"));
    QCommandLineParser parser;
    AddFindOptions(parser);
    AddSortOptions(parser);
    if (const auto status = ParseCommandLine(context, self, parser, args))
        return *status;
    if (!parser.positionalArguments().isEmpty())
        return UsageError(context.Err, QStringLiteral("unknown argument to find: ") + parser.positionalArguments()[0],
                          &self);
    FindCriteria criteria;
    int mode = 9;
    bool ascending = true;
    // The search options are read first and a failure stops the line there, so a command line
    // wrong in both ways gets one message.
    if (!ReadFindOptions(context, self, parser, criteria) || !ReadSortOptions(context, self, parser, mode, ascending))
        return ExitUsage;
    CommandCatalog catalog;
    TrackGrid results;
    if (!SearchCommandCatalog(context, catalog, criteria, mode, ascending, results))
        return ExitFailure;
    WriteGridRows(results, catalog.Columns, context.Out);
    return 0;
}
