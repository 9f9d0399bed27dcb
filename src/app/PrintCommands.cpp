// Printing the grid in view, and the About window.
#include "app/AboutStatistics.h"
#include "app/frmAbout.h"
#include "app/frmMainForm.h"
#include "browser/forms/TrackGridView.h"
#include "catalog/CatalogAddress.h"
#include "output/forms/DefaultPrinter.h"
#include "platform/Ui.h"

void TfrmMain::Print1Click()
{
    TrackGridView& grid = GridInView();
    PrintSource source;
    source.Grid = &grid.Grid();
    source.Columns = &Settings.Columns;
    source.IsTrackGrid = &grid == sgTracks;
    source.CatalogName = CatalogDisplayName(ADOConn, Settings.CatalogPath);
    BusyCursor busy(ui_);
    PrintListingOnDefaultPrinter(source);
}

// The statistics always count the whole track grid, also while Find's
// results are on screen.
void TfrmMain::About1Click()
{
    if (!aboutForm_)
        return;
    aboutForm_->SetStatistics(AboutStatistics(tracks_, Settings.Columns, Lists.FileTypes,
                                              CatalogDisplayName(ADOConn, Settings.CatalogPath)));
    ui_.ShowModal(*aboutForm_);
}
