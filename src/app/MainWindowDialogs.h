#pragma once

#include <memory>

class Platform;
struct ProgramLocations;
class QString;
class AboutDialog;
class AddApplicationDialog;
class DriveChoiceDialog;
class DriveMapDialog;
class NamingDialog;
class TrackEditDialog;
class FindDialog;
class DuplicatesDialog;
class ExportDialog;
class ReloadProgressDialog;
class PlayerSettingsDialog;
class MainWindow;
class AlbumFolderDialog;
class WindowUi;

// Every window of the program, created once in a fixed order and kept until
// the program ends. The progress window comes last, so it does not exist
// while the main window starts.
struct MainWindowDialogs {
    // The naming dialog reads its settings when it is created and writes
    // them when it goes, at program end.
    MainWindowDialogs(WindowUi& ui, Platform& platform, const QString& programPath);
    MainWindowDialogs(WindowUi& ui, Platform& platform, const QString& programPath, const ProgramLocations& locations);
    ~MainWindowDialogs();

    WindowUi& ui;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<FindDialog> findDialog;
    std::unique_ptr<DuplicatesDialog> duplicatesDialog;
    std::unique_ptr<TrackEditDialog> trackEditDialog;
    std::unique_ptr<DriveChoiceDialog> driveChoiceDialog;
    std::unique_ptr<DriveMapDialog> driveMapDialog;
    std::unique_ptr<AlbumFolderDialog> albumFolderDialog;
    std::unique_ptr<NamingDialog> namingDialog;
    std::unique_ptr<AddApplicationDialog> addApplicationDialog;
    std::unique_ptr<AboutDialog> aboutDialog;
    std::unique_ptr<PlayerSettingsDialog> playerSettingsDialog;
    std::unique_ptr<ExportDialog> exportDialog;
    std::unique_ptr<ReloadProgressDialog> reloadProgressDialog;
};
