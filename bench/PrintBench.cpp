// Printing 99,999 grid rows: laying out every page as drawing steps, and
// writing the whole listing as an A4 PDF file, as `print --pdf` does.
#include "browser/RowKey.h"
#include "browser/TrackGrid.h"
#include "output/PrintLayout.h"
#include "output/print/PdfListing.h"
#include "output/print/PrintPainter.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Both benchmarks run on one made-up grid that is built on first use and then only read. The first
// cuts it into pages against metrics measured once from an A4 device and counts the drawing steps;
// the second hands the same source to the PDF writer and reports the size of the file. Fonts need
// the Qt application, so main creates it before either benchmark runs.
constexpr int BodyRows = 99999;

struct Listing {
    TrackGrid Grid;
    ColumnIndex Cols;

    Listing()
    {
        const QStringList captions{"Path",    "Track",   "Album", "Artist",  "Genre 1",
                                   "Genre 2", "Genre 3", "Size",  "CD/Drive"};
        Grid.BeginUpdate();
        Grid.SetColCount(10);
        Grid.SetRowCount(BodyRows + 1);
        for (int c = 1; c <= 9; ++c)
            Grid.SetCell(c, 0, captions[c - 1]);
        // Row 1 is the root; its 99,998 is the number of track rows below it, 2 to 99,999.
        Grid.SetCell(Cols[LogicalColumn::Path], 1, MakeRowKey(0, BodyRows - 1, 0, QString()));
        for (int r = 2; r <= BodyRows; ++r) {
            // Integer division makes the groups: a full artist spans 500 rows and a full album 12,
            // so row 1000 is Artist 2, Album 83. As 12 does not divide 500, an album number can
            // straddle two artists: Album 41 covers rows 492 to 503.
            Grid.SetCell(Cols[LogicalColumn::Path], r,
                         MakeRowKey(1, 1, 1, QStringLiteral("Artist %1\\Album %2\\").arg(r / 500).arg(r / 12)));
            Grid.SetCell(Cols[LogicalColumn::Track], r, QStringLiteral("2Title %1").arg(r));
            Grid.SetCell(Cols[LogicalColumn::Album], r, QStringLiteral("Album %1").arg(r / 12));
            Grid.SetCell(Cols[LogicalColumn::Artist], r, QStringLiteral("Artist %1").arg(r / 500));
            Grid.SetCell(Cols[LogicalColumn::Genre1], r, r % 5 ? QStringLiteral("Rock") : QStringLiteral("Pop"));
            Grid.SetCell(Cols[LogicalColumn::Size], r, QStringLiteral("  %1 Kb").arg(r % 9000 + 100));
            Grid.SetCell(Cols[LogicalColumn::Disc], r, QStringLiteral("Disc %1").arg(r / 5000));
        }
        Grid.EndUpdate();
    }

    // Holds pointers into this Listing, so it must not outlive it; Shared() keeps the one in use
    // alive.
    PrintSource Source() const { return {&Grid, &Cols, true, QStringLiteral("FileCatalog.mdb")}; }
};

Listing& Shared()
{
    static Listing listing;
    return listing;
}

void LayOutEveryPage(benchmark::State& state)
{
    Listing& listing = Shared();
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath("m.pdf"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Measured after the page size and margins are set, and outside the loop, so that only the
    // layout is timed.
    const PageMetrics metrics = MeasurePage(writer, PrintFont());
    int pages = 0;
    for (auto _ : state) {
        const PrintLayout layout(listing.Source(), metrics);
        pages = layout.PageCount();
        std::size_t steps = 0;
        for (int p = 0; p < pages; ++p)
            steps += layout.Page(p).size();
        benchmark::DoNotOptimize(steps);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(LayOutEveryPage)->Unit(benchmark::kMillisecond);

void WriteThePdf(benchmark::State& state)
{
    Listing& listing = Shared();
    QTemporaryDir dir;
    const QString file = dir.filePath("listing.pdf");
    for (auto _ : state) {
        const QString problem = WritePdfListing(file, listing.Source());
        if (!problem.isEmpty())
            state.SkipWithError(problem.toStdString().c_str());
    }
    state.counters["MB"] = double(QFileInfo(file).size()) / (1024 * 1024);
}
// Two fixed runs, instead of letting the library repeat until its minimum time is reached.
BENCHMARK(WriteThePdf)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    // Fonts need a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
