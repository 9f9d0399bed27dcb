/*
 * Loads small catalogues and checks the rows that come out, both in a TrackGrid and as the plain
 * text listing. A test adds discs and tracks to the fixture's database, then calls Load, which
 * opens the catalogue, builds a request and fills the shared grid; the test then reads back row
 * keys and cells. The expected keys spell out the folder tree, so they are the place to see how
 * levels, counts and parent rows are numbered. The later tests need no database: they pin the
 * helpers the load rests on, such as field escaping, ORDER BY texts, genre names, type codes and
 * sort directions.
 */
#include "browser/TrackLoad.h"
#include "CatalogFixture.h"
#include "browser/RowKey.h"
#include "browser/SortRule.h"
#include "browser/TrackListing.h"
#include "catalog/OpenCatalog.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

// Loads the fixture's catalogue into a grid with every column shown.
class TrackLoadBase {
protected:
    // Ten columns are the mark column 0 and the logical columns 1 to 9, the last of them Disc.
    explicit TrackLoadBase(CatalogEngine engine) : db(engine) { grid.SetColCount(10); }

    // Tracks go in one by one in the order given. That order decides the rowids, and with them the
    // order of rows that tie in a sort.
    void AddTracks(const std::vector<std::pair<QString, QString>>& pathAndTitle, qint64 disc = 1)
    {
        for (const auto& [path, title] : pathAndTitle) {
            CatalogFixture::TrackRow row;
            row.DiscID = disc;
            row.Path = path;
            row.Track = title;
            db.AddTrack(row);
        }
    }

    // Tests add their discs and tracks before this call and may call it again on the same grid,
    // which then holds just the new load's rows. The ASSERT requires a void return type, so
    // results are read from the grid.
    void Load(int mode, bool ascending = true)
    {
        // The request below points into these lists, so they have to stay alive until
        // FillTrackGrid returns.
        CatalogLists lists;
        ASSERT_EQ(OpenCatalogConnection(db.Conn(), db.ConnectionText(), lists), OpenOutcome::Success);
        FillTrackGrid(grid, db.CatalogQuery(), columns, Request(mode, ascending, lists));
    }

    // The result holds pointers to the caller's lists, not copies. A caller must keep the lists
    // for as long as it uses the request.
    static TrackLoadRequest Request(int mode, bool ascending, const CatalogLists& lists)
    {
        TrackLoadRequest request;
        request.Mode = mode;
        request.Ascending = ascending;
        request.GenreNames = &lists.GenreNames;
        request.GenreIds = &lists.GenreIds;
        return request;
    }

    // Collects the Path cells from row 1 on, as row 0 is the header. It reads Path at its own
    // number and not through columns, so it suits tests that leave Path unmoved.
    QStringList Keys() const
    {
        QStringList keys;
        for (int r = 1; r < grid.RowCount(); ++r)
            keys << grid.Cell(ColumnNumber(LogicalColumn::Path), r);
        return keys;
    }

    CatalogFixture db;
    TrackGrid grid;
    // Starts with the logical columns at their own numbers, Path at 1 and Album at 3 for instance.
    // A test that hides or moves a column changes this before it calls Load.
    ColumnIndex columns;
};

// On both engines.
class TrackLoadTest : public BothEngines, public TrackLoadBase {
protected:
    TrackLoadTest() : TrackLoadBase(GetParam()) {}
};

JUKORA_ON_BOTH_ENGINES(TrackLoadTest);

// A disc without tracks joins to nothing, so the query gives no rows, yet the grid still has its
// header and root row. The root's key is then 17 zeros: level 0, count 0, parent row 0.
TEST_P(TrackLoadTest, EmptyCatalogueGivesHeaderAndRootRow)
{
    db.AddDisc(1, "X", "Disc");
    Load(SortModeOf(LogicalColumn::Disc));
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cell(ColumnNumber(LogicalColumn::Path), 1), QString(17, '0'));
    EXPECT_EQ(grid.Cell(0, 1), " ");
    EXPECT_EQ(grid.Cell(ColumnNumber(LogicalColumn::Track), 1), " ");
    EXPECT_TRUE(grid.Cell(ColumnNumber(LogicalColumn::Disc), 1).isEmpty());
}

