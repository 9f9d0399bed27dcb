// Editing the catalogue: tracks, discs and applications.
#include "app/frmMainForm.h"
#include "browser/Selection.h"
#include "browser/forms/TrackGridView.h"
#include "editing/TrackEdit.h"
#include "editing/forms/frmAddApp.h"
#include "editing/forms/frmEditTrack.h"
#include "platform/Ui.h"

namespace {

// No catalogue: row 1 has an empty Track cell and the grid has two rows.
bool NoCatalogLoaded(const TrackGrid& grid, const ColumnIndex& columns)
{
    return grid.RowCount() == 2 && grid.Cell(columns[ColTrack], 1).isEmpty();
}

std::array<QString, 3> GenreCellsOf(const TrackGrid& grid, const ColumnIndex& columns, int row)
{
    return {grid.Cell(columns[ColGenre1], row), grid.Cell(columns[ColGenre2], row),
            grid.Cell(columns[ColGenre3], row)};
}

}  // namespace

void TfrmMain::btnEditTrackClick()
{
    const ColumnIndex& cols = Settings.Columns;
    const int row = tracks_.Row();
    if (!editTrack_ || NoCatalogLoaded(tracks_, cols) || !IsTrackRow(tracks_, cols, row))
        return;
    if (editTrack_->GenresEmpty())
        editTrack_->FillGenres(Lists.GenreNames);
    const TrackTexts old = RowTexts(tracks_, cols, row);
    const bool application = IsApplicationRow(tracks_, cols, row);
    editTrack_->SetCommon(old.Artist, old.Album, GenreCellsOf(tracks_, cols, row));
    editTrack_->SetTrackName(old.Track);
    editTrack_->SingleTrack = true;
    editTrack_->FormShow();
    ui_.ShowModal(*editTrack_);
    if (!editTrack_->OkPressed)
        return;
    const TrackChange change = editTrack_->Change();
    // A failure goes to the error dialog and leaves the row as it was; a
    // track that another program removed meanwhile is not shown changed.
    if (UpdateTrack(ADOConn, qrySQL, Lists, old, change, application) > 0)
        PatchEditedRow(tracks_, cols, row, Lists, change, application);
}

void TfrmMain::BatchEdit1Click()
{
    const ColumnIndex& cols = Settings.Columns;
    if (!editTrack_ || NoCatalogLoaded(tracks_, cols))
        return;
    if (editTrack_->GenresEmpty())
        editTrack_->FillGenres(Lists.GenreNames);
    const TrackGrid& grid = GridInView().Grid();
    const int current = grid.Row();
    editTrack_->SetCommon(grid.Cell(cols[ColArtist], current), grid.Cell(cols[ColAlbum], current),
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
    editTrack_->SetTrackList(names);
    editTrack_->SingleTrack = false;
    editTrack_->FormShow();
    ui_.ShowModal(*editTrack_);
    if (!editTrack_->OkPressed)
        return;
    std::vector<BatchItem> items;
    for (const int i : editTrack_->SelectedTracks())
        items.push_back({RowTexts(grid, cols, rows[i]), IsApplicationRow(grid, cols, rows[i])});
    ui_.ProcessMessages();
    {
        BusyCursor busy(ui_);
        BatchUpdate(ADOConn, qrySQL, Lists, editTrack_->Fields(), items);
    }
    LoadTrackGrid(Sort.SortMode, Sort.SortAscending);
    if (SearchShown())
        RerunFind();
}

void TfrmMain::AddApplication1Click() {}
void TfrmMain::btnDelTrackClick() {}
void TfrmMain::btnDelDiscClick() {}
void TfrmMain::EditDisc1Click() {}
