#include "app/AppForms.h"
#include "app/AppTitle.h"
#include "app/JukoraApplication.h"
#include "app/QtUi.h"
#include "app/frmMainForm.h"
#include "platform/IniFile.h"
#include "platform/LinuxPlatform.h"
#include "platform/ProgramFiles.h"

int main(int argc, char** argv)
{
    JukoraApplication app(argc, argv);
    app.setApplicationName(ApplicationTitle());
    QtUi ui;
    app.SetUi(&ui);

    // Letters the drive map lacks are given once here and kept at close.
    const QString programPath = QCoreApplication::applicationFilePath();
    LinuxPlatform platform(LoadDriveMap(IniFile(SettingsPathFor(programPath))));

    AppForms forms(ui, platform, programPath);
    forms.frmMain->SetCloseWriter([&platform](IniFile& ini) { platform.Map().Save(ini); });
    ui.SetParentWindow(forms.frmMain.get());
    forms.frmMain->show();
    return app.exec();
}
