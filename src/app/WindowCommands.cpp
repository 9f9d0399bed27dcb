/*
 * Runs the window's commands that need a dialog. Most follow one path: leave if the dialog is
 * null, fill it from the workspace, run it through ui_.Exec, and pass the answers to the workspace
 * only when it was accepted. Scans, albums and player hand-offs instead wrap their dialogs in a
 * questions object, which the workspace gets along with the command. The dialogs are reused from
 * one command to the next, so each run has to set the state it depends on.
 */
#include "app/WindowCommands.h"

#include "app/AboutDialog.h"
#include "app/AboutStatistics.h"
#include "browser/forms/DuplicatesDialog.h"
#include "browser/forms/FindDialog.h"
#include "editing/forms/AddApplicationDialog.h"
#include "editing/forms/TrackEditDialog.h"
#include "output/forms/AlbumFolderDialog.h"
#include "output/forms/AlbumQuestionDialogs.h"
#include "output/forms/DefaultPrinter.h"
#include "output/forms/ExportDialog.h"
#include "output/forms/PlayerSettingsDialog.h"
#include "platform/DriveMap.h"
#include "platform/IniFile.h"
#include "platform/Ui.h"
#include "platform/forms/WindowUi.h"
#include "scan/forms/DriveChoiceDialog.h"
#include "scan/forms/DriveMapDialog.h"
#include "scan/forms/NamingDialog.h"
#include "scan/forms/ScanQuestionDialogs.h"
#include "workspace/CatalogWorkspace.h"

#include <QCheckBox>
#include <QLineEdit>

void WindowCommands::SetForms(const WindowForms& forms)
{
    // The struct assignment below would overwrite the Drives dialog too, so the pointer is saved
    // and put back. SetForms and SetDriveMapDialog can therefore be called in either order.
    DriveMapDialog* driveMapEdit = forms_.DriveMapEdit;
    forms_ = forms;
    forms_.DriveMapEdit = driveMapEdit;
}

void WindowCommands::SetDriveMapDialog(DriveMapDialog* form, DriveMap* map)
{
    forms_.DriveMapEdit = form;
    driveMap_ = map;
}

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
    // Genres are filled before Prepare, which comes right before the dialog runs; the track edit
    // commands keep the same order.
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
    // Kept after Cancel as well, as in Find; only the search itself depends on Ok.
    workspace_.KeepDuplicateCriteria(dialog->Criteria());
    if (accepted)
        workspace_.FindDuplicates(dialog->Criteria());
}

void WindowCommands::EditCurrentTrack()
{
    TrackEditDialog* dialog = forms_.TrackEdit;
    if (!dialog)
        return;
    // Without a track to edit the command ends here, before any dialog appears.
    const auto track = workspace_.CurrentTrackToEdit();
    if (!track)
        return;
    if (dialog->GenresEmpty())
        dialog->FillGenres(workspace_.Lists().GenreNames);
    dialog->SetCommon(track->Old.Artist, track->Old.Album, track->Genres);
    dialog->SetTrackName(track->Old.Track);
    // EditMarkedTracks uses the same dialog with false, so both commands set this on every run,
    // before Prepare.
    dialog->SingleTrack = true;
    dialog->Prepare();
    if (ui_.Exec(*dialog) != QDialog::Accepted)
        return;
    // The track as read before the dialog goes back with the change, so the workspace has the old
    // values beside the new ones.
    workspace_.EditTrack(*track, dialog->Change());
}

void WindowCommands::EditMarkedTracks()
{
    TrackEditDialog* dialog = forms_.TrackEdit;
    if (!dialog || !workspace_.TracksLoaded())
        return;
    if (dialog->GenresEmpty())
        dialog->FillGenres(workspace_.Lists().GenreNames);
    // Read once, before the dialog: the names shown and the tracks edited below come from this
    // same set, so the dialog's selection refers to it.
    const auto tracks = workspace_.TracksInViewToEdit();
    if (!tracks)
        return;
    dialog->SetCommon(tracks->Artist, tracks->Album, tracks->Genres);
    dialog->SetTrackList(tracks->Names);
    dialog->SingleTrack = false;
    dialog->Prepare();
    if (ui_.Exec(*dialog) != QDialog::Accepted)
        return;
    ui_.KeepWindowAlive();
    workspace_.EditTracks(*tracks, dialog->SelectedTracks(), dialog->Fields());
}

