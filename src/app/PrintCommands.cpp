// Printing the grid in view, and the About window.
#include "app/AboutStatistics.h"
#include "app/AboutDialog.h"
#include "app/MainWindow.h"
#include "browser/forms/TrackGridView.h"
#include "catalog/CatalogAddress.h"
#include "output/forms/DefaultPrinter.h"
#include "platform/Ui.h"
#include "platform/forms/WindowUi.h"

QString MainWindow::OpenCatalogName() const
{
    return catalogOpen_ ? CatalogDisplayName(connection_, openCatalogPath_) : QString();
}

void MainWindow::PrintListing()
{
    TrackGridView& grid = GridInView();
    PrintSource source;
    source.Grid = &grid.Grid();
    source.Columns = &settings_.Columns;
    source.IsTrackGrid = &grid == trackView_;
    source.CatalogName = OpenCatalogName();
    BusyCursor busy(ui_);
    PrintListingOnDefaultPrinter(source);
}

// The statistics always count the whole track grid, also while Find's
// results are on screen.
void MainWindow::ShowAbout()
{
    if (!aboutDialog_)
        return;
    aboutDialog_->SetStatistics(AboutStatistics(tracks_, settings_.Columns, lists_.FileTypes,
                                              OpenCatalogName()));
    ui_.Exec(*aboutDialog_);
}
