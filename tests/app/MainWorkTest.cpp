// Long work of the main window: closing the window meanwhile cancels the
// work, waits for it and then closes.
#include "CatalogFixture.h"
#include "FakePlatform.h"
#include "ScriptedUi.h"
#include "app/MainWindow.h"
#include "app/WorkProgressDialog.h"
#include "catalog/NewCatalog.h"
#include "platform/WorkProgress.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The callable runs off the GUI thread while RunOnWorker shows a modal progress dialog here, so
// this thread can still run timers and the close can come in the middle of the work.
TEST(MainWindowWork, ClosingTheWindowCancelsTheWorkWaitsForItAndCloses)
{
    QTemporaryDir dir;
    ScriptedUi ui;
    FakePlatform platform;
    CreateEmptyCatalog(dir.filePath("FileCatalog.mdb"));
    MainWindow w(ui, platform, dir.filePath("JukoraCataloger"));
    w.show();
    WorkProgress progress;
    bool openDuringWork = false;
    // On the heap because the timer deletes itself from its own slot.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
        // Ticks before the progress dialog is up do nothing, so the close cannot come too early.
        if (!qobject_cast<WorkProgressDialog*>(QApplication::activeModalWidget()))
            return;
        poll->deleteLater();
        w.close();  // the close box while the work runs
        openDuringWork = w.isVisible();
    });
    poll->start(5);
    EXPECT_THROW(w.RunOnWorker("Scan Disc", progress,
                               [&] {
                                   // Cancellation is the sole way out: a close that did not cancel
                                   // would leave the test hanging here.
                                   while (!progress.Cancelled())
                                       std::this_thread::yield();
                                   throw WorkCancelled();
                               }),
                 WorkCancelled);
    EXPECT_TRUE(openDuringWork);
    // The window may close through later events, so a bounded number of passes is allowed.
    for (int i = 0; i < 100 && w.isVisible(); ++i)
        QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    ui.VerifyDone();
}

}  // namespace
