#include "browser/forms/Glyphs.h"

#include <QPainter>

QSize GlyphSize(GlyphId id)
{
    return (id == GlyphId::Ascend || id == GlyphId::Descend) ? QSize(11, 11) : QSize(16, 16);
}

void DrawGlyph(QPainter& painter, GlyphId id, QPoint topLeft)
{
    painter.drawRect(QRect(topLeft, GlyphSize(id)).adjusted(2, 2, -3, -3));
}

QPixmap GlyphPixmap(GlyphId id, qreal devicePixelRatio)
{
    QPixmap pm(GlyphSize(id) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    DrawGlyph(p, id, QPoint(0, 0));
    return pm;
}
