#pragma once
// The game map point of the id map's top-left pixel, as the map files dialog takes it. Every
// place that receives these coordinates (the dialog, the remembered map sets, the command line)
// applies the same rule, so that a position written into the province file is always a short,
// exact number.

#include <cmath>

// The largest X coordinate, in either direction. A position is the coordinate plus a pixel of
// the map, written into the province file as plain decimal text: within this range the sum
// stays a short, exact number.
inline constexpr double limite_coord_x = 1e9;
// Whether an X coordinate can be taken: finite and within the range above.
inline bool coord_x_admise(double x) {
    return std::isfinite(x) && std::fabs(x) <= limite_coord_x;
}
