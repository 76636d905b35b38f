// A steep segment crossing a flat one, for the tests that a meeting point
// moves with its figure to national-grid coordinates. Segment 1 runs from
// (0, 0) to (0.001, 100) (x = 1e-5 y, slope 1e5), segment 2 from (-10, 50)
// to (10, 50.5) (y = 50.25 + 0.025 x): they cross at
// x = 5.025e-4 / (1 - 2.5e-7), y = 50.25 + 0.025 x. On absolute coordinates
// the intercept of segment 1 is the slope times the coordinates (5e10 at
// x = 5e5), whose rounding alone would move the point by 1e-5.
#pragma once

#include <array>

#include "base/table_view.hpp"

namespace support {

using tarvik::f64;

// The origin and two national-grid offsets.
inline constexpr std::array<std::array<f64, 2>, 3> kGridFrames = {
    {{0.0, 0.0}, {5e5, 5e6}, {3.5e6, 5.8e6}}};

struct SteepCrossing {
  f64 x1, y1, x2, y2, x3, y3, x4, y4;  // the two segments, moved
  f64 x, y;                            // their crossing, moved
};

// The figure moved by (sx, sy).
inline SteepCrossing steep_crossing(f64 sx, f64 sy) {
  const f64 x = 5.025e-4 / (1.0 - 2.5e-7);
  return {sx,      sy,      sx + 0.001, sy + 100.0, sx - 10.0,
          sy + 50, sx + 10, sy + 50.5,  sx + x,     sy + 50.25 + 0.025 * x};
}

}  // namespace support
