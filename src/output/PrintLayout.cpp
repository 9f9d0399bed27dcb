/*
 * Turns the grid into drawing steps for a printed table without touching a printer. The
 * constructor fixes the rows per page, the column scale and the text positions once; PageCount and
 * Page then work from these, so the columns stand at the same place on every page.
 */
#include "output/PrintLayout.h"

#include "browser/RowKey.h"
#include "browser/TrackGrid.h"
#include "platform/Rounding.h"

#include <algorithm>

namespace {

const QString Lead = QStringLiteral("  ");
constexpr int FirstTableLine = 3;
constexpr int TextInset = 4;

}  // namespace

PrintLayout::PrintLayout(const PrintSource& source, const PageMetrics& metrics) : source_(source), metrics_(metrics)
{
    const TrackGrid& grid = *source_.Grid;
    metrics_.LineHeight = std::max(1, metrics_.LineHeight);
    linesPerPage_ = metrics_.PageHeight / metrics_.LineHeight;
    rowsPerPage_ = std::max(1, linesPerPage_ - FirstTableLine);
    // The height of the caption band: a line height of 20 gives 30, so AddHeader rules the band
    // from y 20 to 50 and puts the captions at 20 + (30 - 20) / 2 = 25.
    h_ = RoundHalfEven(metrics_.LineHeight * 1.5);

    int total = 0;
    for (int col = 1; col < grid.ColCount(); ++col) {
        cols_.push_back(col);
        total += grid.ColWidth(col);
    }
    // Column widths adding up to 0 keep scale 1, which avoids a division by zero. Widths 100 and
    // 300 on a page 800 wide give scale 2 and text edges at 4 and 204.
    scale_ = total > 0 ? double(metrics_.PageWidth) / total : 1.0;
    int x = TextInset;
    for (const int col : cols_) {
        x_.push_back(x);
        x += RoundHalfEven(grid.ColWidth(col) * scale_);
    }
}

int PrintLayout::PageCount() const
{
    const int rows = source_.Grid->RowCount() - 1;
    // Rounds up: 9 rows at 4 a page give (9 + 3) / 4 = 3 pages. A grid without rows still gets one
    // page, with the header alone.
    return std::max(1, (rows + rowsPerPage_ - 1) / rowsPerPage_);
}

QStringList PrintLayout::RowTexts(int row) const
{
    const TrackGrid& grid = *source_.Grid;
    const ColumnIndex& columns = *source_.Columns;
    QStringList texts;
    texts.reserve(int(cols_.size()));
    for (const int col : cols_) {
        const QString& cell = grid.Cell(col, row);
        if (col == columns[LogicalColumn::Path]) {
            QString node = SplitRowKey(cell).NodeText;
            if (node.isEmpty() && source_.IsTrackGrid)
                node = QStringLiteral("<Root>");
            texts << node;
        } else if (col == columns[LogicalColumn::Track]) {
            texts << cell.mid(1);  // without the type code
        } else {
            texts << cell;
        }
    }
    return texts;
}

void PrintLayout::AddHeader(PrintPage& page) const
{
    const int lh = metrics_.LineHeight;
    const int width = metrics_.PageWidth;
    const int height = metrics_.PageHeight;
    page.push_back(PrintStep::TextAt(TextInset, 0, source_.CatalogName));
    page.push_back(PrintStep::Rule(0, lh, width, lh));
    page.push_back(PrintStep::Rule(0, lh + h_, width, lh + h_));
    const int captionY = lh + (h_ - lh) / 2;
    for (std::size_t k = 0; k < cols_.size(); ++k) {
        page.push_back(PrintStep::Rule(x_[k] - TextInset, 2 * lh, x_[k] - TextInset, height));
        page.push_back(PrintStep::TextAt(x_[k], captionY, Lead + source_.Grid->Cell(cols_[k], 0)));
    }
    // One pixel in from the width, so the closing rule still falls on the page.
    page.push_back(PrintStep::Rule(width - 1, lh, width - 1, height));
}

PrintPage PrintLayout::Page(int index) const
{
    PrintPage page;
    AddHeader(page);
    // Pages count from 0: with 4 rows a page, page 1 starts at grid row 5.
    const int first = 1 + index * rowsPerPage_;
    const int last = std::min(source_.Grid->RowCount() - 1, first + rowsPerPage_ - 1);
    page.reserve(page.size() + std::size_t(std::max(0, last - first + 1)) * cols_.size());
    int line = FirstTableLine;
    for (int row = first; row <= last; ++row, ++line) {
        const int y = metrics_.LineHeight * line;
        const QStringList texts = RowTexts(row);
        for (std::size_t k = 0; k < cols_.size(); ++k)
            page.push_back(PrintStep::TextAt(x_[k], y, Lead + texts[int(k)]));
    }
    return page;
}
