#include "browser/RowKey.h"

#include <algorithm>

namespace {

// A number beyond its field's width would shift NodeText out of place, so
// numbers are held to what the field can show.
void AppendPadded(QString& out, int value, int width)
{
    const int maxValue = width == KeyLevelWidth ? 99 : 99999;
    value = std::clamp(value, 0, maxValue);
    char digits[5];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = char('0' + value % 10);
        value /= 10;
    }
    out.append(QLatin1StringView(digits, width));
}

int ReadNumber(const QString& key, int start, int width)
{
    bool ok = false;
    const int value = QStringView(key).mid(start, width).toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

QString MakeRowKey(int level, int attachedCount, int parentRow, const QString& nodeText)
{
    QString key;
    key.reserve(KeyTextStart + nodeText.size());
    AppendPadded(key, level, KeyLevelWidth);
    AppendPadded(key, attachedCount, KeyCountWidth);
    AppendPadded(key, 0, KeyCountWidth);
    AppendPadded(key, parentRow, KeyCountWidth);
    key.append(nodeText);
    return key;
}

RowKey SplitRowKey(const QString& key)
{
    RowKey k;
    k.Level = ReadNumber(key, 0, KeyLevelWidth);
    k.AttachedCount = ReadNumber(key, KeyCountStart, KeyCountWidth);
    k.Zero = ReadNumber(key, KeyCountStart + KeyCountWidth, KeyCountWidth);
    k.ParentRow = ReadNumber(key, KeyCountStart + 2 * KeyCountWidth, KeyCountWidth);
    if (key.size() > KeyTextStart)
        k.NodeText = key.mid(KeyTextStart);
    return k;
}

QString RowKeyCountText(int count)
{
    QString text;
    AppendPadded(text, count, KeyCountWidth);
    return text;
}

namespace {

char16_t Unit(QChar c) { return c.unicode(); }
char16_t Unit(char c) { return char16_t(uchar(c)); }

// Whether the ASCII letters of token (upper case) stand in text, in any letter
// case. Only ASCII letters fold to the letters of the type words, so comparing
// ASCII alone gives the same answer for UTF-16 and for UTF-8 text.
template <typename Text, size_t N>
bool ContainsWord(const Text& text, qsizetype from, const char (&token)[N])
{
    constexpr qsizetype Length = N - 1;
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    for (qsizetype i = from; i + Length <= qsizetype(text.size()); ++i) {
        qsizetype k = 0;
        while (k < Length && upper(Unit(text[i + k])) == char16_t(static_cast<unsigned char>(token[k])))
            ++k;
        if (k == Length)
            return true;
    }
    return false;
}

template <typename Text>
QChar TypeCodeOf(const Text& path)
{
    // The extension runs from the last dot, unless a folder or drive
    // separator follows it.
    qsizetype dot = qsizetype(path.size()) - 1;
    while (dot >= 0 && Unit(path[dot]) != u'.')
        --dot;
    if (dot < 0)
        return QLatin1Char('0');
    for (qsizetype i = dot + 1; i < qsizetype(path.size()); ++i) {
        const char16_t c = Unit(path[i]);
        if (c == u'\\' || c == u':' || c == u'/')
            return QLatin1Char('0');
    }
    // Checked in this order; a later match wins.
    QChar code = QLatin1Char('0');
    if (ContainsWord(path, dot, "CDA"))
        code = QLatin1Char('1');
    if (ContainsWord(path, dot, "MP3"))
        code = QLatin1Char('2');
    if (ContainsWord(path, dot, "WAV"))
        code = QLatin1Char('3');
    if (ContainsWord(path, dot, "APP"))
        code = QLatin1Char('4');
    if (ContainsWord(path, dot, "FLAC"))
        code = QLatin1Char('5');
    if (ContainsWord(path, dot, "OGG"))
        code = QLatin1Char('6');
    if (ContainsWord(path, dot, "OPUS"))
        code = QLatin1Char('7');
    if (ContainsWord(path, dot, "M4A"))
        code = QLatin1Char('8');
    if (ContainsWord(path, dot, "WMA"))
        code = QLatin1Char('9');
    return code;
}

}  // namespace

QChar TypeCodeCharFromPath(const QString& path) { return TypeCodeOf(QStringView(path)); }

QChar TypeCodeCharFromUtf8(QByteArrayView path) { return TypeCodeOf(path); }

QString TypeCodeFromPath(const QString& path) { return QString(TypeCodeCharFromPath(path)); }

QChar TypeCodeOfStoredFile(QByteArrayView path, QByteArrayView fileName)
{
    // A name with a dot holds the whole extension, so the folder need not be
    // joined to it.
    return fileName.contains('.') ? TypeCodeCharFromUtf8(fileName)
                                  : TypeCodeCharFromUtf8(path.toByteArray().append(fileName));
}
