#include "browser/Duplicates.h"

#include "browser/Find.h"
#include "browser/Selection.h"
#include "catalog/TextRules.h"

#include <cstdint>
#include <cstring>

namespace {

// Upper case for a to z only, as the catalogue compares text (CaselessEqual),
// on the four UTF-16 units of a word at once. A unit's top bit
// is set aside, so that adding to the other fifteen never carries into the
// next unit; the top bit of each sum then tells whether the unit reaches 'a'
// and whether it passes 'z'.
inline std::uint64_t FoldFour(std::uint64_t w)
{
    constexpr std::uint64_t Top = 0x8000800080008000ull;
    const std::uint64_t low = w & ~Top;
    const std::uint64_t fromA = (low + 0x7f9f7f9f7f9f7f9full) & Top;  // unit >= 'a'
    const std::uint64_t pastZ = (low + 0x7f857f857f857f85ull) & Top;  // unit > 'z'
    const std::uint64_t lower = fromA & ~pastZ & ~(w & Top);
    return w - (lower >> 10);  // 0x8000 >> 10 is 32
}

inline QStringView TrimSpaces(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.sliced(first, last - first);
}

// The parts of a row that decide whether it is a copy, trimmed; Title is
// empty when the row takes no part.
struct RowKey {
    QStringView Title, Artist;
    qint64 SizeKb = 0;  // when sizes count
};

class KeyReader {
public:
    KeyReader(const TrackGrid& grid, const ColumnIndex& columns, bool sameSize)
        : grid_(grid), columns_(columns), track_(columns[LogicalColumn::Track]),
          artist_(columns[LogicalColumn::Artist]), disc_(columns[LogicalColumn::Disc]), sameSize_(sameSize)
    {}

    RowKey Read(int row) const
    {
        RowKey key;
        if (Disc(row).isEmpty())
            return key;  // the root row and folder rows
        const QString& track = grid_.Cell(track_, row);
        const QStringView title = TrimSpaces(QStringView(track).mid(std::min<qsizetype>(1, track.size())));
        if (sameSize_) {
            const std::optional<qint64> size = RowSizeKb(grid_, columns_, row);
            if (!size)
                return key;
            key.SizeKb = *size;
        }
        key.Artist = TrimSpaces(grid_.Cell(artist_, row));
        key.Title = title;
        return key;
    }

    const QString& Disc(int row) const { return grid_.Cell(disc_, row); }

    static bool Same(const RowKey& a, const RowKey& b)
    {
        return CaselessEqual(a.Title, b.Title) && CaselessEqual(a.Artist, b.Artist) && a.SizeKb == b.SizeKb;
    }

    static std::uint64_t Hash(const RowKey& key)
    {
        // Four folded characters at a time; each part's length goes in after
        // it, so "ab"+"c" and "a"+"bc" differ.
        std::uint64_t h = 0;
        const auto mix = [&h](std::uint64_t v) {
            h = (h ^ v) * 0x9e3779b97f4a7c15ull;
            h ^= h >> 32;
        };
        for (const QStringView part : {key.Title, key.Artist}) {
            const char16_t* p = part.utf16();
            qsizetype left = part.size();
            for (; left >= 4; left -= 4, p += 4) {
                std::uint64_t w;
                std::memcpy(&w, p, sizeof w);
                mix(FoldFour(w));
            }
            std::uint64_t w = 0;
            if (left > 0)  // an empty view may have no data at all
                std::memcpy(&w, p, std::size_t(left) * sizeof(char16_t));
            mix(FoldFour(w));
            mix(std::uint64_t(part.size()));
        }
        mix(std::uint64_t(key.SizeKb));
        // The low bits pick the slot: let the high ones reach them.
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return h;
    }

private:
    const TrackGrid& grid_;
    const ColumnIndex& columns_;
    int track_, artist_, disc_;
    bool sameSize_;
};

struct Group {
    int First;  // track grid rows, linked through nextRow
    int Last;
    int Count;
    bool ManyDiscs;
};

// Open addressing over group numbers. A slot holds the upper half of the
// hash beside the group number plus one (0: empty), so that a probe reads
// no group unless the hashes agree.
class GroupTable {
public:
    explicit GroupTable(int expected)
    {
        std::size_t capacity = 16;
        while (capacity < std::size_t(expected) * 3 / 2)
            capacity *= 2;
        slots_.assign(capacity, 0);
        mask_ = capacity - 1;
    }

    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }

    // The group with this hash whose key is the same, or -1 after taking the
    // empty slot for newGroup.
    template <typename SameKey>
    int FindOrAdd(std::uint64_t hash, int newGroup, SameKey same)
    {
        const std::uint64_t tag = hash >> 32 << 32;
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            std::uint64_t& slot = slots_[i];
            if (slot == 0) {
                slot = tag | std::uint32_t(newGroup + 1);
                return -1;
            }
            if ((slot & ~0xffffffffull) == tag) {
                const int group = int(std::uint32_t(slot)) - 1;
                if (same(group))
                    return group;
            }
        }
    }

private:
    std::vector<std::uint64_t> slots_;
    std::size_t mask_ = 0;
};

}  // namespace

DuplicateGroups FillDuplicatesGrid(const TrackGrid& tracks, const ColumnIndex& columns,
                                   const DuplicateCriteria& criteria, TrackGrid& results)
{
    const KeyReader reader(tracks, columns, criteria.SameSize);
    const int rows = tracks.RowCount();
    std::vector<int> nextRow(std::size_t(std::max(rows, 0)), -1);
    std::vector<Group> groups;
    groups.reserve(std::size_t(std::max(rows, 0)));
    GroupTable table(rows);

    // Rows go into the table in small batches whose slots are fetched ahead,
    // so that the memory waits of a batch overlap; the order stays the grid's.
    struct Pending {
        int Row;
        RowKey Key;
        std::uint64_t Hash;
    };
    constexpr int BatchSize = 16;
    Pending batch[BatchSize];
    int pending = 0;
    const auto addPending = [&] {
        for (int i = 0; i < pending; ++i) {
            const Pending& p = batch[i];
            const int found = table.FindOrAdd(p.Hash, int(groups.size()), [&](int group) {
                return KeyReader::Same(reader.Read(groups[group].First), p.Key);
            });
            if (found < 0) {
                groups.push_back({p.Row, p.Row, 1, false});
                continue;
            }
            Group& g = groups[found];
            nextRow[g.Last] = p.Row;
            g.Last = p.Row;
            ++g.Count;
            g.ManyDiscs = g.ManyDiscs || reader.Disc(p.Row) != reader.Disc(g.First);
        }
        pending = 0;
    };
    for (int row = 1; row < rows; ++row) {
        const RowKey key = reader.Read(row);
        if (key.Title.isEmpty())
            continue;
        const std::uint64_t hash = KeyReader::Hash(key);
        table.Prefetch(hash);
        batch[pending++] = {row, key, hash};
        if (pending == BatchSize)
            addPending();
    }
    addPending();

    // The rows to copy, group by group; groups were numbered as their first
    // rows came, so they are in grid order.
    DuplicateGroups found;
    std::vector<int> order;
    for (const Group& g : groups) {
        if (g.Count < 2 || (criteria.AcrossDiscs && !g.ManyDiscs))
            continue;
        found.FirstRows.push_back(int(order.size()) + 1);
        found.Tracks += g.Count;
        for (int row = g.First; row >= 0; row = nextRow[row])
            order.push_back(row);
    }
    results.BeginUpdate();
    StartResultsGrid(tracks, results);
    // The rows lie all over the grid: their cells are fetched a few rows ahead.
    constexpr std::size_t Ahead = 8;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i + Ahead < order.size())
            tracks.PrefetchRow(order[i + Ahead]);
        results.AppendRowFrom(tracks, order[i]);
    }
    results.SetRow(1);
    results.EndUpdate();
    return found;
}

QString DuplicateSummaryText(const DuplicateGroups& groups)
{
    const int n = groups.Count();
    return (n == 1 ? QStringLiteral("1 group, ") : QStringLiteral("%1 groups, ").arg(n)) +
           QStringLiteral("%1 tracks").arg(groups.Tracks);
}

void MarkAllButFirstInEachGroup(TrackGrid& results, const DuplicateGroups& groups)
{
    for (int i = 0; i < groups.Count(); ++i)
        for (int row = groups.FirstRows[i]; row < groups.EndRow(i, results); ++row)
            SetMarked(results, row, row != groups.FirstRows[i]);
}
