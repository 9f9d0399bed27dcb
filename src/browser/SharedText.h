#pragma once

#include <QByteArrayView>
#include <QString>
#include <deque>
#include <string>
#include <vector>

// Hands out one QString for each distinct UTF-8 text, so that the cells of a
// load that repeat (an album, an artist, a size, a disc, a folder's key)
// share their characters and each text is converted once. An open-addressed
// table over one block of key bytes: a catalogue of a million tracks looks
// texts up millions of times, mostly in no useful order.
class SharedText {
public:
    // The text itself, decoded.
    const QString& Get(QByteArrayView utf8);
    // The text stored for utf8, or null; Add stores one.
    const QString* Find(QByteArrayView utf8);
    const QString& Add(QByteArrayView utf8, QString text);

private:
    struct Entry {
        size_t KeyStart;
        qsizetype KeySize;
        QString Text;
    };
    struct Slot {
        size_t Hash = 0;
        size_t Entry = 0;  // index + 1; 0 for a free slot
    };
    static size_t HashOf(QByteArrayView utf8);
    bool KeyIs(const Entry& e, QByteArrayView utf8) const;
    void Grow();

    std::string keys_;           // the key bytes of every entry, one after another
    std::deque<Entry> entries_;  // never moves an entry, so references stay good
    std::vector<Slot> slots_;    // a power of two, at most half full
    size_t last_ = 0;            // the entry found last (index + 1), the most common repeat
};
