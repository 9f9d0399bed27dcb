/*
 * Displays how far a running job has come and passes on the user's wish to cancel it. A timer
 * calls Refresh, which fills the labels, bars and button from one snapshot of progress_.
 * Cancelling only sends a request; the window closes when WorkEnded is called, which sets ended_
 * and stops the timer. progress_ is held by reference, so it must outlive the dialog.
 */
#include "app/WorkProgressDialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Bars count in ints; byte counts of big files do not fit.
void ShowOnBar(QProgressBar* bar, qint64 value, qint64 total)
{
    // With no known total the bar is hidden.
    bar->setVisible(total > 0);
    if (total <= 0)
        return;
    // Value and total are halved equally until the total fits. A total of 5000000000 is shifted by
    // 3 to 625000000, and a value of 2000000000 becomes 250000000, still 40 percent.
    int shift = 0;
    while ((total >> shift) > 1000000000)
        ++shift;
    bar->setMaximum(int(total >> shift));
    // QProgressBar ignores values beyond its maximum, so a count that overshoots is cut to the
    // total.
    bar->setValue(int(std::min(value, total) >> shift));
}

}  // namespace

WorkProgressDialog::WorkProgressDialog(WorkProgress& progress, const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), progress_(progress)
{
    setObjectName("workProgressDialog");
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    captionLabel = new QLabel(this);
    captionLabel->setObjectName("captionLabel");
    QFont bold = captionLabel->font();
    bold.setBold(true);
    captionLabel->setFont(bold);
    lineLabel = new QLabel(this);
    lineLabel->setObjectName("lineLabel");
    lineLabel->setTextFormat(Qt::PlainText);
    countLabel = new QLabel(this);
    countLabel->setObjectName("countLabel");
    partBar = new QProgressBar(this);
    partBar->setObjectName("partBar");
    partBar->setTextVisible(false);
    totalBar = new QProgressBar(this);
    totalBar->setObjectName("totalBar");
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName("cancelButton");
    for (QWidget* w :
         {static_cast<QWidget*>(captionLabel), static_cast<QWidget*>(lineLabel), static_cast<QWidget*>(countLabel),
          static_cast<QWidget*>(partBar), static_cast<QWidget*>(totalBar)})
        layout->addWidget(w);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    const int width = QFontMetrics(font()).horizontalAdvance(QLatin1Char('x')) * 70;
    setFixedWidth(width);
    // Refresh shortens the text to this label's width, which therefore must not grow with the
    // text.
    lineLabel->setFixedWidth(width - layout->contentsMargins().left() - layout->contentsMargins().right());
    connect(cancelButton, &QPushButton::clicked, this, [this] { CancelWork(); });
    timer_ = new QTimer(this);
    timer_->setInterval(RefreshMs);
    connect(timer_, &QTimer::timeout, this, [this] { Refresh(); });
    timer_->start();
    // Fills the window at once; the first timer tick comes 50 ms later.
    Refresh();
}

void WorkProgressDialog::Refresh()
{
    const WorkProgress::Snapshot s = progress_.Read();
    captionLabel->setText(s.Caption);
    // A long folder keeps its end, where the names differ.
    lineLabel->setText(QFontMetrics(lineLabel->font()).elidedText(s.Line, Qt::ElideMiddle, lineLabel->width()));
    countLabel->setText(WorkProgress::CountText(s));
    ShowOnBar(partBar, s.PartCount, s.PartTotal);
    ShowOnBar(totalBar, s.Count, s.Total);
    cancelButton->setEnabled(s.CanCancel);
    if (s.CancelRequested)
        cancelButton->setText(QStringLiteral("Cancelling..."));
}

void WorkProgressDialog::CancelWork()
{
    progress_.RequestCancel();
    Refresh();
}

void WorkProgressDialog::reject()
{
    // Escape or the close box: the window stays until the work has stopped.
    if (ended_)
        QDialog::reject();
    else
        CancelWork();
}

void WorkProgressDialog::WorkEnded()
{
    ended_ = true;
    timer_->stop();
    // done() does not pass through reject(). Accepted means only that the work has ended, even
    // after a cancel.
    done(QDialog::Accepted);
}
