/*
 * Checks a scrolling picture: a vertical gradient from grey to blue, with blobs that brighten the
 * leftmost column before it moves right. The tests overwrite the BlobY and BlobRadius arrays after
 * Start, so PaintColumn0 works from known input. Step must shift the picture by one column, and
 * Draw must show the same pixels that Pixel reports.
 */
#include "app/AboutPicture.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr int W = 537;
constexpr int H = 313;

// Green climbs from 128 to 206 over 312 row steps, a quarter per row, so rows 2, 10 and 14 land
// exactly on a half and tell rounding to even from rounding up.
TEST(AboutPicture, GradientRunsFromGreyToBlueRoundingHalvesToEven)
{
    AboutPicture picture;
    picture.Start({W, H}, 1);
    ASSERT_EQ(picture.Size(), QSize(W, H));
    const struct {
        int Y;
        QRgb Colour;
    } rows[] = {
        {0, qRgb(128, 128, 128)},     {2, qRgb(128, 128, 129)},  // green 0.5 goes to 0
        {10, qRgb(127, 130, 134)},                               // green 2.5 goes to 2
        {14, qRgb(127, 132, 137)},                               // green 3.5 goes to 4
        {H - 1, qRgb(101, 206, 255)},
    };
    for (const auto& r : rows)
        for (const int x : {0, W / 2, W - 1})
            EXPECT_EQ(picture.Pixel(x, r.Y), r.Colour) << "row " << r.Y << " x " << x;
    for (int i = 0; i < AboutPicture::BlobCount; ++i) {
        EXPECT_EQ(picture.BlobRadius[i], 0);
        EXPECT_GE(picture.BlobY[i], 0);
        EXPECT_LE(picture.BlobY[i], 312);
    }
}

TEST(AboutPicture, ABlobBrightensItsRowsFullyInsideAndFadingToItsEdge)
{
    AboutPicture picture;
    picture.Start({W, H}, 1);
    // Radius 0 far above the picture takes the other blobs out, so blob 3 alone shapes column 0.
    // Column 1 keeps what Start drew and serves below as the plain gradient.
    picture.BlobY.fill(-100);
    picture.BlobRadius.fill(0);
    picture.BlobY[3] = 200;
    picture.BlobRadius[3] = 20;
    picture.PaintColumn0();
    const AboutPicture& image = picture;
    EXPECT_EQ(image.Pixel(0, 200), qRgb(249, 249, 250));  // centre: v 127
    EXPECT_EQ(image.Pixel(0, 190), qRgb(243, 243, 244));  // inner half: still v 127
    // The fade covers the outer 10 of the 20 rows: at distance 15, 127 * (20 - 15) / 10 = 63.5,
    // which rounds to 64.
    EXPECT_EQ(image.Pixel(0, 215), qRgb(184, 221, 255));  // halfway out: v 64
    EXPECT_EQ(image.Pixel(0, 221), image.Pixel(1, 221));  // past the edge: the gradient
    EXPECT_EQ(image.Pixel(0, 179), image.Pixel(1, 179));
    EXPECT_EQ(image.Pixel(0, 0), qRgb(128, 128, 128));  // the top row stays grey

    // Two blobs over one row add up, limited to full brightness.
    picture.BlobY[4] = 200;
    picture.BlobRadius[4] = 30;
    picture.PaintColumn0();
    EXPECT_EQ(image.Pixel(0, 200), qRgb(249, 249, 250));
}

TEST(AboutPicture, AStepScrollsOnePixelRightAndKeepsTheBlobsInRange)
{
    AboutPicture picture;
    picture.Start({W, H}, 7);
    picture.BlobY.fill(150);
    picture.BlobRadius.fill(30);
    picture.PaintColumn0();
    for (int step = 0; step < 2000; ++step) {
        // The copy is the reference for the shift. 2000 steps pass the width of 537 more than
        // three times.
        const AboutPicture before = picture;
        picture.Step();
        for (const int y : {0, 150, H - 1})
            for (const int x : {1, 2, W - 1})
                ASSERT_EQ(picture.Pixel(x, y), before.Pixel(x - 1, y)) << x << "," << y << " step " << step;
        for (int i = 0; i < AboutPicture::BlobCount; ++i) {
            ASSERT_GE(picture.BlobRadius[i], -10);
            ASSERT_LE(picture.BlobRadius[i], 50);
            ASSERT_GE(picture.BlobY[i], -picture.BlobRadius[i]);
            ASSERT_LE(picture.BlobY[i], H + picture.BlobRadius[i]);
        }
    }
}

TEST(AboutPicture, DrawsEveryPartAsItShows)
{
    AboutPicture picture;
    picture.Start({W, H}, 3);
    picture.BlobY.fill(100);
    picture.BlobRadius.fill(40);
    for (int step = 0; step < 700; ++step)  // once round the ring and more
        picture.Step();
    // The last area ends exactly in the picture's corner: 500 + 37 = 537 and 300 + 13 = 313.
    // Pixels outside an area must stay black.
    for (const QRect& area : {QRect(0, 0, W, H), QRect(150, 40, 250, 90), QRect(500, 300, 37, 13)}) {
        QImage screen(W, H, QImage::Format_RGB32);
        screen.fill(Qt::black);
        QPainter painter(&screen);
        picture.Draw(painter, area);
        painter.end();
        for (int y = 0; y < H; y += 7)
            for (int x = 0; x < W; ++x)
                ASSERT_EQ(screen.pixel(x, y), area.contains(x, y) ? picture.Pixel(x, y) : qRgb(0, 0, 0))
                    << x << "," << y;
    }
}

}  // namespace
