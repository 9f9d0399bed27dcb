/*
 * Answers the scan's drive and naming questions with two dialogs it does not own: the drive inputs
 * go in first, then FormShow, ShowModal and a look at OkPressed. FormShow has to follow the inputs
 * because the drive list depends on CDMode.
 */
#include "scan/forms/FormScanQuestions.h"

#include "platform/Ui.h"
#include "scan/forms/frmCDDrive.h"
#include "scan/forms/frmNaming.h"

std::optional<QChar> FormScanQuestions::ChooseLocalDrive(QChar proposed)
{
    drives_.CDMode = false;
    drives_.DriveLetter = proposed;
    drives_.FormShow();
    ui_.ShowModal(drives_);
    if (!drives_.OkPressed)
        return std::nullopt;
    return drives_.DriveLetter.toUpper();
}

std::optional<NamingOptions> FormScanQuestions::AskNamingOptions()
{
    naming_.FormShow();
    ui_.ShowModal(naming_);
    if (!naming_.OkPressed)
        return std::nullopt;
    return naming_.Options();
}

void ChooseCDDrive(Ui& ui, TCDDriveSelect& drives, QChar& cdDrive)
{
    drives.CDMode = true;
    drives.DriveLetter = cdDrive;
    drives.FormShow();
    ui.ShowModal(drives);
    if (drives.OkPressed)
        cdDrive = drives.DriveLetter;
}
