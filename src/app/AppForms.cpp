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
#include "platform/Ui.h"
#include "scan/forms/frmCDDrive.h"
#include "scan/forms/frmNaming.h"

AppForms::AppForms(Ui& ui, Platform& platform, const QString& programPath) : ui(ui)
{
    frmMain = std::make_unique<TfrmMain>(ui, platform, programPath);
    QWidget* owner = frmMain.get();
    FindForm = std::make_unique<TFindForm>(owner);
    EditTrack = std::make_unique<TEditTrack>(owner);
    CDDriveSelect = std::make_unique<TCDDriveSelect>(platform, owner);
    frmPath = std::make_unique<TfrmPath>(owner);
    frmFileNames = std::make_unique<TfrmFileNames>(owner);
    frmFileNames->LoadSettings(IniFile(frmMain->SettingsPath));
    AddAppForm = std::make_unique<TAddAppForm>(owner);
    AboutForm = std::make_unique<TAboutForm>(platform, owner);
    ToolConfig = std::make_unique<TToolConfig>(owner);
    ProgressForm = std::make_unique<TProgressForm>(owner);
    frmMain->SetProgressForm(ProgressForm.get());
    frmMain->SetScanForms(CDDriveSelect.get(), frmFileNames.get());
    frmMain->SetAboutForm(AboutForm.get());
}

// The dialogs go before the main window, which closes the catalogue last.
AppForms::~AppForms()
{
    frmMain->SetProgressForm(nullptr);
    frmMain->SetScanForms(nullptr, nullptr);
    frmMain->SetAboutForm(nullptr);
    ProgressForm.reset();
    ToolConfig.reset();
    AboutForm.reset();
    AddAppForm.reset();
    try {
        IniFile ini(frmMain->SettingsPath);
        frmFileNames->SaveSettings(ini);
    } catch (const JukoraError& e) {
        ui.ErrorDialog(e.Message());
    }
    frmFileNames.reset();
    frmPath.reset();
    CDDriveSelect.reset();
    EditTrack.reset();
    FindForm.reset();
    frmMain.reset();
}
