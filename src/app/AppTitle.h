#pragma once

#include <QString>

// The application title: the main window's caption and the error dialog's title.
inline QString ApplicationTitle() { return QStringLiteral("Jukora Cataloger"); }
