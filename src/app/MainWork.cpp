/*
 * Runs the window's long work through RunWork while work_ points at its progress, then carries out
 * a close that was held back meanwhile.
 */
#include "app/MainWindow.h"
#include "app/ThreadedUi.h"
#include "app/WorkRunner.h"
#include "platform/WorkProgress.h"
#include "platform/forms/WindowUi.h"

#include <QTimer>

void MainWindow::RunOnWorker(const QString& title, WorkProgress& progress, std::function<void()> work)
{
    work_ = &progress;
    // The destructor also runs when RunWork throws. The zero timer lets this call unwind before
    // the window closes.
    struct Reset {
        MainWindow* w;
        ~Reset()
        {
            w->work_ = nullptr;
            if (w->closeAfterWork_)
                QTimer::singleShot(0, w, [w = w->window()] { w->close(); });
        }
    } reset{this};
    RunWork(this, title, progress, std::move(work));
}

// The workspace's long work: on a worker, its questions asked on this thread.
void MainWindow::Run(const QString& title, WorkProgress& progress, const std::function<void(Ui& ui)>& work)
{
    ThreadedUi workerUi(ui_, *this);
    RunOnWorker(title, progress, [&] { work(workerUi); });
}
