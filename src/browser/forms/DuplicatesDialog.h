#pragma once

#include "browser/Duplicates.h"
#include "browser/forms/PlainDialog.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// The Find Duplicates dialog. Created once, it keeps its choices from one use
// to the next while the program runs; they are not saved.
class DuplicatesDialog : public PlainDialog {
    Q_OBJECT
public:
    explicit DuplicatesDialog(QWidget* parent = nullptr);

    // Runs just before the dialog is shown: clears the result and puts the
    // focus on the checked choice.
    void Prepare();

    // The choices as the controls hold them now.
    DuplicateCriteria Criteria() const;

private:
    void Confirm();

    QGroupBox* criteriaGroup_;
    QRadioButton* titleRadio_;
    QRadioButton* sizeRadio_;
    QCheckBox* acrossDiscsCheck_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
