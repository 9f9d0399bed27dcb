#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <string_view>

// The kind of a collected file as the naming sees it, from its extension:
// the first of MP3, APP, WAV, FLAC, OGG, OPUS, M4A and WMA that the
// extension contains (letter case aside); anything else is named as a
// CD-audio track.
enum class AudioKind { CdAudio, Mp3, App, Wav, Flac, Ogg, Opus, M4a, Wma };

AudioKind AudioKindOf(const QString& fileName);

// The extension of a file name, from its last "." on; empty when it has none.
QStringView ExtensionOf(const QString& fileName);

// Every kind but CD audio and applications carries a tag.
inline bool CarriesTags(AudioKind kind) { return kind != AudioKind::CdAudio && kind != AudioKind::App; }

// Whether an extension, as bytes or UTF-16 units, holds an upper-case ASCII
// word, ASCII letter case aside. Unit by unit, building no text: a drive of
// 100,000 other files would otherwise build and search as many.
template <typename Char>
bool HoldsAsciiWord(const Char* ext, size_t length, std::string_view word)
{
    for (size_t at = 0; at + word.size() <= length; ++at) {
        size_t k = 0;
        for (; k < word.size(); ++k) {
            const auto c = ext[at + k];
            const auto upper = (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
            if (upper != static_cast<unsigned char>(word[k]))
                break;
        }
        if (k == word.size())
            return true;
    }
    return false;
}
