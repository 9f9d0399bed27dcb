/*
 * Checks how a file name's raw bytes become a QString and return unchanged, even when they are not
 * valid UTF-8, and that file operations reach files with such names. A table drives the
 * conversions between bytes, carrying text and readable "%XX" form. The last two tests make real
 * folders and files through POSIX calls, then look at them or rewrite them through the functions
 * under test. They delete those entries by their bytes before the temporary folder goes.
 */
#include "platform/NativeNames.h"
#include "platform/SafeWrite.h"

#include "QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct NameCase {
    QByteArray Bytes;
    QString Readable;
};

// Valid UTF-8 stays as it is, "%" included; in any other name each byte
// that is not part of a valid sequence is "%XX" and "%" is "%25".
const NameCase Cases[] = {
    {"plain.mp3", "plain.mp3"},
    {"caf\xc3\xa9 100%.mp3", QString::fromUtf8("caf\xc3\xa9 100%.mp3")},
    {"bad\xff.mp3", "bad%FF.mp3"},
    {"bad\xfe.mp3", "bad%FE.mp3"},
    {"50%\xff.mp3", "50%25%FF.mp3"},
    {"caf\xe9\xc3\xa9", QString::fromUtf8("caf%E9\xc3\xa9")},
    {"\xc0\xaf", "%C0%AF"},                                              // overlong "/"
    {"\xed\xa0\x80", "%ED%A0%80"},                                       // an encoded surrogate
    {"\xe2\x82", "%E2%82"},                                              // a sequence cut short
    {"\xf4\x90\x80\x80", "%F4%90%80%80"},                                // above U+10FFFF
    {"\xf0\x9f\x8e\xb5\x80", QString::fromUtf8("\xf0\x9f\x8e\xb5%80")},  // a pair, then a stray byte
    {"\xef\xbb\xbf\xef\xbb\xbf"
     "a.mp3",
     QStringLiteral(u"\uFEFF\uFEFFa.mp3")},                     // byte-order marks first
    {"\xdc\xef\xbb\xbf\x87", QStringLiteral(u"%DC\uFEFF%87")},  // a mark between stray bytes
};

TEST(NativeNames, EveryNameKeepsItsBytesInBothForms)
{
    for (const NameCase& c : Cases) {
        SCOPED_TRACE(c.Bytes.toHex().toStdString());
        EXPECT_EQ(ReadableName(c.Bytes), c.Readable);
        const QString text = NativeText(c.Bytes);
        EXPECT_EQ(NativeBytes(text), c.Bytes);
        // The mark for foreign bytes has to agree with Qt's own UTF-8 check: true for
        // "bad\xff.mp3", false for "caf\xc3\xa9 100%.mp3".
        EXPECT_EQ(HoldsOtherBytes(text), !c.Bytes.isValidUtf8());
        EXPECT_EQ(ReadableText(text), c.Readable);
        // The readable form must lead back too: in "50%25%FF.mp3" the "%25" becomes "%" and the
        // "%FF" the byte 0xFF.
        EXPECT_EQ(NativeBytes(NativeTextOfReadable(c.Readable)), c.Bytes);
    }
    // Two bad bytes must not fall together into one replacement character, or two files would
    // share one text.
    EXPECT_NE(NativeText("bad\xff"), NativeText("bad\xfe"));
}

// "%C3%A9" would decode to a valid "é", which is never written escaped, and "%ff" has lower-case
// digits, so neither is taken for an escape.
TEST(NativeNames, ReadableTextThatIsNoSuchFormStaysText)
{
    // Percent signs of valid names: no other bytes behind them.
    for (const QString& text :
         {QString("Song%20Name.mp3"), QString("100%"), QString("%zz"), QString("bad%ff.mp3"), QString("%C3%A9")})
        EXPECT_EQ(NativeTextOfReadable(text), text) << text.toStdString();
}

TEST(NativeNames, PathsAreReachedByTheirBytes)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/d\xe9";
    ASSERT_EQ(mkdir(folder.constData(), 0700), 0);
    const QByteArray file = folder + "/f\xff.mp3";
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_TRUE(NativeIsFolder(NativeText(folder)));
    EXPECT_TRUE(NativeIsFile(NativeText(file)));
    EXPECT_TRUE(NativeExists(NativeText(file)));
    // One byte differs from the file made above, so a lookup that blurs bad bytes would wrongly
    // find it.
    EXPECT_FALSE(NativeIsFile(NativeText(folder + "/f\xfe.mp3")));
    EXPECT_EQ(NativeFileUri(NativeText("/m/a b/f\xff;.mp3")), "file:///m/a%20b/f%FF;.mp3");
    unlink(file.constData());
    rmdir(folder.constData());
}

TEST(NativeNames, AFileOfSuchANameIsReplacedWhole)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/d\xe9";
    ASSERT_EQ(mkdir(folder.constData(), 0700), 0);
    const QByteArray file = folder + "/s\xff.INI";
    EXPECT_EQ(WriteFileAtomically(NativeText(file), "one\n"), "");
    // The mode is changed between the two writes, so the second must carry 0640 over to the
    // replaced file.
    ASSERT_EQ(chmod(file.constData(), 0640), 0);
    EXPECT_EQ(WriteFileAtomically(NativeText(file), "two\n"), "");
    QFile f;
    const int fd = ::open(file.constData(), O_RDONLY);
    // Opened by descriptor, since the name goes to open() as bytes; AutoCloseHandle lets the QFile
    // close it.
    ASSERT_TRUE(fd >= 0 && f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    EXPECT_EQ(f.readAll(), "two\n");
    struct stat st {};
    ASSERT_EQ(stat(file.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Nothing but the file itself: no stand-in is left beside it.
    DIR* listing = opendir(folder.constData());
    ASSERT_TRUE(listing);
    QList<QByteArray> names;
    while (const dirent* d = readdir(listing))
        if (d->d_name[0] != '.' || (d->d_name[1] != '\0' && d->d_name[1] != '.'))
            names << d->d_name;
    closedir(listing);
    // Only "." and ".." were filtered out, so a leftover hidden file would show up here as well.
    EXPECT_EQ(names, QList<QByteArray>{"s\xff.INI"});
    unlink(file.constData());
    rmdir(folder.constData());
}

}  // namespace
