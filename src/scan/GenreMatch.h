#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The catalogue's genre list as a tag's genre values are matched to it: by
// name without regard to letter case (the first of equal names wins), or,
// for ID3v2's numeric forms "17" and "(17)", by number when the list holds it.
class GenreMatch {
public:
    GenreMatch() = default;
    GenreMatch(const QStringList& names, const QStringList& ids);

    // The GenreID a value stands for; -1 when none.
    int IdOf(const QString& value, bool numericForms) const;

private:
    QHash<QString, int> byName_;
    QSet<int> ids_;
};
