#include "scan/RichTag.h"

#include "platform/NativeNames.h"
#include "platform/PartLibrary.h"
#include "scan/AudioKind.h"
#include "scan/Id3v2Frames.h"

#include <QFile>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// TagLib lives in a part of its own, loaded by the first rich tag read.
using ReadEntry = bool (*)(int fd, AudioKind kind, qint64 size, RichTag* tag);

// The static is initialised once, even with several threads calling. A failed load is remembered
// as well: it is printed one time, and later reads give nullopt.
ReadEntry TagReader()
{
    static const ReadEntry entry = [] {
        QString error;
        auto found = reinterpret_cast<ReadEntry>(PartEntry("libjukora-tags.so", "JukoraReadRichTag", &error));
        if (!found)
            std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return found;
    }();
    return entry;
}

// An MP3 whose ID3v2 tag is of the common form, read without TagLib: true
// with its answer, false when TagLib must read it. One read fits the usual
// tag; a longer one (a picture in it) takes a second.
bool ReadCommonMp3(int fd, qint64 fileSize, std::optional<RichTag>& tag)
{
    constexpr qint64 First = 4096;
    // Past this a tag holds pictures that TagLib may as well step over.
    constexpr qint64 Longest = qint64(1) << 20;
    char first[First];
    const qint64 had = std::min(fileSize, First);
    if (had < 10 || pread(fd, first, size_t(had), 0) != ssize_t(had))
        return false;
    const QByteArrayView start(first, had);
    const qint64 whole = Id3v2TagSize(start);
    if (whole == 0 || whole > fileSize)
        return false;
    if (whole <= had)
        return ReadCommonId3v2(start, fileSize, tag);
    if (whole > Longest)
        return false;
    QByteArray bytes(whole, Qt::Uninitialized);
    std::memcpy(bytes.data(), first, size_t(had));
    if (pread(fd, bytes.data() + had, size_t(whole - had), had) != ssize_t(whole - had))
        return false;
    return ReadCommonId3v2(bytes, fileSize, tag);
}

std::optional<RichTag> ReadOpenFile(int fd, const QString& fileName, bool direct)
{
    const AudioKind kind = AudioKindOf(fileName);
    if (!CarriesTags(kind))
        return std::nullopt;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    if (std::optional<RichTag> common; direct && kind == AudioKind::Mp3 && ReadCommonMp3(fd, st.st_size, common))
        return common;
    const ReadEntry read = TagReader();
    RichTag tag;
    if (!read || !read(fd, kind, st.st_size, &tag))
        return std::nullopt;
    return tag;
}

}  // namespace

bool MayHoldRichTag(const QString& fileName) { return CarriesTags(AudioKindOf(fileName)); }

std::optional<RichTag> ReadRichTag(int fd, const QString& fileName) { return ReadOpenFile(fd, fileName, true); }

std::optional<RichTag> ReadRichTagWithTagLib(int fd, const QString& fileName)
{
    return ReadOpenFile(fd, fileName, false);
}

std::optional<RichTag> ReadRichTag(const QByteArray& nativePath)
{
    const QString name = ReadableName(nativePath.mid(nativePath.lastIndexOf('/') + 1));
    if (!MayHoldRichTag(name))
        return std::nullopt;
    // Non-blocking: a pipe in a file's place cannot hold the scan.
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    auto tag = ReadRichTag(fd, name);
    ::close(fd);
    return tag;
}
