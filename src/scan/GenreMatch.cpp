/*
 * Builds a case-folded name index and a set of numbers from two parallel lists, then answers
 * lookups from them.
 */
#include "scan/GenreMatch.h"

namespace {

// "17" or "(17)": the number, else -1.
int NumberOf(const QString& value)
{
    QStringView v(value);
    if (v.size() >= 2 && v.front() == u'(' && v.back() == u')')
        v = v.mid(1, v.size() - 2);
    // Nine digits always fit an int; ten might overflow it.
    if (v.isEmpty() || v.size() > 9)
        return -1;
    for (QChar c : v)
        if (c < u'0' || c > u'9')
            return -1;
    return v.toInt();
}

}  // namespace

GenreMatch::GenreMatch(const QStringList& names, const QStringList& ids)
{
    for (qsizetype i = 0; i < names.size() && i < ids.size(); ++i) {
        bool ok = false;
        const int id = ids[i].toInt(&ok);
        // An id that is no number drops its name too.
        if (!ok)
            continue;
        ids_.insert(id);
        const QString key = names[i].toCaseFolded();
        if (!byName_.contains(key))
            byName_.insert(key, id);
    }
}

int GenreMatch::IdOf(const QString& value, bool numericForms) const
{
    // A number missing from the list ends here with -1, without a try by name.
    if (numericForms)
        if (const int number = NumberOf(value); number >= 0)
            return ids_.contains(number) ? number : -1;
    return byName_.value(value.toCaseFolded(), -1);
}
