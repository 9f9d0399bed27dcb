#pragma once

#include <QString>
#include <QStringList>

struct OutputEnvironment;

// The marked MP3, WAV, FLAC, Ogg, Opus, M4A and WMA rows on local drives as
// an extended M3U play list:
// "#EXTM3U", then for each row in grid order "#EXTINF:-1,Artist - Title" and
// the file's native path. Rows on CDs cannot be played from their place and
// are only counted, as are rows whose stored place names no file (a drive
// letter without a place, a path with ".." in it). A line break or another
// control character in a title becomes a space.
struct PlayList {
    QStringList Lines;
    int LeftOutOnCds = 0;
    int LeftOutUnfound = 0;
};
PlayList MarkedPlayList(OutputEnvironment& env);

// A play list's line for a file: its native path, or a file:// URI (bytes
// percent-encoded) when the path holds a line break or another control
// character.
QString PlayListEntry(const QString& nativePath);
