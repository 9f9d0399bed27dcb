#include "app/WorkRunner.h"
#include "app/frmMainForm.h"
#include "platform/WorkProgress.h"

#include <QTimer>

void TfrmMain::RunOnWorker(const QString& title, WorkProgress& progress, std::function<void()> work)
{
    work_ = &progress;
    struct Reset {
        TfrmMain* w;
        ~Reset()
        {
            w->work_ = nullptr;
            if (w->closeAfterWork_)
                QTimer::singleShot(0, w, [w = w->window()] { w->close(); });
        }
    } reset{this};
    RunWork(this, title, progress, std::move(work));
}
