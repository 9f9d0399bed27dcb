/*
 * Lists a folder through Platform and keeps the entries whose names fit a wildcard, joining the
 * folder text to each kept entry's native name.
 */
#include "output/FolderPattern.h"

#include "platform/NativeNames.h"
#include "platform/Platform.h"

#include <QFile>
#include <QRegularExpression>
#include <vector>

bool MatchesPattern(const QString& name, const QString& pattern)
{
    if (pattern == QLatin1String("*.*"))
        return true;
    // Names hold no "/", so the wildcard's path rules change nothing here.
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    // The converted wildcard is anchored at both ends, so "*.mp3" accepts "Song.MP3" but not
    // "song.mp3.bak".
    return re.match(name).hasMatch();
}

QStringList FolderMatches(Platform& platform, const QString& nativeFolder, const QString& pattern)
{
    std::vector<FolderEntry> entries;
    platform.ListFolder(NativeBytes(nativeFolder), entries);
    QStringList paths;
    for (const FolderEntry& e : entries)
        if (MatchesPattern(e.Name, pattern))
            paths << nativeFolder + NativeText(e.NativeName);
    return paths;
}