void WindowCommands::AddApplication()
{
    AddApplicationDialog* dialog = forms_.AddApplication;
    if (!dialog)
        return;
    // Asked before the dialog is filled, so a refusal by the workspace shows no form.
    const auto discs = workspace_.DiscsForApplication();
    if (!discs)
        return;
    dialog->SetDiscs(*discs);
    dialog->Prepare();
    if (ui_.Exec(*dialog) != QDialog::Accepted)
        return;
    workspace_.AddApplication(dialog->DiscName(), dialog->AppName());
}

void WindowCommands::ScanDisc(ScanKind kind)
{
    // Both dialogs are passed on by reference below, so a scan needs the two of them even if it
    // would ask only one question.
    if (!forms_.DriveChoice || !forms_.Naming)
        return;
    // A local object: the questions can be asked only until Scan returns.
    ScanQuestionDialogs questions(ui_, *forms_.DriveChoice, *forms_.Naming);
    ui_.KeepWindowAlive();
    workspace_.Scan(kind, questions);
}

void WindowCommands::ChooseCdDrive()
{
    if (forms_.DriveChoice)
        ChooseCDDrive(ui_, *forms_.DriveChoice, workspace_.Settings().CDDrive);
}

// Nullopt stands for a missing dialog or map, or for Cancel. Ok gives a value even when no folder
// was added.
std::optional<QChar> WindowCommands::EditDriveMap()
{
    DriveMapDialog* dialog = forms_.DriveMapEdit;
    if (!dialog || !driveMap_)
        return std::nullopt;
    // The dialog edits a copy, so Cancel leaves the shared map untouched.
    dialog->Map = *driveMap_;
    // Set anew on each run, and null while no catalogue is open, so the dialog keeps no connection
    // from an earlier run.
    dialog->Catalog = workspace_.CatalogOpen() ? &workspace_.CatalogConnection() : nullptr;
    dialog->CDDrive = workspace_.Settings().CDDrive;
    dialog->Prepare();
    if (ui_.Exec(*dialog) != QDialog::Accepted)
        return std::nullopt;
    // Written first: when the file cannot be written the map stays as it was.
    IniFile ini(workspace_.SettingsPath());
    dialog->Map.Save(ini);
    *driveMap_ = dialog->Map;
    return dialog->LastAdded;
}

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
    // A reference to the shared settings: the assignments after Ok take effect at once, but
    // nothing here writes the settings file. Loading the fields on each run also discards what an
    // earlier Cancel left in them.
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
    // Without the naming dialog the option counts as false and the folder is still sent; this
    // command does not need the form.
    workspace_.SendFolderToPlayer(target, forms_.Naming && forms_.Naming->Options().CollectAllAudio);
}

void WindowCommands::ExportRows()
{
    ExportDialog* dialog = forms_.Export;
    if (!dialog)
        return;
    // The dialog learns whether the view has marked rows before it opens, since it offers the
    // choice that MarkedOnly() returns.
    dialog->Prepare(workspace_.AnyMarkedInView());
    if (ui_.Exec(*dialog) != QDialog::Accepted)
        return;
    workspace_.ExportInView(dialog->MarkedOnly(), dialog->Format());
}

void WindowCommands::PrintListing()
{
    // The rows are gathered before the busy state begins; busy then lasts until the method is
    // left, also by an exception.
    const PrintSource source = workspace_.PrintSourceInView();
    BusyCursor busy(ui_);
    PrintListingOnDefaultPrinter(source);
}

// The statistics always count the whole track grid, also while Find's
// results are on screen.
void WindowCommands::ShowAbout()
{
    if (!forms_.About)
        return;
    // Counted afresh for each showing, so the figures match the catalogue as it is now. The
    // dialog's result is not used.
    forms_.About->SetStatistics(AboutStatistics(workspace_.Tracks(), workspace_.Columns(), workspace_.Lists().FileTypes,
                                                workspace_.OpenCatalogName()));
    ui_.Exec(*forms_.About);
}
