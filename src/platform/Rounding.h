#pragma once

#include <cmath>

// Rounds to the nearest integer, a half to the even neighbour (2.5 gives 2,
// 3.5 gives 4), as the printed layout and the About picture count.
inline int RoundHalfEven(double value)
{
    const double down = std::floor(value);
    const double rest = value - down;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0))
        return int(down) + 1;
    return int(down);
}
