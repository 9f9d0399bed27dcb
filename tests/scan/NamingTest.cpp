/*
 * Checks how a track's title, artist, album and genres are worked out from its path, its position
 * on the disc and an optional ID3v1 block. NameTrack is the entry point; SplitFileName,
 * IsTrackNumber and PadTrackNumber are the steps tested apart. NamingOptions steers them, and the
 * last test takes those options through the settings file and back.
 */
#include "scan/Naming.h"

#include "TestFiles.h"
#include "platform/IniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One path with the change it needs to the base options, and the three names expected from it.
struct NameCase {
    const char* Path;
    std::function<void(NamingOptions&)> Settings;
    const char* Track;
    const char* Artist;
    const char* Album;
};

// With DirAlbum on, the folder name fills the album, as "Rock" does in one case below. It is off
// here so that an expected album shows what the file name alone gave.
NamingOptions FirstRunWithoutDirAlbum()
{
    NamingOptions o;
    o.DirAlbum = false;
    return o;
}

TEST(NameTrack, FileNameExamples)
{
    auto none = [](NamingOptions&) {};
    // FieldOrder says which field each part fills: 0 is track, artist, album; 2 is artist, album,
    // track; 4 is album, artist, track; -1 fills none. A number part is joined to the part after
    // it, so "01 - Queen" is one artist, unless TrackNos is off and "01" counts as a part of its
    // own. FieldIgnore 1 skips the artist, so "Queen" moves on to the album. A lone part goes to
    // the first field, which is the artist by default.
    const NameCase cases[] = {
        {"D:\\Rock\\Queen - Bohemian Rhapsody.mp3", none, "Bohemian Rhapsody", "Queen", ""},
        {"D:\\Rock\\Queen - Bohemian Rhapsody.mp3", [](auto& o) { o.DirAlbum = true; }, "Bohemian Rhapsody", "Queen",
         "Rock"},
        {"D:\\x\\01 - Queen - Bohemian Rhapsody.mp3", none, "Bohemian Rhapsody", "01 - Queen", ""},
        {"D:\\x\\01 - Bohemian Rhapsody - Queen.mp3", [](auto& o) { o.FieldOrder = 0; }, "01 - Bohemian Rhapsody",
         "Queen", ""},
        {"D:\\x\\01 - Bohemian Rhapsody - Queen.mp3",
         [](auto& o) {
             o.FieldOrder = 0;
             o.TrackNos = false;
         },
         "01", "Bohemian Rhapsody", "Queen"},
        {"D:\\x\\Bohemian Rhapsody - Queen.mp3", [](auto& o) { o.FieldOrder = 0; }, "Bohemian Rhapsody", "Queen", ""},
        {"D:\\x\\Bohemian Rhapsody - Queen.mp3",
         [](auto& o) {
             o.FieldOrder = 0;
             o.FieldIgnore = 1;
         },
         "Bohemian Rhapsody", "", "Queen"},
        {"D:\\x\\Bohemian Rhapsody.mp3", none, "", "Bohemian Rhapsody", ""},
        {"D:\\x\\A Night At The Opera - Queen - Love Of My Life.mp3", [](auto& o) { o.FieldOrder = 4; },
         "Love Of My Life", "Queen", "A Night At The Opera"},
        {"D:\\x\\Queen - A Night At The Opera - 11 - Love Of My Life.mp3", [](auto& o) { o.FieldOrder = 2; },
         "11 - Love Of My Life", "Queen", "A Night At The Opera"},
        {"C:\\Music\\Mr. Blue Sky - ELO.mp3", [](auto& o) { o.FieldOrder = 0; }, "Mr", "Elo", ""},
        {"C:\\Music\\Don't Stop Me Now - QUEEN.mp3", [](auto& o) { o.FieldOrder = 0; }, "Dont Stop Me Now", "Queen",
         ""},
        {"D:\\x\\queen-bohemian rhapsody.MP3", [](auto& o) { o.FieldSep = "-"; }, "Bohemian Rhapsody", "Queen", ""},
        {"D:\\x\\queen - bohemian rhapsody.mp3", [](auto& o) { o.TextFormat = false; }, "bohemian rhapsody", "queen",
         ""},
        {"D:\\x\\Bohemian Rhapsody - Queen.mp3", [](auto& o) { o.FieldOrder = -1; }, "", "", ""},
        {"D:\\x\\Queen - Bohemian Rhapsody.mp3", [](auto& o) { o.FieldSep = ""; }, "", "Queen - Bohemian Rhapsody", ""},
        // A colon is part of a Linux name: only the backslash separates.
        {"D:\\x\\Queen - Live: Wembley.mp3", none, "Live: Wembley", "Queen", ""},
    };
    for (const auto& c : cases) {
        NamingOptions o = FirstRunWithoutDirAlbum();
        c.Settings(o);
        // The disc title is passed for every case but must not turn up in the album of these MP3
        // files.
        const TrackNames t = NameTrack(QString::fromLatin1(c.Path), 1, 1, "My Disc", true, o);
        EXPECT_EQ(t.Track, c.Track) << c.Path;
        EXPECT_EQ(t.Artist, c.Artist) << c.Path;
        EXPECT_EQ(t.Album, c.Album) << c.Path;
        // A genre of -1 means none; a file name never supplies one.
        EXPECT_EQ(t.Genre1, -1);
        EXPECT_EQ(t.Genre2, -1);
        EXPECT_EQ(t.Genre3, -1);
    }
}

