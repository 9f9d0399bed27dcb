/*
 * Checks marking of track rows, the status text and the random selection. A mark is a "*" in
 * column 0 of a row; the select commands and RandomSelect write it, and SelectionStatusText counts
 * it and adds up the sizes. Root and folder rows must stay unmarked throughout. The random tests
 * draw from a seeded generator in the fixture, and questions and warnings go to a scripted Ui that
 * has to be told what to expect before the call.
 */
#include "browser/Selection.h"

#include "GridRows.h"
#include "ScriptedUi.h"

#include <gtest/gtest.h>
#include <map>

using namespace gridrows;

namespace {

class SelectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetupColumns(grid);
        Reset(grid, cols);
    }
    // Writes the cell directly, so the status text is tested without relying on the marking
    // functions.
    void Mark(int row) { grid.SetCell(0, row, QStringLiteral("*")); }

    // n local and m CD track rows, with a folder row between them.
    void LocalAndCd(int local, int cd)
    {
        for (int i = 0; i < local; ++i)
            AddTrack(grid, cols, QStringLiteral("C:\\"));
        AddFolder(grid, cols, MakeRowKey(1, 0, 1, QStringLiteral("Music")));
        for (int i = 0; i < cd; ++i)
            AddTrack(grid, cols, QStringLiteral("Disc 7"));
    }

    TrackGrid grid;
    ColumnIndex cols;
    ScriptedUi ui;
    // A fixed seed repeats the same draws on each run, so the tolerance check below does not fail
    // by chance now and then.
    std::mt19937 rng{12345};
};

TEST_F(SelectionTest, StatusTextCountsMarkedRowsAndTheirKilobytes)
{
    EXPECT_EQ(SelectionStatusText(grid, cols), "No Tracks Selected");

    const int a = AddTrack(grid, cols, "My CD", QStringLiteral("   4094 Kb"));
    const int b = AddTrack(grid, cols, "My CD", QStringLiteral("N/A"));
    const int c = AddTrack(grid, cols, "My CD", QStringLiteral("    100 Kb"));
    const int d = AddTrack(grid, cols, "My CD", QStringLiteral("abc Kb"));
    AddTrack(grid, cols, "My CD", QStringLiteral("   9999 Kb"));  // unmarked
    Mark(a);
    EXPECT_EQ(SelectionStatusText(grid, cols), "1 Track Selected (4094 Kb)");
    Mark(b);
    Mark(c);
    // "N/A" counts as a track but adds no kilobytes: 4094 + 100 = 4194.
    EXPECT_EQ(SelectionStatusText(grid, cols), "3 Tracks Selected (4194 Kb)");
    Mark(d);
    grid.SetCell(cols[LogicalColumn::Size], d, QString());
    EXPECT_EQ(SelectionStatusText(grid, cols), "4 Tracks Selected (4194 Kb)");
}

TEST_F(SelectionTest, StatusTextReadsAHiddenSizeColumnAtItsParkedPlace)
{
    // Has to come before AddTrack, which writes the size through this map.
    cols[LogicalColumn::Size] = 18;
    const int a = AddTrack(grid, cols, "My CD", QStringLiteral("  12 Kb"));
    Mark(a);
    EXPECT_EQ(SelectionStatusText(grid, cols), "1 Track Selected (12 Kb)");
}

TEST_F(SelectionTest, TotalsBeyondTwoGigabytesDoNotWrap)
{
    // A single size fits into 32 bits, but the sum of 3000000000 is above 2147483647, so the total
    // needs a wider type.
    for (int i = 0; i < 3; ++i)
        Mark(AddTrack(grid, cols, "My CD", QStringLiteral("1000000000 Kb")));
    EXPECT_EQ(SelectionStatusText(grid, cols), "3 Tracks Selected (3000000000 Kb)");
}

TEST_F(SelectionTest, SelectCommandsTouchTrackRowsOnly)
{
    LocalAndCd(2, 2);  // rows 2, 3 local, 4 folder, 5, 6 CD
    ApplySelectCommand(grid, cols, SelectCommand::All);
    EXPECT_EQ(MarkedCount(grid), 4);
    EXPECT_EQ(grid.Cell(0, 1), " ");
    EXPECT_EQ(grid.Cell(0, 4), " ");

    // Unmarks one track so that the inversion meets both states: row 2 gains a mark while rows 3,
    // 5 and 6 lose theirs.
    grid.SetCell(0, 2, QStringLiteral(" "));
    ApplySelectCommand(grid, cols, SelectCommand::Invert);
    EXPECT_EQ(grid.Cell(0, 2), "*");
    EXPECT_EQ(grid.Cell(0, 3), " ");
    EXPECT_EQ(grid.Cell(0, 4), " ");  // the folder row stays unmarked
    EXPECT_EQ(MarkedCount(grid), 1);

    ApplySelectCommand(grid, cols, SelectCommand::None);
    EXPECT_EQ(MarkedCount(grid), 0);
}

