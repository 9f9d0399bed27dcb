#pragma once

#include <QString>
#include <functional>

class Ui;
class WorkProgress;

// Where the workspace's long work runs: the window puts it on a worker
// thread behind its progress window, and the work's questions go to `ui` on
// the window's thread; the companion command runs it in line behind its
// progress line, asking `ui` itself. Run returns when the work has ended and
// throws again what the work threw.
class BackgroundWork {
public:
    virtual ~BackgroundWork() = default;
    virtual void Run(const QString& title, WorkProgress& progress, Ui& ui, const std::function<void(Ui& ui)>& work) = 0;
};
