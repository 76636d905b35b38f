// Locating points in a TIN while they are inserted one by one: the answer
// of TIN_SCAN_LOCATE_EXACT (the first triangle in table order whose exact
// test holds the point) read off a box grid of the triangles, kept in step
// with the insertions. Private to the comparison routines.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "base/table_view.hpp"
#include "tin/query/tri_boxes.hpp"
#include "tin/tin.hpp"

namespace tarvik::detail {

// Room around a point when the triangles that may hold it are searched: the
// exact point test answers within its tolerance of a triangle.
inline constexpr f64 kLocateMarginFactor = 100.0;
inline constexpr f64 kLocateRelMargin = 1e-9;
// Triangles around one vertex followed through the links.
inline constexpr i32 kFanCap = 512;

// Code of TIN_SCAN_LOCATE_EXACT for one triangle: 0 when it does not hold
// (x, y) or is deleted.
inline i32 locate_code(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, i32 t, f64 x,
                       f64 y, f64 tol) {
  const Mat<const i32> tt(T, 3, NT);
  if (tt(1, t) < 0) return 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  const i32 a = std::abs(tt(1, t)), b = std::abs(tt(2, t)), c = std::abs(tt(3, t));
  const i32 r = TIN_POINT_IN_TRI_EXACT(p.x(a), p.y(a), p.x(b), p.y(b), p.x(c), p.y(c), x, y, tol);
  return r < 0 ? 7 : r;
}

// TIN_SCAN_LOCATE_EXACT while points are inserted: the triangles present at
// the start are filed in a box grid; those an insertion changes or appends
// (every triangle around the new vertex afterwards) are marked changed and
// filed again, with their new boxes, in a sparse grid that grows with the
// insertions. The first triangle in table order that holds the point is the
// scan's. When the sparse grid runs out of room the changed and appended
// triangles are scanned instead.
class Locator {
 public:
  // inserts: about how many points will go in (room of the sparse grid);
  // below 0, as many as the free columns of the triangle table allow.
  bool build(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, i32 NTMAX,
             i32 inserts = -1) {
    pt_ = PT, ld_ = LD, ix_ = IX, iy_ = IY, nt0_ = NT;
    // The grid first: its storage is given back after the marks'. Only the
    // triangles present now are marked (the appended ones are past nt0_), so
    // the marks take NT + 1 entries whatever the table's capacity.
    if (NT < 1 || !grid_.build(PT, LD, IX, IY, T, NT, true) ||
        !changed_.reserve(static_cast<i64>(NT) + 1) ||
        !changed_list_.reserve(static_cast<i64>(NT) + 1))
      return false;
    for (i64 t = 0; t <= NT; ++t) changed_[t] = 0;
    nchanged_ = 0;
    // The sparse grid over the triangles' box, cells of their mean size.
    const PointView<const f64> p(PT, LD, IX, IY);
    const Mat<const i32> tt(T, 3, NT);
    f64 x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    const auto box = [&](i64 t, f64& a0, f64& b0, f64& a1, f64& b1) {
      a0 = b0 = INFINITY, a1 = b1 = -INFINITY;
      for (i32 k = 1; k <= 3; ++k) {
        const i32 v = std::abs(tt(k, static_cast<i32>(t)));
        a0 = std::fmin(a0, p.x(v)), a1 = std::fmax(a1, p.x(v));
        b0 = std::fmin(b0, p.y(v)), b1 = std::fmax(b1, p.y(v));
      }
      if (!(std::isfinite(a0) && std::isfinite(a1) && std::isfinite(b0) && std::isfinite(b1)))
        return false;
      x0 = std::fmin(x0, a0), x1 = std::fmax(x1, a1), y0 = std::fmin(y0, b0),
      y1 = std::fmax(y1, b1);
      return true;
    };
    const f64 cell = mean_box_side(NT, box);
    const i64 n = inserts >= 0 ? inserts : std::max<i64>(0, static_cast<i64>(NTMAX) - NT);
    sparse_ok_ = n > 0 && sparse_.init(x0, y0, x1, y1, cell, kCellsPerInsert * n + kSparseRoomBase,
                                       kEntriesPerInsert * n + kSparseRoomBase, kSparseRoomBase);
    return true;
  }
  i32 locate(const i32* T, i32 NT, f64 x, f64 y, f64 tol, i32& code) {
    code = 0;
    i32 best = 0, best_code = 0;
    const f64 m = kLocateMarginFactor * std::fabs(tol) +
                  kLocateRelMargin * (1.0 + std::fabs(x) + std::fabs(y));
    const f64 xy[6] = {x - m, y - m, x + m, y + m, x - m, y + m};
    const i32 nc = grid_.candidates_of(xy, 1, nt0_);
    for (i32 k = 0; k < nc; ++k) {
      const i32 t = grid_.list()[k];
      if (changed_[t] != 0) continue;
      const i32 c = locate_code(pt_, ld_, ix_, iy_, T, NT, t, x, y, tol);
      if (c != 0) {
        best = t, best_code = c;
        break;
      }
    }
    if (sparse_ok_) {
      sparse_.query(x - m, y - m, x + m, y + m, [&](i32 t) {
        if ((best != 0 && t >= best) || t > NT) return;
        const i32 c = locate_code(pt_, ld_, ix_, iy_, T, NT, t, x, y, tol);
        if (c != 0) best = t, best_code = c;
      });
      code = best_code;
      return best;
    }
    for (i32 k = 0; k < nchanged_; ++k) {
      const i32 t = changed_list_[k];
      if (best != 0 && t >= best) continue;
      const i32 c = locate_code(pt_, ld_, ix_, iy_, T, NT, t, x, y, tol);
      if (c != 0) best = t, best_code = c;
    }
    for (i32 t = nt0_ + 1; best == 0 && t <= NT; ++t) {
      const i32 c = locate_code(pt_, ld_, ix_, iy_, T, NT, t, x, y, tol);
      if (c != 0) best = t, best_code = c;
    }
    code = best_code;
    return best;
  }
  // After p went into triangle t: every triangle around p has changed.
  void inserted(const i32* T, const i32* NB, i32 NT, i32 t, i32 p) {
    static i32 fan[kFanCap];
    const Mat<const i32> tt(T, 3, NT);
    i32 k = 0;
    for (i32 s = 1; s <= 3; ++s)
      if (tt(s, t) == p) k = s;
    i32 n = 0;
    if (k != 0 && TIN_FAN_WALK(T, NB, t, k, fan, n, kFanCap) >= 0) {
      for (i32 i = 0; i < n; ++i) mark(T, NT, fan[i]);
      return;
    }
    // No fan by the links: every triangle with p as a corner.
    for (i32 u = 1; u <= NT; ++u)
      for (i32 s = 1; s <= 3; ++s)
        if (std::abs(tt(s, u)) == p) mark(T, NT, u);
  }

