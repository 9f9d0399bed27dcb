// The companion command's listing against the sqlite3 command running the
// same SELECT, both as whole processes writing to /dev/null, side by side in
// one run. Sorted by disc (the window's first load) and by path (the tree).
#include "CommandRun.h"
#include "browser/ColumnIndex.h"
#include "browser/TrackLoad.h"

namespace {

void BM_Sqlite3(benchmark::State& state)
{
    const int mode = int(state.range(0));
    const std::string path = BenchCataloguePath(int(state.range(1))).toStdString();
    const std::string sql = (GridQueryText() + "\n" + GridOrderBy(mode, true)).toStdString();
    for (auto _ : state)
        RunCommand(state, {"/usr/bin/sqlite3", path, sql});
}

void ListWith(benchmark::State& state, const std::string& program)
{
    const int mode = int(state.range(0));
    const std::string path = BenchCataloguePath(int(state.range(1))).toStdString();
    for (auto _ : state)
        RunCommand(state, {program, "--catalog", path, "list", "--sort", std::to_string(mode)});
}

void BM_List(benchmark::State& state) { ListWith(state, JUKORA_CATALOG_EXE); }

// An earlier build of the command, named by JUKORA_LIST_BEFORE, for figures
// before and after a change in one run.
void BM_ListBefore(benchmark::State& state)
{
    ListWith(state, qEnvironmentVariable("JUKORA_LIST_BEFORE").toStdString());
}

void Register()
{
    std::vector<CommandBenchmark> commands{{"BM_Sqlite3", BM_Sqlite3}, {"BM_List", BM_List}};
    if (qEnvironmentVariableIsSet("JUKORA_LIST_BEFORE"))
        commands.push_back({"BM_ListBefore", BM_ListBefore});
    RegisterSideBySide(commands, {1000, 10000, 99999, 1000000});
}

}  // namespace

int main(int argc, char** argv)
{
    Register();
    return RunCommandBenchmarks(argc, argv);
}