// Five tracks that make a small folder tree: the disc root, two in Music, one in
// Music\Rock and one in Video\Clips.
const std::vector<std::pair<QString, QString>> Example = {
    {":\\", "A"}, {":\\Music\\", "B"}, {":\\Music\\", "C"}, {":\\Music\\Rock\\", "D"}, {":\\Video\\Clips\\", "E"}};

TEST_P(TrackLoadTest, PathSortBuildsTheFolderTree)
{
    db.AddDisc(1, "X", "Disc");
    AddTracks(Example);
    Load(SortModeOf(LogicalColumn::Path));
    // A key is two digits of level, five of attached count, ten of parent row, then the folder
    // name. 01 00003 0000000001 Music is at level 1 under row 1, and its 3 are tracks B and C and
    // the folder Rock. A level of 50 or more marks a further track of the same folder: 51 in row 4
    // is C, whose parent is Music's first row 3. The root counts just Music and Video, as track A
    // in row 2 has parent 0.
    EXPECT_EQ(Keys(),
              (QStringList{"00000020000000000", "51000010000000000", "01000030000000001Music", "51000010000000003Music",
                           "02000010000000003Rock", "01000010000000001Video", "02000010000000006Clips"}));
    EXPECT_TRUE(grid.Cell(ColumnNumber(LogicalColumn::Disc), 6).isEmpty()) << "row 6 is a folder row";
    EXPECT_EQ(grid.Cell(ColumnNumber(LogicalColumn::Track), 6), " ");
    EXPECT_EQ(grid.Cell(ColumnNumber(LogicalColumn::Disc), 7), "Disc");
}

TEST_P(TrackLoadTest, OtherSortsHangEveryTrackFromTheRoot)
{
    db.AddDisc(1, "X", "Disc");
    AddTracks(Example);
    Load(SortModeOf(LogicalColumn::Track));
    // Without the path sort there are no folder rows: the root counts the five tracks, and each
    // hangs from row 1 at level 1. The key's text is now the whole path without its leading colon
    // and backslash, and it keeps the closing backslash.
    EXPECT_EQ(Keys(), (QStringList{"00000050000000000", "01000010000000001", "01000010000000001Music\\",
                                   "01000010000000001Music\\", "01000010000000001Music\\Rock\\",
                                   "01000010000000001Video\\Clips\\"}));
}

struct TreeCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters and digits.
    const char* Name;
    std::vector<std::pair<QString, QString>> Tracks;
    // The keys expected from row 1 on, the root row included.
    QStringList Keys;
};

// The test parameter is the tree here and not the engine, so the engine is fixed to the file one.
class TreeShapes : public ::testing::TestWithParam<TreeCase>, public TrackLoadBase {
protected:
    TreeShapes() : TrackLoadBase(CatalogEngine::File) {}
};

TEST_P(TreeShapes, GiveTheirKeys)
{
    db.AddDisc(1, "X", "Disc");
    AddTracks(GetParam().Tracks);
    Load(SortModeOf(LogicalColumn::Path));
    EXPECT_EQ(Keys(), GetParam().Keys);
}

// Parent numbers are grid rows, counted with the header as row 0. In the first case A is row 2,
// its X row 3, B row 4 and the second X row 5, so the two X keys end in parents 2 and 4. In the
// last case B's first track is row 3 with count 2, and its second track is row 4 with level 52 and
// parent 3.
INSTANTIATE_TEST_SUITE_P(
    PathSort, TreeShapes,
    ::testing::Values(
        // Same folder name under two parents: two lead rows X, each under its own parent.
        TreeCase{"SameNameTwoParents",
                 {{":\\A\\X\\", "1"}, {":\\B\\X\\", "2"}},
                 {"00000020000000000", "01000010000000001A", "02000010000000002X", "01000010000000001B",
                  "02000010000000004X"}},
        // A folder inside a folder of its own name.
        TreeCase{"FolderInItsNamesake",
                 {{":\\X\\X\\Y\\", "1"}},
                 {"00000010000000000", "01000010000000001X", "02000010000000002X", "03000010000000003Y"}},
        // A track in A, then one in C\D: folder row C with the lead row D below it.
        TreeCase{"NewAncestorFolder",
                 {{":\\A\\", "1"}, {":\\C\\D\\", "2"}},
                 {"00000020000000000", "01000010000000001A", "01000010000000001C", "02000010000000003D"}},
        // A lead row at depth 2 under row 3 with one continuation row.
        TreeCase{"LeadWithContinuation",
                 {{":\\A\\", "1"}, {":\\A\\B\\", "2"}, {":\\A\\B\\", "3"}},
                 {"00000010000000000", "01000020000000001A", "02000020000000002B", "52000010000000003B"}}),
    [](const auto& test) { return std::string(test.param.Name); });

