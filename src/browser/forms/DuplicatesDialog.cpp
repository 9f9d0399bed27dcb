/*
 * Builds the dialog that asks what makes tracks duplicates and returns the answer as a
 * DuplicateCriteria. The constructor sets the starting choice; Prepare leaves the choices as they
 * are, so they carry over to the next use.
 */
#include "browser/forms/DuplicatesDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

DuplicatesDialog::DuplicatesDialog(QWidget* parent) : PlainDialog(parent)
{
    setObjectName(QStringLiteral("duplicatesDialog"));
    setWindowTitle(QStringLiteral("Find Duplicates..."));

    criteriaGroup_ = new QGroupBox(QStringLiteral("Criteria"), this);
    criteriaGroup_->setObjectName(QStringLiteral("criteriaGroup"));
    // Radio buttons with the same parent exclude each other in Qt, so checking one clears the
    // other.
    titleRadio_ = new QRadioButton(QStringLiteral("Same title and artist"), criteriaGroup_);
    titleRadio_->setObjectName(QStringLiteral("titleRadio"));
    titleRadio_->setChecked(true);
    sizeRadio_ = new QRadioButton(QStringLiteral("Same title, artist and size"), criteriaGroup_);
    sizeRadio_->setObjectName(QStringLiteral("sizeRadio"));
    QWidget* bevel = SeparatorLine(criteriaGroup_);
    acrossDiscsCheck_ = new QCheckBox(QStringLiteral("Only across discs"), criteriaGroup_);
    acrossDiscsCheck_->setObjectName(QStringLiteral("acrossDiscsCheck"));

    auto* criteria = new QVBoxLayout(criteriaGroup_);
    criteria->addWidget(titleRadio_);
    criteria->addWidget(sizeRadio_);
    criteria->addWidget(bevel);
    criteria->addWidget(acrossDiscsCheck_);

    okButton_ = PlainButton(QStringLiteral("okButton"), QStringLiteral("Ok"));
    cancelButton_ = PlainButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    LayOutCriteria(criteriaGroup_, okButton_, cancelButton_);

    connect(okButton_, &QPushButton::clicked, this, &DuplicatesDialog::Confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void DuplicatesDialog::Prepare()
{
    // The dialog is reused, so an Accepted from the last use would otherwise still stand.
    setResult(QDialog::Rejected);
    (titleRadio_->isChecked() ? titleRadio_ : sizeRadio_)->setFocus();
    CentreOnScreen();
}

DuplicateCriteria DuplicatesDialog::Criteria() const
{
    DuplicateCriteria c;
    // One button answers for both: when it is not checked, title and artist alone decide.
    c.SameSize = sizeRadio_->isChecked();
    c.AcrossDiscs = acrossDiscsCheck_->isChecked();
    return c;
}

// Any combination of choices is accepted as it stands.
void DuplicatesDialog::Confirm() { accept(); }
