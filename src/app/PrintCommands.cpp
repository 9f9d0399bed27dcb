// Printing the grid in view.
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
    // Comparing addresses is enough, because GridInView returns either the track view or the
    // results grid itself.
    source.IsTrackGrid = &grid == trackView_;
    source.CatalogName = OpenCatalogName();
    // Lives to the end of the function, so the pointer is restored after printing, even if that
    // throws.
    BusyCursor busy(ui_);
    PrintListingOnDefaultPrinter(source);
}
