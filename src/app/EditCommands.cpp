// Editing the catalogue through the window's forms: tracks and applications.
#include "app/WindowCommands.h"
#include "editing/forms/AddApplicationDialog.h"
#include "editing/forms/TrackEditDialog.h"
#include "platform/forms/WindowUi.h"
#include "workspace/CatalogWorkspace.h"

void WindowCommands::EditCurrentTrack()
{
    TrackEditDialog* dialog = forms_.TrackEdit;
    if (!dialog)
        return;
    // Taken before the dialog is touched; an empty result ends the command with nothing shown.
    const auto track = workspace_.CurrentTrackToEdit();
    if (!track)
        return;
    if (dialog->GenresEmpty())
        dialog->FillGenres(workspace_.Lists().GenreNames);
    dialog->SetCommon(track->Old.Artist, track->Old.Album, track->Genres);
    dialog->SetTrackName(track->Old.Track);
    dialog->SingleTrack = true;
    dialog->Prepare();
    if (ui_.Exec(*dialog) != QDialog::Accepted)
        return;
    // The values fetched before the dialog opened go along with the change, so the workspace gets
    // both the old track and the new one.
    workspace_.EditTrack(*track, dialog->Change());
}

void WindowCommands::EditMarkedTracks()
{
    TrackEditDialog* dialog = forms_.TrackEdit;
    if (!dialog || !workspace_.TracksLoaded())
        return;
    if (dialog->GenresEmpty())
        dialog->FillGenres(workspace_.Lists().GenreNames);
    // These names fill the dialog's list, and the same object goes back to EditTracks below, so
    // the tracks picked in the dialog are matched against the list it showed.
    const auto tracks = workspace_.TracksInViewToEdit();
    if (!tracks)
        return;
    dialog->SetCommon(tracks->Artist, tracks->Album, tracks->Genres);
    dialog->SetTrackList(tracks->Names);
    // Set on each run, because the single-track command uses the same dialog object and leaves
    // this true.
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
    const auto discs = workspace_.DiscsForApplication();
    if (!discs)
        return;
    // The disc list is handed over anew each time, unlike the genres, which are filled once.
    dialog->SetDiscs(*discs);
    dialog->Prepare();
    if (ui_.Exec(*dialog) != QDialog::Accepted)
        return;
    workspace_.AddApplication(dialog->DiscName(), dialog->AppName());
}
