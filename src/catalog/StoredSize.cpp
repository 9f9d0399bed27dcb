#include "catalog/StoredSize.h"

#include <algorithm>
#include <limits>

QString FormatSizeText(qint64 kilobytes)
{
    // "%6lld Kb" by hand: a scan formats one size a file.
    char digits[24];
    int n = 0;
    quint64 v = kilobytes < 0 ? 0 - quint64(kilobytes) : quint64(kilobytes);
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    if (kilobytes < 0)
        digits[n++] = '-';
    const int width = std::max(n, 6);
    QString text(width + 3, u' ');
    QChar* out = text.data() + width;
    for (int i = 0; i < n; ++i)
        *--out = QLatin1Char(digits[i]);
    text[width + 1] = u'K';
    text[width + 2] = u'b';
    return text;
}

QString NoSizeText() { return QStringLiteral("N/A"); }

std::optional<qint64> StoredSizeKb(QByteArrayView text)
{
    const auto blank = [](char c) { return c == ' '; };
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && blank(text[i]))
        ++i;
    while (end > i && blank(text[end - 1]))
        --end;
    qint64 kilobytes = 0;
    const qsizetype digits = i;
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        if (kilobytes > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        kilobytes = kilobytes * 10 + digit;
    }
    const qsizetype blanks = i;
    while (i < end && blank(text[i]))
        ++i;
    if (blanks == digits || i == blanks || text.sliced(i, end - i) != QByteArrayView("Kb"))
        return std::nullopt;
    return kilobytes;
}
