#pragma once

#include <QString>
#include <QStringList>

class Platform;

// Whether a name matches a pattern of "*" and "?" without regard to letter
// case; "*.*" matches every name, names without a period included.
bool MatchesPattern(const QString& name, const QString& pattern);

// The native paths of the entries of a native folder (ending with "/") that
// match the pattern, hidden ones included, in listing order; sub-folders are
// not searched.
QStringList FolderMatches(Platform& platform, const QString& nativeFolder, const QString& pattern);
