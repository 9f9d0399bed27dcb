#include "platform/FilePool.h"

#include <algorithm>
#include <chrono>
#include <sched.h>

namespace {

// Fewer items than this run faster on the caller alone than woken helpers help.
constexpr int SharedFrom = 4;

// During a walk one listing follows another within microseconds: a helper
// looks for the next one this long before it sleeps, and the caller for the
// helpers' end, which saves both sides a sleep and a wake-up by the kernel.
constexpr auto SpinTime = std::chrono::microseconds(50);

// The cores this process may run on, which a pinned run has fewer of.
unsigned UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return unsigned(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Waits until done() holds or the spin time is over; true when it holds.
template <typename Done>
bool SpinUntil(Done done)
{
    const auto until = std::chrono::steady_clock::now() + SpinTime;
    for (int i = 0;; ++i) {
        if (done())
            return true;
        if ((i & 63) == 63) {
            if (std::chrono::steady_clock::now() >= until)
                return false;
            // Another thread of this scan may want the core more.
            sched_yield();
        }
    }
}

}  // namespace

FilePool& FilePool::Shared()
{
    // One core is left to a scan's naming thread, which lends itself while it
    // waits for the walk: on 2 cores the walk and the naming share out the
    // files alone, with no third thread to take turns with.
    static FilePool pool(int(std::clamp(UsableCores(), 2u, 5u)) - 1);
    return pool;
}

FilePool::FilePool(int threads)
{
    for (int i = 1; i < threads; ++i)
        helpers_.emplace_back([this] { Serve(nullptr); });
}

FilePool::~FilePool()
{
    {
        std::lock_guard lock(m_);
        stop_.store(true);
    }
    wake_.notify_all();
    for (std::thread& t : helpers_)
        t.join();
}

void FilePool::Run(int count, const std::function<void(int)>& work)
{
    std::unique_lock use(inUse_, std::try_to_lock);
    if (!use || count < SharedFrom) {
        for (int i = 0; i < count; ++i)
            work(i);
        return;
    }
    bool sleepers;
    {
        std::lock_guard lock(m_);
        work_ = &work;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        open_ = true;
        round_.fetch_add(1, std::memory_order_release);
        sleepers = sleepers_ > 0;
    }
    // A helper still looking finds the round by itself.
    if (sleepers)
        wake_.notify_all();
    Drain(work, count);
    // Helpers not yet woken are not waited for: they find the round closed.
    {
        std::lock_guard lock(m_);
        open_ = false;
    }
    SpinUntil([this] { return working_.load(std::memory_order_acquire) == 0; });
    std::unique_lock lock(m_);
    done_.wait(lock, [this] { return working_.load(std::memory_order_relaxed) == 0; });
    work_ = nullptr;
}

void FilePool::Drain(const std::function<void(int)>& work, int count)
{
    for (int i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < count;)
        work(i);
}

void FilePool::Lend(const std::function<bool()>& done) { Serve(&done); }

void FilePool::Nudge()
{
    {
        std::lock_guard lock(m_);
        if (lentSleepers_ == 0)
            return;
    }
    wake_.notify_all();
}

void FilePool::Serve(const std::function<bool()>* done)
{
    const auto over = [&] { return stop_.load() || (done && (*done)()); };
    unsigned seen = 0;
    for (;;) {
        SpinUntil([&] { return over() || round_.load(std::memory_order_acquire) != seen; });
        std::unique_lock lock(m_);
        if (!over() && round_.load(std::memory_order_relaxed) == seen) {
            ++sleepers_;
            lentSleepers_ += done ? 1 : 0;
            wake_.wait(lock, [&] { return over() || round_.load(std::memory_order_relaxed) != seen; });
            lentSleepers_ -= done ? 1 : 0;
            --sleepers_;
        }
        if (over())
            return;
        seen = round_.load(std::memory_order_relaxed);
        if (!open_)
            continue;
        working_.fetch_add(1, std::memory_order_relaxed);
        const std::function<void(int)>& work = *work_;
        const int count = count_;
        lock.unlock();
        Drain(work, count);
        lock.lock();
        if (working_.fetch_sub(1, std::memory_order_release) == 1)
            done_.notify_one();
    }
}
