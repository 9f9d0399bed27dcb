#pragma once

#include "output/PlayerHandOff.h"
#include "scan/DiscScan.h"

#include <QChar>
#include <optional>

class AboutDialog;
class AddApplicationDialog;
class AlbumFolderDialog;
class CatalogWorkspace;
class DriveChoiceDialog;
class DriveMap;
class DriveMapDialog;
class DuplicatesDialog;
class ExportDialog;
class FindDialog;
class NamingDialog;
class PlayerSettingsDialog;
class ReloadProgressDialog;
class TrackEditDialog;
class WindowUi;

// The dialogs that the window's commands show, made and owned by
// MainWindowDialogs; a null one leaves its command doing nothing.
struct WindowForms {
    FindDialog* Find = nullptr;
    DuplicatesDialog* Duplicates = nullptr;
    TrackEditDialog* TrackEdit = nullptr;
    AddApplicationDialog* AddApplication = nullptr;
    DriveChoiceDialog* DriveChoice = nullptr;
    NamingDialog* Naming = nullptr;
    DriveMapDialog* DriveMapEdit = nullptr;
    AlbumFolderDialog* AlbumFolder = nullptr;
    PlayerSettingsDialog* PlayerSettings = nullptr;
    AboutDialog* About = nullptr;
    ExportDialog* Export = nullptr;
    // Exists only once start-up is over; until then the splash window's bar
    // shows a grid load.
    ReloadProgressDialog* ReloadProgress = nullptr;
};

// The window's commands that ask through a form of their own: each shows its
// form, then hands what was chosen to the workspace. The commands that ask
// no more than yes or no are the workspace's own methods.
class WindowCommands {
public:
    WindowCommands(WindowUi& ui, CatalogWorkspace& workspace) : ui_(ui), workspace_(workspace) {}

    const WindowForms& Forms() const { return forms_; }
    // Every form but the Drives dialog, which comes with its drive map.
    void SetForms(const WindowForms& forms);
    // The Drives dialog and the drive map it edits (the platform's own).
    void SetDriveMapDialog(DriveMapDialog* form, DriveMap* map);

    void Find();
    void FindDuplicates();
    void EditCurrentTrack();
    void EditMarkedTracks();
    void AddApplication();
    void ScanDisc(ScanKind kind);
    void ChooseCdDrive();
    // File > "Drives...": edits the drive map and writes [Drives] on Ok.
    // Nullopt when nothing changed, else the letter a folder was added as
    // (a null QChar when none was).
    std::optional<QChar> EditDriveMap();
    void BuildAlbumOfMarked();
    void SendMarkedToPlayer(HandOffTarget target);
    void SendFolderToPlayer(HandOffTarget target);
    void ConfigurePlayers();
    void ExportRows();
    void PrintListing();
    void ShowAbout();

private:
    WindowUi& ui_;
    CatalogWorkspace& workspace_;
    WindowForms forms_;
    DriveMap* driveMap_ = nullptr;
};
