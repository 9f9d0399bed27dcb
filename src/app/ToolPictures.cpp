/*
 * Paints each tool button's icon from simple shapes on a 24 x 24 grid. ToolIcon asks Render for
 * two pixel densities; Render prepares a transparent pixmap and Paint draws the chosen picture on
 * it, largely through the Draw helpers. The helpers leave their pen, brush and font set on the
 * shared painter, so a branch that draws directly sets its own first.
 */
#include "app/ToolPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The side of the grid in logical units. The coordinates in Paint are written for 24, so changing
// this alone would crop the pictures or leave a margin.
constexpr int Size = 24;
// A mid tone: the outlines show on light and dark tool panels alike.
const QColor Ink(120, 120, 135);
const QColor Folder(232, 190, 80);
const QColor Disc(190, 200, 215);
const QColor Accent(40, 110, 200);
const QColor Green(50, 150, 70);

void DrawFolder(QPainter& p, QRectF r)
{
    // The outline steps up 3 units to form the tab. For the rectangle {2, 6, 20, 14} the edge runs
    // at y 9 up to x 10, climbs to y 6 at x 12 and stays there to the right side.
    QPainterPath path;
    path.moveTo(r.left(), r.top() + 3);
    path.lineTo(r.left() + r.width() * 0.4, r.top() + 3);
    path.lineTo(r.left() + r.width() * 0.5, r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(Ink, 1));
    p.setBrush(Folder);
    p.drawPath(path);
}

void DrawDisc(QPainter& p, QPointF centre, qreal radius)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(Disc);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius / 3, radius / 3);
}

void DrawArrow(QPainter& p, QPointF from, QPointF to, const QColor& colour)
{
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    // d is the unit vector along the arrow and n is at right angles to it. The max keeps a
    // zero-length arrow from dividing by zero.
    const QPointF d = (to - from) / std::max(1.0, std::hypot((to - from).x(), (to - from).y()));
    const QPointF n(-d.y(), d.x());
    // The barbs go back 4 units from the tip and 3 to each side: for an arrow from (12,16) to
    // (12,3) they end at (15,7) and (9,7).
    p.drawLine(to, to - d * 4 + n * 3);
    p.drawLine(to, to - d * 4 - n * 3);
}

void DrawLetter(QPainter& p, QRectF r, const QString& text, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(r, 2, 2);
    QFont f = p.font();
    f.setBold(true);
    // Sized in pixels so that the letter follows its badge and not the screen's DPI: a badge 11
    // high gives 8.
    f.setPixelSize(int(r.height() * 0.8));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, text);
}

