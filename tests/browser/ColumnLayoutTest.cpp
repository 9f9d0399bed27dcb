/*
 * Exercises how the track grid's columns are built from the settings, hidden and shown, and saved
 * at close. The index under test gives each of the nine logical columns its grid column, or 10
 * plus its own number while it is hidden, so a hidden Album (3) reads 13. Widths live in the grid
 * while a column is shown and in the Col keys of the settings file, which is where a hidden
 * column's width waits. The helpers open the file anew on each call, so the checks see what was
 * really written.
 */
#include "browser/ColumnLayout.h"

#include "platform/Errors.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Index = std::array<int, 9>;

class ColumnLayoutTest : public testing::Test {
protected:
    QString IniPath() const { return dir.filePath("JukoraCataloger.INI"); }
    void WriteIni(const QString& text)
    {
        QFile f(IniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    // Slot 0 holds logical column 1, and so on up to slot 8 for column 9.
    Index Columns() const
    {
        Index a{};
        for (const LogicalColumn c : LogicalColumns)
            a[std::size_t(ColumnNumber(c) - 1)] = cols[c];
        return a;
    }
    // Includes grid column 0, which belongs to no logical column, so the list is one longer than
    // the number of shown columns.
    std::vector<int> Widths() const
    {
        std::vector<int> w;
        w.reserve(grid.ColCount());
        for (int c = 0; c < grid.ColCount(); ++c)
            w.push_back(grid.ColWidth(c));
        return w;
    }
    ViewChecks Toggle(LogicalColumn n)
    {
        IniFile ini(IniPath());
        return ToggleColumn(grid, cols, ini, n);
    }
    // The default of -1 lets a test see that a key is absent.
    int Stored(const QString& key, int def = -1) const { return IniFile(IniPath()).ReadInteger("Settings", key, def); }

    QTemporaryDir dir;
    TrackGrid grid;
    ColumnIndex cols;
};

TEST_F(ColumnLayoutTest, StartUpBuildsShownColumnsWithSavedOrDefaultWidths)
{
    WriteIni("[Settings]\nVisible3=13\nVisible4=3\nVisible5=4\nVisible6=5\nVisible7=6\nVisible8=7\n"
             "Visible9=8\nCol1=180\nCol2=120\nCol3=77\nCol4=90\n");
    // A width other than 21 is set beforehand, to show that building the layout resets column 0.
    grid.SetColWidth(0, 60);
    BuildColumnLayout(grid, cols, IniFile(IniPath()));
    EXPECT_EQ(Columns(), (Index{1, 2, 13, 3, 4, 5, 6, 7, 8}));
    // Col keys go by logical number, not by grid position: grid column 3 shows logical column 4
    // and takes 90 from Col4, while the 77 in Col3 belongs to the hidden Album. Columns without a
    // key get 50.
    EXPECT_EQ(Widths(), (std::vector<int>{21, 180, 120, 90, 50, 50, 50, 50, 50}));
    const ViewChecks checks = ViewChecksOf(cols);
    EXPECT_FALSE(checks[ColumnNumber(LogicalColumn::Album)]);
    EXPECT_TRUE(checks[ColumnNumber(LogicalColumn::Artist)]);

    // No settings at all: every column, 50 pixels each.
    QFile::remove(IniPath());
    BuildColumnLayout(grid, cols, IniFile(IniPath()));
    EXPECT_EQ(Columns(), (Index{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Widths(), (std::vector<int>{21, 50, 50, 50, 50, 50, 50, 50, 50, 50}));
}

TEST_F(ColumnLayoutTest, StoredNumbersOutsideTheGridCountAsUnset)
{
    // Zero, a negative number and one far too large each fall back to the column's own default
    // place.
    WriteIni("[Settings]\nVisible2=0\nVisible4=-3\nVisible5=250\n");
    BuildColumnLayout(grid, cols, IniFile(IniPath()));
    EXPECT_EQ(Columns(), (Index{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ColumnLayoutTest, HidingAndShowingAlbumKeepsLogicalOrderAndWidths)
{
    BuildColumnLayout(grid, cols, IniFile(IniPath()));
    for (int c = 1; c <= 9; ++c)
        grid.SetColWidth(c, 100 + c);  // dragged by the user

    ViewChecks checks = Toggle(LogicalColumn::Album);
    EXPECT_FALSE(checks[ColumnNumber(LogicalColumn::Album)]);
    EXPECT_EQ(Columns(), (Index{1, 2, 13, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(grid.ColCount(), 9);
    // Album's 103 drops out and the columns to its right move one place left with their widths.
    EXPECT_EQ(Widths(), (std::vector<int>{21, 101, 102, 104, 105, 106, 107, 108, 109}));
    // Hiding stores all nine widths, Album's 103 among them, before that column leaves the grid.
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(Stored(ColKey(n)), 100 + n) << n;

    grid.SetColWidth(2, 130);  // Track widened while Album is hidden
    checks = Toggle(LogicalColumn::Album);
    EXPECT_TRUE(checks[ColumnNumber(LogicalColumn::Album)]);
    EXPECT_EQ(Columns(), (Index{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Album returns with its stored 103, and Track keeps the new 130 instead of falling back to
    // the 102 stored earlier.
    EXPECT_EQ(Widths(), (std::vector<int>{21, 101, 130, 103, 104, 105, 106, 107, 108, 109}));
    EXPECT_EQ(Stored(VisibleKey(3)), -1);  // Visible keys wait for the close
}

TEST_F(ColumnLayoutTest, AllEightUncheckedLeavesMarkAndPath)
{
    BuildColumnLayout(grid, cols, IniFile(IniPath()));
    for (const ViewItem& item : ViewItems)
        Toggle(item.Column);
    EXPECT_EQ(Columns(), (Index{1, 12, 13, 14, 15, 16, 17, 18, 19}));
    // Grid column 0 and logical column 1 are left; the latter is not among the view items and
    // cannot be switched off there.
    EXPECT_EQ(grid.ColCount(), 2);
    for (int n = 2; n <= 9; ++n)
        EXPECT_FALSE(ViewChecksOf(cols)[n]);
}

TEST_F(ColumnLayoutTest, CloseWritesVisibleKeysAndOnlyShownWidths)
{
    WriteIni("[Settings]\nCol3=66\n");
    BuildColumnLayout(grid, cols, IniFile(IniPath()));
    Toggle(LogicalColumn::Album);
    grid.SetColWidth(1, 222);
    {
        // The inner block ends this object's life before the file is read again.
        IniFile ini(IniPath());
        SaveColumnLayout(grid, cols, ini);
    }
    EXPECT_EQ(Stored(VisibleKey(3)), 13);
    EXPECT_EQ(Stored(VisibleKey(4)), 3);
    // Album is hidden at the close, so its earlier width must stay as it was and not be
    // overwritten.
    EXPECT_EQ(Stored(ColKey(3)), 66);
    EXPECT_EQ(Stored(ColKey(1)), 222);

    // The next start shows the same layout.
    TrackGrid next;
    ColumnIndex nextCols;
    BuildColumnLayout(next, nextCols, IniFile(IniPath()));
    EXPECT_EQ(nextCols.At, cols.At);
    EXPECT_EQ(next.ColCount(), grid.ColCount());
    EXPECT_EQ(next.ColWidth(1), 222);
}

TEST_F(ColumnLayoutTest, AFailedWriteLeavesTheLayoutAsItWas)
{
    BuildColumnLayout(grid, cols, IniFile(IniPath()));
    QFile blocker(dir.filePath("a file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    IniFile ini(dir.filePath("a file/JukoraCataloger.INI"));  // no folder can be made under a file
    // Storing the widths fails here, and the error must reach the caller with no column removed
    // yet.
    EXPECT_THROW(ToggleColumn(grid, cols, ini, LogicalColumn::Album), JukoraError);
    EXPECT_EQ(Columns(), (Index{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // All nine logical columns plus grid column 0.
    EXPECT_EQ(grid.ColCount(), 10);
}

}  // namespace
