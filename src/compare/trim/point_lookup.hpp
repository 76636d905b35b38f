// Finding region vertices among the points of a surface's table: the first
// point equal within a tolerance on both axes, or a new point appended, as
// PTB_FIND_OR_ADD answers it, read off a grid of the table's points.
#pragma once

#include "base/grid_index.hpp"
#include "compare/compare.hpp"

namespace tarvik {

// PTB_FIND_OR_ADD over a table that only grows while the lookup is used:
// the points 1..n0 present when it is built are filed in a grid, the points
// appended later are scanned. Every answer is the plain scan's (the first
// point in table order within tol per axis). A table with a coordinate that
// is not finite, a tolerance that is not a finite number, or storage that
// cannot be had leaves every lookup to the plain scan.
class PointLookup {
 public:
  PointLookup(const f64* P, i32 n, i32 ix, i32 iy, i32 n0, f64 tol);
  // PTB_FIND_OR_ADD(P, n, ix, iy, iz, count, capacity, x, y, z, tol, index).
  void find_or_add(f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32& count, i32 capacity, f64 x, f64 y,
                   f64 z, f64 tol, i32& index) const;
  bool indexed() const { return ok_; }

 private:
  const f64* P_;
  i32 n_, ix_, iy_, n0_;
  f64 tol_;
  GridAxis ax_, ay_;
  CellLists cells_;
  bool ok_ = false;
};

}  // namespace tarvik
