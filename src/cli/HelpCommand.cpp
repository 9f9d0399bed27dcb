/*
 * Prints the general usage text when no command is named, and otherwise has the named command
 * describe itself.
 */
#include "cli/Commands.h"

int RunHelpCommand(CliContext& context, const QStringList& args)
{
    const CliCommand& self = *FindCliCommand(QStringLiteral("help"));
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("COMMAND"), QStringLiteral("The command to describe."));
    if (const auto status = ParseCommandLine(context, self, parser, args))
        return *status;
    const QStringList words = parser.positionalArguments();
    if (words.isEmpty()) {
        context.Out << UsageText();
        context.Out.flush();
        return 0;
    }
    const CliCommand* command = FindCliCommand(words[0]);
    // A second word is refused even when the first names a command, and the message shows all the
    // words.
    if (!command || words.size() > 1)
        return UsageError(context.Err, QStringLiteral("no such command: ") + words.join(QLatin1Char(' ')));
    // The command's own parser knows its options, so the command is run with --help alone.
    return command->Run(context, {QStringLiteral("--help")});
}
