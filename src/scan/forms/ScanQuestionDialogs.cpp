#include "scan/forms/ScanQuestionDialogs.h"

#include "platform/Ui.h"
#include "scan/forms/DriveChoiceDialog.h"
#include "scan/forms/NamingDialog.h"

std::optional<QChar> ScanQuestionDialogs::ChooseLocalDrive(QChar proposed)
{
    drives_.CDMode = false;
    drives_.DriveLetter = proposed;
    drives_.Prepare();
    ui_.ShowModal(drives_);
    if (!drives_.OkPressed)
        return std::nullopt;
    return drives_.DriveLetter.toUpper();
}

std::optional<NamingOptions> ScanQuestionDialogs::AskNamingOptions()
{
    naming_.Prepare();
    ui_.ShowModal(naming_);
    if (!naming_.OkPressed)
        return std::nullopt;
    return naming_.Options();
}

void ChooseCDDrive(Ui& ui, DriveChoiceDialog& drives, QChar& cdDrive)
{
    drives.CDMode = true;
    drives.DriveLetter = cdDrive;
    drives.Prepare();
    ui.ShowModal(drives);
    if (drives.OkPressed)
        cdDrive = drives.DriveLetter;
}
