/*
 * Asks which rows to export and in which format, as two independent pairs of radio buttons. The
 * caller runs Prepare before showing the dialog and reads MarkedOnly and Format afterwards. The
 * buttons themselves are the only store of the answers, so a choice carries over to the next
 * showing unless Prepare has to change it.
 */
#include "output/forms/ExportDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A group of two radio buttons, the first one chosen.
QGroupBox* Choice(QWidget* parent, const char* name, const QString& title, QRadioButton*& first, const char* firstName,
                  const QString& firstCaption, QRadioButton*& second, const char* secondName,
                  const QString& secondCaption)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    // Radio buttons exclude each other among siblings of one parent. Making the group box the
    // parent keeps the rows choice from clearing the format choice.
    first = new QRadioButton(firstCaption, group);
    first->setObjectName(QString::fromLatin1(firstName));
    first->setChecked(true);
    second = new QRadioButton(secondCaption, group);
    second->setObjectName(QString::fromLatin1(secondName));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(first);
    layout->addWidget(second);
    return group;
}

}  // namespace

ExportDialog::ExportDialog(QWidget* parent) : PlainDialog(parent)
{
    setObjectName(QStringLiteral("exportDialog"));
    setWindowTitle(QStringLiteral("Export"));

    QGroupBox* rows = Choice(this, "rowsGroup", QStringLiteral("Rows"), allRowsRadio_, "allRowsRadio",
                             QStringLiteral("All rows in view"), markedRowsRadio_, "markedRowsRadio",
                             QStringLiteral("Marked rows only"));
    QGroupBox* format = Choice(this, "formatGroup", QStringLiteral("Format"), csvRadio_, "csvRadio",
                               QStringLiteral("CSV (spreadsheets)"), jsonRadio_, "jsonRadio", QStringLiteral("JSON"));

    okButton_ = PlainButton(QStringLiteral("okButton"), QStringLiteral("Ok"));
    cancelButton_ = PlainButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(rows);
    layout->addWidget(format);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(240);

    connect(okButton_, &QPushButton::clicked, this, &ExportDialog::Confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void ExportDialog::Prepare(bool anyMarked)
{
    // Clears the result of an earlier showing, so an old acceptance is not taken for a new one.
    setResult(QDialog::Rejected);
    markedRowsRadio_->setEnabled(anyMarked);
    // Disabling a radio button does not uncheck it. Without this step, marked rows chosen last
    // time would stay chosen with nothing marked, and MarkedOnly would return true.
    if (!anyMarked)
        allRowsRadio_->setChecked(true);
    okButton_->setFocus();
    CentreOnScreen();
}

bool ExportDialog::MarkedOnly() const { return markedRowsRadio_->isChecked(); }

// CSV is the answer whenever JSON is not checked, which includes the state after construction.
ExportFormat ExportDialog::Format() const { return jsonRadio_->isChecked() ? ExportFormat::Json : ExportFormat::Csv; }

void ExportDialog::Confirm() { accept(); }
