// The part that holds TagLib, loaded by the first rich tag read
// (platform/PartLibrary.h).
#include "scan/AudioKind.h"
#include "scan/Id3v2Frames.h"
#include "scan/RichTag.h"

#include <QFile>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <taglib/asffile.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2frame.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/speexfile.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>
#include <unistd.h>

namespace {

// Through UTF-8, whose decoder turns what UTF-16 cannot hold (a lone
// surrogate of a broken tag) into U+FFFD.
QString TextOf(const TagLib::String& s) { return QString::fromStdString(s.to8Bit(true)); }

QString FirstOf(const TagLib::StringList& values) { return values.isEmpty() ? QString() : TextOf(values.front()); }

QStringList AllOf(const TagLib::StringList& values)
{
    QStringList list;
    for (const TagLib::String& v : values)
        list << TextOf(v);
    return list;
}

std::optional<RichTag> Held(RichTag tag)
{
    if (tag.Title.isEmpty() && tag.Artist.isEmpty() && tag.Album.isEmpty())
        return std::nullopt;
    return tag;
}

// Each text frame's first value; a frame may hold several, and a tag several
// frames of one kind.
QString FirstFrameText(const TagLib::ID3v2::Tag& tag, const char* id)
{
    const TagLib::ID3v2::FrameList& frames = tag.frameList(id);
    for (const TagLib::ID3v2::Frame* frame : frames) {
        const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frame);
        if (text && !text->fieldList().isEmpty())
            return TextOf(text->fieldList().front());
    }
    return {};
}

// The frames themselves: Tag::genre() and properties() turn "(17)" into an
// ID3v1 genre name, where the catalogue wants the number.
std::optional<RichTag> FromId3v2(const TagLib::ID3v2::Tag* tag)
{
    if (!tag)
        return std::nullopt;
    RichTag r;
    r.NumericGenres = true;
    r.Title = FirstFrameText(*tag, "TIT2");
    r.Artist = FirstFrameText(*tag, "TPE1");
    r.Album = FirstFrameText(*tag, "TALB");
    for (const TagLib::ID3v2::Frame* frame : tag->frameList("TCON"))
        if (const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frame))
            r.Genres << AllOf(text->fieldList());
    return Held(std::move(r));
}

// Vorbis comments, MP4 items and ASF attributes all map their fields to the
// same property names, every value of a field kept. Through the tag's own
// type: the base's properties() would join the values of a field.
template <typename TagType>
std::optional<RichTag> FromProperties(const TagType* tag)
{
    if (!tag)
        return std::nullopt;
    const TagLib::PropertyMap map = tag->properties();
    auto values = [&](const char* key) {
        const auto it = map.find(key);
        return it == map.end() ? TagLib::StringList() : it->second;
    };
    RichTag r;
    r.Title = FirstOf(values("TITLE"));
    r.Artist = FirstOf(values("ARTIST"));
    r.Album = FirstOf(values("ALBUM"));
    r.Genres = AllOf(values("GENRE"));
    return Held(std::move(r));
}

std::optional<RichTag> FromInfo(const TagLib::RIFF::Info::Tag* tag)
{
    if (!tag)
        return std::nullopt;
    RichTag r;
    r.Title = TextOf(tag->fieldText("INAM"));
    r.Artist = TextOf(tag->fieldText("IART"));
    r.Album = TextOf(tag->fieldText("IPRD"));
    if (const QString genre = TextOf(tag->fieldText("IGNR")); !genre.isEmpty())
        r.Genres << genre;
    return Held(std::move(r));
}

std::optional<RichTag> ReadMp3(TagLib::IOStream& s)
{
    TagLib::MPEG::File f(&s, TagLib::ID3v2::FrameFactory::instance(), false);
    if (!f.isValid() || !f.hasID3v2Tag())
        return std::nullopt;
    // A tag cut short by the file's end is broken, whatever frames survived.
    const TagLib::ID3v2::Tag* tag = f.ID3v2Tag();
    if (static_cast<long long>(tag->header()->completeTagSize()) > static_cast<long long>(f.length()))
        return std::nullopt;
    return FromId3v2(tag);
}

std::optional<RichTag> ReadWav(TagLib::IOStream& s)
{
    TagLib::RIFF::WAV::File f(&s, false);
    if (!f.isValid())
        return std::nullopt;
    if (f.hasID3v2Tag())
        if (auto tag = FromId3v2(f.ID3v2Tag()))
            return tag;
    return f.hasInfoTag() ? FromInfo(f.InfoTag()) : std::nullopt;
}

