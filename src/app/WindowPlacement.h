#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// The main window's place as the settings file keeps it: the frame's
// top-left corner (what pos() gives and move() takes back) and the client
// size (size() and resize()).
//
// The largest frame a window manager is expected to draw around the window,
// allowed for when a window is fitted before its real frame is known.
inline constexpr QMargins FrameAllowance{4, 30, 4, 4};

// The bounds moved and shrunk so that the frame lies inside the available
// area of the screen.
QRect FitOntoArea(const QRect& bounds, const QRect& available, const QMargins& frame);

// Places a window that has not been shown yet: fitted onto the screen its
// bounds land on, maximised when asked (the bounds then stay its normal
// place). It must not have a native window yet: only then does the window
// system take the position as the frame's.
// Returns the bounds the window was given.
QRect RestorePlacement(QWidget& window, const QRect& bounds, bool maximised);

// Whether the window is in its normal state, where pos() and size() are the
// place to keep. Qt's own normal geometry cannot serve: before the window is
// first shown normal it holds the frame's position, after that the client's.
bool InNormalState(const QWidget& window);
