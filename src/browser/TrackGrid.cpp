/*
 * Keeps each row as a block of cells borrowed from pool_ through a raw pointer, which ReleaseRow
 * must hand back before the row is dropped. SetCell adds rows and widens a row's block as needed,
 * while cutting rows may repack the pool. Changes reach the listener unless an update is open; the
 * outermost EndUpdate then sends one GridReset.
 */
#include "browser/TrackGrid.h"

#include <algorithm>

TrackGrid::TrackGrid() : widths_(MaxCols, DefaultColWidth)
{
    widths_[0] = MarkColWidth;
    SetRowCount(2);
}

void TrackGrid::SetColCount(int count)
{
    count = std::clamp(count, 1, MaxCols);
    for (int c = colCount_; c < count; ++c)
        widths_[c] = DefaultColWidth;
    colCount_ = count;
    if (Notify())
        listener_->GridReset();
}

void TrackGrid::SetRowCount(int count)
{
    count = std::max(count, 1);
    for (size_t r = size_t(count); r < rows_.size(); ++r)
        ReleaseRow(rows_[r]);
    rows_.resize(count);
    CompactIfWasteful();
    if (row_ >= count)
        row_ = count - 1;
    if (Notify())
        listener_->GridReset();
}

void TrackGrid::ReleaseRow(RowCells& r)
{
    if (r.Cells)
        pool_.Give(r.Cells, r.Size);
    r = RowCells();
}

void TrackGrid::CompactIfWasteful()
{
    if (!pool_.Wasteful())
        return;
    // The strings move to new addresses, so a reference obtained from Cell does not survive this.
    // The old pool is replaced only after every row has left it.
    CellPool fresh;
    for (RowCells& r : rows_) {
        if (!r.Cells)
            continue;
        QString* cells = fresh.Take(r.Size);
        for (int c = 0; c < r.Size; ++c)
            cells[c] = std::move(r.Cells[c]);
        r.Cells = cells;
    }
    pool_ = std::move(fresh);
}

const QString& TrackGrid::EmptyCell()
{
    static const QString empty;
    return empty;
}

QString& TrackGrid::CellToWrite(int col, int row)
{
    RowCells& r = rows_[row];
    if (col >= r.Size) {
        // Room for every shown column at once, so a row filled from left to
        // right, or in any order, is allocated once.
        const int size = std::min(std::max(col + 1, colCount_), int(MaxCols));
        QString* cells = pool_.Take(size);
        for (int c = 0; c < r.Size; ++c)
            cells[c] = std::move(r.Cells[c]);
        ReleaseRow(r);
        r.Cells = cells;
        r.Size = size;
    }
    return r.Cells[col];
}

void TrackGrid::SetCell(int col, int row, const QString& text)
{
    if (row < 0 || col < 0 || col >= MaxCols)
        return;
    if (row >= RowCount())
        SetRowCount(row + 1);
    // Empty text past the row's stored cells needs no storage, since Cell already reads as empty
    // there; the notice still goes out.
    if (col < rows_[row].Size || !text.isEmpty())
        CellToWrite(col, row) = text;
    if (Notify())
        listener_->CellChanged(col, row);
}

int TrackGrid::AppendRow()
{
    rows_.emplace_back();
    const int row = RowCount() - 1;
    if (Notify())
        listener_->RowsAppended(row, row);
    return row;
}

void TrackGrid::RemoveRow(int row)
{
    // The header cannot be removed, nor can the last remaining body row.
    if (row < 1 || row >= RowCount() || RowCount() <= 2)
        return;
    ReleaseRow(rows_[row]);
    rows_.erase(rows_.begin() + row);
    CompactIfWasteful();
    if (row_ >= RowCount())
        row_ = RowCount() - 1;
    if (Notify())
        listener_->RowRemoved(row);
}

int TrackGrid::ColWidth(int col) const { return col >= 0 && col < MaxCols ? widths_[col] : DefaultColWidth; }

void TrackGrid::SetColWidth(int col, int width)
{
    if (col < 0 || col >= MaxCols)
        return;
    widths_[col] = std::max(width, 0);
    if (Notify())
        listener_->ColWidthChanged(col);
}

void TrackGrid::SetRow(int row)
{
    row_ = std::clamp(row, 1, std::max(1, RowCount() - 1));
    if (Notify())
        listener_->CurrentRowChanged(row_);
}

void TrackGrid::BeginUpdate() { ++updating_; }

void TrackGrid::EndUpdate()
{
    // Updates nest, and an EndUpdate without a matching BeginUpdate does nothing. Spare room up to
    // an eighth is kept: 800 rows may hold capacity for 900.
    if (updating_ > 0 && --updating_ == 0) {
        // A rebuilt grid keeps no spare room for rows it will not get.
        if (rows_.capacity() > rows_.size() + rows_.size() / 8)
            rows_.shrink_to_fit();
        if (listener_)
            listener_->GridReset();
    }
}
