// The companion command's listing against the sqlite3 command running the
// same SELECT, both as whole processes writing to /dev/null, side by side in
// one run. Sorted by disc (the window's first load) and by path (the tree).
#include "BenchCatalogue.h"
#include "browser/ColumnIndex.h"
#include "browser/TrackLoad.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Catalogue {
    QTemporaryDir Dir;
    QString Path;
    explicit Catalogue(int tracks) : Path(Dir.filePath("Bench.mdb")) { MakeBenchCatalogue(Path, tracks); }
};

const QString& CataloguePath(int tracks)
{
    static std::map<int, std::unique_ptr<Catalogue>> made;
    auto& c = made[tracks];
    if (!c)
        c = std::make_unique<Catalogue>(tracks);
    return c->Path;
}

// Runs a program with its output thrown away; fails the benchmark on a bad exit.
void Run(benchmark::State& state, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) < 0 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        state.SkipWithError("the command failed");
    posix_spawn_file_actions_destroy(&actions);
}

void BM_Sqlite3(benchmark::State& state)
{
    const int mode = int(state.range(0));
    const std::string path = CataloguePath(int(state.range(1))).toStdString();
    const std::string sql = (GridQueryText() + "\n" + GridOrderBy(mode, true)).toStdString();
    for (auto _ : state)
        Run(state, {"/usr/bin/sqlite3", path, sql});
}

void ListWith(benchmark::State& state, const std::string& program)
{
    const int mode = int(state.range(0));
    const std::string path = CataloguePath(int(state.range(1))).toStdString();
    for (auto _ : state)
        Run(state, {program, "--catalog", path, "list", "--sort", std::to_string(mode)});
}

void BM_List(benchmark::State& state) { ListWith(state, JUKORA_CATALOG_EXE); }

// An earlier build of the command, named by JUKORA_LIST_BEFORE, for figures
// before and after a change in one run.
void BM_ListBefore(benchmark::State& state) { ListWith(state, qEnvironmentVariable("JUKORA_LIST_BEFORE").toStdString()); }

// The commands in turn, size by size, so that a drift of the machine's speed
// touches them alike.
void Register()
{
    using Fn = void (*)(benchmark::State&);
    std::vector<std::pair<const char*, Fn>> commands{{"BM_Sqlite3", BM_Sqlite3}, {"BM_List", BM_List}};
    if (qEnvironmentVariableIsSet("JUKORA_LIST_BEFORE"))
        commands.push_back({"BM_ListBefore", BM_ListBefore});
    for (int mode : {ColDisc, ColPath})
        for (int tracks : {1000, 10000, 99999, 1000000})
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