std::optional<RichTag> ReadFlac(TagLib::IOStream& s)
{
    TagLib::FLAC::File f(&s, TagLib::ID3v2::FrameFactory::instance(), false);
    return f.isValid() && f.hasXiphComment() ? FromProperties(f.xiphComment()) : std::nullopt;
}

template <typename OggFile>
std::optional<RichTag> ReadOggAs(TagLib::IOStream& s)
{
    s.seek(0);
    s.clear();
    OggFile f(&s, false);
    return f.isValid() ? FromProperties(f.tag()) : std::nullopt;
}

// An Ogg file may carry Vorbis, Opus, FLAC or Speex: each reader refuses
// the others' streams.
std::optional<RichTag> ReadOgg(TagLib::IOStream& s, AudioKind kind)
{
    if (kind == AudioKind::Opus)
        if (auto tag = ReadOggAs<TagLib::Ogg::Opus::File>(s))
            return tag;
    if (auto tag = ReadOggAs<TagLib::Ogg::Vorbis::File>(s))
        return tag;
    if (kind != AudioKind::Opus)
        if (auto tag = ReadOggAs<TagLib::Ogg::Opus::File>(s))
            return tag;
    if (auto tag = ReadOggAs<TagLib::Ogg::FLAC::File>(s))
        return tag;
    return ReadOggAs<TagLib::Ogg::Speex::File>(s);
}

std::optional<RichTag> ReadM4a(TagLib::IOStream& s)
{
    TagLib::MP4::File f(&s, false);
    return f.isValid() && f.hasMP4Tag() ? FromProperties(f.tag()) : std::nullopt;
}

std::optional<RichTag> ReadWma(TagLib::IOStream& s)
{
    TagLib::ASF::File f(&s, false);
    return f.isValid() ? FromProperties(f.tag()) : std::nullopt;
}

// An MP3's ID3v2 tag stands at its start: the bytes up to the tag's end,
// read in one or two calls, are all TagLib needs of the file. Through a file
// stream it would read in small steps and look at the file's end for
// ID3v1 and APE tags too, which this tag never includes.
std::optional<RichTag> ReadMp3Start(int fd, qint64 fileSize)
{
    constexpr qint64 First = 4096;
    TagLib::ByteVector bytes(static_cast<unsigned int>(std::min(fileSize, First)));
    if (pread(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()))
        return std::nullopt;
    if (const qint64 size = Id3v2TagSize(QByteArrayView(bytes.data(), bytes.size())); size > 0) {
        // The tag alone: past its end TagLib would find and read the ID3v1 tag.
        const qint64 wanted = std::min(fileSize, size);
        const qint64 had = bytes.size();
        bytes.resize(static_cast<unsigned int>(wanted));
        if (wanted > had && pread(fd, bytes.data() + had, size_t(wanted - had), had) != ssize_t(wanted - had))
            return std::nullopt;
    }
    TagLib::ByteVectorStream stream(bytes);
    return ReadMp3(stream);
}

std::optional<RichTag> ReadKind(TagLib::IOStream& s, AudioKind kind)
{
    switch (kind) {
    case AudioKind::Mp3:
        return ReadMp3(s);
    case AudioKind::Wav:
        return ReadWav(s);
    case AudioKind::Flac:
        return ReadFlac(s);
    case AudioKind::Ogg:
    case AudioKind::Opus:
        return ReadOgg(s, kind);
    case AudioKind::M4a:
        return ReadM4a(s);
    case AudioKind::Wma:
        return ReadWma(s);
    case AudioKind::CdAudio:
    case AudioKind::App:
        break;
    }
    return std::nullopt;
}

}  // namespace

// The part's entry: the rich tag of an open file of a kind that carries
// tags, its size known; the descriptor stays the caller's.
extern "C" __attribute__((visibility("default"))) bool JukoraReadRichTag(int fd, AudioKind kind, qint64 size,
                                                                         RichTag* tag)
{
    std::optional<RichTag> read;
    if (kind == AudioKind::Mp3) {
        try {
            read = ReadMp3Start(fd, size);
        } catch (...) {
            return false;
        }
    } else {
        // The stream closes what it is given; the caller keeps its own.
        const int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (own < 0)
            return false;
        try {
            TagLib::FileStream stream(own, true);
            if (!stream.isOpen()) {
                ::close(own);
                return false;
            }
            read = ReadKind(stream, kind);
        } catch (...) {
            return false;  // a broken file names its track as an untagged one
        }
    }
    if (read)
        *tag = std::move(*read);
    return read.has_value();
}
