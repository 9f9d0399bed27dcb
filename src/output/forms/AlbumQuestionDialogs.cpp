#include "output/forms/AlbumQuestionDialogs.h"

#include "output/forms/AlbumFolderDialog.h"
#include "platform/Ui.h"

#include <QCheckBox>

std::optional<AlbumSettings> AlbumQuestionDialogs::AskAlbumFolder(const AlbumSettings& proposed)
{
    form_.SelectedPath = proposed.AlbumPath;
    form_.EmptyPath()->setChecked(proposed.ClearAlbumPath);
    form_.Prepare();
    ui_.ShowModal(form_);
    if (!form_.OkPressed)
        return std::nullopt;
    return AlbumSettings{form_.SelectedPath, form_.EmptyPath()->isChecked()};
}
