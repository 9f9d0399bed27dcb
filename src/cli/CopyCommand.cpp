/*
 * Copies one whole catalogue into another and reports how many discs, tracks and genres went over.
 * The command only checks its arguments and turns an error into a message and a failure status;
 * CopyCatalog does the work.
 */
#include "catalog/CopyCatalog.h"
#include "cli/Commands.h"
#include "platform/Errors.h"

int RunCopyCommand(CliContext& context, const QStringList& args)
{
    const CliCommand& self = *FindCliCommand(QStringLiteral("copy"));
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FROM"),
                                 QStringLiteral("The catalogue to copy: a file or a postgresql:// address."));
    parser.addPositionalArgument(QStringLiteral("TO"),
                                 QStringLiteral("The catalogue to copy into, which must hold no discs: a file made "
                                                "by 'new', or a server database laid out by 'new'."));
    if (const auto status = ParseCommandLine(context, self, parser, args))
        return *status;
    const QStringList catalogs = parser.positionalArguments();
    // The parser doesn't enforce the positional arguments declared above, they only feed the help
    // text, so the count is checked before either element is read.
    if (catalogs.size() != 2)
        return UsageError(context.Err, QStringLiteral("copy takes two catalogues"), &self);
    try {
        const CopyCounts counts = CopyCatalog(catalogs[0], catalogs[1]);
        context.Out << counts.Discs << " discs, " << counts.Tracks << " tracks and " << counts.Genres
                    << " genres copied" << Qt::endl;
    } catch (const JukoraError& e) {
        context.Err << e.Message() << Qt::endl;
        return ExitFailure;
    }
    return 0;
}
