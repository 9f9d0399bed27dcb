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

QChar TypeCodeCharFromPath(const QString& path)
{
    // The extension runs from the last dot, unless a folder or drive
    // separator follows it.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QLatin1Char('0');
    for (qsizetype i = dot + 1; i < path.size(); ++i) {
        const QChar c = path[i];
        if (c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('/'))
            return QLatin1Char('0');
    }
    const QStringView ext = QStringView(path).mid(dot);
    // Checked in this order; a later match wins.
    QChar code = QLatin1Char('0');
    if (ext.contains(QLatin1StringView("CDA"), Qt::CaseInsensitive))
        code = QLatin1Char('1');
    if (ext.contains(QLatin1StringView("MP3"), Qt::CaseInsensitive))
        code = QLatin1Char('2');
    if (ext.contains(QLatin1StringView("WAV"), Qt::CaseInsensitive))
        code = QLatin1Char('3');
    if (ext.contains(QLatin1StringView("APP"), Qt::CaseInsensitive))
        code = QLatin1Char('4');
    return code;
}

QString TypeCodeFromPath(const QString& path) { return QString(TypeCodeCharFromPath(path)); }
