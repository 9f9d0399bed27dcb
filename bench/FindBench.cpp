// Find over a grid of 99,999 loaded rows, against a bare pass of the same
// substring tests over the same strings (no grid, no copying of results).
#include "browser/Find.h"
#include "browser/RowKey.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int BodyRows = 99999;

const char* const Words[] = {"Love", "Night", "Blue", "Day", "Rain", "Fire", "Dream", "Heart",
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

    Catalogue()
    {
        Grid.BeginUpdate();
        Grid.SetColCount(10);
        Grid.SetRowCount(BodyRows + 1);
        Grid.SetCell(0, 1, QStringLiteral(" "));
        Grid.SetCell(Cols[ColPath], 1, MakeRowKey(0, BodyRows - 1, 0, QString()));
        Grid.SetCell(Cols[ColTrack], 1, QStringLiteral(" "));
        for (int r = 2; r <= BodyRows; ++r) {
            Grid.SetCell(0, r, QStringLiteral(" "));
            Grid.SetCell(Cols[ColPath], r, MakeRowKey(1, 1, 1, QStringLiteral("Music\\Album %1\\").arg(r / 12)));
            Grid.SetCell(Cols[ColTrack], r, QLatin1Char('2') + Phrase(r, 3) + QStringLiteral(" %1").arg(r));
            Grid.SetCell(Cols[ColAlbum], r, Phrase(r / 12, 2));
            Grid.SetCell(Cols[ColArtist], r, QStringLiteral("The ") + Phrase(r / 120, 1) + QStringLiteral("s"));
            Grid.SetCell(Cols[ColGenre1], r, r % 5 ? QStringLiteral("Rock") : QStringLiteral("Pop"));
            Grid.SetCell(Cols[ColSize], r, QStringLiteral("   %1 Kb").arg(r % 9000 + 100));
            Grid.SetCell(Cols[ColDisc], r, QStringLiteral("Disc %1").arg(r / 500));
        }
        Grid.EndUpdate();
        for (int r = 1; r <= BodyRows; ++r) {
            Titles.push_back(Grid.Cell(Cols[ColTrack], r).mid(1));
            Albums.push_back(Grid.Cell(Cols[ColAlbum], r));
            Artists.push_back(Grid.Cell(Cols[ColArtist], r));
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
    case 0: return Criteria("dream", false);
    case 1: return Criteria("Dream Day", true);
    default: return Criteria("zzz", false);
    }
}

void BM_FindInGrid(benchmark::State& state)
{
    Catalogue& c = Shared();
    const FindCriteria criteria = CaseOf(int(state.range(0)));
    TrackGrid results;
    int found = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(found = FillSearchGrid(c.Grid, c.Cols, criteria, results));
    state.counters["found"] = found;
}
BENCHMARK(BM_FindInGrid)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_BareSubstringPass(benchmark::State& state)
{
    Catalogue& c = Shared();
    const FindMatcher matcher(CaseOf(int(state.range(0))));
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (size_t i = 0; i < c.Titles.size(); ++i)
            found += matcher.TextOccursIn(c.Titles[i]) || matcher.TextOccursIn(c.Artists[i])
                     || matcher.TextOccursIn(c.Albums[i]);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_BareSubstringPass)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
