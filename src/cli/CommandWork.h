#pragma once

#include "platform/CancelOnSignals.h"
#include "platform/WorkProgress.h"
#include "workspace/BackgroundWork.h"

#include <functional>

class TerminalProgress;

// A command's long work, run in line behind the progress line on standard
// error. From its start to its end SIGINT and SIGTERM ask the work to stop:
// a signal that comes before the work begins (while the command still
// plans) stops it at its first test. A cancelled command exits with
// 128 + CancelOnSignals::Received().
class CommandWork : public BackgroundWork {
public:
    // interruptCalls: see CancelOnSignals.
    explicit CommandWork(bool interruptCalls = false);
    ~CommandWork() override;
    CommandWork(const CommandWork&) = delete;
    CommandWork& operator=(const CommandWork&) = delete;

    void Run(const QString& title, WorkProgress& progress, Ui& ui, const std::function<void(Ui& ui)>& work) override;
    // Runs `print` with the progress line cleared, while the work has one.
    void Aside(const std::function<void()>& print);
    // Whether the last work ended in a cancel.
    bool Cancelled() const { return cancelled_; }

private:
    WorkProgress waiting_;  // what the signals stop while no work runs
    CancelOnSignals signals_;
    TerminalProgress* line_ = nullptr;
    bool cancelled_ = false;
};
