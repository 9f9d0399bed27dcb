/*
 * Checks the search that copies matching catalogue rows into a results grid. Criteria work in one
 * of two ways: text is looked for inside the track, album and artist cells, while a genre must
 * equal a whole genre cell. Tests add rows below the root row, run FillSearchGrid through Found()
 * or directly, and read the copies back in grid order. Source and results grids are shared by the
 * steps of a test, and a new search replaces the rows of the one before.
 */
#include "browser/Find.h"

#include "GridRows.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace gridrows;

namespace {

class FindTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetupColumns(tracks);
        for (const LogicalColumn c : LogicalColumns)
            tracks.SetCell(cols[c], 0, QStringLiteral("H%1").arg(ColumnNumber(c)));
        Reset(tracks, cols);
    }

    // Returns the new row's index, 2 for the first one because the header and the root come before
    // it. Disc, size and path key are the same for all rows added here, so a hit on one of those
    // cells would show up as every row being found.
    int Add(const QString& track, const QString& album = {}, const QString& artist = {}, const QString& genre1 = {},
            const QString& genre2 = {})
    {
        const int row = AddTrack(tracks, cols, QStringLiteral("Disc"), QStringLiteral(" 1 Kb"),
                                 MakeRowKey(1, 1, 1, QString()), track);
        tracks.SetCell(cols[LogicalColumn::Album], row, album);
        tracks.SetCell(cols[LogicalColumn::Artist], row, artist);
        tracks.SetCell(cols[LogicalColumn::Genre1], row, genre1);
        tracks.SetCell(cols[LogicalColumn::Genre2], row, genre2);
        return row;
    }

    // The Track cells of the rows found, in order.
    QStringList Found(const FindCriteria& c)
    {
        FillSearchGrid(tracks, cols, c, results);
        QStringList out;
        for (int r = 1; r < results.RowCount(); ++r)
            out << results.Cell(cols[LogicalColumn::Track], r);
        return out;
    }

    static FindCriteria Text(const QString& text, bool caseSensitive = false)
    {
        // ByText is left at its default, so these criteria rely on that default choosing the text
        // search; Genre() switches it off explicitly.
        FindCriteria c;
        c.Text = text;
        c.CaseSensitive = caseSensitive;
        return c;
    }
    static FindCriteria Genre(const QString& genre)
    {
        FindCriteria c;
        c.ByText = false;
        c.Genre = genre;
        return c;
    }

    TrackGrid tracks;
    TrackGrid results;
    ColumnIndex cols;
};

TEST_F(FindTest, TextSearchRules)
{
    Add("2Lovely Day", "Album", "Bill");
    Add("2Glove");
    Add("2ABC");
    Add("2aBc trail ");
    Add(QString::fromUtf8("2\xc3\xa9t\xc3\xa9"));  // été
    Add("2Song", "Greatest 1", "Band");
    Add("2Other", "", "Mr 100% [x]_'");
    struct Case {
        const char* Name;
        FindCriteria Criteria;
        // Full Track cells with their leading type code, although the search skips that digit: "2"
        // finds nothing. Searching "1" finds just the rows with "Greatest 1" and "100%", so the
        // size " 1 Kb" that the rows share is not searched either.
        QStringList Found;
    } cases[] = {
        {"anywhere inside, folded", Text("love"), {"2Lovely Day", "2Glove"}},
        {"case sensitive", Text("love", true), {"2Glove"}},
        {"a to z folded both ways", Text("abc"), {"2ABC", "2aBc trail "}},
        {"upper needle folded too", Text("ABC"), {"2ABC", "2aBc trail "}},
        {"no trimming", Text("trail "), {"2aBc trail "}},
        {"trailing blank must occur", Text("Glove "), {}},
        {"accented letters keep their case", Text(QString::fromUtf8("\xc3\x89T\xc3\x89")), {}},
        {"accented same case", Text(QString::fromUtf8("\xc3\xa9t")), {QString::fromUtf8("2\xc3\xa9t\xc3\xa9")}},
        {"album and artist", Text("bill"), {"2Lovely Day"}},
        {"a digit never meets the type code", Text("2"), {}},
        {"digit in album", Text("1"), {"2Song", "2Other"}},
        {"special characters as they stand", Text("100% [x]_'"), {"2Other"}},
        {"empty text finds nothing", Text(""), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Found(c.Criteria), c.Found);
    }
}

TEST_F(FindTest, GenreSearchComparesWholeValues)
{
    Add("2A", "", "", "Rock");
    Add("2B", "", "", "Rock Ballad", "Pop");
    Add("2C", "", "", "<Application>", "<Application>");
    Add("2D", "", "", "Pop", "Rock");
    // Row 5 is "2D". With its third genre filled it has no empty genre cell left, which keeps it
    // out of the search for an empty genre below.
    tracks.SetCell(cols[LogicalColumn::Genre3], 5, "Jazz");
    // "2D" matches through its second genre cell; "Rock Ballad" does not match, since a part of
    // the value is not enough.
    EXPECT_EQ(Found(Genre("Rock")), (QStringList{"2A", "2D"}));
    EXPECT_EQ(Found(Genre("rock")), QStringList{});
    // Two genre cells of this row match, yet the row is copied once.
    EXPECT_EQ(Found(Genre("<Application>")), QStringList{"2C"});
    // Every row with an empty genre cell, the root row among them.
    EXPECT_EQ(Found(Genre("")), (QStringList{" ", "2A", "2B", "2C"}));
}

TEST_F(FindTest, ResultsCopyLayoutMarksAndHiddenValues)
{
    // Album hidden: its values are parked at 13, the columns after it move left.
    cols.At = {0, 1, 2, 13, 3, 4, 5, 6, 7, 8};
    // The parked column 13 lies beyond this count, but its cells can still be written, searched
    // and copied.
    tracks.SetColCount(9);
    tracks.SetColWidth(2, 140);
    tracks.SetCell(0, 0, QString());
    tracks.SetCell(2, 0, "Track");
    Add("2One", "Hidden Album");
    const int two = Add("2Two", "Other");
    tracks.SetCell(0, two, "*");
    tracks.SetTrackId(two, 42);
    results.SetRowCount(7);  // earlier results go

    // The return value counts the rows found and leaves out the header, hence 1 here against a row
    // count of 2.
    EXPECT_EQ(FillSearchGrid(tracks, cols, Text("hidden"), results), 1);
    EXPECT_EQ(results.RowCount(), 2);
    EXPECT_EQ(results.ColCount(), 9);
    EXPECT_EQ(results.ColWidth(2), 140);
    EXPECT_EQ(results.Cell(2, 0), "Track");
    EXPECT_EQ(results.Cell(13, 1), "Hidden Album");
    EXPECT_EQ(results.Cell(cols[LogicalColumn::Disc], 1), "Disc");
    EXPECT_EQ(results.Cell(cols[LogicalColumn::Path], 1), MakeRowKey(1, 1, 1, QString()));

    // "2One" matches by its folded capital O and "2Two" by its last letter, so the copies sit at
    // rows 1 and 2 in grid order.
    EXPECT_EQ(FillSearchGrid(tracks, cols, Text("o"), results), 2);
    EXPECT_EQ(results.Cell(0, 1), " ");
    EXPECT_EQ(results.Cell(0, 2), "*") << "a mark travels with its row";
    EXPECT_EQ(results.TrackId(2), 42) << "and so does its track";
    // A search without a hit still clears the earlier results down to the header.
    EXPECT_EQ(FillSearchGrid(tracks, cols, Text("zzz"), results), 0);
    EXPECT_EQ(results.RowCount(), 1);
}

}  // namespace
