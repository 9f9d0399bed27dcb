// The direct read of an MP3's ID3v2 frames against TagLib's read of the same
// bytes: made tags of every form the direct read takes or hands on, the test
// files, the fuzz corpus, and many damaged copies of each.
#include "scan/Id3v2Frames.h"
#include "scan/RichTag.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <random>
#include <sys/mman.h>
#include <unistd.h>

namespace {

const QString DataDir = QStringLiteral(JUKORA_TEST_DATA);

QByteArray Be32(quint32 v, bool syncsafe)
{
    QByteArray out;
    for (int shift : {3, 2, 1, 0})
        out += char(syncsafe ? (v >> (7 * shift)) & 0x7f : (v >> (8 * shift)) & 0xff);
    return out;
}

struct Frame {
    QByteArray Id;
    QByteArray Body;
    char Flags2 = 0;
    qint64 Size = -1;  // as written, when not the body's
};

// A tag of `version` holding `frames` and `padding` zero bytes, with the
// header's flags and the frames' sizes as given.
QByteArray Tag(int version, const std::vector<Frame>& frames, int padding = 64, char flags = 0)
{
    QByteArray body;
    for (const Frame& f : frames) {
        const quint32 size = quint32(f.Size >= 0 ? f.Size : f.Body.size());
        body += f.Id + Be32(size, version == 4) + '\0' + f.Flags2 + f.Body;
    }
    body += QByteArray(padding, '\0');
    return QByteArray("ID3") + char(version) + '\0' + flags + Be32(quint32(body.size()), true) + body;
}

QByteArray Text(char encoding, const QByteArray& bytes) { return encoding + bytes; }

QByteArray Utf16(const QString& text, bool bigEndian, bool bom)
{
    QByteArray out;
    if (bom)
        out += bigEndian ? QByteArray("\xfe\xff") : QByteArray("\xff\xfe");
    for (QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xff);
        out += bigEndian ? QByteArray{hi, lo} : QByteArray{lo, hi};
    }
    return out;
}

// The four frames of the benchmark's tag.
std::vector<Frame> Common(char encoding = 3)
{
    return {{"TIT2", Text(encoding, "Title 1")},
            {"TPE1", Text(encoding, "Some Artist")},
            {"TALB", Text(encoding, "Album")},
            {"TCON", Text(encoding, "Rock")}};
}

// An MP3 around a tag: some audio bytes and an ID3v1 tag.
QByteArray Mp3(const QByteArray& tag) { return tag + QByteArray(200, 'x') + "TAG" + QByteArray(125, 'v'); }

