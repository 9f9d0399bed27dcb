/*
 * Plays the user for code that opens dialogs: a test queues expected questions with their answers,
 * and each dialog call compares the front step with what was asked, drops it and returns its
 * answer. Next() does the matching by step type; on a mismatch the test fails, the step stays
 * queued and the dialog call returns a fallback. Call VerifyDone() at the end of a test, because
 * the destructor does not check for left-over steps.
 */
#include "ScriptedUi.h"

#include <gtest/gtest.h>

namespace {
const char* KindName(Ui::Kind k)
{
    switch (k) {
    case Ui::Kind::Warning:
        return "warning";
    case Ui::Kind::Error:
        return "error";
    case Ui::Kind::Information:
        return "information";
    case Ui::Kind::Confirmation:
        return "confirmation";
    }
    return "?";
}
}  // namespace

ScriptedUi::~ScriptedUi() = default;

ScriptedUi& ScriptedUi::ExpectMessage(Ui::Kind kind, const QString& text, Ui::Button answer)
{
    steps_.push_back(MessageStep{kind, text, answer});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectMessage(Ui::Kind kind, const QString& text, Ui::Button answer, std::function<void()> then)
{
    steps_.push_back(MessageStep{kind, text, answer, std::move(then)});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectInput(const QString& caption, const QString& prompt, std::optional<QString> answer)
{
    steps_.push_back(InputStep{caption, prompt, std::move(answer)});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectOpenFile(std::optional<QString> answer)
{
    steps_.push_back(OpenFileStep{std::move(answer)});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectModal(const QString& formObjectName, std::function<void(QDialog&)> step)
{
    steps_.push_back(ModalStep{formObjectName, std::move(step)});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectFolder(std::optional<QString> answer)
{
    steps_.push_back(FolderStep{std::move(answer)});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectSaveFile(std::optional<QString> answer)
{
    steps_.push_back(SaveFileStep{std::move(answer)});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectError(const QString& text)
{
    steps_.push_back(ErrorStep{text});
    return *this;
}

void ScriptedUi::VerifyDone()
{
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " scripted step(s) never asked for";
    // Cleared so that a second call does not report the same steps again.
    steps_.clear();
}

// Looks at the front step but leaves its removal to the caller, so the returned pointer holds only
// until the caller pops. With an InputStep and then an ErrorStep queued, a call to ErrorDialog()
// fails the test, gets null and leaves both steps in place, since later steps are not searched.
template <class T>
T* ScriptedUi::Next(const char* what, const QString& detail)
{
    // Recorded before the checks, so unexpected questions show up in Asked too.
    Asked << QString::fromLatin1(what) + ": " + detail;
    if (steps_.empty()) {
        ADD_FAILURE() << "unexpected " << what << ": " << detail.toStdString();
        return nullptr;
    }
    T* step = std::get_if<T>(&steps_.front());
    if (!step) {
        ADD_FAILURE() << "unexpected " << what << " (another step was scripted next): " << detail.toStdString();
        return nullptr;
    }
    return step;
}

Ui::Button ScriptedUi::Message(Ui::Kind kind, const QString& text, Ui::Buttons buttons)
{
    // Comes before the queue is looked at, so the hook can still script the answer to this very
    // message.
    if (WhileMessage)
        WhileMessage(text);
    auto* s = Next<MessageStep>("message", QString::fromLatin1(KindName(kind)) + " " + text);
    // The fallback declines where it can: Cancel if offered, else No if offered, else Ok.
    if (!s)
        return (buttons & Ui::Cancel) ? Ui::Cancel : (buttons & Ui::No) ? Ui::No : Ui::Ok;
    // Comparing names instead of enum values makes a failure print words such as "warning".
    EXPECT_EQ(KindName(s->Kind), std::string(KindName(kind))) << text.toStdString();
    EXPECT_EQ(s->Text.toStdString(), text.toStdString());
    EXPECT_TRUE(buttons & s->Answer) << "the dialog has no such button: " << text.toStdString();
    // The answer and the callback are taken out first because pop_front() destroys the step that s
    // points to. The callback runs after the pop, so a dialog it opens meets the next step and not
    // this one.
    const Ui::Button answer = s->Answer;
    auto then = std::move(s->Then);
    steps_.pop_front();
    if (then)
        then();
    return answer;
}

namespace {

// Copies the scripted answer out before its step is dropped. Written out so
// that GCC 12 sees every path of the copy initialised.
std::optional<QString> CopyAnswer(const std::optional<QString>& answer)
{
    if (!answer.has_value())
        return std::nullopt;
    return std::optional<QString>(std::in_place, *answer);
}

}  // namespace

std::optional<QString> ScriptedUi::InputBox(const QString& caption, const QString& prompt, const QString& value)
{
    // Kept before the match, so a test can read it even when the box was unexpected.
    LastInputValue = value;
    auto* s = Next<InputStep>("input box", caption + " / " + prompt);
    if (!s)
        return std::nullopt;
    EXPECT_EQ(s->Caption.toStdString(), caption.toStdString());
    EXPECT_EQ(s->Prompt.toStdString(), prompt.toStdString());
    std::optional<QString> answer = CopyAnswer(s->Answer);
    steps_.pop_front();
    return answer;
}

std::optional<QString> ScriptedUi::OpenFile(const OpenFileRequest& request)
{
    LastOpenFile = request;
    auto* s = Next<OpenFileStep>("open-file dialog", request.Title);
    if (!s)
        return std::nullopt;
    std::optional<QString> answer = CopyAnswer(s->Answer);
    steps_.pop_front();
    return answer;
}

std::optional<QString> ScriptedUi::SaveFile(const SaveFileRequest& request)
{
    LastSaveFile = request;
    auto* s = Next<SaveFileStep>("save-file dialog", request.Title);
    if (!s)
        return std::nullopt;
    std::optional<QString> answer;
    // Swapping empties the step's own answer, which is harmless because the step is dropped right
    // after.
    answer.swap(s->Answer);
    steps_.pop_front();
    return answer;
}

std::optional<QString> ScriptedUi::ChooseFolder(const QString& caption, const QString& initialFolder)
{
    LastFolderCaption = caption;
    auto* s = Next<FolderStep>("folder chooser", caption);
    if (!s)
        return std::nullopt;
    std::optional<QString> answer = CopyAnswer(s->Answer);
    steps_.pop_front();
    return answer;
}

int ScriptedUi::Exec(QDialog& form)
{
    // As exec() does, the form starts without a result.
    form.setResult(QDialog::Rejected);
    auto* s = Next<ModalStep>("modal form", form.objectName());
    // Nothing has touched the form since the reset, so an unexpected form counts as rejected.
    if (!s)
        return form.result();
    EXPECT_EQ(s->FormName.toStdString(), form.objectName().toStdString());
    auto step = std::move(s->Step);
    steps_.pop_front();
    // Runs synchronously on the live form. A step that calls accept() makes Exec() return
    // Accepted, and one that only sets controls leaves Rejected.
    if (step)
        step(form);
    return form.result();
}

void ScriptedUi::ErrorDialog(const QString& message)
{
    auto* s = Next<ErrorStep>("error dialog", message);
    if (!s)
        return;
    EXPECT_EQ(s->Text.toStdString(), message.toStdString());
    steps_.pop_front();
}

// The depth rises before it is compared, so two nested calls starting from 0 leave MaxBusyDepth at
// 2.
void ScriptedUi::BeginBusy() { MaxBusyDepth = std::max(MaxBusyDepth, ++BusyDepth); }

void ScriptedUi::EndBusy()
{
    // The expectation does not stop the call, so one surplus end takes the depth from 0 to -1.
    EXPECT_GT(BusyDepth, 0) << "busy cursor ended more often than begun";
    --BusyDepth;
}

void ScriptedUi::KeepWindowAlive() { ++KeepWindowAliveCalls; }
