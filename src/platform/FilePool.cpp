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

bool FilePool::Attach(AheadQueue* queue)
{
    std::lock_guard lock(m_);
    if (ahead_)
        return false;
    ahead_ = queue;
    return true;
}

void FilePool::Detach(AheadQueue* queue)
{
    std::unique_lock lock(m_);
    if (ahead_ == queue)
        ahead_ = nullptr;
    // A thread that took the queue before may still be in it.
    done_.wait(lock, [this] { return aheadUsers_ == 0; });
}

void FilePool::Posted()
{
    bool sleepers;
    {
        std::lock_guard lock(m_);
        posted_.fetch_add(1, std::memory_order_release);
        sleepers = sleepers_ > 0;
    }
    if (sleepers)
        wake_.notify_all();
}

void FilePool::Serve(const std::function<bool()>* done)
{
    const auto over = [&] { return stop_.load() || (done && (*done)()); };
    unsigned seen = 0;
    // Tasks posted before the thread came are looked for first.
    unsigned postedSeen = posted_.load(std::memory_order_acquire) - 1;
    // A task may have been left for want of room for its result: a claim
    // makes room, and is a post too.
    const auto posted = [&] { return posted_.load(std::memory_order_acquire) != postedSeen; };
    for (;;) {
        SpinUntil([&] { return over() || round_.load(std::memory_order_acquire) != seen || posted(); });
        std::unique_lock lock(m_);
        if (!over() && round_.load(std::memory_order_relaxed) == seen && !posted()) {
            ++sleepers_;
            lentSleepers_ += done ? 1 : 0;
            wake_.wait(lock, [&] { return over() || round_.load(std::memory_order_relaxed) != seen || posted(); });
            lentSleepers_ -= done ? 1 : 0;
            --sleepers_;
        }
        if (over())
            return;
        if (round_.load(std::memory_order_relaxed) == seen || !open_) {
            seen = round_.load(std::memory_order_relaxed);
            postedSeen = posted_.load(std::memory_order_relaxed);
            // Tasks run one at a time, with the pool's lock let go, until
            // none is left or the thread is wanted back.
            AheadQueue* ahead = ahead_;
            if (!ahead)
                continue;
            ++aheadUsers_;
            lock.unlock();
            while (!over() && round_.load(std::memory_order_acquire) == seen && ahead->RunOne()) {
            }
            lock.lock();
            if (--aheadUsers_ == 0)
                done_.notify_all();
            continue;
        }
        seen = round_.load(std::memory_order_relaxed);
        working_.fetch_add(1, std::memory_order_relaxed);
        const std::function<void(int)>& work = *work_;
        const int count = count_;
        lock.unlock();
        Drain(work, count);
        lock.lock();
        if (working_.fetch_sub(1, std::memory_order_release) == 1)
            done_.notify_all();
    }
}

AheadQueue::AheadQueue(FilePool& pool) : pool_(pool) { attached_ = pool_.Attach(this); }

AheadQueue::~AheadQueue()
{
    if (attached_)
        pool_.Detach(this);
}

void AheadQueue::Post(Task& task, std::function<void()> work)
{
    {
        std::lock_guard lock(lock_);
        task.work_ = std::move(work);
        task.state_ = Task::State::Pending;
        if (attached_) {
            task.below_ = top_;
            if (top_)
                top_->above_ = &task;
            top_ = &task;
        }
    }
    if (attached_)
        pool_.Posted();
}

void AheadQueue::Claim(Task& task) { Take(task, true); }

void AheadQueue::Drop(Task& task) { Take(task, false); }

void AheadQueue::Unlink(Task& task)
{
    if (!attached_)
        return;
    if (task.above_)
        task.above_->below_ = task.below_;
    else
        top_ = task.below_;
    if (task.below_)
        task.below_->above_ = task.above_;
    task.above_ = task.below_ = nullptr;
}

void AheadQueue::Take(Task& task, bool run)
{
    std::unique_lock lock(lock_);
    if (task.state_ == Task::State::Pending) {
        Unlink(task);
        task.state_ = Task::State::Unposted;
        std::function<void()> work = std::move(task.work_);
        lock.unlock();
        if (run)
            work();
        return;
    }
    if (task.state_ == Task::State::Running) {
        lock.unlock();
        // The task's own listing may be shared out meanwhile.
        pool_.Lend([&task] { return task.ended_.load(std::memory_order_acquire); });
        lock.lock();
    }
    if (task.state_ == Task::State::Done) {
        task.state_ = Task::State::Unposted;
        // Room for another result ahead, which a thread of the pool may
        // have gone to sleep without.
        if (unclaimed_-- == Unclaimed && top_) {
            lock.unlock();
            pool_.Posted();
        }
    }
}

bool AheadQueue::RunOne()
{
    std::unique_lock lock(lock_);
    Task* task = top_;
    if (!task || unclaimed_ >= Unclaimed)
        return false;
    Unlink(*task);
    task->state_ = Task::State::Running;
    ++unclaimed_;
    std::function<void()> work = std::move(task->work_);
    lock.unlock();
    work();
    work = nullptr;
    lock.lock();
    task->state_ = Task::State::Done;
    task->ended_.store(true, std::memory_order_release);
    lock.unlock();
    pool_.Nudge();
    return true;
}
