#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The ID3v1 tag at the end of an MP3 file. The texts are the raw 30 Latin-1
// characters of each field, padding (zero bytes or blanks) included;
// CleanText turns them into names.
struct Id3v1Tag {
    QString Title, Artist, Album;
    int Genre = 0;  // the genre byte, 0 to 255, untranslated
};

// The tag of the file at a native path (its bytes as the file system holds
// them, so that names that are no valid UTF-8 can be read too); nullopt when
// the file has none, is shorter than 128 bytes, cannot be read, or is not a
// regular file (a pipe or device is never read, so a scan cannot hang on one).
std::optional<Id3v1Tag> ReadID3v1Tag(const QByteArray& nativePath);

// The tag in a file's last 128 bytes; nullopt unless they begin with "TAG".
std::optional<Id3v1Tag> ParseID3v1Tag(const QByteArray& block);
