#pragma once

#include "platform/WorkProgress.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The companion command's progress line on standard error while that is a
// terminal: one line that overwrites itself a few times a second, cleared
// before any other output and at the end. When standard error is no
// terminal nothing is drawn, so scripts see the output they always saw.
class TerminalProgress {
public:
    explicit TerminalProgress(const WorkProgress& progress);
    TerminalProgress(const WorkProgress& progress, bool drawn);  // for tests: drawn or not, whatever stderr is
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    static constexpr int RefreshMs = 100;

    // Runs `print` with the line cleared; the line comes back at the next tick.
    void Aside(const std::function<void()>& print);
    // The line for a state of the work, without the terminal's controls.
    static QString LineOf(const WorkProgress::Snapshot& s);

private:
    void Draw();
    void Clear();
    void Run();

    const WorkProgress& progress_;
    bool drawn_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool shown_ = false;
    std::thread ticker_;
};
