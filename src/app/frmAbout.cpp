/*
 * Shows a modal window with an animated picture behind its controls and a table of catalogue
 * statistics. Each show centres the window, restarts the picture and starts Timer1, which fires
 * once and hands over to a single-shot step timer that every tick arms again. A tick advances the
 * picture when enough time has passed, but repaints it no faster than the screen refreshes. The Ok
 * button and any hiding both end in Stop, and the next show clears the stop flag again.
 */
#include "app/frmAbout.h"

#include "app/AppTitle.h"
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

const char* const CreditsText =
    "Jukora Cataloger keeps one catalogue of the music and other files spread over "
    "your CDs and local drives, so that you can find, play and collect them without "
    "the discs at hand.\n\n"
    "Written by the Jukora developers. Disc identities come from libdiscid; the "
    "catalogue is kept by SQLite; the windows are drawn by Qt.\n\n"
    "This program is given as it is, without any warranty. You may use it and pass "
    "it on freely. The catalogues you make with it are yours.";

QFont SansSerif(int pixels)
{
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

// The parent owns the line and deletes it, so the caller keeps only a plain pointer.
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
    // Text edits and item views fill their background with Base, so changing that role in a copy
    // of the widget's palette recolours this widget and leaves the others alone.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    widget->setPalette(palette);
}

}  // namespace

TAboutImage::TAboutImage(const AboutPicture& picture, QWidget* parent) : QWidget(parent), picture_(picture)
{
    // Qt then skips erasing the background before each paint, which avoids flicker, but the
    // picture must cover every pixel of the rectangles it is asked to draw.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TAboutImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The region is drawn piece by piece, not as its bounding rectangle; otherwise the holes that
    // AnimationTick cuts for the memo and the grid would be drawn after all.
    for (const QRect& rect : event->region())
        picture_.Draw(painter, rect);
}

