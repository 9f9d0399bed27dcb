/*
 * Asks for a program name and a disc and reports through OkPressed whether the user confirmed
 * them. The caller fills the form with SetDiscs, runs FormShow before showing it, and reads
 * AppName and DiscName once OkPressed is true. btnOkClick sets the flag when the name is not
 * empty; Cancel goes straight to reject and leaves it as FormShow set it.
 */
#include "editing/forms/frmAddApp.h"

#include "platform/Ui.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAddAppForm::TAddAppForm(Ui& ui, QWidget* parent) : PlainDialog(parent), ui_(ui)
{
    setObjectName(QStringLiteral("TAddAppForm"));
    setWindowTitle(QStringLiteral("Add Application..."));

    auto* lblAppName = new QLabel(QStringLiteral("Application Name"), this);
    lblAppName->setObjectName(QStringLiteral("lblAppName"));
    edtAppName_ = new QLineEdit(this);
    edtAppName_->setObjectName(QStringLiteral("edtAppName"));
    edtAppName_->setMinimumWidth(240);
    auto* lblDisc = new QLabel(QStringLiteral("Disc"), this);
    lblDisc->setObjectName(QStringLiteral("lblDisc"));
    cmbDisc_ = new QComboBox(this);
    cmbDisc_->setObjectName(QStringLiteral("cmbDisc"));
    cmbDisc_->setEditable(true);
    // Keeps a typed disc out of the drop-down list, which holds just what SetDiscs put there.
    cmbDisc_->setInsertPolicy(QComboBox::NoInsert);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* btnOk = PlainButton(QStringLiteral("btnOk"), QStringLiteral("Ok"));
    auto* btnCancel = PlainButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));

    auto* fields = new QGridLayout;
    fields->addWidget(lblAppName, 0, 0);
    fields->addWidget(edtAppName_, 0, 1);
    fields->addWidget(lblDisc, 1, 0);
    fields->addWidget(cmbDisc_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    // Constructed with the form as parent, it becomes the form's layout; the widgets and inner
    // layouts added to it then belong to the form, which deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(fields);
    layout->addWidget(bevel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOk, &QPushButton::clicked, this, &TAddAppForm::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TAddAppForm::SetDiscs(const QStringList& discs)
{
    cmbDisc_->clear();
    cmbDisc_->addItems(discs);
    // first() needs at least one entry, hence the test; an empty list leaves the box blank.
    cmbDisc_->setEditText(discs.isEmpty() ? QString() : discs.first());
    edtAppName_->clear();
}

void TAddAppForm::FormShow()
{
    // A true left from an earlier showing would make a cancelled one look confirmed.
    OkPressed = false;
    edtAppName_->setFocus();
    CentreOnScreen();
}

QString TAddAppForm::AppName() const { return edtAppName_->text(); }
QString TAddAppForm::DiscName() const { return cmbDisc_->currentText(); }

// A name of blanks only is accepted; an empty one is not.
void TAddAppForm::btnOkClick()
{
    if (edtAppName_->text().isEmpty()) {
        ui_.Message(Ui::Kind::Warning, QStringLiteral("Application name cannot be blank"), Ui::Ok);
        return;
    }
    // Set before accept, which hides the form and emits its signals: a handler that looks at the
    // flag already finds it true.
    OkPressed = true;
    accept();
}
