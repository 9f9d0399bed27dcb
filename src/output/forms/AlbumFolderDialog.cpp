/*
 * Lets the user pick or create a folder in a tree whose nodes read their sub-folders from disc
 * only when first opened. Each node carries a native path; a click hands it to SetSelectedPath,
 * which keeps the stored path, the line below the tree and the Ok button in step. Prepare must run
 * before each showing, since it builds the tree and resets the result. The caller reads the answer
 * from SelectedPath after Confirm has accepted.
 */
#include "output/forms/AlbumFolderDialog.h"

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

constexpr int PathRole = Qt::UserRole;
// True once a node's sub-folders have been read; a new item has no such data, which reads as
// false.
constexpr int FilledRole = Qt::UserRole + 1;

// Built at the first call, not at program start, so that the application object exists before
// icons are asked for.
const QFileIconProvider& Icons()
{
    static const QFileIconProvider provider;
    return provider;
}

// Hidden folders are left out, since QDir::Hidden is not asked for; a folder that cannot be read
// gives an empty list.
QStringList SubFolders(const QString& nativePath)
{
    return QDir(nativePath).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

}  // namespace

AlbumFolderDialog::AlbumFolderDialog(Ui& ui, Platform& platform, QWidget* parent)
    : QDialog(parent), ui_(ui), platform_(platform)
{
    setObjectName(QStringLiteral("albumFolderDialog"));
    setWindowTitle(QStringLiteral("Build Album..."));
    setModal(true);

    auto* prompt = new QLabel(QStringLiteral("Please Select a Path For Your Album"), this);
    pathTree_ = new QTreeWidget(this);
    pathTree_->setObjectName(QStringLiteral("pathTree"));
    pathTree_->setHeaderHidden(true);
    pathTree_->setMinimumSize(320, 260);
    currentPathLine_ = new QLabel(this);
    currentPathLine_->setObjectName(QStringLiteral("currentPathLine"));
    currentPathLine_->setMinimumWidth(320);
    emptyPathCheck_ = new QCheckBox(QStringLiteral("Clear Path Before Building"), this);
    emptyPathCheck_->setObjectName(QStringLiteral("emptyPathCheck"));
    auto* newLabel = new QLabel(QStringLiteral("Create New Sub-Path"), this);
    newPathEdit_ = new QLineEdit(this);
    newPathEdit_->setObjectName(QStringLiteral("newPathEdit"));
    createDirButton_ = new QPushButton(QStringLiteral("Create"), this);
    createDirButton_->setObjectName(QStringLiteral("createDirButton"));
    okButton_ = new QPushButton(QStringLiteral("Ok"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));

    auto* newRow = new QHBoxLayout;
    newRow->addWidget(newPathEdit_, 1);
    newRow->addWidget(createDirButton_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(pathTree_, 1);
    layout->addWidget(currentPathLine_);
    layout->addWidget(emptyPathCheck_);
    layout->addWidget(newLabel);
    layout->addLayout(newRow);
    layout->addLayout(buttons);
    // The window follows its size hint and cannot be resized by hand, so a long current path
    // widens it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only a mouse click chooses: moving with the keyboard changes nothing.
    connect(pathTree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ChooseFolder(item); });
    connect(pathTree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { FillChildren(item); });
    connect(newPathEdit_, &QLineEdit::textChanged, this, &AlbumFolderDialog::NewFolderTextChanged);
    connect(createDirButton_, &QPushButton::clicked, this, &AlbumFolderDialog::CreateFolder);
    connect(okButton_, &QPushButton::clicked, this, &AlbumFolderDialog::Confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// A null parent makes a top-level node with the drive icon, which FillTree replaces for the home
// folder and "/".
QTreeWidgetItem* AlbumFolderDialog::AddFolderItem(QTreeWidgetItem* parent, const QString& caption,
                                                  const QString& nativePath)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(pathTree_);
    item->setText(0, caption);
    item->setData(0, PathRole, nativePath);
    item->setIcon(0, Icons().icon(parent ? QFileIconProvider::Folder : QFileIconProvider::Drive));
    // Children are read when the node opens; until then it offers to open.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void AlbumFolderDialog::FillTree()
{
    // Deletes the old items, so no item pointer may be kept from one Prepare to the next.
    pathTree_->clear();
    AddFolderItem(nullptr, QStringLiteral("Home (%1)").arg(QDir::homePath()), QDir::homePath())
        ->setIcon(0, Icons().icon(QFileIconProvider::Folder));
    // A letter without a root, or whose root does not exist now, gets no node. With D mapped to
    // /media/cdrom the node reads "D: (/media/cdrom)".
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        const QString root = platform_.NativeRoot(QChar(c));
        if (!root.isEmpty() && QDir(root).exists())
            AddFolderItem(nullptr, QStringLiteral("%1: (%2)").arg(QChar(c), root), root);
    }
    AddFolderItem(nullptr, QStringLiteral("/"), QStringLiteral("/"))
        ->setIcon(0, Icons().icon(QFileIconProvider::Computer));
}

void AlbumFolderDialog::FillChildren(QTreeWidgetItem* item)
{
    // Without this test each reopening would add the same children again.
    if (item->data(0, FilledRole).toBool())
        return;
    item->setData(0, FilledRole, true);
    const QString path = item->data(0, PathRole).toString();
    for (const QString& name : SubFolders(path))
        AddFolderItem(item, name, QDir(path).filePath(name));
    if (item->childCount() == 0)
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void AlbumFolderDialog::SetSelectedPath(const QString& path)
{
    SelectedPath = path;
    currentPathLine_->setText(QStringLiteral("Current Path: ") + SelectedPath);
    okButton_->setEnabled(!SelectedPath.isEmpty());
}

void AlbumFolderDialog::Prepare()
{
    setResult(QDialog::Rejected);
    FillTree();
    // The native form serves only the test on disc: SelectedPath keeps its own text when the
    // folder exists and becomes empty otherwise.
    const QString native = NativeAlbumFolder(platform_, SelectedPath);
    SetSelectedPath(!native.isEmpty() && QDir(native).exists() ? SelectedPath : QString());
    newPathEdit_->clear();
    pathTree_->setFocus();
}

void AlbumFolderDialog::ChooseFolder(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString path = item->data(0, PathRole).toString();
    if (IsAlbumFolderText(path))
        SetSelectedPath(path);
}

// Keeps separators and wildcards out of the name, pasted ones too: "Live/1999?" becomes
// "Live1999". setText brings the signal back here, and the second pass finds nothing to remove,
// which ends the recursion.
void AlbumFolderDialog::NewFolderTextChanged(const QString& text)
{
    QString kept = text;
    kept.remove(u'*').remove(u'?').remove(u'\\').remove(u'/');
    if (kept != text)
        newPathEdit_->setText(kept);
}

void AlbumFolderDialog::CreateFolder()
{
    const QString name = newPathEdit_->text();
    if (!IsAlbumFolderText(SelectedPath) || name.isEmpty())
        return;
    SelectedPath = WithClosingSeparator(SelectedPath);
    const QString native = NativeAlbumFolder(platform_, SelectedPath);
    // mkdir makes one level only and also fails when the folder already exists, so a name in use
    // ends in the error message.
    if (native.isEmpty() || !QDir().mkdir(native + name)) {
        ui_.Message(Ui::Kind::Error,
                    QStringLiteral("Unable to create the path ") + ShownAlbumFolder(platform_, SelectedPath) + name,
                    Ui::Ok);
    } else {
        SetSelectedPath(SelectedPath + name);
        newPathEdit_->clear();
    }
    // The new sub-folder shows under the selected node.
    if (QTreeWidgetItem* item = pathTree_->currentItem()) {
        // takeChildren hands over ownership, so the old items must be deleted here. The flag is
        // cleared next, or FillChildren would return at once.
        qDeleteAll(item->takeChildren());
        item->setData(0, FilledRole, false);
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        // Called directly because a node that is already open sends no itemExpanded; for a closed
        // one, the signal then finds the flag set and reads nothing twice.
        FillChildren(item);
        item->setExpanded(true);
    }
}

// Tests the path itself rather than relying on the Ok button's state, since it can also be called
// without the button.
void AlbumFolderDialog::Confirm()
{
    if (!IsAlbumFolderText(SelectedPath))
        return;
    accept();
}
