#pragma once

class WorkProgress;

// While it lives, SIGINT and SIGTERM ask the work to stop (at its next test,
// with everything undone) instead of ending the program; once the work's
// commit has begun they change nothing and the work ends as a finished one.
// One at a time. With `interruptCalls`, a call waiting on the system (a
// prompt's read, a file that will not open) returns at the signal, so the
// work reaches its next test at once.
class CancelOnSignals {
public:
    explicit CancelOnSignals(WorkProgress& progress, bool interruptCalls = false);
    ~CancelOnSignals();
    CancelOnSignals(const CancelOnSignals&) = delete;
    CancelOnSignals& operator=(const CancelOnSignals&) = delete;

    // From now on the signals ask `progress` to stop; a signal that came
    // before asks it at once. Before `progress` ends, redirect them back.
    void Redirect(WorkProgress& progress);

    // The signal that came, 0 for none; a cancelled command exits 128 + it.
    static int Received();
};
