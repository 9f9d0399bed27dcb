// File > "Export...": the grid in view as a CSV or JSON file.
#include "app/MainWindow.h"

#include "app/ThreadedUi.h"
#include "browser/forms/TrackGridView.h"
#include "output/ExportRows.h"
#include "output/OutputEnvironment.h"
#include "output/forms/ExportDialog.h"
#include "platform/SafeWrite.h"
#include "platform/Ui.h"
#include "platform/WorkProgress.h"
#include "platform/forms/WindowUi.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>
#include <QTimer>

namespace {

bool AnyMarked(const TrackGrid& grid)
{
    for (int row = 1; row < grid.RowCount(); ++row)
        if (IsMarked(grid, row))
            return true;
    return false;
}

}  // namespace

void MainWindow::ExportRows()
{
    if (!exportDialog_)
        return;
    TrackGrid& grid = GridInView().Grid();
    exportDialog_->Prepare(AnyMarked(grid));
    if (ui_.Exec(*exportDialog_) != QDialog::Accepted)
        return;
    const bool markedOnly = exportDialog_->MarkedOnly();
    const ExportFormat format = exportDialog_->Format();
    const bool csv = format == ExportFormat::Csv;
    const QString suffix = csv ? QStringLiteral("csv") : QStringLiteral("json");
    const QString folder = exportFolder_.isEmpty() ? QDir::homePath() : exportFolder_;
    const QString name = QFileInfo(settings_.CatalogPath).completeBaseName();
    const auto file = ui_.SaveFile(
        {QStringLiteral("Export"), csv ? QStringLiteral("CSV (*.csv)") : QStringLiteral("JSON (*.json)"), suffix,
         QDir(folder).filePath((name.isEmpty() ? QStringLiteral("Catalog") : name) + '.' + suffix)});
    if (!file)
        return;
    exportFolder_ = QFileInfo(*file).absolutePath();
    const QString refusal = ProtectedFiles{settings_.CatalogPath, settingsPath_}.RefusalFor(*file);
    if (!refusal.isEmpty()) {
        ui_.Message(Ui::Kind::Warning, refusal, Ui::Ok);
        return;
    }

    // The file appears only when it is complete: a cancel or a failure
    // leaves none.
    NativeSaveFile savedFile(*file);
    QSaveFile& saved = savedFile.File();
    const auto failed = [&](const QString& reason) {
        saved.cancelWriting();
        ui_.Message(Ui::Kind::Warning, QStringLiteral("Unable to write %1: %2").arg(*file, reason), Ui::Ok);
    };
    if (!saved.open(QIODevice::WriteOnly)) {
        failed(saved.errorString());
        return;
    }
    // The worker reads the grid in view and borrows the window's connection:
    // nothing else touches either while the progress window is up.
    WorkProgress progress;
    ThreadedUi workerUi(ui_, *this);
    OutputEnvironment env{workerUi, platform_, query_, grid, settings_.Columns, settings_.CDDrive, &progress};
    ExportWriter writer(saved, format);
    qint64 count = 0;
    try {
        RunOnWorker(QStringLiteral("Export"), progress,
                    [&] { count = ExportGridRows(env, lists_, markedOnly, writer); });
    } catch (const WorkCancelled&) {
        saved.cancelWriting();
        return;
    } catch (...) {
        saved.cancelWriting();
        throw;
    }
    const QString reason = writer.Finish() ? savedFile.Commit() : writer.ErrorString();
    if (!reason.isEmpty()) {
        failed(reason);
        return;
    }
    ShowPassingMessage(QStringLiteral("%1 tracks exported to %2").arg(count).arg(*file));
}

void MainWindow::ShowPassingMessage(const QString& text)
{
    passingMessage_->setText(text);
    passingTimer_->start(5000);
}
