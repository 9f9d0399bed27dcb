/*
 * Converts file names between raw bytes, native text and readable form, and asks stat about paths
 * given as native text. One strict UTF-8 scanner decides which bytes are characters and which must
 * be escaped, and both decoding directions rest on it. Valid UTF-8 takes a short path through Qt's
 * own conversion; only other names are walked piece by piece.
 */
#include "platform/NativeNames.h"

#include <sys/stat.h>

namespace {

// Byte 0xFF becomes U+DCFF. Bytes below 0x80 are valid by themselves, so escapes lie between
// U+DC80 and U+DCFF.
constexpr char16_t EscapeBase = 0xDC00;

bool Continues(uchar c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at p (no overlong form, no
// surrogate, nothing above U+10FFFF), 0 when there is none.
int SequenceAt(const uchar* p, qsizetype left)
{
    const uchar c = p[0];
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return left >= 2 && Continues(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !Continues(p[1]) || !Continues(p[2]))
            return 0;
        // E0 followed by less than A0 would be an overlong form of a character below U+0800, and
        // ED followed by more than 9F would be a surrogate.
        if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !Continues(p[1]) || !Continues(p[2]) || !Continues(p[3]))
            return 0;
        // F0 90 starts at U+10000 and F4 8F ends at U+10FFFF; anything outside is overlong or too
        // large.
        if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

bool IsEscape(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    // The low half of a pair can fall in the same range: U+10480 is D801 DC80, and its DC80
    // belongs to the character, not to a byte.
    return c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF && (i == 0 || !text[i - 1].isHighSurrogate());
}

// Walks the bytes: each valid sequence to `valid`, each other byte to `other`.
template <typename Valid, typename Other>
void EachPart(QByteArrayView bytes, Valid valid, Other other)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // A failed sequence gives up just its first byte, so the walk finds the next valid one: E2
        // 82 61 yields two other bytes and then "a".
        const int length = SequenceAt(p + i, n - i);
        if (length == 0) {
            other(p[i]);
            ++i;
        } else {
            valid(bytes.sliced(i, length));
            i += length;
        }
    }
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// QString::fromUtf8 drops a byte-order mark at the start of what it
// decodes; in a name the mark is a character like any other, and the name
// must keep it to reach its file again.
QString Utf8Text(QByteArrayView bytes)
{
    static constexpr QByteArrayView Mark("\xEF\xBB\xBF");
    qsizetype marks = 0;
    // All leading marks are counted, since the decoder would drop the next one once the first was
    // cut off.
    while (bytes.sliced(marks * Mark.size()).startsWith(Mark))
        ++marks;
    if (marks == 0)
        return QString::fromUtf8(bytes);
    return QString(marks, QChar(0xFEFF)) + QString::fromUtf8(bytes.sliced(marks * Mark.size()));
}

bool Stat(const QString& nativePath, struct stat& st)
{
    return !nativePath.isEmpty() && ::stat(NativeBytes(nativePath).constData(), &st) == 0;
}

}  // namespace

QString NativeText(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return Utf8Text(bytes);
    QString text;
    text.reserve(bytes.size());
    EachPart(
        bytes, [&](QByteArrayView part) { text += Utf8Text(part); },
        [&](uchar byte) { text += QChar(char16_t(EscapeBase + byte)); });
    return text;
}

bool HoldsOtherBytes(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (IsEscape(text, i))
            return true;
    return false;
}

QByteArray NativeBytes(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && !IsEscape(text, i))
        ++i;
    if (i == text.size())
        return text.toUtf8();
    QByteArray bytes = text.first(i).toUtf8();
    qsizetype runStart = i;
    // Text between escapes is converted in whole runs, which keeps surrogate pairs together.
    // "bad", U+DCFF, ".mp3" gives the bytes of "bad", FF and those of ".mp3".
    for (; i < text.size(); ++i) {
        if (!IsEscape(text, i))
            continue;
        bytes += text.sliced(runStart, i - runStart).toUtf8();
        bytes += char(text[i].unicode() - EscapeBase);
        runStart = i + 1;
    }
    bytes += text.sliced(runStart).toUtf8();
    return bytes;
}

QString ReadableName(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return Utf8Text(bytes);
    static const char hex[] = "0123456789ABCDEF";
    QString text;
    text.reserve(bytes.size() + 8);
    EachPart(
        bytes,
        [&](QByteArrayView part) {
            if (part.size() == 1 && part[0] == '%')
                text += QLatin1String("%25");
            else
                text += Utf8Text(part);
        },
        [&](uchar byte) {
            text += u'%';
            text += QChar(hex[byte >> 4]);
            text += QChar(hex[byte & 15]);
        });
    return text;
}

QString NativeTextOfReadable(const QString& readable)
{
    if (!readable.contains(u'%'))
        return readable;
    QByteArray bytes;
    bytes.reserve(readable.size());
    for (qsizetype i = 0; i < readable.size(); ++i) {
        if (readable[i] != u'%') {
            const qsizetype start = i;
            while (i + 1 < readable.size() && readable[i + 1] != u'%')
                ++i;
            bytes += QStringView(readable).sliced(start, i - start + 1).toUtf8();
            continue;
        }
        const int high = i + 2 < readable.size() ? HexDigit(readable[i + 1]) : -1;
        const int low = high < 0 ? -1 : HexDigit(readable[i + 2]);
        if (low < 0)
            return readable;  // a bare "%": a readable name of other bytes has none
        bytes += char(high * 16 + low);
        i += 2;
    }
    // Only text that ReadableName could have written is decoded. "caf%41" stays because its bytes
    // are valid UTF-8, and "bad%ff" stays because the form uses upper-case digits; "50%25%FF"
    // passes both tests.
    if (bytes.isValidUtf8() || ReadableName(bytes) != readable)
        return readable;
    return NativeText(bytes);
}

bool NativeIsFile(const QString& nativePath)
{
    struct stat st {};
    return Stat(nativePath, st) && S_ISREG(st.st_mode);
}

bool NativeIsFolder(const QString& nativePath)
{
    struct stat st {};
    return Stat(nativePath, st) && S_ISDIR(st.st_mode);
}

bool NativeExists(const QString& nativePath)
{
    struct stat st {};
    return Stat(nativePath, st);
}

QString NativeFileUri(const QString& nativePath)
{
    // "%", "?" and "#" are not in the kept set, so a name holding them cannot be read as an
    // escape, a query or a fragment.
    return QStringLiteral("file://") +
           QString::fromLatin1(NativeBytes(nativePath).toPercentEncoding(QByteArrayLiteral("/!$&'()*+,;=:@")));
}
