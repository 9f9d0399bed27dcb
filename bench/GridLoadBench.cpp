// Loading the track grid from catalogues of growing size, against the bare
// SQLite query over the same rows as the floor.
#include "BenchCatalogue.h"
#include "BenchServer.h"
#include "app/ReloadProgressDialog.h"
#include "browser/TrackLoad.h"
#include "catalog/CopyCatalog.h"
#include "catalog/NewCatalog.h"
#include "catalog/OpenCatalog.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

using Shape = BenchShape;

// One catalogue per size and shape, made once.
struct Catalogue {
    // The order matters: Path is built from Dir, and GridQuery from Conn. On the way out the query
    // and connection go before the folder is deleted.
    QTemporaryDir Dir;
    QString Path;
    Connection Conn;
    Query GridQuery{Conn};
    CatalogLists Lists;

    Catalogue(int tracks, Shape shape) : Path(Dir.filePath("Bench.mdb"))
    {
        MakeBenchCatalogue(Path, tracks, shape);
        OpenCatalogConnection(Conn, "Data Source=" + Path, Lists);
    }
};

Catalogue& CatalogueOf(int tracks, Shape shape)
{
    // A new key starts as a null pointer, which marks a catalogue still to be made. Later
    // benchmarks of the same size and shape reuse its file and open connection.
    static std::map<std::pair<int, Shape>, std::unique_ptr<Catalogue>> made;
    auto& c = made[{tracks, shape}];
    if (!c)
        c = std::make_unique<Catalogue>(tracks, shape);
    return *c;
}

void Load(benchmark::State& state, int mode, Shape shape, ProgressDisplay* progress)
{
    Catalogue& cat = CatalogueOf(int(state.range(0)), shape);
    // One grid serves the whole loop, so each load after the first replaces the rows of the one
    // before.
    TrackGrid grid;
    grid.SetColCount(10);
    const ColumnIndex columns;
    TrackLoadRequest request;
    request.Mode = mode;
    // The request only points at the lists; they belong to the cached catalogue, which outlives
    // it.
    request.GenreNames = &cat.Lists.GenreNames;
    request.GenreIds = &cat.Lists.GenreIds;
    request.Progress = progress;
    for (auto _ : state) {
        FillTrackGrid(grid, cat.GridQuery, columns, request);
        benchmark::DoNotOptimize(grid.RowCount());
    }
    // Counting tracks per iteration makes the reported rate tracks per second, comparable across
    // sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same catalogue copied to a database on the server, loaded over its socket.
struct ServerCatalogue {
    // Declared first, so it is destroyed last: the connection is closed before the database is
    // dropped.
    BenchServerCatalogue Database;
    Connection Conn;
    Query GridQuery{Conn};
    CatalogLists Lists;

    explicit ServerCatalogue(const Catalogue& file)
    {
        CopyCatalog(file.Path, Database.Address());
        OpenCatalogConnection(Conn, "Data Source=" + Database.Address(), Lists);
    }
};

void LoadFromServer(benchmark::State& state, int mode)
{
    // SkipWithError only marks the benchmark as failed, so the return is needed to leave before
    // anything tries to connect. The benchmarks on local files still run.
    if (BenchServer().isEmpty()) {
        state.SkipWithError("no server: set JUKORA_TEST_SERVER (scripts/test-server start DIR prints one)");
        return;
    }
    static std::map<int, std::unique_ptr<ServerCatalogue>> made;
    auto& cat = made[int(state.range(0))];
    // The size alone is the key because the source has the ManyFolders shape each time. Copying
    // the cached file gives the server the same tracks that the local load reads.
    if (!cat)
        cat = std::make_unique<ServerCatalogue>(CatalogueOf(int(state.range(0)), Shape::ManyFolders));
    TrackGrid grid;
    grid.SetColCount(10);
    const ColumnIndex columns;
    TrackLoadRequest request;
    request.Mode = mode;
    request.GenreNames = &cat->Lists.GenreNames;
    request.GenreIds = &cat->Lists.GenreIds;
    for (auto _ : state) {
        FillTrackGrid(grid, cat->GridQuery, columns, request);
        benchmark::DoNotOptimize(grid.RowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadByDiscFromServer(benchmark::State& state) { LoadFromServer(state, SortModeOf(LogicalColumn::Disc)); }
void BM_LoadByPathFromServer(benchmark::State& state) { LoadFromServer(state, SortModeOf(LogicalColumn::Path)); }

void BM_LoadByDisc(benchmark::State& state)
{
    Load(state, SortModeOf(LogicalColumn::Disc), Shape::ManyFolders, nullptr);
}
void BM_LoadByPath(benchmark::State& state)
{
    Load(state, SortModeOf(LogicalColumn::Path), Shape::ManyFolders, nullptr);
}
void BM_LoadByPathOneFolder(benchmark::State& state)
{
    Load(state, SortModeOf(LogicalColumn::Path), Shape::OneFolder, nullptr);
}
void BM_LoadByDiscWithProgressWindow(benchmark::State& state)
{
    // The dialog is shown before the loop, so its creation is not timed; the difference from
    // BM_LoadByDisc is the cost of reporting progress to it.
    ReloadProgressDialog form;
    form.show();
    Load(state, SortModeOf(LogicalColumn::Disc), Shape::ManyFolders, &form);
}

// The floor: the grid query and its ORDER BY through SQLite alone (without
// the track ids that the load reads besides), every field read as text,
// nothing kept.
void BareQuery(benchmark::State& state, int mode)
{
    Catalogue& cat = CatalogueOf(int(state.range(0)), Shape::ManyFolders);
    const QByteArray sql = (GridQueryText() + "\n" + GridOrderBy(mode, true)).toUtf8();
    for (auto _ : state) {
        // Preparing inside the loop makes each pass pay for parsing and planning the query as well
        // as for stepping through it.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(cat.Conn.Handle(), sql.constData(), -1, &st, nullptr);
        std::size_t bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < 10; ++c) {
                // SQLite turns numbers into text here and gives a null pointer for NULL, hence the
                // test before strlen. The text is valid only until the next step, so it is
                // measured at once.
                const unsigned char* text = sqlite3_column_text(st, c);
                bytes += text ? std::strlen(reinterpret_cast<const char*>(text)) : 0;
            }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareQueryByDisc(benchmark::State& state) { BareQuery(state, SortModeOf(LogicalColumn::Disc)); }
void BM_BareQueryByPath(benchmark::State& state) { BareQuery(state, SortModeOf(LogicalColumn::Path)); }

// Expands to the rest of a registration chain, giving each benchmark below the same three sizes
// and unit.
#define SIZES Arg(1000)->Arg(10000)->Arg(99999)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_BareQueryByDisc)->SIZES;
BENCHMARK(BM_LoadByDisc)->SIZES;
BENCHMARK(BM_LoadByDiscFromServer)->SIZES;
BENCHMARK(BM_BareQueryByPath)->SIZES;
BENCHMARK(BM_LoadByPath)->SIZES;
BENCHMARK(BM_LoadByPathFromServer)->SIZES;
BENCHMARK(BM_LoadByPathOneFolder)->SIZES;
BENCHMARK(BM_LoadByDiscWithProgressWindow)->SIZES;

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is made, which picks its platform plugin then; with
    // "offscreen" the progress window needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
