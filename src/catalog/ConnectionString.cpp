/*
 * Writes and reads "key=value;" texts. BuildConnectionString puts a path into a template and
 * quotes it where needed; ConnectionValue scans such a text part by part and undoes the quoting.
 * The two must agree on the doubling of quotes, or a path would not survive the round trip.
 */
#include "catalog/ConnectionString.h"

namespace {

bool NeedsQuotes(const QString& value)
{
    return value.contains(u';') || value.contains(u'"') || value.contains(u'\'') ||
           (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
}

QString Quoted(const QString& value, QChar quote) { return QString(value).replace(quote, QString(2, quote)); }

}  // namespace

QString BuildConnectionString(const QString& templ, const QString& path)
{
    static const QString placeholder = QStringLiteral("<%PATH%>");
    QString result;
    qsizetype from = 0;
    // The search runs over templ and not result, and resumes behind the placeholder.
    for (qsizetype at; (at = templ.indexOf(placeholder, from)) >= 0; from = at + placeholder.size()) {
        result += templ.mid(from, at - from);
        const qsizetype after = at + placeholder.size();
        const QChar before = at > 0 ? templ[at - 1] : QChar();
        // Both neighbours must be the same quote character; then just that character is doubled in
        // the path, and no second pair of quotes is added.
        if ((before == u'"' || before == u'\'') && after < templ.size() && templ[after] == before)
            result += Quoted(path, before);  // the template's own quotes
        else if (NeedsQuotes(path))
            result += u'"' + Quoted(path, u'"') + u'"';
        else
            result += path;
    }
    return result + templ.mid(from);
}

QString DataSourceText(const QString& path)
{
    return BuildConnectionString(QStringLiteral("Data Source=<%PATH%>"), path);
}

QString ConnectionValue(const QString& connectionText, const QString& key)
{
    const qsizetype n = connectionText.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype eq = connectionText.indexOf(u'=', i);
        const qsizetype semi = connectionText.indexOf(u';', i);
        if (eq < 0)
            break;
        // Without this step, in "a;b=1" the key would be read as "a;b" and b never found.
        if (semi >= 0 && semi < eq) {  // a part without "="
            i = semi + 1;
            continue;
        }
        const bool wanted = QStringView(connectionText).mid(i, eq - i).trimmed().compare(key, Qt::CaseInsensitive) == 0;
        qsizetype v = eq + 1;
        while (v < n && connectionText[v].isSpace())
            ++v;
        QString value;
        // For x="a;b";y=1 the loop stops behind the closing quote with a;b, and the next part
        // starts at y. A missing closing quote lets the value run to the end of the text.
        if (v < n && (connectionText[v] == u'"' || connectionText[v] == u'\'')) {
            const QChar quote = connectionText[v++];
            for (; v < n; ++v) {
                if (connectionText[v] != quote) {
                    value += connectionText[v];
                } else if (v + 1 < n && connectionText[v + 1] == quote) {
                    value += quote;
                    ++v;
                } else {
                    ++v;
                    break;
                }
            }
            // Anything between the closing quote and the next ";" is skipped.
            const qsizetype end = connectionText.indexOf(u';', v);
            i = end < 0 ? n : end + 1;
        } else {
            const qsizetype end = connectionText.indexOf(u';', v);
            value = connectionText.mid(v, (end < 0 ? n : end) - v).trimmed();
            i = end < 0 ? n : end + 1;
        }
        // The first part with the key wins; later duplicates are not read.
        if (wanted)
            return value;
    }
    return {};
}
