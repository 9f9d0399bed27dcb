/*
 * Puts the proposed settings into the shared form before FormShow, which checks the path, and
 * reads the answer back from it only after Ok.
 */
#include "output/forms/FormAlbumQuestions.h"

#include "output/forms/frmPathForm.h"
#include "platform/Ui.h"

#include <QCheckBox>

std::optional<AlbumSettings> FormAlbumQuestions::AskAlbumFolder(const AlbumSettings& proposed)
{
    form_.SelectedPath = proposed.AlbumPath;
    form_.EmptyPath()->setChecked(proposed.ClearAlbumPath);
    form_.FormShow();
    ui_.ShowModal(form_);
    if (!form_.OkPressed)
        return std::nullopt;
    return AlbumSettings{form_.SelectedPath, form_.EmptyPath()->isChecked()};
}
