#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>
#include <vector>

struct ProgramLocations;

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// What every command is given: the settings file, the catalogue it names (or
// --catalog), the program's folder and the two output streams.
struct CliContext {
    QString SettingsPath;
    QString CatalogPath;
    QString ProgramFolder;
    QTextStream& Out;
    QTextStream& Err;
    // Set when the catalogue is the settings' one, which an installed program
    // copies from its template before the first open.
    const ProgramLocations* Locations = nullptr;
};

// True, with "FILE is the open catalogue: choose another name" (or the
// settings file) on standard error, when an output file would replace the
// catalogue or the settings file of this run.
bool RefusesOutputFile(const CliContext& context, const QString& file);

// Makes the settings' catalogue ready (an installed program copies it from
// its template), with the function the program's start calls; only a
// command that is about to open it calls this, after its command line has
// been read.
void PrepareCommandCatalog(const CliContext& context);

// One command of the companion command. The usage text and each command's
// help are generated from these entries.
struct CliCommand {
    const char* Name;
    const char* Synopsis;  // the words after the name; lines apart by '\n'
    const char* Summary;   // what it does, in one line
    int (*Run)(CliContext& context, const QStringList& args);
};

// Every command, in the order the usage text lists them.
const std::vector<CliCommand>& CliCommands();
const CliCommand* FindCliCommand(const QString& name);

// The whole usage text, and one command's.
QString UsageText();
QString CommandUsage(const CliCommand& command);

// Prints the problem (when there is one) and the usage text; returns ExitUsage.
int UsageError(QTextStream& err, const QString& problem, const CliCommand* command = nullptr);

// Parses a command's arguments with its options, plus --help. Returns an exit
// status when the command is over (0 after --help, ExitUsage after a usage
// error, already printed), nullopt when it should run.
std::optional<int> ParseCommandLine(CliContext& context, const CliCommand& command, QCommandLineParser& parser,
                                    const QStringList& args);

// Reads a --sort N / --desc pair of a parsed command line; false after a usage
// error (printed).
bool ReadSortOptions(CliContext& context, const CliCommand& command, const QCommandLineParser& parser, int& mode,
                     bool& ascending);
void AddSortOptions(QCommandLineParser& parser);
