#pragma once

#include "browser/Find.h"
#include "cli/CliCommand.h"

// The search options shared by every command that searches:
// --text TEXT [--case] | --genre NAME.
void AddFindOptions(QCommandLineParser& parser);
// false after a usage error (printed).
bool ReadFindOptions(CliContext& context, const CliCommand& command, const QCommandLineParser& parser,
                     FindCriteria& criteria);
