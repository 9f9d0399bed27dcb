/*
 * Checks the small grid pictures by counting and sampling their non-transparent pixels instead of
 * comparing them with stored images. Render turns a glyph into an image, and Ink and InkCount
 * reduce it to yes/no pixels and totals that the tests compare.
 */
#include "browser/forms/Glyphs.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <set>

namespace {

const GlyphId AllGlyphs[] = {
    GlyphId::Ascend,   GlyphId::Descend,    GlyphId::CDFile,   GlyphId::MP3File,   GlyphId::WAVFile,  GlyphId::AppFile,
    GlyphId::FLACFile, GlyphId::OGGFile,    GlyphId::OPUSFile, GlyphId::M4AFile,   GlyphId::WMAFile,  GlyphId::HD,
    GlyphId::CD,       GlyphId::PathFolder, GlyphId::PathItem, GlyphId::PathFinal, GlyphId::PathLink, GlyphId::Select,
};

// The image is measured in device pixels: a 16x16 glyph at dpr 2.0 comes back as 32x32, so
// coordinates given to Ink must be scaled too.
QImage Render(GlyphId id, qreal dpr = 1.0) { return GlyphPixmap(id, dpr).toImage(); }

bool Ink(const QImage& img, int x, int y) { return qAlpha(img.pixel(x, y)) > 0; }

// QRect's right() and bottom() are inclusive, hence the <= in both loops. The rectangle must lie
// inside the image, as pixel() has no valid result outside it.
int InkCount(const QImage& img, QRect r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += Ink(img, x, y);
    return n;
}

TEST(GlyphsTest, EveryGlyphIsItsOwnDrawingAndStaysInItsBox)
{
    std::set<QByteArray> seen;
    for (GlyphId id : AllGlyphs) {
        SCOPED_TRACE(int(id));
        const QSize size = GlyphSize(id);
        EXPECT_EQ(size, (id == GlyphId::Ascend || id == GlyphId::Descend) ? QSize(11, 11) : QSize(16, 16));
        // Drawn at an offset on a larger canvas, nothing spills outside.
        QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the canvas is read.
            QPainter p(&canvas);
            DrawGlyph(p, id, QPoint(10, 10));
        }
        const int inside = InkCount(canvas, QRect(QPoint(10, 10), size));
        EXPECT_GT(inside, 4);
        EXPECT_EQ(InkCount(canvas, canvas.rect()), inside);
        const QImage img = Render(id);
        // The set compares raw pixel bytes, so two glyphs with the same drawing would collapse
        // into one entry and leave the set smaller than AllGlyphs.
        seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), int(img.sizeInBytes())));
    }
    EXPECT_EQ(seen.size(), std::size(AllGlyphs));
}

TEST(GlyphsTest, HighDpiPicturesHaveTheDevicePixels)
{
    for (qreal dpr : {1.0, 1.5, 2.0}) {
        const QPixmap pm = GlyphPixmap(GlyphId::CD, dpr);
        EXPECT_EQ(pm.deviceIndependentSize().toSize(), QSize(16, 16));
        EXPECT_EQ(pm.size(), (QSizeF(16, 16) * dpr).toSize());
    }
    // The dotted tree lines are whole device pixels at 2x: each logical dot
    // is a full 2x2 block, so the lines stay sharp.
    const QImage link = Render(GlyphId::PathLink, 2.0);
    // At 2x, logical pixel (7, 0) covers device columns 14-15 and rows 0-1; device row 2 belongs
    // to logical row 1, which is a gap.
    EXPECT_EQ(qAlpha(link.pixel(14, 0)), 255);
    EXPECT_EQ(qAlpha(link.pixel(15, 1)), 255);
    EXPECT_EQ(qAlpha(link.pixel(14, 2)), 0);
}

// Tree pieces join: trunks on column 7 from top to bottom (to the branch for
// the elbow), branches along row 8 to the right edge, dots every other pixel.
TEST(GlyphsTest, TreeLinesJoinAcrossRowsAndLevels)
{
    const QImage item = Render(GlyphId::PathItem);
    const QImage final = Render(GlyphId::PathFinal);
    const QImage link = Render(GlyphId::PathLink);
    for (int y = 0; y < 16; ++y) {
        EXPECT_EQ(Ink(link, 7, y), y % 2 == 0) << y;
        EXPECT_EQ(Ink(item, 7, y), y % 2 == 0) << y;
        EXPECT_EQ(Ink(final, 7, y), y % 2 == 0 && y <= 8) << y;
    }
    EXPECT_EQ(InkCount(link, QRect(8, 0, 8, 16)), 0);
    EXPECT_TRUE(Ink(item, 15, 8));
    EXPECT_TRUE(Ink(final, 15, 8));
    EXPECT_FALSE(Ink(final, 15, 7));
}

TEST(GlyphsTest, ArrowsAndMarkPointTheirWay)
{
    const QImage down = Render(GlyphId::Ascend);
    const QImage up = Render(GlyphId::Descend);
    const QImage right = Render(GlyphId::Select);
    // The wider end has more ink. Ascend is wider in rows 3-4 than in rows 7-8, so its tip is at
    // the bottom; Descend is the reverse, and Select narrows towards the right.
    EXPECT_GT(InkCount(down, QRect(0, 3, 11, 2)), InkCount(down, QRect(0, 7, 11, 2)));
    EXPECT_LT(InkCount(up, QRect(0, 3, 11, 2)), InkCount(up, QRect(0, 7, 11, 2)));
    EXPECT_GT(InkCount(right, QRect(5, 0, 2, 16)), InkCount(right, QRect(9, 0, 2, 16)));
}

}  // namespace
