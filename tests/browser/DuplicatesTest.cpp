/*
 * Checks how duplicate tracks are found and copied into a results grid. A test loads a small
 * catalogue into one grid, FillDuplicatesGrid compares its rows under the given criteria and fills
 * the second grid group by group, and the returned group data says where a group starts and ends
 * there. The Album cell carries a label so that a whole outcome can be compared as one string.
 * Both grids and the column map belong to the fixture: loading replaces the source rows, so a test
 * can load and fill several times, but a change to the column map has to come before the load that
 * writes through it.
 */
#include "browser/Duplicates.h"

#include "GridRows.h"
#include "browser/Selection.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace gridrows;

namespace {

// One track row; the label goes into the Album cell, which no rule reads.
struct Row {
    const char* Label;
    const char* Track;  // with its type code
    const char* Artist;
    const char* Size;
    const char* Disc;
};

class DuplicatesTest : public testing::Test {
protected:
    void SetUp() override { SetupColumns(tracks); }

    // Replaces the earlier rows. Reset leaves the header at row 0 and the root at row 1, so the
    // first listed track lands at row 2. The path key is the same for the whole list, so it cannot
    // tell two rows apart.
    void Load(std::initializer_list<Row> rows)
    {
        Reset(tracks, cols);
        for (const Row& r : rows) {
            const int row = AddTrack(tracks, cols, QString::fromUtf8(r.Disc), QString::fromUtf8(r.Size),
                                     MakeRowKey(1, 1, 1, QString()), QString::fromUtf8(r.Track));
            tracks.SetCell(cols[LogicalColumn::Album], row, QString::fromUtf8(r.Label));
            tracks.SetCell(cols[LogicalColumn::Artist], row, QString::fromUtf8(r.Artist));
        }
    }

    // The groups' labels, "a b | c d".
    QString Groups(const DuplicateCriteria& criteria)
    {
        // The fill overwrites results, and the group data indexes rows of results, not of tracks;
        // it is valid for reading only until the next fill.
        const DuplicateGroups groups = FillDuplicatesGrid(tracks, cols, criteria, results);
        QStringList out;
        for (int i = 0; i < groups.Count(); ++i) {
            QStringList labels;
            // EndRow is exclusive. For "a b | c e" the groups cover rows 1 to 2 and 3 to 4 of
            // results, with no blank or root row between or before them.
            for (int r = groups.FirstRows[i]; r < groups.EndRow(i, results); ++r)
                labels << results.Cell(cols[LogicalColumn::Album], r);
            out << labels.join(QLatin1Char(' '));
        }
        // Checked on every call: the track total must equal the rows below the header. The "a b |
        // c e" outcome has 4 tracks in 5 rows.
        EXPECT_EQ(groups.Tracks, results.RowCount() - 1);
        return out.join(QStringLiteral(" | "));
    }

