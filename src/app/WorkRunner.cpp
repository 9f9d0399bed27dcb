#include "app/WorkRunner.h"

#include "app/WorkProgressDialog.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>
#include <exception>
#include <thread>

void RunWork(QWidget* parent, const QString& title, WorkProgress& progress, std::function<void()> work)
{
    WorkProgressDialog window(progress, title, parent);
    std::exception_ptr failure;
    std::atomic<bool> ended{false};
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        ended = true;
        QMetaObject::invokeMethod(&window, "WorkEnded", Qt::QueuedConnection);
    });
    window.exec();
    // The worker may still wait for an answer from this thread: keep the
    // loop running until it has really ended.
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}
