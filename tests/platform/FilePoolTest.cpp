#include "platform/FilePool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// A pool without helpers shares its work with a thread lent to it, which
// returns once it is told what it waits for holds.
TEST(FilePool, LentThreadSharesTheWorkAndReturnsWhenNudged)
{
    FilePool pool(1);
    std::atomic<bool> done{false};
    std::atomic<std::thread::id> lentId;
    std::thread lent([&] {
        lentId = std::this_thread::get_id();
        pool.Lend([&] { return done.load(); });
    });
    while (lentId.load() == std::thread::id())
        std::this_thread::yield();
    constexpr int Count = 200;
    std::vector<std::atomic<int>> runs(Count);
    std::atomic<int> onLent{0};
    pool.Run(Count, [&](int i) {
        ++runs[size_t(i)];
        if (std::this_thread::get_id() == lentId.load())
            ++onLent;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    for (int i = 0; i < Count; ++i)
        EXPECT_EQ(runs[size_t(i)].load(), 1) << i;
    EXPECT_GT(onLent.load(), 0);
    done = true;
    pool.Nudge();
    lent.join();  // hangs if the nudge is lost
}

// Tasks posted ahead run once each, on the pool's threads or, when none has
// started one yet, on the thread that claims it; a task given up never runs.
TEST(FilePool, TasksPostedAheadRunOnceWhereverTheyRun)
{
    FilePool pool(3);
    constexpr int Count = 60;
    std::vector<std::atomic<int>> runs(Count);
    std::vector<std::thread::id> ranOn(Count);
    {
        AheadQueue queue(pool);
        std::vector<AheadQueue::Task> tasks(Count);
        for (int i = Count; i-- > 0;)
            queue.Post(tasks[size_t(i)], [&, i] {
                ++runs[size_t(i)];
                ranOn[size_t(i)] = std::this_thread::get_id();
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            });
        int onPool = 0;
        for (int i = 0; i < Count; ++i) {
            if (i % 10 == 9) {
                queue.Drop(tasks[size_t(i)]);
                continue;
            }
            queue.Claim(tasks[size_t(i)]);
            EXPECT_EQ(runs[size_t(i)].load(), 1) << i;
            onPool += ranOn[size_t(i)] != std::this_thread::get_id();
        }
        EXPECT_GT(onPool, 0);
    }
    for (int i = 0; i < Count; ++i)
        EXPECT_LE(runs[size_t(i)].load(), 1) << i;
}

// With no thread to run them, posted tasks wait for their claim, and those
// given up are never run.
TEST(FilePool, TasksPostedToAPoolWithoutThreadsRunWhenClaimed)
{
    FilePool pool(1);
    AheadQueue queue(pool);
    AheadQueue::Task first, second;
    std::thread::id ranOn;
    int runs = 0;
    queue.Post(first, [&] {
        ++runs;
        ranOn = std::this_thread::get_id();
    });
    queue.Post(second, [&] { runs += 10; });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(runs, 0);
    queue.Claim(first);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    queue.Drop(second);
    queue.Drop(first);  // claimed already: nothing
    EXPECT_EQ(runs, 1);
}

}  // namespace
