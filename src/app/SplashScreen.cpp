/*
 * Shows a start-up picture with a progress bar under it. The picture is painted in the
 * constructor, and showEvent sizes the window from it and centres it. A load calls SetMaximum
 * first and then StepProgress, with the bar following the count at a slower pace. Meanwhile a
 * filter on the whole application hides the splash when another window appears.
 */
#include "app/SplashScreen.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QRadialGradient>
#include <QScreen>

namespace {
constexpr int PanelHeight = 17;
}

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("splashScreen");
    pictureView_ = new QLabel(this);
    pictureView_->setObjectName("pictureView");
    pictureView_->setGeometry(0, 0, 400, 300);
    panel_ = new QFrame(this);
    panel_->setObjectName("barPanel");
    progressBar_ = new QProgressBar(panel_);
    progressBar_->setObjectName("progressBar");
    progressBar_->setRange(0, 100);
    progressBar_->setTextVisible(false);
    pictureView_->setPixmap(Picture());
    qApp->installEventFilter(this);
}

SplashScreen::~SplashScreen() { qApp->removeEventFilter(this); }

bool SplashScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The filter also sees objects that are no widgets, so the type is tested before the cast
    // below. A hidden splash fails isVisible() and ignores later windows.
    if (event->type() == QEvent::Show && watched != this && isVisible() && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        // Child widgets get Show events too, hence isWindow(); tooltips and popups leave the
        // splash up.
        if (widget->isWindow() && !(widget->windowType() == Qt::ToolTip || widget->windowType() == Qt::Popup))
            hide();
    }
    // The base class returns false, so the watched object still gets its event.
    return QWidget::eventFilter(watched, event);
}

QPixmap SplashScreen::Picture()
{
    QPixmap pm(400, 300);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(18, 32, 64));
    sky.setColorAt(1, QColor(60, 20, 80));
    p.fillRect(pm.rect(), sky);
    // A stack of discs, the catalogue's subject.
    for (int i = 0; i < 3; ++i) {
        // Each disc lies 28 right of and 14 above the last, and covers it: centres (110,150),
        // (138,136), (166,122).
        const QPointF c(110 + i * 28, 150 - i * 14);
        QRadialGradient shine(c, 80);
        shine.setColorAt(0, QColor(235, 235, 245));
        shine.setColorAt(0.6, QColor(150, 170, 210));
        shine.setColorAt(1, QColor(190, 140, 210));
        p.setPen(QPen(QColor(40, 40, 60), 1.5));
        p.setBrush(shine);
        p.drawEllipse(c, 80, 80);
        p.setBrush(QColor(18, 32, 64));
        p.drawEllipse(c, 12, 12);
    }
    p.setPen(Qt::white);
    QFont title("DejaVu Sans", 24, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(160, 200, 230, 40), Qt::AlignRight | Qt::AlignVCenter, "Jukora");
    p.setFont(QFont("DejaVu Sans", 16));
    p.drawText(QRect(160, 238, 230, 30), Qt::AlignRight | Qt::AlignVCenter, "Cataloger");
    p.setFont(QFont("DejaVu Sans", 8));
    p.setPen(QColor(200, 200, 220));
    p.drawText(QRect(10, 276, 380, 18), Qt::AlignLeft | Qt::AlignVCenter, "Loading the catalogue...");
    return pm;
}

void SplashScreen::showEvent(QShowEvent* event)
{
    const QSize picture = pictureView_->pixmap().size();
    pictureView_->setGeometry(0, 0, picture.width(), picture.height());
    // A 400 x 300 picture gives a 400 x 317 window. The size must be set before the centring
    // below, which uses rect().
    setFixedSize(picture.width(), picture.height() + PanelHeight);
    panel_->setGeometry(0, picture.height(), picture.width(), PanelHeight);
    progressBar_->setGeometry(0, 0, picture.width(), PanelHeight);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    progressBar_->setValue(0);
    QWidget::showEvent(event);
    QApplication::processEvents();
}

void SplashScreen::SetMaximum(int maximum)
{
    progressBar_->setMaximum(maximum);
    // Read after setMaximum, because Qt resets a bar whose value falls outside the new range.
    stepped_ = progressBar_->value();
}

void SplashScreen::StepProgress()
{
    // The bar takes its value when it can be seen to move: setting it words
    // its text through the locale, too dear to do for every row.
    ++stepped_;
    // The second test shows the last step even when the pacer is not due: with a maximum of 1000,
    // step 1000 reaches the bar.
    if (pacer_.Due() || stepped_ >= progressBar_->maximum()) {
        progressBar_->setValue(stepped_);
        // Only the window's own messages: the user's input waits for no one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}