TEST_F(SelectionTest, RandomSelectionRespectsCandidatesAndCounts)
{
    struct Case {
        int Local, Cd, Wanted;
        bool LocalOnly;
        bool Ok;
        // -1 means that any split between local and CD rows is right and just the total is
        // checked.
        int MarkedLocal, MarkedCd;
    };
    const Case cases[] = {
        {12, 5, 10, true, true, 10, 0},   // only local rows are candidates
        {10, 5, 10, true, true, 10, 0},   // exactly the candidates
        {9, 5, 10, true, false, 0, 0},    // too few: warning, nothing changes
        {9, 5, 10, false, true, -1, -1},  // all 14 rows are candidates
        {3, 3, 6, false, true, 3, 3},    {4, 4, 0, false, true, 0, 0}, {4, 4, -3, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Local << " local, " << c.Cd << " CD, w=" << c.Wanted);
        Reset(grid, cols);
        LocalAndCd(c.Local, c.Cd);
        ApplySelectCommand(grid, cols, SelectCommand::All);  // old marks must go
        if (!c.Ok)
            ui.ExpectMessage(Ui::Kind::Warning, "Insufficient tracks available");
        // A count of 0 or below succeeds too and merely clears the old marks.
        EXPECT_EQ(RandomSelect(grid, cols, c.Wanted, c.LocalOnly, ui, rng), c.Ok);
        ui.VerifyDone();
        if (!c.Ok) {
            // A refused draw must not have cleared anything, so the marks from the All command are
            // still complete.
            EXPECT_EQ(MarkedCount(grid), c.Local + c.Cd);
            continue;
        }
        int local = 0, cd = 0;
        for (int r = 1; r < grid.RowCount(); ++r)
            if (IsMarked(grid, r))
                (IsLocalRow(grid, cols, r) ? local : cd)++;
        if (c.MarkedLocal >= 0) {
            EXPECT_EQ(local, c.MarkedLocal);
            EXPECT_EQ(cd, c.MarkedCd);
        } else {
            EXPECT_EQ(local + cd, c.Wanted);
        }
    }
}

// Each candidate must come up equally often, for a small draw and for one
// above half the rows (where the rows to leave out are drawn instead).
TEST_F(SelectionTest, RandomSelectionIsUniformOverCandidates)
{
    LocalAndCd(6, 4);  // candidates with the restriction: rows 2 to 7
    for (int wanted : {2, 5}) {
        SCOPED_TRACE(wanted);
        std::map<int, int> hits;
        const int trials = 6000;
        for (int t = 0; t < trials; ++t) {
            // A draw replaces the marks of the one before, so the hits added below belong to this
            // trial alone.
            ASSERT_TRUE(RandomSelect(grid, cols, wanted, true, ui, rng));
            for (int r = 1; r < grid.RowCount(); ++r)
                if (IsMarked(grid, r))
                    ++hits[r];
        }
        // For 2 of 6 rows this is 6000 * 2 / 6 = 2000 hits per row with 160 either way, for 5 of 6
        // it is 5000 with 400. The standard deviation is about 37 and 29 hits, so an even draw
        // stays well inside.
        const double expected = double(trials) * wanted / 6;
        for (int r = 2; r <= 7; ++r)
            EXPECT_NEAR(hits[r], expected, expected * 0.08) << "row " << r;
        // Row 8 is the folder and the rest are CD tracks. Reading a missing key of the map yields
        // 0, so rows never drawn compare correctly.
        for (int r = 8; r < grid.RowCount(); ++r)
            EXPECT_EQ(hits[r], 0) << "row " << r;
    }
}

TEST_F(SelectionTest, AskRandomCountTakesOnlyWholeNumbers)
{
    // A missing answer stands for a cancelled dialog, unlike an empty one; both give no count.
    // Blanks around a number are accepted.
    const std::pair<std::optional<QString>, std::optional<int>> cases[] = {
        {QStringLiteral("7"), 7},
        {QStringLiteral(" 12 "), 12},
        {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral("2.5"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [answer, want] : cases) {
        ui.ExpectInput("Random Selection...", "Please select the number of tracks to select", answer);
        EXPECT_EQ(AskRandomCount(ui), want) << answer.value_or("<cancel>").toStdString();
        // The dialog must offer 10 afresh on each call, whatever was answered before.
        EXPECT_EQ(ui.LastInputValue, "10");
    }
    ui.VerifyDone();
}

}  // namespace
