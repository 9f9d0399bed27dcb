/*
 * Hands out numbers for texts, taking freed slots before new ones, and counts uses so that the
 * last Release puts a slot back on the free list.
 */
#include "browser/CellTexts.h"

CellTexts::CellTexts()
{
    chunks_.push_back(std::make_unique<Slot[]>(ChunkSize));
    size_ = 1;
    live_ = 1;
}

CellTexts::Id CellTexts::Add(QString text, Value value)
{
    Id id = free_;
    if (id) {
        // In a free slot Uses links to the next free number, so it is read before the reset below.
        free_ = Entry(id).Uses;
    } else {
        if (size_ == chunks_.size() * ChunkSize)
            chunks_.push_back(std::make_unique<Slot[]>(ChunkSize));
        id = Id(size_++);
    }
    Slot& slot = Entry(id);
    slot.Text = std::move(text);
    slot.Uses = 0;
    slot.Carried = value;
    ++live_;
    return id;
}

CellTexts::Id CellTexts::Share(const QString& text)
{
    if (text.isEmpty())
        return 0;
    if (text.size() != 1 || text[0].unicode() >= oneChar_.size())
        return Add(text);
    Id& known = oneChar_[text[0].unicode()];
    if (!known)
        known = Add(text);
    return known;
}

void CellTexts::Release(Id id)
{
    if (id == 0)
        return;
    Slot& slot = Entry(id);
    if (--slot.Uses > 0)
        return;
    const QString& text = slot.Text;
    // Add can give the same character another number; only the shared one clears the table entry.
    if (text.size() == 1 && text[0].unicode() < oneChar_.size() && oneChar_[text[0].unicode()] == id)
        oneChar_[text[0].unicode()] = 0;
    slot.Text = QString();
    slot.Uses = free_;
    free_ = id;
    --live_;
}
