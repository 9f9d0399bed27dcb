#pragma once

#include <array>
#include <optional>

// The logical columns of the track grid, numbered 1 to 9 as the settings
// keys of the layout (VisibleN, ColN) number them.
enum class LogicalColumn { Path = 1, Track, Album, Artist, Genre1, Genre2, Genre3, Size, Disc };

// Every logical column, in the order of their numbers.
inline constexpr std::array<LogicalColumn, 9> LogicalColumns{
    LogicalColumn::Path,   LogicalColumn::Track,  LogicalColumn::Album, LogicalColumn::Artist, LogicalColumn::Genre1,
    LogicalColumn::Genre2, LogicalColumn::Genre3, LogicalColumn::Size,  LogicalColumn::Disc};

constexpr int ColumnNumber(LogicalColumn column) { return static_cast<int>(column); }
// Genre 1, 2 or 3 for g from 0 to 2.
constexpr LogicalColumn GenreColumn(int g)
{
    return static_cast<LogicalColumn>(ColumnNumber(LogicalColumn::Genre1) + g);
}

// A sort mode is a number, as the settings ("SortMode") and `--sort N` hold
// it: 1 to 9 sort by the logical column of that number; 0 (before the first
// load) and any other number sort by none.
constexpr int SortModeOf(LogicalColumn column) { return ColumnNumber(column); }
constexpr int SortModeOf(std::optional<LogicalColumn> column) { return column ? SortModeOf(*column) : 0; }
constexpr std::optional<LogicalColumn> SortColumnOf(int mode)
{
    if (mode < 1 || mode > 9)
        return std::nullopt;
    return static_cast<LogicalColumn>(mode);
}

// The grid column that shows each logical column (At by column number, index
// 0 unused); a hidden column's values are parked at its number + 10.
struct ColumnIndex {
    std::array<int, 10> At{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

    int operator[](LogicalColumn column) const { return At[std::size_t(ColumnNumber(column))]; }
    int& operator[](LogicalColumn column) { return At[std::size_t(ColumnNumber(column))]; }
    bool Shown(LogicalColumn column) const { return (*this)[column] <= 10; }
    static constexpr int ParkedAt(LogicalColumn column) { return ColumnNumber(column) + 10; }
};
