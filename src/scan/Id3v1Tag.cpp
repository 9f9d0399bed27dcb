#include "scan/Id3v1Tag.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int TagSize = 128;
constexpr int TextSize = 30;

QString LatinField(const QByteArray& block, int offset)
{
    return QString::fromLatin1(block.constData() + offset, TextSize);
}

}  // namespace

std::optional<Id3v1Tag> ParseID3v1Tag(const QByteArray& block)
{
    if (block.size() != TagSize || !block.startsWith("TAG"))
        return std::nullopt;
    Id3v1Tag tag;
    tag.Title = LatinField(block, 3);
    tag.Artist = LatinField(block, 33);
    tag.Album = LatinField(block, 63);
    tag.Genre = static_cast<unsigned char>(block[127]);
    return tag;
}

std::optional<Id3v1Tag> ReadID3v1Tag(const QString& nativePath)
{
    // Opening a FIFO for reading blocks until a writer comes, so only regular
    // files (or links to them) are opened at all.
    if (!QFileInfo(nativePath).isFile())
        return std::nullopt;
    QFile file(nativePath);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return std::nullopt;
    const qint64 size = file.size();
    if (size < TagSize || !file.seek(size - TagSize))
        return std::nullopt;
    return ParseID3v1Tag(file.read(TagSize));
}
