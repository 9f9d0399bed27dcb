#include "app/ReloadProgressDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

ReloadProgressDialog::ReloadProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("reloadProgressDialog");
    setWindowTitle("Progress...");
    setFixedSize(289, 89);
    titleLabel_ = new QLabel("Rebuilding Index List...", this);
    titleLabel_->setObjectName("titleLabel");
    titleLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    titleLabel_->setGeometry(8, 16, 273, 17);
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName("progressBar");
    progressBar_->setGeometry(8, 40, 273, 16);
    progressBar_->setRange(0, 100);
    progressBar_->setTextVisible(false);
}

void ReloadProgressDialog::showEvent(QShowEvent* event)
{
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    progressBar_->setValue(0);
    QDialog::showEvent(event);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ReloadProgressDialog::ShowPainted()
{
    show();
    // The window system maps the window a moment after show(); a paint
    // before that never reaches the screen.
    constexpr qint64 MapWaitMs = 500;
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < MapWaitMs)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    repaint();
}

void ReloadProgressDialog::SetMaximum(int maximum)
{
    progressBar_->setMaximum(maximum);
    stepped_ = progressBar_->value();
}

void ReloadProgressDialog::StepProgress()
{
    // The bar takes its value when it can be seen to move: setting it words
    // its text through the locale, too dear to do for every row.
    ++stepped_;
    if (pacer_.Due() || stepped_ >= progressBar_->maximum()) {
        progressBar_->setValue(stepped_);
        // Only the window's own messages: the user's input waits for no one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}
