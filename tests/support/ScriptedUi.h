#pragma once

#include "platform/forms/WindowUi.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <variant>

// A Ui that answers from a queue of expected questions. A question that the
// script does not expect next fails the test. Modal forms are "shown" by
// running the scripted step on the real form object, without an event loop;
// the form's result is what the step left (a click on Ok accepts it).
class ScriptedUi : public WindowUi {
public:
    struct MessageStep {
        Ui::Kind Kind;
        QString Text;
        Ui::Button Answer;
        std::function<void()> Then = {};
    };
    struct InputStep {
        QString Caption;
        QString Prompt;
        std::optional<QString> Answer;
    };
    struct OpenFileStep {
        std::optional<QString> Answer;
    };
    struct ModalStep {
        QString FormName;
        std::function<void(QDialog&)> Step;
    };
    struct ErrorStep {
        QString Text;
    };
    struct FolderStep {
        std::optional<QString> Answer;
    };
    struct SaveFileStep {
        std::optional<QString> Answer;
    };
    using Step = std::variant<MessageStep, InputStep, OpenFileStep, ModalStep, ErrorStep, FolderStep, SaveFileStep>;

    ~ScriptedUi() override;

    // Queue the next expected question and its answer.
    ScriptedUi& ExpectMessage(Ui::Kind kind, const QString& text, Ui::Button answer = Ui::Ok);
    // As above; `then` runs while the message is open (a disc is inserted, say).
    ScriptedUi& ExpectMessage(Ui::Kind kind, const QString& text, Ui::Button answer, std::function<void()> then);
    ScriptedUi& ExpectInput(const QString& caption, const QString& prompt, std::optional<QString> answer);
    ScriptedUi& ExpectOpenFile(std::optional<QString> answer);
    // The step runs on the form; it presses a button or sets controls.
    ScriptedUi& ExpectModal(const QString& formObjectName, std::function<void(QDialog&)> step);
    ScriptedUi& ExpectError(const QString& text);
    ScriptedUi& ExpectFolder(std::optional<QString> answer);
    ScriptedUi& ExpectSaveFile(std::optional<QString> answer);

    // Fails the test when scripted steps are left over.
    void VerifyDone();
    bool Done() const { return steps_.empty(); }

    // What was asked, for tests that look at the texts afterwards.
    QStringList Asked;
    Ui::OpenFileRequest LastOpenFile;
    Ui::SaveFileRequest LastSaveFile;
    QString LastFolderCaption;
    int BusyDepth = 0;
    int MaxBusyDepth = 0;
    int KeepWindowAliveCalls = 0;
    // Runs at every message, before it is answered.
    std::function<void(const QString& text)> WhileMessage;

    Ui::Button Message(Ui::Kind kind, const QString& text, Ui::Buttons buttons) override;
    std::optional<QString> InputBox(const QString& caption, const QString& prompt, const QString& value) override;
    std::optional<QString> OpenFile(const OpenFileRequest& request) override;
    std::optional<QString> ChooseFolder(const QString& caption, const QString& initialFolder) override;
    std::optional<QString> SaveFile(const SaveFileRequest& request) override;
    int Exec(QDialog& form) override;
    void ErrorDialog(const QString& message) override;
    void BeginBusy() override;
    void EndBusy() override;
    void KeepWindowAlive() override;

    // The last InputBox's pre-filled value.
    QString LastInputValue;

private:
    template <class T>
    T* Next(const char* what, const QString& detail);
    std::deque<Step> steps_;
};
