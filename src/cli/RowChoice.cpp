/*
 * Turns the shared row options into a grid whose chosen track rows are marked. ReadRowChoice only
 * reads and checks the command line; ChooseRows calls it, then builds the drive map, loads or
 * searches the catalogue and sets the marks. A ChosenRows is ready for use only after ChooseRows
 * returns nullopt, since an earlier exit leaves it partly filled.
 */
#include "cli/RowChoice.h"

#include "browser/Selection.h"
#include "cli/ScanCommandLine.h"
#include "platform/IniFile.h"
#include "platform/LinuxPlatform.h"

// Defined here because deleting the unique_ptr's LinuxPlatform needs the complete type, which the
// header only declares.
ChosenRows::~ChosenRows() = default;

void AddRowChoiceOptions(QCommandLineParser& parser, bool withDrives)
{
    parser.addOption({QStringLiteral("all"), QStringLiteral("Choose every track row.")});
    AddFindOptions(parser);
    AddSortOptions(parser);
    // ChooseRows reads --drive, so a command that calls it must keep withDrives true. One that
    // stops at ReadRowChoice can leave the option out.
    if (withDrives)
        parser.addOption({QStringLiteral("drive"),
                          QStringLiteral("Add or replace a drive-map entry for this run (repeatable)."),
                          QStringLiteral("LETTER=KIND:PATH")});
}

bool ReadRowChoice(CliContext& context, const CliCommand& command, const QCommandLineParser& parser, RowChoice& choice)
{
    if (!parser.positionalArguments().isEmpty()) {
        UsageError(context.Err, QStringLiteral("unknown argument: ") + parser.positionalArguments()[0], &command);
        return false;
    }
    choice.All = parser.isSet(QStringLiteral("all"));
    const bool searched = parser.isSet(QStringLiteral("text")) || parser.isSet(QStringLiteral("genre"));
    // With --all the search options are never read, so a stray --case has to be caught here as
    // well.
    if (choice.All && (searched || parser.isSet(QStringLiteral("case")))) {
        UsageError(context.Err, QStringLiteral("--all chooses every row: no --text or --genre with it"), &command);
        return false;
    }
    // ReadFindOptions insists on --text or --genre, so it is skipped for --all and Criteria keeps
    // its initial state.
    return (choice.All || ReadFindOptions(context, command, parser, choice.Criteria)) &&
           ReadSortOptions(context, command, parser, choice.Mode, choice.Ascending);
}

std::optional<int> ChooseRows(CliContext& context, const CliCommand& command, const QCommandLineParser& parser,
                              ChosenRows& chosen)
{
    RowChoice choice;
    if (!ReadRowChoice(context, command, parser, choice))
        return ExitUsage;
    const bool all = choice.All;
    const FindCriteria& criteria = choice.Criteria;
    const int mode = choice.Mode;
    const bool ascending = choice.Ascending;

    const IniFile ini(context.SettingsPath);
    // Built before the catalogue is opened, so a drive map that cannot be built ends the command
    // without any loading.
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
        // Grid points into chosen itself, which is why the caller's object is filled in place.
        chosen.Grid = &chosen.Catalog.Grid;
    } else {
        if (!SearchCommandCatalog(context, chosen.Catalog, criteria, mode, ascending, chosen.Results))
            return ExitFailure;
        chosen.Grid = &chosen.Results;
    }
    TrackGrid& grid = *chosen.Grid;
    // Each row from 1 on is set either way, so rows that are not tracks end up unmarked.
    for (int row = 1; row < grid.RowCount(); ++row)
        SetMarked(grid, row, IsTrackRow(grid, chosen.Catalog.Columns, row));
    return std::nullopt;
}
