// jukora-catalog export as CSV against the sqlite3 command writing the same
// SELECT as CSV, both as whole processes writing to /dev/null, side by side
// in one run; with the command's peak resident memory. Sorted by disc (the
// window's first load) and by path (the tree).
#include "CommandRun.h"
#include "browser/ColumnIndex.h"
#include "browser/TrackLoad.h"

#include <QCoreApplication>

namespace {

void ReportPeak(benchmark::State& state, long peak)
{
    state.counters["peak_MB"] = benchmark::Counter(double(peak) / (1024.0 * 1024.0));
}

void BM_Sqlite3Csv(benchmark::State& state)
{
    const int mode = int(state.range(0));
    const std::string path = BenchCataloguePath(int(state.range(1))).toStdString();
    const std::string sql = (GridQueryText() + "\n" + GridOrderBy(mode, true)).toStdString();
    long peak = 0;
    for (auto _ : state)
        peak = std::max(peak, RunCommand(state, {"/usr/bin/sqlite3", "-csv", path, sql}));
    ReportPeak(state, peak);
}

void ExportAs(benchmark::State& state, const char* format)
{
    const int mode = int(state.range(0));
    const std::string path = BenchCataloguePath(int(state.range(1))).toStdString();
    long peak = 0;
    for (auto _ : state)
        peak = std::max(peak, RunCommand(state, {JUKORA_CATALOG_EXE, "--catalog", path, "export", "--format", format,
                                                 "--all", "--sort", std::to_string(mode)}));
    ReportPeak(state, peak);
}

void BM_ExportCsv(benchmark::State& state) { ExportAs(state, "csv"); }
void BM_ExportJson(benchmark::State& state) { ExportAs(state, "json"); }

// The programs in turn, size by size, so that a drift of the machine's speed
// touches them alike.
void Register()
{
    using Fn = void (*)(benchmark::State&);
    const std::vector<std::pair<const char*, Fn>> commands{
        {"BM_Sqlite3Csv", BM_Sqlite3Csv}, {"BM_ExportCsv", BM_ExportCsv}, {"BM_ExportJson", BM_ExportJson}};
    for (int mode : {ColDisc, ColPath})
        for (int tracks : {1000, 99999, 1000000})
            for (const auto& [name, fn] : commands)
                benchmark::RegisterBenchmark(name, fn)
                    ->Args({mode, tracks})
                    ->ArgNames({"sort", "tracks"})
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->MinTime(tracks >= 1000000 ? 5.0 : 1.0);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
