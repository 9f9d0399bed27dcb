#pragma once

#include "catalog/TextRules.h"
#include "scan/RichTag.h"

#include <QByteArray>
#include <QString>

class IniFile;

// The settings that turn a file's path into its stored names, as the naming
// dialog holds them and section AutoName of the settings file keeps them.
struct NamingOptions {
    QString CDAPrefix = QStringLiteral("Track");
    QString FieldSep = QStringLiteral(" - ");
    int FieldOrder = 5;   // -1 (none) to 5, see FieldOrderOf
    int FieldIgnore = 0;  // -1 (acts as "None") to 3: Album, Artist, Track, None
    bool UseTagInfo = true;
    bool TrackNos = true;
    bool DirAlbum = true;
    bool TextFormat = true;
    bool ReadRichTags = false;     // name from ID3v2, Vorbis, MP4 and ASF tags
    bool CollectAllAudio = false;  // collect FLAC, Ogg, Opus, M4A and WMA files too

    static constexpr int MaxFieldOrder = 5;
    static constexpr int MaxFieldIgnore = 3;

    // Missing keys take the first-run values; indices are kept in range.
    static NamingOptions Load(const IniFile& ini);
    void Save(IniFile& ini) const;

    bool operator==(const NamingOptions&) const = default;
};

struct SplitNames {
    QString Track, Artist, Album;
};

struct TrackNames {
    QString Track, Artist, Album;
    int Genre1 = -1, Genre2 = -1, Genre3 = -1;
};

class GenreMatch;

// The names of one collected file. `path` is its letter-form path, i its
// 1-based position among the n collected files; `tagBlock` the file's last
// 128 bytes, read with its folder (empty: no tag); `rich` its rich tag, read
// with its folder when ReadRichTags is on, whose genres `genres` matches
// (none: no genre matches).
TrackNames NameTrack(const QString& path, int i, int n, const QString& discName, bool cdScan,
                     const NamingOptions& options, const QByteArray& tagBlock = {},
                     const std::optional<RichTag>& rich = std::nullopt, const GenreMatch* genres = nullptr);

// Whether NameTrack needs n for this file: a CD-audio track's number is
// padded to as many digits as n has. A scan that names files while the walk
// goes on waits for the walk's end only for these.
bool NameNeedsFileCount(const QString& path);

// Track, artist and album from the parts of a file name (not yet cleaned).
SplitNames SplitFileName(const QString& fileName, const NamingOptions& options);

// i left-padded with zeros to as many digits as n has.
QString PadTrackNumber(int i, int n);

// Whether a part of a file name is a track number: begins with a digit, has
// no "-", and is as a whole a non-negative 32-bit integer (decimal or 0x hex).
bool IsTrackNumber(const QString& part);
