#pragma once

class WorkProgress;

// While it lives, SIGINT and SIGTERM ask the work to stop (at its next test,
// with everything undone) instead of ending the program; once the work's
// commit has begun they change nothing and the work ends as a finished one.
// One at a time.
class CancelOnSignals {
public:
    explicit CancelOnSignals(WorkProgress& progress);
    ~CancelOnSignals();
    CancelOnSignals(const CancelOnSignals&) = delete;
    CancelOnSignals& operator=(const CancelOnSignals&) = delete;

    // The signal that came, 0 for none; a cancelled command exits 128 + it.
    static int Received();
};
