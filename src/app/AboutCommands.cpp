// The About window.
#include "app/AboutDialog.h"
#include "app/AboutStatistics.h"
#include "app/WindowCommands.h"
#include "platform/forms/WindowUi.h"
#include "workspace/CatalogWorkspace.h"

// The statistics always count the whole track grid, also while Find's
// results are on screen.
void WindowCommands::ShowAbout()
{
    if (!forms_.About)
        return;
    forms_.About->SetStatistics(AboutStatistics(workspace_.Tracks(), workspace_.Columns(), workspace_.Lists().FileTypes,
                                                workspace_.OpenCatalogName()));
    ui_.Exec(*forms_.About);
}
