#include "app/ToolPictures.h"
#include "browser/forms/Glyphs.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// How well a picture's outline shows on a background: the share of its edge
// (drawn pixels, half opaque or more, next to undrawn ones or the border)
// whose lightness over the background differs from the background's by 40
// or more.
double EdgeStandingOut(const QPixmap& picture, const QColor& background)
{
    QImage canvas(picture.size(), QImage::Format_ARGB32);
    canvas.fill(background);
    {
        QPainter p(&canvas);
        p.drawPixmap(0, 0, picture);
    }
    const QImage alone = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    auto drawn = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < alone.width() && y < alone.height() && qAlpha(alone.pixel(x, y)) >= 128;
    };
    const int back = qGray(background.rgb());
    int edge = 0;
    int standing = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x) {
            if (!drawn(x, y) || (drawn(x - 1, y) && drawn(x + 1, y) && drawn(x, y - 1) && drawn(x, y + 1)))
                continue;
            ++edge;
            standing += std::abs(qGray(canvas.pixel(x, y)) - back) >= 40;
        }
    return edge ? double(standing) / edge : 1.0;
}

const QColor Backgrounds[] = {QColor(245, 245, 245), QColor(32, 32, 36)};  // a light and a dark theme's base

TEST(PictureContrast, EveryGlyphShowsOnLightAndDarkGrids)
{
    for (int id = 0; id <= int(GlyphId::Select); ++id)
        for (const QColor& back : Backgrounds)
            EXPECT_GE(EdgeStandingOut(GlyphPixmap(GlyphId(id)), back), 0.7)
                << "glyph " << id << " on " << back.name().toStdString();
}

TEST(PictureContrast, EveryToolPictureShowsOnLightAndDarkPanels)
{
    for (int id = 0; id <= int(ToolPicture::ToolConfig); ++id)
        for (const QColor& back : Backgrounds)
            EXPECT_GE(EdgeStandingOut(ToolIcon(ToolPicture(id)).pixmap(QSize(24, 24)), back), 0.7)
                << "tool picture " << id << " on " << back.name().toStdString();
}

}  // namespace
