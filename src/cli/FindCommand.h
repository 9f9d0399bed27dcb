#pragma once

#include "browser/Find.h"
#include "cli/CliCommand.h"
#include "cli/ListCommand.h"

// The search options shared by every command that searches:
// --text TEXT [--case] | --genre NAME.
void AddFindOptions(QCommandLineParser& parser);
// false after a usage error (printed).
bool ReadFindOptions(CliContext& context, const CliCommand& command, const QCommandLineParser& parser,
                     FindCriteria& criteria);

// Opens the catalogue and loads the grid in the settings file's column
// layout for a search: sorted by path, it is loaded by the column shown
// second instead, ascending, as the window's search reloads it. false after
// printing the failure.
bool LoadSearchedCatalog(CliContext& context, CommandCatalog& catalog, int mode, bool ascending);

// Opens the catalogue, loads the grid in the settings file's column layout
// and searches it as the window does: sorted by path, the grid is reloaded
// by the column shown second and searched again. false after printing the
// failure, "Unable to find any matches" included.
bool SearchCommandCatalog(CliContext& context, CommandCatalog& catalog, const FindCriteria& criteria, int mode,
                          bool ascending, TrackGrid& results);
