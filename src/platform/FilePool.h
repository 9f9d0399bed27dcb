#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class AheadQueue;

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
    friend class AheadQueue;
    // The queue whose tasks the pool's threads run when no listing is shared
    // out; false when another is attached already.
    bool Attach(AheadQueue* queue);
    void Detach(AheadQueue* queue);
    // Tells sleeping threads that a task was posted.
    void Posted();

    // Serves listings and the attached queue's tasks until the pool stops
    // or, when given, done() holds.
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
    std::atomic<unsigned> posted_{0};  // tasks posted, the same way
    std::atomic<bool> stop_{false};
    AheadQueue* ahead_ = nullptr;  // under m_
    int aheadUsers_ = 0;           // threads of the pool in ahead_, under m_
    std::vector<std::thread> helpers_;
};

// Work posted ahead of need, such as the listings of the folders a walk
// will enter next: the pool's threads (helpers and lent ones) run the tasks
// when no listing is shared out, the latest posted first, so a walk that
// posts a folder's subfolders last first has the next one it needs listed
// first. Whoever needs a task's result claims it, and runs it itself when no
// thread has started it.
class AheadQueue {
public:
    // A task's place in the queue, kept by whoever posts it, which claims or
    // drops it before it goes.
    class Task {
    public:
        Task() = default;
        Task(const Task&) = delete;
        Task& operator=(const Task&) = delete;

    private:
        friend class AheadQueue;
        enum class State { Unposted, Pending, Running, Done };
        std::function<void()> work_;
        State state_ = State::Unposted;
        std::atomic<bool> ended_{false};  // Done, for a look without the lock
        Task* below_ = nullptr;           // among the pending, posted before
        Task* above_ = nullptr;
    };

    // Without the pool (another queue is attached), every task runs when claimed.
    explicit AheadQueue(FilePool& pool);
    // Every task posted must have been claimed or dropped.
    ~AheadQueue();
    AheadQueue(const AheadQueue&) = delete;
    AheadQueue& operator=(const AheadQueue&) = delete;

    // `work` must not throw.
    void Post(Task& task, std::function<void()> work);
    // Returns once the task has run, here when no thread had started it;
    // while another thread runs it, this one serves the pool.
    void Claim(Task& task);
    // Gives the task up: it no longer starts, and when it had started, this
    // returns once it has ended. Nothing for a task never posted or claimed.
    void Drop(Task& task);

private:
    friend class FilePool;
    void Take(Task& task, bool run);
    void Unlink(Task& task);  // from the pending, under lock_
    // By a thread of the pool: runs the latest pending task, unless the
    // unclaimed results are too many; false when it ran none.
    bool RunOne();

    // Results not yet claimed that let a thread of the pool start another:
    // a walk that takes its time is not run far ahead of.
    static constexpr int Unclaimed = 1024;

    FilePool& pool_;
    bool attached_ = false;
    std::mutex lock_;
    Task* top_ = nullptr;  // the latest pending
    int unclaimed_ = 0;    // run by the pool, not yet claimed
};
