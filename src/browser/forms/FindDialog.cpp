/*
 * Builds the dialog that searches by text or by genre and returns the input as a FindCriteria. The
 * checked radio button decides which controls are enabled, and EnableModeControls brings them into
 * line after a click and before each showing. The genre list starts empty and is filled by
 * FillGenres; what was entered stays between uses.
 */
#include "browser/forms/FindDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The edit controls sit indented under their radio button.
QHBoxLayout* Indented(QWidget* widget)
{
    auto* row = new QHBoxLayout;
    row->addSpacing(18);
    // The stretch factor gives the control all the width left after the indent.
    row->addWidget(widget, 1);
    return row;
}

}  // namespace

FindDialog::FindDialog(QWidget* parent) : PlainDialog(parent)
{
    setObjectName(QStringLiteral("findDialog"));
    setWindowTitle(QStringLiteral("Find..."));

    searchGroup_ = new QGroupBox(QStringLiteral("Criteria"), this);
    searchGroup_->setObjectName(QStringLiteral("searchGroup"));
    textRadio_ = new QRadioButton(QStringLiteral("Search By Text"), searchGroup_);
    textRadio_->setObjectName(QStringLiteral("textRadio"));
    textRadio_->setChecked(true);
    textEdit_ = new QLineEdit(searchGroup_);
    textEdit_->setObjectName(QStringLiteral("textEdit"));
    textEdit_->setMinimumWidth(200);
    caseMatchCheck_ = new QCheckBox(QStringLiteral("Case Sensitive"), searchGroup_);
    caseMatchCheck_->setObjectName(QStringLiteral("caseMatchCheck"));
    QWidget* bevel = SeparatorLine(searchGroup_);
    genreRadio_ = new QRadioButton(QStringLiteral("Search By Genre"), searchGroup_);
    genreRadio_->setObjectName(QStringLiteral("genreRadio"));
    genreCombo_ = new QComboBox(searchGroup_);
    genreCombo_->setObjectName(QStringLiteral("genreCombo"));
    genreCombo_->setEditable(true);
    // Typed text is not added to the list, so the item count that GenresEmpty reads comes from
    // FillGenres alone.
    genreCombo_->setInsertPolicy(QComboBox::NoInsert);

    auto* criteria = new QVBoxLayout(searchGroup_);
    criteria->addWidget(textRadio_);
    criteria->addLayout(Indented(textEdit_));
    criteria->addLayout(Indented(caseMatchCheck_));
    criteria->addWidget(bevel);
    criteria->addWidget(genreRadio_);
    criteria->addLayout(Indented(genreCombo_));

    okButton_ = PlainButton(QStringLiteral("okButton"), QStringLiteral("Ok"));
    cancelButton_ = PlainButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    LayOutCriteria(searchGroup_, okButton_, cancelButton_);

    // clicked is not emitted by setChecked, so the starting state needs the explicit call at the
    // end of this constructor.
    connect(textRadio_, &QRadioButton::clicked, this, &FindDialog::EnableModeControls);
    connect(genreRadio_, &QRadioButton::clicked, this, &FindDialog::EnableModeControls);
    connect(okButton_, &QPushButton::clicked, this, &FindDialog::Confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    textEdit_->clear();
    genreCombo_->setEditText(QString());
    EnableModeControls();
}

void FindDialog::Prepare()
{
    setResult(QDialog::Rejected);
    EnableModeControls();
    // A disabled control cannot take the focus. One of these two is enabled at any time, so the
    // choice follows the mode.
    if (textEdit_->isEnabled())
        textEdit_->setFocus();
    else
        genreCombo_->setFocus();
    CentreOnScreen();
}

bool FindDialog::GenresEmpty() const { return genreCombo_->count() == 0; }

void FindDialog::FillGenres(const QStringList& genreNames)
{
    // Names are added to those already there, so a second call would list them twice; ask
    // GenresEmpty first. From an empty name, Rock and Jazz, the list gets Rock and Jazz, and the
    // box shows Rock. Positions in the list can therefore differ from those in genreNames.
    for (const QString& name : genreNames)
        if (!name.isEmpty())
            genreCombo_->addItem(name);
    genreCombo_->setEditText(genreCombo_->count() > 0 ? genreCombo_->itemText(0) : QString());
}

FindCriteria FindDialog::Criteria() const
{
    FindCriteria c;
    c.ByText = textRadio_->isChecked();
    // Text and genre are both filled in whatever the mode; ByText tells which one counts.
    c.Text = textEdit_->text();
    c.CaseSensitive = caseMatchCheck_->isChecked();
    // The box is editable, so this may be a text that is not in the list.
    c.Genre = genreCombo_->currentText();
    return c;
}

void FindDialog::EnableModeControls()
{
    const bool byText = textRadio_->isChecked();
    textEdit_->setEnabled(byText);
    caseMatchCheck_->setEnabled(byText);
    // Case matching belongs to the text search, so the genre box is enabled exactly when the two
    // controls above are not.
    genreCombo_->setEnabled(!byText);
}

// Even an empty search text is accepted here.
void FindDialog::Confirm() { accept(); }
