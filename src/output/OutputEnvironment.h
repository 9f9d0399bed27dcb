#pragma once

#include "browser/ColumnIndex.h"

#include <QChar>

class Platform;
class Query;
class TrackGrid;
class Ui;
class WorkProgress;

// What the album, player and open commands need of the window (or of the
// companion command): the grid in view and the catalogue behind it.
struct OutputEnvironment {
    Ui& ui;
    Platform& platform;
    Query& qry;
    TrackGrid& grid;
    const ColumnIndex& columns;
    QChar cdDrive;
    // Long work reports here and may be cancelled (none: it runs to its end).
    WorkProgress* progress = nullptr;
};
