/*
 * Tests grid rows against a text or a genre and copies the matching ones into a results grid.
 * FindMatcher prepares the search text once, then each row is read through the column map and
 * reduced to title, artist, album and genres for MatchesTrack. FillSearchGrid resets the results
 * to the header row first and appends matches after it, all inside one update.
 */
#include "browser/Find.h"

namespace {

// Upper case for a to z only: every other character compares as it is.
inline char16_t FoldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

QString FoldedText(const QString& text)
{
    // Iterating the non-const copy detaches it, so the caller's string keeps its letters.
    QString out = text;
    for (QChar& c : out)
        c = QChar(FoldAscii(c.unicode()));
    return out;
}

// The needle is folded already; the value is folded as it is read, so no
// copy of the value is made.
bool ContainsFolded(QStringView value, QStringView needle)
{
    const qsizetype n = value.size();
    const qsizetype m = needle.size();
    const char16_t* v = value.utf16();
    const char16_t* k = needle.utf16();
    // Reads the first unit unconditionally, so the needle must not be empty; TextOccursIn turns
    // that case away beforehand.
    const char16_t first = k[0];
    // The bound keeps v[i + j] inside the value: with n = 4 and m = 3 only i = 0 and 1 are tried,
    // and a longer needle is never compared.
    for (qsizetype i = 0; i + m <= n; ++i) {
        if (FoldAscii(v[i]) != first)
            continue;
        qsizetype j = 1;
        while (j < m && FoldAscii(v[i + j]) == k[j])
            ++j;
        if (j == m)
            return true;
    }
    return false;
}

}  // namespace

void StartResultsGrid(const TrackGrid& tracks, TrackGrid& results)
{
    results.SetRowCount(1);
    results.SetColCount(tracks.ColCount());
    for (int c = 0; c < tracks.ColCount(); ++c)
        results.SetColWidth(c, tracks.ColWidth(c));
    // Runs to MaxCols rather than ColCount, so header cells beyond the current column count are
    // copied too.
    for (int c = 0; c < TrackGrid::MaxCols; ++c)
        results.SetCell(c, 0, tracks.Cell(c, 0));
}

FindMatcher::FindMatcher(const FindCriteria& criteria)
    : criteria_(criteria), needle_(criteria.CaseSensitive ? criteria.Text : FoldedText(criteria.Text))
{}

bool FindMatcher::TextOccursIn(QStringView value) const
{
    if (needle_.isEmpty())
        return false;
    if (criteria_.CaseSensitive)
        return value.contains(needle_, Qt::CaseSensitive);
    return ContainsFolded(value, needle_);
}

bool FindMatcher::Matches(const TrackGrid& grid, const ColumnIndex& columns, int row) const
{
    const QString& track = grid.Cell(columns[LogicalColumn::Track], row);
    // Skips the type code; for an empty cell the start stays 0 and the title is empty.
    return MatchesTrack(QStringView(track).mid(std::min<qsizetype>(1, track.size())),
                        grid.Cell(columns[LogicalColumn::Artist], row), grid.Cell(columns[LogicalColumn::Album], row),
                        {grid.Cell(columns[LogicalColumn::Genre1], row), grid.Cell(columns[LogicalColumn::Genre2], row),
                         grid.Cell(columns[LogicalColumn::Genre3], row)});
}

bool FindMatcher::MatchesTrack(QStringView title, QStringView artist, QStringView album,
                               const std::array<QStringView, 3>& genres) const
{
    if (!criteria_.ByText) {
        // An empty Genre equals an empty genre cell, unlike an empty search text, which matches
        // nothing.
        for (QStringView genre : genres)
            if (genre == criteria_.Genre)
                return true;
        return false;
    }
    return TextOccursIn(title) || TextOccursIn(artist) || TextOccursIn(album);
}

int FillSearchGrid(const TrackGrid& tracks, const ColumnIndex& columns, const FindCriteria& criteria,
                   TrackGrid& results)
{
    results.BeginUpdate();
    StartResultsGrid(tracks, results);
    const FindMatcher matcher(criteria);
    int found = 0;
    for (int row = 1; row < tracks.RowCount(); ++row) {
        if (!matcher.Matches(tracks, columns, row))
            continue;
        results.AppendRowFrom(tracks, row);
        ++found;
    }
    results.SetRow(1);
    results.EndUpdate();
    return found;
}
