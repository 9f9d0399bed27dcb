#pragma once

#include "cli/CommandWorkspace.h"
#include "cli/FindCommand.h"

#include <memory>

// The rows that album and playlist work on: every track row with --all, or
// those that find chooses (--text TEXT [--case] | --genre NAME), in the grid
// order of --sort N and --desc. The chosen track rows are marked, as if the
// user had marked them; --drive changes the drive map for this run.
void AddRowChoiceOptions(QCommandLineParser& parser, bool withDrives = true);

// The choice read from a parsed command line.
struct RowChoice {
    bool All = false;
    FindCriteria Criteria;  // when not All
    int Mode = 9;
    bool Ascending = true;
};
// false after a usage error (printed).
bool ReadRowChoice(CliContext& context, const CliCommand& command, const QCommandLineParser& parser, RowChoice& choice);

// The chosen rows are the marked ones of the grid in view: the track grid,
// or the search results.
struct ChosenRows {
    std::unique_ptr<CommandWorkspace> Command;
    CatalogWorkspace& Workspace() { return Command->Workspace; }
};

// Reads the options, opens the catalogue with the drive map and the CD drive
// of the settings file, and marks the chosen rows. Returns an exit status
// when the command is over (printed), nullopt when it runs.
std::optional<int> ChooseRows(CliContext& context, const CliCommand& command, const QCommandLineParser& parser,
                              ChosenRows& chosen);
