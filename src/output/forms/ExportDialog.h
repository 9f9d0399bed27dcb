#pragma once

#include "browser/forms/PlainDialog.h"
#include "output/ExportWriter.h"

class QPushButton;
class QRadioButton;

// File > "Export...": which rows go out and in which format. Created once,
// it keeps its choices from one showing to the next.
class ExportDialog : public PlainDialog {
    Q_OBJECT
public:
    explicit ExportDialog(QWidget* parent = nullptr);

    // Runs just before the dialog is shown: clears the result; "Marked rows
    // only" can be chosen only while rows are marked.
    void Prepare(bool anyMarked);

    bool MarkedOnly() const;
    ExportFormat Format() const;

private:
    void Confirm();

    QRadioButton* allRowsRadio_;
    QRadioButton* markedRowsRadio_;
    QRadioButton* csvRadio_;
    QRadioButton* jsonRadio_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
