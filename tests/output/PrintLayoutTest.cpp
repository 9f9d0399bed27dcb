/*
 * Checks how PrintLayout turns a track grid into pages of text and rule steps, on page sizes small
 * enough to work out by hand. The fixture stores rows with Track(), and Load() then builds the
 * column layout, opens the catalogue and fills the grid, so a test has to add its tracks before it
 * loads. Source() hands that same grid and column index to a layout, whose pages are compared step
 * by step or through PrintedPaths(). The rounding test builds a bare grid of its own and needs no
 * catalogue.
 */
#include "output/PrintLayout.h"
#include "CatalogFixture.h"
#include "PrintTestSupport.h"
#include "browser/ColumnLayout.h"
#include "browser/RowKey.h"
#include "browser/TrackLoad.h"
#include "catalog/OpenCatalog.h"
#include "platform/IniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Step = PrintStep;

// The header that every page must start with, for a layout of these X positions.
PrintPage ExpectedHeader(const QString& name, const PageMetrics& m, int h, const std::vector<int>& x,
                         const QStringList& captions)
{
    // The caption band of height h hangs below the rule under the name. With a line height of 10
    // and h of 15 the two horizontal rules lie at y 10 and 25.
    PrintPage page{Step::TextAt(4, 0, name), Step::Rule(0, m.LineHeight, m.PageWidth, m.LineHeight),
                   Step::Rule(0, m.LineHeight + h, m.PageWidth, m.LineHeight + h)};
    // Each column gives its left rule first and its caption second, since pages are compared step
    // by step. For a line height of 10 and h of 15 the caption's y is 10 + (15 - 10) / 2 = 12, as
    // the integer division drops the half.
    for (std::size_t k = 0; k < x.size(); ++k) {
        page.push_back(Step::Rule(x[k] - 4, 2 * m.LineHeight, x[k] - 4, m.PageHeight));
        page.push_back(Step::TextAt(x[k], m.LineHeight + (h - m.LineHeight) / 2, "  " + captions[int(k)]));
    }
    // The right edge closes the header, so nine columns make 3 + 2 * 9 + 1 = 22 steps.
    page.push_back(Step::Rule(m.PageWidth - 1, m.LineHeight, m.PageWidth - 1, m.PageHeight));
    return page;
}

// A catalogue loaded into a grid with the column layout of a settings file.
class PrintLayoutTest : public ::testing::Test {
protected:
    void Track(const QString& path, const QString& title, const QString& disc = "CD One")
    {
        // A disc's ID is its place in the list plus one, so the name has to join the list before
        // its size is taken as the ID. A name used before adds no second disc.
        if (!discs.contains(disc)) {
            discs << disc;
            db.AddDisc(discs.size(), QString::number(discs.size()), disc);
        }
        CatalogFixture::TrackRow row;
        row.DiscID = discs.indexOf(disc) + 1;
        row.Path = path;
        row.Track = title;
        row.Album = title + " album";
        row.FileSize = "  1536 Kb";
        db.AddTrack(row);
    }

    // Settings are key=value pairs parted by semicolons; an empty string writes none. A test may
    // load again in another sort mode, which fills the same grid from the same catalogue.
    void Load(int mode, const QString& settings = {})
    {
        QTemporaryDir dir;
        IniFile ini(dir.filePath("s.INI"));
        for (const QString& line : settings.split(';', Qt::SkipEmptyParts))
            ini.WriteString("Settings", line.section('=', 0, 0), line.section('=', 1));
        // The layout has to come first, because both the headers and the rows are placed through
        // the column index.
        BuildColumnLayout(grid, columns, ini);
        SetGridHeaders(grid, columns);
        CatalogLists lists;
        // A failure here ends only this method; the calling test goes on with a grid that was not
        // filled.
        ASSERT_EQ(OpenCatalogConnection(db.Conn(), db.ConnectionText(), lists), OpenOutcome::Success);
        TrackLoadRequest request;
        request.Mode = mode;
        request.GenreNames = &lists.GenreNames;
        request.GenreIds = &lists.GenreIds;
        FillTrackGrid(grid, db.CatalogQuery(), columns, request);
    }

    PrintSource Source(bool trackGrid = true) const { return {&grid, &columns, trackGrid, "FileCatalog.mdb"}; }