 private:
  void mark(const i32* T, i32 NT, i32 t) {
    if (t < 1 || t > NT) return;
    if (t <= nt0_ && changed_[t] == 0) {
      changed_[t] = 1;
      changed_list_[nchanged_++] = t;
    }
    if (!sparse_ok_) return;
    const PointView<const f64> p(pt_, ld_, ix_, iy_);
    const Mat<const i32> tt(T, 3, NT);
    f64 x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (i32 k = 1; k <= 3; ++k) {
      const i32 v = std::abs(tt(k, t));
      x0 = std::fmin(x0, p.x(v)), x1 = std::fmax(x1, p.x(v));
      y0 = std::fmin(y0, p.y(v)), y1 = std::fmax(y1, p.y(v));
    }
    sparse_ok_ = sparse_.insert(t, x0, y0, x1, y1);
  }
  // Room of the sparse grid per insertion: cells in use and registrations
  // (a new vertex changes about six triangles, each over a few cells).
  static constexpr i64 kCellsPerInsert = 8;
  static constexpr i64 kEntriesPerInsert = 24;
  static constexpr i64 kSparseRoomBase = 4096;
  const f64* pt_ = nullptr;
  i32 ld_ = 0, ix_ = 0, iy_ = 0, nt0_ = 0;
  TriBoxGrid grid_;
  Scratch<i32> changed_, changed_list_;
  i32 nchanged_ = 0;
  SparseGrid sparse_;
  bool sparse_ok_ = false;
};

}  // namespace tarvik::detail
