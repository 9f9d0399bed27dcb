#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few threads that share out the per-file system calls of one folder
// listing (open, fstat, pread, close): the kernel runs them in parallel,
// where one thread waits for each in turn. The pool is small and fixed, so a
// 2-core machine is not flooded; one listing uses it at a time.
class FilePool {
public:
    // The process's pool: min(4, usable cores - 1) threads counting the
    // caller's, at least the caller's.
    static FilePool& Shared();
    explicit FilePool(int threads);
    ~FilePool();
    FilePool(const FilePool&) = delete;
    FilePool& operator=(const FilePool&) = delete;

    // Runs work(0) .. work(count - 1), each once, on the caller's thread and
    // the pool's, and returns when all have ended. `work` must not throw.
    // While another caller has the pool, the caller runs them alone.
    void Run(int count, const std::function<void(int)>& work);

    // Lends the calling thread to the pool until done() holds: meanwhile it
    // runs its share of each listing's work, as a helper does, and sleeps
    // when there is none. Whatever makes done() hold must call Nudge after.
    // A scan's naming thread lends itself while it waits for the walk, so a
    // machine of 2 cores runs two threads, not three.
    void Lend(const std::function<bool()>& done);
    // Wakes the threads lent to the pool, to look at their done() again.
    void Nudge();

private:
    // Serves listings until the pool stops or, when given, done() holds.
    void Serve(const std::function<bool()>* done);
    void Drain(const std::function<void(int)>& work, int count);

    std::mutex inUse_;  // held by the caller whose work the pool runs
    std::mutex m_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* work_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    std::atomic<int> working_{0};  // helpers inside the current work
    bool open_ = false;            // helpers may still join the current work
    int sleepers_ = 0;             // helpers and lent threads asleep on wake_
    int lentSleepers_ = 0;         // lent threads among them
    // Changed under m_; read without it by a helper looking for work.
    std::atomic<unsigned> round_{0};
    std::atomic<bool> stop_{false};
    std::vector<std::thread> helpers_;
};
