#pragma once

#include "browser/ColumnIndex.h"
#include "browser/TrackGrid.h"

#include <QString>
#include <array>

class IniFile;

// The settings keys of the column layout, in section Settings: VisibleN holds
// ColumnIndex[N], ColN the width of logical column N.
inline constexpr int DefaultColumnWidth = 50;
QString VisibleKey(int n);
QString ColKey(int n);

// The eight View items in menu order with their logical columns.
struct ViewItem {
    const char* Caption;
    LogicalColumn Column;
};
inline constexpr std::array<ViewItem, 8> ViewItems{{
    {"Album", ColAlbum},
    {"Artist", ColArtist},
    {"CD", ColDisc},
    {"Genre1", ColGenre1},
    {"Genre2", ColGenre2},
    {"Genre3", ColGenre3},
    {"Size", ColSize},
    {"Track", ColTrack},
}};

// Start-up: the grid's columns and widths rebuilt from the settings. A View
// item is checked exactly when columns.Shown(its column).
void BuildColumnLayout(TrackGrid& grid, ColumnIndex& columns, const IniFile& ini);

// Checked state of the View items by logical column (index 2 to 9 used).
using ViewChecks = std::array<bool, 10>;
ViewChecks ViewChecksOf(const ColumnIndex& columns);

// A View item chosen: the widths of the shown columns are saved to their Col
// keys, then the columns after Path are rebuilt from the checks in logical
// order, each with its saved width. The caller then writes the headers and
// reloads the grid with the current sort. A failing write throws and leaves
// the layout as it was.
void ApplyViewChecks(TrackGrid& grid, ColumnIndex& columns, IniFile& ini, const ViewChecks& checks);
// The same for one item turned over; returns the new checks for the menu.
ViewChecks ToggleColumn(TrackGrid& grid, ColumnIndex& columns, IniFile& ini, int logicalColumn);

// Close: VisibleN for all nine columns and ColN for the shown ones.
void SaveColumnLayout(const TrackGrid& grid, const ColumnIndex& columns, IniFile& ini);
