#include "cli/CommandWorkspace.h"
#include "cli/Commands.h"
#include "cli/FindCommand.h"
#include "output/print/PdfListing.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

// Hands a finished PDF to CUPS through its lp command: to the queue NAME, or
// to the default queue when NAME is empty. lp copies the file to the print
// server before it ends, so the file may go once it has. lp's own message
// (a queue that rejects jobs, no default queue, an unknown one) goes to
// standard error and nothing is queued.
bool SubmitToPrintQueue(CliContext& context, const QString& pdf, const QString& queue, const QString& title)
{
    QStringList args;
    if (!queue.isEmpty())
        args << QStringLiteral("-d") << queue;
    args << QStringLiteral("-t") << title << QStringLiteral("--") << pdf;
    QProcess lp;
    lp.start(QStringLiteral("lp"), args);
    if (!lp.waitForStarted(-1)) {
        context.Err << "Unable to start lp: " << lp.errorString() << Qt::endl;
        return false;
    }
    lp.waitForFinished(-1);
    context.Out << QString::fromLocal8Bit(lp.readAllStandardOutput());
    context.Out.flush();
    const QString problem = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
    if (lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0)
        return true;
    context.Err << (problem.isEmpty() ? QStringLiteral("lp failed: ") + lp.errorString() : problem) << Qt::endl;
    return false;
}

}  // namespace

int RunPrintCommandLine(CliContext& context, const QStringList& args)
{
    const CliCommand& self = *FindCliCommand(QStringLiteral("print"));
    QCommandLineParser parser;
    parser.addOption(
        {QStringLiteral("pdf"), QStringLiteral("Write the listing to FILE as A4 pages."), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("printer"), QStringLiteral("Print the listing on the print queue NAME."),
                      QStringLiteral("NAME")});
    parser.addOption(
        {QStringLiteral("default-printer"), QStringLiteral("Print the listing on the default print queue.")});
    AddSortOptions(parser);
    AddFindOptions(parser);
    if (const auto status = ParseCommandLine(context, self, parser, args))
        return *status;
    if (!parser.positionalArguments().isEmpty())
        return UsageError(context.Err, QStringLiteral("unknown argument to print: ") + parser.positionalArguments()[0],
                          &self);
    const bool toFile = parser.isSet(QStringLiteral("pdf"));
    const bool toQueue = parser.isSet(QStringLiteral("printer"));
    const bool toDefault = parser.isSet(QStringLiteral("default-printer"));
    if (int(toFile) + int(toQueue) + int(toDefault) != 1)
        return UsageError(context.Err,
                          QStringLiteral("print needs one of --pdf FILE, --printer NAME and --default-printer"), &self);
    const QString queue = parser.value(QStringLiteral("printer"));
    if (toQueue && queue.isEmpty())
        return UsageError(context.Err, QStringLiteral("--printer needs the name of a print queue"), &self);
    if (toFile && RefusesOutputFile(context, parser.value(QStringLiteral("pdf"))))
        return ExitFailure;
    int mode = 9;
    bool ascending = true;
    if (!ReadSortOptions(context, self, parser, mode, ascending))
        return ExitUsage;
    const bool search = parser.isSet(QStringLiteral("text")) || parser.isSet(QStringLiteral("genre")) ||
                        parser.isSet(QStringLiteral("case"));
    FindCriteria criteria;
    if (search && !ReadFindOptions(context, self, parser, criteria))
        return ExitUsage;

    // The grid in view: the listing in the window's starting column layout,
    // or the search results as Find shows them.
    CommandWorkspace command(context);
    if (search) {
        if (!SearchCommandCatalog(command, criteria, mode, ascending))
            return ExitFailure;
    } else if (!OpenCommandCatalog(command)) {
        return ExitFailure;
    } else {
        UseSettingsLayout(command);
        if (!LoadCommandGrid(command, mode, ascending))
            return ExitFailure;
    }
    const PrintSource source = command.Workspace.PrintSourceInView();

    // A print queue gets the very PDF that --pdf writes.
    QTemporaryDir spool;
    if (!toFile && !spool.isValid()) {
        context.Err << "Unable to make a temporary folder: " << spool.errorString() << Qt::endl;
        return ExitFailure;
    }
    const QString file = toFile ? parser.value(QStringLiteral("pdf")) : spool.filePath(QStringLiteral("listing.pdf"));
    const QString problem = WritePdfListing(file, source);
    if (!problem.isEmpty()) {
        context.Err << "Unable to write " << file << ": " << problem << Qt::endl;
        return ExitFailure;
    }
    if (!toFile && !SubmitToPrintQueue(context, file, queue, source.CatalogName))
        return ExitFailure;
    return 0;
}
