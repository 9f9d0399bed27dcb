/*
 * Builds the main window and then the dialogs around it, and hands the window plain pointers to
 * them through SetForms. The unique_ptr members own the dialogs, so what the window holds is
 * borrowed. The destructor therefore clears those pointers first, then deletes the dialogs in the
 * reverse of their creation and the window last.
 */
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
    : Ui(programUi)
{
    // The window's constructor runs the start-up before any dialog exists; it gets its forms only
    // at the end of this constructor.
    Window = std::make_unique<MainWindow>(Ui, platform, programPath, locations);
    QWidget* owner = Window.get();
    Find = std::make_unique<FindDialog>(owner);
    Duplicates = std::make_unique<DuplicatesDialog>(owner);
    TrackEdit = std::make_unique<TrackEditDialog>(Ui, owner);
    DriveChoice = std::make_unique<DriveChoiceDialog>(platform, owner);
    DriveMapEdit = std::make_unique<DriveMapDialog>(Ui, owner);
    // The captured pointer stays good because DriveChoice is deleted before the window.
    DriveChoice->EditDrives = [main = Window.get()] { return main->Commands().EditDriveMap(); };
    AlbumFolder = std::make_unique<AlbumFolderDialog>(Ui, platform, owner);
    Naming = std::make_unique<NamingDialog>(owner);
    // The settings path comes from the window's workspace, so this can't run before the window is
    // built.
    Naming->LoadSettings(IniFile(Window->Workspace().SettingsPath()));
    AddApplication = std::make_unique<AddApplicationDialog>(Ui, owner);
    About = std::make_unique<AboutDialog>(platform, owner);
    PlayerSettings = std::make_unique<PlayerSettingsDialog>(Ui, owner);
    Export = std::make_unique<ExportDialog>(owner);
    ReloadProgress = std::make_unique<ReloadProgressDialog>(owner);
    // DriveMapEdit has no place in this set: the window takes it together with its map, through
    // SetDriveMapDialog.
    WindowForms shown;
    shown.Find = Find.get();
    shown.Duplicates = Duplicates.get();
    shown.TrackEdit = TrackEdit.get();
    shown.AddApplication = AddApplication.get();
    shown.DriveChoice = DriveChoice.get();
    shown.Naming = Naming.get();
    shown.AlbumFolder = AlbumFolder.get();
    shown.PlayerSettings = PlayerSettings.get();
    shown.About = About.get();
    shown.Export = Export.get();
    shown.ReloadProgress = ReloadProgress.get();
    Window->SetForms(shown);
}

// The dialogs go before the main window, which closes the catalogue last.
MainWindowDialogs::~MainWindowDialogs()
{
    // The window outlives the dialogs for a while, so it must let go of them before the first one
    // is deleted.
    Window->SetForms({});
    Window->SetDriveMapDialog(nullptr, nullptr);
    ReloadProgress.reset();
    Export.reset();
    PlayerSettings.reset();
    About.reset();
    AddApplication.reset();
    // The window's close writes the naming settings with its own; they are
    // written here only when the window never closed.
    if (!Window->SettingsWrittenAtClose()) {
        // An exception that left a destructor would end the program, so a failed write is shown
        // here instead.
        try {
            IniFile ini(Window->Workspace().SettingsPath());
            Naming->SaveSettings(ini);
        } catch (const JukoraError& e) {
            Ui.ErrorDialog(e.Message());
        }
    }
    // Has to stay below the block above, which still reads the settings out of this dialog.
    Naming.reset();
    AlbumFolder.reset();
    DriveMapEdit.reset();
    DriveChoice.reset();
    TrackEdit.reset();
    Duplicates.reset();
    Find.reset();
    Window.reset();
}
