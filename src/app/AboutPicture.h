#pragma once

#include <QImage>

class QPainter;
#include <array>
#include <cstdint>
#include <random>
#include <vector>

// The About window's moving picture: a grey-to-blue gradient over which ten
// light blobs drift, painted into column 0 and scrolled one pixel to the
// right at every step.
class AboutPicture {
public:
    static constexpr int BlobCount = 10;

    // Sizes the picture, places the blobs at random heights with no radius
    // and paints the plain gradient.
    void Start(QSize size, std::uint32_t seed);
    // One animation step: scroll, move the blobs, paint column 0.
    void Step();
    // Column 0 from the blobs as they stand.
    void PaintColumn0();

    QSize Size() const { return image_.size(); }
    // The colour of a pixel of the picture as it shows.
    QRgb Pixel(int x, int y) const { return image_.pixel(Physical(x), y); }
    // Draws a part of the picture at its own place.
    void Draw(QPainter& painter, const QRect& area) const;
    // The gradient's colour of a row, and the colour a row of column 0 gets
    // from the blobs.
    QRgb GradientColour(int y) const;
    QRgb ColumnColour(int y) const;

    std::array<int, BlobCount> BlobY{};
    std::array<int, BlobCount> BlobRadius{};

private:
    int Random(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng_); }
    double Height(int y) const;  // y / (H - 1)
    int Physical(int x) const { return (origin_ + x) % image_.width(); }

    // The columns form a ring: scrolling moves the column that shows at x 0
    // instead of the pixels.
    QImage image_;
    int origin_ = 0;
    std::vector<QRgb> gradient_;  // by row
    std::mt19937 rng_;
};
