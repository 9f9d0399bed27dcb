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
    {"Album", LogicalColumn::Album},
    {"Artist", LogicalColumn::Artist},
    {"CD", LogicalColumn::Disc},
    {"Genre1", LogicalColumn::Genre1},
    {"Genre2", LogicalColumn::Genre2},
    {"Genre3", LogicalColumn::Genre3},
    {"Size", LogicalColumn::Size},
    {"Track", LogicalColumn::Track},
}};

// Start-up: the grid's columns and widths rebuilt from the settings. A View
// item is checked exactly when columns.Shown(its column).
void BuildColumnLayout(TrackGrid& grid, ColumnIndex& columns, const IniFile& ini);

// Checked state of the View items by logical column number (2 to 9 used).
using ViewChecks = std::array<bool, 10>;
ViewChecks ViewChecksOf(const ColumnIndex& columns);

// A View item chosen: the widths of the shown columns are saved to their Col
// keys, then the columns after Path are rebuilt from the checks in logical
// order, each with its saved width. The caller then writes the headers and
// reloads the grid with the current sort. A failing write throws and leaves
// the layout as it was.
void ApplyViewChecks(TrackGrid& grid, ColumnIndex& columns, IniFile& ini, const ViewChecks& checks);
// The same for one item turned over; returns the new checks for the menu.
ViewChecks ToggleColumn(TrackGrid& grid, ColumnIndex& columns, IniFile& ini, LogicalColumn column);

// Close: VisibleN for all nine columns and ColN for the shown ones.
void SaveColumnLayout(const TrackGrid& grid, const ColumnIndex& columns, IniFile& ini);
