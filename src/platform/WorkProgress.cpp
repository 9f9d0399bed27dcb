/*
 * Passes progress from the work to its watcher and a stop request back: texts go under a mutex,
 * numbers and state as separate atomics. The state leaves RunningState at most once, for cancel or
 * commit, so an object serves one run.
 */
#include "platform/WorkProgress.h"

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may cancel");

void WorkProgress::SetStage(const QString& caption, const QString& countFormat, qint64 total)
{
    {
        std::lock_guard lock(textLock_);
        caption_ = caption;
        countFormat_ = countFormat;
        line_.clear();
    }
    // Stored outside the lock, so a reader may briefly pair the new caption with the old count.
    count_.store(0, std::memory_order_relaxed);
    total_.store(total, std::memory_order_relaxed);
}

void WorkProgress::SetLine(const QString& line)
{
    std::lock_guard lock(textLock_);
    line_ = line;
}

bool WorkProgress::RequestCancel()
{
    int expected = RunningState;
    // A failed exchange puts the actual state into expected, so a repeated cancel still returns
    // true.
    return state_.compare_exchange_strong(expected, CancelState) || expected == CancelState;
}

bool WorkProgress::BeginCommit()
{
    int expected = RunningState;
    return state_.compare_exchange_strong(expected, CommitState) || expected == CommitState;
}

WorkProgress::Snapshot WorkProgress::Read() const
{
    Snapshot s;
    {
        std::lock_guard lock(textLock_);
        s.Caption = caption_;
        s.Line = line_;
        s.CountFormat = countFormat_;
    }
    s.Count = count_.load(std::memory_order_relaxed);
    s.Total = total_.load(std::memory_order_relaxed);
    s.PartCount = partCount_.load(std::memory_order_relaxed);
    s.PartTotal = partTotal_.load(std::memory_order_relaxed);
    // Loaded once, so the two flags below cannot contradict each other.
    const int state = state_.load();
    s.CanCancel = state == RunningState;
    s.CancelRequested = state == CancelState;
    return s;
}

QString WorkProgress::CountText(const Snapshot& s)
{
    if (s.CountFormat.isEmpty())
        return {};
    // Each arg() fills the lowest marker left: 12, then 40, turn "%1 of %2" into "12 of 40".
    return s.CountFormat.contains(QLatin1String("%2")) ? s.CountFormat.arg(s.Count).arg(s.Total)
                                                       : s.CountFormat.arg(s.Count);
}
