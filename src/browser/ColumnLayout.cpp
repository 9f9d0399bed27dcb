/*
 * Turns the stored column positions and widths into grid columns and back. The ColumnIndex ties
 * both sides together: a rebuild numbers the shown columns from left to right, and hidden ones get
 * n + 10. Widths pass through the settings on each rebuild, so they have to be written before
 * columns are dropped.
 */
#include "browser/ColumnLayout.h"

#include "platform/IniFile.h"

namespace {

const QString Section = QStringLiteral("Settings");

// A stored position outside the grid's cells would make the column's values
// land on the mark column or nowhere; such a number counts as unset.
int StoredIndex(const IniFile& ini, int n)
{
    const int value = ini.ReadInteger(Section, VisibleKey(n), n);
    return value >= 1 && value < TrackGrid::MaxCols ? value : n;
}

int AddColumn(TrackGrid& grid, int width)
{
    const int col = grid.ColCount();
    grid.SetColCount(col + 1);
    grid.SetColWidth(col, width);
    return col;
}

void SaveShownWidths(const TrackGrid& grid, const ColumnIndex& columns, IniFile& ini)
{
    for (int n = 1; n <= 9; ++n)
        if (columns.Shown(n))
            ini.WriteInteger(Section, ColKey(n), grid.ColWidth(columns[n]));
}

}  // namespace

QString VisibleKey(int n) { return QStringLiteral("Visible%1").arg(n); }
QString ColKey(int n) { return QStringLiteral("Col%1").arg(n); }

void BuildColumnLayout(TrackGrid& grid, ColumnIndex& columns, const IniFile& ini)
{
    grid.BeginUpdate();
    grid.SetColCount(1);
    grid.SetColWidth(0, TrackGrid::MarkColWidth);
    for (int n = 1; n <= 9; ++n) {
        columns[n] = StoredIndex(ini, n);
        // Columns are added in logical order, the order in which ApplyViewChecks numbers them, so
        // a stored position meets its own width.
        if (columns.Shown(n))
            AddColumn(grid, ini.ReadInteger(Section, ColKey(n), DefaultColumnWidth));
    }
    grid.EndUpdate();
}

ViewChecks ViewChecksOf(const ColumnIndex& columns)
{
    ViewChecks checks{};
    for (int n = 1; n <= 9; ++n)
        checks[n] = columns.Shown(n);
    return checks;
}

void ApplyViewChecks(TrackGrid& grid, ColumnIndex& columns, IniFile& ini, const ViewChecks& checks)
{
    // Has to run before the columns are cut: the loop below reads these widths back from ini.
    SaveShownWidths(grid, columns, ini);
    grid.BeginUpdate();
    // Keeps the mark column and Path, so the first checked column becomes 2. With only Album and
    // Size checked, Album gets 2, Size 3 and Track 12; the check for Path is not read.
    grid.SetColCount(2);
    columns[ColPath] = 1;
    for (int n = ColTrack; n <= ColDisc; ++n)
        columns[n] = checks[n] ? AddColumn(grid, ini.ReadInteger(Section, ColKey(n), DefaultColumnWidth)) : n + 10;
    grid.EndUpdate();
}

ViewChecks ToggleColumn(TrackGrid& grid, ColumnIndex& columns, IniFile& ini, int logicalColumn)
{
    ViewChecks checks = ViewChecksOf(columns);
    // Path or a number out of range flips nothing, yet the layout is still rebuilt.
    if (logicalColumn >= ColTrack && logicalColumn <= ColDisc)
        checks[logicalColumn] = !checks[logicalColumn];
    ApplyViewChecks(grid, columns, ini, checks);
    return checks;
}

void SaveColumnLayout(const TrackGrid& grid, const ColumnIndex& columns, IniFile& ini)
{
    for (int n = 1; n <= 9; ++n)
        ini.WriteInteger(Section, VisibleKey(n), columns[n]);
    SaveShownWidths(grid, columns, ini);
}
