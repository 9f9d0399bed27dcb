/*
 * Decides which rows are tracks, totals the marked ones for the status text and changes marks in
 * bulk or at random. A non-empty Disc cell makes a track row, and the marking loops here rely on
 * that test to leave folder and header rows alone. RandomSelect gathers candidate rows, lets
 * ChooseFront shuffle part of them, and writes marks only once the choice is complete.
 */
#include "browser/Selection.h"

#include "catalog/DiscNames.h"
#include "catalog/StoredSize.h"
#include "platform/Ui.h"

#include <vector>

namespace {

// Picks k of the items uniformly (a partial Fisher-Yates shuffle) and moves
// them to the front.
void ChooseFront(std::vector<int>& items, int k, std::mt19937& rng)
{
    const int n = int(items.size());
    // Position i draws from i to n - 1, itself included, so an item may stay where it is; leaving
    // i out would skew the odds. The last item has nothing left to swap with.
    for (int i = 0; i < k && i < n - 1; ++i) {
        std::uniform_int_distribution<int> pick(i, n - 1);
        std::swap(items[i], items[pick(rng)]);
    }
}

}  // namespace

bool IsTrackRow(const TrackGrid& grid, const ColumnIndex& columns, int row)
{
    return row >= 1 && !grid.Cell(columns[LogicalColumn::Disc], row).isEmpty();
}

bool IsLocalRow(const TrackGrid& grid, const ColumnIndex& columns, int row)
{
    return IsLocalDiscName(grid.Cell(columns[LogicalColumn::Disc], row));
}

std::optional<qint64> RowSizeKb(const TrackGrid& grid, const ColumnIndex& columns, int row)
{
    const int col = columns[LogicalColumn::Size];
    const TrackGrid::Value value = grid.CellValue(col, row);
    if (value == TrackGrid::NoValue)
        return StoredSizeKb(grid.Cell(col, row));  // "N/A", or too large to carry
    return qint64(value);
}

QString SelectionStatusText(const TrackGrid& grid, const ColumnIndex& columns)
{
    qint64 count = 0;
    qint64 totalKb = 0;
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (!IsMarked(grid, row))
            continue;
        ++count;
        // A marked row without a size still counts but adds nothing: rows of 300 Kb and "N/A" give
        // "2 Tracks Selected (300 Kb)".
        totalKb += RowSizeKb(grid, columns, row).value_or(0);
    }
    if (count == 0)
        return QStringLiteral("No Tracks Selected");
    const QString total = QStringLiteral(" (%1 Kb)").arg(totalKb);
    if (count == 1)
        return QStringLiteral("1 Track Selected") + total;
    return QStringLiteral("%1 Tracks Selected").arg(count) + total;
}

void ApplySelectCommand(TrackGrid& grid, const ColumnIndex& columns, SelectCommand command)
{
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (!IsTrackRow(grid, columns, row))
            continue;
        switch (command) {
        case SelectCommand::All:
            SetMarked(grid, row, true);
            break;
        case SelectCommand::None:
            SetMarked(grid, row, false);
            break;
        case SelectCommand::Invert:
            SetMarked(grid, row, !IsMarked(grid, row));
            break;
        }
    }
}

std::optional<int> AskRandomCount(Ui& ui)
{
    const std::optional<QString> answer =
        ui.InputBox(QStringLiteral("Random Selection..."),
                    QStringLiteral("Please select the number of tracks to select"), QStringLiteral("10"));
    if (!answer)
        return std::nullopt;
    bool ok = false;
    // Negative numbers pass as valid answers; RandomSelect takes them as 0.
    const int value = answer->trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

bool RandomSelect(TrackGrid& grid, const ColumnIndex& columns, int wanted, bool localOnly, Ui& ui, std::mt19937& rng)
{
    std::vector<int> candidates;
    const int discCol = columns[LogicalColumn::Disc];
    for (int row = 1; row < grid.RowCount(); ++row) {
        const QString& disc = grid.Cell(discCol, row);
        if (!disc.isEmpty() && (!localOnly || IsLocalDiscName(disc)))
            candidates.push_back(row);
    }
    const int c = int(candidates.size());
    // Checked before any mark is written, so a refusal leaves the selection as it was.
    if (c < wanted) {
        ui.Message(Ui::Kind::Warning, QStringLiteral("Insufficient tracks available"), Ui::Ok);
        return false;
    }

    // Every track row starts unmarked; the chosen candidates are marked
    // after. Marking is done last so a row's cell changes at most twice.
    std::vector<char> chosen(grid.RowCount(), 0);
    // From here keep lies between 0 and c, since larger requests have already returned.
    const int keep = std::max(wanted, 0);
    if (keep == c) {
        for (int row : candidates)
            chosen[row] = 1;
    } else if (keep > 0) {
        // Drawing the smaller side keeps the work at min(w, c - w) swaps;
        // either way every w-subset of the candidates is equally likely.
        const bool drawMarked = keep <= c - keep;
        // With c = 10 and keep = 8, drawMarked is false and 2 rows are drawn; those two stay
        // unmarked and the other eight are chosen.
        const int draws = drawMarked ? keep : c - keep;
        ChooseFront(candidates, draws, rng);
        for (int i = 0; i < c; ++i)
            if ((i < draws) == drawMarked)
                chosen[candidates[i]] = 1;
    }
    // Covers every track row, not just the candidates, so with localOnly the marks on other discs
    // are cleared as well.
    for (int row = 1; row < grid.RowCount(); ++row)
        if (IsTrackRow(grid, columns, row))
            SetMarked(grid, row, chosen[row] != 0);
    return true;
}
