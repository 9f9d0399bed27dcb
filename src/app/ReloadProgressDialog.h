#pragma once

#include "app/MessagePacer.h"
#include "browser/ProgressDisplay.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// "Rebuilding Index List...": the progress window of every grid reload after start-up.
class ReloadProgressDialog : public QDialog, public ProgressDisplay {
    Q_OBJECT
public:
    explicit ReloadProgressDialog(QWidget* parent = nullptr);

    // Shows the window and paints it before returning: a load reads its
    // whole query before its first step, and nothing repaints meanwhile.
    void ShowPainted();
    void SetMaximum(int maximum) override;
    void StepProgress() override;
    QProgressBar* Bar() const { return progressBar_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    MessagePacer pacer_;
    int stepped_ = 0;  // the steps so far, ahead of the bar between frames
    QLabel* titleLabel_;
    QProgressBar* progressBar_;
};
