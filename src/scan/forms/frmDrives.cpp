/*
 * Shows the drive map as a list and lets the user add, move or remove letters. The caller fills
 * Map, Catalog and CDDrive, calls FormShow, shows the form, and then looks at OkPressed. Each
 * button handler gathers its input, lets a function from DriveMapEditing.h work on Map, and either
 * reports the refusal or rebuilds the list, so the rows mirror Map after each edit. Map is changed
 * straight away, even if Cancel follows, and so it counts only when OkPressed is true.
 */
#include "scan/forms/frmDrives.h"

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

// Both strings matter: the caption is for the user, the object name for lookups by findChild or
// style sheets.
QPushButton* Button(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

TDrivesForm::TDrivesForm(Ui& ui, QWidget* parent) : QDialog(parent), ui_(ui)
{
    setObjectName(QStringLiteral("TDrivesForm"));
    setWindowTitle(QStringLiteral("Drives..."));
    resize(520, 320);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        QStringLiteral("Each drive letter of the catalogue stands for a place on this computer. "
                       "Add a folder to scan it as a drive; change a letter's place when its files have moved."),
        this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    layout->addWidget(label);

    auto* middle = new QHBoxLayout;
    lstDrives_ = new QTreeWidget(this);
    lstDrives_->setObjectName(QStringLiteral("lstDrives"));
    lstDrives_->setHeaderLabels({QStringLiteral("Drive"), QStringLiteral("Kind"), QStringLiteral("Place")});
    lstDrives_->setRootIsDecorated(false);
    lstDrives_->setUniformRowHeights(true);
    lstDrives_->setAllColumnsShowFocus(true);
    lstDrives_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lstDrives_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // The last column, the place, takes what width the first two leave.
    lstDrives_->header()->setStretchLastSection(true);
    middle->addWidget(lstDrives_, 1);
    auto* side = new QVBoxLayout;
    btnAdd_ = Button("btnAdd", QStringLiteral("Add Folder..."), this);
    btnChange_ = Button("btnChange", QStringLiteral("Change Place..."), this);
    btnRemove_ = Button("btnRemove", QStringLiteral("Remove"), this);
    // Enter means Ok, whichever of these has the focus.
    for (QPushButton* b : {btnAdd_, btnChange_, btnRemove_}) {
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
    QPushButton* ok = Button("btnOk", QStringLiteral("Ok"), this);
    QPushButton* cancel = Button("btnCancel", QStringLiteral("Cancel"), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(btnAdd_, &QPushButton::clicked, this, &TDrivesForm::btnAddClick);
    connect(btnChange_, &QPushButton::clicked, this, &TDrivesForm::btnChangeClick);
    connect(btnRemove_, &QPushButton::clicked, this, &TDrivesForm::btnRemoveClick);
    // Moving through the list by mouse or keyboard, or a refill, can change the current row; the
    // buttons follow it through this signal.
    connect(lstDrives_, &QTreeWidget::currentItemChanged, this, &TDrivesForm::UpdateButtons);
    connect(lstDrives_, &QTreeWidget::itemDoubleClicked, this, &TDrivesForm::btnChangeClick);
    // OkPressed is set before accept(), so a slot on the dialog's accepted signal already sees it.
    connect(ok, &QPushButton::clicked, this, [this] {
        OkPressed = true;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Call it after setting Map and before showing the form. Without the two resets, an Ok or an added
// letter from the last showing would still be reported.
void TDrivesForm::FormShow()
{
    OkPressed = false;
    LastAdded = QChar();
    FillList(QChar());
}

// The rows are thrown away and made anew, so the selection is lost and has to be named by letter.
// If no row matches, the first becomes current.
void TDrivesForm::FillList(QChar select)
{
    lstDrives_->clear();
    for (auto it = Map.Entries.begin(); it != Map.Entries.end(); ++it) {
        auto* item = new QTreeWidgetItem(lstDrives_, {DriveRootName(it.key()), DriveKindText(it->Type), it->Path});
        // SelectedLetter reads the letter from here, independent of how DriveRootName formats the
        // visible text.
        item->setData(0, Qt::UserRole, QString(it.key()));
        item->setToolTip(2, it->Path);
        if (it.key() == select)
            lstDrives_->setCurrentItem(item);
    }
    if (!lstDrives_->currentItem() && lstDrives_->topLevelItemCount() > 0)
        lstDrives_->setCurrentItem(lstDrives_->topLevelItem(0));
    // Needed for an empty Map too, where no row becomes current and both buttons must go off.
    UpdateButtons();
}

QChar TDrivesForm::SelectedLetter() const
{
    const QTreeWidgetItem* item = lstDrives_->currentItem();
    // A null letter stands for no selection; at(0) relies on the single letter stored by FillList.
    return item ? item->data(0, Qt::UserRole).toString().at(0) : QChar();
}

void TDrivesForm::UpdateButtons()
{
    const bool selected = !SelectedLetter().isNull();
    btnChange_->setEnabled(selected);
    btnRemove_->setEnabled(selected);
}

// Shows a non-empty refusal and returns true, so a caller can test and leave in one line. The
// handlers also pass their own messages through it.
bool TDrivesForm::Refused(const QString& refusal)
{
    if (refusal.isEmpty())
        return false;
    ui_.Message(Ui::Kind::Warning, refusal, Ui::Ok);
    return true;
}

void TDrivesForm::btnAddClick()
{
    // A null letter means there is none left to propose, and the user is told before choosing a
    // folder.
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
    // Lets the user type "F", "F:" or "F:\". Removing the colon before the ":\" would leave "F\",
    // which has two characters and would be refused below.
    const QString text = letter->trimmed().remove(QStringLiteral(":\\")).remove(QLatin1Char(':'));
    if (text.size() != 1) {
        Refused(QStringLiteral("%1 is not a drive letter from B to Z").arg(letter->trimmed()));
        return;
    }
    // Map is first touched here, after both questions are answered, so cancelling either one
    // changes nothing.
    if (Refused(AddFolderDrive(Map, text[0], *folder)))
        return;
    // The row is looked up by exact comparison, hence the capital: "f" is remembered and selected
    // as "F".
    LastAdded = text[0].toUpper();
    FillList(LastAdded);
}

void TDrivesForm::btnChangeClick()
{
    const QChar letter = SelectedLetter();
    if (letter.isNull())
        return;
    const auto entry = Map.Find(letter);
    // Starts from where the drive points now, or from the home folder if that place cannot be
    // found.
    const QString start = entry && QDir(entry->Path).exists() ? entry->Path : QDir::homePath();
    const auto folder = ui_.ChooseFolder(QStringLiteral("Place of Drive %1").arg(DriveRootName(letter)), start);
    // The left test guards the right one: without a folder there is nothing to dereference and the
    // map stays as it is.
    if (!folder || Refused(ChangeDrivePlace(Map, letter, *folder)))
        return;
    // Selects the same letter again, since the refill has replaced its row.
    FillList(letter);
}

void TDrivesForm::btnRemoveClick()
{
    const QChar letter = SelectedLetter();
    if (letter.isNull())
        return;
    // The catalogue is dereferenced for RemoveDrive below, so the removal stops here when none is
    // open.
    if (!Catalog) {
        Refused(QStringLiteral("Drive %1 can be removed only while a catalogue is open").arg(DriveRootName(letter)));
        return;
    }
    if (Refused(RemoveDrive(Map, letter, CDDrive, *Catalog)))
        return;
    // Clears the note only if it names the removed letter: after adding G, removing E still leaves
    // G reported.
    if (LastAdded == letter)
        LastAdded = QChar();
    FillList(QChar());
}
