#pragma once

#include "app/MessagePacer.h"
#include "browser/ProgressDisplay.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QFrame;

// The borderless start-up window: a picture above a progress bar that the
// first grid load advances.
class SplashScreen : public QWidget, public ProgressDisplay {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);

    void SetMaximum(int maximum) override;
    void StepProgress() override;
    QProgressBar* Bar() const { return progressBar; }

    static QPixmap Picture();

protected:
    void showEvent(QShowEvent* event) override;

private:
    MessagePacer pacer_;
    int stepped_ = 0;  // the steps so far, ahead of the bar between frames
    QLabel* pictureView;
    QFrame* panel_;
    QProgressBar* progressBar;
};