std::vector<QByteArray> MadeFiles()
{
    const QByteArray utf8 = "Звезда по имени Солнце";
    const QByteArray big(300, 'p');
    const QByteArray longer(5000, 'q');
    std::vector<QByteArray> tags = {
        Tag(4, Common()),
        Tag(3, Common(0)),
        Tag(4, Common(0), 0),
        Tag(3, {{"TIT2", Text(0, "Caf\xe9 \xff")}, {"TPE1", Text(1, Utf16("Ελληνικό", false, true))}}),
        Tag(3, {{"TIT2", Text(1, Utf16("Big end", true, true))}, {"TALB", Text(2, Utf16("No mark", true, false))}}),
        Tag(4, {{"TIT2", Text(3, utf8)},
                {"TPE1", Text(3, QByteArray("A\0B", 3))},
                {"TCON", Text(3, QByteArray("Rock\0Jazz\0\0", 11))}}),
        // Values: empty ones, zeros before and after, a frame of its encoding alone.
        Tag(4, {{"TIT2", Text(3, "")}, {"TIT2", Text(3, "Second")}, {"TPE1", QByteArray("\x03\0\0Artist\0\0", 11)}}),
        Tag(3, {{"TIT2", Text(1, QByteArray("\xff\xfe"))}, {"TIT2", Text(0, "Later")}, {"TALB", Text(0, "Album")}}),
        Tag(3, {{"TIT2", Text(1, QByteArray("\xff\xfe"
                                            "A\0\0\0"
                                            "\xff\xfe"
                                            "B\0",
                                            10))},
                {"TALB", Text(0, "x")}}),
        Tag(3, {{"TIT2", Text(1, QByteArray("\xff\xfe"
                                            "A\0B",
                                            5))}}),
        Tag(3, {{"TIT2", Text(1, QByteArray("A\0", 2))}}),
        Tag(3, {{"TIT2", Text(1, Utf16(QString::fromUtf8("\xf0\x9f\x8e\xb5 note"), false, true))}}),
        Tag(3, {{"TIT2", Text(1, QByteArray("\xff\xfe\x00\xd8x\0", 6))}}),
        Tag(3, {{"TIT2", Text(1, QByteArray("\xff\xfe\xff\xfex\0", 6))}}),
        Tag(4, {{"TIT2", Text(2, QByteArray("\xfe\xff\0x", 4))}}),
        // UTF-8 that is not: cut short, overlong, a surrogate, past U+10FFFF; a mark in front; four bytes.
        Tag(4, {{"TIT2", Text(3, "ab\xd0")}, {"TPE1", Text(3, "x")}}),
        Tag(4, {{"TIT2", Text(3, "\xc0\xafx")}}),
        Tag(4, {{"TIT2", Text(3, "\xed\xa0\x80x")}}),
        Tag(4, {{"TIT2", Text(3, "\xf4\x90\x80\x80")}}),
        Tag(4, {{"TIT2", Text(3, "\xef\xbb\xbfMarked")}}),
        Tag(4, {{"TIT2", Text(3, "\xf0\x9f\x8e\xb5 \xe2\x82\xac")}}),
        Tag(4, {{"TIT2", Text(4, "Encoding four")}}),
        Tag(4, {{"TIT2", QByteArray("\x03", 1)}, {"TPE1", Text(3, "One byte before")}}),
        // Genres: numbers in brackets, with names, plain numbers, empty, several frames.
        Tag(3, {{"TPE1", Text(0, "A")}, {"TCON", Text(0, "(17)")}}),
        Tag(3, {{"TPE1", Text(0, "A")}, {"TCON", Text(0, "(17)Rock")}}),
        Tag(4, {{"TPE1", Text(3, "A")}, {"TCON", Text(3, QByteArray("(13)\0Jazz", 9))}}),
        Tag(4, {{"TPE1", Text(3, "A")}, {"TCON", Text(3, "17")}, {"TCON", Text(3, "")}, {"TCON", Text(3, "Pop")}}),
        Tag(3, {{"TALB", Text(0, "A")}, {"TCON", Text(1, QByteArray("\xff\xfe\0\0\0\0", 6))}}),
        Tag(4, {{"TCON", Text(3, "Genre only")}}),
        Tag(4, {}),
        // Long frames: sizes as each version writes them, and 2.4 sizes written as 2.3's.
        Tag(3, {{"APIC", big}, {"TIT2", Text(0, "After a picture")}}),
        Tag(4, {{"APIC", big}, {"TIT2", Text(0, "After a picture")}}),
        Tag(4, {{"TIT2", Text(0, "Before a picture")}, {"APIC", big}}),
        // 300 written as 2.3 writes it reads as 172 in 2.4.
        Tag(4, {{"TXXX", big, 0, 172}, {"TIT2", Text(0, "x")}}),
        Tag(4, {{"TIT2", Text(3, "Long tag")}, {"APIC", longer}, {"TPE1", Text(3, "After")}}),
        // Frame flags: the first byte's, then each of the second's.
        [] {
            QByteArray t = Tag(4, Common());
            t[18] = '\x60';
            return t;
        }(),
        Tag(3, {{"TIT2", Text(0, "Encrypted"), '\x40'}, {"TPE1", Text(0, "A")}}),
        Tag(3, {{"TPE1", Text(0, "A")}, {"TIT2", Text(0, "Compressed"), '\x80'}}),
        Tag(4, {{"TIT2", Text(0, "Grouped"), '\x40'}}),
        Tag(4, {{"TIT2", QByteArray("\0\0\0\x05\x03Title", 10), '\x01'}}),
        Tag(4, {{"TIT2", Text(0, "Unsynchronised"), '\x02'}}),
        // Tag flags: unsynchronisation, extended header, experimental, footer.
        Tag(3, Common(0), 64, '\x80'),
        Tag(4, Common(), 64, '\x40'),
        Tag(4, Common(), 64, '\x20'),
        Tag(4, Common(), 64, '\x10'),
        // Frames that end the reading: a bad name, an empty or overlong frame, none but padding.
        Tag(4, {{"TIT2", Text(3, "First")}, {"tpe1", Text(3, "lower")}, {"TALB", Text(3, "After")}}),
        Tag(4, {{"TPE1", Text(3, "Before")}, {"TIT2", Text(3, ""), 0, 0}, {"TALB", Text(3, "After")}}),
        Tag(4, {{"TPE1", Text(3, "Before")}, {"TIT2", Text(3, "Over"), 0, 70}}, 64),
        Tag(4, {{"TPE1", Text(3, "Before")}, {"TIT2", Text(3, "Over"), 0, 66}}, 64),
        Tag(4, {{"TPE1", Text(3, "No padding")}}, 0),
        Tag(3, {{QByteArray("TT2\0", 4), Text(0, "iTunes")}}),
        Tag(3, {{"TIME", Text(0, "1200")}, {"TIT2", Text(0, "Dropped frame before")}}),
    };
    // Versions 2.2 and 2.5, a revision, and sizes that are not syncsafe.
    for (int version : {2, 5})
        tags.push_back([&] {
            QByteArray t = Tag(4, Common());
            t[3] = char(version);
            return t;
        }());
    tags.push_back([] {
        QByteArray t = Tag(4, Common());
        t[4] = '\x01';
        return t;
    }());
    tags.push_back([] {
        QByteArray t = Tag(4, Common());
        t[7] = char(t[7] | 0x80);
        return t;
    }());
    std::vector<QByteArray> files;
    files.reserve(tags.size() + 5);
    for (const QByteArray& t : tags)
        files.push_back(Mp3(t));
    // Cut short inside the tag; the tag alone; no tag at its start; nothing but a header.
    files.push_back(Tag(4, Common()).left(40));
    files.push_back(Tag(4, Common()));
    files.push_back("xx" + Mp3(Tag(4, Common())));
    files.push_back(QByteArray("ID3\x04\0\0\0\0\0\0", 10));
    files.push_back(QByteArray("ID3\x04\0\0\0\0\0\x05", 10) + "abcde");
    return files;
}

