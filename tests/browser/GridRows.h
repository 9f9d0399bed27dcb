#pragma once

#include "browser/ColumnIndex.h"
#include "browser/RowKey.h"
#include "browser/TrackGrid.h"
#include "catalog/StoredSize.h"

#include <QString>
#include <optional>

// Small grids built cell by cell, in the layout a load leaves behind.
namespace gridrows {

inline void SetupColumns(TrackGrid& grid) { grid.SetColCount(10); }

// A root row at row 1, as every load starts.
inline void Reset(TrackGrid& grid, const ColumnIndex& cols)
{
    grid.SetRowCount(2);
    grid.SetCell(0, 1, QStringLiteral(" "));
    grid.SetCell(cols[LogicalColumn::Path], 1, MakeRowKey(0, 0, 0, QString()));
    grid.SetCell(cols[LogicalColumn::Track], 1, QStringLiteral(" "));
}

inline int AddTrack(TrackGrid& grid, const ColumnIndex& cols, const QString& disc, const QString& size = {},
                    const QString& key = MakeRowKey(1, 1, 1, QString()), const QString& track = QStringLiteral("2Song"))
{
    const int row = grid.AppendRow();
    grid.SetCell(0, row, QStringLiteral(" "));
    grid.SetCell(cols[LogicalColumn::Path], row, key);
    grid.SetCell(cols[LogicalColumn::Track], row, track);
    // A size carries its kilobytes, as a load gives them.
    const std::optional<qint64> kilobytes = StoredSizeKb(size.toUtf8());
    grid.SetCellText(cols[LogicalColumn::Size], row,
                     grid.AddText(size, kilobytes ? TrackGrid::Value(*kilobytes) : TrackGrid::NoValue));
    grid.SetCell(cols[LogicalColumn::Disc], row, disc);
    return row;
}

inline int AddFolder(TrackGrid& grid, const ColumnIndex& cols, const QString& key)
{
    const int row = grid.AppendRow();
    grid.SetCell(0, row, QStringLiteral(" "));
    grid.SetCell(cols[LogicalColumn::Path], row, key);
    grid.SetCell(cols[LogicalColumn::Track], row, QStringLiteral(" "));
    return row;
}

// The five tracks of the path-sort example: one in the disc root, two in
// Music, one in Music\Rock, one in Video\Clips; row 6 is the folder Video.
inline void PathSortExample(TrackGrid& grid, const ColumnIndex& cols)
{
    grid.SetRowCount(2);
    grid.SetCell(0, 1, QStringLiteral(" "));
    grid.SetCell(cols[LogicalColumn::Path], 1, QStringLiteral("00000020000000000"));
    grid.SetCell(cols[LogicalColumn::Track], 1, QStringLiteral(" "));
    const QString disc = QStringLiteral("My CD");
    AddTrack(grid, cols, disc, QStringLiteral(" 10 Kb"), QStringLiteral("51000010000000000"), QStringLiteral("2Intro"));
    AddTrack(grid, cols, disc, QStringLiteral(" 20 Kb"), QStringLiteral("01000030000000001Music"),
             QStringLiteral("2One"));
    AddTrack(grid, cols, disc, QStringLiteral(" 30 Kb"), QStringLiteral("51000010000000003Music"),
             QStringLiteral("3Two"));
    AddTrack(grid, cols, disc, QStringLiteral(" 40 Kb"), QStringLiteral("02000010000000003Rock"),
             QStringLiteral("1Three"));
    AddFolder(grid, cols, QStringLiteral("01000010000000001Video"));
    AddTrack(grid, cols, disc, QStringLiteral(" 50 Kb"), QStringLiteral("02000010000000006Clips"),
             QStringLiteral("4Four"));
}

inline int MarkedCount(const TrackGrid& grid)
{
    int n = 0;
    for (int r = 1; r < grid.RowCount(); ++r)
        n += grid.Cell(0, r).startsWith(QLatin1Char('*'));
    return n;
}

}  // namespace gridrows
