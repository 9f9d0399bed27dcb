// Editing the catalogue: tracks, discs and applications.
#include "app/MainWindow.h"
#include "browser/Selection.h"
#include "browser/forms/TrackGridView.h"
#include "editing/DiscEdit.h"
#include "editing/TrackDelete.h"
#include "editing/TrackEdit.h"
#include "editing/forms/AddApplicationDialog.h"
#include "editing/forms/TrackEditDialog.h"
#include "platform/Ui.h"
#include "platform/forms/WindowUi.h"

#include <QDateTime>
#include <QLocale>

namespace {

// No catalogue: row 1 has an empty Track cell and the grid has two rows.
bool NoCatalogLoaded(const TrackGrid& grid, const ColumnIndex& columns)
{
    return grid.RowCount() == 2 && grid.Cell(columns[ColTrack], 1).isEmpty();
}

std::array<QString, 3> GenreCellsOf(const TrackGrid& grid, const ColumnIndex& columns, int row)
{
    return {grid.Cell(columns[ColGenre1], row), grid.Cell(columns[ColGenre2], row), grid.Cell(columns[ColGenre3], row)};
}

}  // namespace

void MainWindow::EditCurrentTrack()
{
    const ColumnIndex& cols = settings_.Columns;
    const int row = tracks_.Row();
    if (!trackEditDialog_ || NoCatalogLoaded(tracks_, cols) || !IsTrackRow(tracks_, cols, row))
        return;
    if (trackEditDialog_->GenresEmpty())
        trackEditDialog_->FillGenres(lists_.GenreNames);
    const TrackTexts old = RowTexts(tracks_, cols, row);
    const bool application = IsApplicationRow(tracks_, cols, row);
    trackEditDialog_->SetCommon(old.Artist, old.Album, GenreCellsOf(tracks_, cols, row));
    trackEditDialog_->SetTrackName(old.Track);
    trackEditDialog_->SingleTrack = true;
    trackEditDialog_->Prepare();
    if (ui_.Exec(*trackEditDialog_) != QDialog::Accepted)
        return;
    const TrackChange change = trackEditDialog_->Change();
    // A failure goes to the error dialog and leaves the row as it was; a
    // track that another program removed meanwhile is not shown changed.
    if (UpdateTrack(connection_, lists_, old, change, application) > 0)
        PatchEditedRow(tracks_, cols, row, lists_, change, application);
}

void MainWindow::EditMarkedTracks()
{
    const ColumnIndex& cols = settings_.Columns;
    if (!trackEditDialog_ || NoCatalogLoaded(tracks_, cols))
        return;
    if (trackEditDialog_->GenresEmpty())
        trackEditDialog_->FillGenres(lists_.GenreNames);
    const TrackGrid& grid = GridInView().Grid();
    const int current = grid.Row();
    trackEditDialog_->SetCommon(grid.Cell(cols[ColArtist], current), grid.Cell(cols[ColAlbum], current),
                                GenreCellsOf(grid, cols, current));
    QStringList names;
    std::vector<int> rows;
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (!IsTrackRow(grid, cols, r))
            continue;
        names << RowTexts(grid, cols, r).Track;
        rows.push_back(r);
    }
    if (rows.empty())
        return;
    trackEditDialog_->SetTrackList(names);
    trackEditDialog_->SingleTrack = false;
    trackEditDialog_->Prepare();
    if (ui_.Exec(*trackEditDialog_) != QDialog::Accepted)
        return;
    std::vector<BatchItem> items;
    for (const int i : trackEditDialog_->SelectedTracks())
        items.push_back({RowTexts(grid, cols, rows[i]), IsApplicationRow(grid, cols, rows[i])});
    ui_.KeepWindowAlive();
    {
        BusyCursor busy(ui_);
        BatchUpdate(connection_, lists_, trackEditDialog_->Fields(), items);
    }
    LoadTrackGrid(sort_.SortMode, sort_.SortAscending);
    if (SearchShown())
        RerunFind();
}

