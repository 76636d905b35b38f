// The find-or-add of points into a growing table through a sparse grid of
// the points already added: PTB_FIND_OR_ADD's answer (the first point within
// the tolerance on both axes, else a new point) without its scan of the
// whole table. Private to the column routines.
#pragma once

#include <cmath>

#include "base/grid_index.hpp"
#include "planar/planar.hpp"
#include "sections/sections.hpp"

namespace tarvik::detail {

class PointCells {
 public:
  // A table pts[2, cap] of count points (station row 1, elevation row 2),
  // about `expected` points to come, spread over the box; the points already
  // in the table are registered. Without storage (or for a box that is not
  // finite, or expected < 0) every search scans the table.
  PointCells(f64* pts, i32& count, i32 cap, f64 tol, i64 expected, f64 xmin, f64 ymin, f64 xmax,
             f64 ymax)
      : pts_(pts), count_(count), cap_(cap), tol_(tol) {
    if (expected < 0 || !(xmin <= xmax && ymin <= ymax) || !std::isfinite(xmax - xmin) ||
        !std::isfinite(ymax - ymin) || !(tol >= 0.0) || !std::isfinite(tol))
      return;
    const i64 room = expected + (count > 0 ? count : 0) + 1;
    const f64 span = std::fmax(xmax - xmin, ymax - ymin);
    const f64 cell = std::fmax(4.0 * tol + 1e-9 * (1.0 + span), span / std::sqrt(f64(room)));
    if (!grid_.init(xmin, ymin, xmax, ymax, cell, room, room, 1)) return;
    ok_ = true;
    const Mat<const f64> p(pts, 2, kUnknownCount);
    for (i32 i = 1; i <= top() && ok_; ++i) ok_ = grid_.insert(i, p(1, i), p(2, i), p(1, i), p(2, i));
  }

  // index = the first point within tol of (x, y) on both axes, else (x, y)
  // appended; -1 (nothing written) when the table is full.
  void find_or_add(f64 x, f64 y, i32& index) {
    if (!ok_) {
      PTB_FIND_OR_ADD(pts_, 2, 1, 2, 0, count_, cap_, x, y, 0.0, tol_, index);
      return;
    }
    const Mat<const f64> p(pts_, 2, kUnknownCount);
    const i32 last = top();
    i32 best = 0;
    const f64 r = tol_;
    grid_.query(x - r, y - r, x + r, y + r, [&](i32 i) {
      if (i <= last && (best == 0 || i < best) &&
          PLN_SAME_POINT(p(1, i), p(2, i), x, y, tol_, tol_) == 1)
        best = i;
    });
    if (best != 0) {
      index = best;
      return;
    }
    PTB_FIND_OR_ADD_FROM(pts_, 2, 1, 2, 0, count_ + 1, count_, cap_, x, y, 0.0, tol_, index);
    if (index > 0) ok_ = grid_.insert(index, x, y, x, y);
  }

  i32 count() const { return count_; }

  // Registers the points that others appended to the table since.
  void catch_up(i32 from) {
    const Mat<const f64> p(pts_, 2, kUnknownCount);
    for (i32 i = from; i <= top() && ok_; ++i)
      ok_ = grid_.insert(i, p(1, i), p(2, i), p(1, i), p(2, i));
  }

 private:
  i32 top() const { return count_ < cap_ ? count_ : cap_; }

  f64* pts_;
  i32& count_;
  i32 cap_;
  f64 tol_;
  bool ok_ = false;
  SparseGrid grid_;
};

}  // namespace tarvik::detail
