#pragma once

#include "platform/forms/WindowUi.h"

class QWidget;

// The Ui port as real dialogs.
class QtUi : public WindowUi {
public:
    // Dialogs are centred over the main window once it is set.
    void SetParentWindow(QWidget* window) { parent_ = window; }

    Button Message(Kind kind, const QString& text, Buttons buttons) override;
    std::optional<QString> InputBox(const QString& caption, const QString& prompt, const QString& value) override;
    std::optional<QString> OpenFile(const OpenFileRequest& request) override;
    std::optional<QString> ChooseFolder(const QString& caption, const QString& initialFolder) override;
    std::optional<QString> SaveFile(const SaveFileRequest& request) override;
    void ErrorDialog(const QString& message) override;
    void BeginBusy() override;
    void EndBusy() override;
    int Exec(QDialog& form) override;
    void KeepWindowAlive() override;

    // The error dialog's text: the message with a full stop added when it lacks one.
    static QString ErrorText(const QString& message);

private:
    QWidget* parent_ = nullptr;
};
