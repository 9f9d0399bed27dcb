#pragma once

#include "platform/Ui.h"

class QObject;

// The Ui port for work on a worker thread: every question is asked on the
// window's thread, by the window's own Ui, and the worker waits for the
// answer. Called on the window's thread it asks directly.
class ThreadedUi : public Ui {
public:
    // `home` lives on the window's thread; the questions run there.
    ThreadedUi(Ui& windowUi, QObject& home) : ui_(windowUi), home_(home) {}

    Button Message(Kind kind, const QString& text, Buttons buttons) override;
    std::optional<QString> InputBox(const QString& caption, const QString& prompt, const QString& value) override;
    std::optional<QString> OpenFile(const OpenFileRequest& request) override;
    std::optional<QString> ChooseFolder(const QString& caption, const QString& initialFolder) override;
    std::optional<QString> SaveFile(const SaveFileRequest& request) override;
    void ErrorDialog(const QString& message) override;
    // The progress window stands for the busy cursor while a worker runs.
    void BeginBusy() override;
    void EndBusy() override;

private:
    bool OnHomeThread() const;
    template <typename F>
    auto AtHome(F ask) -> decltype(ask());

    Ui& ui_;
    QObject& home_;
};
