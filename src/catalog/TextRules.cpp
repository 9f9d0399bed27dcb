#include "catalog/TextRules.h"

#include <QStringView>

namespace {

bool IsBlankOrControl(QChar c) { return c.unicode() <= 32; }
bool IsAsciiLower(QChar c) { return c >= u'a' && c <= u'z'; }
bool IsAsciiUpper(QChar c) { return c >= u'A' && c <= u'Z'; }
// A to Z as a to z, every other character as it is.
QChar FoldAscii(QChar c) { return IsAsciiUpper(c) ? QChar(c.unicode() + (u'a' - u'A')) : c; }

enum class Apostrophe { Remove, Star };

bool NeedsCleaning(QStringView text, bool cutAtPeriod)
{
    for (const QChar c : text)
        if (c == u'"' || c == u'\'' || c.unicode() == 0 || (cutAtPeriod && c == u'.'))
            return true;
    return false;
}

QString Clean(const QString& text, Apostrophe apostrophe, bool cutAtPeriod)
{
    QString trimmed = TrimText(text);
    // Most names need no change: hand back the text itself, uncopied.
    if (!NeedsCleaning(trimmed, cutAtPeriod))
        return trimmed;
    QString out;
    out.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        // The text ends at its first null character; whatever follows is dropped.
        if (c.unicode() == 0)
            break;
        if (c == u'"')
            out += u' ';
        else if (c == u'\'') {
            if (apostrophe == Apostrophe::Star)
                out += u'*';
        } else
            out += c;
    }
    if (cutAtPeriod) {
        const int dot = out.indexOf(u'.');
        if (dot >= 0)
            out.truncate(dot);
    }
    return out;
}

// Whether a letter after this character begins a word.
bool StartsWord(QChar c) { return c == u' ' || c == u'(' || c == u'\\' || c == u'_'; }

}  // namespace

QString CaselessKey(const QString& text)
{
    QString key = text;
    for (QChar& c : key)
        c = FoldAscii(c);
    return key;
}

bool CaselessEqual(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

QString TrimText(const QString& text)
{
    int first = 0;
    int last = int(text.size()) - 1;
    while (first <= last && IsBlankOrControl(text[first]))
        ++first;
    while (last >= first && IsBlankOrControl(text[last]))
        --last;
    // For a text of blanks alone, first ends one past last, so the length is 0 and the result
    // empty.
    return text.mid(first, last - first + 1);
}

QString CleanText(const QString& text, bool fileNameMode)
{
    // A file name keeps its periods, and so its extension: "It's Over.mp3" becomes "It*s
    // Over.mp3". Other text is cut at the first period: "Don't Stop.live" becomes "Dont Stop".
    return fileNameMode ? Clean(text, Apostrophe::Star, false) : Clean(text, Apostrophe::Remove, true);
}

QString CleanPathText(const QString& text) { return Clean(text, Apostrophe::Remove, false); }

QString AutoFormatText(bool enabled, const QString& text)
{
    if (!enabled || text.isEmpty())
        return text;
    // Lower-casing leaves the characters 0 to 32 alone, so trimming first
    // gives the same result with one copy.
    const QString trimmed = TrimText(text);
    QString out(trimmed.size(), Qt::Uninitialized);
    const QChar* from = trimmed.constData();
    QChar* to = out.data();
    bool wordStart = true;
    for (qsizetype k = 0; k < trimmed.size(); ++k) {
        QChar c = from[k];
        // Only A-Z change case: other letters are left exactly as they were stored.
        if (IsAsciiUpper(c))
            c = QChar(c.unicode() + 32);
        if (wordStart && IsAsciiLower(c))
            c = QChar(c.unicode() - 32);
        to[k] = c;
        wordStart = StartsWord(c);
    }
    return out;
}

QString StoredFolderText(const QString& letterFolder)
{
    // The drive letter is not stored: blanked, then trimmed away.
    QString folder = letterFolder;
    if (!folder.isEmpty())
        folder[0] = u' ';
    // "D:\MUSIC\Guns N' Roses\" becomes ":\Music\Guns N Roses\". StoredWalk compares against this
    // text, so a change here would stop it matching paths already stored.
    return AutoFormatText(true, CleanPathText(TrimText(folder)));
}

// Unlike a folder, a file name keeps its letter case.
QString StoredFileNameText(const QString& fileName) { return CleanText(fileName, true); }
