/*
 * Writes a kilobyte count as the stored size text and reads it back. Both readers share one
 * template, so bytes and UTF-16 text follow the same rule, and unreadable text gives an empty
 * optional.
 */
#include "catalog/StoredSize.h"

#include <algorithm>
#include <limits>

QString FormatSizeText(qint64 kilobytes)
{
    // "%6lld Kb" by hand: a scan formats one size a file.
    char digits[24];
    int n = 0;
    // Negated as unsigned, because the lowest qint64 has no positive counterpart.
    quint64 v = kilobytes < 0 ? 0 - quint64(kilobytes) : quint64(kilobytes);
    // Runs at least once, so 0 gives the digit "0". The digits come out lowest first and are
    // written from the right below.
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    if (kilobytes < 0)
        digits[n++] = '-';
    // For 4094 the width is 6 and the text 9 characters: two blanks, four digits, " Kb". Longer
    // numbers widen the text.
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

namespace {

template <typename Char>
std::optional<qint64> LeadingKilobytes(const Char* text, qsizetype size)
{
    qsizetype i = 0;
    while (i < size && text[i] == Char(' '))
        ++i;
    const qsizetype first = i;
    // The bounds are constants, so a digit costs no division: a status line
    // reads the size of every marked row.
    constexpr qint64 Largest = std::numeric_limits<qint64>::max();
    constexpr qint64 LargestTenth = Largest / 10;
    constexpr int LargestLastDigit = int(Largest % 10);
    qint64 kilobytes = 0;
    for (; i < size && text[i] >= Char('0') && text[i] <= Char('9'); ++i) {
        const int digit = int(text[i] - Char('0'));
        // Tested before multiplying, which could overflow. The largest value ends in 7, so after
        // LargestTenth a 7 still fits and an 8 gives none.
        if (kilobytes > LargestTenth || (kilobytes == LargestTenth && digit > LargestLastDigit))
            return std::nullopt;
        kilobytes = kilobytes * 10 + digit;
    }
    if (i == first)
        return std::nullopt;
    return kilobytes;
}

}  // namespace

std::optional<qint64> StoredSizeKb(QByteArrayView text) { return LeadingKilobytes(text.data(), text.size()); }

std::optional<qint64> StoredSizeKb(QStringView text) { return LeadingKilobytes(text.utf16(), text.size()); }
