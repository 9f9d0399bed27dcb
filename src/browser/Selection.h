#pragma once

#include "browser/ColumnIndex.h"
#include "browser/TrackGrid.h"

#include <QString>
#include <optional>
#include <random>

class Ui;

// Marks are flags of the rows (the mark cell shows "*" or " "). Only track
// rows (a non-empty CD/Drive cell) are ever marked.
bool IsTrackRow(const TrackGrid& grid, const ColumnIndex& columns, int row);
// A row on a local drive: ":\" at the second and third characters of its
// CD/Drive cell.
bool IsLocalRow(const TrackGrid& grid, const ColumnIndex& columns, int row);
inline bool IsMarked(const TrackGrid& grid, int row) { return grid.Marked(row); }
// A row already in that state is not touched, so no change notice.
inline void SetMarked(TrackGrid& grid, int row, bool marked) { grid.SetMarked(row, marked); }

// A track's size in kilobytes as its Size text carries it (StoredSizeKb);
// none for "N/A" and for rows without a size.
std::optional<qint64> RowSizeKb(const TrackGrid& grid, const ColumnIndex& columns, int row);

// The status-bar summary of the marked rows: "No Tracks Selected",
// "1 Track Selected (n Kb)" or "n Tracks Selected (n Kb)".
QString SelectionStatusText(const TrackGrid& grid, const ColumnIndex& columns);

// Select All, Select None and Invert Selection over the track rows. The
// status text is left alone: it follows at the next click or load.
enum class SelectCommand { All, None, Invert };
void ApplySelectCommand(TrackGrid& grid, const ColumnIndex& columns, SelectCommand command);

// The number the "X Items..." box asks for; nullopt on Cancel or when the
// answer is not a whole number.
std::optional<int> AskRandomCount(Ui& ui);

// Random Selection: marks `wanted` track rows chosen uniformly among the
// candidates (the local ones only when localOnly) and unmarks every other
// track row. Warns and changes nothing when there are too few candidates;
// returns false then. A wanted of 0 or less unmarks every track row.
// Costs one pass over the rows plus one swap per row drawn.
bool RandomSelect(TrackGrid& grid, const ColumnIndex& columns, int wanted, bool localOnly, Ui& ui, std::mt19937& rng);
