#pragma once

#include <array>

// Logical columns of the track grid; the number is also the sort mode.
enum LogicalColumn { ColPath = 1, ColTrack, ColAlbum, ColArtist, ColGenre1, ColGenre2, ColGenre3, ColSize, ColDisc };

// The grid column that shows each logical column (index 1 to 9; index 0 is
// unused); a hidden column's values are parked at n + 10.
struct ColumnIndex {
    std::array<int, 10> At{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

    int operator[](int n) const { return At[n]; }
    int& operator[](int n) { return At[n]; }
    bool Shown(int n) const { return At[n] <= 10; }
};
