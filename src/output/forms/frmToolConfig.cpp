/*
 * Asks for the WinAmp and Jukora programs and for the file types to play from a directory. The
 * constructor builds the widgets and wires both Browse buttons to btnBrowseClick, which changes a
 * field only when the pick is an executable file. btnOkClick asks back when no type is ticked,
 * then sets OkPressed and accepts. Cancel only rejects: it neither sets OkPressed nor undoes edits
 * to the fields. The caller must run FormShow before each showing, or an OkPressed from an earlier
 * one stays true.
 */
#include "output/forms/frmToolConfig.h"

#include "platform/Ui.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Linux programs have no extension: "Applications" lists the files with the
// execute bit, and a pick is checked for it again.
const char* const ToolFileFilter = "Applications (*);;All Files (*)";

namespace {

QLineEdit* PathEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Only typing is blocked; code such as btnBrowseClick can still set the text.
    edit->setReadOnly(true);
    edit->setMinimumWidth(300);
    return edit;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

TToolConfig::TToolConfig(Ui& ui, QWidget* parent) : QDialog(parent), ui_(ui)
{
    setObjectName(QStringLiteral("TToolConfig"));
    setWindowTitle(QStringLiteral("Tool Configuration..."));
    setModal(true);

    edtWinAmp = PathEdit(this, "edtWinAmp");
    edtJukora = PathEdit(this, "edtJukora");
    btnBrowse1_ = Button(this, "btnBrowse1", QStringLiteral("Browse..."));
    btnBrowse2_ = Button(this, "btnBrowse2", QStringLiteral("Browse..."));
    auto* lblJukora = new QLabel(QStringLiteral("Jukora Path"), this);
    lblJukora->setObjectName(QStringLiteral("lblJukora"));

    grpDirSend_ = new QGroupBox(QStringLiteral("Send Directory To Jukora"), this);
    grpDirSend_->setObjectName(QStringLiteral("grpDirSend"));
    // The boxes are children of the group, so they sit in its own layout and are deleted with it.
    chkWAV = new QCheckBox(QStringLiteral("WAV Files"), grpDirSend_);
    chkWAV->setObjectName(QStringLiteral("chkWAV"));
    chkMP3 = new QCheckBox(QStringLiteral("MP3 Files"), grpDirSend_);
    chkMP3->setObjectName(QStringLiteral("chkMP3"));
    auto* group = new QVBoxLayout(grpDirSend_);
    group->addWidget(new QLabel(QStringLiteral("When playing a directory, play"), grpDirSend_));
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(chkWAV);
    boxes->addWidget(chkMP3);
    boxes->addStretch(1);
    group->addLayout(boxes);

    btnOk_ = Button(this, "btnOk", QStringLiteral("Ok"));
    btnCancel_ = Button(this, "btnCancel", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel_);

    auto* paths = new QGridLayout;
    // Each label spans both columns; below it the field takes column 0 and its button column 1.
    paths->addWidget(new QLabel(QStringLiteral("WinAmp Path"), this), 0, 0, 1, 2);
    paths->addWidget(edtWinAmp, 1, 0);
    paths->addWidget(btnBrowse1_, 1, 1);
    paths->addWidget(lblJukora, 2, 0, 1, 2);
    paths->addWidget(edtJukora, 3, 0);
    paths->addWidget(btnBrowse2_, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(paths);
    layout->addWidget(grpDirSend_);
    layout->addLayout(buttons);
    // Holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnBrowse1_, &QPushButton::clicked, this, [this] { btnBrowseClick(btnBrowse1_); });
    connect(btnBrowse2_, &QPushButton::clicked, this, [this] { btnBrowseClick(btnBrowse2_); });
    connect(btnOk_, &QPushButton::clicked, this, &TToolConfig::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TToolConfig::FormShow() { OkPressed = false; }

void TToolConfig::btnBrowseClick(QObject* sender)
{
    // Compared by address only, so the sender is not dereferenced; whatever is not the first
    // button selects the Jukora field.
    const bool winAmp = sender == btnBrowse1_;
    QLineEdit* edit = winAmp ? edtWinAmp : edtJukora;
    Ui::OpenFileRequest request;
    request.Title = winAmp ? QStringLiteral("WinAmp Path...") : QStringLiteral("Jukora Path...");
    request.Filter = QString::fromLatin1(ToolFileFilter);
    request.InitialPath = edit->text();
    request.FirstFilterPrograms = true;
    const auto chosen = ui_.OpenFile(request);
    if (!chosen)
        return;
    const QFileInfo file(*chosen);
    // isFile turns away folders, whose execute bit means they may be entered, not run.
    if (!file.isFile() || !file.isExecutable()) {
        ui_.Message(Ui::Kind::Warning, QStringLiteral("The file ") + *chosen + QStringLiteral(" is not a program"),
                    Ui::Ok);
        return;
    }
    // A relative pick is resolved against the working directory before it is kept.
    edit->setText(file.absoluteFilePath());
}

void TToolConfig::btnOkClick()
{
    // The order of the tests matters: the message appears only once both boxes are known to be
    // off. Answering No then leaves OkPressed false and the dialog open.
    if (!chkWAV->isChecked() && !chkMP3->isChecked()
        && ui_.Message(Ui::Kind::Warning,
                       QStringLiteral("You have chosen not to play any files when sending a directory to Jukora. "
                                      "Are you sure?"),
                       Ui::Yes | Ui::No) != Ui::Yes)
        return;
    OkPressed = true;
    accept();
}
