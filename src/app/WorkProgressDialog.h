#pragma once

#include "platform/WorkProgress.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The progress window of long work on a worker thread: a caption, the line
// under way (a folder, a file), a count, up to two bars and Cancel. It reads
// the work's progress 20 times a second and closes only when the work says
// it has ended; closing it otherwise is a Cancel.
class WorkProgressDialog : public QDialog {
    Q_OBJECT
public:
    WorkProgressDialog(WorkProgress& progress, const QString& title, QWidget* parent = nullptr);

    static constexpr int RefreshMs = 50;

    // Called (queued) from the worker when the work has ended.
    Q_INVOKABLE void WorkEnded();
    // Reads the progress now; the timer does so by itself.
    void Refresh();

    QLabel* Caption() const { return captionLabel_; }
    QLabel* Line() const { return lineLabel_; }
    QLabel* CountLine() const { return countLabel_; }
    QProgressBar* PartBar() const { return partBar_; }
    QProgressBar* TotalBar() const { return totalBar_; }
    QPushButton* CancelButton() const { return cancelButton_; }

public slots:
    void reject() override;

private:
    void CancelWork();

    WorkProgress& progress_;
    bool ended_ = false;
    QLabel* captionLabel_;
    QLabel* lineLabel_;
    QLabel* countLabel_;
    QProgressBar* partBar_;
    QProgressBar* totalBar_;
    QPushButton* cancelButton_;
    QTimer* timer_;
};
