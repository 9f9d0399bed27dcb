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

}  // namespace
