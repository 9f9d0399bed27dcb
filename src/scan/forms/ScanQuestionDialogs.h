#pragma once

#include "scan/ScanQuestions.h"

#include <QChar>

class DriveChoiceDialog;
class NamingDialog;
class WindowUi;

// The window's answers to a scan's questions: its drive and naming dialogs.
class ScanQuestionDialogs : public ScanQuestions {
public:
    ScanQuestionDialogs(WindowUi& ui, DriveChoiceDialog& drives, NamingDialog& naming)
        : ui_(ui), drives_(drives), naming_(naming)
    {}

    std::optional<QChar> ChooseLocalDrive(QChar proposed) override;
    std::optional<NamingOptions> AskNamingOptions() override;

private:
    WindowUi& ui_;
    DriveChoiceDialog& drives_;
    NamingDialog& naming_;
};

// What File > "Set CD Drive..." (the window's ChooseCdDrive) does: the drive
// dialog in CD mode, proposing cdDrive; Ok changes it.
void ChooseCDDrive(WindowUi& ui, DriveChoiceDialog& drives, QChar& cdDrive);
