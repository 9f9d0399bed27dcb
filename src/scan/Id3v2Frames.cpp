#include "scan/Id3v2Frames.h"

#include <QStringList>
#include <cstring>

namespace {

using Byte = unsigned char;

constexpr qint64 HeaderSize = 10;  // of the tag and of each frame

bool IsFrameIdChar(Byte c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool IsFrameId(const Byte* id)
{
    for (int i = 0; i < 4; ++i)
        if (!IsFrameIdChar(id[i]))
            return false;
    return true;
}

// The values of a text frame's body: its encoding byte, then the values
// apart by a zero (two zero bytes, aligned, in UTF-16), zeros at the end cut
// off, empty values left out. False when they are not in a common form.
bool FrameTexts(const Byte* body, qint64 size, QStringList& values)
{
    values.clear();
    if (size < 2)
        return true;
    const Byte encoding = body[0];
    if (encoding > 3)
        return false;
    const int align = encoding == 0 || encoding == 3 ? 1 : 2;
    qint64 length = size - 1;  // the last byte kept, counted from the encoding byte
    while (length > 0 && body[length] == 0)
        --length;
    while (length % align != 0)
        ++length;
    length = std::min(length, size - 1);
    const Byte* text = body + 1;
    if (align == 1) {
        for (qint64 from = 0; from < length;) {
            const Byte* zero = static_cast<const Byte*>(std::memchr(text + from, 0, size_t(length - from)));
            const qint64 to = zero ? zero - text : length;
            if (to > from) {
                const Byte* value = text + from;
                const qint64 n = to - from;
                if (encoding == 0) {
                    values << QString::fromLatin1(reinterpret_cast<const char*>(value), n);
                } else {
                    // A byte order mark in front is read otherwise, as is what is no UTF-8.
                    if ((n >= 3 && value[0] == 0xef && value[1] == 0xbb && value[2] == 0xbf) ||
                        !QByteArrayView(reinterpret_cast<const char*>(value), n).isValidUtf8())
                        return false;
                    values << QString::fromUtf8(reinterpret_cast<const char*>(value), n);
                }
            }
            from = to + 1;
        }
        return true;
    }
    // UTF-16: one value of whole code units, none of them surrogates.
    if (length == 0)
        return true;
    if (length % 2 != 0)
        return false;
    for (qint64 at = 0; at < length; at += 2)
        if (text[at] == 0 && text[at + 1] == 0)
            return false;
    bool bigEndian = encoding == 2;
    qint64 from = 0;
    if (encoding == 1) {
        if (text[0] == 0xff && text[1] == 0xfe)
            bigEndian = false;
        else if (text[0] == 0xfe && text[1] == 0xff)
            bigEndian = true;
        else
            return false;
        from = 2;
    }
    QString value((length - from) / 2, Qt::Uninitialized);
    QChar* out = value.data();
    for (qint64 at = from; at < length; at += 2) {
        const char16_t unit =
            bigEndian ? char16_t(text[at] << 8 | text[at + 1]) : char16_t(text[at + 1] << 8 | text[at]);
        // A lone surrogate or a mark in front comes out of TagLib changed.
        if ((unit >= 0xd800 && unit <= 0xdfff) || (at == from && (unit == 0xfeff || unit == 0xfffe)))
            return false;
        *out++ = QChar(unit);
    }
    values << value;
    return true;
}

}  // namespace

bool ReadCommonId3v2(QByteArrayView start, qint64 fileSize, std::optional<RichTag>& tag)
{
    if (start.size() < HeaderSize || !start.startsWith("ID3"))
        return false;
    const auto* head = reinterpret_cast<const Byte*>(start.data());
    const int version = head[3];
    // Flags: unsynchronisation, extended header, experimental, footer.
    if ((version != 3 && version != 4) || head[5] != 0)
        return false;
    for (int i = 6; i < 10; ++i)
        if (head[i] & 0x80)
            return false;
    const qint64 whole = Id3v2TagSize(start);
    const qint64 size = whole - HeaderSize;
    // A tag too small for a frame, or cut short by the file's end.
    if (size <= HeaderSize || whole > fileSize || whole > start.size())
        return false;
    const Byte* frames = head + HeaderSize;
    QStringList values;
    bool title = false, artist = false, album = false;
    RichTag r;
    r.NumericGenres = true;
    for (qint64 at = 0; at < size - HeaderSize;) {
        const Byte* frame = frames + at;
        if (frame[0] == 0)
            break;  // the padding
        if (!IsFrameId(frame))
            return false;
        qint64 length = 0;
        for (int i = 4; i < 8; ++i) {
            if (version == 4 && (frame[i] & 0x80))
                return false;
            length = version == 4 ? (length << 7) | frame[i] : (length << 8) | frame[i];
        }
        // A long frame of 2.4 whose end is no frame may have a size written as 2.3 writes it.
        if (version == 4 && length > 127) {
            const qint64 next = at + HeaderSize + length;
            if (next + 4 > size || !IsFrameId(frames + next))
                return false;
        }
        // The second flags byte: grouping, compression, encryption, unsynchronisation, data length.
        if (frame[9] != 0 || length == 0 || length > size - at - HeaderSize)
            return false;
        const Byte* body = frame + HeaderSize;
        auto first = [&](bool& found, QString& text) {
            if (found)
                return true;
            if (!FrameTexts(body, length, values))
                return false;
            if (!values.isEmpty()) {
                found = true;
                text = values.front();
            }
            return true;
        };
        bool read = true;
        if (!std::memcmp(frame, "TIT2", 4)) {
            read = first(title, r.Title);
        } else if (!std::memcmp(frame, "TPE1", 4)) {
            read = first(artist, r.Artist);
        } else if (!std::memcmp(frame, "TALB", 4)) {
            read = first(album, r.Album);
        } else if (!std::memcmp(frame, "TCON", 4)) {
            read = FrameTexts(body, length, values);
            // "(17)" and "(17)Rock" become numbers, and an empty genre may be left out.
            for (const QString& genre : std::as_const(values))
                if (genre.isEmpty() || genre.startsWith(u'('))
                    return false;
            r.Genres << values;
        }
        if (!read)
            return false;
        at += HeaderSize + length;
    }
    if (r.Title.isEmpty() && r.Artist.isEmpty() && r.Album.isEmpty())
        tag.reset();
    else
        tag = std::move(r);
    return true;
}
