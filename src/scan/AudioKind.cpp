#include "scan/AudioKind.h"

#include <algorithm>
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
    // An extension of ASCII letters compares by ASCII case, which is what
    // Unicode's folding does to them; any other goes the long way round.
    const bool ascii = std::all_of(ext.begin(), ext.end(), [](QChar c) { return c.unicode() < 0x80; });
    for (const auto& [word, kind] : Words)
        if (ascii ? HoldsAsciiWord(ext.utf16(), size_t(ext.size()), word)
                  : ext.contains(QLatin1String(word), Qt::CaseInsensitive))
            return kind;
    return AudioKind::CdAudio;
}
