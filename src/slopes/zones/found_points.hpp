// The find-or-add of the zone construction's points (the first point of
// the table within the tolerance on both axes, else the point appended)
// through an index of plan cells kept in step with the table, in place of
// a scan of the whole table for every point.
//
// One index lives in each routine that enters many points while no point
// of the table moves (reading a line, converting segments into points, the
// band's faces and dividing lines, the zone outlines); the find-or-adds
// made within it go through it, those of a table it was not built over, or
// with a tolerance above its cells', scan the table. Points appended by
// others (the noding) are filed at the next question.
#pragma once

#include "slopes/bodies/records.hpp"
#include "slopes/slopes.hpp"

namespace tarvik::detail {

class ZonePointIndex {
 public:
  // Files points 1..n of P[LD, *] (rows IX, IY) with room for the points
  // up to nmax (at most kRoom more), for tolerances up to tol.
  ZonePointIndex(const f64* P, i32 LD, i32 IX, i32 IY, i32 n, i32 nmax, f64 tol);
  ~ZonePointIndex();
  ZonePointIndex(const ZonePointIndex&) = delete;
  ZonePointIndex& operator=(const ZonePointIndex&) = delete;

  static ZonePointIndex* active();
  // The answer of PTB_FIND_OR_ADD's search over 1..n through the index:
  // true with found = the point (0 when none) when the index can give it.
  bool find(const f64* P, i32 LD, i32 IX, i32 IY, i32 n, f64 x, f64 y, f64 tol, i32& found);
  // The point just appended as number n.
  void filed(i32 n) { finder_.follow(n); }

 private:
  static constexpr i32 kRoom = 1 << 20;
  ZonePointIndex* outer_;
  const f64* P_;
  i32 LD_, IX_, IY_;
  f64 tol_;
  PointFinder finder_;
  bool ok_ = false;
};

}  // namespace tarvik::detail

namespace tarvik {

// PTB_FIND_OR_ADD(P, LD, IX, IY, IZ, n, nmax, x, y, z, tol, idx) through
// the live point index where it can answer (the same point found, the same
// point appended), else by the scan itself.
void SZN_FIND_OR_ADD(f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32& n, i32 nmax, f64 x, f64 y, f64 z,
                     f64 tol, i32& idx);

}  // namespace tarvik
