#pragma once

#include "scan/ScanQuestions.h"

#include <QChar>

class TCDDriveSelect;
class TfrmFileNames;
class Ui;

// The window's answers to a scan's questions: its drive and naming dialogs.
class FormScanQuestions : public ScanQuestions {
public:
    FormScanQuestions(Ui& ui, TCDDriveSelect& drives, TfrmFileNames& naming)
        : ui_(ui), drives_(drives), naming_(naming) {}

    std::optional<QChar> ChooseLocalDrive(QChar proposed) override;
    std::optional<NamingOptions> AskNamingOptions() override;

private:
    Ui& ui_;
    TCDDriveSelect& drives_;
    TfrmFileNames& naming_;
};

// What File > "Set CD Drive..." (the window's SetCDDrive1Click) does: the drive
// dialog in CD mode, proposing cdDrive; Ok changes it.
void ChooseCDDrive(Ui& ui, TCDDriveSelect& drives, QChar& cdDrive);
