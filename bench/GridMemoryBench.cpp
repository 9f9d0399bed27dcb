// What the track grid costs in memory: the heap that a load leaves behind
// (mallinfo2, the query's result forgotten), per body row and against the UTF-16 size of
// the text in its cells, for catalogues of growing size.
#include "BenchCatalogue.h"
#include "browser/TrackLoad.h"
#include "catalog/OpenCatalog.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

size_t HeapInUse()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Every cell's characters, shown or parked, as two bytes each.
double CellTextBytes(const TrackGrid& grid)
{
    double bytes = 0;
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 0; c < TrackGrid::MaxCols; ++c)
            bytes += 2.0 * double(grid.Cell(c, r).size());
    return bytes;
}

void GridMemory(benchmark::State& state, int mode, const ColumnIndex& columns, int colCount)
{
    const int tracks = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath("Bench.mdb");
    MakeBenchCatalogue(path, tracks);
    Connection conn;
    Query gridQuery(conn);
    CatalogLists lists;
    OpenCatalogConnection(conn, "Data Source=" + path, lists);
    TrackLoadRequest request;
    request.Mode = mode;
    request.GenreNames = &lists.GenreNames;
    request.GenreIds = &lists.GenreIds;

    double heap = 0, text = 0, rows = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        {
            TrackGrid grid;
            grid.SetColCount(colCount);
            SetGridHeaders(grid, columns);
            FillTrackGrid(grid, gridQuery, columns, request);
            gridQuery.Reset();
            heap = double(HeapInUse() - before);
            text = CellTextBytes(grid);
            rows = grid.RowCount() - 1;
        }
    }
    state.counters["heap_per_row"] = heap / rows;
    state.counters["text_per_row"] = text / rows;
    state.counters["heap_to_text"] = heap / text;
    state.counters["heap_MiB"] = heap / (1024.0 * 1024.0);
}

// Every column shown, as the window starts.
void BM_GridMemoryByDisc(benchmark::State& state)
{
    GridMemory(state, SortModeOf(LogicalColumn::Disc), ColumnIndex(), 10);
}
void BM_GridMemoryByPath(benchmark::State& state)
{
    GridMemory(state, SortModeOf(LogicalColumn::Path), ColumnIndex(), 10);
}

// Genre 2 and Genre 3 hidden (parked, and empty in this catalogue).
ColumnIndex GenresHidden()
{
    ColumnIndex columns;
    columns[LogicalColumn::Genre2] = ColumnIndex::ParkedAt(LogicalColumn::Genre2);
    columns[LogicalColumn::Genre3] = ColumnIndex::ParkedAt(LogicalColumn::Genre3);
    columns[LogicalColumn::Size] = 6;
    columns[LogicalColumn::Disc] = 7;
    return columns;
}
void BM_GridMemoryGenresHidden(benchmark::State& state)
{
    GridMemory(state, SortModeOf(LogicalColumn::Disc), GenresHidden(), 8);
}

#define SIZES Arg(1000)->Arg(10000)->Arg(99999)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_GridMemoryByDisc)->SIZES;
BENCHMARK(BM_GridMemoryByPath)->SIZES;
BENCHMARK(BM_GridMemoryGenresHidden)->Arg(99999)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
