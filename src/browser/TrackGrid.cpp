/*
 * Keeps each row as a small record whose cells are numbers of texts held in texts_, in arrays lent
 * by pool_. Body cell writes end in Place, which adds missing rows, swaps the text numbers and
 * tells the listener. Cutting rows gives their cells back and may move everything to fresh stores,
 * which renumbers the texts. Between BeginUpdate and EndUpdate the listener hears nothing until
 * the final reset.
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
    // Shrinking leaves cells and widths alone; a column shown again gets the default width but
    // still has its cells.
    for (int c = colCount_; c < count; ++c)
        widths_[c] = DefaultColWidth;
    colCount_ = count;
    if (Notify())
        listener_->GridReset();
}

void TrackGrid::SetRowCount(int count)
{
    count = std::max(count, 1);
    // With 1000 rows, a cut to 249 goes this way (996 < 1000), while a cut to 250 releases row by
    // row.
    if (size_t(count) * 4 < rows_.size()) {
        // Most rows go (a reload empties the grid): the rest move to fresh
        // stores, and the old ones go whole.
        rows_.resize(count);
        MoveToFreshStores();
    } else if (size_t(count) < rows_.size()) {
        // RowCells has no destructor, so resize alone would lose the arrays and leave their texts
        // in use.
        for (size_t r = size_t(count); r < rows_.size(); ++r)
            ReleaseRow(rows_[r]);
        rows_.resize(count);
        CompactIfWasteful();
    } else {
        rows_.resize(count);
    }
    if (row_ >= count)
        row_ = count - 1;
    if (Notify())
        listener_->GridReset();
}

// The row's entry in farTracks_, if it has one, stays until MoveToFreshStores rebuilds that list.
void TrackGrid::ReleaseRow(RowCells& r)
{
    if (r.Cells) {
        for (int c = 0; c < r.Size; ++c)
            texts_.Release(r.Cells[c]);
        pool_.Give(r.Cells, r.Size);
    }
    r = RowCells();
}

void TrackGrid::CompactIfWasteful()
{
    if (texts_.Wasteful() || pool_.Wasteful())
        MoveToFreshStores();
}

void TrackGrid::MoveToFreshStores()
{
    // The texts in use move in the order the rows show them, so that a scan
    // of the rows reads the texts in order too.
    CellTexts texts;
    CellPool pool;
    // Maps old text numbers to new ones. 0 means not moved yet, and the empty text, number 0,
    // stays 0.
    std::vector<TextId> moved(texts_.Size(), 0);
    std::vector<qint64> far;
    // PackTrack refills the emptied list from the rows that remain, so entries of removed rows
    // drop out and the others are renumbered.
    far.swap(farTracks_);
    for (RowCells& r : rows_) {
        if (r.TrackHigh >= FarTrack >> 32)
            PackTrack(r, far[(quint64(r.TrackHigh) << 32 | r.TrackLow) - FarTrack]);
        if (!r.Cells)
            continue;
        TextId* cells = pool.Take(r.Size);
        for (int c = 0; c < r.Size; ++c) {
            const TextId id = r.Cells[c];
            if (id && !moved[id])
                moved[id] = texts.Add(texts_.Text(id), texts_.ValueOf(id));
            cells[c] = moved[id];
            // One Use per cell, as in Place, so that later Release calls balance.
            texts.Use(cells[c]);
        }
        r.Cells = cells;
    }
    texts_ = std::move(texts);
    pool_ = std::move(pool);
    // These numbers belong to the old store and could name other texts in the new one.
    lastSet_.fill(0);
}

TrackGrid::TextId& TrackGrid::CellToWrite(int col, int row)
{
    RowCells& r = rows_[row];
    // With 10 columns shown, a first write to column 3 takes 9 cells; a later write to column 15
    // takes 15 and copies the 9 over.
    if (col > r.Size) {
        // Room for every shown column at once, so a row filled from left to
        // right, or in any order, is allocated once.
        const int size = std::min(std::max(col, colCount_ - 1), int(MaxCols) - 1);
        TextId* cells = pool_.Take(size);
        if (r.Cells) {
            std::copy(r.Cells, r.Cells + r.Size, cells);
            pool_.Give(r.Cells, r.Size);
        }
        r.Cells = cells;
        r.Size = quint8(size);
    }
    return r.Cells[col - 1];
}

void TrackGrid::Place(int col, int row, TextId text)
{
    if (row >= RowCount())
        SetRowCount(row + 1);
    if (col == 0) {
        SetMarked(row, texts_.Text(text).startsWith(u'*'));
        return;
    }
    // An empty text beyond the stored cells needs no room, as such a cell already reads as empty.
    if (col <= rows_[row].Size || text) {
        TextId& cell = CellToWrite(col, row);
        // Use comes before Release, so rewriting a cell with its own text never drops that text's
        // last use.
        texts_.Use(text);
        texts_.Release(cell);
        cell = text;
    }
    if (Notify())
        listener_->CellChanged(col, row);
}

void TrackGrid::SetCell(int col, int row, const QString& text)
{
    if (row < 0 || col < 0 || col >= MaxCols)
        return;
    // The row must exist before it is marked, because FlipMark ignores rows out of range.
    if (row >= RowCount())
        SetRowCount(row + 1);
    if (col == 0) {
        if (row == 0)
            corner_ = text;
        else
            SetMarked(row, text.startsWith(u'*'));
        if (row == 0 && Notify())
            listener_->CellChanged(col, row);
        return;
    }
    // A text copied from another grid cell by cell (a search's results)
    // shares its characters with the cell above it more often than not.
    TextId id = 0;
    if (!text.isEmpty()) {
        TextId& last = lastSet_[col];
        const QString& known = texts_.Text(last);
        // The same character pointer and length prove the texts equal without reading them;
        // anything else goes through Share.
        if (!last || known.constData() != text.constData() || known.size() != text.size())
            last = texts_.Share(text);
        id = last;
    }
    Place(col, row, id);
}

void TrackGrid::SetCellText(int col, int row, TextId text)
{
    if (row < 0 || col < 0 || col >= MaxCols)
        return;
    Place(col, row, text);
}

void TrackGrid::PackTrack(RowCells& r, qint64 id)
{
    // With farTracks_ empty, id -1 packs to 2^47: TrackHigh 32768, TrackLow 0. TrackId subtracts
    // FarTrack and reads entry 0.
    quint64 packed = quint64(id);
    if (id < 0 || packed >= FarTrack) {
        packed = FarTrack + farTracks_.size();
        farTracks_.push_back(id);
    }
    r.TrackLow = quint32(packed);
    r.TrackHigh = quint16(packed >> 32);
}

void TrackGrid::SetTrackId(int row, qint64 id)
{
    if (row >= 0 && row < RowCount())
        PackTrack(rows_[row], id);
}

void TrackGrid::FlipMark(int row)
{
    if (row < 1 || row >= RowCount())
        return;
    rows_[row].Flags ^= MarkedFlag;
    if (Notify())
        listener_->CellChanged(0, row);
}

TrackGrid::TextId TrackGrid::CopiedText(int col, const QString& text, Value value)
{
    TextId& last = lastSet_[col];
    const QString& known = texts_.Text(last);
    // The value must match too, since CellValue reads it from the text's entry, not from the cell.
    if (!last || known.constData() != text.constData() || known.size() != text.size() || texts_.ValueOf(last) != value)
        last = value == NoValue ? texts_.Share(text) : texts_.Add(text, value);
    return last;
}

int TrackGrid::AppendRowFrom(const TrackGrid& from, int row)
{
    const int to = AppendRow();
    // A missing source row still yields a new, empty row, so the returned index is valid.
    if (row < 0 || row >= from.RowCount())
        return to;
    const RowCells& source = from.rows_[row];
    for (int c = 1; c <= source.Size; ++c)
        if (const TextId id = source.Cells[c - 1])
            Place(c, to, CopiedText(c, from.texts_.Text(id), from.texts_.ValueOf(id)));
    rows_[to].Flags = source.Flags;
    SetTrackId(to, from.TrackId(row));
    return to;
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
    // The header and the last remaining body row cannot be removed.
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
    // The inner max keeps the upper bound at 1 or more when only the header exists, as clamp needs
    // ordered bounds.
    row_ = std::clamp(row, 1, std::max(1, RowCount() - 1));
    if (Notify())
        listener_->CurrentRowChanged(row_);
}

void TrackGrid::BeginUpdate() { ++updating_; }

void TrackGrid::EndUpdate()
{
    // Only the outermost EndUpdate acts, and one without a BeginUpdate does nothing. With 800
    // rows, a capacity above 900 is given back.
    if (updating_ > 0 && --updating_ == 0) {
        // A rebuilt grid keeps no spare room for rows it will not get.
        if (rows_.capacity() > rows_.size() + rows_.size() / 8)
            rows_.shrink_to_fit();
        if (listener_)
            listener_->GridReset();
    }
}
