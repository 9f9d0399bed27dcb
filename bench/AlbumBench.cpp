// Building an album of many large MP3 files from a scanned local drive,
// beside its floors: the same files copied by a plain read/write loop and by
// cp. The size of each file in MiB comes from JUKORA_ALBUM_MIB (default 4)
// and the number of files from JUKORA_ALBUM_FILES (default 1000), so a quick
// run can use smaller files.
#include "BenchUi.h"
#include "browser/Selection.h"
#include "browser/TrackGrid.h"
#include "browser/TrackLoad.h"
#include "catalog/Database.h"
#include "catalog/NewCatalog.h"
#include "catalog/OpenCatalog.h"
#include "output/BuildAlbum.h"
#include "output/OutputEnvironment.h"
#include "platform/LinuxPlatform.h"
#include "platform/WorkProgress.h"
#include "scan/DiscScan.h"
#include "scan/Naming.h"
#include "scan/ScanQuestions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Text without leading digits gives 0 from atoi, so an unset, non-numeric, zero or negative value
// falls back, while "12abc" counts as 12.
int EnvNumber(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

// Answers the build's question about the target folder with a fixed path, whatever settings are
// passed in, so no run waits for a person.
class AlbumFolder : public AlbumQuestions {
public:
    explicit AlbumFolder(QString path) : path_(std::move(path)) {}
    std::optional<AlbumSettings> AskAlbumFolder(const AlbumSettings&) override { return AlbumSettings{path_, false}; }

private:
    QString path_;
};

// The source drive (files in folders the scan renames, so every path goes
// through the resolver) and its catalogue, made once.
class Fixture {
public:
    // The steps depend on each other: the files must exist before the scan, the scan fills the
    // empty catalogue, the grid loads from that catalogue, and the marks need the loaded rows.
    Fixture() : files_(EnvNumber("JUKORA_ALBUM_FILES", 1000)), mib_(EnvNumber("JUKORA_ALBUM_MIB", 4))
    {
        std::vector<char> block(1 << 20);
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = char(i * 7 + 3);
        // Integer division puts a hundred files in each folder: file 250 becomes "music/ROCK
        // 2/Band 2 - Song 250.mp3". The running number keeps each name unique, so the bare copies
        // can put all folders into one target without overwriting.
        for (int i = 0; i < files_; ++i) {
            const QString folder = drive_.filePath(QStringLiteral("music/ROCK %1").arg(i / 100));
            QDir().mkpath(folder);
            QFile f(folder + QStringLiteral("/Band %1 - Song %2.mp3").arg(i / 100).arg(i));
            f.open(QIODevice::WriteOnly);
            for (int m = 0; m < mib_; ++m) {
                // The first byte of each MiB carries the low eight bits of the file number, so
                // neighbouring files differ in content.
                block[0] = char(i);
                f.write(block.data(), qint64(block.size()));
            }
        }
        DriveMap map;
        // X must match the drive letter that FixedQuestions gives, so that the scan reads the
        // temporary folder.
        map.Entries.insert(u'X', {Platform::DriveType::Fixed, drive_.path()});
        platform_ = std::make_unique<LinuxPlatform>(map);
        const QString catalog = work_.filePath("FileCatalog.mdb");
        CreateEmptyCatalog(catalog);
        conn_.SetConnectionString("Data Source=" + catalog);
        conn_.Open();
        FixedQuestions questions;
        const QStringList types = {"CDA", "MP3", "WAV", "APP"};
        ScanEnvironment env{ui_, *platform_, conn_, types, u'D', questions};
        ScanDisc(ScanKind::Local, env);
        grid_.SetColCount(10);
        FillTrackGrid(grid_, gridQuery_, columns_, TrackLoadRequest());
        // Starts below the header row and sets the mark on each row either way, so only track rows
        // end up marked for the build.
        for (int r = 1; r < grid_.RowCount(); ++r)
            SetMarked(grid_, r, IsTrackRow(grid_, columns_, r));
    }

    QString Source() const { return drive_.path(); }
    // The cast comes first so that the product and shift are done in 64 bits. The defaults give
    // 1000 * 4 = 4000 MiB, or 4,194,304,000 bytes, too many for a 32-bit int.
    qint64 Bytes() const { return qint64(files_) * mib_ << 20; }
    int Files() const { return files_; }

    // With `progress`, the copy reports to it as the window's copy does.
    bool Build(const QString& albumPath, WorkProgress* progress = nullptr)
    {
        OutputEnvironment env{ui_, *platform_, conn_, grid_, columns_, u'D', progress};
        AlbumFolder folder(albumPath);
        AlbumSettings settings;
        QStringList copies;
        // Success also needs one entry in the list of copies per source file, so a build that
        // leaves a file out fails the benchmark.
        return BuildAlbum(env, settings, folder, copies, false) && copies.size() == files_;
    }

private:
    int files_;
    int mib_;
    // Members go in reverse order of declaration: the query before its connection, and the
    // connection before the folder that holds its catalogue file.
    QTemporaryDir drive_, work_;
    std::unique_ptr<LinuxPlatform> platform_;
    Connection conn_;
    Query gridQuery_{conn_};
    NullUi ui_;
    TrackGrid grid_;
    ColumnIndex columns_;
};

Fixture& TheFixture()
{
    // Built on the first call and shared by the benchmarks after that, so the files are written
    // and scanned once per process.
    static Fixture fixture;
    return fixture;
}

// Each run copies into a fresh folder, removed outside the timing.
template <class Copy>
void Run(benchmark::State& state, Copy copy)
{
    // Making the fixture falls before the timed loop, and the sync after it keeps its pending
    // writes from slowing the first run.
    Fixture& f = TheFixture();
    ::sync();
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that the folder and its copies can be deleted while the clock is
        // stopped, not at the end of the scope.
        auto target = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/album-bench-XXXXXX"));
        state.ResumeTiming();
        if (!copy(f, target->path()))
            state.SkipWithError("copy failed");
        state.PauseTiming();
        target.reset();
        ::sync();  // each run starts with no writes of the last one pending
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * f.Bytes());
    state.counters["files"] = f.Files();
}

