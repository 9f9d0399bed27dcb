#include "app/frmProgress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

TProgressForm::TProgressForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("TProgressForm");
    setWindowTitle("Progress...");
    setFixedSize(289, 89);
    Label1 = new QLabel("Rebuilding Index List...", this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setGeometry(8, 16, 273, 17);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(8, 40, 273, 16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
}

void TProgressForm::showEvent(QShowEvent* event)
{
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    ProgressBar1->setValue(0);
    QDialog::showEvent(event);
    QApplication::processEvents();
}

void TProgressForm::ShowPainted()
{
    show();
    // The window system maps the window a moment after show(); a paint
    // before that never reaches the screen.
    constexpr qint64 MapWaitMs = 500;
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < MapWaitMs)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    repaint();
}

void TProgressForm::SetMaximum(int maximum)
{
    ProgressBar1->setMaximum(maximum);
    stepped_ = ProgressBar1->value();
}

void TProgressForm::StepProgress()
{
    // The bar takes its value when it can be seen to move: setting it words
    // its text through the locale, too dear to do for every row.
    ++stepped_;
    if (pacer_.Due() || stepped_ >= ProgressBar1->maximum()) {
        ProgressBar1->setValue(stepped_);
        QApplication::processEvents();
    }
}
