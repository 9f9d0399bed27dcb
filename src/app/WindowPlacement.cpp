/*
 * Fits remembered window bounds onto a screen and applies them. RestorePlacement takes the screen
 * under the centre of the bounds, or else the primary one, and has FitOntoArea do the arithmetic
 * before it moves and resizes the window.
 */
#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

QRect FitOntoArea(const QRect& bounds, const QRect& available, const QMargins& frame)
{
    const QSize room = available.size().shrunkBy(frame);
    const QSize size = bounds.size().boundedTo(room).expandedTo(QSize(1, 1));
    const int frameWidth = size.width() + frame.left() + frame.right();
    const int frameHeight = size.height() + frame.top() + frame.bottom();
    // In an area of 1920 x 1040 at (0,0) with a frame of 4, 30, 4, 4, bounds of 800 x 600 at
    // (1800,900) move to (1112,406). The inner max keeps clamp's upper limit from falling below
    // its lower one when the frame outgrows the area.
    const int x =
        std::clamp(bounds.left(), available.left(), std::max(available.left(), available.right() + 1 - frameWidth));
    const int y =
        std::clamp(bounds.top(), available.top(), std::max(available.top(), available.bottom() + 1 - frameHeight));
    return {QPoint(x, y), size};
}

QRect RestorePlacement(QWidget& window, const QRect& bounds, bool maximised)
{
    const QScreen* screen = QGuiApplication::screenAt(bounds.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect placed = screen ? FitOntoArea(bounds, screen->availableGeometry(), FrameAllowance) : bounds;
    window.move(placed.topLeft());
    window.resize(placed.size());
    if (maximised)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    return placed;
}

bool InNormalState(const QWidget& window)
{
    return !(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}
