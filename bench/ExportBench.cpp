// jukora-catalog export as CSV against the sqlite3 command writing the same
// SELECT as CSV, both as whole processes writing to /dev/null, side by side
// in one run; with the command's peak resident memory. Sorted by disc (the
// window's first load) and by path (the tree).
#include "CommandRun.h"
#include "browser/ColumnIndex.h"
#include "browser/TrackLoad.h"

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

void Register()
{
    RegisterSideBySide(
        {{"BM_Sqlite3Csv", BM_Sqlite3Csv}, {"BM_ExportCsv", BM_ExportCsv}, {"BM_ExportJson", BM_ExportJson}},
        {1000, 99999, 1000000});
}

}  // namespace

int main(int argc, char** argv)
{
    Register();
    return RunCommandBenchmarks(argc, argv);
}
