#include "app/AboutPicture.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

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
    rng_.seed(seed);
    for (int i = 0; i < BlobCount; ++i) {
        BlobY[i] = Random(StartHeights);
        BlobRadius[i] = 0;
    }
    for (int y = 0; y < image_.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line, line + image_.width(), GradientColour(y));
    }
}

QRgb AboutPicture::GradientColour(int y) const
{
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
        const int half = r / 2;
        if (d <= r - half)
            v += 128;
        else
            v += 128 - RoundHalfEven(128.0 / half * (d - (r - half)));
    }
    v = std::min(v, 127);
    const int red = std::min(255, 2 * RoundHalfEven(v / 128.0 * 72.5) + 110);
    const int green = std::min(255, 2 * RoundHalfEven(v / 128.0 * 37.5) + 180);
    const int blue = 255;
    const double f = Height(y);
    return qRgb(Shade(red, f), Shade(green, f), Shade(blue, f));
}

void AboutPicture::PaintColumn0()
{
    for (int y = 0; y < image_.height(); ++y)
        reinterpret_cast<QRgb*>(image_.scanLine(y))[0] = ColumnColour(y);
}

void AboutPicture::Step()
{
    const int w = image_.width();
    const int h = image_.height();
    if (w > 1)
        for (int y = 0; y < h; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
            std::memmove(line + 1, line, std::size_t(w - 1) * sizeof(QRgb));
        }
    for (int i = 0; i < BlobCount; ++i) {
        BlobY[i] += Random(3) - 1;
        BlobRadius[i] = std::clamp(BlobRadius[i] + Random(5) - 2, MinRadius, MaxRadius);
        if (BlobY[i] < -BlobRadius[i])
            BlobY[i] = -BlobRadius[i];
        if (BlobY[i] > h + BlobRadius[i])
            BlobY[i] = h + BlobRadius[i];
    }
    PaintColumn0();
}