TEST(NameTrack, AudioWaveAndApplicationFiles)
{
    NamingOptions o = FirstRunWithoutDirAlbum();
    // The 3 comes from the position argument and not from "01" in the file name. A count of 12 has
    // two digits, hence "03", while a count of 9 below gives a plain "3".
    TrackNames t = NameTrack("D:\\Track01.cda", 3, 12, "My Disc", true, o);
    EXPECT_EQ(t.Track, "Track 03");
    EXPECT_EQ(t.Artist, "");
    EXPECT_EQ(t.Album, "My Disc");
    EXPECT_EQ(NameTrack("D:\\Track01.cda", 3, 9, "D:\\", false, o).Track, "Track 3");
    EXPECT_EQ(NameTrack("D:\\Track01.cda", 3, 9, "D:\\", false, o).Album, "");
    EXPECT_EQ(NameTrack("D:\\Live\\intro.wav", 1, 1, "My Disc", true, o).Track, "Intro");
    EXPECT_EQ(NameTrack("D:\\Live\\intro.wav", 1, 1, "My Disc", true, o).Album, "My Disc");

    // Outer blanks of the prefix are dropped and one blank is put before the number; a count of
    // 120 makes 7 into "007".
    o.CDAPrefix = "  Song ";
    EXPECT_EQ(NameTrack("D:\\Track07.cda", 7, 120, "X", true, o).Track, "Song 007");

    const TrackNames app = NameTrack("C:\\Apps\\Editor.app", 1, 1, "C:\\", false, o);
    EXPECT_EQ(app.Track, "Editor");
    // -2 sets an application apart from a track without a genre, which has -1.
    EXPECT_EQ(app.Genre1, -2);
    EXPECT_EQ(app.Genre3, -2);

    o.DirAlbum = true;
    // A file in the root has no folder name, so the drive part "D:" becomes the album, ahead of
    // the disc title.
    EXPECT_EQ(NameTrack("D:\\Track01.cda", 3, 12, "My Disc", true, o).Album, "D:");
    EXPECT_EQ(NameTrack("D:\\Live\\intro.wav", 1, 1, "My Disc", true, o).Album, "Live");
}

TEST(NameTrack, TagWinsWhenWantedEvenWithEmptyFields)
{
    const QByteArray block = testfiles::Id3Tag("Yesterday", "The Beatles", "Help!", 17);
    NamingOptions o = FirstRunWithoutDirAlbum();
    // The file name would split into "Some" and "Name", so any mixing of the two sources would
    // show.
    TrackNames t = NameTrack("D:\\x\\Some - Name.mp3", 1, 1, "", false, o, block);
    EXPECT_EQ(t.Track, "Yesterday");
    EXPECT_EQ(t.Artist, "The Beatles");
    EXPECT_EQ(t.Album, "Help!");
    EXPECT_EQ(t.Genre1, 17);
    EXPECT_EQ(t.Genre2, -1);
    EXPECT_EQ(t.Genre3, -1);

    o.UseTagInfo = false;
    t = NameTrack("D:\\x\\Some - Name.mp3", 1, 1, "", false, o, block);
    EXPECT_EQ(t.Track, "Name");
    EXPECT_EQ(t.Artist, "Some");
    EXPECT_EQ(t.Genre1, -1);

    // A tag of zero bytes is still a tag: its empty title gives an empty track.
    o.UseTagInfo = true;
    t = NameTrack("D:\\x\\Zero - Tag.mp3", 1, 1, "", false, o, testfiles::Id3Tag("", "", "", 0));
    EXPECT_EQ(t.Track, "");
    EXPECT_EQ(t.Artist, "");
    // Genre byte 0 is a real genre number and must not be taken for "none".
    EXPECT_EQ(t.Genre1, 0);

    // Only MP3 files are named from a tag.
    EXPECT_EQ(NameTrack("D:\\x\\intro.wav", 1, 1, "", false, o, block).Track, "Intro");
}

