#pragma once

#include <QString>
#include <atomic>
#include <mutex>

// How far long work has got, and the request to stop it. The work writes it
// as it goes; the window (or the companion command's progress line) reads it
// a few times a second. A count costs the work one atomic store, a new text
// a short lock, so reporting every file costs nothing measurable.
class WorkProgress {
public:
    struct Snapshot {
        QString Caption;      // "Scanning DISC...", "Adding tracks..."
        QString Line;         // the folder being read, the file being copied
        QString CountFormat;  // "%1 files found", "%1 of %2 tracks added"
        qint64 Count = 0;
        qint64 Total = 0;       // the bar's end; 0 shows no bar
        qint64 PartCount = 0;   // the bytes of the file under way
        qint64 PartTotal = 0;   // 0 shows no second bar
        bool CanCancel = true;  // false once the commit has begun
        bool CancelRequested = false;
    };

    // A new stage: its caption, how the count reads, and the bar's end.
    void SetStage(const QString& caption, const QString& countFormat, qint64 total = 0);
    void SetLine(const QString& line);
    void SetCount(qint64 count) { count_.store(count, std::memory_order_relaxed); }
    void SetPart(qint64 count, qint64 total)
    {
        partCount_.store(count, std::memory_order_relaxed);
        partTotal_.store(total, std::memory_order_relaxed);
    }

    // Asks the work to stop at its next test; false once its commit has
    // begun, when there is nothing left to stop. Safe in a signal handler.
    bool RequestCancel();
    // What the work tests between files.
    bool Cancelled() const { return state_.load(std::memory_order_relaxed) == CancelState; }
    // The work's point of no return: false when a cancel came first, and
    // from then on a cancel is refused.
    bool BeginCommit();

    Snapshot Read() const;
    // The count as its format reads: "41840 files found", "12 of 40 files copied".
    static QString CountText(const Snapshot& s);

private:
    enum { RunningState, CancelState, CommitState };
    std::atomic<int> state_{RunningState};
    std::atomic<qint64> count_{0}, total_{0}, partCount_{0}, partTotal_{0};
    mutable std::mutex textLock_;
    QString caption_, line_, countFormat_;
};

// What a work that can be cancelled throws when it has stopped: everything it
// began has been undone, and the caller says so.
struct WorkCancelled {};
