#include "cli/RowChoice.h"

#include "browser/Selection.h"
#include "platform/IniFile.h"
#include "platform/LinuxPlatform.h"
#include "scan/ScanCommandLine.h"

ChosenRows::~ChosenRows() = default;

void AddRowChoiceOptions(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("all"), QStringLiteral("Choose every track row.")});
    AddFindOptions(parser);
    AddSortOptions(parser);
    parser.addOption({QStringLiteral("drive"),
                      QStringLiteral("Add or replace a drive-map entry for this run (repeatable)."),
                      QStringLiteral("LETTER=KIND:PATH")});
}

std::optional<int> ChooseRows(CliContext& context, const CliCommand& command, const QCommandLineParser& parser,
                              ChosenRows& chosen)
{
    if (!parser.positionalArguments().isEmpty())
        return UsageError(context.Err, QStringLiteral("unknown argument: ") + parser.positionalArguments()[0], &command);
    const bool all = parser.isSet(QStringLiteral("all"));
    const bool searched = parser.isSet(QStringLiteral("text")) || parser.isSet(QStringLiteral("genre"));
    if (all && (searched || parser.isSet(QStringLiteral("case"))))
        return UsageError(context.Err, QStringLiteral("--all chooses every row: no --text or --genre with it"), &command);
    FindCriteria criteria;
    int mode = 9;
    bool ascending = true;
    if ((!all && !ReadFindOptions(context, command, parser, criteria))
        || !ReadSortOptions(context, command, parser, mode, ascending))
        return ExitUsage;

    const IniFile ini(context.SettingsPath);
    auto map = BuildDriveMap(ini, parser.values(QStringLiteral("drive")), context.Err);
    if (!map)
        return ExitUsage;
    chosen.Platform = std::make_unique<LinuxPlatform>(std::move(*map));
    chosen.CDDrive = CDDriveOf(ini);

    if (all) {
        if (!OpenCommandCatalog(chosen.Catalog, context))
            return ExitFailure;
        UseSettingsLayout(chosen.Catalog, context.SettingsPath);
        if (!LoadCommandGrid(chosen.Catalog, mode, ascending, context.Err))
            return ExitFailure;
        chosen.Grid = &chosen.Catalog.Grid;
    } else {
        if (!SearchCommandCatalog(context, chosen.Catalog, criteria, mode, ascending, chosen.Results))
            return ExitFailure;
        chosen.Grid = &chosen.Results;
    }
    TrackGrid& grid = *chosen.Grid;
    for (int row = 1; row < grid.RowCount(); ++row)
        SetMarked(grid, row, IsTrackRow(grid, chosen.Catalog.Columns, row));
    return std::nullopt;
}
