// Find over a grid of 99,999 loaded rows, against a bare pass of the same
// substring tests over the same strings (no grid, no copying of results);
// and Find Duplicates over 99,999 and 1,000,000 rows with copies in them,
// against Find over the same rows.
#include "browser/Duplicates.h"
#include "browser/Find.h"
#include "browser/RowKey.h"
#include "browser/SharedText.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int BodyRows = 99999;

const char* const Words[] = {"Love", "Night", "Blue", "Day",  "Rain", "Fire", "Dream", "Heart",
                             "Road", "Light", "Song", "Time", "Home", "Star", "River", "Gold"};

QString Phrase(int seed, int words)
{
    QString s;
    for (int i = 0; i < words; ++i) {
        if (i)
            s += QLatin1Char(' ');
        s += QLatin1String(Words[(seed * 7 + i * 13 + seed / 16) % 16]);
    }
    return s;
}

struct Catalogue {
    TrackGrid Grid;
    ColumnIndex Cols;
    // The same strings the search reads, for the bare pass.
    std::vector<QString> Titles, Albums, Artists;

    // With copies, every fifth row of every other block of 5,000 repeats the
    // title, artist and size of the row 5,000 before it, ten discs away: a
    // tenth of the rows are second copies. Its cells that repeat share their
    // text, as a load leaves them.
    explicit Catalogue(int bodyRows = BodyRows, bool copies = false)
    {
        SharedText shared;
        const auto cell = [&](const QString& text) -> QString { return copies ? shared.Get(text.toUtf8()) : text; };
        Grid.BeginUpdate();
        Grid.SetColCount(10);
        Grid.SetRowCount(bodyRows + 1);
        Grid.SetCell(0, 1, QStringLiteral(" "));
        Grid.SetCell(Cols[LogicalColumn::Path], 1, MakeRowKey(0, bodyRows - 1, 0, QString()));
        Grid.SetCell(Cols[LogicalColumn::Track], 1, QStringLiteral(" "));
        for (int r = 2; r <= bodyRows; ++r) {
            const int song = copies && r % 5 == 0 && (r / 5000) % 2 == 1 ? r - 5000 : r;
            Grid.SetCell(0, r, QStringLiteral(" "));
            Grid.SetCell(Cols[LogicalColumn::Path], r,
                         cell(MakeRowKey(1, 1, 1, QStringLiteral("Music\\Album %1\\").arg(r / 12))));
            Grid.SetCell(Cols[LogicalColumn::Track], r,
                         QLatin1Char('2') + Phrase(song, 3) + QStringLiteral(" %1").arg(song));
            Grid.SetCell(Cols[LogicalColumn::Album], r, cell(Phrase(r / 12, 2)));
            Grid.SetCell(Cols[LogicalColumn::Artist], r,
                         cell(QStringLiteral("The ") + Phrase(song / 120, 1) + QStringLiteral("s")));
            Grid.SetCell(Cols[LogicalColumn::Genre1], r, r % 5 ? QStringLiteral("Rock") : QStringLiteral("Pop"));
            Grid.SetCell(Cols[LogicalColumn::Size], r, cell(QStringLiteral("   %1 Kb").arg(song % 9000 + 100)));
            Grid.SetCell(Cols[LogicalColumn::Disc], r, cell(QStringLiteral("Disc %1").arg(r / 500)));
        }
        Grid.EndUpdate();
        if (copies)
            return;  // the bare pass runs on the first grid only
        for (int r = 1; r <= BodyRows; ++r) {
            Titles.push_back(Grid.Cell(Cols[LogicalColumn::Track], r).mid(1));
            Albums.push_back(Grid.Cell(Cols[LogicalColumn::Album], r));
            Artists.push_back(Grid.Cell(Cols[LogicalColumn::Artist], r));
        }
    }
};

Catalogue& Shared()
{
    static Catalogue c;
    return c;
}

FindCriteria Criteria(const char* text, bool caseSensitive)
{
    FindCriteria c;
    c.Text = QString::fromLatin1(text);
    c.CaseSensitive = caseSensitive;
    return c;
}

// Arguments: 0 "dream" folded (about a third of the rows), 1 "Dream Day"
// case-sensitive (fewer), 2 "zzz" (none).
FindCriteria CaseOf(int which)
{
    switch (which) {
    case 0:
        return Criteria("dream", false);
    case 1:
        return Criteria("Dream Day", true);
    default:
        return Criteria("zzz", false);
    }
}

void RunFind(benchmark::State& state, const Catalogue& c, const FindCriteria& criteria)
{
    TrackGrid results;
    int found = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(found = FillSearchGrid(c.Grid, c.Cols, criteria, results));
    state.counters["found"] = found;
}

void BM_FindInGrid(benchmark::State& state) { RunFind(state, Shared(), CaseOf(int(state.range(0)))); }
BENCHMARK(BM_FindInGrid)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_BareSubstringPass(benchmark::State& state)
{
    Catalogue& c = Shared();
    const FindMatcher matcher(CaseOf(int(state.range(0))));
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (size_t i = 0; i < c.Titles.size(); ++i)
            found += matcher.TextOccursIn(c.Titles[i]) || matcher.TextOccursIn(c.Artists[i]) ||
                     matcher.TextOccursIn(c.Albums[i]);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_BareSubstringPass)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

Catalogue& WithCopies(int rows)
{
    static std::map<int, std::unique_ptr<Catalogue>> made;
    auto& c = made[rows];
    if (!c)
        c = std::make_unique<Catalogue>(rows, true);
    return *c;
}

// Arguments: rows, then 0 "dream" folded (a third of the rows), 2 "zzz" (none).
void BM_FindOverCopies(benchmark::State& state)
{
    RunFind(state, WithCopies(int(state.range(0))), CaseOf(int(state.range(1))));
}
BENCHMARK(BM_FindOverCopies)
    ->Args({BodyRows, 0})
    ->Args({BodyRows, 2})
    ->Args({1000000, 0})
    ->Args({1000000, 2})
    ->Unit(benchmark::kMillisecond);

// Arguments: rows, then 0 the same title and artist, 1 and size, 2 title and
// artist across discs.
void BM_DuplicatesInGrid(benchmark::State& state)
{
    Catalogue& c = WithCopies(int(state.range(0)));
    DuplicateCriteria criteria;
    criteria.SameSize = state.range(1) == 1;
    criteria.AcrossDiscs = state.range(1) == 2;
    TrackGrid results;
    DuplicateGroups groups;
    for (auto _ : state) {
        groups = FillDuplicatesGrid(c.Grid, c.Cols, criteria, results);
        benchmark::DoNotOptimize(groups.Tracks);
    }
    state.counters["groups"] = groups.Count();
    state.counters["found"] = groups.Tracks;
}
BENCHMARK(BM_DuplicatesInGrid)
    ->Args({BodyRows, 0})
    ->Args({BodyRows, 1})
    ->Args({BodyRows, 2})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Args({1000000, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
