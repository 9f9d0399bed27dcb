// Albums, players and opening files: the window's forms, then the workspace.
#include "app/WindowCommands.h"
#include "workspace/CatalogWorkspace.h"

#include "app/AppTitle.h"
#include "output/forms/AlbumFolderDialog.h"
#include "output/forms/AlbumQuestionDialogs.h"
#include "output/forms/PlayerSettingsDialog.h"
#include "platform/forms/WindowUi.h"
#include "scan/forms/NamingDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

// Does nothing without the album folder form, because the questions object takes a reference to
// it. That object lives only for this call.
void WindowCommands::BuildAlbumOfMarked()
{
    if (!forms_.AlbumFolder)
        return;
    AlbumQuestionDialogs questions(ui_, *forms_.AlbumFolder);
    workspace_.BuildAlbum(questions);
}

void WindowCommands::ConfigurePlayers()
{
    PlayerSettingsDialog* dialog = forms_.PlayerSettings;
    if (!dialog)
        return;
    // A reference, so the assignments at the end change the workspace's own settings. They run
    // only after the dialog is accepted; a cancel leaves the settings as they were, and the next
    // call fills the fields afresh from them.
    MainSettings& settings = workspace_.Settings();
    dialog->winAmpEdit_->setText(settings.WinAmpPath);
    dialog->jukoraEdit_->setText(settings.PlayerPath);
    dialog->mp3Check_->setChecked(settings.DirSendMP3);
    dialog->wavCheck_->setChecked(settings.DirSendWAV);
    dialog->Prepare();
    if (ui_.Exec(*dialog) != QDialog::Accepted)
        return;
    settings.WinAmpPath = dialog->winAmpEdit_->text();
    settings.PlayerPath = dialog->jukoraEdit_->text();
    settings.DirSendMP3 = dialog->mp3Check_->isChecked();
    settings.DirSendWAV = dialog->wavCheck_->isChecked();
}

void WindowCommands::SendMarkedToPlayer(HandOffTarget target)
{
    if (!forms_.AlbumFolder)
        return;
    AlbumQuestionDialogs questions(ui_, *forms_.AlbumFolder);
    workspace_.SendMarkedToPlayer(target, questions);
}

void WindowCommands::SendFolderToPlayer(HandOffTarget target)
{
    // Needs no album folder form, unlike sending the marked tracks. Without a naming form the
    // second argument is false, as the && stops before Options() is called.
    workspace_.SendFolderToPlayer(target, forms_.Naming && forms_.Naming->Options().CollectAllAudio);
}
