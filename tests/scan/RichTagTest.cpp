/*
 * Checks the reading of tags from many audio formats and how they turn into track names and genre
 * numbers. ReadRichTag is first tested alone against sample files, then GenreMatch, which maps
 * genre texts to ids. The fixture then joins the steps as a scan does: CollectFiles walks a fake
 * drive and gathers tags, and NameTrack chooses between rich tag, ID3v1 block and file name. Two
 * switches, one for reading rich tags and one for collecting all audio kinds, are tried in several
 * combinations.
 */
#include "scan/RichTag.h"

#include "FakePlatform.h"
#include "catalog/Id3Genres.h"
#include "scan/CollectFiles.h"
#include "scan/GenreMatch.h"
#include "scan/Naming.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString DataDir = QStringLiteral(JUKORA_TEST_DATA);
// Being listed here is not enough for the newer kinds: FLAC, OGG, OPUS, M4A and WMA are collected
// only when the all-audio switch is on.
const QStringList FileTypes = {"CDA", "MP3", "WAV", "APP", "FLAC", "OGG", "OPUS", "M4A", "WMA"};

// Gives the ids that belong to Id3GenreNames, in the same order, since GenreMatch pairs its two
// lists by index. Here the id of a genre is simply its ID3v1 number.
QStringList GenreIdTexts()
{
    QStringList ids;
    for (qsizetype i = 0; i < Id3GenreNames().size(); ++i)
        ids << QString::number(i);
    return ids;
}

// The ID3v1 genre numbers that the test files use.
constexpr int Blues = 0, Country = 2, Jazz = 8, Pop = 13, Rock = 17, Ambient = 26, Classical = 32, Electronic = 52;

