/*
 * Turns the layout settings into grid columns and back, with ColumnIndex as the link: an index up
 * to 10 is a shown column, a higher one a parked column. Start-up takes the indexes from VisibleN,
 * while a change of the checks numbers the shown columns afresh. Both append columns in logical
 * order with the widths stored under ColN.
 */
#include "browser/ColumnLayout.h"

#include "platform/IniFile.h"

namespace {

const QString Section = QStringLiteral("Settings");

// A stored position outside the grid's cells would make the column's values
// land on the mark column or nowhere; such a number counts as unset.
int StoredIndex(const IniFile& ini, LogicalColumn column)
{
    const int n = ColumnNumber(column);
    const int value = ini.ReadInteger(Section, VisibleKey(n), n);
    // A missing or out-of-range VisibleN gives n itself, so empty settings show all nine columns
    // in logical order.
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
    // A parked index, such as 18 for Size, is no grid column; skipping it keeps the stored width
    // for when the column is shown again.
    for (const LogicalColumn column : LogicalColumns)
        if (columns.Shown(column))
            ini.WriteInteger(Section, ColKey(ColumnNumber(column)), grid.ColWidth(columns[column]));
}

}  // namespace

QString VisibleKey(int n) { return QStringLiteral("Visible%1").arg(n); }
QString ColKey(int n) { return QStringLiteral("Col%1").arg(n); }

void BuildColumnLayout(TrackGrid& grid, ColumnIndex& columns, const IniFile& ini)
{
    grid.BeginUpdate();
    grid.SetColCount(1);
    grid.SetColWidth(0, TrackGrid::MarkColWidth);
    for (const LogicalColumn column : LogicalColumns) {
        columns[column] = StoredIndex(ini, column);
        if (columns.Shown(column))
            AddColumn(grid, ini.ReadInteger(Section, ColKey(ColumnNumber(column)), DefaultColumnWidth));
    }
    grid.EndUpdate();
}

ViewChecks ViewChecksOf(const ColumnIndex& columns)
{
    ViewChecks checks{};
    for (const LogicalColumn column : LogicalColumns)
        checks[std::size_t(ColumnNumber(column))] = columns.Shown(column);
    return checks;
}

void ApplyViewChecks(TrackGrid& grid, ColumnIndex& columns, IniFile& ini, const ViewChecks& checks)
{
    // Comes before the rebuild, which drops these columns and reads their widths back from ini.
    SaveShownWidths(grid, columns, ini);
    grid.BeginUpdate();
    // Column 0 holds the marks and 1 is Path, whatever its check says, so appended columns begin
    // at 2.
    grid.SetColCount(2);
    columns[LogicalColumn::Path] = 1;
    for (const LogicalColumn column : LogicalColumns) {
        if (column == LogicalColumn::Path)
            continue;
        const int n = ColumnNumber(column);
        // With only Track and Size checked, Track gets 2, Size gets 3 and Album is parked at 13.
        columns[column] = checks[std::size_t(n)]
                              ? AddColumn(grid, ini.ReadInteger(Section, ColKey(n), DefaultColumnWidth))
                              : ColumnIndex::ParkedAt(column);
    }
    grid.EndUpdate();
}

ViewChecks ToggleColumn(TrackGrid& grid, ColumnIndex& columns, IniFile& ini, LogicalColumn column)
{
    ViewChecks checks = ViewChecksOf(columns);
    // Path cannot be turned off; asking for it still saves the widths and rebuilds.
    if (column != LogicalColumn::Path)
        checks[std::size_t(ColumnNumber(column))] = !checks[std::size_t(ColumnNumber(column))];
    ApplyViewChecks(grid, columns, ini, checks);
    return checks;
}

void SaveColumnLayout(const TrackGrid& grid, const ColumnIndex& columns, IniFile& ini)
{
    for (const LogicalColumn column : LogicalColumns)
        ini.WriteInteger(Section, VisibleKey(ColumnNumber(column)), columns[column]);
    SaveShownWidths(grid, columns, ini);
}
