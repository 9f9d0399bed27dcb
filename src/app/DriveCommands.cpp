// The window's commands on the drive map: File > "Drives..." and the
// "Folders..." button of the local drive dialog.
#include "app/MainWindow.h"
#include "platform/DriveMap.h"
#include "platform/IniFile.h"
#include "platform/Ui.h"
#include "platform/forms/WindowUi.h"
#include "scan/forms/DriveMapDialog.h"

std::optional<QChar> MainWindow::EditDriveMap()
{
    if (!driveMapDialog_ || !driveMap_)
        return std::nullopt;
    driveMapDialog_->Map = *driveMap_;
    driveMapDialog_->Catalog = CatalogOpen() ? &connection_ : nullptr;
    driveMapDialog_->CDDrive = settings_.CDDrive;
    driveMapDialog_->Prepare();
    if (ui_.Exec(*driveMapDialog_) != QDialog::Accepted)
        return std::nullopt;
    // Written first: when the file cannot be written the map stays as it was.
    IniFile ini(settingsPath_);
    driveMapDialog_->Map.Save(ini);
    *driveMap_ = driveMapDialog_->Map;
    return driveMapDialog_->LastAdded;
}
