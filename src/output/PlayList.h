#pragma once

#include <QString>
#include <QStringList>

struct OutputEnvironment;

// The marked MP3, WAV, FLAC, Ogg, Opus, M4A and WMA rows on local drives as
// an extended M3U play list:
// "#EXTM3U", then for each row in grid order "#EXTINF:-1,Artist - Title" and
// the file's native path. Rows on CDs cannot be played from their place and
// are only counted.
struct PlayList {
    QStringList Lines;
    int LeftOutOnCds = 0;
};
PlayList MarkedPlayList(OutputEnvironment& env);
