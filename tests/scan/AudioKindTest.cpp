#include "scan/AudioKind.h"

#include <gtest/gtest.h>

namespace {

// The first word the extension holds decides, letter case aside by
// Unicode's folding: the long s of "OPUſ" is an s.
TEST(AudioKind, TheFirstWordInTheExtensionDecides)
{
    const std::pair<const char*, AudioKind> cases[] = {
        {"a.mp3", AudioKind::Mp3},
        {"a.Mp3", AudioKind::Mp3},
        {"a.xmp3x", AudioKind::Mp3},
        {"a.mp3.wav", AudioKind::Wav},
        {"a.wavmp3", AudioKind::Mp3},
        {"a.app", AudioKind::App},
        {"a.FLAC", AudioKind::Flac},
        {"a.ogg", AudioKind::Ogg},
        {"a.opus", AudioKind::Opus},
        {"a.OPU\xc5\xbf", AudioKind::Opus},
        {"a.m4a", AudioKind::M4a},
        {"a.wma", AudioKind::Wma},
        {"a.wm", AudioKind::CdAudio},
        {"a", AudioKind::CdAudio},
        {"a.cda", AudioKind::CdAudio},
        {"a.\xc3\xa9mp3", AudioKind::Mp3},
        {"a.m\xc3\xa9"
         "3",
         AudioKind::CdAudio},
        {"mp3", AudioKind::CdAudio},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(AudioKindOf(QString::fromUtf8(name)), kind) << name;
}

}  // namespace
