/*
 * Edits a copy of the drive map in a dialog. The caller sets Map, Catalog and CDDrive, calls
 * Prepare, shows the dialog, and reads Map and LastAdded once it is accepted. Add, change and
 * remove share one path: a function from DriveMapEditing.h tries the change on Map, a refusal text
 * it returns is shown as a warning, and otherwise the list is rebuilt from Map. Edits reach Map at
 * once and Cancel does not take them back, so the dialog's result decides whether the copy may be
 * kept.
 */
#include "scan/forms/DriveMapDialog.h"

#include "catalog/DiscNames.h"
#include "platform/Ui.h"
#include "scan/DriveMapEditing.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The parent owns the button; the object name is what findChild and style sheets go by.
QPushButton* Button(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

DriveMapDialog::DriveMapDialog(Ui& ui, QWidget* parent) : QDialog(parent), ui_(ui)
{
    setObjectName(QStringLiteral("driveMapDialog"));
    setWindowTitle(QStringLiteral("Drives..."));
    resize(520, 320);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        QStringLiteral("Each drive letter of the catalogue stands for a place on this computer. "
                       "Add a folder to scan it as a drive; change a letter's place when its files have moved."),
        this);
    label->setObjectName(QStringLiteral("captionLabel"));
    label->setWordWrap(true);
    layout->addWidget(label);

    auto* middle = new QHBoxLayout;
    drivesList_ = new QTreeWidget(this);
    drivesList_->setObjectName(QStringLiteral("drivesList"));
    drivesList_->setHeaderLabels({QStringLiteral("Drive"), QStringLiteral("Kind"), QStringLiteral("Place")});
    drivesList_->setRootIsDecorated(false);
    drivesList_->setUniformRowHeights(true);
    drivesList_->setAllColumnsShowFocus(true);
    // The first two columns fit their text, which leaves the rest of the width to the place.
    drivesList_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    drivesList_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    drivesList_->header()->setStretchLastSection(true);
    middle->addWidget(drivesList_, 1);
    auto* side = new QVBoxLayout;
    addButton_ = Button("addButton", QStringLiteral("Add Folder..."), this);
    changeButton_ = Button("changeButton", QStringLiteral("Change Place..."), this);
    removeButton_ = Button("removeButton", QStringLiteral("Remove"), this);
    // Enter means Ok, whichever of these has the focus.
    for (QPushButton* b : {addButton_, changeButton_, removeButton_}) {
        b->setAutoDefault(false);
        side->addWidget(b);
    }
    side->addStretch(1);
    middle->addLayout(side);
    layout->addLayout(middle, 1);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(rule);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = Button("okButton", QStringLiteral("Ok"), this);
    QPushButton* cancel = Button("cancelButton", QStringLiteral("Cancel"), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(addButton_, &QPushButton::clicked, this, &DriveMapDialog::AddEntry);
    connect(changeButton_, &QPushButton::clicked, this, &DriveMapDialog::ChangeEntry);
    connect(removeButton_, &QPushButton::clicked, this, &DriveMapDialog::RemoveEntry);
    connect(drivesList_, &QTreeWidget::currentItemChanged, this, &DriveMapDialog::UpdateButtons);
    // A double-click makes its row current first, so ChangeEntry finds the right letter through
    // SelectedLetter.
    connect(drivesList_, &QTreeWidget::itemDoubleClicked, this, &DriveMapDialog::ChangeEntry);
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Must run after Map is set, since the list is built from it here. The dialog can be shown again,
// so the result and the added letter of an earlier showing are wiped.
void DriveMapDialog::Prepare()
{
    setResult(QDialog::Rejected);
    LastAdded = QChar();
    FillList(QChar());
}

// Selects the row of the given letter after the refill. A letter that matches no key falls back to
// the first row, and an empty Map leaves no row selected.
void DriveMapDialog::FillList(QChar select)
{
    drivesList_->clear();
    for (auto it = Map.Entries.begin(); it != Map.Entries.end(); ++it) {
        auto* item = new QTreeWidgetItem(drivesList_, {DriveRootName(it.key()), DriveKindText(it->Type), it->Path});
        // The bare letter is kept as data, so SelectedLetter need not parse the root name shown in
        // the column.
        item->setData(0, Qt::UserRole, QString(it.key()));
        item->setToolTip(2, it->Path);
        if (it.key() == select)
            drivesList_->setCurrentItem(item);
    }
    if (!drivesList_->currentItem() && drivesList_->topLevelItemCount() > 0)
        drivesList_->setCurrentItem(drivesList_->topLevelItem(0));
    // Called outright as well as by signal, so an empty list surely leaves Change and Remove
    // disabled.
    UpdateButtons();
}

QChar DriveMapDialog::SelectedLetter() const
{
    // at(0) needs a non-empty string, which holds because FillList stores one letter with each
    // row.
    const QTreeWidgetItem* item = drivesList_->currentItem();
    return item ? item->data(0, Qt::UserRole).toString().at(0) : QChar();
}

void DriveMapDialog::UpdateButtons()
{
    const bool selected = !SelectedLetter().isNull();
    changeButton_->setEnabled(selected);
    removeButton_->setEnabled(selected);
}

bool DriveMapDialog::Refused(const QString& refusal)
{
    // An empty text means the change went through. Otherwise the result is true, and the callers
    // return at once, leaving the list as it was.
    if (refusal.isEmpty())
        return false;
    ui_.Message(Ui::Kind::Warning, refusal, Ui::Ok);
    return true;
}

void DriveMapDialog::AddEntry()
{
    // Checked before the folder is asked for, so nobody picks a folder that could get no letter.
    const QChar proposed = NextFreeDriveLetter(Map);
    if (proposed.isNull()) {
        Refused(QStringLiteral("Every drive letter is in use; remove one first"));
        return;
    }
    const auto folder = ui_.ChooseFolder(QStringLiteral("Add Folder as Drive"), QDir::homePath());
    if (!folder)
        return;
    const auto letter = ui_.InputBox(QStringLiteral("Add Folder as Drive"),
                                     QStringLiteral("Drive letter for %1:").arg(*folder), QString(proposed));
    if (!letter)
        return;
    // "E", "E:" and "E:\" all come down to "E". The ":\" has to go first: taking out the colon
    // alone would turn "E:\" into "E\", two characters, which the size test refuses.
    const QString text = letter->trimmed().remove(QStringLiteral(":\\")).remove(QLatin1Char(':'));
    if (text.size() != 1) {
        Refused(QStringLiteral("%1 is not a drive letter from B to Z").arg(letter->trimmed()));
        return;
    }
    if (Refused(AddFolderDrive(Map, text[0], *folder)))
        return;
    // FillList compares letters exactly, so a typed "e" is noted and selected as "E".
    LastAdded = text[0].toUpper();
    FillList(LastAdded);
}

void DriveMapDialog::ChangeEntry()
{
    const QChar letter = SelectedLetter();
    if (letter.isNull())
        return;
    const auto entry = Map.Find(letter);
    // The chooser opens at the present place while that folder exists, else at the home folder.
    const QString start = entry && QDir(entry->Path).exists() ? entry->Path : QDir::homePath();
    const auto folder = ui_.ChooseFolder(QStringLiteral("Place of Drive %1").arg(DriveRootName(letter)), start);
    // The order matters: a cancelled chooser gives no folder to dereference, and then
    // ChangeDrivePlace is not reached.
    if (!folder || Refused(ChangeDrivePlace(Map, letter, *folder)))
        return;
    FillList(letter);
}

void DriveMapDialog::RemoveEntry()
{
    const QChar letter = SelectedLetter();
    if (letter.isNull())
        return;
    // RemoveDrive gets the catalogue by dereferencing the pointer, so null must be turned away
    // first.
    if (!Catalog) {
        Refused(QStringLiteral("Drive %1 can be removed only while a catalogue is open").arg(DriveRootName(letter)));
        return;
    }
    if (Refused(RemoveDrive(Map, letter, CDDrive, *Catalog)))
        return;
    // The caller must not be handed a letter that is gone. With E and then F added, removing F
    // leaves this null; it does not go back to E.
    if (LastAdded == letter)
        LastAdded = QChar();
    FillList(QChar());
}
