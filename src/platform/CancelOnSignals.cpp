#include "platform/CancelOnSignals.h"

#include "platform/WorkProgress.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<WorkProgress*> Target{nullptr};
std::atomic<int> Came{0};
struct sigaction OldInt {
}, OldTerm{};

extern "C" void OnSignal(int signal)
{
    Came.store(signal);
    if (WorkProgress* p = Target.load())
        p->RequestCancel();
}

}  // namespace

CancelOnSignals::CancelOnSignals(WorkProgress& progress, bool interruptCalls)
{
    Came = 0;
    // Set before the handlers go in, so that an early signal finds its target.
    Target = &progress;
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    // Otherwise the calls go on and the work tests the flag after them.
    action.sa_flags = interruptCalls ? 0 : SA_RESTART;
    sigaction(SIGINT, &action, &OldInt);
    sigaction(SIGTERM, &action, &OldTerm);
}

CancelOnSignals::~CancelOnSignals()
{
    // The old handlers come back first; only then is the target cleared.
    sigaction(SIGINT, &OldInt, nullptr);
    sigaction(SIGTERM, &OldTerm, nullptr);
    Target = nullptr;
}

void CancelOnSignals::Redirect(WorkProgress& progress)
{
    Target = &progress;
    // A signal that came meanwhile has asked one of the two, or both.
    if (Came.load() != 0)
        progress.RequestCancel();
}

int CancelOnSignals::Received() { return Came.load(); }
