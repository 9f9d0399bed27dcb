#pragma once

#include "browser/Find.h"
#include "browser/forms/PlainDialog.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The Find dialog. Created once, it keeps the last criteria from one search
// to the next; nothing is checked before it closes.
class FindDialog : public PlainDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent = nullptr);

    // Runs just before the dialog is shown: clears the result, enables the
    // controls of the checked mode and puts the focus in the first of them.
    void Prepare();
    // The genre list is filled once, from the first catalogue searched:
    // every non-empty name in order, the first one as the box's text.
    bool GenresEmpty() const;
    void FillGenres(const QStringList& genreNames);

    // The criteria as the controls hold them now.
    FindCriteria Criteria() const;

private:
    void EnableModeControls();
    void Confirm();

    QGroupBox* searchGroup_;
    QRadioButton* textRadio_;
    QLineEdit* textEdit_;
    QCheckBox* caseMatchCheck_;
    QRadioButton* genreRadio_;
    QComboBox* genreCombo_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
