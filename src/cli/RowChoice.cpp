/*
 * Opens the catalogue and marks the rows that a command is to work on. AddRowChoiceOptions
 * declares the options, and after parsing ChooseRows has ReadRowChoice check them, builds the
 * drive map, makes the workspace and fills either the track grid or the search results. The
 * marking comes last, since it applies to the grid that is then in view.
 */
#include "cli/RowChoice.h"

#include "browser/Selection.h"
#include "cli/ScanCommandLine.h"
#include "platform/IniFile.h"
#include "platform/LinuxPlatform.h"

void AddRowChoiceOptions(QCommandLineParser& parser, bool withDrives)
{
    parser.addOption({QStringLiteral("all"), QStringLiteral("Choose every track row.")});
    AddFindOptions(parser);
    AddSortOptions(parser);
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
    // --case has to be refused here too, because with --all the check in ReadFindOptions is not
    // reached.
    if (choice.All && (searched || parser.isSet(QStringLiteral("case")))) {
        UsageError(context.Err, QStringLiteral("--all chooses every row: no --text or --genre with it"), &command);
        return false;
    }
    // Without --all, ReadFindOptions demands exactly one of --text and --genre, so a command line
    // with no choice at all is a usage error and does not mean every row.
    return (choice.All || ReadFindOptions(context, command, parser, choice.Criteria)) &&
           ReadSortOptions(context, command, parser, choice.Mode, choice.Ascending);
}

std::optional<int> ChooseRows(CliContext& context, const CliCommand& command, const QCommandLineParser& parser,
                              ChosenRows& chosen)
{
    RowChoice choice;
    if (!ReadRowChoice(context, command, parser, choice))
        return ExitUsage;
    const IniFile ini(context.SettingsPath);
    auto map = BuildDriveMap(ini, parser.values(QStringLiteral("drive")), context.Err);
    if (!map)
        return ExitUsage;
    // The workspace takes over the platform and with it the drive map; chosen owns the workspace,
    // so the marked rows outlive this function.
    chosen.Command = std::make_unique<CommandWorkspace>(context, std::make_unique<LinuxPlatform>(std::move(*map)));
    CommandWorkspace& opened = *chosen.Command;
    // Set before the catalogue is opened or searched, on both ways below.
    opened.Workspace.Settings().CDDrive = CDDriveOf(ini);

    if (choice.All) {
        if (!OpenCommandCatalog(opened))
            return ExitFailure;
        UseSettingsLayout(opened);
        if (!LoadCommandGrid(opened, choice.Mode, choice.Ascending))
            return ExitFailure;
    } else if (!SearchCommandCatalog(opened, choice.Criteria, choice.Mode, choice.Ascending)) {
        // The search gets a workspace that has not been opened here, just as in RunFindCommand.
        return ExitFailure;
    }
    // As Select All marks them in the window.
    opened.Workspace.ApplySelection(SelectCommand::All);
    return std::nullopt;
}
