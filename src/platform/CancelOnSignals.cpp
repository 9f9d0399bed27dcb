#include "platform/CancelOnSignals.h"

#include "platform/WorkProgress.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<WorkProgress*> Target{nullptr};
std::atomic<int> Came{0};
struct sigaction OldInt {}, OldTerm {};

extern "C" void OnSignal(int signal)
{
    Came.store(signal);
    if (WorkProgress* p = Target.load())
        p->RequestCancel();
}

}  // namespace

CancelOnSignals::CancelOnSignals(WorkProgress& progress)
{
    Came = 0;
    Target = &progress;
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // the walk's calls go on; the work tests the flag
    sigaction(SIGINT, &action, &OldInt);
    sigaction(SIGTERM, &action, &OldTerm);
}

CancelOnSignals::~CancelOnSignals()
{
    sigaction(SIGINT, &OldInt, nullptr);
    sigaction(SIGTERM, &OldTerm, nullptr);
    Target = nullptr;
}

int CancelOnSignals::Received() { return Came.load(); }