// The fixtures of the tests above and a few texts that need escaping or
// are not ASCII, for the listing written without a grid.
std::vector<std::vector<CatalogFixture::TrackRow>> ListingFixtures()
{
    // Leaves DiscID alone, since the listing test sets it for the whole fixture before adding the
    // rows.
    auto fromPaths = [](const std::vector<std::pair<QString, QString>>& pathAndTitle) {
        std::vector<CatalogFixture::TrackRow> rows;
        for (const auto& [path, title] : pathAndTitle) {
            CatalogFixture::TrackRow row;
            row.Path = path;
            row.Track = title;
            rows.push_back(row);
        }
        return rows;
    };
    std::vector<std::vector<CatalogFixture::TrackRow>> fixtures{fromPaths(Example)};
    // The same trees as in TreeShapes. Only Tracks is read here, so the names and keys stay empty.
    // A tree added there has to be repeated here to be covered by the listing test.
    for (const TreeCase& c :
         {TreeCase{"", {{":\\A\\X\\", "1"}, {":\\B\\X\\", "2"}}, {}}, TreeCase{"", {{":\\X\\X\\Y\\", "1"}}, {}},
          TreeCase{"", {{":\\A\\", "1"}, {":\\C\\D\\", "2"}}, {}},
          TreeCase{"", {{":\\A\\", "1"}, {":\\A\\B\\", "2"}, {":\\A\\B\\", "3"}}, {}}})
        fixtures.push_back(fromPaths(c.Tracks));
    // These rows aim at the cell texts: genre numbers with and without a name, tabs, line breaks
    // and control characters inside fields, doubled and trailing backslashes, and paths that are
    // null or lack the closing backslash.
    std::vector<CatalogFixture::TrackRow> cells(4);
    cells[0].FileName = "song.Mp3";
    cells[0].Album = "Album";
    cells[0].Artist = "Artist";
    cells[0].Genre1 = 17;
    cells[0].Genre2 = -2;
    cells[0].Genre3 = 999;
    cells[0].FileSize = "  4094 Kb";
    cells[1].FileName = "Track01";
    cells[1].Path = ":\\Tab\there\\Back\\\\slash\\";
    cells[1].Track = "Line\nfeed\\";
    cells[1].Album = QString::fromUtf8("Caf\u00e9 \U0001F600");
    cells[1].Artist = "A\tB\r\x01\x7f";
    cells[2].Path = QString::fromUtf8(":\\M\u00fcsic\\\u00c9t\u00e9");
    cells[2].Track = "No closing backslash";
    cells[2].Genre1 = 1;
    cells[3].Path = QString();
    cells[3].FileName = "x.WAV";
    fixtures.push_back(cells);
    return fixtures;
}

