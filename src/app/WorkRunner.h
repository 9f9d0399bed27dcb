#pragma once

#include <QString>
#include <functional>

class QWidget;
class WorkProgress;

// Runs work on a worker thread behind the modal progress window and returns
// when it has ended. The window's thread shows the progress and answers the
// worker's questions meanwhile (see ThreadedUi); what the work throws is
// thrown again here, on the window's thread.
void RunWork(QWidget* parent, const QString& title, WorkProgress& progress, std::function<void()> work);
