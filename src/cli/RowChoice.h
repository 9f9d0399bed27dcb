#pragma once

#include "cli/FindCommand.h"

#include <memory>

class LinuxPlatform;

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

struct ChosenRows {
    CommandCatalog Catalog;
    TrackGrid Results;          // the search results, when searched
    TrackGrid* Grid = nullptr;  // the grid that holds the chosen rows
    std::unique_ptr<LinuxPlatform> Platform;
    QChar CDDrive;
    ~ChosenRows();
};

// Reads the options, opens the catalogue and marks the chosen rows. Returns
// an exit status when the command is over (printed), nullopt when it runs.
std::optional<int> ChooseRows(CliContext& context, const CliCommand& command, const QCommandLineParser& parser,
                              ChosenRows& chosen);
