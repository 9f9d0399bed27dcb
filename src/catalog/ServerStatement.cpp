/*
 * Rewrites a catalogue statement for PostgreSQL in one pass over its characters, followed by a
 * second step for the sort keys. The pass copies quoted parts whole, numbers the parameters and
 * remembers where the last ORDER BY ends in the output. What follows that point is split at its
 * outer commas, and each key that is a plain column is rewritten.
 */
#include "catalog/ServerStatement.h"

#include <QRegularExpression>

const QStringList& CatalogTextColumns()
{
    static const QStringList columns = {"FileName", "Artist", "Track",    "Album",    "FileSize",
                                        "Path",     "DiscNo", "DiscName", "GenreText"};
    return columns;
}

namespace {

// One key of an ORDER BY: a text column is compared through lower() in the
// byte order; NULLs come first ascending, as in the file.
QString ServerOrderKey(const QString& key)
{
    // Group 1 is the column with its qualifier, as it goes into the output; group 2 is the bare
    // column, for the lookup; group 3 is the direction.
    static const QRegularExpression simple(
        QStringLiteral("^\\s*((?:(?:\\w+|\"[^\"]*\")\\.)?(\\w+|\"[^\"]*\"))(?:\\s+(ASC|DESC))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = simple.match(key);
    // A key of another shape, such as a function call, passes through unchanged and keeps the
    // server's own placing of NULLs.
    if (!m.hasMatch())
        return key;
    QString column = m.captured(2);
    if (column.startsWith('"'))
        column = column.mid(1, column.size() - 2);
    const bool descending = m.captured(3).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
    const QString expression = CatalogTextColumns().contains(column, Qt::CaseInsensitive)
                                   ? QStringLiteral("lower(%1::text COLLATE \"C\")").arg(m.captured(1))
                                   : m.captured(1);
    // PostgreSQL by default sorts NULLs last ascending and first descending, so both directions
    // spell it out. "t.Artist DESC" becomes lower(t.Artist::text COLLATE "C") DESC NULLS LAST,
    // while "GenreID" becomes GenreID ASC NULLS FIRST.
    return QStringLiteral(" %1 %2").arg(expression, descending ? QStringLiteral("DESC NULLS LAST")
                                                               : QStringLiteral("ASC NULLS FIRST"));
}

QString ServerOrderBy(const QString& keys)
{
    QStringList parts;
    int depth = 0;
    qsizetype from = 0;
    // Runs one step past the end so that the last key, which no comma follows, is taken too.
    // Commas inside parentheses belong to their key.
    for (qsizetype i = 0; i <= keys.size(); ++i) {
        if (i == keys.size() || (keys[i] == ',' && depth == 0)) {
            parts << ServerOrderKey(keys.mid(from, i - from));
            from = i + 1;
        } else if (keys[i] == '(') {
            ++depth;
        } else if (keys[i] == ')') {
            --depth;
        }
    }
    return parts.join(',');
}

}  // namespace

QString ServerStatementText(const QString& text)
{
    static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(text.size() + 16);
    int parameter = 0;
    qsizetype orderKeys = -1;  // where the keys of the last ORDER BY begin in out
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\'' || c == '"') {
            // A quoted text or name, with its doubled quotes, goes over as it is.
            qsizetype end = i + 1;
            // A doubled quote is stepped over as a pair, so 'It''s' ends at its last quote, not in
            // the middle.
            while (end < text.size() && (text[end] != c || (end + 1 < text.size() && text[end + 1] == c)))
                end += text[end] == c ? 2 : 1;
            out += text.mid(i, end + 1 - i);
            i = end;
        } else if (c == '?') {
            out += '$' + QString::number(++parameter);
        } else {
            out += c;
            if (c == 'Y' || c == 'y') {
                // Searched in the output, not the input, because orderKeys is an offset there and
                // numbered parameters shift the positions. Looking back 20 characters at most
                // saves rescanning the whole text at each "y".
                const QRegularExpressionMatch m = orderBy.match(out, qMax<qsizetype>(0, out.size() - 20));
                if (m.hasMatch() && m.capturedEnd() == out.size())
                    orderKeys = out.size();
            }
        }
    }
    if (orderKeys >= 0)
        out = out.left(orderKeys) + ServerOrderBy(out.mid(orderKeys));
    return out;
}
