/*
 * Lays out a search dialog in which two radio buttons choose between a text and a genre, and
 * radTextClick enables only the controls of the chosen kind. FillGenres loads the list, FormShow
 * readies the form for a showing, and Criteria reads the controls back. OkPressed, cleared by
 * FormShow and set by btnOkClick, tells an accepted search from a cancelled one.
 */
#include "browser/forms/frmFindForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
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
    row->addWidget(widget, 1);
    return row;
}

}  // namespace

TFindForm::TFindForm(QWidget* parent) : PlainDialog(parent)
{
    setObjectName(QStringLiteral("TFindForm"));
    setWindowTitle(QStringLiteral("Find..."));

    grpSearch_ = new QGroupBox(QStringLiteral("Criteria"), this);
    grpSearch_->setObjectName(QStringLiteral("grpSearch"));
    // Both radio buttons have grpSearch_ as parent, which alone makes Qt treat them as exclusive:
    // checking one unchecks the other.
    radText_ = new QRadioButton(QStringLiteral("Search By Text"), grpSearch_);
    radText_->setObjectName(QStringLiteral("radText"));
    radText_->setChecked(true);
    edtText_ = new QLineEdit(grpSearch_);
    edtText_->setObjectName(QStringLiteral("edtText"));
    edtText_->setMinimumWidth(200);
    chkCaseMatch_ = new QCheckBox(QStringLiteral("Case Sensitive"), grpSearch_);
    chkCaseMatch_->setObjectName(QStringLiteral("chkCaseMatch"));
    auto* bevel = new QFrame(grpSearch_);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    radGenre_ = new QRadioButton(QStringLiteral("Search By Genre"), grpSearch_);
    radGenre_->setObjectName(QStringLiteral("radGenre"));
    cmbGenre_ = new QComboBox(grpSearch_);
    cmbGenre_->setObjectName(QStringLiteral("cmbGenre"));
    cmbGenre_->setEditable(true);
    // Text typed here never becomes a list item, so the list holds just what FillGenres put in.
    cmbGenre_->setInsertPolicy(QComboBox::NoInsert);

    auto* criteria = new QVBoxLayout(grpSearch_);
    criteria->addWidget(radText_);
    criteria->addLayout(Indented(edtText_));
    criteria->addLayout(Indented(chkCaseMatch_));
    criteria->addWidget(bevel);
    criteria->addWidget(radGenre_);
    criteria->addLayout(Indented(cmbGenre_));

    btnOk_ = PlainButton(QStringLiteral("btnOk"), QStringLiteral("Ok"));
    btnCancel_ = PlainButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(grpSearch_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // clicked comes from the user, not from setChecked, so the constructor and FormShow call
    // radTextClick themselves.
    connect(radText_, &QRadioButton::clicked, this, &TFindForm::radTextClick);
    connect(radGenre_, &QRadioButton::clicked, this, &TFindForm::radTextClick);
    connect(btnOk_, &QPushButton::clicked, this, &TFindForm::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    edtText_->clear();
    cmbGenre_->setEditText(QString());
    radTextClick();
}

void TFindForm::FormShow()
{
    OkPressed = false;
    radTextClick();
    // A disabled widget cannot take the focus, so this test must follow radTextClick.
    if (edtText_->isEnabled())
        edtText_->setFocus();
    else
        cmbGenre_->setFocus();
    CentreOnScreen();
}

bool TFindForm::GenresEmpty() const { return cmbGenre_->count() == 0; }

// Adds to the items already there, so a second call would list the names twice; GenresEmpty tells
// whether a call is needed. With "", "Blues" and "Rock" the list gets two items and the edit field
// shows "Blues".
void TFindForm::FillGenres(const QStringList& genreNames)
{
    for (const QString& name : genreNames)
        if (!name.isEmpty())
            cmbGenre_->addItem(name);
    cmbGenre_->setEditText(cmbGenre_->count() > 0 ? cmbGenre_->itemText(0) : QString());
}

// Fills every field whichever button is checked; ByText says which ones count. Genre may be typed
// text that matches no list item.
FindCriteria TFindForm::Criteria() const
{
    FindCriteria c;
    c.ByText = radText_->isChecked();
    c.Text = edtText_->text();
    c.CaseSensitive = chkCaseMatch_->isChecked();
    c.Genre = cmbGenre_->currentText();
    return c;
}

void TFindForm::radTextClick()
{
    const bool byText = radText_->isChecked();
    edtText_->setEnabled(byText);
    chkCaseMatch_->setEnabled(byText);
    cmbGenre_->setEnabled(!byText);
}

void TFindForm::btnOkClick()
{
    // Set before accept(), which closes the dialog and lets waiting code read the flag.
    OkPressed = true;
    accept();
}
