/*
 * Shows the state of a running job by reading its WorkProgress object on a timer, so the job never
 * touches a widget. Cancel, Escape and the close box only pass on a request to stop; the window
 * stays open until WorkEnded is called.
 */
#include "app/frmWorkProgress.h"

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
    // Without a known total there is nothing to measure against, so the bar is hidden.
    bar->setVisible(total > 0);
    if (total <= 0)
        return;
    // Both numbers are halved until the total is at most 1000000000. A total of 5000000000 needs
    // three halvings and becomes 625000000; a value of 2500000000 becomes 312500000, still half.
    int shift = 0;
    while ((total >> shift) > 1000000000)
        ++shift;
    bar->setMaximum(int(total >> shift));
    // QProgressBar ignores a value above its maximum, so a count that overshoots is cut to the
    // total and shows a full bar.
    bar->setValue(int(std::min(value, total) >> shift));
}

}  // namespace

TfrmWorkProgress::TfrmWorkProgress(WorkProgress& progress, const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), progress_(progress)
{
    setObjectName("TfrmWorkProgress");
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    lblCaption = new QLabel(this);
    lblCaption->setObjectName("lblCaption");
    QFont bold = lblCaption->font();
    bold.setBold(true);
    lblCaption->setFont(bold);
    lblLine = new QLabel(this);
    lblLine->setObjectName("lblLine");
    lblLine->setTextFormat(Qt::PlainText);
    lblCount = new QLabel(this);
    lblCount->setObjectName("lblCount");
    pbPart = new QProgressBar(this);
    pbPart->setObjectName("pbPart");
    pbPart->setTextVisible(false);
    pbTotal = new QProgressBar(this);
    pbTotal->setObjectName("pbTotal");
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName("btnCancel");
    for (QWidget* w : {static_cast<QWidget*>(lblCaption), static_cast<QWidget*>(lblLine),
                       static_cast<QWidget*>(lblCount), static_cast<QWidget*>(pbPart),
                       static_cast<QWidget*>(pbTotal)})
        layout->addWidget(w);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    const int width = QFontMetrics(font()).horizontalAdvance(QLatin1Char('x')) * 70;
    setFixedWidth(width);
    // Refresh shortens the text to this label's width and first runs before any layout has been
    // done, so the width must be fixed here.
    lblLine->setFixedWidth(width - layout->contentsMargins().left() - layout->contentsMargins().right());
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    timer_ = new QTimer(this);
    timer_->setInterval(RefreshMs);
    connect(timer_, &QTimer::timeout, this, [this] { Refresh(); });
    timer_->start();
    Refresh();
}

void TfrmWorkProgress::Refresh()
{
    // One snapshot feeds every widget, so the texts and bars of a refresh belong together.
    const WorkProgress::Snapshot s = progress_.Read();
    lblCaption->setText(s.Caption);
    // A long folder keeps its end, where the names differ.
    lblLine->setText(QFontMetrics(lblLine->font()).elidedText(s.Line, Qt::ElideMiddle, lblLine->width()));
    lblCount->setText(WorkProgress::CountText(s));
    ShowOnBar(pbPart, s.PartCount, s.PartTotal);
    ShowOnBar(pbTotal, s.Count, s.Total);
    btnCancel->setEnabled(s.CanCancel);
    if (s.CancelRequested)
        btnCancel->setText(QStringLiteral("Cancelling..."));
}

void TfrmWorkProgress::btnCancelClick()
{
    progress_.RequestCancel();
    // Shows the request at once instead of at the next timer tick.
    Refresh();
}

void TfrmWorkProgress::reject()
{
    // Escape or the close box: the window stays until the work has stopped.
    if (ended_)
        QDialog::reject();
    else
        btnCancelClick();
}

void TfrmWorkProgress::WorkEnded()
{
    // From here on reject() closes the window instead of asking for a cancel.
    ended_ = true;
    timer_->stop();
    done(QDialog::Accepted);
}
