#include "scan/AudioKind.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

QStringView ExtensionOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? QStringView() : QStringView(fileName).mid(dot);
}

namespace {

// Whether ASCII text holds an upper-case ASCII word, letter case aside.
bool ContainsAsciiWord(QStringView text, const char* word)
{
    const qsizetype length = qsizetype(std::strlen(word));
    for (qsizetype at = 0; at + length <= text.size(); ++at) {
        qsizetype k = 0;
        for (; k < length; ++k) {
            char16_t c = text[at + k].unicode();
            if (c >= u'a' && c <= u'z')
                c = char16_t(c - (u'a' - u'A'));
            if (c != char16_t(word[k]))
                break;
        }
        if (k == length)
            return true;
    }
    return false;
}

}  // namespace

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
        if (ascii ? ContainsAsciiWord(ext, word) : ext.contains(QLatin1String(word), Qt::CaseInsensitive))
            return kind;
    return AudioKind::CdAudio;
}
