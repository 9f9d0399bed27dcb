#pragma once

#include "scan/CollectFiles.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

class Platform;
class WorkProgress;

// The walk of a scan as a stream of files in collection order: the walk runs
// on a thread of its own (or to its end at once, for a CD), and the scan takes
// the files as they come, so that naming overlaps the walk; the inserts wait
// for its end, since no write lock is held while a disc is walked. The walk reports the folder it reads
// and the files found, and stops when the work is cancelled.
class ScanFeed : public WalkSink {
public:
    ScanFeed(Platform& platform, const QString& folder, const QStringList& fileTypes, WorkProgress* progress,
             CollectChoice choice = {});
    // Stops a walk still under way and waits for it.
    ~ScanFeed() override;
    ScanFeed(const ScanFeed&) = delete;
    ScanFeed& operator=(const ScanFeed&) = delete;

    void WalkNow();       // on this thread, to its end
    void StartWalking();  // on a thread of its own

    // The next files in collection order; false once the walk has ended and
    // everything was taken. Throws what the walk threw.
    bool Next(ScanFiles& files);
    // Waits for the walk's end and gives the number of files it collected.
    int WaitForCount();
    // Whether the walk has ended (the count is known), without waiting.
    bool WalkEnded();

    // The native folders the walk could not list, in walk order; complete
    // once the walk has ended.
    QStringList UnreadableFolders();

    // Hands over the files taken so far, once they are named, for freeing
    // elsewhere: the scan frees them on another thread while it writes.
    std::vector<std::vector<FoundFile>> ReleaseTaken();

    void EnterFolder(const QByteArray& nativeFolder) override;
    void Unreadable(const QByteArray& nativeFolder) override;
    void Found(std::vector<FoundFile>& found) override;
    bool StopWalk() override;

private:
    void Walk();

    Platform& platform_;
    QString folder_;
    QStringList fileTypes_;
    CollectChoice choice_;
    WorkProgress* progress_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::vector<FoundFile>> ready_;
    // What was taken stays until the scan ends, as a walk before the inserts
    // kept it: freeing the walking thread's memory here would contend with it.
    std::vector<std::vector<FoundFile>> taken_;
    int collected_ = 0;
    QStringList unreadable_;
    bool ended_ = false;
    std::atomic<bool> endedFlag_{false};  // the same, for a look without the lock
    // Files are ready or the walk has ended: what Next waits for, for a look
    // without the lock by the file pool, to which Next lends its thread.
    std::atomic<bool> takeable_{false};
    std::atomic<bool> stop_{false};
    std::exception_ptr failure_;
    std::thread walker_;
};
