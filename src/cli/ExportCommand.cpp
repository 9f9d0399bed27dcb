/*
 * Writes the chosen tracks as CSV or JSON to a file or to standard output. The command line is
 * checked in full before the catalogue is opened; rows then pass from ExportStoredRows through one
 * ExportWriter to whichever device was chosen. For a file, one WorkProgress ties the stages
 * together: signals cancel it, and it is tested after the opening, during the rows and before the
 * commit. A failure while rows are written cancels the save file, so no partial file takes the
 * wanted name.
 */
#include "cli/CommandWorkspace.h"
#include "cli/Commands.h"
#include "cli/RowChoice.h"

#include "catalog/CancellableBusyWait.h"
#include "catalog/Database.h"
#include "cli/ScanCommandLine.h"
#include "output/ExportRows.h"
#include "platform/CancelOnSignals.h"
#include "platform/IniFile.h"
#include "platform/SafeWrite.h"
#include "platform/WorkProgress.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {

// Exact match only: CSV in capitals, or the empty value of a missing --format, gives nullopt and
// so a usage error.
std::optional<ExportFormat> FormatNamed(const QString& name)
{
    if (name == QLatin1String("csv"))
        return ExportFormat::Csv;
    if (name == QLatin1String("json"))
        return ExportFormat::Json;
    return std::nullopt;
}

// The request of a parsed choice: a search's results in the order the
// workspace shows them.
StoredExportRequest RequestOf(const RowChoice& choice, const CatalogWorkspace& workspace)
{
    // A null third member asks for all rows; otherwise it points into choice, which must outlive
    // the request.
    if (choice.All)
        return {choice.Mode, choice.Ascending, nullptr};
    const SortState sort = workspace.SearchedSort(choice.Mode, choice.Ascending);
    return {sort.SortMode, sort.SortAscending, &choice.Criteria};
}

}  // namespace

int RunExportCommand(CliContext& context, const QStringList& args)
{
    const CliCommand& self = *FindCliCommand(QStringLiteral("export"));
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("format"), QStringLiteral("csv or json."), QStringLiteral("FORMAT")});
    parser.addOption(
        {QStringLiteral("to"), QStringLiteral("Write to FILE, not to standard output."), QStringLiteral("FILE")});
    AddRowChoiceOptions(parser, false);
    if (const auto status = ParseCommandLine(context, self, parser, args))
        return *status;
    const auto format = FormatNamed(parser.value(QStringLiteral("format")));
    if (!format)
        return UsageError(context.Err, QStringLiteral("export needs --format csv or --format json"), &self);
    RowChoice choice;
    if (!ReadRowChoice(context, self, parser, choice))
        return ExitUsage;
    const QString file = parser.value(QStringLiteral("to"));
    if (!file.isEmpty() && RefusesOutputFile(context, file))
        return ExitFailure;

    // A signal stops the export from the start, a wait for a locked
    // catalogue included; only a file is kept from appearing.
    WorkProgress progress;
    // Stays empty for standard output: no signal is tied to progress then, so the cancel tests
    // below do not fire.
    std::optional<CancelOnSignals> cancelOnSignals;
    if (!file.isEmpty())
        cancelOnSignals.emplace(progress);
    const auto cancelled = [&] {
        context.Err << "Export cancelled: no file was written" << Qt::endl;
        // The shell's convention for a signal: SIGINT, number 2, gives 130.
        return 128 + CancelOnSignals::Received();
    };

    CommandWorkspace command(context);
    CatalogWorkspace& workspace = command.Workspace;
    PrepareCommandCatalog(context);
    // Messages from the opening are held back, because a signal during the wait can make it fail
    // too; the run then reports the cancel and not that failure.
    QString openFailure;
    QTextStream openErr(&openFailure);
    command.ErrorUi.Err = &openErr;
    const bool open = OpenCommandCatalogAt(command, context.CatalogPath);
    command.ErrorUi.Err = &context.Err;
    if (progress.Cancelled())
        return cancelled();
    if (!open) {
        context.Err << openFailure;
        return ExitFailure;
    }
    // The path sort of a million tracks would otherwise hold 140 MB.
    workspace.CatalogConnection().SpillSortsToFiles();
    UseSettingsLayout(command);
    const StoredExportRequest request = RequestOf(choice, workspace);
    const QChar cdDrive = CDDriveOf(IniFile(context.SettingsPath));
    CancellableBusyWait busyWait(workspace.CatalogConnection(), progress);

    // The file appears only when it is complete; standard output gets the
    // rows as they come.
    NativeSaveFile savedFile(file);
    QSaveFile& saved = savedFile.File();
    QFile standardOutput;
    QFileDevice& device = file.isEmpty() ? static_cast<QFileDevice&>(standardOutput) : saved;
    const QString shown = file.isEmpty() ? QStringLiteral("standard output") : file;
    // Text still buffered in Out must leave before a second writer opens the same stdout, or it
    // could land after the rows.
    context.Out.flush();
    const bool opened =
        file.isEmpty() ? standardOutput.open(stdout, QIODevice::WriteOnly) : saved.open(QIODevice::WriteOnly);
    if (!opened) {
        context.Err << "Unable to write " << shown << ": " << device.errorString() << Qt::endl;
        return ExitFailure;
    }
    ExportWriter writer(device, *format);
    qint64 written = 0;
    try {
        written = ExportStoredRows(workspace.CatalogConnection(), workspace.Lists(), cdDrive, request, writer,
                                   [&] { return progress.Cancelled(); });
    } catch (const WorkCancelled&) {
        // With standard output saved was never opened, and cancelWriting does nothing then.
        saved.cancelWriting();
        return cancelled();
    } catch (const JukoraError& e) {
        saved.cancelWriting();
        context.Err << e.Message() << Qt::endl;
        return ExitFailure;
    }
    // Only a search that matched nothing is a failure; with all rows asked for, an empty catalogue
    // still goes on to a finished export.
    if (written == 0 && request.Search) {
        saved.cancelWriting();
        context.Err << "Unable to find any matches" << Qt::endl;
        return ExitFailure;
    }
    // The last test for a cancel: nothing below looks at progress again.
    if (!progress.BeginCommit()) {
        saved.cancelWriting();
        return cancelled();
    }
    QString reason = writer.Finish() ? QString() : writer.ErrorString();
    // Commit runs only if the writer finished; otherwise the save is dropped and the writer's own
    // reason kept. An empty reason means success.
    if (!file.isEmpty())
        reason = reason.isEmpty() ? savedFile.Commit() : (saved.cancelWriting(), reason);
    if (!reason.isEmpty()) {
        context.Err << "Unable to write " << shown << ": " << reason << Qt::endl;
        return ExitFailure;
    }
    return 0;
}
