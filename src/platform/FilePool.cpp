#include "platform/FilePool.h"

#include <algorithm>

namespace {

// Fewer items than this run faster on the caller alone than woken helpers help.
constexpr int SharedFrom = 4;

}  // namespace

FilePool& FilePool::Shared()
{
    static FilePool pool(int(std::min(4u, std::max(1u, std::thread::hardware_concurrency()))));
    return pool;
}

FilePool::FilePool(int threads)
{
    for (int i = 1; i < threads; ++i)
        helpers_.emplace_back([this] { Serve(); });
}

FilePool::~FilePool()
{
    {
        std::lock_guard lock(m_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : helpers_)
        t.join();
}

void FilePool::Run(int count, const std::function<void(int)>& work)
{
    std::unique_lock use(inUse_, std::try_to_lock);
    if (!use || helpers_.empty() || count < SharedFrom) {
        for (int i = 0; i < count; ++i)
            work(i);
        return;
    }
    {
        std::lock_guard lock(m_);
        work_ = &work;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        open_ = true;
        ++round_;
    }
    wake_.notify_all();
    Drain(work, count);
    // Helpers not yet woken are not waited for: they find the round closed.
    std::unique_lock lock(m_);
    open_ = false;
    done_.wait(lock, [this] { return working_ == 0; });
    work_ = nullptr;
}

void FilePool::Drain(const std::function<void(int)>& work, int count)
{
    for (int i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < count;)
        work(i);
}

void FilePool::Serve()
{
    unsigned seen = 0;
    std::unique_lock lock(m_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || round_ != seen; });
        if (stop_)
            return;
        seen = round_;
        if (!open_)
            continue;
        ++working_;
        const std::function<void(int)>& work = *work_;
        const int count = count_;
        lock.unlock();
        Drain(work, count);
        lock.lock();
        if (--working_ == 0)
            done_.notify_one();
    }
}
