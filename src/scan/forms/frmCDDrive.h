#pragma once

#include <QChar>
#include <QDialog>

class Platform;
class QComboBox;
class QLabel;
class QPushButton;

// The drive dialog: lists the CD drives (CDMode) or the fixed and network
// drives, and hands back the chosen letter.
class TCDDriveSelect : public QDialog {
    Q_OBJECT
public:
    explicit TCDDriveSelect(Platform& platform, QWidget* parent = nullptr);

    bool CDMode = true;
    QChar DriveLetter = u'D';
    bool OkPressed = false;

    // Refills the list from the drives present now; the caller runs it just
    // before showing the dialog.
    void FormShow();

    QComboBox* Drives() const { return cmbDrives_; }

private:
    void btnOkClick();

    Platform& platform_;
    QLabel* label1_;
    QComboBox* cmbDrives_;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
};
