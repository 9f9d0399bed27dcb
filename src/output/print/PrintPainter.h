#pragma once

#include "output/PrintLayout.h"

#include <QFont>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// The font of every printed text: the system's sans-serif face at 8 points.
QFont PrintFont();

// The printable page of a device and the line height of the font on it: the
// font's ascent plus descent in the device's own pixels, not the ink's bounds.
PageMetrics MeasurePage(const QPaintDevice& device, const QFont& font);

// Draws one page's steps with the painter's font: rules in solid black one
// device pixel wide, texts from their top left corner on an opaque white
// background, not clipped.
void PaintPrintPage(QPainter& painter, const PrintPage& page);

// Draws every page of the layout on a paged device that the painter has
// begun on, a new page between two. False when the device refuses a page.
bool PaintPrintLayout(QPainter& painter, QPagedPaintDevice& device, const PrintLayout& layout);
