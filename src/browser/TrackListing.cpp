#include "browser/TrackListing.h"

#include "browser/ColumnIndex.h"
#include "browser/RowKey.h"
#include "browser/TrackGrid.h"
#include "browser/TrackLoad.h"

#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The letter of a two-character escape by byte, 'x' for "\xHH", 0 for none.
constexpr std::array<char, 256> EscapeLetters = [] {
    std::array<char, 256> letters{};
    for (int c = 0; c < 0x20; ++c)
        letters[c] = 'x';
    letters['\t'] = 't';
    letters['\n'] = 'n';
    letters['\r'] = 'r';
    letters['\\'] = '\\';
    letters[0x7f] = 'x';
    return letters;
}();

char EscapeOf(char c) { return EscapeLetters[uchar(c)]; }

// Whether one of eight bytes needs an escape: one below 0x20, a backslash
// or 0x7f. Each test is exact for the word as a whole.
bool AnyEscape(quint64 word)
{
    constexpr quint64 Ones = 0x0101010101010101ULL;
    constexpr quint64 Highs = 0x8080808080808080ULL;
    const auto anyZero = [](quint64 w) { return (w - Ones) & ~w & Highs; };
    const quint64 below = (word - Ones * 0x20) & ~word & Highs;
    return (below | anyZero(word ^ (Ones * '\\')) | anyZero(word ^ (Ones * 0x7f))) != 0;
}

char* PutEscapedByte(char* to, char c)
{
    const char e = EscapeOf(c);
    if (!e) {
        *to++ = c;
        return to;
    }
    *to++ = '\\';
    *to++ = e;
    if (e == 'x') {
        static const char hex[] = "0123456789abcdef";
        *to++ = hex[uchar(c) >> 4];
        *to++ = hex[uchar(c) & 0xf];
    }
    return to;
}

// Writes the field escaped at `to`, which has room for MaxFieldBytes of it;
// returns where it ends. Eight bytes at a time while they need no escape.
char* PutField(char* to, QByteArrayView utf8)
{
    const char* from = utf8.data();
    const char* const end = from + utf8.size();
    while (end - from >= 8) {
        quint64 word;
        std::memcpy(&word, from, 8);
        if (AnyEscape(word)) {
            for (int k = 0; k < 8; ++k)
                to = PutEscapedByte(to, from[k]);
        } else {
            std::memcpy(to, &word, 8);
            to += 8;
        }
        from += 8;
    }
    while (from < end)
        to = PutEscapedByte(to, *from++);
    return to;
}

// The most a field of n bytes can take once escaped ("\xHH" for each byte).
constexpr qsizetype MaxFieldBytes(qsizetype n) { return 4 * n; }

// A number held to what its key field can show, as MakeRowKey holds it.
void PutDigits(char* to, int value, int width)
{
    // A level of 120 is written as 99, and a negative number as 0.
    value = std::clamp(value, 0, width == KeyLevelWidth ? 99 : 99999);
    for (int i = width - 1; i >= 0; --i) {
        to[i] = char('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

void AppendListingField(QByteArray& out, QByteArrayView utf8)
{
    const qsizetype start = out.size();
    out.resize(start + MaxFieldBytes(utf8.size()));
    char* end = PutField(out.data() + start, utf8);
    out.truncate(end - out.constData());
}

void AppendListingField(QByteArray& out, const QString& text)
{
    // Half a surrogate pair is written as a replacement character in its
    // own field, never held over into the next one.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype start = out.size();
    // requiredSpace is an upper bound, so the text is cut back to the encoder's real end
    // afterwards.
    out.resize(start + encoder.requiredSpace(text.size()));
    char* end = encoder.appendToBuffer(out.data() + start, text);
    out.truncate(end - out.constData());
    bool escapes = false;
    for (qsizetype i = start; i < out.size() && !escapes; ++i)
        escapes = EscapeOf(out[i]) != 0;
    if (!escapes)
        return;
    // The bytes need a copy of their own, because out is cut back and written over while they are
    // read.
    const QByteArray encoded = out.sliced(start);
    out.truncate(start);
    AppendListingField(out, QByteArrayView(encoded));
}

void AppendGridRowText(QByteArray& out, const TrackGrid& grid, const ColumnIndex& columns, int row)
{
    for (const LogicalColumn column : LogicalColumns) {
        if (column != LogicalColumn::Path)
            out.append('\t');
        AppendListingField(out, grid.Cell(columns[column], row));
    }
    out.append('\n');
}

QByteArray& TrackListing::Text()
{
    text_.truncate(used_);
    return text_;
}

char* TrackListing::Room(qsizetype bytes)
{
    if (text_.size() - used_ < bytes) {
        // Grown in place where the allocator can (a large block is moved by
        // its pages, not copied), so the peak stays near the text itself.
        text_.truncate(used_);
        text_.resize(std::max({used_ + bytes, 2 * used_, qsizetype(1) << 16}));
    }
    return text_.data() + used_;
}

void TrackListing::KeyedRow(int row, int level, int count, int parentRow, QByteArrayView nodeText, bool isTrack)
{
    static constexpr char FolderCells[] = "\t \t\t\t\t\t\t\t\n";
    if (countAt_.size() <= size_t(row))
        countAt_.resize(size_t(row) + 1, -1);
    char* to = Room(KeyTextStart + MaxFieldBytes(nodeText.size()) + qsizetype(sizeof FolderCells));
    countAt_[row] = used_ + KeyLevelWidth;
    PutDigits(to, level, KeyLevelWidth);
    PutDigits(to + KeyCountStart, count, KeyCountWidth);
    PutDigits(to + KeyCountStart + KeyCountWidth, 0, KeyCountWidth);
    PutDigits(to + KeyCountStart + 2 * KeyCountWidth, parentRow, KeyCountWidth);
    to = PutField(to + KeyTextStart, nodeText);
    // A folder row shows a blank Track cell and nothing else.
    if (!isTrack) {
        std::memcpy(to, FolderCells, sizeof FolderCells - 1);
        to += sizeof FolderCells - 1;
    }
    used_ = to - text_.constData();
}

void TrackListing::TrackCells(const TrackCellTexts& c)
{
    const QByteArrayView genres[3] = {c.Genres->Utf8(c.Genre[0]), c.Genres->Utf8(c.Genre[1]),
                                      c.Genres->Utf8(c.Genre[2])};
    const qsizetype fields = c.Title.size() + c.Album.size() + c.Artist.size() + genres[0].size() + genres[1].size() +
                             genres[2].size() + c.Size.size() + c.Disc.size();
    char* to = Room(MaxFieldBytes(fields) + 11);
    *to++ = '\t';
    *to++ = char(c.TypeCode.unicode());
    to = PutField(to, c.Title);
    for (QByteArrayView field : {c.Album, c.Artist, genres[0], genres[1], genres[2], c.Size, c.Disc}) {
        *to++ = '\t';
        to = PutField(to, field);
    }
    *to++ = '\n';
    used_ = to - text_.constData();
}

void TrackListing::SetAttachedCount(int row, int count)
{
    if (row < 0 || size_t(row) >= countAt_.size() || countAt_[row] < 0)
        return;
    // The same number of digits is overwritten, so no later offset shifts.
    PutDigits(text_.data() + countAt_[row], count, KeyCountWidth);
}
