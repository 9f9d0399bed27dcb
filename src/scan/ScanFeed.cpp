/*
 * Runs a folder walk as the producer and hands its batches of files to the scan through a queue
 * guarded by one lock. Walk drives CollectFiles, which calls back into this object with what it
 * finds, while Next and WaitForCount sleep until a batch or the end arrives and rethrow what the
 * walk threw. WalkNow or StartWalking has to come first, or both would wait for ever.
 */
#include "scan/ScanFeed.h"

#include "platform/FilePool.h"
#include "platform/NativeNames.h"
#include "platform/WorkProgress.h"

#include <QFile>
#include <utility>

ScanFeed::ScanFeed(Platform& platform, const QString& folder, const QStringList& fileTypes, WorkProgress* progress,
                   CollectChoice choice)
    : platform_(platform), folder_(folder), fileTypes_(fileTypes), choice_(choice), progress_(progress)
{}

ScanFeed::~ScanFeed()
{
    // Set before the join: StopWalk reads it, and without it the destructor would wait for the
    // whole walk.
    stop_ = true;
    if (walker_.joinable())
        walker_.join();
}

void ScanFeed::WalkNow() { Walk(); }

void ScanFeed::StartWalking()
{
    walker_ = std::thread([this] { Walk(); });
}

void ScanFeed::Walk()
{
    std::exception_ptr failure;
    try {
        ScanFiles unused;  // the files come to Found
        CollectFiles(platform_, folder_, fileTypes_, unused, this, choice_);
    } catch (...) {
        failure = std::current_exception();
    }
    {
        // The failure and the end are published under one lock, so a waiter that sees ended_ sees
        // failure_ too.
        std::lock_guard guard(lock_);
        failure_ = failure;
        ended_ = true;
        endedFlag_ = true;
        takeable_ = true;
        changed_.notify_all();
    }
    // Next may be lending its thread to the pool rather than waiting on changed_, so the pool has
    // to be woken as well.
    FilePool::Shared().Nudge();
}

bool ScanFeed::Next(ScanFiles& files)
{
    {
        // While the walk lists the next folder, this thread shares out its
        // files' opening and tail reads rather than sleep.
        if (!takeable_.load(std::memory_order_acquire))
            FilePool::Shared().Lend([this] { return takeable_.load(std::memory_order_acquire); });
        std::unique_lock guard(lock_);
        changed_.wait(guard, [this] { return !ready_.empty() || ended_; });
        // A failure goes ahead of batches still queued: they are not handed out.
        if (failure_)
            std::rethrow_exception(failure_);
        if (ready_.empty())
            return false;
        taken_.push_back(std::move(ready_.front()));
        ready_.pop_front();
        // Emptying the queue mid-walk clears the flag, so the following call lends its thread
        // again; after the end it stays true.
        takeable_ = !ready_.empty() || ended_;
    }
    files = ScanFiles();
    // Read without the lock, so ReleaseTaken must not run during Next.
    AppendFound(taken_.back(), files);
    return true;
}

int ScanFeed::WaitForCount()
{
    std::unique_lock guard(lock_);
    changed_.wait(guard, [this] { return ended_; });
    if (failure_)
        std::rethrow_exception(failure_);
    return collected_;
}

bool ScanFeed::WalkEnded() { return endedFlag_.load(std::memory_order_acquire); }

QStringList ScanFeed::UnreadableFolders()
{
    std::lock_guard guard(lock_);
    return unreadable_;
}

std::vector<std::vector<FoundFile>> ScanFeed::ReleaseTaken()
{
    std::lock_guard guard(lock_);
    return std::exchange(taken_, {});
}

void ScanFeed::Unreadable(const QByteArray& nativeFolder)
{
    std::lock_guard guard(lock_);
    unreadable_ << ReadableName(nativeFolder);
}

void ScanFeed::EnterFolder(const QByteArray& nativeFolder)
{
    if (progress_)
        progress_->SetLine(ReadableName(nativeFolder));
}

void ScanFeed::Found(std::vector<FoundFile>& found)
{
    int count = 0;
    {
        std::lock_guard guard(lock_);
        collected_ += int(found.size());
        // Copied under the lock, since the progress is told after it is released.
        count = collected_;
        ready_.push_back(std::move(found));
        takeable_ = true;
        changed_.notify_all();
    }
    FilePool::Shared().Nudge();
    found = {};
    if (progress_)
        progress_->SetCount(count);
}

bool ScanFeed::StopWalk() { return stop_ || (progress_ && progress_->Cancelled()); }
