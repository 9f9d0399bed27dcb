// Marking and the status line on a grid of 99,999 body rows: a click, the
// status summary and random selections of every size.
#include "NullUi.h"
#include "browser/GridMouse.h"
#include "browser/RowKey.h"
#include "browser/Selection.h"
#include "browser/forms/GridDelegate.h"
#include "browser/forms/TrackGridView.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Each benchmark builds its own grid of a root row and 99,998 track rows, marks some of them where
// it needs to, and times the selection code on it. Clicks go through the real mouse handlers, with
// a small surface that names the row hit and optionally a shown view attached to the grid. Random
// selection gets a Ui that throws on a question, so a run cannot wait for an answer.
constexpr int BodyRows = 99999;

// Root row, then track rows; every localEvery-th row is on a local drive.
void Fill(TrackGrid& grid, const ColumnIndex& cols, int localEvery)
{
    grid.BeginUpdate();
    grid.SetColCount(10);
    grid.SetRowCount(BodyRows + 1);
    grid.SetCell(0, 1, QStringLiteral(" "));
    grid.SetCell(cols[LogicalColumn::Path], 1, MakeRowKey(0, BodyRows - 1, 0, QString()));
    grid.SetCell(cols[LogicalColumn::Track], 1, QStringLiteral(" "));
    for (int r = 2; r <= BodyRows; ++r) {
        grid.SetCell(0, r, QStringLiteral(" "));
        grid.SetCell(cols[LogicalColumn::Path], r, MakeRowKey(1, 1, 1, QStringLiteral("Music\\")));
        grid.SetCell(cols[LogicalColumn::Track], r, QStringLiteral("2Song %1").arg(r));
        grid.SetCell(cols[LogicalColumn::Size], r, QStringLiteral("   %1 Kb").arg(r % 9000 + 100));
        // localEvery must not be 0. With 1 each track row is local; with 10000 only rows 10000,
        // 20000 and so on up to 90000 are, nine in all.
        grid.SetCell(cols[LogicalColumn::Disc], r,
                     r % localEvery == 0 ? QStringLiteral("C:\\") : QStringLiteral("Disc 1"));
    }
    grid.EndUpdate();
}

struct BigGrid {
    TrackGrid Grid;
    ColumnIndex Cols;
    BigGrid(int localEvery = 2) { Fill(Grid, Cols, localEvery); }
};

// Starts below the root row and only adds marks. A step of BodyRows marks row 2 alone, since the
// next, 100,001, is past the end; a step of 1 marks all 99,998 track rows. A step of 0 would never
// end.
void MarkEvery(TrackGrid& grid, int every)
{
    for (int r = 2; r < grid.RowCount(); r += every)
        SetMarked(grid, r, true);
}

void BM_StatusText(benchmark::State& state)
{
    BigGrid g;
    MarkEvery(g.Grid, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SelectionStatusText(g.Grid, g.Cols));
}
BENCHMARK(BM_StatusText)->Arg(BodyRows)->Arg(1)->Unit(benchmark::kMillisecond);

// A plain click on a body row and the status text after it, as the main
// window's release handler does; optionally with the view on the grid.
void BM_Click(benchmark::State& state)
{
    BigGrid g;
    std::unique_ptr<TrackGridView> view;
    int sortMode = 1;
    bool ascending = true;
    GridDelegate delegate(g.Cols, sortMode, ascending);
    if (state.range(1)) {
        view = std::make_unique<TrackGridView>(g.Grid);
        view->setItemDelegate(&delegate);
        view->resize(800, 600);
        view->show();
    }
    struct Surface : GridSurface {
        TrackGrid& G;
        int Row = 2;
        explicit Surface(TrackGrid& g) : G(g) {}
        TrackGrid& Grid() const override { return G; }
        // Ignores the coordinates: each press and release hits column 2 of Row, which the loop
        // changes to move the click.
        bool CellAt(int, int, int* col, int* row) const override
        {
            *col = 2;
            *row = Row;
            return true;
        }
        bool ResizeCursor() const override { return false; }
        void SetResizeCursor(bool) override {}
    } surface(g.Grid);
    const int markedEvery = int(state.range(0));
    GridMouseState mouse;
    const GridMouseContext context{surface, g.Cols, false, {}};
    for (auto _ : state) {
        // The click clears the other marks, so they are set again untimed.
        state.PauseTiming();
        MarkEvery(g.Grid, markedEvery);
        state.ResumeTiming();
        // Alternates between rows 50,000 and 2, so no click lands on the row of the one before.
        surface.Row = surface.Row == 2 ? 50000 : 2;
        GridMouseDown(mouse, surface, 100, 40);
        GridMouseUp(mouse, context, false, 100, 40);
        benchmark::DoNotOptimize(SelectionStatusText(g.Grid, g.Cols));
    }
}
BENCHMARK(BM_Click)
    ->ArgNames({"markedEvery", "view"})
    ->Args({BodyRows, 0})
    ->Args({BodyRows, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// The second argument has two uses: it spaces the local rows and, above 1, limits the choice to
// them. The fixed seed gives the same random sequence on each run.
void BM_RandomSelect(benchmark::State& state)
{
    BigGrid g(int(state.range(1)));
    NullUi ui;
    std::mt19937 rng(1);
    const bool localOnly = state.range(1) > 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(RandomSelect(g.Grid, g.Cols, int(state.range(0)), localOnly, ui, rng));
}
BENCHMARK(BM_RandomSelect)
    ->ArgNames({"wanted", "localEvery"})
    ->Args({5, 1})
    ->Args({50000, 1})
    ->Args({99990, 1})
    ->Args({5, 1000})  // 99 local candidates among 99,999 rows
    ->Args({10, 10000})
    ->Args({9, 10000})  // 9 local rows: too few, then every one
    ->Unit(benchmark::kMillisecond);

// Selecting and clearing are timed as a pair, so each round starts with nothing marked.
void BM_SelectAll(benchmark::State& state)
{
    BigGrid g;
    for (auto _ : state) {
        ApplySelectCommand(g.Grid, g.Cols, SelectCommand::All);
        ApplySelectCommand(g.Grid, g.Cols, SelectCommand::None);
    }
}
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which reads it to pick its platform; a value already set
    // is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
