#pragma once

#include <QChar>
#include <QDialog>
#include <functional>
#include <optional>

class Platform;
class QComboBox;
class QLabel;
class QPushButton;

// The drive dialog: lists the CD drives (CDMode) or the fixed and network
// drives, each with the place it stands for, and hands back the chosen letter.
class DriveChoiceDialog : public QDialog {
    Q_OBJECT
public:
    explicit DriveChoiceDialog(Platform& platform, QWidget* parent = nullptr);

    // The role of a list entry's data that holds the place of its drive.
    static constexpr int PlaceRole = Qt::UserRole;

    bool CDMode = true;
    QChar DriveLetter = u'D';
    // Edits the drive map for the "Folders..." button of the local choice
    // (shown only when set): nullopt when nothing changed, else the letter
    // to select afterwards (a null QChar keeps the current one).
    std::function<std::optional<QChar>()> EditDrives;

    // Refills the list from the drives present now; the caller runs it just
    // before showing the dialog.
    void Prepare();

    QComboBox* Drives() const { return drivesCombo_; }

private:
    void FillList(QChar select);
    void Confirm();
    void BrowseForFolder();

    Platform& platform_;
    QLabel* label1_;
    QComboBox* drivesCombo_;
    QPushButton* foldersButton_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
