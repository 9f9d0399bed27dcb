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

    WindowUi& Ui;
    std::unique_ptr<MainWindow> Window;
    std::unique_ptr<FindDialog> Find;
    std::unique_ptr<DuplicatesDialog> Duplicates;
    std::unique_ptr<TrackEditDialog> TrackEdit;
    std::unique_ptr<DriveChoiceDialog> DriveChoice;
    std::unique_ptr<DriveMapDialog> DriveMapEdit;
    std::unique_ptr<AlbumFolderDialog> AlbumFolder;
    std::unique_ptr<NamingDialog> Naming;
    std::unique_ptr<AddApplicationDialog> AddApplication;
    std::unique_ptr<AboutDialog> About;
    std::unique_ptr<PlayerSettingsDialog> PlayerSettings;
    std::unique_ptr<ExportDialog> Export;
    std::unique_ptr<ReloadProgressDialog> ReloadProgress;
};
