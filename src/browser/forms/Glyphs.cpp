#include "browser/forms/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

// Outlines and other edges are mid tones, so that every picture stands out on
// light and dark grids alike.
//
// Every glyph is drawn in a 16x16 (11x11 for the arrows) grid of logical
// pixels. Straight edges sit on whole pixels and the tree dots are single
// pixels, so the pictures stay sharp at 16x16 and scale cleanly on high-DPI
// screens; only round shapes are antialiased.
namespace {

const QColor Outline(125, 125, 135);
const QColor TreeDot(128, 128, 128);

void Dot(QPainter& p, int x, int y, const QColor& color) { p.fillRect(QRectF(x, y, 1, 1), color); }

void Box(QPainter& p, QRect r, const QColor& fill, const QColor& frame)
{
    p.fillRect(r, frame);
    p.fillRect(r.adjusted(1, 1, -1, -1), fill);
}

void Triangle(QPainter& p, const QPolygonF& points, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(points);
    p.restore();
}

// Tree lines: the trunk runs down column 7 and the branch along row 8, dots
// on every other pixel so that the lines of neighbouring rows and levels
// join into one dotted pattern.
inline constexpr int TrunkX = 7;
inline constexpr int BranchY = 8;

void Trunk(QPainter& p, int lastY)
{
    for (int y = 0; y <= lastY; y += 2)
        Dot(p, TrunkX, y, TreeDot);
}

void Branch(QPainter& p)
{
    for (int x = TrunkX + 2; x < 16; x += 2)
        Dot(p, x, BranchY, TreeDot);
}

void Disc(QPainter& p, QPointF centre, qreal radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient sheen(centre, radius, centre - QPointF(radius / 2, radius / 2));
    sheen.setColorAt(0.0, QColor(250, 250, 255));
    sheen.setColorAt(0.5, QColor(200, 215, 235));
    sheen.setColorAt(0.8, QColor(225, 200, 235));
    sheen.setColorAt(1.0, QColor(170, 180, 200));
    p.setPen(QPen(QColor(120, 130, 150), 1.0));
    p.setBrush(sheen);
    p.drawEllipse(centre, radius - 0.5, radius - 0.5);
    p.setPen(QPen(QColor(150, 160, 180), 1.0));
    p.setBrush(QColor(235, 240, 248));
    p.drawEllipse(centre, radius * 0.38, radius * 0.38);
    p.setPen(QPen(QColor(110, 110, 120), 1.0));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 1.2, 1.2);
    p.restore();
}

void DrawAscend(QPainter& p) { Triangle(p, {{1, 3}, {10, 3}, {5.5, 8.5}}, Outline); }
void DrawDescend(QPainter& p) { Triangle(p, {{1, 8}, {10, 8}, {5.5, 2.5}}, Outline); }

void DrawCDFile(QPainter& p) { Disc(p, {8, 8}, 7.5); }

// A pocket media player: dark body, lit screen, click wheel.
void DrawMP3File(QPainter& p)
{
    Box(p, QRect(3, 0, 10, 16), QColor(70, 80, 100), QColor(135, 150, 175));
    Box(p, QRect(5, 2, 6, 5), QColor(150, 220, 240), QColor(20, 60, 80));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 205, 215));
    p.drawEllipse(QPointF(8, 11.5), 2.8, 2.8);
    p.setBrush(QColor(70, 80, 100));
    p.drawEllipse(QPointF(8, 11.5), 1.0, 1.0);
    p.restore();
}

// A loudspeaker with two sound waves.
void DrawWAVFile(QPainter& p)
{
    Box(p, QRect(1, 5, 4, 6), QColor(120, 120, 130), Outline);
    Triangle(p, {{4, 5}, {9, 1}, {9, 15}, {4, 11}}, Outline);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 130, 230), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(7, 5, 5, 6), -50 * 16, 100 * 16);
    p.drawArc(QRectF(6, 2, 9, 12), -55 * 16, 110 * 16);
    p.restore();
}

// An application window: frame, title bar, two lines of content.
void DrawAppFile(QPainter& p)
{
    Box(p, QRect(0, 2, 16, 13), Qt::white, Outline);
    p.fillRect(QRect(1, 3, 14, 3), QColor(40, 90, 190));
    Dot(p, 13, 4, Qt::white);
    p.fillRect(QRect(3, 8, 10, 1), QColor(160, 160, 170));
    p.fillRect(QRect(3, 11, 7, 1), QColor(160, 160, 170));
}

// A reel-to-reel tape: the studio master that lossless audio keeps whole.
void DrawFLACFile(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(175, 125, 60), 1.0));
    p.setBrush(QColor(120, 80, 40));
    p.drawEllipse(QPointF(4.5, 6.5), 4.0, 4.0);
    p.drawEllipse(QPointF(11.5, 6.5), 4.0, 4.0);
    p.setBrush(QColor(230, 200, 120));
    p.drawEllipse(QPointF(4.5, 6.5), 1.5, 1.5);
    p.drawEllipse(QPointF(11.5, 6.5), 1.5, 1.5);
    p.restore();
    p.fillRect(QRect(4, 10, 8, 1), QColor(60, 40, 20));  // the tape between the reels
    Box(p, QRect(1, 12, 14, 4), QColor(200, 160, 60), Outline);
}

// A fish, as on the free codecs' own pictures.
void DrawOGGFile(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 160, 95), 1.0));
    p.setBrush(QColor(70, 180, 110));
    p.drawEllipse(QRectF(0.5, 4.5, 11, 7));
    p.drawPolygon(QPolygonF({{10.5, 8}, {15.5, 4}, {15.5, 12}}));
    p.restore();
    Dot(p, 3, 7, QColor(20, 40, 30));
}

