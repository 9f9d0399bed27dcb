/*
 * Shows running work as one line on standard error, redrawn by a thread of its own. That thread
 * holds lock_ except while it waits for the next tick, so whatever Aside prints cannot mix with a
 * draw. shown_, kept under the same lock, tells whether there is a line to erase.
 */
#include "platform/TerminalProgress.h"

#include <QByteArray>
#include <unistd.h>

namespace {

void Write(const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, at, size_t(left));
        // A partial write continues from where it stopped; an error drops the rest.
        if (n <= 0)
            return;
        at += n;
        left -= n;
    }
}

QString Kilobytes(qint64 bytes) { return QString::number(bytes / 1024) + QStringLiteral(" KB"); }

// Wider than the terminal, the line would wrap and no longer overwrite itself.
constexpr int LineWidth = 79;

}  // namespace

TerminalProgress::TerminalProgress(const WorkProgress& progress)
    : TerminalProgress(progress, isatty(STDERR_FILENO) == 1)
{}

TerminalProgress::TerminalProgress(const WorkProgress& progress, bool drawn) : progress_(progress), drawn_(drawn)
{
    if (drawn_)
        ticker_ = std::thread([this] { Run(); });
}

TerminalProgress::~TerminalProgress()
{
    if (!drawn_)
        return;
    {
        std::lock_guard guard(lock_);
        stop_ = true;
        Clear();
    }
    // The lock is released by now, because the ticker must take it again to leave its wait;
    // joining while holding it would deadlock.
    wake_.notify_all();
    ticker_.join();
}

QString TerminalProgress::LineOf(const WorkProgress::Snapshot& s)
{
    QString line = s.Caption;
    const QString count = WorkProgress::CountText(s);
    if (!count.isEmpty())
        line += u' ' + count;
    if (s.PartTotal > 0)
        line += QStringLiteral(", ") + Kilobytes(s.PartCount) + QStringLiteral(" of ") + Kilobytes(s.PartTotal);
    return line.left(LineWidth);
}

void TerminalProgress::Aside(const std::function<void()>& print)
{
    // The mutex is not recursive, so print must not call Aside itself.
    std::lock_guard guard(lock_);
    Clear();
    print();
}

void TerminalProgress::Draw()
{
    const QString line = LineOf(progress_.Read());
    if (line.isEmpty())
        return;
    // Returns to the first column and erases to the end, so a shorter line leaves no remains.
    Write("\r\033[K" + line.toLocal8Bit());
    shown_ = true;
}

void TerminalProgress::Clear()
{
    if (drawn_ && shown_)
        Write("\r\033[K");
    shown_ = false;
}

void TerminalProgress::Run()
{
    std::unique_lock guard(lock_);
    while (!stop_) {
        Draw();
        wake_.wait_for(guard, std::chrono::milliseconds(RefreshMs), [this] { return stop_; });
    }
}