TEST(RichTag, ReadsTheTagOfEachKind)
{
    struct Case {
        const char* File;
        // Without a value there is no tag at all, which differs from a tag whose title is empty:
        // only the first lets the file name be used.
        std::optional<RichTag> Tag;
    };
    // Genres are expected just as the file holds them, with unknown names, repeats and all;
    // sorting them out is left to naming. The last field is true for the ID3v2 tags, where a genre
    // such as "17" may be a number, and false for the other formats.
    const Case cases[] = {
        {"v24-utf8.mp3", RichTag{"Звезда по имени Солнце", "Кино", "Группа крови", {"Rock"}, true}},
        // The ID3v2 tag alone, not its union with the ID3v1 tag.
        {"v23-utf16-v1.mp3", RichTag{"Ελληνικό τραγούδι", "Greek Artist", "Greek Album", {"Jazz"}, true}},
        {"v23-empty-title.mp3", RichTag{"", "Only An Artist", "", {"17"}, true}},
        {"multi-genre.flac", RichTag{"Take Five",
                                     "Dave Brubeck Quartet",
                                     "Time Out",
                                     {"Jazz", "No Such Genre", "JAZZ", "blues", "Rock", "Pop"},
                                     false}},
        {"tagged.ogg", RichTag{"夜に駆ける", "YOASOBI", "THE BOOK", {"Pop"}, false}},
        {"tagged.opus", RichTag{"Opus Title", "Opus Artist", "Opus Album", {"Electronic"}, false}},
        {"tagged.m4a", RichTag{"M4A Title", "M4A Artist", "M4A Album", {"Classical"}, false}},
        {"tagged.wma", RichTag{"WMA Title", "WMA Artist", "WMA Album", {"Country"}, false}},
        {"info.wav", RichTag{"Info Title", "Info Artist", "Info Album", {"Ambient"}, false}},
        // The id3 chunk before the RIFF INFO tag that the file also holds.
        {"id3-chunk.wav", RichTag{"Chunk Title", "Chunk Artist", "Chunk Album", {"13", "Jazz"}, true}},
        {"untagged.flac", std::nullopt},
        {"truncated.mp3", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadRichTag(QFile::encodeName(DataDir + u'/' + QLatin1String(c.File))), c.Tag) << c.File;
}

TEST(RichTag, ReadsNothingFromTheWrongKindOrNoFile)
{
    QTemporaryDir dir;
    // An Ogg Vorbis file named .opus is still read; an MP3 named .txt is no kind that carries tags.
    QFile::copy(DataDir + "/tagged.ogg", dir.filePath("vorbis.opus"));
    QFile::copy(DataDir + "/v24-utf8.mp3", dir.filePath("song.txt"));
    // The extension chooses how the file is read, so MP3 data under a FLAC name yields nothing.
    QFile::copy(DataDir + "/v24-utf8.mp3", dir.filePath("song.flac"));
    EXPECT_EQ(ReadRichTag(QFile::encodeName(dir.filePath("vorbis.opus")))->Title, "夜に駆ける");
    EXPECT_FALSE(ReadRichTag(QFile::encodeName(dir.filePath("song.txt"))));
    EXPECT_FALSE(ReadRichTag(QFile::encodeName(dir.filePath("song.flac"))));
    EXPECT_FALSE(ReadRichTag(QFile::encodeName(dir.filePath("missing.mp3"))));
    // A path ending in a slash has no file name and so no extension to go by.
    EXPECT_FALSE(ReadRichTag(QFile::encodeName(dir.path() + "/")));
}

TEST(GenreMatch, NamesAndId3v2Numbers)
{
    // The lists pair up by index: "Rock" is 17, its repeat "rock" is 99 and the name "17" has id
    // 5. The second argument of IdOf says whether a text may be a genre number.
    const GenreMatch m({"Blues", "Rock", "rock", "17"}, {"0", "17", "99", "5"});
    EXPECT_EQ(m.IdOf("ROCK", false), 17);  // letter case aside, the first of equal names
    EXPECT_EQ(m.IdOf("17", false), 5);     // a name where numbers are no form
    // With numbers allowed, the number 17 goes before the genre that is named "17".
    EXPECT_EQ(m.IdOf("17", true), 17);
    EXPECT_EQ(m.IdOf("(17)", true), 17);
    EXPECT_EQ(m.IdOf("(18)", true), -1);  // not in the list
    // The brackets must be closed, or the text is looked up as a name and not found.
    EXPECT_EQ(m.IdOf("(17", true), -1);
    EXPECT_EQ(m.IdOf("Polka", true), -1);
}

// The test files scanned from a folder, as the walk reads them, and named.
class RichTagNaming : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The samples are copied so that one more file can be added without touching the data
        // folder.
        for (const QString& name : QDir(DataDir).entryList(QDir::Files))
            if (name != QLatin1String("README.md"))
                QFile::copy(DataDir + u'/' + name, dir.filePath(name));
        // Named as untagged files are: the extension dropped whatever its length.
        QFile::copy(DataDir + "/untagged.flac", dir.filePath("Nobody - No Tag.flac"));
        FakePlatform::Drive d;
        d.Type = Platform::DriveType::Fixed;
        d.Root = dir.path();
        platform.Drives[u'X'] = d;
    }

    // Walks drive X and names every collected file, keyed by file name. Both switches go to the
    // walk and to the naming options, which must agree: the walk decides what is read, the options
    // what is used.
    std::map<QString, TrackNames> Scan(bool richTags, bool allAudio)
    {
        ScanFiles files;
        CollectFiles(platform, "X:\\", FileTypes, files, nullptr, {allAudio, richTags});
        NamingOptions o;
        o.DirAlbum = false;
        // Without text formatting, the names can be compared letter by letter with the tags.
        o.TextFormat = false;
        o.ReadRichTags = richTags;
        o.CollectAllAudio = allAudio;
        // NameTrack gets this by pointer, so it has to outlive the loop.
        const GenreMatch genres(Id3GenreNames(), GenreIdTexts());
        std::map<QString, TrackNames> named;
        // ScanPaths, TagBlocks and RichTags run in parallel: index k is the same file in all
        // three. mid(3) cuts off "X:\".
        for (qsizetype k = 0; k < files.ScanPaths.size(); ++k)
            named[files.ScanPaths[k].mid(3)] =
                NameTrack(files.ScanPaths[k], int(k) + 1, int(files.ScanPaths.size()), "X:\\", false, o,
                          files.TagBlocks[k], files.RichTags[k], &genres);
        return named;
    }

    QTemporaryDir dir;
    FakePlatform platform;
};

struct Expected {
    const char* File;
    const char* Track;
    const char* Artist;
    const char* Album;
    // The defaults mean no genre, so a row lists only those it expects.
    int Genre1 = -1, Genre2 = -1, Genre3 = -1;
};

void ExpectNames(const std::map<QString, TrackNames>& named, const std::vector<Expected>& cases)
{
    // The equal size catches a collected file that no row mentions; the loop alone would miss it.
    EXPECT_EQ(named.size(), cases.size());
    for (const Expected& c : cases) {
        const auto it = named.find(QString::fromUtf8(c.File));
        // A failure here leaves this function before the iterator is used, so later rows go
        // unchecked.
        ASSERT_NE(it, named.end()) << c.File;
        const TrackNames& t = it->second;
        EXPECT_EQ(t.Track, QString::fromUtf8(c.Track)) << c.File;
        EXPECT_EQ(t.Artist, QString::fromUtf8(c.Artist)) << c.File;
        EXPECT_EQ(t.Album, QString::fromUtf8(c.Album)) << c.File;
        EXPECT_EQ(std::vector<int>({t.Genre1, t.Genre2, t.Genre3}), std::vector<int>({c.Genre1, c.Genre2, c.Genre3}))
            << c.File;
    }
}

