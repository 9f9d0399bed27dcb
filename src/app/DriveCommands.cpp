// The window's commands on the drive map: File > "Drives..." and the
// "Folders..." button of the local drive dialog.
#include "app/frmMainForm.h"
#include "platform/DriveMap.h"
#include "platform/IniFile.h"
#include "platform/Ui.h"
#include "scan/forms/frmDrives.h"

std::optional<QChar> TfrmMain::Drives1Click()
{
    if (!drivesForm_ || !driveMap_)
        return std::nullopt;
    drivesForm_->Map = *driveMap_;
    drivesForm_->Catalog = CatalogOpen() ? &qrySQL : nullptr;
    drivesForm_->CDDrive = Settings.CDDrive;
    drivesForm_->FormShow();
    ui_.ShowModal(*drivesForm_);
    if (!drivesForm_->OkPressed)
        return std::nullopt;
    // Written first: when the file cannot be written the map stays as it was.
    IniFile ini(SettingsPath);
    drivesForm_->Map.Save(ini);
    *driveMap_ = drivesForm_->Map;
    return drivesForm_->LastAdded;
}
