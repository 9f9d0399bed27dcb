/*
 * Shows a folder tree in which a click sets SelectedPath, and can make a sub-folder there. The
 * caller writes SelectedPath, then calls FormShow, which rebuilds the tree and blanks a path whose
 * folder is missing. Tree nodes carry native paths and read their children only when opened.
 * SetSelectedPath keeps the path, its label and the Ok button in step. The choice counts only when
 * OkPressed is true, which btnOkClick sets just before accepting.
 */
#include "output/forms/frmPathForm.h"

#include "output/AlbumFolder.h"
#include "platform/Platform.h"
#include "platform/Ui.h"

#include <QCheckBox>
#include <QDir>
#include <QFileIconProvider>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The folder's native path, kept apart from the caption, which can hold extra text such as "Home
// (...)".
constexpr int PathRole = Qt::UserRole;
constexpr int FilledRole = Qt::UserRole + 1;

const QFileIconProvider& Icons()
{
    static const QFileIconProvider provider;
    return provider;
}

// Hidden folders are left out because QDir::Hidden is not asked for; a folder that cannot be read
// gives an empty list.
QStringList SubFolders(const QString& nativePath)
{
    return QDir(nativePath).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

}  // namespace

TfrmPath::TfrmPath(Ui& ui, Platform& platform, QWidget* parent) : QDialog(parent), ui_(ui), platform_(platform)
{
    setObjectName(QStringLiteral("TfrmPath"));
    setWindowTitle(QStringLiteral("Build Album..."));
    setModal(true);

    auto* prompt = new QLabel(QStringLiteral("Please Select a Path For Your Album"), this);
    stvPath_ = new QTreeWidget(this);
    stvPath_->setObjectName(QStringLiteral("stvPath"));
    stvPath_->setHeaderHidden(true);
    stvPath_->setMinimumSize(320, 260);
    label3_ = new QLabel(this);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setMinimumWidth(320);
    chkEmptyPath_ = new QCheckBox(QStringLiteral("Clear Path Before Building"), this);
    chkEmptyPath_->setObjectName(QStringLiteral("chkEmptyPath"));
    auto* newLabel = new QLabel(QStringLiteral("Create New Sub-Path"), this);
    edtNewPath_ = new QLineEdit(this);
    edtNewPath_->setObjectName(QStringLiteral("edtNewPath"));
    btnCreateDir_ = new QPushButton(QStringLiteral("Create"), this);
    btnCreateDir_->setObjectName(QStringLiteral("btnCreateDir"));
    btnOk_ = new QPushButton(QStringLiteral("Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));

    auto* newRow = new QHBoxLayout;
    newRow->addWidget(edtNewPath_, 1);
    newRow->addWidget(btnCreateDir_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(stvPath_, 1);
    layout->addWidget(label3_);
    layout->addWidget(chkEmptyPath_);
    layout->addWidget(newLabel);
    layout->addLayout(newRow);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only a mouse click chooses: moving with the keyboard changes nothing.
    connect(stvPath_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { stvPathClick(item); });
    connect(stvPath_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { FillChildren(item); });
    connect(edtNewPath_, &QLineEdit::textChanged, this, &TfrmPath::edtNewPathChange);
    connect(btnCreateDir_, &QPushButton::clicked, this, &TfrmPath::btnCreateDirClick);
    connect(btnOk_, &QPushButton::clicked, this, &TfrmPath::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// A null parent makes a top-level node with the drive icon, which FillTree replaces for the home
// folder and "/". The item belongs to the tree or to its parent item.
QTreeWidgetItem* TfrmPath::AddFolderItem(QTreeWidgetItem* parent, const QString& caption, const QString& nativePath)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(stvPath_);
    item->setText(0, caption);
    item->setData(0, PathRole, nativePath);
    item->setIcon(0, Icons().icon(parent ? QFileIconProvider::Folder : QFileIconProvider::Drive));
    // Children are read when the node opens; until then it offers to open.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void TfrmPath::FillTree()
{
    // Deletes the old nodes, so folders are read afresh at each showing and item pointers kept
    // from before are no longer valid.
    stvPath_->clear();
    AddFolderItem(nullptr, QStringLiteral("Home (%1)").arg(QDir::homePath()), QDir::homePath())
        ->setIcon(0, Icons().icon(QFileIconProvider::Folder));
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        const QString root = platform_.NativeRoot(QChar(c));
        // An empty root has to be ruled out first, since QDir takes an empty path as the current
        // directory, which would pass exists. A root of /mnt/d for D shows as "D: (/mnt/d)".
        if (!root.isEmpty() && QDir(root).exists())
            AddFolderItem(nullptr, QStringLiteral("%1: (%2)").arg(QChar(c), root), root);
    }
    AddFolderItem(nullptr, QStringLiteral("/"), QStringLiteral("/"))->setIcon(0, Icons().icon(QFileIconProvider::Computer));
}

void TfrmPath::FillChildren(QTreeWidgetItem* item)
{
    if (item->data(0, FilledRole).toBool())
        return;
    // Marked before reading, and kept even for an empty folder, so opening the node again neither
    // reads nor adds twice.
    item->setData(0, FilledRole, true);
    const QString path = item->data(0, PathRole).toString();
    for (const QString& name : SubFolders(path))
        AddFolderItem(item, name, QDir(path).filePath(name));
    if (item->childCount() == 0)
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void TfrmPath::SetSelectedPath(const QString& path)
{
    SelectedPath = path;
    label3_->setText(QStringLiteral("Current Path: ") + SelectedPath);
    btnOk_->setEnabled(!SelectedPath.isEmpty());
}

void TfrmPath::FormShow()
{
    OkPressed = false;
    FillTree();
    // The native form serves only this test; SelectedPath keeps the caller's spelling.
    const QString native = NativeAlbumFolder(platform_, SelectedPath);
    SetSelectedPath(!native.isEmpty() && QDir(native).exists() ? SelectedPath : QString());
    edtNewPath_->clear();
    stvPath_->setFocus();
}

void TfrmPath::stvPathClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString path = item->data(0, PathRole).toString();
    if (IsAlbumFolderText(path))
        SetSelectedPath(path);
}

void TfrmPath::edtNewPathChange(const QString& text)
{
    QString kept = text;
    kept.remove(u'*').remove(u'?').remove(u'\\').remove(u'/');
    // setText raises textChanged again; the second pass finds nothing to remove and stops. Pasting
    // "Live/99?" ends as "Live99" with the cursor at the end.
    if (kept != text)
        edtNewPath_->setText(kept);
}

void TfrmPath::btnCreateDirClick()
{
    const QString name = edtNewPath_->text();
    if (!IsAlbumFolderText(SelectedPath) || name.isEmpty())
        return;
    // The names below are joined by plain concatenation, so the path needs its separator first.
    SelectedPath = WithClosingSeparator(SelectedPath);
    const QString native = NativeAlbumFolder(platform_, SelectedPath);
    // mkdir makes one level only and also returns false when the folder already exists.
    if (native.isEmpty() || !QDir().mkdir(native + name)) {
        ui_.Message(Ui::Kind::Error,
                    QStringLiteral("Unable to create the path ") + ShownAlbumFolder(platform_, SelectedPath) + name, Ui::Ok);
    } else {
        SetSelectedPath(SelectedPath + name);
        edtNewPath_->clear();
    }
    // The new sub-folder shows under the selected node.
    if (QTreeWidgetItem* item = stvPath_->currentItem()) {
        // Runs after a failure too. The filled flag has to be cleared before FillChildren, which
        // would otherwise return at once and leave the node empty.
        qDeleteAll(item->takeChildren());
        item->setData(0, FilledRole, false);
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        FillChildren(item);
        // If this opens the node, itemExpanded calls FillChildren once more, and the flag just set
        // turns it away.
        item->setExpanded(true);
    }
}

void TfrmPath::btnOkClick()
{
    if (!IsAlbumFolderText(SelectedPath))
        return;
    OkPressed = true;
    accept();
}
