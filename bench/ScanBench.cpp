// A whole local scan of generated trees of small tagged MP3 files, beside its
// floor: the bare directory walk that reads each MP3's last 128 bytes.
#include "BenchServer.h"
#include "BenchUi.h"
#include "catalog/Database.h"
#include "catalog/NewCatalog.h"
#include "platform/LinuxPlatform.h"
#include "platform/WorkProgress.h"
#include "scan/CollectFiles.h"
#include "scan/DiscScan.h"
#include "scan/Naming.h"
#include "scan/ScanQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The floor: readdir, open, fstat and pread of the tag of every .mp3.
void BareWalk(int dirFd, int& tags)
{
    DIR* dir = fdopendir(dirFd);
    if (!dir)
        return;
    while (const dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        if (e->d_type == DT_DIR) {
            const int sub = openat(dirFd, e->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (sub >= 0)
                BareWalk(sub, tags);
            continue;
        }
        const size_t len = strlen(e->d_name);
        if (len < 4 || strcasecmp(e->d_name + len - 4, ".mp3") != 0)
            continue;
        const int fd = openat(dirFd, e->d_name, O_RDONLY | O_CLOEXEC);
        struct stat st {};
        char block[128];
        if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size >= 128 && pread(fd, block, 128, st.st_size - 128) == 128 &&
            memcmp(block, "TAG", 3) == 0)
            ++tags;
        if (fd >= 0)
            close(fd);
    }
    closedir(dir);
}