    // The Path column's printed text of every row, page after page.
    QStringList PrintedPaths(const PrintLayout& layout) const
    {
        QStringList paths;
        for (int p = 0; p < layout.PageCount(); ++p) {
            const PrintPage page = layout.Page(p);
            // The catalogue name and the Path caption share the first column's x, so only the y
            // test keeps them out: rows start at the fourth line, y 30 for a line height of 10.
            for (std::size_t i = 0; i < page.size(); ++i)
                if (page[i].Type == Step::Kind::Text && page[i].Y >= 3 * layout.Metrics().LineHeight &&
                    page[i].X == layout.X()[0])
                    paths << page[i].Text;
        }
        return paths;
    }

    CatalogFixture db;
    QStringList discs;
    TrackGrid grid;
    ColumnIndex columns;
};

TEST_F(PrintLayoutTest, EveryPageHasTheHeaderAndLinesPerPageLessThreeRows)
{
    for (int i = 1; i <= 16; ++i)
        Track(":\\", QStringLiteral("Song %1").arg(i, 2, 10, QChar('0')));
    Load(SortModeOf(LogicalColumn::Track));  // 17 rows: the root row and 16 tracks
    const PageMetrics m{1800, 105, 10};      // 10 lines a page, 7 rows
    const PrintLayout layout(Source(), m);
    EXPECT_EQ(layout.LinesPerPage(), 10);
    EXPECT_EQ(layout.RowsPerPage(), 7);
    EXPECT_EQ(layout.H(), 15);
    EXPECT_DOUBLE_EQ(layout.Scale(), 4.0);  // nine columns of 50 pixels
    // Each column is 50 * 4 = 200 wide, and its text starts 4 to the right of its rule.
    const std::vector<int> x{4, 204, 404, 604, 804, 1004, 1204, 1404, 1604};
    EXPECT_EQ(layout.X(), x);
    ASSERT_EQ(layout.PageCount(), 3);

    const QStringList captions{"Path", "Track", "Album", "Artist", "Genre 1", "Genre 2", "Genre 3", "Size", "CD/Drive"};
    const PrintPage header = ExpectedHeader("FileCatalog.mdb", m, 15, x, captions);
    // Runs on across the pages. Row 1 is the root row, so the track numbered n is expected in row
    // n + 1.
    int row = 1;
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const PrintPage page = layout.Page(p);
        ASSERT_GE(page.size(), header.size());
        EXPECT_EQ(PrintPage(page.begin(), page.begin() + std::ptrdiff_t(header.size())), header);
        const std::size_t rows = (page.size() - header.size()) / 9;
        EXPECT_EQ(rows, p < 2 ? 7u : 3u);
        for (std::size_t r = 0; r < rows; ++r, ++row) {
            // Past the header each row takes nine steps, one per column, so step 1 of a group is
            // the Track cell.
            const Step& title = page[header.size() + r * 9 + 1];
            EXPECT_EQ(title.X, 204);
            EXPECT_EQ(title.Y, 10 * int(3 + r));
            // The Track text without its type code; the root row's Track cell is one space.
            EXPECT_EQ(title.Text, row == 1 ? "  " : QStringLiteral("  Song %1").arg(row - 1, 2, 10, QChar('0')));
        }
    }
    // Skipping nine steps passes the root row; steps 7 and 8 of the next row are Size and
    // CD/Drive. Two spaces of indent join the two that the stored size begins with.
    EXPECT_EQ(layout.Page(0)[header.size() + 9 + 7].Text, "    1536 Kb");  // the size with its own spaces
    EXPECT_EQ(layout.Page(0)[header.size() + 9 + 8].Text, "  CD One");
}

TEST_F(PrintLayoutTest, LastPageFilledExactlyIsTheLastPage)
{
    for (int i = 1; i <= 13; ++i)
        Track(":\\", QString::number(i));
    Load(SortModeOf(LogicalColumn::Track));  // 14 rows: two full pages of 7
    const PrintLayout layout(Source(), {900, 100, 10});
    // 14 / 7 leaves no remainder, and no empty third page may follow.
    EXPECT_EQ(layout.PageCount(), 2);
    EXPECT_EQ(PrintedPaths(layout).size(), 14);
}