std::vector<QByteArray> StoredFiles()
{
    std::vector<QByteArray> files;
    for (const QString& folder : {DataDir, DataDir + "/../../fuzz/corpus/RichTagFuzz"})
        for (const QString& name : QDir(folder).entryList(QDir::Files)) {
            QFile f(folder + u'/' + name);
            if (name != QLatin1String("README.md") && f.open(QIODevice::ReadOnly))
                files.push_back(f.readAll());
        }
    return files;
}

// The bytes as an open file.
class MemoryFile {
public:
    explicit MemoryFile(const QByteArray& bytes) : fd_(memfd_create("id3v2", MFD_CLOEXEC))
    {
        if (fd_ >= 0 && write(fd_, bytes.constData(), size_t(bytes.size())) != bytes.size()) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~MemoryFile()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

std::string Shown(const std::optional<RichTag>& t)
{
    if (!t)
        return "none";
    return QStringLiteral("[%1|%2|%3|%4|%5]")
        .arg(t->Title, t->Artist, t->Album, t->Genres.join(u'/'), t->NumericGenres ? "n" : "")
        .toStdString();
}

// Whether the direct read takes the file, and if so, whether its answer is TagLib's.
struct Compared {
    bool Direct = false;
    bool Same = true;
};

Compared Compare(const QByteArray& bytes, std::string* shown = nullptr)
{
    const MemoryFile file(bytes);
    Compared c;
    std::optional<RichTag> direct;
    c.Direct = ReadCommonId3v2(bytes, bytes.size(), direct);
    const std::optional<RichTag> read = ReadRichTag(file.Fd(), QStringLiteral("a.mp3"));
    const std::optional<RichTag> taglib = ReadRichTagWithTagLib(file.Fd(), QStringLiteral("a.mp3"));
    c.Same = read == taglib && (!c.Direct || direct == taglib);
    if (shown)
        *shown = "read " + Shown(read) + ", direct " + (c.Direct ? Shown(direct) : "handed on") + ", TagLib " +
                 Shown(taglib);
    return c;
}

TEST(Id3v2Frames, ReadsTheCommonTagsItself)
{
    std::optional<RichTag> tag;
    ASSERT_TRUE(ReadCommonId3v2(Mp3(Tag(4, Common())), 10000, tag));
    EXPECT_EQ(tag, (RichTag{"Title 1", "Some Artist", "Album", {"Rock"}, true}));
    for (const char* name : {"v24-utf8.mp3", "v23-utf16-v1.mp3", "v24-unknown-genre-v1.mp3"}) {
        QFile f(DataDir + u'/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(ReadCommonId3v2(bytes, bytes.size(), tag)) << name;
        EXPECT_EQ(Compare(bytes).Same, true) << name;
    }
    // "(17)" is TagLib's to turn into a number.
    QFile f(DataDir + "/v23-empty-title.mp3");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(ReadCommonId3v2(bytes, bytes.size(), tag));
    // The whole tag must be at hand.
    EXPECT_FALSE(ReadCommonId3v2(Tag(4, Common()).left(60), 10000, tag));
}

TEST(Id3v2Frames, GivesTagLibsAnswerForEveryFile)
{
    std::vector<QByteArray> files = MadeFiles();
    const std::vector<QByteArray> stored = StoredFiles();
    files.insert(files.end(), stored.begin(), stored.end());
    int direct = 0;
    for (const QByteArray& bytes : files) {
        std::string shown;
        const Compared c = Compare(bytes, &shown);
        direct += c.Direct;
        EXPECT_TRUE(c.Same) << shown << " for " << bytes.left(80).toHex().constData();
    }
    EXPECT_GE(direct, 25);  // most made tags are of the common form

    // Damaged copies: bytes changed in and near the headers and texts, or the file cut short.
    std::mt19937 random(20270104);
    int damagedDirect = 0, failures = 0;
    for (const QByteArray& original : files) {
        if (!original.startsWith("ID3"))
            continue;
        for (int n = 0; n < 150 && failures < 10; ++n) {
            QByteArray bytes = original;
            const int changes = 1 + int(random() % 3);
            for (int k = 0; k < changes; ++k) {
                const qsizetype at = qsizetype(random() % quint32(std::min<qsizetype>(bytes.size(), 120)));
                static const char odd[] = {'\0', '\x7f', '\x80', '\xff', '(', 'T', '\x01', '\x03'};
                bytes[at] = random() % 2 ? char(random()) : odd[random() % sizeof odd];
            }
            if (random() % 8 == 0)
                bytes.truncate(qsizetype(random() % quint32(bytes.size())));
            std::string shown;
            const Compared c = Compare(bytes, &shown);
            damagedDirect += c.Direct;
            if (!c.Same) {
                ++failures;
                ADD_FAILURE() << shown << " for " << bytes.left(120).toHex().constData();
            }
        }
    }
    EXPECT_GT(damagedDirect, 1000);
}

}  // namespace
