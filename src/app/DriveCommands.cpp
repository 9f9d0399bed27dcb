// The window's commands on drives: the scans, Set CD Drive, File > "Drives..."
// and the "Folders..." button of the local drive dialog.
#include "app/WindowCommands.h"
#include "platform/DriveMap.h"
#include "platform/IniFile.h"
#include "platform/forms/WindowUi.h"
#include "scan/forms/DriveChoiceDialog.h"
#include "scan/forms/DriveMapDialog.h"
#include "scan/forms/ScanQuestionDialogs.h"
#include "workspace/CatalogWorkspace.h"

void WindowCommands::ScanDisc(ScanKind kind)
{
    if (!forms_.DriveChoice || !forms_.Naming)
        return;
    ScanQuestionDialogs questions(ui_, *forms_.DriveChoice, *forms_.Naming);
    ui_.KeepWindowAlive();
    workspace_.Scan(kind, questions);
}

void WindowCommands::ChooseCdDrive()
{
    if (forms_.DriveChoice)
        ChooseCDDrive(ui_, *forms_.DriveChoice, workspace_.Settings().CDDrive);
}

std::optional<QChar> WindowCommands::EditDriveMap()
{
    DriveMapDialog* dialog = forms_.DriveMapEdit;
    if (!dialog || !driveMap_)
        return std::nullopt;
    dialog->Map = *driveMap_;
    dialog->Catalog = workspace_.CatalogOpen() ? &workspace_.CatalogConnection() : nullptr;
    dialog->CDDrive = workspace_.Settings().CDDrive;
    dialog->Prepare();
    if (ui_.Exec(*dialog) != QDialog::Accepted)
        return std::nullopt;
    // Written first: when the file cannot be written the map stays as it was.
    IniFile ini(workspace_.SettingsPath());
    dialog->Map.Save(ini);
    *driveMap_ = dialog->Map;
    return dialog->LastAdded;
}
