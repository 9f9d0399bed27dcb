#pragma once

#include "browser/forms/PlainDialog.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class Ui;

// Enters a program by hand as a track of a disc: its name and the disc,
// picked from the discs of the grid or typed.
class AddApplicationDialog : public PlainDialog {
    Q_OBJECT
public:
    explicit AddApplicationDialog(Ui& ui, QWidget* parent = nullptr);

    // The disc list, its first disc chosen, and an empty name box.
    void SetDiscs(const QStringList& discs);
    // Runs just before the dialog is shown.
    void Prepare();

    QString AppName() const;
    QString DiscName() const;

private:
    void Confirm();

    Ui& ui_;
    QLineEdit* appNameEdit_;
    QComboBox* discCombo_;
};
