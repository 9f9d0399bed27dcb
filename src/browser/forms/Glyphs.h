#pragma once

#include <QPixmap>
#include <QPoint>
#include <QSize>

class QPainter;

// The small pictures of the grids and the drive list, drawn in code so they
// stay crisp on any screen.
enum class GlyphId {
    Ascend,
    Descend,  // 11x11 sort arrows
    CDFile,
    MP3File,
    WAVFile,
    AppFile,  // 16x16 track types
    FLACFile,
    OGGFile,
    OPUSFile,
    M4AFile,
    WMAFile,
    HD,
    CD,  // 16x16 drives
    PathFolder,
    PathItem,
    PathFinal,
    PathLink,  // 16x16 tree
    Select     // 16x16 mark
};

QSize GlyphSize(GlyphId id);
// Draws the glyph with its top-left corner at topLeft, in logical pixels.
void DrawGlyph(QPainter& painter, GlyphId id, QPoint topLeft);
// The glyph as a picture for the given device pixel ratio.
QPixmap GlyphPixmap(GlyphId id, qreal devicePixelRatio = 1.0);
