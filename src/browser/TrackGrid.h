#pragma once

#include "browser/CellPool.h"

#include <QString>
#include <array>
#include <vector>

// The catalogue as the other commands see it: a string grid of cells
// addressed by column and row. Row 0 is the header; column 0 is the mark
// column. Every row has MaxCols cells whatever ColCount says, so the values
// of hidden columns stay parked beyond the shown ones (at n + 10). A row
// stores its cells only up to its last one that was ever given text, so
// empty parked cells cost nothing. A cell holds the number of its text, and
// a text shown in many cells is held once. A track row also knows its
// catalogue row (the rowid), by which a command reaches the track's file.
// A row's mark is a flag of the row; its cell in the mark column only shows
// it ("*" marked, " " not).
class TrackGrid {
public:
    static constexpr int MaxCols = 20;
    static constexpr int MarkColWidth = 21;
    static constexpr int DefaultColWidth = 64;

    // Observers of changes, so that a view can follow the data.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void GridReset() = 0;  // rows or columns changed wholesale
        virtual void RowsAppended(int first, int last) = 0;
        virtual void RowRemoved(int row) = 0;
        virtual void CellChanged(int col, int row) = 0;
        virtual void ColWidthChanged(int col) = 0;
        virtual void CurrentRowChanged(int row) = 0;
    };

    TrackGrid();

    int ColCount() const { return colCount_; }
    void SetColCount(int count);  // 1 to MaxCols; widths of new columns are the default
    int RowCount() const { return int(rows_.size()); }
    void SetRowCount(int count);  // new rows are empty; cut rows are gone

    // Inline: every scan of the grid (find, selection, status, listing) reads
    // cells in tight loops.
    const QString& Cell(int col, int row) const
    {
        if (row < 0 || row >= RowCount())
            return texts_.Text(0);
        const RowCells& r = rows_[row];
        if (unsigned(col) - 1 < r.Size)  // columns 1 to Size
            return texts_.Text(r.Cells[col - 1]);
        if (col != 0)
            return texts_.Text(0);
        return row == 0 ? corner_ : r.Flags & MarkedFlag ? markedText_ : unmarkedText_;
    }
    // Into the mark column of a body row, a text beginning with "*" marks
    // the row and any other unmarks it.
    void SetCell(int col, int row, const QString& text);

    bool Marked(int row) const { return row >= 1 && row < RowCount() && (rows_[row].Flags & MarkedFlag); }
    // Inline: a selection command sets every row, most of them as they are.
    void SetMarked(int row, bool marked)
    {
        if (Marked(row) != marked)
            FlipMark(row);
    }

    // For a load that puts one text into many cells: AddText stores it once
    // and SetCellText shows it. The number stays good until the next
    // SetRowCount or RemoveRow; 0 is the empty text. A text may carry a value
    // (a Size text its kilobytes), which CellValue gives back.
    using TextId = CellTexts::Id;
    using Value = CellTexts::Value;
    static constexpr Value NoValue = CellTexts::NoValue;
    TextId AddText(QString text, Value value = NoValue)
    {
        return text.isEmpty() ? 0 : texts_.Add(std::move(text), value);
    }
    void SetCellText(int col, int row, TextId text);
    Value CellValue(int col, int row) const
    {
        if (row < 0 || row >= RowCount() || col < 1 || col > rows_[row].Size)
            return NoValue;
        return texts_.ValueOf(rows_[row].Cells[col - 1]);
    }
    // Asks the memory for a row's cells ahead of a read of them.
    void PrefetchRow(int row) const
    {
        if (row >= 0 && row < RowCount())
            __builtin_prefetch(rows_[row].Cells);
    }
    // Appends one empty row and returns its index.
    int AppendRow();
    // Appends a copy of another grid's row: every cell (the mark and the
    // values of hidden columns included), the values beside their texts and
    // its track.
    int AppendRowFrom(const TrackGrid& from, int row);
    void RemoveRow(int row);

    // The catalogue row of a track row; 0 for the root row, folder rows and
    // rows made by hand.
    qint64 TrackId(int row) const
    {
        if (row < 0 || row >= RowCount())
            return 0;
        const RowCells& r = rows_[row];
        const quint64 packed = quint64(r.TrackHigh) << 32 | r.TrackLow;
        return packed < FarTrack ? qint64(packed) : farTracks_[packed - FarTrack];
    }
    void SetTrackId(int row, qint64 id);

    int ColWidth(int col) const;
    void SetColWidth(int col, int width);

    int Row() const { return row_; }  // the current row
    void SetRow(int row);

    int FixedRows() const { return 1; }
    int FixedCols() const { return 1; }

    // Suspends change notices while the grid is rebuilt; one reset at the end.
    void BeginUpdate();
    void EndUpdate();

    void SetListener(Listener* listener) { listener_ = listener; }

private:
    bool Notify() const { return listener_ && updating_ == 0; }

    // Sixteen bytes a row beside its cells: a catalogue rowid below 2^47
    // (every one that the catalogue hands out in practice) is held in the row
    // itself, a larger or negative one in farTracks_. The cells begin at
    // column 1; the mark column is the row's flag.
    static constexpr quint64 FarTrack = quint64(1) << 47;
    static constexpr quint8 MarkedFlag = 1;
    struct RowCells {
        TextId* Cells = nullptr;  // columns 1 to Size, in pool_
        quint32 TrackLow = 0;     // the track's packed rowid, see TrackId
        quint16 TrackHigh = 0;
        quint8 Size = 0;  // cells held; the others are empty
        quint8 Flags = 0;
    };
    static_assert(sizeof(RowCells) == 16);
    void PackTrack(RowCells& r, qint64 id);
    void FlipMark(int row);
    TextId& CellToWrite(int col, int row);
    void Place(int col, int row, TextId text);
    // The text for a cell copied from another grid, shared with the cell
    // above it where that holds the same text and value.
    TextId CopiedText(int col, const QString& text, Value value);
    void ReleaseRow(RowCells& r);
    void CompactIfWasteful();
    void MoveToFreshStores();

    CellTexts texts_;
    QString corner_;  // the header row's mark column
    const QString markedText_ = QStringLiteral("*");
    const QString unmarkedText_ = QStringLiteral(" ");
    std::array<TextId, MaxCols> lastSet_{};  // by column, the text SetCell gave last
    CellPool pool_;
    std::vector<RowCells> rows_;
    std::vector<qint64> farTracks_;
    std::vector<int> widths_;
    int colCount_ = 1;
    int row_ = 1;
    int updating_ = 0;
    Listener* listener_ = nullptr;
};