void MainWindow::DeleteCurrentTrack()
{
    const ColumnIndex& cols = settings_.Columns;
    const int row = tracks_.Row();
    if (row < 1 || NoCatalogLoaded(tracks_, cols) || !IsTrackRow(tracks_, cols, row))
        return;
    const TrackTexts texts = RowTexts(tracks_, cols, row);
    if (ui_.Message(Ui::Kind::Confirmation,
                    QStringLiteral("Are you sure that you want to delete the track \"") + texts.Track +
                        QStringLiteral("\"?"),
                    Ui::Yes | Ui::No) != Ui::Yes)
        return;
    DeleteTrack(connection_, texts, tracks_.Cell(cols[ColDisc], row));
    RemoveTrackRow(tracks_, cols, row);
    UpdateSelectionStatus();
}

void MainWindow::DeleteCurrentDisc()
{
    const ColumnIndex& cols = settings_.Columns;
    const int row = tracks_.Row();
    if (row < 1 || !IsTrackRow(tracks_, cols, row))
        return;
    const QString disc = tracks_.Cell(cols[ColDisc], row);
    if (ui_.Message(Ui::Kind::Confirmation,
                    QStringLiteral("Are you sure that you want to delete the disc \"") + disc +
                        QStringLiteral("\" (all tracks will be removed)?"),
                    Ui::Yes | Ui::No) != Ui::Yes)
        return;
    // A disc that another program removed meanwhile is simply gone after the reload.
    DeleteDiscNamed(connection_, disc);
    LoadTrackGrid(sort_.SortMode, sort_.SortAscending);
}

void MainWindow::RenameCurrentDisc()
{
    const ColumnIndex& cols = settings_.Columns;
    const int row = tracks_.Row();
    if (row < 1 || NoCatalogLoaded(tracks_, cols) || !IsTrackRow(tracks_, cols, row))
        return;
    const QString disc = tracks_.Cell(cols[ColDisc], row);
    if (IsLocalRow(tracks_, cols, row)) {
        ui_.Message(Ui::Kind::Warning, LocalDiscRefusal, Ui::Ok);
        return;
    }
    const std::optional<QString> name =
        ui_.InputBox(QStringLiteral("Edit Disc..."), QStringLiteral("Please enter the new name for this disc"), disc);
    if (!name)
        return;
    const RenameResult result = RenameDisc(connection_, disc, *name);
    // The refusal is shown once the write lock is given back.
    if (const QString refusal = RenameRefusal(result, *name); !refusal.isEmpty()) {
        ui_.Message(Ui::Kind::Warning, refusal, Ui::Ok);
        return;
    }
    LoadTrackGrid(sort_.SortMode, sort_.SortAscending);
}

void MainWindow::AddApplication()
{
    if (!addApplicationDialog_)
        return;
    const QStringList discs = GridDiscNames(tracks_, settings_.Columns);
    if (discs.isEmpty()) {
        ui_.Message(Ui::Kind::Warning,
                    QStringLiteral("No discs exist to add an application to. Unable to add application"), Ui::Ok);
        return;
    }
    addApplicationDialog_->SetDiscs(discs);
    addApplicationDialog_->Prepare();
    if (ui_.Exec(*addApplicationDialog_) != QDialog::Accepted)
        return;
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    const QString fileName = ApplicationFileName(locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                                                 locale.toString(now.time(), QLocale::LongFormat));
    if (!::AddApplication(connection_, addApplicationDialog_->DiscName(), addApplicationDialog_->AppName(), fileName)) {
        ui_.Message(Ui::Kind::Warning, QStringLiteral("Unable to locate disc in database. Unable to add application"),
                    Ui::Ok);
        return;
    }
    LoadTrackGrid(sort_.SortMode, sort_.SortAscending);
}