TEST_F(PrintLayoutTest, ShownColumnsInScreenOrderShareThePageWidth)
{
    Track(":\\", "A");
    // Album and Artist hidden, as the View menu leaves them, the rest with widths of their own.
    Load(SortModeOf(LogicalColumn::Track),
         "Visible3=13;Visible4=14;Visible5=3;Visible6=4;Visible7=5;Visible8=6;Visible9=7;"
         "Col1=100;Col2=50;Col5=25;Col6=25;Col7=25;Col8=150;Col9=25");
    // Seven shown columns and column 0, which is not printed.
    ASSERT_EQ(grid.ColCount(), 8);
    const PrintLayout layout(Source(), {800, 100, 10});
    // The shown widths add up to 100 + 50 + 3 * 25 + 150 + 25 = 400, and 800 / 400 is 2.
    EXPECT_DOUBLE_EQ(layout.Scale(), 2.0);
    EXPECT_EQ(layout.X(), (std::vector<int>{4, 204, 304, 354, 404, 454, 754}));
    const PrintPage page = layout.Page(0);
    QStringList captions;
    // Captions are the only texts at y 12, half the spare band height below the first rule.
    for (const Step& s : page)
        if (s.Type == Step::Kind::Text && s.Y == 12)
            captions << s.Text.trimmed();
    EXPECT_EQ(captions, (QStringList{"Path", "Track", "Genre 1", "Genre 2", "Genre 3", "Size", "CD/Drive"}));
    // The last seven steps are the track's row. It follows the root row, so its y is 10 * (3 + 1)
    // = 40.
    const PrintPage tail(page.end() - 7, page.end());
    EXPECT_EQ(tail[1], Step::TextAt(204, 40, "  A"));
    EXPECT_EQ(tail[5], Step::TextAt(454, 40, "    1536 Kb"));
    EXPECT_EQ(tail[6], Step::TextAt(754, 40, "  CD One"));
}

TEST_F(PrintLayoutTest, ScaledWidthsRoundHalvesToEven)
{
    TrackGrid small;
    small.SetColCount(4);
    // Widths of 2 + 1 + 197 = 200 on a page of 500 give the scale of 2.5; column 0 has no part in
    // it.
    for (const auto& [col, width] : {std::pair{1, 2}, {2, 1}, {3, 197}})
        small.SetColWidth(col, width);
    const ColumnIndex cols;
    const PrintLayout layout({&small, &cols, true, "x"}, {500, 100, 11});
    // Scale 2.5: 2 columns of 5 and 2.5 pixels; the 2.5 goes down to 2.
    EXPECT_EQ(layout.X(), (std::vector<int>{4, 9, 11}));
    EXPECT_EQ(layout.H(), 16);  // 16.5 to even
}

TEST_F(PrintLayoutTest, PathColumnFollowsTheSortAndTheSearchGridNeverSaysRoot)
{
    Track(":\\", "Loose");
    Track(":\\Music\\Rock\\", "Hard");
    Track(":\\Music\\Rock\\", "Soft");
    Track(":\\Music\\", "Mid");
    // 100 lines a page, so the five rows stay on one page.
    const PageMetrics m{900, 1000, 10};

    // Sorted by path a folder's first track row leads it and shows its name.
    Load(SortModeOf(LogicalColumn::Path));
    EXPECT_EQ(PrintedPaths(PrintLayout(Source(), m)),
              (QStringList{"  <Root>", "  <Root>", "  Music", "  Rock", "  Rock"}));

    // By title the order is the root row, Hard, Loose, Mid, Soft. Neighbours no longer share a
    // folder, so each row prints its whole path.
    Load(SortModeOf(LogicalColumn::Track));
    EXPECT_EQ(PrintedPaths(PrintLayout(Source(), m)),
              (QStringList{"  <Root>", "  Music\\Rock\\", "  <Root>", "  Music\\", "  Music\\Rock\\"}));
    // The same rows as search results: a track in a disc's root folder prints nothing.
    EXPECT_EQ(PrintedPaths(PrintLayout(Source(false), m)),
              (QStringList{"  ", "  Music\\Rock\\", "  ", "  Music\\", "  Music\\Rock\\"}));
}

}  // namespace