// The command's listing: every row as the grid holds it, byte for byte, in
// every sort, both ways.
TEST_P(TrackLoadTest, AListingWithoutAGridGivesTheGridsRows)
{
    db.AddDisc(1, "X", "Disc\tOne");
    db.AddDisc(2, "Y", QString::fromUtf8("Zw\u00f6lf"));
    qint64 disc = 1;
    // Taken by value, because the loop writes the disc number into the rows before adding them.
    for (auto fixture : ListingFixtures()) {
        for (CatalogFixture::TrackRow& row : fixture) {
            row.DiscID = disc;
            db.AddTrack(row);
        }
        // Switches between the discs 1 and 2: 3 - 1 is 2 and 3 - 2 is 1. Both disc names, one with
        // a tab and one with a non-ASCII letter, thus reach the listing.
        disc = 3 - disc;
    }
    if (!db.OnServer()) {  // texts that are not UTF-8 and genres that are no numbers, which a server refuses
        db.Exec("INSERT INTO Tracks (FileName, DiscID, Artist, Track, Album, Genre1, FileSize, Path) VALUES "
                "('a.mp3', 2, CAST(x'41ff42' AS TEXT), CAST(x'e282' AS TEXT), 'x', 3, ' 1 Kb', "
                "CAST(x'3a5cfe5c41ff5c' AS TEXT))");
        // The three genres are a text that starts with a digit, a fraction and a blob. What
        // matters is that the grid and the listing turn them into the same cells.
        db.Exec("INSERT INTO Tracks (FileName, DiscID, Artist, Track, Album, Genre1, Genre2, Genre3, FileSize, Path) "
                "VALUES ('b.mp3', 1, 'a', 'b', 'c', '2abc', 2.5, x'33', ' 1 Kb', ':\\x\\')");
    }
    CatalogLists lists;
    ASSERT_EQ(OpenCatalogConnection(db.Conn(), db.ConnectionText(), lists), OpenOutcome::Success);
    for (int mode = 1; mode <= 9; ++mode)
        for (bool ascending : {true, false}) {
            // One request drives both the grid and the listing. Rows with equal sort values fall
            // back to the rowid, so the two runs of the query give the same order and can be
            // compared as text.
            const TrackLoadRequest request = Request(mode, ascending, lists);
            FillTrackGrid(grid, db.CatalogQuery(), columns, request);
            QByteArray fromGrid;
            for (int r = 1; r < grid.RowCount(); ++r)
                AppendGridRowText(fromGrid, grid, columns, r);
            TrackListing listing;
            StreamTrackRows(db.CatalogQuery(), listing, request);
            EXPECT_EQ(listing.Text().toStdString(), fromGrid.toStdString()) << "sort " << mode << ascending;
            // Guards against two empty results that agree. The fixtures hold 5 + 2 + 1 + 2 + 3 + 4
            // = 17 tracks, and the header and root row make 19; folder rows and the file engine's
            // two extra tracks only add to that.
            EXPECT_GE(grid.RowCount(), 19);
            EXPECT_FALSE(db.CatalogQuery().Active());
        }
}

// Fields are escaped a word at a time: every byte that needs an escape, and
// its neighbours that need none, at each place of a field longer than a word.
TEST(ListingFields, EscapeEachByteWhereverItStands)
{
    // Besides the bytes to escape, the table has those just outside the ranges: blank after 0x1f,
    // ~ before 0x7f, and the brackets on both sides of the backslash. 0xdc is the backslash with
    // the top bit set, which a test of a whole word could confuse with it.
    const std::vector<std::pair<char, std::string>> bytes{
        {'\\', "\\\\"},    {'\t', "\\t"},     {'\n', "\\n"},    {'\r', "\\r"},    {'\x01', "\\x01"},
        {'\x1f', "\\x1f"}, {'\x7f', "\\x7f"}, {'\0', "\\x00"},  {' ', " "},       {'[', "["},
        {']', "]"},        {'~', "~"},        {'\x80', "\x80"}, {'\xff', "\xff"}, {'\xdc', "\xdc"}};
    for (const auto& [byte, escaped] : bytes)
        for (size_t at = 0; at < 19; ++at) {
            // With words of eight bytes, 19 bytes are two full words and three bytes over, so the
            // special byte gets a turn in both the word steps and the rest.
            std::string field(19, 'a');
            field[at] = byte;
            // Text already in the output shows that the field is appended and leaves what stands
            // before it unchanged.
            QByteArray out("x");
            // The length is passed along because the field may hold a zero byte, which would end a
            // plain C string.
            AppendListingField(out, QByteArrayView(field.data(), qsizetype(field.size())));
            std::string expected = "x";
            // Puts the escape in place of the one byte. At the last place, 18, the tail starts at
            // 19, the string's length, which append accepts as an empty rest.
            expected.append(field, 0, at).append(escaped).append(field, at + 1);
            EXPECT_EQ(out.toStdString(), expected) << int(uchar(byte)) << " at " << at;
        }
}

