/*
 * Sorts file names into kinds by searching the extension for known words.
 */
#include "scan/AudioKind.h"

#include <array>
#include <utility>

QStringView ExtensionOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // The view points into fileName's text and must not outlive it; "a.b.mp3" gives ".mp3".
    return dot < 0 ? QStringView() : QStringView(fileName).mid(dot);
}

AudioKind AudioKindOf(const QString& fileName)
{
    static constexpr std::array<std::pair<const char*, AudioKind>, 8> Words = {{
        {"MP3", AudioKind::Mp3},
        {"APP", AudioKind::App},
        {"WAV", AudioKind::Wav},
        {"FLAC", AudioKind::Flac},
        {"OGG", AudioKind::Ogg},
        {"OPUS", AudioKind::Opus},
        {"M4A", AudioKind::M4a},
        {"WMA", AudioKind::Wma},
    }};
    const QStringView ext = ExtensionOf(fileName);
    if (ext.isEmpty())
        return AudioKind::CdAudio;
    // Table order decides, not position in the extension: ".wavmp3" is Mp3, since MP3 is tried
    // before WAV.
    for (const auto& [word, kind] : Words)
        if (ext.contains(QLatin1String(word), Qt::CaseInsensitive))
            return kind;
    return AudioKind::CdAudio;
}
