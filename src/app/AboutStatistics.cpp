/*
 * Walks the grid once, counting the rows that name a disc, collecting the disc names in a set and
 * adding up sizes in kilobytes, then turns the totals into lines in display order.
 */
#include "app/AboutStatistics.h"

#include "browser/Selection.h"
#include "browser/TrackGrid.h"
#include "catalog/TextRules.h"

#include <QSet>

std::vector<StatLine> AboutStatistics(const TrackGrid& grid, const ColumnIndex& columns, const QStringList& fileTypes,
                                      const QString& catalogName)
{
    QSet<QString> discs;
    qint64 tracks = 0;
    qint64 kilobytes = 0;
    std::vector<qint64> byType(std::size_t(fileTypes.size()), 0);
    for (int row = 1; row < grid.RowCount(); ++row) {
        const QString& disc = grid.Cell(columns[LogicalColumn::Disc], row);
        if (disc.isEmpty())
            continue;  // the root row and folder rows
        ++tracks;
        discs.insert(CaselessKey(disc));
        const QString& track = grid.Cell(columns[LogicalColumn::Track], row);
        // The track cell's first character is the type code: '2' counts under byType[1]. An empty
        // cell or a non-digit gives 0, which still counts as a track but under no type.
        const int code = track.isEmpty() || track[0] < QLatin1Char('0') || track[0] > QLatin1Char('9')
                             ? 0
                             : track[0].unicode() - '0';
        if (code >= 1 && code <= fileTypes.size())
            ++byType[std::size_t(code - 1)];
        // A row without a readable size adds nothing to the total.
        kilobytes += RowSizeKb(grid, columns, row).value_or(0);
    }

    std::vector<StatLine> lines{
        {QStringLiteral("Catalog"), catalogName},
        {QStringLiteral("Drives/Discs"), QString::number(discs.size())},
        {QStringLiteral("Tracks/Items"), QString::number(tracks)},
    };
    // CDA, MP3, WAV and APP always show; a later kind once the catalogue holds one.
    for (qsizetype i = 0; i < fileTypes.size(); ++i)
        if (i < 4 || byType[std::size_t(i)] != 0)
            lines.push_back({fileTypes[i] + QStringLiteral(" Files"), QString::number(byType[std::size_t(i)])});
    // Divided once, after summing, and rounded down: 2047 kilobytes show as 1 Mb.
    lines.push_back({QStringLiteral("Total Size"), QString::number(kilobytes / 1024) + QStringLiteral(" Mb")});
    return lines;
}