void DrawBox(QPainter& p, QRectF r, bool ticked)
{
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(r);
    if (ticked) {
        p.setPen(QPen(Green, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // For the box {2, 2, 9, 9} the tick goes through (4,6.5), (5.5,9) and (10,3).
        p.drawPolyline(QPolygonF{
            {r.left() + 2, r.center().y()}, {r.center().x() - 1, r.bottom() - 2}, {r.right() - 1, r.top() + 1}});
    }
}

void DrawList(QPainter& p, QRectF r)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    for (int i = 1; i <= 4; ++i) {
        // Four lines make five equal rows: a list 20 high starting at y 2 gets them at 6, 10, 14
        // and 18.
        const qreal y = r.top() + i * r.height() / 5;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

void Paint(QPainter& p, ToolPicture picture)
{
    // There is no default branch: a new ToolPicture without a case here yields an empty,
    // transparent icon.
    switch (picture) {
    case ToolPicture::OpenCatalog:
        DrawFolder(p, {2, 6, 20, 14});
        DrawArrow(p, {12, 16}, {12, 3}, Accent);
        break;
    case ToolPicture::Print:
        p.setPen(QPen(Ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 2, 10, 8));
        // Painting order makes the overlaps: the body covers the foot of the upper sheet, and the
        // lower sheet then covers the front of the body.
        p.setBrush(QColor(170, 170, 180));
        p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 15, 12, 7));
        break;
    case ToolPicture::ScanHD:
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(170, 170, 180));
        p.drawRoundedRect(QRectF(2, 8, 20, 10), 2, 2);
        p.setBrush(Green);
        p.drawEllipse(QPointF(18, 13), 1.5, 1.5);
        DrawArrow(p, {8, 2}, {8, 7}, Accent);
        break;
    case ToolPicture::ScanCD:
        // The disc goes first because its top edge is at y 4 and the arrow's tip, at y 7, lies
        // over it.
        DrawDisc(p, {12, 13}, 9);
        DrawArrow(p, {12, 1}, {12, 7}, Accent);
        break;
    case ToolPicture::Find:
        p.setPen(QPen(Ink, 2));
        p.setBrush(QColor(220, 235, 250));
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.setPen(QPen(QColor(150, 110, 70), 3.5, Qt::SolidLine, Qt::RoundCap));
        // Starts just outside the lens, whose edge crosses the diagonal at about (14.2,14.2).
        p.drawLine(QPointF(15, 15), QPointF(21, 21));
        break;
    case ToolPicture::ViewAll:
        DrawList(p, {3, 2, 18, 20});
        break;
    case ToolPicture::SelectAll:
        DrawBox(p, {2, 2, 9, 9}, true);
        DrawBox(p, {13, 2, 9, 9}, true);
        DrawBox(p, {2, 13, 9, 9}, true);
        DrawBox(p, {13, 13, 9, 9}, true);
        break;
    case ToolPicture::SelectNone:
        DrawBox(p, {2, 2, 9, 9}, false);
        DrawBox(p, {13, 2, 9, 9}, false);
        DrawBox(p, {2, 13, 9, 9}, false);
        DrawBox(p, {13, 13, 9, 9}, false);
        break;
    case ToolPicture::OpenTrack:
        p.setPen(QPen(Ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 2, 14, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(Green);
        p.drawPolygon(QPolygonF{{8, 7}, {8, 17}, {16, 12}});
        break;
    case ToolPicture::WinAmp:
        DrawList(p, {2, 6, 12, 15});
        // Drawn last so that the badge lies over the list's upper right corner.
        DrawLetter(p, {12, 2, 11, 11}, QStringLiteral("W"), QColor(200, 120, 30));
        break;
    case ToolPicture::Jukora:
        DrawList(p, {2, 6, 12, 15});
        DrawLetter(p, {12, 2, 11, 11}, QStringLiteral("J"), Accent);
        break;
    case ToolPicture::WinAmpDir:
        DrawFolder(p, {1, 8, 15, 12});
        DrawLetter(p, {12, 2, 11, 11}, QStringLiteral("W"), QColor(200, 120, 30));
        break;
    case ToolPicture::JukoraDir:
        DrawFolder(p, {1, 8, 15, 12});
        DrawLetter(p, {12, 2, 11, 11}, QStringLiteral("J"), Accent);
        break;
    case ToolPicture::ToolConfig: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 120, 135));
        p.translate(12, 12);
        // Eight turns of 45 degrees bring the painter back to its first angle. The teeth reach
        // from 5 to 10 units out, and the disc of radius 7 drawn afterwards covers their inner
        // ends. The shifted origin is not restored, so nothing in grid coordinates can follow in
        // this branch.
        for (int i = 0; i < 8; ++i) {
            p.drawRect(QRectF(-2, -10, 4, 5));
            p.rotate(45);
        }
        p.drawEllipse(QPointF(0, 0), 7, 7);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(0, 0), 3, 3);
        break;
    }
    }
}

QPixmap Render(ToolPicture picture, qreal scale)
{
    QPixmap pixmap(int(Size * scale), int(Size * scale));
    // Set before the painter opens, so that at scale 2 the 48 x 48 pixels are still addressed as
    // 24 x 24 units.
    pixmap.setDevicePixelRatio(scale);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    Paint(p, picture);
    return pixmap;
}

}  // namespace

QIcon ToolIcon(ToolPicture picture)
{
    QIcon icon;
    // QIcon chooses between the 24 and 48 pixel versions to suit the size and density it is drawn
    // at.
    icon.addPixmap(Render(picture, 1.0));
    icon.addPixmap(Render(picture, 2.0));
    return icon;
}
