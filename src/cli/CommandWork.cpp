/*
 * Lets a signal stop whichever progress is current: the waiting one between works, the work's own
 * during Run.
 */
#include "cli/CommandWork.h"

#include "platform/TerminalProgress.h"

#include <QScopeGuard>

CommandWork::CommandWork(bool interruptCalls) : signals_(waiting_, interruptCalls) {}

CommandWork::~CommandWork() = default;

void CommandWork::Run(const QString&, WorkProgress& progress, Ui& ui, const std::function<void(Ui& ui)>& work)
{
    cancelled_ = false;
    signals_.Redirect(progress);
    const auto back = qScopeGuard([this] { signals_.Redirect(waiting_); });
    TerminalProgress line(progress);
    line_ = &line;
    // Declared after line, so it runs first: line_ is null before the object it points to is
    // destroyed.
    const auto lineGone = qScopeGuard([this] { line_ = nullptr; });
    try {
        work(ui);
    } catch (const WorkCancelled&) {
        cancelled_ = true;
        throw;
    }
}

void CommandWork::Aside(const std::function<void()>& print)
{
    if (line_)
        line_->Aside(print);
    else
        print();
}