TEST_P(TrackLoadTest, CellsCarryTypeCodeGenresSizeAndDisc)
{
    db.AddDisc(1, "X", "Disc One");
    CatalogFixture::TrackRow row;
    row.FileName = "song.Mp3";
    row.Track = "Song";
    row.Album = "Album";
    row.Artist = "Artist";
    row.Genre1 = 17;   // Rock
    row.Genre2 = -2;   // an application
    row.Genre3 = 999;  // no such genre
    row.FileSize = "  4094 Kb";
    db.AddTrack(row);
    Load(SortModeOf(LogicalColumn::Disc));
    ASSERT_EQ(grid.RowCount(), 3);
    // The leading 2 is the type code for mp3, found in the file name whatever its case; the title
    // follows it directly.
    EXPECT_EQ(grid.Cell(ColumnNumber(LogicalColumn::Track), 2), "2Song");
    EXPECT_EQ(grid.Cell(ColumnNumber(LogicalColumn::Album), 2), "Album");
    EXPECT_EQ(grid.Cell(ColumnNumber(LogicalColumn::Artist), 2), "Artist");
    EXPECT_EQ(grid.Cell(ColumnNumber(LogicalColumn::Genre1), 2), "Rock");
    EXPECT_EQ(grid.Cell(ColumnNumber(LogicalColumn::Genre2), 2), "<Application>");
    EXPECT_EQ(grid.Cell(ColumnNumber(LogicalColumn::Genre3), 2), "");
    EXPECT_EQ(grid.Cell(ColumnNumber(LogicalColumn::Size), 2), "  4094 Kb");
    EXPECT_EQ(grid.Cell(ColumnNumber(LogicalColumn::Disc), 2), "Disc One");
}

// Every track row knows its catalogue row, under every sort; the root row and
// folder rows know none.
TEST_P(TrackLoadTest, TrackRowsKnowTheirCatalogueRows)
{
    db.AddDisc(1, "X", "Disc One");
    // The same title three times makes the Track sort a pure tie, and two tracks in B give the
    // path sort a continuation row.
    for (const QString path : {":\\B\\", ":\\A\\", ":\\B\\"}) {
        CatalogFixture::TrackRow row;
        row.Track = "Same";
        row.Path = path;
        db.AddTrack(row);
    }
    // Rowids and paths read straight from the table, so the check does not rest on the load it
    // tests.
    std::map<qint64, QString> stored;
    Query q(db.Conn());
    q.Prepare("SELECT rowid, Path FROM Tracks");
    q.Exec();
    while (q.Next())
        stored[q.ValueInt(0)] = q.ValueText(1);
    ASSERT_EQ(stored.size(), 3u);
    for (const LogicalColumn sort : {LogicalColumn::Path, LogicalColumn::Track, LogicalColumn::Disc}) {
        const int mode = SortModeOf(sort);
        Load(mode);
        std::vector<qint64> ids;
        for (int r = 1; r < grid.RowCount(); ++r) {
            // An empty Disc cell tells a row without a track, such as the root, and such a row
            // must give track id 0.
            if (grid.Cell(ColumnNumber(LogicalColumn::Disc), r).isEmpty()) {
                EXPECT_EQ(grid.TrackId(r), 0) << mode << " row " << r;
                continue;
            }
            ids.push_back(grid.TrackId(r));
            // Has to come before the lookup below, since operator[] on the map would add an empty
            // entry for an unknown id.
            ASSERT_TRUE(stored.count(ids.back())) << mode;
            const QString key = grid.Cell(ColumnNumber(LogicalColumn::Path), r);
            // Characters from 17 on are the key's text. The path sort stores the bare folder name
            // B, so the backslash is added before comparing with :\B\; the other sorts already
            // store B\.
            EXPECT_TRUE(stored[ids.back()].endsWith(sort == LogicalColumn::Path ? key.mid(17) + "\\" : key.mid(17)))
                << mode;
        }
        // Sorted, the ids must equal the map's three keys, so a track shown twice or left out
        // fails under whichever sort it happens.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(
            ids, std::vector<qint64>({stored.begin()->first, std::next(stored.begin())->first, stored.rbegin()->first}))
            << mode;
    }
}

