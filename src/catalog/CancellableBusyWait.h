#pragma once

class Connection;
class WorkProgress;

// While it lives, a wait of the connection for another writer's lock gives up
// as soon as the work is cancelled, so Cancel never hangs behind another
// program; otherwise it waits as long as the connection always does (on a
// server: until the other writer is done). The connection's own wait returns
// afterwards.
class CancellableBusyWait {
public:
    CancellableBusyWait(Connection& conn, const WorkProgress& progress);
    ~CancellableBusyWait();
    CancellableBusyWait(const CancellableBusyWait&) = delete;
    CancellableBusyWait& operator=(const CancellableBusyWait&) = delete;

private:
    static int OnBusy(void* self, int attempt);

    Connection& conn_;
    const WorkProgress& progress_;
    long long startedMs_ = 0;
};
