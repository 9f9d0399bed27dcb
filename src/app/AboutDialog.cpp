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
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    widget->setPalette(palette);
}

}  // namespace

AboutPictureView::AboutPictureView(const AboutPicture& picture, QWidget* parent) : QWidget(parent), picture_(picture)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AboutPictureView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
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

    pictureView = new AboutPictureView(picture_, this);
    pictureView->setObjectName(QStringLiteral("pictureView"));
    pictureView->setGeometry(0, 0, ClientWidth, ClientHeight);

    titleLabel = new QLabel(ApplicationTitle() + QStringLiteral(" v1 (09/08/2001)"), this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setFont(SansSerif(13));
    titleLabel->move(232, 4);
    titleLabel->adjustSize();

    creditsText = new QPlainTextEdit(this);
    creditsText->setObjectName(QStringLiteral("creditsText"));
    creditsText->setGeometry(232, 24, 297, 97);
    creditsText->setReadOnly(true);
    creditsText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    creditsText->setPlainText(QString::fromUtf8(CreditsText));
    ButtonFace(creditsText);

    upperRule = Bevel(this, "Bevel2", 232, 128, 297);

    catalogLabel = new QLabel(QStringLiteral("Current Catalog"), this);
    catalogLabel->setObjectName(QStringLiteral("catalogLabel"));
    catalogLabel->move(232, 136);
    catalogLabel->adjustSize();

    statsGrid = new QTableWidget(0, 2, this);
    statsGrid->setObjectName(QStringLiteral("statsGrid"));
    statsGrid->setGeometry(232, 152, 297, 113);
    statsGrid->verticalHeader()->hide();
    // 16 pixels at the default font, taller for a larger one.
    const int statRow = TrackGridView::RowHeightFor(font(), StatRowHeight);
    statsGrid->verticalHeader()->setMinimumSectionSize(statRow);
    statsGrid->verticalHeader()->setDefaultSectionSize(statRow);
    statsGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The fixed, empty row 0.
    statsGrid->setHorizontalHeaderLabels({QString(), QString()});
    statsGrid->horizontalHeader()->setFixedHeight(statRow);
    statsGrid->horizontalHeader()->setSectionsClickable(false);
    statsGrid->horizontalHeader()->setHighlightSections(false);
    statsGrid->setColumnWidth(0, 130);
    statsGrid->setColumnWidth(1, 145);
    statsGrid->setShowGrid(true);
    statsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    statsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    statsGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    statsGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    statsGrid->setFocusPolicy(Qt::NoFocus);
    ButtonFace(statsGrid);

    lowerRule = Bevel(this, "Bevel1", 8, 272, 521);

    okButton = new QPushButton(QStringLiteral("Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(456, 280, 73, 25);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, [this] { Confirm(); });

    animationTimer = new QTimer(this);
    animationTimer->setObjectName(QStringLiteral("animationTimer"));
    animationTimer->setInterval(100);
    connect(animationTimer, &QTimer::timeout, this, [this] { StartAnimationClock(); });
    // A precise timer keeps the steps' pace without holding a processor core.
    stepTimer_ = new QTimer(this);
    stepTimer_->setTimerType(Qt::PreciseTimer);
    // Armed again after every tick, so that no tick comes early to make up
    // for a late one and then finds 10 ms or less passed.
    stepTimer_->setSingleShot(true);
    stepTimer_->setInterval(StepInterval);
    connect(stepTimer_, &QTimer::timeout, this, [this] { AnimationTick(); });
    pictureView->lower();
}

void AboutDialog::SetStatistics(const std::vector<StatLine>& lines)
{
    statsGrid->clearContents();
    statsGrid->setRowCount(int(lines.size()));
    for (int row = 0; row < int(lines.size()); ++row) {
        statsGrid->setItem(row, 0, new QTableWidgetItem(lines[std::size_t(row)].Name));
        statsGrid->setItem(row, 1, new QTableWidgetItem(lines[std::size_t(row)].Value));
    }
    statsGrid->clearSelection();
    statsGrid->setCurrentItem(nullptr);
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
    setResult(QDialog::Rejected);
    pictureView->setGeometry(rect());
    picture_.Start(pictureView->size(), platform_.ElapsedMs());
    pictureView->update();
    steps_ = 0;
    StopAnimation = false;
    animationTimer->start();
}

void AboutDialog::StartAnimationClock()
{
    animationTimer->stop();
    if (StopAnimation)
        return;
    lastTick_ = platform_.ElapsedMs();
    nextShow_ = lastTick_;
    const QScreen* screen = this->screen();
    const qreal rate = screen ? screen->refreshRate() : 60;
    showInterval_ = std::clamp(int(1000 / std::max<qreal>(rate, 1)), 1, 33);
    stepTimer_->start();
}

void AboutDialog::AnimationTick()
{
    if (StopAnimation) {
        stepTimer_->stop();
        return;
    }
    stepTimer_->start();
    // The clock wraps at 2^32: the distance either way is the smaller one.
    const std::uint32_t now = platform_.ElapsedMs();
    if (std::min(now - lastTick_, lastTick_ - now) <= 10)
        return;
    lastTick_ = now;
    picture_.Step();
    ++steps_;
    // A screen shows no more pictures a second than its refresh rate: steps
    // in between reach it with the next one.
    if (qint32(now - nextShow_) < 0)
        return;
    nextShow_ = qint32(now - nextShow_) > showInterval_ ? now + showInterval_ : nextShow_ + showInterval_;
    // The memo and the grid are opaque; what lies under them need not be drawn.
    pictureView->update(QRegion(pictureView->rect()) - creditsText->geometry() - statsGrid->geometry());
}

void AboutDialog::Confirm()
{
    Stop();
    accept();
}

void AboutDialog::Stop()
{
    StopAnimation = true;
    animationTimer->stop();
    stepTimer_->stop();
}

void AboutDialog::hideEvent(QHideEvent* event)
{
    Stop();  // any closing stops the picture
    QDialog::hideEvent(event);
}
