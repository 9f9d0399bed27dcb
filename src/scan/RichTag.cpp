#include "scan/RichTag.h"

#include "platform/NativeNames.h"
#include "platform/PartLibrary.h"
#include "scan/AudioKind.h"

#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// TagLib lives in a part of its own, loaded by the first rich tag read.
using ReadEntry = bool (*)(int fd, AudioKind kind, qint64 size, RichTag* tag);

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

}  // namespace

bool MayHoldRichTag(const QString& fileName) { return CarriesTags(AudioKindOf(fileName)); }

std::optional<RichTag> ReadRichTag(int fd, const QString& fileName)
{
    const AudioKind kind = AudioKindOf(fileName);
    if (!CarriesTags(kind))
        return std::nullopt;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    const ReadEntry read = TagReader();
    RichTag tag;
    if (!read || !read(fd, kind, st.st_size, &tag))
        return std::nullopt;
    return tag;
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
