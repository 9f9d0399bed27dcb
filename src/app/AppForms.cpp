#include "app/AppForms.h"

#include "app/frmAbout.h"
#include "app/frmMainForm.h"
#include "app/frmProgress.h"
#include "browser/forms/frmFindForm.h"
#include "editing/forms/frmAddApp.h"
#include "editing/forms/frmEditTrack.h"
#include "output/forms/frmPathForm.h"
#include "output/forms/frmToolConfig.h"

AppForms::AppForms(Ui& ui, Platform& platform, const QString& programPath)
{
    frmMain = std::make_unique<TfrmMain>(ui, platform, programPath);
    QWidget* owner = frmMain.get();
    FindForm = std::make_unique<TFindForm>(owner);
    EditTrack = std::make_unique<TEditTrack>(owner);
    frmPath = std::make_unique<TfrmPath>(owner);
    AddAppForm = std::make_unique<TAddAppForm>(owner);
    AboutForm = std::make_unique<TAboutForm>(owner);
    ToolConfig = std::make_unique<TToolConfig>(owner);
    ProgressForm = std::make_unique<TProgressForm>(owner);
    frmMain->SetProgressForm(ProgressForm.get());
}

// The dialogs go before the main window, which closes the catalogue last.
AppForms::~AppForms()
{
    frmMain->SetProgressForm(nullptr);
    ProgressForm.reset();
    ToolConfig.reset();
    AboutForm.reset();
    AddAppForm.reset();
    frmPath.reset();
    EditTrack.reset();
    FindForm.reset();
    frmMain.reset();
}
