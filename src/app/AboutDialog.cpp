/*
 * Lays out a fixed-size modal window and moves the picture behind its controls with two timers.
 * Every showing passes through Prepare, which restarts the picture and a start timer; that timer's
 * first tick sets the clock marks and arms the single-shot step timer, which then re-arms itself.
 * A step depends on the platform's millisecond clock, while repaints are held to the screen's
 * refresh rate. Prepare clears StopAnimation and Stop sets it, and both tick handlers give up once
 * it is set. The statistics come in ready-made through SetStatistics.
 */
#include "app/AboutDialog.h"

#include "app/AppTitle.h"
#include "browser/forms/TrackGridView.h"
#include "platform/Platform.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int ClientWidth = 537;
constexpr int ClientHeight = 313;
constexpr int StepInterval = 11;  // a step needs more than 10 ms since the last
constexpr int StatRowHeight = 16;

const char* const CreditsText = "Jukora Cataloger keeps one catalogue of the music and other files spread over "
                                "your CDs and local drives, so that you can find, play and collect them without "
                                "the discs at hand.\n\n"
                                "Written by the Jukora developers. Disc identities come from libdiscid; the "
                                "catalogue is kept by SQLite; the windows are drawn by Qt.\n\n"
                                "This program is given as it is, without any warranty. You may use it and pass "
                                "it on freely. The catalogues you make with it are yours.";

QFont SansSerif(int pixels)
{
    // Sized in pixels rather than points, so that the text keeps to the fixed pixel layout at any
    // font DPI.
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

QFrame* Bevel(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(QString::fromLatin1(name));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(left, top, width, 2);
    return bevel;
}

// The memo and the statistics grid have the button-face colour.
void ButtonFace(QWidget* widget)
{
    // Both widgets fill their background with the Base role, so changing that one role in a copy
    // of the palette is enough.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    widget->setPalette(palette);
}

}  // namespace

// Only a reference is kept: the picture must stay alive for as long as the view can be painted.
AboutPictureView::AboutPictureView(const AboutPicture& picture, QWidget* parent) : QWidget(parent), picture_(picture)
{
    // Qt no longer clears the background first, so paintEvent has to cover every pixel of the
    // region it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AboutPictureView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Goes rectangle by rectangle, not by the bounding box, so the areas AnimationTick cuts out of
    // its update stay undrawn.
    for (const QRect& rect : event->region())
        picture_.Draw(painter, rect);
}

AboutDialog::AboutDialog(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), platform_(platform)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("About..."));
    setModal(true);
    setFont(SansSerif(11));
    setFixedSize(ClientWidth, ClientHeight);

    pictureView_ = new AboutPictureView(picture_, this);
    pictureView_->setObjectName(QStringLiteral("pictureView"));
    pictureView_->setGeometry(0, 0, ClientWidth, ClientHeight);

    titleLabel_ = new QLabel(ApplicationTitle() + QStringLiteral(" v1 (09/08/2001)"), this);
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    titleLabel_->setFont(SansSerif(13));
    titleLabel_->move(232, 4);
    titleLabel_->adjustSize();

    creditsText_ = new QPlainTextEdit(this);
    creditsText_->setObjectName(QStringLiteral("creditsText"));
    creditsText_->setGeometry(232, 24, 297, 97);
    creditsText_->setReadOnly(true);
    creditsText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    creditsText_->setPlainText(QString::fromUtf8(CreditsText));
    ButtonFace(creditsText_);

    upperRule_ = Bevel(this, "Bevel2", 232, 128, 297);

    catalogLabel_ = new QLabel(QStringLiteral("Current Catalog"), this);
    catalogLabel_->setObjectName(QStringLiteral("catalogLabel"));
    catalogLabel_->move(232, 136);
    catalogLabel_->adjustSize();

    statsGrid_ = new QTableWidget(0, 2, this);
    statsGrid_->setObjectName(QStringLiteral("statsGrid"));
    statsGrid_->setGeometry(232, 152, 297, 113);
    statsGrid_->verticalHeader()->hide();
    // 16 pixels at the default font, taller for a larger one.
    const int statRow = TrackGridView::RowHeightFor(font(), StatRowHeight);
    // A style's own minimum section size can be above 16 pixels and would then keep the rows
    // taller than statRow.
    statsGrid_->verticalHeader()->setMinimumSectionSize(statRow);
    statsGrid_->verticalHeader()->setDefaultSectionSize(statRow);
    statsGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The fixed, empty row 0.
    statsGrid_->setHorizontalHeaderLabels({QString(), QString()});
    statsGrid_->horizontalHeader()->setFixedHeight(statRow);
    statsGrid_->horizontalHeader()->setSectionsClickable(false);
    statsGrid_->horizontalHeader()->setHighlightSections(false);
    // 130 + 145 = 275 of the grid's 297 pixels; the other 22 are left for the frame and the
    // vertical scroll bar that is always on.
    statsGrid_->setColumnWidth(0, 130);
    statsGrid_->setColumnWidth(1, 145);
    statsGrid_->setShowGrid(true);
    statsGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    statsGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    statsGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    statsGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    statsGrid_->setFocusPolicy(Qt::NoFocus);
    ButtonFace(statsGrid_);

    lowerRule_ = Bevel(this, "Bevel1", 8, 272, 521);

    okButton_ = new QPushButton(QStringLiteral("Ok"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(456, 280, 73, 25);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, [this] { Confirm(); });

    animationTimer_ = new QTimer(this);
    animationTimer_->setObjectName(QStringLiteral("animationTimer"));
    animationTimer_->setInterval(100);
    connect(animationTimer_, &QTimer::timeout, this, [this] { StartAnimationClock(); });
    // A precise timer keeps the steps' pace without holding a processor core.
    stepTimer_ = new QTimer(this);
    stepTimer_->setTimerType(Qt::PreciseTimer);
    // Armed again after every tick, so that no tick comes early to make up
    // for a late one and then finds 10 ms or less passed.
    stepTimer_->setSingleShot(true);
    stepTimer_->setInterval(StepInterval);
    connect(stepTimer_, &QTimer::timeout, this, [this] { AnimationTick(); });
    // Keeps the picture at the bottom of the stacking order, as it spans the whole window and
    // would otherwise hide the controls.
    pictureView_->lower();
}