TEST_F(RichTagNaming, BothOnNamesEveryKindFromItsTag)
{
    // In multi-genre.flac, "Jazz" gives 8, the unknown name is skipped, "JAZZ" repeats 8 and is
    // dropped, then "blues" gives 0 and "Rock" 17. The three places are now full, so "Pop" is
    // lost. An empty title in a tag stays empty, but the truncated file has no tag and takes its
    // name as artist.
    ExpectNames(Scan(true, true),
                {
                    {"v24-utf8.mp3", "Звезда по имени Солнце", "Кино", "Группа крови", Rock},
                    {"v23-utf16-v1.mp3", "Ελληνικό τραγούδι", "Greek Artist", "Greek Album", Jazz},
                    {"v23-empty-title.mp3", "", "Only An Artist", "", Rock},
                    // No genre of the ID3v2 tag is known: the ID3v1 tag's byte stands in.
                    {"v24-unknown-genre-v1.mp3", "New Title", "New Artist", "New Album", Blues},
                    {"truncated.mp3", "", "truncated", ""},
                    {"multi-genre.flac", "Take Five", "Dave Brubeck Quartet", "Time Out", Jazz, Blues, Rock},
                    {"untagged.flac", "", "untagged", ""},
                    {"Nobody - No Tag.flac", "No Tag", "Nobody", ""},
                    {"tagged.ogg", "夜に駆ける", "YOASOBI", "THE BOOK", Pop},
                    {"tagged.opus", "Opus Title", "Opus Artist", "Opus Album", Electronic},
                    {"tagged.m4a", "M4A Title", "M4A Artist", "M4A Album", Classical},
                    {"tagged.wma", "WMA Title", "WMA Artist", "WMA Album", Country},
                    {"info.wav", "Info Title", "Info Artist", "Info Album", Ambient},
                    {"id3-chunk.wav", "Chunk Title", "Chunk Artist", "Chunk Album", Pop, Jazz},
                });
}

TEST_F(RichTagNaming, BothOffNamesAsBeforeAndCollectsNoNewKind)
{
    // Only MP3 and WAV files remain. The MP3 files take their names from an ID3v1 block or else
    // the file name, and a WAV file's whole name becomes the track.
    ExpectNames(Scan(false, false), {
                                        {"v24-utf8.mp3", "", "v24-utf8", ""},
                                        {"v23-utf16-v1.mp3", "Old Title", "Old Artist", "Old Album", Blues},
                                        {"v23-empty-title.mp3", "", "Only An Artist", "", Rock},
                                        {"v24-unknown-genre-v1.mp3", "Old Title", "Old Artist", "Old Album", Blues},
                                        {"truncated.mp3", "", "truncated", ""},
                                        {"info.wav", "info", "", ""},
                                        {"id3-chunk.wav", "id3-chunk", "", ""},
                                    });
}

TEST_F(RichTagNaming, NewKindsWithoutTagsAreNamedFromTheirFileNames)
{
    // The newer kinds are collected but their tags are not used, so a name without a separator
    // lands in the artist, as for an untagged MP3, and not in the track as for WAV.
    const auto named = Scan(false, true);
    ExpectNames(named, {
                           {"v24-utf8.mp3", "", "v24-utf8", ""},
                           {"v23-utf16-v1.mp3", "Old Title", "Old Artist", "Old Album", Blues},
                           {"v23-empty-title.mp3", "", "Only An Artist", "", Rock},
                           {"v24-unknown-genre-v1.mp3", "Old Title", "Old Artist", "Old Album", Blues},
                           {"truncated.mp3", "", "truncated", ""},
                           {"multi-genre.flac", "", "multi-genre", ""},
                           {"untagged.flac", "", "untagged", ""},
                           {"Nobody - No Tag.flac", "No Tag", "Nobody", ""},
                           {"tagged.ogg", "", "tagged", ""},
                           {"tagged.opus", "", "tagged", ""},
                           {"tagged.m4a", "", "tagged", ""},
                           {"tagged.wma", "", "tagged", ""},
                           {"info.wav", "info", "", ""},
                           {"id3-chunk.wav", "id3-chunk", "", ""},
                       });
}

TEST_F(RichTagNaming, UseTagInfoOffReadsNoTagAtAll)
{
    ScanFiles files;
    // The walk is told to read rich tags, so one is at hand and only UseTagInfo keeps it out of
    // the names.
    CollectFiles(platform, "X:\\", FileTypes, files, nullptr, {true, true});
    NamingOptions o;
    o.DirAlbum = false;
    o.UseTagInfo = false;
    o.ReadRichTags = true;
    const qsizetype k = files.ScanPaths.indexOf("X:\\tagged.ogg");
    // indexOf gives -1 for a file that was not collected, which must not be used as an index
    // below.
    ASSERT_GE(k, 0);
    const TrackNames t = NameTrack(files.ScanPaths[k], 1, 1, "X:\\", false, o, files.TagBlocks[k], files.RichTags[k]);
    // Text formatting is still on here, hence the capital in "Tagged".
    EXPECT_EQ(t.Artist, "Tagged");
    EXPECT_EQ(t.Track, "");
}

}  // namespace
