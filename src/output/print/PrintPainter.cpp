/*
 * Turns a finished PrintLayout into drawing calls. PrintFont and MeasurePage supply the sizes a
 * layout is built from, and PaintPrintLayout then sends its pages one by one to PaintPrintPage.
 * The painter must already carry the font that was measured, or the line spacing may not fit the
 * text.
 */
#include "output/print/PrintPainter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

QFont PrintFont()
{
    // "sans-serif" is fontconfig's alias for the desktop's sans-serif face.
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

PageMetrics MeasurePage(const QPaintDevice& device, const QFont& font)
{
    const QFontMetricsF metrics(font, &device);
    PageMetrics page;
    page.PageWidth = device.width();
    page.PageHeight = device.height();
    // A sum of 11.6 gives 12; the minimum of 1 keeps a line from being 0 high.
    page.LineHeight = qMax(1, qRound(metrics.ascent() + metrics.descent()));
    return page;
}

void PaintPrintPage(QPainter& painter, const PrintPage& page)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    // drawText wants the baseline, while a step gives the top edge.
    const qreal ascent = QFontMetricsF(painter.font(), painter.device()).ascent();
    for (const PrintStep& step : page) {
        if (step.Type == PrintStep::Kind::Rule)
            painter.drawLine(step.X, step.Y, step.X2, step.Y2);
        else
            painter.drawText(QPointF(step.X, step.Y + ascent), step.Text);
    }
}

bool PaintPrintLayout(QPainter& painter, QPagedPaintDevice& device, const PrintLayout& layout)
{
    for (int index = 0; index < layout.PageCount(); ++index) {
        // A device starts on its first page, so three pages need two newPage calls.
        if (index > 0 && !device.newPage())
            return false;
        PaintPrintPage(painter, layout.Page(index));
    }
    return true;
}
