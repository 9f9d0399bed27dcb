#pragma once

#include "browser/ColumnIndex.h"

#include <QString>
#include <QStringList>
#include <vector>

class TrackGrid;

// One line of the About window's statistics: its left and right cell.
struct StatLine {
    QString Name;
    QString Value;
    bool operator==(const StatLine&) const = default;
};

// The statistics of the track grid, all rows, marked or not: the catalogue's
// name as the title shows it, the number of different disc names (letter case aside) and of
// track rows, one line per type word (a kind after "APP" only when counted),
// and the total size in megabytes.
std::vector<StatLine> AboutStatistics(const TrackGrid& grid, const ColumnIndex& columns, const QStringList& fileTypes,
                                      const QString& catalogName);
