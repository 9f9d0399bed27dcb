// A file's bytes as a file of each kind that carries a rich tag, through the
// reader and the naming: it returns, no text holds a lone surrogate, the
// names hold none of the characters cleaning removes, and every genre is -1,
// one of the catalogue's list, or the ID3v1 tag's own byte; and the read of
// an MP3 tag without TagLib gives what TagLib gives.
#include "FuzzInput.h"
#include "catalog/Id3Genres.h"
#include "scan/GenreMatch.h"
#include "scan/Id3v1Tag.h"
#include "scan/Naming.h"
#include "scan/RichTag.h"

#include <sys/mman.h>
#include <unistd.h>

namespace {

// A surrogate counts as lone unless a high one stands directly before a low one, so a low half
// that comes first or a high half at the end is reported.
bool HasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // For a valid pair i steps onto the low half and the loop's own step passes it, so that
        // half is not tested by itself.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

const GenreMatch& CatalogueGenres()
{
    // Built on the first call and kept, as libFuzzer runs the target many times in one process.
    // The ids are the positions in the list as text, which the range check on the genres below
    // counts on.
    static const GenreMatch genres = [] {
        QStringList ids;
        for (qsizetype i = 0; i < Id3GenreNames().size(); ++i)
            ids << QString::number(i);
        return GenreMatch(Id3GenreNames(), ids);
    }();
    return genres;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    static const char* const names[] = {"a.mp3", "b.wav", "c.flac", "d.ogg", "e.opus", "f.m4a", "g.wma"};
    const QString name = QString::fromLatin1(names[in.ConsumeIntegralInRange<size_t>(0, 6)]);
    NamingOptions o;
    o.ReadRichTags = true;
    o.DirAlbum = in.ConsumeBool();
    o.TextFormat = in.ConsumeBool();
    const std::string bytes = in.ConsumeRemainingBytesAsString();

    const int fd = memfd_create("richtag", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    if (write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
        close(fd);
        return 0;
    }
    const std::optional<RichTag> tag = ReadRichTag(fd, name);
    // An MP3's common ID3v2 tags are read without TagLib, to TagLib's answers.
    FUZZ_ASSERT(tag == ReadRichTagWithTagLib(fd, name), QStringLiteral("the direct read differs from TagLib's"));
    close(fd);
    if (tag) {
        for (const QString* text : {&tag->Title, &tag->Artist, &tag->Album})
            FUZZ_ASSERT(!HasLoneSurrogate(*text), Shown(*text));
        for (const QString& genre : tag->Genres)
            FUZZ_ASSERT(!HasLoneSurrogate(genre), Shown(genre));
    }

    const QByteArray all(bytes.data(), qsizetype(bytes.size()));
    const QByteArray block = all.size() >= 128 ? all.right(128) : QByteArray();
    const auto v1 = name.endsWith(QLatin1String(".mp3")) ? ParseID3v1Tag(block) : std::nullopt;
    const TrackNames t = NameTrack(QStringLiteral("D:\\Music\\") + name, 1, 1, QStringLiteral("D:\\"), false, o, block,
                                   tag, &CatalogueGenres());
    for (const QString* text : {&t.Track, &t.Artist, &t.Album}) {
        FUZZ_ASSERT(!HasLoneSurrogate(*text), Shown(*text));
        for (QChar c : *text)
            FUZZ_ASSERT(c != u'"' && c != u'\'' && c != u'.' && c.unicode() != 0, Shown(*text));
    }
    for (int g : {t.Genre1, t.Genre2, t.Genre3})
        FUZZ_ASSERT(g == -1 || (g >= 0 && g < Id3GenreNames().size()) || (v1 && g == v1->Genre), QString::number(g));
    return 0;
}
