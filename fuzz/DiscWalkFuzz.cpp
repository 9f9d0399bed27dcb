// A folder tree made up from the input, listed through the fake platform and
// walked as a disc scan walks it: exactly the catalogue files, depth first in
// listing order, with their sizes and tag blocks, and no hang on folders that
// lead back to themselves.
#include "FakePlatform.h"
#include "FuzzInput.h"
#include "catalog/PathForms.h"
#include "catalog/StoredSize.h"
#include "scan/CollectFiles.h"

#include <QFile>
#include <QSet>
#include <algorithm>

namespace {

// The input bytes build a tree of listings inside the fake platform, and two walks of it are
// compared: CollectFiles, and a plain recursive one that states the rules again. Both read the
// same entries, so a difference in paths, sizes or tag blocks, or in their order, is a
// disagreement about the rules. The three result lists run parallel, one element each per file.
const QStringList FileTypes = {QStringLiteral("CDA"), QStringLiteral("MP3"), QStringLiteral("WAV"),
                               QStringLiteral("APP")};

struct Tree {
    FakePlatform Platform;
    int Entries = 0;
};

// Names as a file system may hold them: any bytes but "/" and NUL.
QByteArray TakeName(FuzzedDataProvider& in)
{
    // The endings try the extension rule: case must not matter, ".Mp3.txt" must be left out as
    // only the last dot counts, and ".wavx" is taken because the extension merely has to contain
    // WAV.
    static const char* const endings[] = {".mp3", ".WAV", ".cda", ".Mp3.txt", ".app", "", ".wavx"};
    std::string raw = in.ConsumeRandomLengthString(12);
    raw.erase(std::remove_if(raw.begin(), raw.end(), [](char c) { return c == '/' || c == 0; }), raw.end());
    raw += endings[in.ConsumeIntegralInRange<size_t>(0, std::size(endings) - 1)];
    return raw.empty() ? QByteArray("x") : QByteArray(raw.data(), qsizetype(raw.size()));
}

QByteArray Child(const QByteArray& native, const QByteArray& name)
{
    return (native.endsWith('/') ? native : native + '/') + name;
}

void MakeFolder(FuzzedDataProvider& in, Tree& tree, const QByteArray& native, int depth)
{
    // The listing is created even for an empty folder. Two folders of one name share the path, so
    // the second adds its entries to the first's.
    std::vector<FolderEntry>& list = tree.Platform.Listings[native];
    const int n = in.ConsumeIntegralInRange(0, 8);
    for (int k = 0; k < n && tree.Entries < 300 && in.remaining_bytes() > 0; ++k, ++tree.Entries) {
        FolderEntry e;
        e.NativeName = TakeName(in);
        e.Name = QFile::decodeName(e.NativeName);
        const int kind = in.ConsumeIntegralInRange(0, 3);
        // A folder drawn at depth 6 becomes a file, which bounds the nesting.
        e.Type = kind == 0 && depth < 6 ? FolderEntry::Kind::Folder
                 : kind == 3            ? FolderEntry::Kind::Other
                                        : FolderEntry::Kind::File;
        e.Size = in.ConsumeIntegralInRange<qint64>(0, qint64(1) << 33);
        e.FolderKey = in.ConsumeIntegralInRange<quint64>(0, 12);  // repeats make loops
        e.OtherFileSystem = in.ConsumeIntegralInRange(0, 7) == 0;
        if (in.ConsumeBool())
            e.Tail = QByteArray::fromStdString(in.ConsumeBytesAsString(128));
        list.push_back(e);
        // Folders the walk must not enter get contents too, so that entering one can show up as
        // extra files.
        if (e.Type == FolderEntry::Kind::Folder)
            MakeFolder(in, tree, Child(native, e.NativeName), depth + 1);
    }
}

// The walk as it must come out, written plainly from the listing.
void Expect(const Tree& tree, const QString& letterFolder, const QByteArray& native, QSet<quint64>& visited,
            ScanFiles& out)
{
    const auto it = tree.Platform.Listings.find(native);
    if (it == tree.Platform.Listings.end())
        return;
    for (const FolderEntry& e : *it) {
        if (e.Name.startsWith(u'.'))
            continue;
        if (e.Type == FolderEntry::Kind::Folder) {
            if (!e.OtherFileSystem && !visited.contains(e.FolderKey)) {
                // Marked before descending, so a folder with the same key further down is not
                // entered; the set is shared by the whole walk. With keys 0 to 12, at most 13
                // folders below the root are entered.
                visited.insert(e.FolderKey);
                Expect(tree, letterFolder + LetterNameOf(e.Name) + u'\\', Child(native, e.NativeName), visited, out);
            }
            continue;
        }
        const int dot = e.Name.lastIndexOf(u'.');
        if (e.Type != FolderEntry::Kind::File || dot < 0)
            continue;
        const QString ext = e.Name.mid(dot).toUpper();
        // APP is left out although CollectFiles is given it: such files are not expected. The
        // first match ends the search, so ".cdawav" is listed once, as a CDA.
        for (const QString& word : {QStringLiteral("CDA"), QStringLiteral("MP3"), QStringLiteral("WAV")})
            if (ext.contains(word)) {
                out.ScanPaths << letterFolder + LetterNameOf(e.Name);
                out.ScanSizes << (word == QLatin1String("CDA") ? QStringLiteral("N/A") : FormatSizeText(e.Size / 1024));
                out.TagBlocks << e.Tail;
                break;
            }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    Tree tree;
    const bool cd = in.ConsumeBool();
    const int audioTracks = cd ? in.ConsumeIntegralInRange(0, 99) : 0;
    tree.Platform.Drives[u'X'] = {
        cd ? Platform::DriveType::CdRom : Platform::DriveType::Fixed, QStringLiteral("/fuzz"), {}, {}, audioTracks, {}};
    MakeFolder(in, tree, "/fuzz/", 0);

    ScanFiles got;
    CollectFiles(tree.Platform, QStringLiteral("X:\\"), FileTypes, got);

    ScanFiles want;
    // A CD's audio tracks are expected ahead of its files, from X:\Track01.cda on.
    for (int t = 1; t <= audioTracks; ++t) {
        want.ScanPaths << QStringLiteral("X:\\Track%1.cda").arg(t, 2, 10, QChar(u'0'));
        want.ScanSizes << QStringLiteral("N/A");
        want.TagBlocks << QByteArray();
    }
    QSet<quint64> visited;
    Expect(tree, QStringLiteral("X:\\"), "/fuzz/", visited, want);
    // Paths are compared first, as a missing or extra file would make the other two lists differ
    // as well.
    FUZZ_ASSERT(got.ScanPaths == want.ScanPaths,
                Shown(got.ScanPaths.join(u'|')) + QStringLiteral("\n  wanted ") + Shown(want.ScanPaths.join(u'|')));
    FUZZ_ASSERT(got.ScanSizes == want.ScanSizes, Shown(got.ScanSizes.join(u'|')));
    FUZZ_ASSERT(got.TagBlocks == want.TagBlocks, QStringLiteral("tag blocks differ"));
    return 0;
}
