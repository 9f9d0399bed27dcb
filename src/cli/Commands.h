/*
 * Declares the functions that the command table calls through its Run pointers, so each must keep
 * the signature of CliCommand::Run. Each gets the run's context and its arguments and returns the
 * exit status of the program. A new command needs its declaration here and its entry in the table.
 */
#pragma once

#include "cli/CliCommand.h"

// The commands' entry points, one file each under src/cli/; the table in
// CliCommand.cpp names them.
int RunNewCommand(CliContext& context, const QStringList& args);
int RunListCommandLine(CliContext& context, const QStringList& args);
int RunScanCommandLine(CliContext& context, const QStringList& args);
int RunFindCommand(CliContext& context, const QStringList& args);
int RunDuplicatesCommand(CliContext& context, const QStringList& args);
int RunDiscsCommand(CliContext& context, const QStringList& args);
int RunRenameDiscCommand(CliContext& context, const QStringList& args);
int RunDeleteDiscCommand(CliContext& context, const QStringList& args);
int RunAlbumCommand(CliContext& context, const QStringList& args);
int RunPlaylistCommand(CliContext& context, const QStringList& args);
int RunExportCommand(CliContext& context, const QStringList& args);
int RunCopyCommand(CliContext& context, const QStringList& args);
int RunPrintCommandLine(CliContext& context, const QStringList& args);
int RunHelpCommand(CliContext& context, const QStringList& args);
