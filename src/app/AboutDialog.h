#pragma once

#include "app/AboutPicture.h"
#include "app/AboutStatistics.h"

#include <QDialog>
#include <cstdint>
#include <vector>

class Platform;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;

// pictureView_: shows the About picture behind every other control.
class AboutPictureView : public QWidget {
    Q_OBJECT
public:
    AboutPictureView(const AboutPicture& picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const AboutPicture& picture_;
};

// The About window: version, credits, the catalogue's statistics and the
// drifting picture, which runs from the first timer tick until the window
// closes. Qt's widgets paint through a back buffer, so nothing flickers.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // The animation's pace comes from the platform's millisecond clock.
    explicit AboutDialog(Platform& platform, QWidget* parent = nullptr);

    // Fills the statistics grid; the caller works the lines out before every showing.
    void SetStatistics(const std::vector<StatLine>& lines);

    bool StopAnimation = true;

    AboutPictureView* pictureView_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QPlainTextEdit* creditsText_ = nullptr;
    QFrame* upperRule_ = nullptr;
    QLabel* catalogLabel_ = nullptr;
    QTableWidget* statsGrid_ = nullptr;
    QFrame* lowerRule_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QTimer* animationTimer_ = nullptr;

    const AboutPicture& Picture() const { return picture_; }
    int StepsMade() const { return steps_; }

    // The first tick of animationTimer_ starts the step clock; every tick of that
    // makes one step when more than 10 ms have passed since the last one.
    void StartAnimationClock();
    void AnimationTick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Prepare();
    void Confirm();
    void Stop();

    Platform& platform_;
    AboutPicture picture_;
    QTimer* stepTimer_ = nullptr;
    std::uint32_t lastTick_ = 0;
    std::uint32_t nextShow_ = 0;  // when the screen may get the next picture
    int showInterval_ = 16;
    int steps_ = 0;
};
