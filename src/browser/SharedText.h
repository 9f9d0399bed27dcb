#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

// A value for each distinct UTF-8 text: an open-addressed table over one
// block of key bytes, since a catalogue of a million tracks looks texts up
// millions of times, mostly in no useful order.
template <class Value>
class TextTable {
public:
    // The value stored for utf8, or null; Add stores one.
    Value* Find(QByteArrayView utf8)
    {
        if (slots_.empty())
            return nullptr;
        if (last_ && KeyIs(entries_[last_ - 1], utf8))
            return &entries_[last_ - 1].Held;
        const size_t h = HashOf(utf8);
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask; slots_[i].Entry; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.Hash == h && KeyIs(entries_[s.Entry - 1], utf8)) {
                last_ = s.Entry;
                return &entries_[s.Entry - 1].Held;
            }
        }
        return nullptr;
    }

    Value& Add(QByteArrayView utf8, Value value)
    {
        if (2 * (entries_.size() + 1) > slots_.size())
            Grow();
        entries_.push_back({keys_.size(), utf8.size(), std::move(value)});
        keys_.append(utf8.data(), size_t(utf8.size()));
        const size_t h = HashOf(utf8);
        const size_t mask = slots_.size() - 1;
        size_t i = h & mask;
        while (slots_[i].Entry)
            i = (i + 1) & mask;
        slots_[i] = {h, entries_.size()};
        last_ = entries_.size();
        return entries_.back().Held;
    }

private:
    struct Entry {
        size_t KeyStart;
        qsizetype KeySize;
        Value Held;
    };
    struct Slot {
        size_t Hash = 0;
        size_t Entry = 0;  // index + 1; 0 for a free slot
    };

    static size_t HashOf(QByteArrayView utf8)
    {
        // FNV-1a: the texts are short, and a cheap hash beats a strong one here.
        size_t h = 1469598103934665603ull;
        for (char c : utf8)
            h = (h ^ uchar(c)) * 1099511628211ull;
        return h;
    }

    bool KeyIs(const Entry& e, QByteArrayView utf8) const
    {
        return e.KeySize == utf8.size() &&
               std::memcmp(keys_.data() + e.KeyStart, utf8.data(), size_t(utf8.size())) == 0;
    }

    void Grow()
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

    std::string keys_;           // the key bytes of every entry, one after another
    std::deque<Entry> entries_;  // never moves an entry, so references stay good
    std::vector<Slot> slots_;    // a power of two, at most half full
    size_t last_ = 0;            // the entry found last (index + 1), the most common repeat
};

// Hands out one QString for each distinct UTF-8 text, so that texts that
// repeat (an album, an artist, a size, a disc, a folder's key) share their
// characters and each text is converted once.
class SharedText {
public:
    // The text itself, decoded.
    const QString& Get(QByteArrayView utf8);
    // The text stored for utf8, or null; Add stores one.
    const QString* Find(QByteArrayView utf8) { return table_.Find(utf8); }
    const QString& Add(QByteArrayView utf8, QString text) { return table_.Add(utf8, std::move(text)); }

private:
    TextTable<QString> table_;
};
