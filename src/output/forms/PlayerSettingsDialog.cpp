/*
 * Edits the paths of two player programs and the choice of file types sent with a folder. The
 * edits and check boxes are the only store: this code neither loads nor saves settings, so the
 * caller fills the public widgets and reads them back after an accepted result. Paths change here
 * only through BrowseForProgram, which checks a pick before showing it, and Confirm asks once more
 * when no file type is ticked.
 */
#include "output/forms/PlayerSettingsDialog.h"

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

// Read-only, so that a path cannot be typed past the program check in BrowseForProgram; setText
// from code still works.
QLineEdit* PathEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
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

PlayerSettingsDialog::PlayerSettingsDialog(Ui& ui, QWidget* parent) : QDialog(parent), ui_(ui)
{
    setObjectName(QStringLiteral("playerSettingsDialog"));
    setWindowTitle(QStringLiteral("Tool Configuration..."));
    setModal(true);

    winAmpEdit_ = PathEdit(this, "winAmpEdit");
    jukoraEdit_ = PathEdit(this, "jukoraEdit");
    browse1Button_ = Button(this, "browse1Button", QStringLiteral("Browse..."));
    browse2Button_ = Button(this, "browse2Button", QStringLiteral("Browse..."));
    auto* jukoraLabel = new QLabel(QStringLiteral("Jukora Path"), this);
    jukoraLabel->setObjectName(QStringLiteral("jukoraLabel"));

    dirSendGroup_ = new QGroupBox(QStringLiteral("Send Directory To Jukora"), this);
    dirSendGroup_->setObjectName(QStringLiteral("dirSendGroup"));
    wavCheck_ = new QCheckBox(QStringLiteral("WAV Files"), dirSendGroup_);
    wavCheck_->setObjectName(QStringLiteral("wavCheck"));
    mp3Check_ = new QCheckBox(QStringLiteral("MP3 Files"), dirSendGroup_);
    mp3Check_->setObjectName(QStringLiteral("mp3Check"));
    auto* group = new QVBoxLayout(dirSendGroup_);
    group->addWidget(new QLabel(QStringLiteral("When playing a directory, play"), dirSendGroup_));
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(wavCheck_);
    boxes->addWidget(mp3Check_);
    boxes->addStretch(1);
    group->addLayout(boxes);

    okButton_ = Button(this, "okButton", QStringLiteral("Ok"));
    cancelButton_ = Button(this, "cancelButton", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);

    auto* paths = new QGridLayout;
    paths->addWidget(new QLabel(QStringLiteral("WinAmp Path"), this), 0, 0, 1, 2);
    paths->addWidget(winAmpEdit_, 1, 0);
    paths->addWidget(browse1Button_, 1, 1);
    paths->addWidget(jukoraLabel, 2, 0, 1, 2);
    paths->addWidget(jukoraEdit_, 3, 0);
    paths->addWidget(browse2Button_, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(paths);
    layout->addWidget(dirSendGroup_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Both buttons share one handler, which tells them apart by the pointer passed here.
    connect(browse1Button_, &QPushButton::clicked, this, [this] { BrowseForProgram(browse1Button_); });
    connect(browse2Button_, &QPushButton::clicked, this, [this] { BrowseForProgram(browse2Button_); });
    connect(okButton_, &QPushButton::clicked, this, &PlayerSettingsDialog::Confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// Resets only the result. The edits and check boxes keep what they last showed, even after Cancel,
// so a caller that wants the stored values must set them again before showing.
void PlayerSettingsDialog::Prepare() { setResult(QDialog::Rejected); }

void PlayerSettingsDialog::BrowseForProgram(QObject* sender)
{
    // Only the first button means the WinAmp path; another sender, null included, means the Jukora
    // path.
    const bool winAmp = sender == browse1Button_;
    QLineEdit* edit = winAmp ? winAmpEdit_ : jukoraEdit_;
    Ui::OpenFileRequest request;
    request.Title = winAmp ? QStringLiteral("WinAmp Path...") : QStringLiteral("Jukora Path...");
    request.Filter = QString::fromLatin1(ToolFileFilter);
    // The file dialog gets the present path as its starting point; the text is empty while no
    // program is set.
    request.InitialPath = edit->text();
    request.FirstFilterPrograms = true;
    const auto chosen = ui_.OpenFile(request);
    if (!chosen)
        return;
    const QFileInfo file(*chosen);
    // Both tests are needed: folders usually carry the execute bit too, so isExecutable alone
    // would let a folder pass. A refused pick leaves the earlier path in place.
    if (!file.isFile() || !file.isExecutable()) {
        ui_.Message(Ui::Kind::Warning, QStringLiteral("The file ") + *chosen + QStringLiteral(" is not a program"),
                    Ui::Ok);
        return;
    }
    // Made absolute so that the path does not depend on the working directory; a symbolic link
    // stays a link and is not resolved to its target.
    edit->setText(file.absoluteFilePath());
}

// The question comes up only when both boxes are off, and an answer other than Yes keeps the
// dialog open with its values. The paths are not tested here, so empty ones are accepted.
void PlayerSettingsDialog::Confirm()
{
    if (!wavCheck_->isChecked() && !mp3Check_->isChecked() &&
        ui_.Message(Ui::Kind::Warning,
                    QStringLiteral("You have chosen not to play any files when sending a directory to Jukora. "
                                   "Are you sure?"),
                    Ui::Yes | Ui::No) != Ui::Yes)
        return;
    accept();
}
