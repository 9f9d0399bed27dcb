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
    // The process's pool: min(4, usable cores) threads counting the caller's.
    static FilePool& Shared();
    explicit FilePool(int threads);
    ~FilePool();
    FilePool(const FilePool&) = delete;
    FilePool& operator=(const FilePool&) = delete;

    // Runs work(0) .. work(count - 1), each once, on the caller's thread and
    // the pool's, and returns when all have ended. `work` must not throw.
    // While another caller has the pool, the caller runs them alone.
    void Run(int count, const std::function<void(int)>& work);

private:
    void Serve();
    void Drain(const std::function<void(int)>& work, int count);

    std::mutex inUse_;  // held by the caller whose work the pool runs
    std::mutex m_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* work_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    std::atomic<int> working_{0};  // helpers inside the current work
    bool open_ = false;            // helpers may still join the current work
    int sleepers_ = 0;             // helpers asleep on wake_
    // Changed under m_; read without it by a helper looking for work.
    std::atomic<unsigned> round_{0};
    std::atomic<bool> stop_{false};
    std::vector<std::thread> helpers_;
};
