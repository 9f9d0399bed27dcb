#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class Ui;

// The paths of the players and what a folder hand-off sends.
class TToolConfig : public QDialog {
    Q_OBJECT
public:
    explicit TToolConfig(Ui& ui, QWidget* parent = nullptr);

    bool OkPressed = false;

    QLineEdit* edtWinAmp = nullptr;
    QLineEdit* edtJukora = nullptr;
    QCheckBox* chkWAV = nullptr;
    QCheckBox* chkMP3 = nullptr;

    // Run by the caller just before showing.
    void FormShow();

    // The handlers, public so that tests can drive them.
    void btnBrowseClick(QObject* sender);
    void btnOkClick();

private:
    Ui& ui_;
    QPushButton* btnBrowse1_;
    QPushButton* btnBrowse2_;
    QGroupBox* grpDirSend_;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
};

// The file dialog's filter: programs first, then everything.
extern const char* const ToolFileFilter;
