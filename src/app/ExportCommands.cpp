// File > "Export..." and printing: the grid in view, through the workspace.
#include "app/WindowCommands.h"
#include "workspace/CatalogWorkspace.h"

#include "output/forms/DefaultPrinter.h"
#include "output/forms/ExportDialog.h"
#include "platform/Ui.h"
#include "platform/forms/WindowUi.h"

void WindowCommands::ExportRows()
{
    ExportDialog* dialog = forms_.Export;
    if (!dialog)
        return;
    // The dialog learns before it opens whether the view has marked rows, the ones that MarkedOnly
    // below would pick.
    dialog->Prepare(workspace_.AnyMarkedInView());
    if (ui_.Exec(*dialog) != QDialog::Accepted)
        return;
    workspace_.ExportInView(dialog->MarkedOnly(), dialog->Format());
}

void WindowCommands::PrintListing()
{
    const PrintSource source = workspace_.PrintSourceInView();
    // The cursor object lives until the method returns, so it covers the printing and is also
    // undone by an exception.
    BusyCursor busy(ui_);
    PrintListingOnDefaultPrinter(source);
}
