/*
 * Writes the rows of a track load as lines of escaped, tab-separated text. KeyedRow starts a line
 * with the key and remembers where its count stands; a folder line ends there, while a track line
 * stays open until TrackCells adds its cells. SetAttachedCount later overwrites the count digits,
 * which works because they have a fixed width. AppendGridRowText builds lines of the same form
 * from a finished grid.
 */
#include "browser/TrackListing.h"

#include "browser/ColumnIndex.h"
#include "browser/RowKey.h"
#include "browser/TrackGrid.h"
#include "browser/TrackLoad.h"

#include <QStringEncoder>
#include <algorithm>

namespace {

// The letter of a two-character escape, 'x' for "\xHH", 0 for none.
char EscapeOf(char c)
{
    if (c == '\\')
        return '\\';
    // The cast matters where char is signed: bytes of 0x80 and up, the parts of longer UTF-8
    // characters, would otherwise be negative and count as control characters.
    if (uchar(c) >= 0x20 && c != 0x7f)
        return 0;
    return c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : 'x';
}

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

void AppendDigits(QByteArray& out, int value, int width)
{
    // The buffer is as wide as a count field, so width must not exceed KeyCountWidth.
    char digits[KeyCountWidth];
    PutDigits(digits, value, width);
    out.append(digits, width);
}

}  // namespace

void AppendListingField(QByteArray& out, QByteArrayView utf8)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char e = EscapeOf(utf8[i]);
        if (!e)
            continue;
        // Unescaped bytes are copied in runs, and from marks the first byte not yet written. For
        // an a, a tab and a b, the tab at 1 copies the a, the escape follows, from becomes 2, and
        // the b goes out after the loop.
        out.append(utf8.sliced(from, i - from));
        out.append('\\');
        out.append(e);
        if (e == 'x') {
            static const char hex[] = "0123456789abcdef";
            out.append(hex[uchar(utf8[i]) >> 4]);
            out.append(hex[uchar(utf8[i]) & 0xf]);
        }
        from = i + 1;
    }
    out.append(utf8.sliced(from));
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
    for (int n = 1; n <= 9; ++n) {
        if (n > 1)
            out.append('\t');
        AppendListingField(out, grid.Cell(columns[n], row));
    }
    out.append('\n');
}

void TrackListing::KeyedRow(int row, int level, int count, int parentRow, QByteArrayView nodeText, bool isTrack)
{
    // Rows not keyed yet hold -1, which SetAttachedCount takes as nothing to patch.
    if (countAt_.size() <= size_t(row))
        countAt_.resize(size_t(row) + 1, -1);
    AppendDigits(text_, level, KeyLevelWidth);
    // An offset survives the text being moved as it grows, where a pointer would not. It must be
    // taken between the level and the count.
    countAt_[row] = text_.size();
    AppendDigits(text_, count, KeyCountWidth);
    AppendDigits(text_, 0, KeyCountWidth);
    AppendDigits(text_, parentRow, KeyCountWidth);
    AppendListingField(text_, nodeText);
    // A folder row shows a blank Track cell and nothing else.
    if (!isTrack)
        text_.append("\t \t\t\t\t\t\t\t\n", 10);
}

void TrackListing::TrackCells(const TrackCellTexts& c)
{
    text_.append('\t');
    // The type code goes in as a single unescaped byte, so it has to be a printable ASCII
    // character.
    text_.append(char(c.TypeCode.unicode()));
    AppendListingField(text_, c.Title);
    text_.append('\t');
    AppendListingField(text_, c.Album);
    text_.append('\t');
    AppendListingField(text_, c.Artist);
    for (int g = 0; g < 3; ++g) {
        text_.append('\t');
        AppendListingField(text_, QByteArrayView(c.Genres->Utf8(c.Genre[g])));
    }
    text_.append('\t');
    AppendListingField(text_, c.Size);
    text_.append('\t');
    AppendListingField(text_, c.Disc);
    text_.append('\n');
}

void TrackListing::SetAttachedCount(int row, int count)
{
    if (row < 0 || size_t(row) >= countAt_.size() || countAt_[row] < 0)
        return;
    // The same number of digits is overwritten, so no later offset shifts.
    PutDigits(text_.data() + countAt_[row], count, KeyCountWidth);
}
