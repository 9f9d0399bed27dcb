/*
 * Gives a command a catalogue workspace that prints its messages and answers its questions by
 * itself. A command opens the catalogue first, then takes the settings file's column layout if it
 * wants it, then loads the grid. The later functions chain these steps and stop at the first
 * failure.
 */
#include "cli/CommandWorkspace.h"

#include "catalog/ConnectionString.h"
#include "platform/DriveMap.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/LinuxPlatform.h"

Ui::Button CommandErrorUi::Message(Kind, const QString& text, Buttons buttons)
{
    *Err << text << Qt::endl;
    // Cancel wins when a question offers both Cancel and No; a message with neither gets Ok.
    return (buttons & Cancel) ? Cancel : (buttons & No) ? No : Ok;
}

void CommandErrorUi::ErrorDialog(const QString& message) { *Err << message << Qt::endl; }

// ErrorUi and OwnPlatform are declared before Workspace, so they exist when it is handed them and
// outlive it at destruction.
CommandWorkspace::CommandWorkspace(CliContext& context, std::unique_ptr<Platform> platform)
    : Context(context), ErrorUi(context.Err),
      OwnPlatform(platform ? std::move(platform) : std::make_unique<LinuxPlatform>(DriveMap())),
      Workspace(ErrorUi, *OwnPlatform)
{
    Workspace.SetSettingsPath(context.SettingsPath);
}

CommandWorkspace::~CommandWorkspace() = default;

bool OpenCommandCatalog(CommandWorkspace& command)
{
    PrepareCommandCatalog(command.Context);
    return OpenCommandCatalogAt(command, command.Context.CatalogPath);
}

bool OpenCommandCatalogAt(CommandWorkspace& command, const QString& catalogPath)
{
    CatalogWorkspace& workspace = command.Workspace;
    workspace.Settings().CatalogPath = catalogPath;
    if (!workspace.ConnectCatalog(DataSourceText(catalogPath)))
        return false;
    workspace.Tracks().SetColCount(10);
    workspace.SetGridHeaders();
    return true;
}

void UseSettingsLayout(CommandWorkspace& command)
{
    command.Workspace.UseColumnLayout(IniFile(command.Context.SettingsPath));
}

bool LoadCommandGrid(CommandWorkspace& command, int mode, bool ascending)
{
    try {
        command.Workspace.Load(mode, ascending);
    } catch (const JukoraError& e) {
        command.Context.Err << e.Message() << Qt::endl;
        return false;
    }
    return true;
}

bool LoadSearchedCatalog(CommandWorkspace& command, int mode, bool ascending)
{
    if (!OpenCommandCatalog(command))
        return false;
    UseSettingsLayout(command);
    // The same rows match in any order, so the grid is loaded once, in the
    // order the results show in.
    const SortState sort = command.Workspace.SearchedSort(mode, ascending);
    // Loads by the result of SearchedSort, not by the mode and direction passed in.
    return LoadCommandGrid(command, sort.SortMode, sort.SortAscending);
}

bool SearchCommandCatalog(CommandWorkspace& command, const FindCriteria& criteria, int mode, bool ascending)
{
    // The search is skipped when the load fails, so false does not tell a failed load from no
    // match.
    return LoadSearchedCatalog(command, mode, ascending) && command.Workspace.Find(criteria);
}
