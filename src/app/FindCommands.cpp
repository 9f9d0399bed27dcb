// Find and Find Duplicates: their dialogs, then the workspace's search.
#include "app/WindowCommands.h"
#include "browser/forms/DuplicatesDialog.h"
#include "browser/forms/FindDialog.h"
#include "platform/forms/WindowUi.h"
#include "workspace/CatalogWorkspace.h"

// A shown search runs again after a reload with its dialog's criteria as they
// are now, also when the dialog was last closed with Cancel.
void WindowCommands::Find()
{
    FindDialog* dialog = forms_.Find;
    if (!dialog)
        return;
    // Filled only while empty: it keeps the genres of the first catalogue searched.
    if (dialog->GenresEmpty())
        dialog->FillGenres(workspace_.Lists().GenreNames);
    dialog->Prepare();
    const bool accepted = ui_.Exec(*dialog) == QDialog::Accepted;
    workspace_.KeepFindCriteria(dialog->Criteria());
    if (accepted)
        workspace_.Find(dialog->Criteria());
}

void WindowCommands::FindDuplicates()
{
    DuplicatesDialog* dialog = forms_.Duplicates;
    if (!dialog)
        return;
    dialog->Prepare();
    const bool accepted = ui_.Exec(*dialog) == QDialog::Accepted;
    workspace_.KeepDuplicateCriteria(dialog->Criteria());
    if (accepted)
        workspace_.FindDuplicates(dialog->Criteria());
}
