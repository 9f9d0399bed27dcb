/*
 * Interns UTF-8 texts: Get tries Find and, on a miss, decodes the text and passes it to Add, which
 * appends the bytes to keys_, the QString to entries_ and the hash to a slot. Slots and last_ hold
 * an entry's index plus one, so 0 means none. Nothing is ever removed, so a probe can stop at the
 * first free slot.
 */
#include "browser/SharedText.h"

#include <cstring>

size_t SharedText::HashOf(QByteArrayView utf8)
{
    // FNV-1a: the texts are short, and a cheap hash beats a strong one here.
    size_t h = 1469598103934665603ull;
    for (char c : utf8)
        h = (h ^ uchar(c)) * 1099511628211ull;
    return h;
}

bool SharedText::KeyIs(const Entry& e, QByteArrayView utf8) const
{
    return e.KeySize == utf8.size() && std::memcmp(keys_.data() + e.KeyStart, utf8.data(), size_t(utf8.size())) == 0;
}

const QString* SharedText::Find(QByteArrayView utf8)
{
    if (slots_.empty())
        return nullptr;
    if (last_ && KeyIs(entries_[last_ - 1], utf8))
        return &entries_[last_ - 1].Text;
    const size_t h = HashOf(utf8);
    const size_t mask = slots_.size() - 1;
    for (size_t i = h & mask; slots_[i].Entry; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.Hash == h && KeyIs(entries_[s.Entry - 1], utf8)) {
            last_ = s.Entry;
            return &entries_[s.Entry - 1].Text;
        }
    }
    return nullptr;
}

const QString& SharedText::Add(QByteArrayView utf8, QString text)
{
    // Growing first keeps the table at most half full, so the probes here and in Find always reach
    // a free slot: 64 slots hold 32 texts, and the 33rd doubles them.
    if (2 * (entries_.size() + 1) > slots_.size())
        Grow();
    // KeyStart is the size before the append; an offset stays valid when keys_ reallocates.
    entries_.push_back({keys_.size(), utf8.size(), std::move(text)});
    keys_.append(utf8.data(), size_t(utf8.size()));
    const size_t h = HashOf(utf8);
    const size_t mask = slots_.size() - 1;
    size_t i = h & mask;
    while (slots_[i].Entry)
        i = (i + 1) & mask;
    slots_[i] = {h, entries_.size()};
    last_ = entries_.size();
    return entries_.back().Text;
}

void SharedText::Grow()
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old)
        if (s.Entry) {
            size_t i = s.Hash & mask;
            while (slots_[i].Entry)
                i = (i + 1) & mask;
            slots_[i] = s;
        }
}

const QString& SharedText::Get(QByteArrayView utf8)
{
    static const QString empty;
    if (utf8.isEmpty())
        return empty;
    if (const QString* known = Find(utf8))
        return *known;
    return Add(utf8, QString::fromUtf8(utf8));
}
