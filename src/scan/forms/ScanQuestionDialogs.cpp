/*
 * Answers the scan's drive and naming questions with two dialogs it does not own, going by the
 * result of Exec. CDMode has to be set before Prepare, which fills the drive list.
 */
#include "scan/forms/ScanQuestionDialogs.h"

#include "platform/forms/WindowUi.h"
#include "scan/forms/DriveChoiceDialog.h"
#include "scan/forms/NamingDialog.h"

std::optional<QChar> ScanQuestionDialogs::ChooseLocalDrive(QChar proposed)
{
    drives_.CDMode = false;
    drives_.DriveLetter = proposed;
    drives_.Prepare();
    if (ui_.Exec(drives_) != QDialog::Accepted)
        return std::nullopt;
    return drives_.DriveLetter.toUpper();
}

std::optional<NamingOptions> ScanQuestionDialogs::AskNamingOptions()
{
    naming_.Prepare();
    if (ui_.Exec(naming_) != QDialog::Accepted)
        return std::nullopt;
    return naming_.Options();
}

void ChooseCDDrive(WindowUi& ui, DriveChoiceDialog& drives, QChar& cdDrive)
{
    // Set on each use because the local choice shares this dialog and switches the mode off.
    drives.CDMode = true;
    drives.DriveLetter = cdDrive;
    drives.Prepare();
    if (ui.Exec(drives) == QDialog::Accepted)
        cdDrive = drives.DriveLetter;
}
