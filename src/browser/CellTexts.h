#pragma once

#include <QString>
#include <array>
#include <memory>
#include <vector>

// The texts of a grid's cells, each held once however many cells show it and
// addressed by a number, so that a cell costs four bytes beside its text. A
// text counts the cells that show it and goes when the last of them lets it
// go. Number 0 is the empty text, which every cell has to begin with. A text
// may carry a value beside it (a Size text its kilobytes), so that what a
// cell shows is never read back into a value.
class CellTexts {
public:
    using Id = quint32;
    using Value = quint32;
    static constexpr Value NoValue = 0xffffffff;

    CellTexts();

    const QString& Text(Id id) const { return chunks_[id >> ChunkBits][id & ChunkMask].Text; }
    Value ValueOf(Id id) const { return chunks_[id >> ChunkBits][id & ChunkMask].Carried; }
    // A text that no cell shows yet: it stays until a cell that took it lets
    // it go, or the texts are moved to a fresh store.
    Id Add(QString text, Value value = NoValue);
    // The number of a one-character text without a value that some cell
    // shows already, else a new one (blanks repeat on every row).
    Id Share(const QString& text);
    void Use(Id id)
    {
        if (id)
            ++Entry(id).Uses;
    }
    void Release(Id id);

    // Whether most numbers handed out are free again, so that moving the
    // texts in use into a fresh store is worth it.
    bool Wasteful() const { return size_ > ChunkSize && live_ * 4 < size_; }
    size_t Size() const { return size_; }

private:
    static constexpr int ChunkBits = 12;
    static constexpr Id ChunkSize = Id(1) << ChunkBits;
    static constexpr Id ChunkMask = ChunkSize - 1;
    struct Slot {
        QString Text;
        quint32 Uses = 0;  // cells showing the text; for a free slot the next free number
        Value Carried = NoValue;
    };
    Slot& Entry(Id id) { return chunks_[id >> ChunkBits][id & ChunkMask]; }

    std::vector<std::unique_ptr<Slot[]>> chunks_;  // never move, so a text's reference stays good
    size_t size_ = 0;                              // numbers handed out, 0 included
    size_t live_ = 0;                              // of those, not free
    Id free_ = 0;                                  // the first free number; 0 for none
    std::array<Id, 256> oneChar_{};                // the Latin-1 one-character texts shown, by character
};
