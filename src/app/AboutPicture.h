#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <random>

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

    const QImage& Image() const { return image_; }
    // The gradient's colour of a row, and the colour a row of column 0 gets
    // from the blobs.
    QRgb GradientColour(int y) const;
    QRgb ColumnColour(int y) const;

    std::array<int, BlobCount> BlobY{};
    std::array<int, BlobCount> BlobRadius{};

private:
    int Random(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng_); }
    double Height(int y) const;  // y / (H - 1)

    QImage image_;
    std::mt19937 rng_;
};
