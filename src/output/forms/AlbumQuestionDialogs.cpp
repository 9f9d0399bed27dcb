/*
 * Puts the proposed settings into the folder dialog, runs it and returns what the user left there,
 * or nothing on a cancel.
 */
#include "output/forms/AlbumQuestionDialogs.h"

#include "output/forms/AlbumFolderDialog.h"
#include "platform/forms/WindowUi.h"

#include <QCheckBox>

std::optional<AlbumSettings> AlbumQuestionDialogs::AskAlbumFolder(const AlbumSettings& proposed)
{
    form_.SelectedPath = proposed.AlbumPath;
    form_.EmptyPath()->setChecked(proposed.ClearAlbumPath);
    // Prepare tests SelectedPath, so the path must be set before.
    form_.Prepare();
    if (ui_.Exec(form_) != QDialog::Accepted)
        return std::nullopt;
    return AlbumSettings{form_.SelectedPath, form_.EmptyPath()->isChecked()};
}