bool PlainCopy(const QString& source, const QString& target)
{
    std::vector<char> buffer(1 << 20);
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // Tested together, so that when one open fails the other descriptor is still closed below.
    bool ok = in >= 0 && out >= 0;
    // A short write counts as a failure: the bytes written must equal the bytes just read.
    for (ssize_t n; ok && (n = ::read(in, buffer.data(), buffer.size())) > 0;)
        ok = ::write(out, buffer.data(), size_t(n)) == n;
    if (in >= 0)
        ::close(in);
    // Some write errors show only at close, so its result counts too; it stands first in the
    // condition so that it runs even after a failure.
    if (out >= 0)
        ok = ::close(out) == 0 && ok;
    return ok;
}

void BM_BareCopyLoop(benchmark::State& state)
{
    Run(state, [](Fixture& f, const QString& target) {
        QDir music(f.Source() + QStringLiteral("/music"));
        for (const QString& folder : music.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& name : QDir(music.filePath(folder)).entryList(QDir::Files))
                if (!PlainCopy(music.filePath(folder) + u'/' + name, target + u'/' + name))
                    return false;
        return true;
    });
}

void BM_BareCopyCp(benchmark::State& state)
{
    Run(state, [](Fixture& f, const QString& target) {
        // The second "sh" becomes $0, so the source is $1 and the target $2. Quoting them keeps
        // paths with spaces whole, while the bare stars still expand. The time includes starting
        // the shell and cp.
        return QProcess::execute(QStringLiteral("sh"),
                                 {QStringLiteral("-c"), QStringLiteral("cp \"$1\"/music/*/* \"$2\"/"),
                                  QStringLiteral("sh"), f.Source(), target}) == 0;
    });
}

void BM_BuildAlbum(benchmark::State& state)
{
    Run(state, [](Fixture& f, const QString& target) { return f.Build(target); });
}

// The same with progress reported and read 20 times a second, as the window
// reads it.
void BM_BuildAlbumWithProgress(benchmark::State& state)
{
    WorkProgress progress;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done) {
            benchmark::DoNotOptimize(progress.Read());
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    Run(state, [&](Fixture& f, const QString& target) { return f.Build(target, &progress); });
    // The reader uses locals of this function by reference, so it must be joined before they go.
    // It may sleep up to 50 ms more, but that falls after the timed loop.
    done = true;
    reader.join();
}

}  // namespace

// Wall time is the measure because much of a copy is waiting for the disk, and cp does its work in
// another process, which this process's CPU time would miss.
BENCHMARK(BM_BareCopyLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareCopyCp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildAlbum)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildAlbumWithProgress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