TEST_P(TrackLoadTest, HiddenColumnsKeepTheirValuesParked)
{
    db.AddDisc(1, "X", "Disc");
    CatalogFixture::TrackRow row;
    row.Album = "Hidden Album";
    db.AddTrack(row);
    columns[LogicalColumn::Album] = ColumnIndex::ParkedAt(LogicalColumn::Album);
    // Closes the gap Album leaves: Artist goes from 4 to 3, and so on up to Disc, from 9 to 8.
    for (const LogicalColumn c : LogicalColumns)
        if (ColumnNumber(c) > ColumnNumber(LogicalColumn::Album))
            columns[c] = ColumnNumber(c) - 1;
    Load(SortModeOf(LogicalColumn::Disc));
    // Column 13 is Album's own 3 plus 10, outside the ten columns of the grid, but the cell can
    // still be read.
    EXPECT_EQ(grid.Cell(13, 2), "Hidden Album");
    EXPECT_EQ(grid.Cell(columns[LogicalColumn::Disc], 2), "Disc");
}

// Opening the catalogue must still succeed without the table, so the DbError comes from the fill
// and passes out through Load. The grid keeps its header and root row, and the query is left
// closed for the next load.
TEST_P(TrackLoadTest, AFailingQueryKeepsTheRootRowAndClosesTheQuery)
{
    db.Exec("DROP TABLE Tracks");
    EXPECT_THROW(Load(SortModeOf(LogicalColumn::Disc)), DbError);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cell(ColumnNumber(LogicalColumn::Path), 1), QString(17, '0'));
    EXPECT_FALSE(db.CatalogQuery().Active());
}

// The direction applies to the sort columns but not to the rowid, which stays ascending even in a
// descending sort. Mode 9 orders by the disc's number, not its name.
TEST(GridQuery, OrderByFollowsTheSortMode)
{
    EXPECT_EQ(GridOrderBy(1, true), "ORDER BY T.Path ASC, T.Track ASC, +T.rowid ASC");
    EXPECT_EQ(GridOrderBy(4, false), "ORDER BY T.Artist DESC, T.Album DESC, T.Track DESC, +T.rowid ASC");
    EXPECT_EQ(GridOrderBy(9, true), "ORDER BY D.DiscID ASC, T.Album ASC, T.Track ASC, +T.rowid ASC");
    EXPECT_EQ(GridOrderBy(8, true), "ORDER BY T.FileSize ASC, +T.rowid ASC");
    EXPECT_EQ(GridOrderBy(0, true), "ORDER BY +T.rowid ASC") << "ties come in the order they were stored";
    EXPECT_TRUE(GridQueryText().endsWith("WHERE T.DiscID = D.DiscID "));
}

TEST(GenreCells, ShowNamesOnlyForKnownNumbers)
{
    // Names and ids are matched by place: id 17 belongs to Rock. A number needs both an id that
    // reads the same and a value below the count of names, so 17 shows nothing among three genres,
    // while 2 shows Pop.
    const GenreCells cells({"Blues", "Rock", "Pop"}, {"0", "17", "2"});
    EXPECT_EQ(cells.Text(0), "Blues");
    EXPECT_EQ(cells.Text(2), "Pop");
    EXPECT_EQ(cells.Text(17), "") << "17 is beyond the number of genres";
    EXPECT_EQ(cells.Text(1), "") << "no id reads 1";
    EXPECT_EQ(cells.Text(-1), "");
    EXPECT_EQ(cells.Text(-2), "<Application>");
    EXPECT_EQ(cells.Text(5), "");
}

