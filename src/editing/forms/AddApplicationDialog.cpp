/*
 * Lays out a form that asks for a program name and a disc, and hands both back as typed. SetDiscs
 * fills it, Prepare readies it for a showing, and after an accepted close AppName and DiscName
 * read the controls directly. The controls live as long as the dialog, so texts left from one
 * showing are still there in the next unless SetDiscs runs in between.
 */
#include "editing/forms/AddApplicationDialog.h"

#include "platform/Ui.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AddApplicationDialog::AddApplicationDialog(Ui& ui, QWidget* parent) : PlainDialog(parent), ui_(ui)
{
    setObjectName(QStringLiteral("addApplicationDialog"));
    setWindowTitle(QStringLiteral("Add Application..."));

    auto* appNameLabel = new QLabel(QStringLiteral("Application Name"), this);
    appNameLabel->setObjectName(QStringLiteral("appNameLabel"));
    appNameEdit_ = new QLineEdit(this);
    appNameEdit_->setObjectName(QStringLiteral("appNameEdit"));
    appNameEdit_->setMinimumWidth(240);
    auto* discLabel = new QLabel(QStringLiteral("Disc"), this);
    discLabel->setObjectName(QStringLiteral("discLabel"));
    discCombo_ = new QComboBox(this);
    discCombo_->setObjectName(QStringLiteral("discCombo"));
    discCombo_->setEditable(true);
    // Enter in an editable combo box would otherwise add the typed text to the list; this way a
    // typed disc is just the current text.
    discCombo_->setInsertPolicy(QComboBox::NoInsert);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* okButton = PlainButton(QStringLiteral("okButton"), QStringLiteral("Ok"));
    auto* cancelButton = PlainButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));

    auto* fields = new QGridLayout;
    fields->addWidget(appNameLabel, 0, 0);
    fields->addWidget(appNameEdit_, 0, 1);
    fields->addWidget(discLabel, 1, 0);
    fields->addWidget(discCombo_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(fields);
    layout->addWidget(bevel);
    layout->addLayout(buttons);
    // Ties the dialog to its layout's size hint, so the user cannot resize it and it grows with
    // the font.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(okButton, &QPushButton::clicked, this, &AddApplicationDialog::Confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void AddApplicationDialog::SetDiscs(const QStringList& discs)
{
    discCombo_->clear();
    discCombo_->addItems(discs);
    // Set explicitly, so that an empty disc list gives an empty text; with discs "A" and "B" the
    // box shows "A".
    discCombo_->setEditText(discs.isEmpty() ? QString() : discs.first());
    appNameEdit_->clear();
}

void AddApplicationDialog::Prepare()
{
    // Drops an Accepted left from an earlier showing, which could otherwise be read as a new
    // confirmation.
    setResult(QDialog::Rejected);
    appNameEdit_->setFocus();
    CentreOnScreen();
}

QString AddApplicationDialog::AppName() const { return appNameEdit_->text(); }
// The text may name a disc that is not in the list, since the box is editable.
QString AddApplicationDialog::DiscName() const { return discCombo_->currentText(); }

// A name of blanks only is accepted; an empty one is not.
void AddApplicationDialog::Confirm()
{
    if (appNameEdit_->text().isEmpty()) {
        ui_.Message(Ui::Kind::Warning, QStringLiteral("Application name cannot be blank"), Ui::Ok);
        return;
    }
    accept();
}
