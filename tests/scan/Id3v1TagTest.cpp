/*
 * Checks that the ID3v1 reader finds a tag in the last 128 bytes of a file and returns nothing
 * when there is none. Each test writes its own file in a temporary folder and hands the reader the
 * path as raw bytes. The bytes matter because a Linux file name need not be valid text.
 */
#include "scan/Id3v1Tag.h"

#include "TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

TEST(ReadID3v1Tag, ReadsTheLast128BytesAsLatin1)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("a.mp3");
    // The filler puts the tag at offset 1000, so it is found only by counting back from the end.
    // \xe9 and \xf6 are single Latin-1 bytes, which would be invalid if read as UTF-8.
    testfiles::Write(file, QByteArray(1000, 'x') + testfiles::Id3Tag("Caf\xe9", "Bj\xf6rk", "Album", 255));
    const auto tag = ReadID3v1Tag(Native(file));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->Title.left(4), QString::fromUtf8("Café"));
    EXPECT_EQ(tag->Artist.left(5), QString::fromUtf8("Björk"));
    EXPECT_EQ(tag->Title.size(), 30);  // padding is kept for CleanText
    EXPECT_EQ(tag->Genre, 255);
}

TEST(ReadID3v1Tag, NoTagCases)
{
    QTemporaryDir dir;
    const QString exact = dir.filePath("exact.mp3");
    testfiles::Write(exact, testfiles::Id3Tag("T", "A", "B", 1));
    EXPECT_TRUE(ReadID3v1Tag(Native(exact)));  // exactly 128 bytes is enough

    const QString shortFile = dir.filePath("short.mp3");
    testfiles::Write(shortFile, testfiles::Id3Tag("T", "A", "B", 1).left(127));
    EXPECT_FALSE(ReadID3v1Tag(Native(shortFile)));

    const QString lower = dir.filePath("lower.mp3");
    testfiles::Write(lower, "tag" + testfiles::Id3Tag("T", "A", "B", 1).mid(3));
    EXPECT_FALSE(ReadID3v1Tag(Native(lower)));  // "TAG" is case-sensitive

    EXPECT_FALSE(ReadID3v1Tag(Native(dir.filePath("missing.mp3"))));
    // A folder gives no tag, just as a missing file does.
    EXPECT_FALSE(ReadID3v1Tag(Native(dir.path())));

    // A named pipe is never read: opening it for reading would wait forever.
    const QString fifo = dir.filePath("pipe.mp3");
    ASSERT_EQ(mkfifo(Native(fifo).constData(), 0600), 0);
    EXPECT_FALSE(ReadID3v1Tag(Native(fifo)));
}

TEST(ReadID3v1Tag, NameThatIsNoValidUtf8)
{
    QTemporaryDir dir;
    // 0xff and 0xfe never occur in UTF-8, so this name cannot pass through a QString unharmed; it
    // is built, opened and removed as bytes.
    const QByteArray name = Native(dir.path()) + "/bad\xff\xfe.mp3";
    QFile f(QString::fromUtf8("unused"));
    FILE* raw = fopen(name.constData(), "wb");
    ASSERT_TRUE(raw);
    const QByteArray data = QByteArray(300, 'x') + testfiles::Id3Tag("Title", "Artist", "Album", 3);
    fwrite(data.constData(), 1, data.size(), raw);
    fclose(raw);
    const auto tag = ReadID3v1Tag(name);
    // This comes before the assertion, which would leave the test on failure and the file behind.
    unlink(name.constData());  // QTemporaryDir cannot remove a name it cannot spell
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->Genre, 3);
}

}  // namespace
