// The About window.
#include "app/AboutDialog.h"
#include "app/AboutStatistics.h"
#include "app/MainWindow.h"
#include "platform/forms/WindowUi.h"

// The statistics always count the whole track grid, also while Find's
// results are on screen.
void MainWindow::ShowAbout()
{
    if (!aboutDialog_)
        return;
    aboutDialog_->SetStatistics(AboutStatistics(tracks_, settings_.Columns, lists_.FileTypes, OpenCatalogName()));
    ui_.Exec(*aboutDialog_);
}
