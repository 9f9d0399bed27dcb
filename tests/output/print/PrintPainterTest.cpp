/*
 * Checks the drawing end of printing: single steps painted on an image, the font and page
 * measures, and whole listings written as PDF. The painter test reads pixels back, while the
 * listing tests fill a grid with numbered rows and write it to a temporary folder. The finished
 * PDF is read again with pdfinfo and pdftotext, so what is compared is the text a reader would get
 * from it.
 */
#include "output/print/PrintPainter.h"
#include "../PrintTestSupport.h"
#include "browser/RowKey.h"
#include "browser/TrackGrid.h"
#include "output/print/PdfListing.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives back standard output only. A program that can't be started yields an empty string, which
// then fails the caller's comparison.
QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(PrintPainter, RulesAreOnePixelBlackAndTextsHideWhatTheyCover)
{
    // The text is eight blanks and has no ink of its own, so white pixels where it crosses the
    // vertical rule can come only from its background. It has to be painted after the rule to
    // cover it.
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(PrintFont());
    PaintPrintPage(painter, {PrintStep::Rule(0, 10, 99, 10), PrintStep::Rule(50, 0, 50, 99),
                             PrintStep::TextAt(40, 60, "        ")});
    painter.end();
    // A rule ends before its end point, as a printer canvas's line does.
    for (const int x : {0, 5, 98})
        EXPECT_EQ(image.pixel(x, 10), qRgb(0, 0, 0)) << x;
    EXPECT_EQ(image.pixel(99, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 9), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 11), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(50, 30), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(49, 30), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(50, 59), qRgb(0, 0, 0));        // just above the text
    EXPECT_EQ(image.pixel(50, 62), qRgb(255, 255, 255));  // under its opaque background
}

TEST(PrintPainter, TheFontIsTheSystemsSansSerifAndLineHeightItsAscentPlusDescent)
{
    const QString fcMatch = QStandardPaths::findExecutable("fc-match");
    if (!fcMatch.isEmpty()) {
        EXPECT_EQ(QFontInfo(PrintFont()).family(), RunTool(fcMatch, {"-f", "%{family[0]}", "sans-serif"}));
    }
    EXPECT_EQ(PrintFont().pointSize(), 8);

    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath("m.pdf"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Without margins the measured page is the whole sheet: 595 * 1200 / 72 rounds to 9917 and 842
    // * 1200 / 72 to 14033.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const PageMetrics m = MeasurePage(writer, PrintFont());
    EXPECT_EQ(m.PageWidth, 9917);  // A4 of 595 x 842 points at 1200 dpi
    EXPECT_EQ(m.PageHeight, 14033);
    const QFontMetricsF metrics(PrintFont(), &writer);
    EXPECT_EQ(m.LineHeight, qRound(metrics.ascent() + metrics.descent()));
    // The line, not the ink of "Aj", and about 8 points of 1200 dpi.
    EXPECT_GT(m.LineHeight, metrics.tightBoundingRect("Aj").height());
    // The integer bounds are 9600 / 72 = 133 and 133 * 3 / 2 = 199, so the height must lie between
    // them.
    EXPECT_GT(m.LineHeight, 8 * 1200 / 72);
    EXPECT_LT(m.LineHeight, 8 * 1200 / 72 * 3 / 2);
}

// A track grid of numbered rows with every column shown.
void FillRows(TrackGrid& grid, int rows)
{
    // Column 0 and row 0 are not data: the captions fill row 0 from column 1 on, hence ten columns
    // for nine captions.
    grid.SetColCount(10);
    grid.SetRowCount(1);
    const QStringList captions{"Path", "Track", "Album", "Artist", "Genre 1", "Genre 2", "Genre 3", "Size", "CD/Drive"};
    for (int c = 1; c <= 9; ++c)
        grid.SetCell(c, 0, captions[c - 1]);
    for (int r = 1; r <= rows; ++r) {
        const int row = grid.AppendRow();
        grid.SetCell(ColumnNumber(LogicalColumn::Path), row, MakeRowKey(1, 1, 1, "Music\\"));
        // The leading 2 is the type code, which printing drops: row 7 holds "2Title007" and prints
        // "Title007". Cells not set here stay empty, so a printed line shows just path, title and
        // disc.
        grid.SetCell(ColumnNumber(LogicalColumn::Track), row, QStringLiteral("2Title%1").arg(r, 3, 10, QChar('0')));
        grid.SetCell(ColumnNumber(LogicalColumn::Disc), row, "Disc");
    }
}

TEST(PdfListing, HoldsEveryRowInGridOrderPageAfterPage)
{
    TrackGrid grid;
    FillRows(grid, 200);
    const ColumnIndex columns;
    QTemporaryDir dir;
    const QString file = dir.filePath("listing.pdf");
    // An empty string means success; otherwise the text is the error.
    ASSERT_EQ(WritePdfListing(file, {&grid, &columns, true, "FileCatalog.mdb"}), "");

    const QString info = RunTool("pdfinfo", {file});
    ASSERT_TRUE(info.contains("A4")) << info.toStdString();
    const int pages = info.section("Pages:", 1).section('\n', 0, 0).trimmed().toInt();
    // One page would not show that rows carry on over a page break.
    ASSERT_GE(pages, 2);
    int next = 1;
    for (int p = 1; p <= pages; ++p) {
        // The same number for first and last page limits the output to that page, and "-" sends it
        // to standard output.
        const QString text =
            RunTool("pdftotext", {"-layout", "-f", QString::number(p), "-l", QString::number(p), file, "-"});
        QStringList lines = text.split('\n');
        // Drops the blank lines of the layout, and with them the form feed that ends a page, since
        // it counts as white space.
        lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
        ASSERT_GE(lines.size(), 2) << p;
        EXPECT_EQ(lines[0].trimmed(), "FileCatalog.mdb") << p;
        EXPECT_EQ(lines[1].simplified(), "Path Track Album Artist Genre 1 Genre 2 Genre 3 Size CD/Drive") << p;
        // next runs on across pages, so a row lost, doubled or out of order shifts every later
        // comparison. After 200 rows it stands at 201.
        for (int i = 2; i < lines.size(); ++i, ++next)
            EXPECT_EQ(lines[i].simplified(), QStringLiteral("Music\\ Title%1 Disc").arg(next, 3, 10, QChar('0')))
                << "page " << p;
    }
    EXPECT_EQ(next, 201);
}

TEST(PdfListing, AFileThatCannotBeWrittenIsReportedAndNotLeftHalfWritten)
{
    TrackGrid grid;
    FillRows(grid, 3);
    const ColumnIndex columns;
    QTemporaryDir dir;
    // The folder "missing" is never created, so the file can't be opened.
    const QString file = dir.filePath("missing/listing.pdf");
    EXPECT_NE(WritePdfListing(file, {&grid, &columns, true, "x"}), "");
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
