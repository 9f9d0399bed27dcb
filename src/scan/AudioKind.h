#pragma once

#include <QString>
#include <QStringView>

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
