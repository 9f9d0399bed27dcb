#pragma once
// The Ui of benchmarks and tools: nobody is there to answer. A message that
// only informs is taken with Ok; a question (a choice of buttons, an input
// box, a file or folder chooser) or an error dialog was not expected of the
// run and stops it with an exception that names it.
#include "platform/Ui.h"

#include <stdexcept>

class NullUi : public Ui {
public:
    Button Message(Kind, const QString& text, Buttons buttons) override
    {
        if (buttons != Ok)
            Unexpected("question", text);
        return Ok;
    }
    std::optional<QString> InputBox(const QString& caption, const QString&, const QString&) override
    {
        Unexpected("input box", caption);
    }
    std::optional<QString> OpenFile(const OpenFileRequest& request) override
    {
        Unexpected("file chooser", request.Title);
    }
    std::optional<QString> ChooseFolder(const QString& caption, const QString&) override
    {
        Unexpected("folder chooser", caption);
    }
    void ErrorDialog(const QString& message) override { Unexpected("error", message); }
    void BeginBusy() override {}
    void EndBusy() override {}

private:
    [[noreturn]] static void Unexpected(const char* what, const QString& text)
    {
        throw std::logic_error(std::string("unexpected ") + what + ": " + text.toStdString());
    }
};
