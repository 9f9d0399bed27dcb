#pragma once

#include "scan/RichTag.h"

#include <QByteArrayView>
#include <optional>

// The whole size of the ID3v2 tag that a file's first bytes begin with, its
// header and footer included: 0 when they begin with none. The size is
// syncsafe, seven bits a byte, as every version writes it.
inline qint64 Id3v2TagSize(QByteArrayView start)
{
    if (start.size() < 10 || !start.startsWith("ID3"))
        return 0;
    qint64 body = 0;
    for (int i = 6; i < 10; ++i)
        body = (body << 7) | (static_cast<unsigned char>(start[i]) & 0x7f);
    return 10 + body + ((static_cast<unsigned char>(start[5]) & 0x10) ? 10 : 0);
}

// Reads the title, artist, album and genres of an MP3's ID3v2.3 or 2.4 tag
// straight from its frames, for the tags that take none of the format's rarer
// turns: a scan reads thousands of them, and TagLib builds every frame of
// each. `start` holds the file's first bytes, the whole tag at least, and
// `fileSize` is the file's size. True with the tag (nullopt when it holds no
// title, artist or album) when the tag is of that common form; false when it
// is not (another version, unsynchronisation, an extended header or footer,
// a frame that is compressed, encrypted, grouped or of a doubtful size, a
// text in an encoding or form read otherwise, a numeric genre), which
// TagLib then reads. Where it answers, the answer is TagLib's own.
bool ReadCommonId3v2(QByteArrayView start, qint64 fileSize, std::optional<RichTag>& tag);