void AboutDialog::SetStatistics(const std::vector<StatLine>& lines)
{
    // Deletes the old items before the row count changes. The table owns the new ones, and an
    // empty list leaves just the header row.
    statsGrid_->clearContents();
    statsGrid_->setRowCount(int(lines.size()));
    for (int row = 0; row < int(lines.size()); ++row) {
        statsGrid_->setItem(row, 0, new QTableWidgetItem(lines[std::size_t(row)].Name));
        statsGrid_->setItem(row, 1, new QTableWidgetItem(lines[std::size_t(row)].Value));
    }
    statsGrid_->clearSelection();
    // With no current cell, no row looks picked when the window opens.
    statsGrid_->setCurrentItem(nullptr);
}

void AboutDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Prepare();
}

void AboutDialog::Prepare()
{
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    // Confirm is what accepts, so closing in another way leaves this result standing.
    setResult(QDialog::Rejected);
    pictureView_->setGeometry(rect());
    // Needs the view's geometry set above, since it sizes the picture. The clock reading serves as
    // the random seed, so the blobs start differently from one showing to the next.
    picture_.Start(pictureView_->size(), platform_.ElapsedMs());
    pictureView_->update();
    steps_ = 0;
    StopAnimation = false;
    animationTimer_->start();
}

void AboutDialog::StartAnimationClock()
{
    // This timer repeats by default; stopping it here makes it fire once per showing.
    animationTimer_->stop();
    if (StopAnimation)
        return;
    lastTick_ = platform_.ElapsedMs();
    // Already due, so the first step made is also shown at once.
    nextShow_ = lastTick_;
    const QScreen* screen = this->screen();
    const qreal rate = screen ? screen->refreshRate() : 60;
    // Whole milliseconds per screen refresh: 60 Hz gives 16, 144 Hz gives 6. A reported rate of 0
    // is raised to 1, which avoids dividing by zero, and the resulting 1000 is cut to 33.
    showInterval_ = std::clamp(int(1000 / std::max<qreal>(rate, 1)), 1, 33);
    stepTimer_->start();
}

void AboutDialog::AnimationTick()
{
    if (StopAnimation) {
        stepTimer_->stop();
        return;
    }
    // Armed before the early returns below; otherwise one tick that came too soon would end the
    // animation.
    stepTimer_->start();
    // The clock wraps at 2^32: the distance either way is the smaller one.
    const std::uint32_t now = platform_.ElapsedMs();
    // Unsigned subtraction carries over the wrap: from 4294967290 to 5 is 11, so a step is made. A
    // clock that went back from 100 to 95 counts as 5 and is skipped.
    if (std::min(now - lastTick_, lastTick_ - now) <= 10)
        return;
    lastTick_ = now;
    picture_.Step();
    ++steps_;
    // A screen shows no more pictures a second than its refresh rate: steps
    // in between reach it with the next one.
    if (qint32(now - nextShow_) < 0)
        return;
    // With an interval of 16 and a picture due at 1000, a tick at 1005 sets the next to 1016 and
    // keeps the beat. A tick at 1020 is over an interval late, so the next is 1036 and the missed
    // pictures are dropped.
    nextShow_ = qint32(now - nextShow_) > showInterval_ ? now + showInterval_ : nextShow_ + showInterval_;
    // The memo and the grid are opaque; what lies under them need not be drawn.
    pictureView_->update(QRegion(pictureView_->rect()) - creditsText_->geometry() - statsGrid_->geometry());
}

void AboutDialog::Confirm()
{
    // Accepting hides the window, and hideEvent calls Stop again; stopping a stopped timer does
    // nothing.
    Stop();
    accept();
}

void AboutDialog::Stop()
{
    // The flag backs up the stopped timers: a tick handler called after this returns without
    // stepping.
    StopAnimation = true;
    animationTimer_->stop();
    stepTimer_->stop();
}

void AboutDialog::hideEvent(QHideEvent* event)
{
    Stop();  // any closing stops the picture
    QDialog::hideEvent(event);
}
