#pragma once
// The answers a benchmark gives: Yes where it is offered, the proposed text,
// drive X and the default naming; nothing waits for a person.
#include "platform/Ui.h"
#include "scan/ScanQuestions.h"

class SilentUi : public Ui {
public:
    Button Message(Kind, const QString&, Buttons buttons) override { return (buttons & Yes) ? Yes : Ok; }
    std::optional<QString> InputBox(const QString&, const QString&, const QString& value) override { return value; }
    std::optional<QString> OpenFile(const OpenFileRequest&) override { return std::nullopt; }
    void ShowModal(QDialog&) override {}
    void ErrorDialog(const QString&) override {}
    void BeginBusy() override {}
    void EndBusy() override {}
    void ProcessMessages() override {}
};

class FixedQuestions : public ScanQuestions {
public:
    NamingOptions Options;  // the default naming unless a benchmark says
    std::optional<QChar> ChooseLocalDrive(QChar) override { return QChar(u'X'); }
    std::optional<NamingOptions> AskNamingOptions() override { return Options; }
};
