// Loading the track grid from catalogues of growing size, against the bare
// SQLite query over the same rows as the floor.
#include "app/frmProgress.h"
#include "browser/TrackLoad.h"
#include "catalog/NewCatalog.h"
#include "catalog/OpenCatalog.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

enum class Shape { ManyFolders, OneFolder };

// One catalogue per size and shape, made once: 20 discs, folders three deep.
struct Catalogue {
    QTemporaryDir Dir;
    QString Path;
    Connection Conn;
    Query Qry{Conn};
    CatalogLists Lists;

    Catalogue(int tracks, Shape shape) : Path(Dir.filePath("Bench.mdb"))
    {
        CreateEmptyCatalog(Path);
        sqlite3* db = nullptr;
        sqlite3_open(Path.toUtf8().constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int d = 1; d <= 20; ++d) {
            const std::string sql = "INSERT INTO Discs VALUES (" + std::to_string(d) + ", 'id" + std::to_string(d) +
                                    "', 'Disc " + std::to_string(d) + "')";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Tracks VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1, &st, nullptr);
        for (int i = 0; i < tracks; ++i) {
            const std::string name = "Track " + std::to_string(i) + ".mp3";
            const std::string path = shape == Shape::OneFolder
                                         ? ":\\Music\\All\\"
                                         : ":\\Artist " + std::to_string(i / 500) + "\\Album " +
                                               std::to_string(i / 12) + "\\";
            sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, 1 + i % 20);
            sqlite3_bind_text(st, 3, ("Artist " + std::to_string(i / 500)).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, ("Title " + std::to_string(i)).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 5, ("Album " + std::to_string(i / 12)).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 6, i % 150);
            sqlite3_bind_int(st, 7, -1);
            sqlite3_bind_int(st, 8, -1);
            sqlite3_bind_text(st, 9, "  4094 Kb", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 10, path.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        OpenCatalogConnection(Conn, Qry, "Data Source=" + Path, Lists);
    }
};

Catalogue& CatalogueOf(int tracks, Shape shape)
{
    static std::map<std::pair<int, Shape>, std::unique_ptr<Catalogue>> made;
    auto& c = made[{tracks, shape}];
    if (!c)
        c = std::make_unique<Catalogue>(tracks, shape);
    return *c;
}

void Load(benchmark::State& state, int mode, Shape shape, ProgressDisplay* progress)
{
    Catalogue& cat = CatalogueOf(int(state.range(0)), shape);
    TrackGrid grid;
    grid.SetColCount(10);
    const ColumnIndex columns;
    TrackLoadRequest request;
    request.Mode = mode;
    request.GenreNames = &cat.Lists.GenreNames;
    request.GenreIds = &cat.Lists.GenreIds;
    request.Progress = progress;
    for (auto _ : state) {
        FillTrackGrid(grid, cat.Qry, columns, request);
        benchmark::DoNotOptimize(grid.RowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadByDisc(benchmark::State& state) { Load(state, ColDisc, Shape::ManyFolders, nullptr); }
void BM_LoadByPath(benchmark::State& state) { Load(state, ColPath, Shape::ManyFolders, nullptr); }
void BM_LoadByPathOneFolder(benchmark::State& state) { Load(state, ColPath, Shape::OneFolder, nullptr); }
void BM_LoadByDiscWithProgressWindow(benchmark::State& state)
{
    TProgressForm form;
    form.show();
    Load(state, ColDisc, Shape::ManyFolders, &form);
}

// The floor: the same query and ORDER BY through SQLite alone, every field
// read as text, nothing kept.
void BareQuery(benchmark::State& state, int mode)
{
    Catalogue& cat = CatalogueOf(int(state.range(0)), Shape::ManyFolders);
    const QByteArray sql = (GridQueryText() + "\n" + GridOrderBy(mode, true)).toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(cat.Conn.Handle(), sql.constData(), -1, &st, nullptr);
        std::size_t bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < 10; ++c) {
                const unsigned char* text = sqlite3_column_text(st, c);
                bytes += text ? std::strlen(reinterpret_cast<const char*>(text)) : 0;
            }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareQueryByDisc(benchmark::State& state) { BareQuery(state, ColDisc); }
void BM_BareQueryByPath(benchmark::State& state) { BareQuery(state, ColPath); }

#define SIZES Arg(1000)->Arg(10000)->Arg(99999)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_BareQueryByDisc)->SIZES;
BENCHMARK(BM_LoadByDisc)->SIZES;
BENCHMARK(BM_BareQueryByPath)->SIZES;
BENCHMARK(BM_LoadByPath)->SIZES;
BENCHMARK(BM_LoadByPathOneFolder)->SIZES;
BENCHMARK(BM_LoadByDiscWithProgressWindow)->SIZES;

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
