// A file's path and its last 128 bytes through the naming, with every naming
// setting drawn from the input: the names that come out hold none of the
// characters cleaning removes, and the genres are a tag's byte or a marker.
#include "FuzzInput.h"
#include "scan/Id3v1Tag.h"
#include "scan/Naming.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    NamingOptions o;
    o.CDAPrefix = TakeText(in, 12);
    o.FieldSep = TakeText(in, 4);
    o.FieldOrder = in.ConsumeIntegralInRange(-2, NamingOptions::MaxFieldOrder + 1);
    o.FieldIgnore = in.ConsumeIntegralInRange(-2, NamingOptions::MaxFieldIgnore + 1);
    o.UseTagInfo = in.ConsumeBool();
    o.TrackNos = in.ConsumeBool();
    o.DirAlbum = in.ConsumeBool();
    o.TextFormat = in.ConsumeBool();
    const bool cdScan = in.ConsumeBool();
    const int n = in.ConsumeIntegralInRange(0, 100000);
    const int i = in.ConsumeIntegralInRange(0, n + 1);
    const QString discName = TakeText(in, 20);
    static const char* const endings[] = {".mp3", ".MP3", ".wav", ".cda", ".app", ".Mp3x", ""};
    const QString path = TakeText(in, 80) + QString::fromLatin1(endings[in.ConsumeIntegralInRange<size_t>(0, 6)]);
    std::string tail = in.ConsumeRemainingBytesAsString();
    if (tail.size() > 3 && tail[0] == 'T')
        tail.replace(0, 3, "TAG");
    const QByteArray block(tail.data(), qsizetype(tail.size()));

    if (const auto tag = ParseID3v1Tag(block)) {
        FUZZ_ASSERT(tag->Genre >= 0 && tag->Genre <= 255, QString::number(tag->Genre));
        FUZZ_ASSERT(tag->Title.size() <= 30 && tag->Artist.size() <= 30 && tag->Album.size() <= 30, Shown(tag->Title));
    }
    const TrackNames t = NameTrack(path, i, n, discName, cdScan, o, block);
    for (const QString* name : {&t.Track, &t.Artist, &t.Album}) {
        for (QChar c : *name)
            FUZZ_ASSERT(c != u'"' && c != u'\'' && c != u'.' && c.unicode() != 0, Shown(*name));
        if (o.TextFormat)
            FUZZ_ASSERT(name->isEmpty() || (name->front().unicode() > 32 && name->back().unicode() > 32), Shown(*name));
    }
    for (int g : {t.Genre1, t.Genre2, t.Genre3})
        FUZZ_ASSERT(g >= -2 && g <= 255, QString::number(g));
    return 0;
}
