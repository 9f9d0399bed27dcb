#include "app/MainWindowDialogs.h"

#include "app/AboutDialog.h"
#include "app/MainWindow.h"
#include "app/ReloadProgressDialog.h"
#include "browser/forms/DuplicatesDialog.h"
#include "browser/forms/FindDialog.h"
#include "editing/forms/AddApplicationDialog.h"
#include "editing/forms/TrackEditDialog.h"
#include "output/forms/AlbumFolderDialog.h"
#include "output/forms/ExportDialog.h"
#include "output/forms/PlayerSettingsDialog.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/ProgramFiles.h"
#include "platform/forms/WindowUi.h"
#include "scan/forms/DriveChoiceDialog.h"
#include "scan/forms/DriveMapDialog.h"
#include "scan/forms/NamingDialog.h"

MainWindowDialogs::MainWindowDialogs(WindowUi& programUi, Platform& platform, const QString& programPath)
    : MainWindowDialogs(programUi, platform, programPath, LocationsBesideProgram(programPath))
{}

MainWindowDialogs::MainWindowDialogs(WindowUi& programUi, Platform& platform, const QString& programPath,
                                     const ProgramLocations& locations)
    : ui(programUi)
{
    mainWindow = std::make_unique<MainWindow>(ui, platform, programPath, locations);
    QWidget* owner = mainWindow.get();
    findDialog = std::make_unique<FindDialog>(owner);
    duplicatesDialog = std::make_unique<DuplicatesDialog>(owner);
    trackEditDialog = std::make_unique<TrackEditDialog>(ui, owner);
    driveChoiceDialog = std::make_unique<DriveChoiceDialog>(platform, owner);
    driveMapDialog = std::make_unique<DriveMapDialog>(ui, owner);
    driveChoiceDialog->EditDrives = [main = mainWindow.get()] { return main->Commands().EditDriveMap(); };
    albumFolderDialog = std::make_unique<AlbumFolderDialog>(ui, platform, owner);
    namingDialog = std::make_unique<NamingDialog>(owner);
    namingDialog->LoadSettings(IniFile(mainWindow->Workspace().SettingsPath()));
    addApplicationDialog = std::make_unique<AddApplicationDialog>(ui, owner);
    aboutDialog = std::make_unique<AboutDialog>(platform, owner);
    playerSettingsDialog = std::make_unique<PlayerSettingsDialog>(ui, owner);
    exportDialog = std::make_unique<ExportDialog>(owner);
    reloadProgressDialog = std::make_unique<ReloadProgressDialog>(owner);
    WindowForms shown;
    shown.Find = findDialog.get();
    shown.Duplicates = duplicatesDialog.get();
    shown.TrackEdit = trackEditDialog.get();
    shown.AddApplication = addApplicationDialog.get();
    shown.DriveChoice = driveChoiceDialog.get();
    shown.Naming = namingDialog.get();
    shown.AlbumFolder = albumFolderDialog.get();
    shown.PlayerSettings = playerSettingsDialog.get();
    shown.About = aboutDialog.get();
    shown.Export = exportDialog.get();
    shown.ReloadProgress = reloadProgressDialog.get();
    mainWindow->SetForms(shown);
}

// The dialogs go before the main window, which closes the catalogue last.
MainWindowDialogs::~MainWindowDialogs()
{
    mainWindow->SetForms({});
    mainWindow->SetDriveMapDialog(nullptr, nullptr);
    reloadProgressDialog.reset();
    exportDialog.reset();
    playerSettingsDialog.reset();
    aboutDialog.reset();
    addApplicationDialog.reset();
    // The window's close writes the naming settings with its own; they are
    // written here only when the window never closed.
    if (!mainWindow->SettingsWrittenAtClose()) {
        try {
            IniFile ini(mainWindow->Workspace().SettingsPath());
            namingDialog->SaveSettings(ini);
        } catch (const JukoraError& e) {
            ui.ErrorDialog(e.Message());
        }
    }
    namingDialog.reset();
    albumFolderDialog.reset();
    driveMapDialog.reset();
    driveChoiceDialog.reset();
    trackEditDialog.reset();
    duplicatesDialog.reset();
    findDialog.reset();
    mainWindow.reset();
}
