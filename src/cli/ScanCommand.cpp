/*
 * Runs "scan" as one of the companion command's entries, parsing and checking the arguments before
 * the catalogue is prepared and the scan started.
 */
#include "cli/Commands.h"
#include "cli/ScanCommandLine.h"

int RunScanCommandLine(CliContext& context, const QStringList& args)
{
    const CliCommand& self = *FindCliCommand(QStringLiteral("scan"));
    QCommandLineParser parser;
    AddScanOptions(parser);
    if (const auto status = ParseCommandLine(context, self, parser, args))
        return *status;
    QString problem;
    const auto scan = ReadScanArguments(parser, problem);
    if (!scan)
        return UsageError(context.Err, problem, &self);
    PrepareCommandCatalog(context);
    const int status = RunScan(context.SettingsPath, context.CatalogPath, *scan, context.Out, context.Err);
    // RunScan has already printed what was wrong, so only the usage is added.
    if (status == ExitUsage)
        context.Err << CommandUsage(self);
    return status;
}
