#include "cli/Commands.h"
#include "scan/ScanCommandLine.h"

int RunScanCommandLine(CliContext& context, const QStringList& args)
{
    const CliCommand& self = *FindCliCommand(QStringLiteral("scan"));
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        context.Out << CommandUsage(self);
        context.Out.flush();
        return 0;
    }
    const int status = RunScanCommand(context.SettingsPath, context.CatalogPath, args, context.Out, context.Err);
    if (status == ExitUsage)
        context.Err << CommandUsage(self);
    return status;
}
