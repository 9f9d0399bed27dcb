/*
 * Shows the progress of work on another thread and lets the user cancel it. A timer calls Refresh,
 * which copies one snapshot of the shared WorkProgress into the labels and bars. Cancel only sends
 * a request; the window closes when WorkEnded is called.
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
    // A total of zero or less means there is nothing to measure, and the bar is hidden.
    bar->setVisible(total > 0);
    if (total <= 0)
        return;
    // Halves the total until it fits: 5,000,000,000 needs shift 3 and becomes 625,000,000. A value
    // of 2,500,000,000 becomes 312,500,000, still half.
    int shift = 0;
    while ((total >> shift) > 1000000000)
        ++shift;
    bar->setMaximum(int(total >> shift));
    // Capped at the total, because QProgressBar ignores a value above its maximum.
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
    captionLabel_ = new QLabel(this);
    captionLabel_->setObjectName("captionLabel");
    QFont bold = captionLabel_->font();
    bold.setBold(true);
    captionLabel_->setFont(bold);
    lineLabel_ = new QLabel(this);
    lineLabel_->setObjectName("lineLabel");
    // Keeps a name that contains markup characters from being read as rich text.
    lineLabel_->setTextFormat(Qt::PlainText);
    countLabel_ = new QLabel(this);
    countLabel_->setObjectName("countLabel");
    partBar_ = new QProgressBar(this);
    partBar_->setObjectName("partBar");
    partBar_->setTextVisible(false);
    totalBar_ = new QProgressBar(this);
    totalBar_->setObjectName("totalBar");
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName("cancelButton");
    for (QWidget* w :
         {static_cast<QWidget*>(captionLabel_), static_cast<QWidget*>(lineLabel_), static_cast<QWidget*>(countLabel_),
          static_cast<QWidget*>(partBar_), static_cast<QWidget*>(totalBar_)})
        layout->addWidget(w);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton_);
    layout->addLayout(buttons);
    const int width = QFontMetrics(font()).horizontalAdvance(QLatin1Char('x')) * 70;
    setFixedWidth(width);
    // Refresh shortens the line to this label's width, so the width must be set before the first
    // call below, when no layout has run yet.
    lineLabel_->setFixedWidth(width - layout->contentsMargins().left() - layout->contentsMargins().right());
    connect(cancelButton_, &QPushButton::clicked, this, [this] { CancelWork(); });
    timer_ = new QTimer(this);
    timer_->setInterval(RefreshMs);
    connect(timer_, &QTimer::timeout, this, [this] { Refresh(); });
    timer_->start();
    // Fills the window at once instead of at the first timer tick.
    Refresh();
}

void WorkProgressDialog::Refresh()
{
    // One snapshot feeds all the widgets, so they agree with each other.
    const WorkProgress::Snapshot s = progress_.Read();
    captionLabel_->setText(s.Caption);
    // A long folder keeps its end, where the names differ.
    lineLabel_->setText(QFontMetrics(lineLabel_->font()).elidedText(s.Line, Qt::ElideMiddle, lineLabel_->width()));
    countLabel_->setText(WorkProgress::CountText(s));
    ShowOnBar(partBar_, s.PartCount, s.PartTotal);
    ShowOnBar(totalBar_, s.Count, s.Total);
    cancelButton_->setEnabled(s.CanCancel);
    if (s.CancelRequested)
        cancelButton_->setText(QStringLiteral("Cancelling..."));
}

void WorkProgressDialog::CancelWork()
{
    // The work stops in its own time; Refresh shows the request without waiting for the timer.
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
    // Runs on the window's thread through the queued call, so the flag needs no lock. Accepted
    // means only that the work ended, also when it failed: RunWork rethrows the failure.
    ended_ = true;
    timer_->stop();
    done(QDialog::Accepted);
}
