#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

class Platform;

// The catalogue writes paths in letter form ("D:\Music\Song.mp3"); the file
// system wants the native form under the drive's root. A native name may hold
// a backslash, which no letter-form name can: it is written there as "/", so
// every native name has exactly one letter form and back.

QString LetterNameOf(const QString& nativeName);
QString NativeNameOf(const QString& letterName);

// The native path of a letter-form path; empty when its drive has no root.
// "D:\" and "D:" give the root itself.
QString NativePathOf(Platform& platform, const QString& letterPath);

// The letter form of a native path below a drive's native root; empty when
// the path lies outside that root.
QString LetterPathOf(QChar letter, const QString& nativeRoot, const QString& nativePath);

// The name part of a letter-form path (after its last backslash) and the
// folder part (up to and including that backslash). A colon belongs to no
// Windows name, but on Linux it may be part of one, so only the backslash
// separates.
QString FileNameOf(const QString& letterPath);
QString FolderOf(const QString& letterPath);
