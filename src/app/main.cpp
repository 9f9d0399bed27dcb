#include "app/AppTitle.h"
#include "app/JukoraApplication.h"
#include "app/MainWindow.h"
#include "app/MainWindowDialogs.h"
#include "app/QtUi.h"
#include "platform/IniFile.h"
#include "platform/LinuxPlatform.h"
#include "platform/ProgramFiles.h"
#include "platform/QuitSignals.h"
#include "scan/forms/DriveMapDialog.h"

#include <QFileInfo>
#include <QIcon>
#include <QPointer>
#include <QTimer>

int main(int argc, char** argv)
{
    JukoraApplication app(argc, argv);
    app.setApplicationName(ApplicationTitle());
    // Lets the desktop match the window with its menu entry and icon.
    app.setDesktopFileName(QStringLiteral("jukora-cataloger"));
    app.setWindowIcon(QIcon::fromTheme(QStringLiteral("jukora-cataloger")));
    QtUi ui;
    app.SetUi(&ui);

    // A quit signal closes the main window, which writes the settings; one
    // that comes during start-up closes it as soon as it is shown.
    QPointer<MainWindow> mainWindow;
    bool quitAsked = false;
    QuitOnSignals([&] {
        if (mainWindow)
            mainWindow->CloseOnQuitSignal();
        else
            quitAsked = true;
    });

    const QString programPath = QCoreApplication::applicationFilePath();
    const ProgramLocations locations = FindProgramLocations(QCoreApplication::applicationDirPath(),
                                                            QFileInfo(SettingsPathFor(programPath)).fileName());
    // Letters the drive map lacks are given once here and kept at close.
    LinuxPlatform platform(LoadDriveMap(IniFile(locations.SettingsPath)));

    MainWindowDialogs forms(ui, platform, programPath, locations);
    forms.Window->SetCloseWriter([&platform](IniFile& ini) { platform.Map().Save(ini); });
    forms.Window->SetDriveMapDialog(forms.DriveMapEdit.get(), &platform.Map());
    ui.SetParentWindow(forms.Window.get());
    mainWindow = forms.Window.get();
    forms.Window->show();
    if (quitAsked)
        QTimer::singleShot(0, forms.Window.get(), &MainWindow::CloseOnQuitSignal);
    const int status = app.exec();
    // A settings file the close could not write makes the run a failed one.
    return status != 0 ? status : forms.Window->SettingsWriteFailed() ? 1 : 0;
}
