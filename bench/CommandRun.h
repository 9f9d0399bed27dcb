#pragma once
// Whole commands run by a benchmark, side by side with another program: the
// benchmark catalogues they read, made once per size, and one run of a
// program with its output thrown away.
#include "BenchCatalogue.h"
#include "browser/ColumnIndex.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <utility>
#include <vector>

extern char** environ;

inline const QString& BenchCataloguePath(int tracks)
{
    struct Catalogue {
        QTemporaryDir Dir;
        QString Path;
        explicit Catalogue(int n) : Path(Dir.filePath("Bench.mdb")) { MakeBenchCatalogue(Path, n); }
    };
    static std::map<int, std::unique_ptr<Catalogue>> made;
    auto& c = made[tracks];
    if (!c)
        c = std::make_unique<Catalogue>(tracks);
    return c->Path;
}

// Runs a program with its output going to /dev/null; fails the benchmark on
// a bad exit. Returns the program's peak resident memory in bytes.
inline long RunCommand(benchmark::State& state, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    rusage usage{};
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
        wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        state.SkipWithError("the command failed");
    posix_spawn_file_actions_destroy(&actions);
    return usage.ru_maxrss * 1024L;
}

using CommandBenchmark = std::pair<const char*, void (*)(benchmark::State&)>;

// Registers every command at the disc and path sorts and each catalogue
// size, the commands in turn size by size, so that a drift of the machine's
// speed touches them alike.
inline void RegisterSideBySide(const std::vector<CommandBenchmark>& commands, std::initializer_list<int> sizes)
{
    for (const int mode : {SortModeOf(LogicalColumn::Disc), SortModeOf(LogicalColumn::Path)})
        for (int tracks : sizes)
            for (const auto& [name, fn] : commands)
                benchmark::RegisterBenchmark(name, fn)
                    ->Args({mode, tracks})
                    ->ArgNames({"sort", "tracks"})
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->MinTime(tracks >= 1000000 ? 5.0 : 1.0);
}

// The main of a benchmark of whole commands, once its commands are registered.
inline int RunCommandBenchmarks(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
