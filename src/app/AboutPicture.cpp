/*
 * Draws a picture that drifts to the right, one column a step, without moving its pixels: the
 * image's columns form a ring, and origin_ tells which stored column is shown first. Start comes
 * before the rest, filling the image with the gradient and placing the blobs. Each Step turns the
 * ring back by one, moves the blobs and paints the new column 0; Draw unrolls the ring onto the
 * widget.
 */
#include "app/AboutPicture.h"

#include "platform/Rounding.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int MaxRadius = 50;
constexpr int MinRadius = -10;
constexpr int StartHeights = 313;  // blobs start at a height from 0 to 312

int Channel(int value) { return std::clamp(value, 0, 255); }

// The shading by height: full at the bottom, none at the top row.
int Shade(int base, double f) { return Channel(RoundHalfEven((base - 128) * 1.5 * f) + 128); }

}  // namespace

double AboutPicture::Height(int y) const
{
    const int h = image_.height();
    return h > 1 ? double(y) / (h - 1) : 0.0;
}

void AboutPicture::Start(QSize size, std::uint32_t seed)
{
    image_ = QImage(size, QImage::Format_RGB32);
    origin_ = 0;
    rng_.seed(seed);
    for (int i = 0; i < BlobCount; ++i) {
        BlobY[i] = Random(StartHeights);
        BlobRadius[i] = 0;
    }
    gradient_.resize(std::size_t(std::max(0, size.height())));
    for (int y = 0; y < image_.height(); ++y) {
        gradient_[std::size_t(y)] = GradientColour(y);
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line, line + image_.width(), gradient_[std::size_t(y)]);
    }
}

void AboutPicture::Draw(QPainter& painter, const QRect& area) const
{
    const QRect shown = area & image_.rect();
    const int w = image_.width();
    // Bands of a few rows: Qt hands larger copies to worker threads, whose
    // waking costs more than the copy.
    constexpr int Band = 32;
    for (int top = shown.top(); top <= shown.bottom(); top += Band) {
        const int rows = std::min(Band, shown.bottom() + 1 - top);
        // A run ends where the ring wraps: in an image 537 wide with origin_ at 536, column 0
        // comes from stored column 536, and columns 1 to 536 from 0 onwards.
        for (int x = shown.left(); x <= shown.right();) {
            const int from = Physical(x);
            const int width = std::min(shown.right() + 1 - x, w - from);
            painter.drawImage(QPoint(x, top), image_, QRect(from, top, width, rows));
            x += width;
        }
    }
}

QRgb AboutPicture::GradientColour(int y) const
{
    // The factors are Shade's (base - 128) * 1.5 for 110, 180 and 255, the colour ColumnColour
    // would reach at v = 0, so a blob's rim fades into the gradient.
    const double f = Height(y);
    return qRgb(Channel(RoundHalfEven(-27 * f) + 128), Channel(RoundHalfEven(78 * f) + 128),
                Channel(RoundHalfEven(190.5 * f) + 128));
}

QRgb AboutPicture::ColumnColour(int y) const
{
    int v = 0;
    for (int i = 0; i < BlobCount; ++i) {
        const int r = BlobRadius[i];
        const int d = std::abs(y - BlobY[i]);
        if (r <= 0 || d > r)
            continue;
        // Full in the inner half, then falling to the rim: at r = 50, d = 25 adds 128, d = 40 adds
        // 51 and d = 50 adds 0. At r = 1 half is 0, but d <= 1 takes the first branch, so nothing
        // divides by it.
        const int half = r / 2;
        if (d <= r - half)
            v += 128;
        else
            v += 128 - RoundHalfEven(128.0 / half * (d - (r - half)));
    }
    if (v == 0)
        return gradient_[std::size_t(y)];  // the same colour, worked out once
    v = std::min(v, 127);
    const int red = std::min(255, 2 * RoundHalfEven(v / 128.0 * 72.5) + 110);
    const int green = std::min(255, 2 * RoundHalfEven(v / 128.0 * 37.5) + 180);
    const int blue = 255;
    const double f = Height(y);
    return qRgb(Shade(red, f), Shade(green, f), Shade(blue, f));
}

void AboutPicture::PaintColumn0()
{
    if (image_.isNull())
        return;
    const int x = Physical(0);
    for (int y = 0; y < image_.height(); ++y)
        reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ColumnColour(y);
}

void AboutPicture::Step()
{
    const int w = image_.width();
    const int h = image_.height();
    if (w > 0)
        origin_ = (origin_ + w - 1) % w;  // the rightmost column comes round as column 0
    for (int i = 0; i < BlobCount; ++i) {
        BlobY[i] += Random(3) - 1;
        BlobRadius[i] = std::clamp(BlobRadius[i] + Random(5) - 2, MinRadius, MaxRadius);
        // Comes after the radius has changed, as the limit follows it: at radius 50 the centre
        // stays from -50 to h + 50.
        if (BlobY[i] < -BlobRadius[i])
            BlobY[i] = -BlobRadius[i];
        if (BlobY[i] > h + BlobRadius[i])
            BlobY[i] = h + BlobRadius[i];
    }
    PaintColumn0();
}
