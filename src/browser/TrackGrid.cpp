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
    cells_.resize(count, std::vector<QString>(MaxCols));
    if (row_ >= count)
        row_ = count - 1;
    if (Notify())
        listener_->GridReset();
}

const QString& TrackGrid::Cell(int col, int row) const
{
    static const QString empty;
    if (row < 0 || row >= RowCount() || col < 0 || col >= MaxCols)
        return empty;
    return cells_[row][col];
}

void TrackGrid::SetCell(int col, int row, const QString& text)
{
    if (row < 0 || col < 0 || col >= MaxCols)
        return;
    if (row >= RowCount())
        SetRowCount(row + 1);
    cells_[row][col] = text;
    if (Notify())
        listener_->CellChanged(col, row);
}

int TrackGrid::AppendRow()
{
    cells_.emplace_back(MaxCols);
    const int row = RowCount() - 1;
    if (Notify())
        listener_->RowsAppended(row, row);
    return row;
}

void TrackGrid::RemoveRow(int row)
{
    if (row < 1 || row >= RowCount() || RowCount() <= 2)
        return;
    cells_.erase(cells_.begin() + row);
    if (row_ >= RowCount())
        row_ = RowCount() - 1;
    if (Notify())
        listener_->RowRemoved(row);
}

int TrackGrid::ColWidth(int col) const
{
    return col >= 0 && col < MaxCols ? widths_[col] : DefaultColWidth;
}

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
    if (updating_ > 0 && --updating_ == 0 && listener_)
        listener_->GridReset();
}
