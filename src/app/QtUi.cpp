/*
 * Puts the program's questions, messages and file choices to the user as modal Qt dialogs over
 * parent_, each call returning once the user has answered. A cancelled input or file dialog gives
 * an empty optional, while Message turns however the box was closed into one of Ui's buttons. The
 * file dialogs are Qt's own rather than the platform's. The busy pointer lives on Qt's stack of
 * override cursors, which Message also uses for the length of a question.
 */
#include "app/QtUi.h"

#include "app/AppTitle.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QSortFilterProxyModel>

namespace {

// The return after the switch covers a value that is none of the listed kinds.
QMessageBox::Icon IconOf(Ui::Kind kind)
{
    switch (kind) {
    case Ui::Kind::Warning:
        return QMessageBox::Warning;
    case Ui::Kind::Error:
        return QMessageBox::Critical;
    case Ui::Kind::Information:
        return QMessageBox::Information;
    case Ui::Kind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QString CaptionOf(Ui::Kind kind)
{
    switch (kind) {
    case Ui::Kind::Warning:
        return QStringLiteral("Warning");
    case Ui::Kind::Error:
        return QStringLiteral("Error");
    case Ui::Kind::Information:
        return QStringLiteral("Information");
    case Ui::Kind::Confirmation:
        return QStringLiteral("Confirm");
    }
    return {};
}

// Hides the files that may not be executed while the dialog's first filter
// is chosen; folders stay, to walk through.
class ProgramsOnly : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetActive(bool active)
    {
        active_ = active;
        // The proxy keeps the rows it has already judged, so without this a change of filter would
        // not show in the list.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        // The row and parent are in the source model's terms. With a source that isn't a file
        // system model nothing can be looked up, so every row stays.
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!active_ || !files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        // The folder test comes first so that a folder without execute permission is still listed.
        return info.isDir() || info.isExecutable();
    }

private:
    // Starts true because the dialog opens on its first filter, and filterSelected comes only when
    // the user picks one.
    bool active_ = true;
};

}  // namespace

Ui::Button QtUi::Message(Kind kind, const QString& text, Buttons buttons)
{
    QMessageBox box(IconOf(kind), CaptionOf(kind), text, QMessageBox::NoButton, parent_);
    // Used in both directions: to choose the buttons to add, and to turn the pressed one back into
    // Ui's value.
    struct {
        Button Ours;
        QMessageBox::StandardButton Standard;
    } map[] = {{Yes, QMessageBox::Yes}, {No, QMessageBox::No}, {Ok, QMessageBox::Ok}, {Cancel, QMessageBox::Cancel}};
    for (const auto& m : map)
        if (buttons & m.Ours)
            box.addButton(m.Standard);
    // A question asked during long work shows the normal pointer, not the
    // hourglass of the work around it.
    const bool busy = QApplication::overrideCursor() != nullptr;
    // Override cursors stack, so the arrow is pushed and popped only over an existing one. The
    // flag is taken beforehand, since the push itself would make the test true.
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    // With no clicked button this is NoButton, which matches no row, and the last line decides:
    // Yes, No and Cancel give Cancel, Yes and No give No, Ok alone gives Ok.
    const auto pressed = box.standardButton(box.clickedButton());
    for (const auto& m : map)
        if (pressed == m.Standard)
            return m.Ours;
    // Closed with Escape or the close box: the answer that changes nothing.
    return (buttons & Cancel) ? Cancel : (buttons & No) ? No : Ok;
}

std::optional<QString> QtUi::InputBox(const QString& caption, const QString& prompt, const QString& value)
{
    // Tells a cancel from an empty text that was accepted, which is returned as an empty string.
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, caption, prompt, QLineEdit::Normal, value, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtUi::OpenFile(const OpenFileRequest& request)
{
    // Qt's own dialog matches the filter patterns without regard to case, as
    // the catalogue's users expect of "*.MDB".
    QFileDialog dialog(parent_, request.Title, request.InitialPath, request.Filter);
    // Set before the rest, as the proxy model below works only with Qt's own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (request.FirstFilterPrograms) {
        // The dialog owns the proxy and deletes it on return, which also ends the connection made
        // below.
        auto* programs = new ProgramsOnly(&dialog);
        dialog.setProxyModel(programs);
        // Gives an empty string, not an out-of-range access, when the request has no filters.
        const QString first = dialog.nameFilters().value(0);
        QObject::connect(&dialog, &QFileDialog::filterSelected, programs,
                         [programs, first](const QString& filter) { programs->SetActive(filter == first); });
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtUi::ChooseFolder(const QString& caption, const QString& initialFolder)
{
    QFileDialog dialog(parent_, caption, initialFolder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtUi::SaveFile(const SaveFileRequest& request)
{
    QFileDialog dialog(parent_, request.Title, request.InitialPath, request.Filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Allows a name that doesn't exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added only to a name without a suffix: with "txt", "list" becomes "list.txt" and "list.dat"
    // stays.
    dialog.setDefaultSuffix(request.DefaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.ConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

QString QtUi::ErrorText(const QString& message)
{
    // "Disk full" becomes "Disk full." and a text that already ends in a full stop is unchanged;
    // an empty message becomes a lone full stop.
    QString text = message;
    if (!text.endsWith('.'))
        text += '.';
    return text;
}

void QtUi::ErrorDialog(const QString& message)
{
    QMessageBox::critical(parent_, ApplicationTitle(), ErrorText(message));
}

// Calls may nest, but each needs its own EndBusy: after two of these, one EndBusy still leaves the
// hourglass.
void QtUi::BeginBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtUi::EndBusy() { QApplication::restoreOverrideCursor(); }

int QtUi::Exec(QDialog& form) { return form.exec(); }

// Handles user input as well as repaints, so other handlers can run inside this call, and the
// caller's state must be ready for that.
void QtUi::KeepWindowAlive() { QApplication::processEvents(); }
