#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class Ui;

// The paths of the players and what a folder hand-off sends.
class PlayerSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PlayerSettingsDialog(Ui& ui, QWidget* parent = nullptr);

    QLineEdit* winAmpEdit_ = nullptr;
    QLineEdit* jukoraEdit_ = nullptr;
    QCheckBox* wavCheck_ = nullptr;
    QCheckBox* mp3Check_ = nullptr;

    // Run by the caller just before showing.
    void Prepare();

    // The handlers, public so that tests can drive them.
    void BrowseForProgram(QObject* sender);
    void Confirm();

private:
    Ui& ui_;
    QPushButton* browse1Button_;
    QPushButton* browse2Button_;
    QGroupBox* dirSendGroup_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

// The file dialog's filter: programs first, then everything.
extern const char* const ToolFileFilter;
