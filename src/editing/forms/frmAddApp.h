#pragma once

#include "browser/forms/PlainDialog.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class Ui;

// Enters a program by hand as a track of a disc: its name and the disc,
// picked from the discs of the grid or typed.
class TAddAppForm : public PlainDialog {
    Q_OBJECT
public:
    explicit TAddAppForm(Ui& ui, QWidget* parent = nullptr);

    bool OkPressed = false;

    // The disc list, its first disc chosen, and an empty name box.
    void SetDiscs(const QStringList& discs);
    // Runs just before the dialog is shown.
    void FormShow();

    QString AppName() const;
    QString DiscName() const;

private:
    void btnOkClick();

    Ui& ui_;
    QLineEdit* edtAppName_;
    QComboBox* cmbDisc_;
};