// Headphones: the codec of calls and streams.
void DrawOPUSFile(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // A dark band with a light core, seen on light and dark grids alike.
    p.setPen(QPen(QColor(110, 110, 125), 3.0, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRectF(3, 2, 10, 12), 0, 180 * 16);
    p.setPen(QPen(QColor(190, 190, 200), 1.0, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRectF(3, 2, 10, 12), 0, 180 * 16);
    p.restore();
    Box(p, QRect(1, 8, 4, 7), QColor(220, 90, 60), Outline);
    Box(p, QRect(11, 8, 4, 7), QColor(220, 90, 60), Outline);
}

// A pair of quavers on a rounded tile.
void DrawM4AFile(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(160, 100, 180), 1.0));
    p.setBrush(QColor(235, 225, 245));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 50, 170));
    p.drawEllipse(QPointF(5, 11.5), 2.2, 1.7);
    p.drawEllipse(QPointF(11, 10.5), 2.2, 1.7);
    p.restore();
    const QColor stem(150, 50, 170);
    p.fillRect(QRect(6, 4, 1, 8), stem);
    p.fillRect(QRect(12, 3, 1, 8), stem);
    p.fillRect(QRect(6, 3, 7, 2), stem);
}

// A play button in an orange ring, as media players show it.
void DrawWMAFile(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 110, 30), 1.0));
    p.setBrush(QColor(245, 150, 40));
    p.drawEllipse(QPointF(8, 8), 7.5, 7.5);
    p.restore();
    Triangle(p, {{6, 4.5}, {6, 11.5}, {12, 8}}, Qt::white);
}

// A hard-disk drive seen from the front: metal case, slot line, green lamp.
void DrawHD(QPainter& p)
{
    Box(p, QRect(0, 5, 16, 7), QColor(190, 192, 198), Outline);
    p.fillRect(QRect(1, 10, 14, 1), QColor(140, 142, 150));
    p.fillRect(QRect(2, 7, 8, 1), QColor(120, 122, 130));
    p.fillRect(QRect(12, 7, 2, 2), QColor(40, 200, 60));
}

// A CD drive with a disc standing out of its tray.
void DrawCD(QPainter& p)
{
    p.save();
    p.setClipRect(QRect(0, 0, 16, 10));
    Disc(p, {8, 6.5}, 6.0);
    p.restore();
    Box(p, QRect(0, 9, 16, 6), QColor(190, 192, 198), Outline);
    p.fillRect(QRect(2, 11, 8, 1), QColor(120, 122, 130));
    p.fillRect(QRect(12, 11, 2, 2), QColor(240, 150, 30));
}

// A folder whose front sits over the trunk column, so branch lines of the
// rows below start under its middle.
void DrawPathFolder(QPainter& p)
{
    const QColor frame(150, 110, 20);
    Box(p, QRect(1, 3, 6, 3), QColor(240, 200, 80), frame);
    Box(p, QRect(1, 5, 14, 9), QColor(250, 215, 100), frame);
    p.fillRect(QRect(2, 6, 12, 1), QColor(255, 240, 180));
}

void DrawPathItem(QPainter& p)
{
    Trunk(p, 15);
    Branch(p);
}

void DrawPathFinal(QPainter& p)
{
    Trunk(p, BranchY);
    Branch(p);
}

void DrawPathLink(QPainter& p) { Trunk(p, 15); }

void DrawSelect(QPainter& p) { Triangle(p, {{5, 3}, {5, 13}, {11, 8}}, QColor(120, 120, 135)); }

}  // namespace

QSize GlyphSize(GlyphId id)
{
    return (id == GlyphId::Ascend || id == GlyphId::Descend) ? QSize(11, 11) : QSize(16, 16);
}

void DrawGlyph(QPainter& painter, GlyphId id, QPoint topLeft)
{
    painter.save();
    painter.translate(topLeft);
    painter.setPen(Qt::NoPen);
    switch (id) {
    case GlyphId::Ascend:
        DrawAscend(painter);
        break;
    case GlyphId::Descend:
        DrawDescend(painter);
        break;
    case GlyphId::CDFile:
        DrawCDFile(painter);
        break;
    case GlyphId::MP3File:
        DrawMP3File(painter);
        break;
    case GlyphId::WAVFile:
        DrawWAVFile(painter);
        break;
    case GlyphId::AppFile:
        DrawAppFile(painter);
        break;
    case GlyphId::FLACFile:
        DrawFLACFile(painter);
        break;
    case GlyphId::OGGFile:
        DrawOGGFile(painter);
        break;
    case GlyphId::OPUSFile:
        DrawOPUSFile(painter);
        break;
    case GlyphId::M4AFile:
        DrawM4AFile(painter);
        break;
    case GlyphId::WMAFile:
        DrawWMAFile(painter);
        break;
    case GlyphId::HD:
        DrawHD(painter);
        break;
    case GlyphId::CD:
        DrawCD(painter);
        break;
    case GlyphId::PathFolder:
        DrawPathFolder(painter);
        break;
    case GlyphId::PathItem:
        DrawPathItem(painter);
        break;
    case GlyphId::PathFinal:
        DrawPathFinal(painter);
        break;
    case GlyphId::PathLink:
        DrawPathLink(painter);
        break;
    case GlyphId::Select:
        DrawSelect(painter);
        break;
    }
    painter.restore();
}

QPixmap GlyphPixmap(GlyphId id, qreal devicePixelRatio)
{
    QPixmap pm(GlyphSize(id) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    DrawGlyph(p, id, QPoint(0, 0));
    return pm;
}