TAboutForm::TAboutForm(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), platform_(platform)
{
    setObjectName(QStringLiteral("TAboutForm"));
    setWindowTitle(QStringLiteral("About..."));
    setModal(true);
    setFont(SansSerif(11));
    setFixedSize(ClientWidth, ClientHeight);

    Image1 = new TAboutImage(picture_, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, ClientWidth, ClientHeight);

    Label1 = new QLabel(ApplicationTitle() + QStringLiteral(" v1 (09/08/2001)"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(SansSerif(13));
    Label1->move(232, 4);
    // The label is measured with its current text and font, so both must be set before this call.
    Label1->adjustSize();

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(232, 24, 297, 97);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(QString::fromUtf8(CreditsText));
    ButtonFace(Memo1);

    Bevel2 = Bevel(this, "Bevel2", 232, 128, 297);

    Label2 = new QLabel(QStringLiteral("Current Catalog"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(232, 136);
    Label2->adjustSize();

    sgStats = new QTableWidget(0, 2, this);
    sgStats->setObjectName(QStringLiteral("sgStats"));
    sgStats->setGeometry(232, 152, 297, 113);
    sgStats->verticalHeader()->hide();
    // A style's own minimum can be more than 16 pixels and would hold the rows above that height,
    // so the minimum is lowered first.
    sgStats->verticalHeader()->setMinimumSectionSize(StatRowHeight);
    sgStats->verticalHeader()->setDefaultSectionSize(StatRowHeight);
    sgStats->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The fixed, empty row 0.
    sgStats->setHorizontalHeaderLabels({QString(), QString()});
    sgStats->horizontalHeader()->setFixedHeight(StatRowHeight);
    // The header stands in for a plain grid row, so it neither reacts to clicks nor lights up with
    // the selected cells.
    sgStats->horizontalHeader()->setSectionsClickable(false);
    sgStats->horizontalHeader()->setHighlightSections(false);
    // The columns take 130 + 145 = 275 of the grid's 297 pixels; the other 22 are left for the
    // frame and the vertical scroll bar, which is always on.
    sgStats->setColumnWidth(0, 130);
    sgStats->setColumnWidth(1, 145);
    sgStats->setShowGrid(true);
    sgStats->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgStats->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgStats->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sgStats->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgStats->setFocusPolicy(Qt::NoFocus);
    ButtonFace(sgStats);

    Bevel1 = Bevel(this, "Bevel1", 8, 272, 521);

    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(456, 280, 73, 25);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // This timer would repeat, but Timer1Timer stops it at its first tick, so it acts as one delay
    // of 100 ms after each show.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // A precise timer keeps the steps' pace without holding a processor core.
    stepTimer_ = new QTimer(this);
    stepTimer_->setTimerType(Qt::PreciseTimer);
    // Armed again after every tick, so that no tick comes early to make up
    // for a late one and then finds 10 ms or less passed.
    stepTimer_->setSingleShot(true);
    stepTimer_->setInterval(StepInterval);
    connect(stepTimer_, &QTimer::timeout, this, [this] { AnimationTick(); });
    // The picture fills the whole window and must stay at the bottom of the sibling widgets, or it
    // would cover the controls.
    Image1->lower();
}

void TAboutForm::SetStatistics(const std::vector<StatLine>& lines)
{
    // Only the cells are emptied; clear() would also drop the header labels that form the empty
    // top row.
    sgStats->clearContents();
    sgStats->setRowCount(int(lines.size()));
    for (int row = 0; row < int(lines.size()); ++row) {
        // The table takes ownership of each item and deletes it when the contents are cleared or
        // the row goes.
        sgStats->setItem(row, 0, new QTableWidgetItem(lines[std::size_t(row)].Name));
        sgStats->setItem(row, 1, new QTableWidgetItem(lines[std::size_t(row)].Value));
    }
    sgStats->clearSelection();
    sgStats->setCurrentItem(nullptr);
}

void TAboutForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TAboutForm::FormShow()
{
    // The available area leaves out task bars and docks. With 1920 x 1040 available at the origin,
    // the centre is (959, 519) and the window moves to (959 - 268, 519 - 156) = (691, 363).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    OkPressed = false;
    Image1->setGeometry(rect());
    // The picture takes its size from Image1, so the geometry must be set before it starts.
    picture_.Start(Image1->size(), platform_.TickCount());
    Image1->update();
    steps_ = 0;
    // Hiding the window set this flag; unless it is cleared here, Timer1Timer would return at once
    // on the second show and the picture would stand still.
    StopAnimation = false;
    Timer1->start();
}

void TAboutForm::Timer1Timer()
{
    Timer1->stop();
    if (StopAnimation)
        return;
    // The first step must wait its full 10 ms from here, while nextShow_ is already due, so that
    // first step is painted at once.
    lastTick_ = platform_.TickCount();
    nextShow_ = lastTick_;
    const QScreen* screen = this->screen();
    const qreal rate = screen ? screen->refreshRate() : 60;
    // At 60 Hz this gives 1000 / 60, cut to 16 ms. A reported rate of 0 counts as 1 Hz, and its
    // 1000 ms is then limited to 33, so the picture is never held back longer than that.
    showInterval_ = std::clamp(int(1000 / std::max<qreal>(rate, 1)), 1, 33);
    stepTimer_->start();
}

void TAboutForm::AnimationTick()
{
    if (StopAnimation) {
        stepTimer_->stop();
        return;
    }
    // Armed before the early returns below, so a tick that does no step or no repaint still leads
    // to the next one.
    stepTimer_->start();
    // The clock wraps at 2^32: the distance either way is the smaller one.
    const std::uint32_t now = platform_.TickCount();
    // With lastTick_ at 4294967290 and now at 5, the unsigned differences are 11 and 4294967285;
    // the smaller, 11, is over 10 and the step is made.
    if (std::min(now - lastTick_, lastTick_ - now) <= 10)
        return;
    lastTick_ = now;
    picture_.Step();
    ++steps_;
    // A screen shows no more pictures a second than its refresh rate: steps
    // in between reach it with the next one.
    if (qint32(now - nextShow_) < 0)
        return;
    // A tick that is slightly late keeps the rhythm, a very late one starts it afresh. With an
    // interval of 16 and nextShow_ at 1000, a tick at 1005 sets 1016, but one at 1020 is 20 late
    // and sets 1036, so missed repaints are not made up in a burst.
    nextShow_ = qint32(now - nextShow_) > showInterval_ ? now + showInterval_ : nextShow_ + showInterval_;
    // The memo and the grid are opaque; what lies under them need not be drawn.
    Image1->update(QRegion(Image1->rect()) - Memo1->geometry() - sgStats->geometry());
}

void TAboutForm::btnOkClick()
{
    OkPressed = true;
    Stop();
    accept();
}

void TAboutForm::Stop()
{
    // Stop may run twice in a row, as after Ok, when accept() hides the window and hideEvent calls
    // it again; the second call changes nothing.
    StopAnimation = true;
    Timer1->stop();
    stepTimer_->stop();
}

void TAboutForm::hideEvent(QHideEvent* event)
{
    Stop();  // any closing stops the picture
    QDialog::hideEvent(event);
}
