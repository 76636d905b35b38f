// The first of a growing table's points that equals a given point within a
// tolerance per axis (a square box), found through a hash of plan cells of
// the tolerance's size instead of a scan of the table: the profile rows'
// plan merging, the zoning's match of list points with outline vertices and
// the crossing points of the structural triangulation (whose table is also
// cut back: remove_last).
#pragma once

#include <cmath>
#include <cstdint>

#include "base/scratch.hpp"
#include "base/table_view.hpp"

namespace tarvik::detail {

class PlanCells {
 public:
  // Room for `most` points under the tolerance tol (none: every point is
  // kept apart). ok() is false when the tolerance matches nothing (not above
  // 0) or cannot size a cell, or the storage cannot be had: the caller then
  // scans its table.
  PlanCells(f64 tol, i64 most) : tol_(tol) {
    if (!(tol > 0.0) || !std::isfinite(tol) || most < 0) return;
    i64 h = 64;
    while (h < 2 * most && h < (i64{1} << 40)) h *= 2;
    if (!keys_.reserve(2 * h) || !heads_.reserve(h) || !next_.reserve(most + 1)) return;
    mask_ = h - 1;
    most_ = most;
    for (i64 i = 0; i < h; ++i) heads_[i] = 0;
    ok_ = true;
  }
  bool ok() const { return ok_; }

  // Files point k (1, 2, ... in ascending order) at (x, y). A point the
  // cells cannot hold (beyond the room given, or too far out for a cell
  // number) is kept apart: from then on every search also scans the points
  // from the first such one on.
  void add(i32 k, f64 x, f64 y) {
    if (!ok_ || odd_from_ != 0) return;
    i64 cx = 0, cy = 0;
    if (k > most_ || !cell(x, cx) || !cell(y, cy)) {
      odd_from_ = k;
      return;
    }
    i64 s = slot(cx, cy);
    while (heads_[s] != 0 && (keys_[2 * s] != cx || keys_[2 * s + 1] != cy)) s = (s + 1) & mask_;
    keys_[2 * s] = cx, keys_[2 * s + 1] = cy;
    next_[k] = heads_[s];
    heads_[s] = k;
  }

  // Takes point k, the last one added, out again, (x, y) as it was added:
  // the cells are then as before it was added, so that the table may be cut
  // back and grow anew. Points go in the reverse order of their adding.
  void remove_last(i32 k, f64 x, f64 y) {
    if (!ok_) return;
    if (odd_from_ != 0) {
      // k was kept apart, or came after the first point kept apart.
      if (k == odd_from_) odd_from_ = 0;
      return;
    }
    i64 cx = 0, cy = 0;
    if (!cell(x, cx) || !cell(y, cy)) return;  // not added as (x, y)
    i64 s = slot(cx, cy);
    while (heads_[s] != 0 && (keys_[2 * s] != cx || keys_[2 * s + 1] != cy)) s = (s + 1) & mask_;
    // k heads its cell's list; where it was the cell's only point, the slot
    // is free again (a cell filed after it, probing past the slot, has
    // been taken out before it).
    if (heads_[s] == k) heads_[s] = next_[k];
  }

  // The smallest k of 1..count with same(k) true among the points filed
  // within one cell of (x, y) and those kept apart; 0 when none. same(k)
  // must be the box test of (x, y) against point k within the tolerance.
  template <class Same>
  i32 first(f64 x, f64 y, i32 count, Same same) const {
    i64 cx = 0, cy = 0;
    if (!cell(x, cx) || !cell(y, cy)) {
      for (i32 k = 1; k <= count; ++k)
        if (same(k)) return k;
      return 0;
    }
    i32 best = 0;
    for (i64 dy = -1; dy <= 1; ++dy)
      for (i64 dx = -1; dx <= 1; ++dx) {
        const i64 qx = cx + dx, qy = cy + dy;
        i64 s = slot(qx, qy);
        while (heads_[s] != 0 && (keys_[2 * s] != qx || keys_[2 * s + 1] != qy)) s = (s + 1) & mask_;
        for (i32 k = heads_[s]; k != 0; k = next_[k])
          if (k <= count && (best == 0 || k < best) && same(k)) best = k;
      }
    if (odd_from_ != 0 && best == 0)
      for (i32 k = odd_from_; k <= count; ++k)
        if (same(k)) return k;
    return best;
  }

 private:
  // The cell number of a coordinate; false when it is not finite or too
  // large for one. Cells are two tolerances wide, so that two values within
  // the tolerance, whatever the rounding of the division, fall into the
  // same or neighbouring cells.
  bool cell(f64 v, i64& c) const {
    const f64 q = std::floor(v / (2.0 * tol_));
    if (!(std::fabs(q) < 4.0e15)) return false;
    c = static_cast<i64>(q);
    return true;
  }
  i64 slot(i64 cx, i64 cy) const {
    const uint64_t k = static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ULL ^
                       (static_cast<uint64_t>(cy) + 0x632BE59BD9B4E019ULL) * 0xC2B2AE3D27D4EB4FULL;
    return static_cast<i64>(k >> 24) & mask_;
  }
  f64 tol_;
  bool ok_ = false;
  i64 mask_ = 0, most_ = 0;
  i32 odd_from_ = 0;
  Scratch<i64> keys_;
  Scratch<i32> heads_;
  Scratch<i32> next_;
};

}  // namespace tarvik::detail
