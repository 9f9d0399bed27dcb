/*
 * Checks that RunWork runs the work on a second thread while the calling thread goes on serving
 * its window. Questions from the work are answered on the calling thread, a Cancel reaches the
 * work through the shared WorkProgress, and an exception that leaves the work comes out of
 * RunWork. RunWork returns only when the work has ended, so the tests act on the open progress
 * window from a timer started beforehand.
 */
#include "app/WorkRunner.h"

#include "ScriptedUi.h"
#include "app/ThreadedUi.h"
#include "app/WorkProgressDialog.h"
#include "platform/Errors.h"
#include "platform/WorkProgress.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <thread>

namespace {

WorkProgressDialog* OpenProgressWindow()
{
    return qobject_cast<WorkProgressDialog*>(QApplication::activeModalWidget());
}

// Runs `step` on the window's thread once the progress window is up.
void WhenShown(std::function<void(WorkProgressDialog&)> step)
{
    // Must be started before RunWork, which blocks its caller; the timer then fires from the event
    // loop that runs meanwhile.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
        if (WorkProgressDialog* w = OpenProgressWindow()) {
            // Deleted later and not at once, because this code runs inside the timer's own signal.
            poll->deleteLater();
            step(*w);
        }
    });
    poll->start(5);
}

TEST(WorkRunner, TheWorkerAsksOnTheWindowsThreadAndWaits)
{
    QWidget main;
    ScriptedUi windowUi;
    ThreadedUi ui(windowUi, main);
    windowUi.ExpectMessage(Ui::Kind::Warning, "Overwrite it?", Ui::Yes);
    WorkProgress progress;
    // Starts as No, so a Yes can only have come from the scripted answer.
    Ui::Button answer = Ui::No;
    std::thread::id workerThread;
    RunWork(&main, "Build Album...", progress, [&] {
        workerThread = std::this_thread::get_id();
        progress.SetStage("Copying...", "%1 of %2 files copied", 40);
        progress.SetCount(12);
        answer = ui.Message(Ui::Kind::Warning, "Overwrite it?", Ui::Yes | Ui::No);
    });
    EXPECT_EQ(answer, Ui::Yes);
    EXPECT_NE(workerThread, std::this_thread::get_id());
    windowUi.VerifyDone();
}

TEST(WorkRunner, CancelReachesTheWorkAndItsEndComesBack)
{
    WorkProgress progress;
    progress.SetStage("Scanning Pop...", "%1 files found");
    QString caption, count;
    bool closedEarly = false;
    WhenShown([&](WorkProgressDialog& w) {
        progress.SetCount(7);
        w.Refresh();
        caption = w.Caption()->text();
        count = w.CountLine()->text();
        w.reject();  // the close box is a Cancel, and the window stays
        closedEarly = !w.isVisible();
    });
    EXPECT_THROW(RunWork(nullptr, "Scan", progress,
                         [&] {
                             // The work ends only through the Cancel, so a reject that did not
                             // reach it would hang the test.
                             while (!progress.Cancelled())
                                 std::this_thread::yield();
                             throw WorkCancelled();
                         }),
                 WorkCancelled);
    EXPECT_EQ(caption, "Scanning Pop...");
    EXPECT_EQ(count, "7 files found");
    EXPECT_FALSE(closedEarly);
}

TEST(WorkRunner, CancelIsDisabledOnceTheCommitHasBegun)
{
    WorkProgress progress;
    std::atomic<bool> looked{false};
    bool enabled = true;
    WhenShown([&](WorkProgressDialog& w) {
        // The two threads wait for each other: this one until the commit has begun, the work until
        // looked is set. The click therefore falls inside the commit.
        while (progress.Read().CanCancel)
            std::this_thread::yield();
        w.Refresh();
        enabled = w.CancelButton()->isEnabled();
        // Clicking a disabled button does nothing, so the work must still find itself not
        // cancelled.
        w.CancelButton()->click();
        looked = true;
    });
    RunWork(nullptr, "Scan", progress, [&] {
        ASSERT_TRUE(progress.BeginCommit());
        while (!looked)
            std::this_thread::yield();
        EXPECT_FALSE(progress.Cancelled());
    });
    EXPECT_FALSE(enabled);
}

TEST(WorkRunner, WhatTheWorkThrowsIsThrownOnTheWindowsThread)
{
    WorkProgress progress;
    try {
        RunWork(nullptr, "Scan", progress, [] { throw JukoraError("Cannot open file X"); });
        ADD_FAILURE() << "nothing thrown";
    } catch (const JukoraError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file X");
    }
}

}  // namespace