TEST(SplitFileName, TrackNumbers)
{
    // Decimal and 0x forms count up to the largest signed 32-bit value, 2147483647 or 0x7FFFFFFF;
    // one more is refused. The whole text must be the number, so a trailing blank or a bare "0x"
    // fails.
    const std::pair<const char*, bool> parts[] = {
        {"01", true},         {"0", true},           {"2147483647", true}, {"2147483648", false}, {"0x1F", true},
        {"0x7FFFFFFF", true}, {"0x80000000", false}, {"1-2", false},       {"x1", false},         {"1a", false},
        {"", false},          {"0x", false},         {"12 ", false},
    };
    for (const auto& [text, isNumber] : parts)
        EXPECT_EQ(IsTrackNumber(QString::fromLatin1(text)), isNumber) << text;
}

TEST(SplitFileName, FourthPartStillJoinsANumberInThirdPlace)
{
    NamingOptions o;
    o.FieldOrder = 0;
    // A and B fill track and artist. The third part, 7, is a number and takes C with it, giving
    // the album "7 - C"; D has no field left and is dropped.
    const SplitNames s = SplitFileName("A - B - 7 - C - D.mp3", o);
    EXPECT_EQ(s.Track, "A");
    EXPECT_EQ(s.Artist, "B");
    EXPECT_EQ(s.Album, "7 - C");
}

TEST(PadTrackNumber, PadsToTheDigitsOfTheCount)
{
    // The width is the number of digits in the second argument, so 1 of 12 gives "01" and 1 of 9
    // gives "1".
    EXPECT_EQ(PadTrackNumber(1, 12), "01");
    EXPECT_EQ(PadTrackNumber(12, 12), "12");
    EXPECT_EQ(PadTrackNumber(1, 9), "1");
    EXPECT_EQ(PadTrackNumber(1, 100), "001");
    EXPECT_EQ(PadTrackNumber(100, 100), "100");
}

TEST(NamingOptions, LoadAndSaveSectionAutoName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Cat.INI");
    {
        // The inner scope ends this IniFile before the file is written underneath it.
        IniFile ini(path);
        EXPECT_EQ(NamingOptions::Load(ini), NamingOptions());  // first-run values
    }
    testfiles::Write(path, "[AutoName]\nCDAPrefix=Song\nFieldSep= - \nFieldOrder=9\nFieldIgnore=-7\n"
                           "UseTagInfo=0\nTrackNos=yes\nDirAlbum=1\n");
    IniFile ini(path);
    NamingOptions o = NamingOptions::Load(ini);
    EXPECT_EQ(o.CDAPrefix, "Song");
    EXPECT_EQ(o.FieldSep, "-");  // the settings file keeps no outer blanks
    // Values out of range are not kept: 9 loads as 5 and -7 as -1.
    EXPECT_EQ(o.FieldOrder, 5);
    EXPECT_EQ(o.FieldIgnore, -1);
    EXPECT_FALSE(o.UseTagInfo);
    EXPECT_FALSE(o.TrackNos);  // checked only for "1"
    EXPECT_TRUE(o.DirAlbum);
    EXPECT_TRUE(o.TextFormat);  // missing: first-run value

    o.FieldOrder = 2;
    o.TextFormat = false;
    o.Save(ini);
    // A fresh IniFile on the same path shows that Save reached the file.
    const NamingOptions back = NamingOptions::Load(IniFile(path));
    EXPECT_EQ(back, o);
    // The empty default would show up if Save left out a key whose value is false.
    EXPECT_EQ(IniFile(path).ReadString("AutoName", "TextFormat", ""), "0");
}

}  // namespace
