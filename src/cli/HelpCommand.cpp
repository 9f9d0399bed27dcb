#include "cli/Commands.h"

int RunHelpCommand(CliContext& context, const QStringList& args)
{
    if (args.isEmpty()) {
        context.Out << UsageText();
        context.Out.flush();
        return 0;
    }
    const CliCommand* command = FindCliCommand(args[0]);
    if (!command || args.size() > 1)
        return UsageError(context.Err, QStringLiteral("no such command: ") + args.join(QLatin1Char(' ')));
    return command->Run(context, {QStringLiteral("--help")});
}
