#pragma once

#include <QString>
#include <functional>

class Ui;
class WorkProgress;

// Where the workspace's long work runs: the window puts it on a worker
// thread behind its progress window, whose questions are asked on the
// window's thread through the Ui it hands the work. Run returns when the
// work has ended and throws again what the work threw.
class BackgroundWork {
public:
    virtual ~BackgroundWork() = default;
    virtual void Run(const QString& title, WorkProgress& progress, const std::function<void(Ui& ui)>& work) = 0;
};
