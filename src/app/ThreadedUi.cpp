/*
 * Passes questions to the wrapped Ui on the thread that home_ belongs to and brings the answers
 * back to the caller. The question methods wrap their call in a lambda for AtHome, which runs it
 * directly or queues it to home_ and blocks until it has run. The busy calls skip that path: away
 * from the home thread they do nothing.
 */
#include "app/ThreadedUi.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <exception>

bool ThreadedUi::OnHomeThread() const { return QThread::currentThread() == home_.thread(); }

template <typename F>
auto ThreadedUi::AtHome(F ask) -> decltype(ask())
{
    using Result = decltype(ask());
    // A blocking queued call to one's own thread would deadlock, so this test comes first. From
    // another thread, the home thread must be running its event loop or the wait never ends.
    if (OnHomeThread())
        return ask();
    // What the question throws belongs to the worker, not the event loop.
    std::exception_ptr failure;
    // A void result cannot be stored, hence two branches. The lambdas may capture locals by
    // reference because this frame waits until they have finished.
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(
            &home_,
            [&] {
                try {
                    ask();
                } catch (...) {
                    failure = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (failure)
            std::rethrow_exception(failure);
    } else {
        // Needs a Result that can be default-constructed and then assigned; the initial value is
        // not returned when ask() throws.
        Result answer{};
        QMetaObject::invokeMethod(
            &home_,
            [&] {
                try {
                    answer = ask();
                } catch (...) {
                    failure = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (failure)
            std::rethrow_exception(failure);
        return answer;
    }
}

Ui::Button ThreadedUi::Message(Kind kind, const QString& text, Buttons buttons)
{
    return AtHome([&] { return ui_.Message(kind, text, buttons); });
}

std::optional<QString> ThreadedUi::InputBox(const QString& caption, const QString& prompt, const QString& value)
{
    return AtHome([&] { return ui_.InputBox(caption, prompt, value); });
}

std::optional<QString> ThreadedUi::OpenFile(const OpenFileRequest& request)
{
    return AtHome([&] { return ui_.OpenFile(request); });
}

std::optional<QString> ThreadedUi::SaveFile(const SaveFileRequest& request)
{
    return AtHome([&] { return ui_.SaveFile(request); });
}

std::optional<QString> ThreadedUi::ChooseFolder(const QString& caption, const QString& initialFolder)
{
    return AtHome([&] { return ui_.ChooseFolder(caption, initialFolder); });
}

void ThreadedUi::ErrorDialog(const QString& message)
{
    AtHome([&] { ui_.ErrorDialog(message); });
}

void ThreadedUi::BeginBusy()
{
    if (OnHomeThread())
        ui_.BeginBusy();
}

void ThreadedUi::EndBusy()
{
    if (OnHomeThread())
        ui_.EndBusy();
}
