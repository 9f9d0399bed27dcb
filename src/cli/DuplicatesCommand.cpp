/*
 * Lists the catalogue's duplicate tracks in groups. The options become criteria and a sort order
 * before anything is opened, so a usage error never touches the catalogue. Then the grid is
 * loaded, the workspace searches it, and its search rows go to standard output together with the
 * group starts.
 */
#include "browser/Duplicates.h"
#include "cli/CommandWorkspace.h"
#include "cli/Commands.h"
#include "cli/ListCommand.h"

namespace {

void AddDuplicateOptions(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("by"),
                      QStringLiteral("title: the same title and artist (the default); size: the same title, "
                                     "artist and size."),
                      QStringLiteral("title|size"), QStringLiteral("title")});
    parser.addOption(
        {QStringLiteral("across-discs"), QStringLiteral("Count only groups whose tracks lie on two discs or more.")});
}

}  // namespace

int RunDuplicatesCommand(CliContext& context, const QStringList& args)
{
    const CliCommand& self = *FindCliCommand(QStringLiteral("duplicates"));
    QCommandLineParser parser;
    AddDuplicateOptions(parser);
    AddSortOptions(parser);
    if (const auto status = ParseCommandLine(context, self, parser, args))
        return *status;
    if (!parser.positionalArguments().isEmpty())
        return UsageError(context.Err,
                          QStringLiteral("unknown argument to duplicates: ") + parser.positionalArguments()[0], &self);
    const QString by = parser.value(QStringLiteral("by"));
    // Without --by the parser supplies title, so this turns away only a value typed wrongly, such
    // as Size with a capital.
    if (by != QLatin1String("title") && by != QLatin1String("size"))
        return UsageError(context.Err, QStringLiteral("--by takes title or size"), &self);
    DuplicateCriteria criteria;
    criteria.SameSize = by == QLatin1String("size");
    criteria.AcrossDiscs = parser.isSet(QStringLiteral("across-discs"));
    int mode = 9;
    bool ascending = true;
    if (!ReadSortOptions(context, self, parser, mode, ascending))
        return ExitUsage;

    CommandWorkspace command(context);
    CatalogWorkspace& workspace = command.Workspace;
    // "Unable to find any duplicates" when there are none.
    if (!LoadSearchedCatalog(command, mode, ascending) || !workspace.FindDuplicates(criteria))
        return ExitFailure;
    const DuplicateGroups& groups = workspace.ShownGroups();
    // The first group's start is left out: FirstRows of 0, 3 and 5 hands over 3 and 5. This needs
    // at least one entry, and the return above has dealt with finding none.
    WriteGridRows(workspace.SearchRows(), workspace.Columns(), context.Out,
                  std::vector<int>(groups.FirstRows.begin() + 1, groups.FirstRows.end()));
    // On standard error, so that standard output carries the rows alone.
    context.Err << DuplicateSummaryText(groups) << Qt::endl;
    return 0;
}
