// The box around a segment outside which no point can have its foot on the
// segment; shared by the plain and the grid check of structural lines.
// Private to the tin folder.
#pragma once

#include <cmath>

#include "base/table_view.hpp"

namespace tarvik::detail {

// A point whose foot can lie inside the segment's box grown by tol, at most
// tol from the line, lies inside the box grown by 2 tol; the slack covers
// the rounding of the foot. Points outside it cannot pass the foot test.
struct SegBox {
  f64 xmin, xmax, ymin, ymax;
  SegBox(f64 x1, f64 y1, f64 x2, f64 y2, f64 tol) {
    const f64 slack =
        2.0 * tol + 1e-9 * (1.0 + std::fabs(x1) + std::fabs(x2) + std::fabs(y1) + std::fabs(y2));
    xmin = std::fmin(x1, x2) - slack;
    xmax = std::fmax(x1, x2) + slack;
    ymin = std::fmin(y1, y2) - slack;
    ymax = std::fmax(y1, y2) + slack;
  }
  bool outside(f64 x, f64 y) const { return x < xmin || x > xmax || y < ymin || y > ymax; }
};

}  // namespace tarvik::detail