TEST(RowKeys, RoundTripAndTypeCodes)
{
    EXPECT_EQ(MakeRowKey(2, 2, 3, "Rock"), "02000020000000003Rock");
    const RowKey k = SplitRowKey("52000010000000003Music");
    // The level comes back as stored, with the 50 of a continuation row still in it. An empty key
    // splits to level 0, like the root's.
    EXPECT_EQ(k.Level, 52);
    EXPECT_EQ(k.AttachedCount, 1);
    EXPECT_EQ(k.ParentRow, 3);
    EXPECT_EQ(k.NodeText, "Music");
    EXPECT_EQ(SplitRowKey("").Level, 0);

    // The code hangs on what follows the last dot of the file name, so .mp3 in a folder name gives
    // 0. Where two words match, later means the order of the codes, not the place in the name:
    // a.wmamp3 gives 9 although mp3 stands last.
    const std::pair<const char*, const char*> codes[] = {{":\\Music\\song.mp3", "2"},
                                                         {":\\Music\\SONG.MP3", "2"},
                                                         {":\\Track01.cda", "1"},
                                                         {":\\a.wav", "3"},
                                                         {":\\prog.app", "4"},
                                                         {":\\README", "0"},
                                                         {"", "0"},
                                                         {":\\dir.mp3\\file", "0"},
                                                         {":\\x.doc", "0"},
                                                         {":\\a.flac", "5"},
                                                         {":\\a.OGG", "6"},
                                                         {":\\a.opus", "7"},
                                                         {":\\a.m4a", "8"},
                                                         {":\\a.Wma", "9"},
                                                         {":\\a.fla", "0"},
                                                         // A later word wins, as between the first four.
                                                         {":\\a.mp3flac", "5"},
                                                         {":\\a.wmamp3", "9"},
                                                         {":\\a.oggopus", "7"}};
    for (const auto& [path, code] : codes)
        EXPECT_EQ(TypeCodeFromPath(path), code) << path;
}

// The load reads file names as the engine's UTF-8; its type codes must be
// those of the text.
TEST(RowKeys, TypeCodesOfUtf8AgreeWithTheText)
{
    // Mixed case, accented and full-width letters, empty and too short names. The test only
    // compares the two functions with each other; the codes themselves are pinned in the test
    // above.
    const char* paths[] = {"song.mp3",   "SONG.Mp3", "a.wavmp3", "b.mp3wav.app", "été.MP3", "x.ｍｐ３",
                           "dir.mp3\\f", "noext",    "",         "t.CdA",        ".wav",    "a.mp"};
    for (const char* path : paths)
        EXPECT_EQ(TypeCodeCharFromUtf8(QByteArrayView(path)), TypeCodeCharFromPath(QString::fromUtf8(path))) << path;
}

TEST(SortRule, DirectionRules)
{
    const ColumnIndex columns;
    SortState state;
    // A new column starts ascending; the same again flips; the path sort never flips.
    EXPECT_TRUE(NextSortAscending(state, SortModeOf(LogicalColumn::Album)));
    state = {SortModeOf(LogicalColumn::Album), true};
    EXPECT_FALSE(NextSortAscending(state, SortModeOf(LogicalColumn::Album)));
    // The direction of the old column is not carried over: after Album descending, Artist starts
    // ascending.
    state = {SortModeOf(LogicalColumn::Album), false};
    EXPECT_TRUE(NextSortAscending(state, SortModeOf(LogicalColumn::Artist)));
    state = {SortModeOf(LogicalColumn::Path), true};
    EXPECT_TRUE(NextSortAscending(state, SortModeOf(LogicalColumn::Path)));

    // The last argument tells the search grid from the main one. Column 12 holds no logical column
    // in the default map, so there is nothing to sort by.
    EXPECT_EQ(SortColumnFor(columns, 1, false), LogicalColumn::Path);
    EXPECT_EQ(SortColumnFor(columns, 1, true), std::nullopt) << "the search grid has no path sort";
    EXPECT_EQ(SortColumnFor(columns, 3, false), LogicalColumn::Album);
    EXPECT_EQ(SortColumnFor(columns, 12, false), std::nullopt);
}

}  // namespace
