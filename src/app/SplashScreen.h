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
    ~SplashScreen() override;

    void SetMaximum(int maximum) override;
    void StepProgress() override;
    QProgressBar* Bar() const { return progressBar_; }

    static QPixmap Picture();

protected:
    void showEvent(QShowEvent* event) override;
    // The splash stays on top; a message or dialog that appears while it is
    // up must not open underneath it, so the splash steps aside for good.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MessagePacer pacer_;
    int stepped_ = 0;  // the steps so far, ahead of the bar between frames
    QLabel* pictureView_;
    QFrame* panel_;
    QProgressBar* progressBar_;
};
