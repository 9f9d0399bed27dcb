/*
 * Swaps the connection's lock wait for one that also watches progress_, through OnBusy for SQLite
 * and a lambda for a server. Both hold this object's address, so the destructor must unhook them,
 * and the connection and progress must outlive it.
 */
#include "catalog/CancellableBusyWait.h"

#include "catalog/Database.h"
#include "catalog/ServerConnection.h"
#include "platform/WorkProgress.h"

#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace {

long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

CancellableBusyWait::CancellableBusyWait(Connection& conn, const WorkProgress& progress)
    : conn_(conn), progress_(progress)
{
    if (conn_.Handle())
        sqlite3_busy_handler(conn_.Handle(), &CancellableBusyWait::OnBusy, this);
    if (ServerConnection* server = conn_.Server())
        server->SetLockWaitCancelled([this] { return progress_.Cancelled(); });
}

CancellableBusyWait::~CancellableBusyWait()
{
    // SQLite keeps one busy handler per connection, so setting the timeout also removes OnBusy.
    if (conn_.Handle())
        sqlite3_busy_timeout(conn_.Handle(), conn_.BusyTimeout());
    if (ServerConnection* server = conn_.Server())
        server->SetLockWaitCancelled(nullptr);
}

int CancellableBusyWait::OnBusy(void* self, int attempt)
{
    auto* wait = static_cast<CancellableBusyWait*>(self);
    // SQLite counts attempts from 0 for each new wait, which restarts the clock.
    if (attempt == 0)
        wait->startedMs_ = NowMs();
    if (wait->progress_.Cancelled() || NowMs() - wait->startedMs_ >= wait->conn_.BusyTimeout())
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return 1;
}