    TrackGrid tracks;
    TrackGrid results;
    ColumnIndex cols;
};

// The first flag makes equal sizes a condition as well, the second keeps only groups that reach at
// least two discs. The table below shows both: by size, three Song and two Tune rows give "a b c |
// x y", and with the second flag "x y" drops out because both its rows are on D1.
constexpr DuplicateCriteria ByTitle{false, false};
constexpr DuplicateCriteria BySize{true, false};
constexpr DuplicateCriteria ByTitleAcross{false, true};
constexpr DuplicateCriteria BySizeAcross{true, true};

TEST_F(DuplicatesTest, GroupingRules)
{
    // An initializer_list only refers to its rows. They live as long as the array here because the
    // braces initialise the member in place; a Case filled by assignment from a temporary list
    // would be left pointing at dead rows.
    struct Case {
        const char* Name;
        std::initializer_list<Row> Rows;
        DuplicateCriteria Criteria;
        // The expected labels in the form Groups() returns; an empty string means that no group
        // forms. The punctuation and U+8061 rows guard the folding: '`' and '@', '{' and '[', and
        // U+8061 and U+8041 are 0x20 apart just like 'a' and 'A', so folding by flipping that bit,
        // or by looking at the low byte alone, would wrongly pair them.
        const char* Groups;
    } cases[] = {
        {"only A to Z fold",
         {{"a", "2Bohemian Rhapsody", "Queen", "  100 Kb", "D1"},
          {"b", "2BOHEMIAN RHAPSODY", "QUEEN", "  100 Kb", "D2"},
          {"c", "2Café", "Band", "  100 Kb", "D1"},
          {"d", "2CAFÉ", "Band", "  100 Kb", "D2"},
          {"e", "2café", "BAND", "  100 Kb", "D3"}},
         ByTitle,
         "a b | c e"},
        {"every letter folds, and only letters",
         {{"a", "2abcdefghijklmnopqrstuvwxyz", "Band", "", "D1"},
          {"b", "2ABCDEFGHIJKLMNOPQRSTUVWXYZ", "bAND", "", "D2"},
          {"c", "2`{ 1", "Band", "", "D1"},
          {"d", "2@[ 1", "Band", "", "D2"},
          {"e", "2\xe8\x81\xa1", "Band", "", "D1"},   // U+8061
          {"f", "2\xe8\x81\x81", "Band", "", "D2"}},  // U+8041
         ByTitle,
         "a b"},
        {"leading and trailing spaces",
         {{"a", "2 Song ", "Band", "  100 Kb", "D1"},
          {"b", "2Song", "  Band  ", "  100 Kb", "D2"},
          {"c", "2So ng", "Band", "  100 Kb", "D3"}},
         ByTitle,
         "a b"},
        {"empty names never match",
         {{"a", "2", "Band", "  100 Kb", "D1"},
          {"b", "2   ", "Band", "  100 Kb", "D2"},
          {"c", "2", "", "", "D2"},
          {"d", "2", "", "", "D3"}},
         ByTitle,
         ""},
        {"the type code is no part of the name",
         {{"mp3", "2Song", "Band", "  100 Kb", "D1"},
          {"wav", "3Song", "Band", " 1000 Kb", "D2"},
          {"cda", "1Song", "Band", "N/A", "D3"}},
         ByTitle,
         "mp3 wav cda"},
        {"CD audio and applications by title",
         {{"cd1", "1Track 01", "", "N/A", "CD One"},
          {"app1", "4Setup", "", "N/A", "Tools"},
          {"cd2", "1Track 01", "", "N/A", "CD Two"},
          {"app2", "4Setup", "", "N/A", "More Tools"}},
         ByTitle,
         "cd1 cd2 | app1 app2"},
        {"sizes that are not sizes never match",
         {{"cd1", "1Track 01", "", "N/A", "CD One"},
          {"cd2", "1Track 01", "", "N/A", "CD Two"},
          {"x1", "2Song", "", "", "D1"},
          {"x2", "2Song", "", "", "D2"},
          {"y1", "2Tune", "", "MB 12", "D1"},
          {"y2", "2Tune", "", "MB 12", "D2"}},
         BySize,
         ""},
        {"sizes by hand by their leading number",
         {{"a", "2Song", "Band", "0012Kb", "D1"},
          {"b", "2Song", "Band", "  12 Kb", "D2"},
          {"c", "2Song", "Band", "12 MB", "D3"},
          {"d", "2Song", "Band", "1 2 Kb", "D4"}},
         BySize,
         "a b c"},
        {"equal titles, different sizes, by title",
         {{"a", "2Song", "Band", "  100 Kb", "D1"},
          {"b", "2Song", "Band", "  200 Kb", "D2"},
          {"c", "2Song", "Band", "100 Kb", "D3"}},
         ByTitle,
         "a b c"},
        {"equal titles, different sizes, by size",
         {{"a", "2Song", "Band", "  100 Kb", "D1"},
          {"b", "2Song", "Band", "  200 Kb", "D2"},
          {"c", "2Song", "Band", "100 Kb", "D3"}},
         BySize,
         "a c"},
        {"other artists are other songs",
         {{"a", "2Song", "Band", "  100 Kb", "D1"}, {"b", "2Song", "Other Band", "  100 Kb", "D2"}},
         ByTitle,
         ""},
        {"a group of three on two discs, anywhere",
         {{"a", "2Song", "Band", "  100 Kb", "D1"},
          {"x", "2Tune", "Band", "  100 Kb", "D1"},
          {"b", "2Song", "Band", "  100 Kb", "D1"},
          {"y", "2Tune", "Band", "  100 Kb", "D1"},
          {"c", "2Song", "Band", "  100 Kb", "D2"}},
         BySize,
         "a b c | x y"},
        {"a group of three on two discs, across discs",
         {{"a", "2Song", "Band", "  100 Kb", "D1"},
          {"x", "2Tune", "Band", "  100 Kb", "D1"},
          {"b", "2Song", "Band", "  100 Kb", "D1"},
          {"y", "2Tune", "Band", "  100 Kb", "D1"},
          {"c", "2Song", "Band", "  100 Kb", "D2"}},
         BySizeAcross,
         "a b c"},
        {"across discs, the second disc late in the group",
         {{"a", "2Song", "Band", "", "D1"},
          {"b", "2Song", "Band", "", "D1"},
          {"c", "2Song", "Band", "", "D1"},
          {"d", "2Song", "Band", "", "D3"}},
         ByTitleAcross,
         "a b c d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh load per case keeps the cases independent, while results still holds the
        // previous case's rows and so must be cleared by the fill.
        Load(c.Rows);
        EXPECT_EQ(Groups(c.Criteria), QString::fromUtf8(c.Groups));
    }
}

TEST_F(DuplicatesTest, GroupsFollowTheGridOrder)
{
    // The same catalogue in two sorts: groups come in the order of their first
    // row, and a group's rows keep the grid's order.
    Load({{"s1", "2Song", "Band", "", "D1"},
          {"t1", "2Tune", "Band", "", "D1"},
          {"s2", "2Song", "Band", "", "D2"},
          {"u1", "2Air", "Band", "", "D2"},
          {"t2", "2Tune", "Band", "", "D3"},
          {"u2", "2air", "Band", "", "D3"}});
    // The groups' first rows are 2, 3 and 5, which gives the order s, t, u. Sorting by title would
    // have put Air first.
    EXPECT_EQ(Groups(ByTitle), "s1 s2 | t1 t2 | u1 u2");
    Load({{"u2", "2air", "Band", "", "D3"},
          {"t2", "2Tune", "Band", "", "D3"},
          {"u1", "2Air", "Band", "", "D2"},
          {"s2", "2Song", "Band", "", "D2"},
          {"t1", "2Tune", "Band", "", "D1"},
          {"s1", "2Song", "Band", "", "D1"}});
    // With the rows reversed, u2 is at row 2, t2 at 3 and s2 at 5, so both the order of the groups
    // and the order inside them turn round.
    EXPECT_EQ(Groups(ByTitle), "u2 u1 | t2 t1 | s2 s1");
}

TEST_F(DuplicatesTest, ResultsKeepLayoutMarksAndSkipFolderRows)
{
    // Must be set before Load, which writes the cells through this map. Nine columns take places 0
    // to 8, and the hidden one is parked at 14, beyond the column count set next.
    cols.At = {0, 1, 2, 3, 14, 4, 5, 6, 7, 8};  // Artist hidden: still compared
    tracks.SetColCount(9);
    tracks.SetColWidth(2, 140);
    tracks.SetCell(2, 0, "Track");
    Load({{"a", "2Song", "Band", "", "D1"}, {"b", "2Song", "Other", "", "D1"}, {"c", "2Song", "Band", "", "D2"}});
    AddFolder(tracks, cols, MakeRowKey(1, 0, 1, QStringLiteral("Song")));
    tracks.SetCell(cols[LogicalColumn::Track], tracks.RowCount() - 1, "2Song");  // a folder row is no track
    // The rows are now a at 2, b at 3, c at 4 and the folder at 5, so this marks c. The ids set
    // below are the row number plus 10, which shows in results which source row a copy came from.
    SetMarked(tracks, 4, true);
    tracks.SetTrackId(2, 12);
    tracks.SetTrackId(4, 14);
    // Leaves more rows than the outcome needs, so the count of 3 checked below proves that old
    // rows are removed.
    results.SetRowCount(9);

    const DuplicateGroups groups = FillDuplicatesGrid(tracks, cols, ByTitle, results);
    ASSERT_EQ(groups.Count(), 1);
    EXPECT_EQ(groups.Tracks, 2);
    EXPECT_EQ(DuplicateSummaryText(groups), "1 group, 2 tracks");
    EXPECT_EQ(results.RowCount(), 3);
    EXPECT_EQ(results.ColCount(), 9);
    EXPECT_EQ(results.ColWidth(2), 140);
    EXPECT_EQ(results.Cell(2, 0), "Track");
    EXPECT_EQ(results.Cell(14, 2), "Band");
    // Row 1 of results is a copy of source row 2 and row 2 a copy of source row 4; b is missing
    // because its artist differs, although that column is hidden.
    EXPECT_FALSE(IsMarked(results, 1));
    EXPECT_TRUE(IsMarked(results, 2)) << "a mark travels with its row";
    EXPECT_EQ(results.TrackId(1), 12) << "and so does its track";
    EXPECT_EQ(results.TrackId(2), 14);

    Load({{"x", "2Tune", "Band", "", "D1"}});
    EXPECT_EQ(FillDuplicatesGrid(tracks, cols, ByTitle, results).Count(), 0);
    // Without duplicates the header row remains and the former group is gone.
    EXPECT_EQ(results.RowCount(), 1);
}

TEST_F(DuplicatesTest, MarkAllButFirstInEachGroup)
{
    Load({{"a", "2Song", "Band", "", "D1"},
          {"x", "2Tune", "Band", "", "D1"},
          {"b", "2Song", "Band", "", "D2"},
          {"c", "2Song", "Band", "", "D3"},
          {"y", "2Tune", "Band", "", "D2"}});
    SetMarked(tracks, 2, true);  // a first row marked before goes unmarked
    const DuplicateGroups groups = FillDuplicatesGrid(tracks, cols, ByTitle, results);
    EXPECT_EQ(DuplicateSummaryText(groups), "2 groups, 5 tracks");
    // Results hold a, b, c, x, y at rows 1 to 5, with groups starting at rows 1 and 4. Those two
    // rows must end up unmarked, including a, whose mark was copied over from the source grid.
    MarkAllButFirstInEachGroup(results, groups);
    QString marks;
    for (int r = 1; r < results.RowCount(); ++r)
        marks += results.Cell(cols[LogicalColumn::Album], r) + (IsMarked(results, r) ? "* " : "  ");
    EXPECT_EQ(marks, "a  b* c* x  y* ");
}

}  // namespace
