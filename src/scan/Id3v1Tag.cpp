/*
 * Fetches the last 128 bytes of a regular file and cuts the fields out at fixed positions. A
 * failed read comes back as an empty block, which the parser rejects by its size, so errors need
 * no path of their own.
 */
#include "scan/Id3v1Tag.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr int TagSize = 128;
constexpr int TextSize = 30;

QString LatinField(const QByteArray& block, int offset)
{
    return QString::fromLatin1(block.constData() + offset, TextSize);
}

#ifdef Q_OS_UNIX
// Non-blocking open: a file that became a pipe after it was listed cannot
// hold the scan; fstat then checks what was really opened.
QByteArray ReadTail(const QByteArray& nativePath)
{
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray block;
    struct stat st {};
    // The size test also keeps the read offset below from becoming negative.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= TagSize) {
        block.resize(TagSize);
        // A short read, as when the file shrank meanwhile, drops the whole block.
        if (pread(fd, block.data(), TagSize, st.st_size - TagSize) != TagSize)
            block.clear();
    }
    ::close(fd);
    return block;
}
#else
QByteArray ReadTail(const QByteArray& nativePath)
{
    const QString path = QFile::decodeName(nativePath);
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential() || file.size() < TagSize ||
        !file.seek(file.size() - TagSize))
        return {};
    return file.read(TagSize);
}
#endif

}  // namespace

std::optional<Id3v1Tag> ParseID3v1Tag(const QByteArray& block)
{
    if (block.size() != TagSize || !block.startsWith("TAG"))
        return std::nullopt;
    Id3v1Tag tag;
    tag.Title = LatinField(block, 3);
    tag.Artist = LatinField(block, 33);
    tag.Album = LatinField(block, 63);
    // Plain char may be signed, which would turn genre 200 into -56.
    tag.Genre = static_cast<unsigned char>(block[127]);
    return tag;
}

std::optional<Id3v1Tag> ReadID3v1Tag(const QByteArray& nativePath) { return ParseID3v1Tag(ReadTail(nativePath)); }