// The floor of a tree where almost nothing matches: readdir alone, folders
// told by the entry type, nothing opened but the folders.
void BareListing(int dirFd, int& entries)
{
    DIR* dir = fdopendir(dirFd);
    if (!dir)
        return;
    while (const dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        ++entries;
        if (e->d_type == DT_DIR) {
            const int sub = openat(dirFd, e->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (sub >= 0)
                BareListing(sub, entries);
        }
    }
    closedir(dir);
}

QByteArray Tag(int n)
{
    QByteArray tag("TAG");
    for (const QByteArray& field : {"Title " + QByteArray::number(n), QByteArray("Some Artist"), QByteArray("Album")})
        tag += field.leftJustified(30, '\0');
    tag += QByteArray(34, '\0');
    tag += char(n % 80);
    return tag;
}

// An ID3v2.4 frame of UTF-8 text.
QByteArray TextFrame(const char* id, const QByteArray& text)
{
    const QByteArray body = '\x03' + text;
    QByteArray frame(id);
    for (int shift : {21, 14, 7, 0})
        frame += char((body.size() >> shift) & 0x7f);
    return frame + QByteArray(2, '\0') + body;
}

// A 1 KB ID3v2.4 tag, padding included, as today's taggers write one.
QByteArray Id3v2Tag(int n)
{
    QByteArray frames = TextFrame("TIT2", "Title " + QByteArray::number(n)) + TextFrame("TPE1", "Some Artist") +
                        TextFrame("TALB", "Album") + TextFrame("TCON", "Rock");
    const int size = 1024 - 10;
    frames += QByteArray(size - frames.size(), '\0');
    QByteArray tag("ID3\x04\x00\x00", 6);
    for (int shift : {21, 14, 7, 0})
        tag += char((size >> shift) & 0x7f);
    return tag + frames;
}

// Files spread over artist/album folders, 20 files to an album folder; with
// `richTag`, each also has an ID3v2.4 tag in front.
class Tree {
public:
    explicit Tree(int files, bool richTag = false)
    {
        const QByteArray body(200, 'x');
        for (int i = 0; i < files; ++i) {
            const QString folder = QStringLiteral("%1/Artist %2/Album %3").arg(dir_.path()).arg(i / 400).arg(i / 20);
            if (i % 20 == 0)
                QDir().mkpath(folder);
            QFile f(
                QStringLiteral("%1/%2 - Artist - Song %3.mp3").arg(folder).arg(i % 20 + 1, 2, 10, QChar('0')).arg(i));
            f.open(QIODevice::WriteOnly);
            f.write((richTag ? Id3v2Tag(i) : QByteArray()) + body + Tag(i));
        }
        // Whatever runs first must pay neither for the write-back of the new
        // tree nor for filling the caches: both sides are measured warm.
        sync();
        int tags = 0;
        BareWalk(open(QFile::encodeName(dir_.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), tags);
    }
    QString Path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// A tree of other files, as a system folder holds them: many extensions,
// 50 files to a folder, and one WAV file that the scan collects.
class OtherTree {
public:
    explicit OtherTree(int files)
    {
        const char* kinds[] = {".so", ".h", ".txt", ".py", ".png", ".gz", "", ".conf", ".mo", ".html"};
        for (int i = 0; i < files; ++i) {
            const QString folder = QStringLiteral("%1/lib%2/part%3").arg(dir_.path()).arg(i / 2000).arg(i / 50);
            if (i % 50 == 0)
                QDir().mkpath(folder);
            QFile f(QStringLiteral("%1/file%2%3").arg(folder).arg(i).arg(QLatin1String(kinds[i % 10])));
            f.open(QIODevice::WriteOnly);
        }
        QFile wav(dir_.filePath("lib0/sound.wav"));
        wav.open(QIODevice::WriteOnly);
        sync();
    }
    QString Path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

OtherTree& OtherTreeOf(int files)
{
    static std::map<int, std::unique_ptr<OtherTree>> trees;
    auto& t = trees[files];
    if (!t)
        t = std::make_unique<OtherTree>(files);
    return *t;
}

Tree& TreeOf(int files)
{
    static std::map<int, std::unique_ptr<Tree>> trees;
    auto& t = trees[files];
    if (!t)
        t = std::make_unique<Tree>(files);
    return *t;
}

void BM_BareWalk(benchmark::State& state)
{
    Tree& tree = TreeOf(int(state.range(0)));
    const QByteArray root = QFile::encodeName(tree.Path());
    for (auto _ : state) {
        int tags = 0;
        BareWalk(open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), tags);
        if (tags != state.range(0))
            state.SkipWithError("walk missed files");
        benchmark::DoNotOptimize(tags);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// With `watched`, the scan reports to a progress that a second thread reads
// 20 times a second, as the window does; with `server`, it scans into a
// database on the test server.
void ScanTree(benchmark::State& state, const QString& root, bool watched = false, bool server = false,
              bool richTags = false)
{
    DriveMap map;
    map.Entries.insert(u'X', {Platform::DriveType::Fixed, root});
    LinuxPlatform platform(map);
    NullUi ui;
    FixedQuestions questions;
    questions.Options.ReadRichTags = richTags;
    const QStringList types = {"CDA", "MP3", "WAV", "APP"};
    for (auto _ : state) {
        // A fresh catalogue each time, made and removed outside the timing.
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        std::unique_ptr<BenchServerCatalogue> onServer;
        QString catalog = dir->filePath("FileCatalog.mdb");
        if (server) {
            onServer = std::make_unique<BenchServerCatalogue>();
            catalog = onServer->Address();
        } else {
            CreateEmptyCatalog(catalog);
        }
        auto conn = std::make_unique<Connection>();
        conn->SetConnectionString("Data Source=" + catalog);
        conn->Open();
        state.ResumeTiming();
        WorkProgress progress;
        std::atomic<bool> done{false};
        std::thread reader;
        if (watched)
            reader = std::thread([&] {
                while (!done) {
                    benchmark::DoNotOptimize(progress.Read());
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
            });
        ScanEnvironment env{ui, platform, *conn, types, u'D', questions, watched ? &progress : nullptr};
        if (!ScanDisc(ScanKind::Local, env))
            state.SkipWithError("scan failed");
        state.PauseTiming();
        done = true;
        if (reader.joinable())
            reader.join();
        conn.reset();
        onServer.reset();
        dir.reset();
        state.ResumeTiming();
    }
}

// The whole scan into a fresh catalogue: a file, or a database on the server.
void Scan(benchmark::State& state, bool server)
{
    if (server && BenchServer().isEmpty()) {
        state.SkipWithError("no server: set JUKORA_TEST_SERVER (scripts/test-server start DIR prints one)");
        return;
    }
    ScanTree(state, TreeOf(int(state.range(0))).Path(), false, server);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Scan(benchmark::State& state) { Scan(state, false); }
void BM_ScanIntoServer(benchmark::State& state) { Scan(state, true); }
void BM_ScanWithProgress(benchmark::State& state)
{
    ScanTree(state, TreeOf(int(state.range(0))).Path(), true);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// MP3 files with an ID3v2.4 tag and an ID3v1 tag, scanned with ReadRichTags
// off (0) and on (1): reading each rich tag on the file pool should cost
// well under half again the scan without it.
void BM_ScanRichTags(benchmark::State& state)
{
    static std::map<int, std::unique_ptr<Tree>> trees;
    auto& tree = trees[int(state.range(0))];
    if (!tree)
        tree = std::make_unique<Tree>(int(state.range(0)), true);
    ScanTree(state, tree->Path(), false, false, state.range(1) != 0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The walk of the same tree alone, rich tags off (0) and on (1).
void BM_CollectRichTags(benchmark::State& state)
{
    static std::map<int, std::unique_ptr<Tree>> trees;
    auto& tree = trees[int(state.range(0))];
    if (!tree)
        tree = std::make_unique<Tree>(int(state.range(0)), true);
    DriveMap map;
    map.Entries.insert(u'X', {Platform::DriveType::Fixed, tree->Path()});
    LinuxPlatform platform(map);
    const QStringList types = {"CDA", "MP3", "WAV", "APP"};
    for (auto _ : state) {
        ScanFiles files;
        CollectFiles(platform, "X:\\", types, files, nullptr, {false, state.range(1) != 0});
        benchmark::DoNotOptimize(files);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A tree of other files: the listing alone, then a whole scan of it.
void BM_OtherBareWalk(benchmark::State& state)
{
    const QByteArray root = QFile::encodeName(OtherTreeOf(int(state.range(0))).Path());
    for (auto _ : state) {
        int entries = 0;
        BareListing(open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), entries);
        benchmark::DoNotOptimize(entries);
    }
}

void BM_OtherScan(benchmark::State& state) { ScanTree(state, OtherTreeOf(int(state.range(0))).Path()); }

// The same two over the system's own /usr, as a real drive of other files.
void BM_UsrBareWalk(benchmark::State& state)
{
    for (auto _ : state) {
        int entries = 0;
        BareListing(open("/usr", O_RDONLY | O_DIRECTORY | O_CLOEXEC), entries);
        benchmark::DoNotOptimize(entries);
    }
}

void BM_UsrScan(benchmark::State& state) { ScanTree(state, QStringLiteral("/usr")); }

// The scan's parts without the database: the walk alone, then the walk with
// the naming (which reads each tag).
void BM_CollectAndName(benchmark::State& state)
{
    Tree& tree = TreeOf(int(state.range(0)));
    DriveMap map;
    map.Entries.insert(u'X', {Platform::DriveType::Fixed, tree.Path()});
    LinuxPlatform platform(map);
    const QStringList types = {"CDA", "MP3", "WAV", "APP"};
    const bool name = state.range(1) != 0;
    const NamingOptions options;
    for (auto _ : state) {
        ScanFiles files;
        CollectFiles(platform, "X:\\", types, files);
        const int n = int(files.ScanPaths.size());
        if (name)
            for (int i = 0; i < n; ++i)
                benchmark::DoNotOptimize(
                    NameTrack(files.ScanPaths[i], i + 1, n, "X:\\", false, options, files.TagBlocks[i]));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Wall time, the scan's own measure, with the CPU time of all the process's
// threads beside it: the scan spreads its work over several.
void WallAndProcessCpu(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

BENCHMARK(BM_CollectAndName)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Apply(WallAndProcessCpu);
BENCHMARK(BM_Scan)->Arg(1000)->Arg(10000)->Arg(100000)->Apply(WallAndProcessCpu);
BENCHMARK(BM_ScanIntoServer)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanWithProgress)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanRichTags)->Args({100000, 0})->Args({100000, 1})->Apply(WallAndProcessCpu);
BENCHMARK(BM_CollectRichTags)->Args({100000, 0})->Args({100000, 1})->Apply(WallAndProcessCpu);
BENCHMARK(BM_OtherBareWalk)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OtherScan)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UsrBareWalk)->Apply(WallAndProcessCpu);
BENCHMARK(BM_UsrScan)->Apply(WallAndProcessCpu);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
