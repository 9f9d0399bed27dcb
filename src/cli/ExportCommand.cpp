#include "browser/SortRule.h"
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

std::optional<ExportFormat> FormatNamed(const QString& name)
{
    if (name == QLatin1String("csv"))
        return ExportFormat::Csv;
    if (name == QLatin1String("json"))
        return ExportFormat::Json;
    return std::nullopt;
}

// The request of a parsed choice: a search's results are never in path
// order, as in the window: the path sort gives way to the column shown second.
StoredExportRequest RequestOf(const RowChoice& choice, const ColumnIndex& columns)
{
    StoredExportRequest request{choice.Mode, choice.Ascending, choice.All ? nullptr : &choice.Criteria};
    if (!choice.All && request.Mode == ColPath) {
        request.Mode = SortColumnFor(columns, 2, false);
        request.Ascending = true;
    }
    return request;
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
    std::optional<CancelOnSignals> cancelOnSignals;
    if (!file.isEmpty())
        cancelOnSignals.emplace(progress);
    const auto cancelled = [&] {
        context.Err << "Export cancelled: no file was written" << Qt::endl;
        return 128 + CancelOnSignals::Received();
    };

    CommandCatalog catalog;
    PrepareCommandCatalog(context);
    QString openFailure;
    QTextStream openErr(&openFailure);
    const bool open = OpenCommandCatalog(catalog, context.CatalogPath, openErr);
    if (progress.Cancelled())
        return cancelled();
    if (!open) {
        context.Err << openFailure;
        return ExitFailure;
    }
    // The path sort of a million tracks would otherwise hold 140 MB.
    catalog.Conn.SpillSortsToFiles();
    UseSettingsLayout(catalog, context.SettingsPath);
    const StoredExportRequest request = RequestOf(choice, catalog.Columns);
    const QChar cdDrive = CDDriveOf(IniFile(context.SettingsPath));
    CancellableBusyWait busyWait(catalog.Conn, progress);

    // The file appears only when it is complete; standard output gets the
    // rows as they come.
    NativeSaveFile savedFile(file);
    QSaveFile& saved = savedFile.File();
    QFile standardOutput;
    QFileDevice& device = file.isEmpty() ? static_cast<QFileDevice&>(standardOutput) : saved;
    const QString shown = file.isEmpty() ? QStringLiteral("standard output") : file;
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
        written = ExportStoredRows(catalog.Qry, catalog.Lists, cdDrive, request, writer,
                                   [&] { return progress.Cancelled(); });
    } catch (const WorkCancelled&) {
        saved.cancelWriting();
        return cancelled();
    } catch (const JukoraError& e) {
        saved.cancelWriting();
        context.Err << e.Message() << Qt::endl;
        return ExitFailure;
    }
    if (written == 0 && request.Search) {
        saved.cancelWriting();
        context.Err << "Unable to find any matches" << Qt::endl;
        return ExitFailure;
    }
    if (!progress.BeginCommit()) {
        saved.cancelWriting();
        return cancelled();
    }
    QString reason = writer.Finish() ? QString() : writer.ErrorString();
    if (!file.isEmpty())
        reason = reason.isEmpty() ? savedFile.Commit() : (saved.cancelWriting(), reason);
    if (!reason.isEmpty()) {
        context.Err << "Unable to write " << shown << ": " << reason << Qt::endl;
        return ExitFailure;
    }
    return 0;
}
