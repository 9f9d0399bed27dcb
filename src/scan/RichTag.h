#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The tag that today's taggers write into a music file, as the naming takes
// it: the first value of its title, artist and album, and every genre value
// in order, as TagLib reads them. Never written.
struct RichTag {
    QString Title, Artist, Album;
    QStringList Genres;
    // ID3v2 genres may be ID3v1 numbers ("17", "(17)") rather than names.
    bool NumericGenres = false;

    bool operator==(const RichTag&) const = default;
};

// The rich tag of the file at a native path (see the fd form).
std::optional<RichTag> ReadRichTag(const QByteArray& nativePath);

// The rich tag of an open file, its kind told by its name's extension: for
// an MP3 its ID3v2 tag alone, for a WAV its id3 chunk, else its RIFF INFO
// tag, Vorbis comments for FLAC, Ogg and Opus, MP4 items for M4A, ASF
// attributes for WMA. nullopt when the kind carries no such tag, the file has
// none, it holds none of title, artist and album, or it cannot be read. The
// descriptor stays open and may be read from any thread; this never throws.
// An MP3's common ID3v2.3 and 2.4 tags are read straight from their frames
// (scan/Id3v2Frames.h), with TagLib's answers.
std::optional<RichTag> ReadRichTag(int fd, const QString& fileName);

// The same read by TagLib alone, whatever the tag: what the direct read of
// MP3 tags is held to.
std::optional<RichTag> ReadRichTagWithTagLib(int fd, const QString& fileName);

// Whether a file's name is of a kind that ReadRichTag reads.
bool MayHoldRichTag(const QString& fileName);
