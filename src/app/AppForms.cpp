/*
 * Builds the main window and its dialogs, hands the main window plain pointers to them, and takes
 * everything down again in the opposite order. The unique_ptr members own the windows, while the
 * main window merely borrows them. That is why the destructor first takes the borrowed pointers
 * back and then destroys the dialogs one by one.
 */
#include "app/AppForms.h"

#include "app/frmAbout.h"
#include "app/frmMainForm.h"
#include "app/frmProgress.h"
#include "browser/forms/frmFindForm.h"
#include "editing/forms/frmAddApp.h"
#include "editing/forms/frmEditTrack.h"
#include "output/forms/frmPathForm.h"
#include "output/forms/frmToolConfig.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/ProgramFiles.h"
#include "platform/Ui.h"
#include "scan/forms/frmCDDrive.h"
#include "scan/forms/frmDrives.h"
#include "scan/forms/frmNaming.h"

AppForms::AppForms(Ui& ui, Platform& platform, const QString& programPath)
    : AppForms(ui, platform, programPath, LocationsBesideProgram(programPath))
{
}

AppForms::AppForms(Ui& ui, Platform& platform, const QString& programPath, const ProgramLocations& locations)
    : ui(ui)
{
    // Comes first because the dialogs below take it as owner, and because the naming dialog reads
    // its settings from this window's SettingsPath.
    frmMain = std::make_unique<TfrmMain>(ui, platform, programPath, locations);
    QWidget* owner = frmMain.get();
    FindForm = std::make_unique<TFindForm>(owner);
    EditTrack = std::make_unique<TEditTrack>(ui, owner);
    CDDriveSelect = std::make_unique<TCDDriveSelect>(platform, owner);
    DrivesForm = std::make_unique<TDrivesForm>(ui, owner);
    // The callback keeps a plain pointer to the main window. It stays valid because the destructor
    // resets CDDriveSelect before frmMain.
    CDDriveSelect->EditDrives = [main = frmMain.get()] { return main->Drives1Click(); };
    frmPath = std::make_unique<TfrmPath>(ui, platform, owner);
    frmFileNames = std::make_unique<TfrmFileNames>(owner);
    frmFileNames->LoadSettings(IniFile(frmMain->SettingsPath));
    AddAppForm = std::make_unique<TAddAppForm>(ui, owner);
    AboutForm = std::make_unique<TAboutForm>(platform, owner);
    ToolConfig = std::make_unique<TToolConfig>(ui, owner);
    ProgressForm = std::make_unique<TProgressForm>(owner);
    frmMain->SetProgressForm(ProgressForm.get());
    frmMain->SetScanForms(CDDriveSelect.get(), frmFileNames.get());
    frmMain->SetOutputForms(frmPath.get(), ToolConfig.get());
    frmMain->SetFindForm(FindForm.get());
    frmMain->SetEditForms(EditTrack.get(), AddAppForm.get());
    frmMain->SetAboutForm(AboutForm.get());
}

// The dialogs go before the main window, which closes the catalogue last.
AppForms::~AppForms()
{
    // Cleared before the first reset, so that the main window holds no pointer to a destroyed
    // dialog while the others go.
    frmMain->SetProgressForm(nullptr);
    frmMain->SetScanForms(nullptr, nullptr);
    frmMain->SetAboutForm(nullptr);
    frmMain->SetDrivesForm(nullptr, nullptr);
    frmMain->SetOutputForms(nullptr, nullptr);
    frmMain->SetFindForm(nullptr);
    frmMain->SetEditForms(nullptr, nullptr);
    ProgressForm.reset();
    ToolConfig.reset();
    AboutForm.reset();
    AddAppForm.reset();
    // The window's close writes the naming settings with its own; they are
    // written here only when the window never closed.
    if (!frmMain->SettingsWrittenAtClose()) {
        // An exception that leaves a destructor ends the program, so a failed write is shown here.
        // The main window still exists at this point, as its SettingsPath is needed, and so does
        // the naming dialog that holds the values.
        try {
            IniFile ini(frmMain->SettingsPath);
            frmFileNames->SaveSettings(ini);
        } catch (const JukoraError& e) {
            ui.ErrorDialog(e.Message());
        }
    }
    frmFileNames.reset();
    frmPath.reset();
    DrivesForm.reset();
    CDDriveSelect.reset();
    EditTrack.reset();
    FindForm.reset();
    frmMain.reset();
}
