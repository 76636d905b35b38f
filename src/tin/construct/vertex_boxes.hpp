// The vertices of a TIN filed in a tree of boxes, for the hull modes'
// search of the vertices outside a ring edge (driver.cpp) and its tests.
#pragma once

#include <algorithm>
#include <cmath>

#include "base/scratch.hpp"
#include "base/table_view.hpp"
#include "tin/construct/swap_test.hpp"

namespace tarvik::detail {

// The vertices of a TIN filed in a tree of boxes, to find those outside an
// edge a -> c of the hull ring (left of it or exactly on it, their place
// along it strictly between a and c) without reading every point: each node
// holds the box of its points and is halved at the median of the box's
// longer side, down to kLeaf points. A box is passed over only where no
// point in it can pass the test that the caller then makes of each point
// (the same test as a scan of all points makes): the place along a -> c,
// (x - xa) (xc - xa) + (y - ya) (yc - ya) rounded as written, rises or
// falls with each coordinate, so its range over a box is its value at two
// corners; the exact side of a -> c is linear in the point, so a box lies
// strictly on the inside (right of a -> c) where its corner farthest to the
// left does.
class VertexBoxes {
 public:
  // Files the points v = 1..N with vertex(v) != 0; false (nothing filed)
  // where storage cannot be had, or a coordinate is not finite or so large
  // (above kLarge) that a place along an edge could overflow.
  bool build(const PointView<const f64>& P, i32 N, const i8* vertex) {
    i32 m = 0;
    for (i32 v = 1; v <= N; ++v) {
      if (vertex[v] == 0) continue;
      if (!(std::fabs(P.x(v)) <= kLarge) || !(std::fabs(P.y(v)) <= kLarge)) return false;
      ++m;
    }
    if (m < 1) return false;
    i64 slots = 2;
    for (i64 size = m; size > kLeaf; size = (size + 1) / 2) slots *= 2;
    if (!idx_.reserve(m) || !box_.reserve(4 * slots)) return false;
    m = 0;
    for (i32 v = 1; v <= N; ++v)
      if (vertex[v] != 0) idx_[m++] = v;
    m_ = m;
    P_ = P;
    file(1, 0, m_);
    return true;
  }

  // Calls take(v) for each filed point v in a box not passed over for
  // a -> c (each point once at most): every filed point outside a -> c by
  // the caller's test among them.
  template <class Take>
  void visit(i32 a, i32 c, Take take) const {
    const f64 xa = P_.x(a), ya = P_.y(a), xc = P_.x(c), yc = P_.y(c);
    const f64 dx = xc - xa, dy = yc - ya;
    const f64 alongc = (xc - xa) * dx + (yc - ya) * dy;
    visit_node(1, 0, m_, xa, ya, xc, yc, dx, dy, alongc, take);
  }

 private:
  static constexpr i32 kLeaf = 16;
  static constexpr f64 kLarge = 1e150;

  void file(i64 k, i32 lo, i32 hi) {
    f64 x0 = P_.x(idx_[lo]), x1 = x0, y0 = P_.y(idx_[lo]), y1 = y0;
    for (i32 i = lo + 1; i < hi; ++i) {
      const f64 x = P_.x(idx_[i]), y = P_.y(idx_[i]);
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    f64* b = box_.data() + 4 * k;
    b[0] = x0, b[1] = x1, b[2] = y0, b[3] = y1;
    if (hi - lo <= kLeaf) return;
    const i32 mid = lo + (hi - lo) / 2;
    const bool by_x = x1 - x0 >= y1 - y0;
    std::nth_element(idx_.data() + lo, idx_.data() + mid, idx_.data() + hi, [&](i32 u, i32 w) {
      const f64 cu = by_x ? P_.x(u) : P_.y(u), cw = by_x ? P_.x(w) : P_.y(w);
      return cu != cw ? cu < cw : u < w;
    });
    file(2 * k, lo, mid);
    file(2 * k + 1, mid, hi);
  }

  template <class Take>
  void visit_node(i64 k, i32 lo, i32 hi, f64 xa, f64 ya, f64 xc, f64 yc, f64 dx, f64 dy, f64 alongc,
                  Take& take) const {
    const f64* b = box_.data() + 4 * k;
    const f64 x0 = b[0], x1 = b[1], y0 = b[2], y1 = b[3];
    const f64 most = ((dx >= 0.0 ? x1 : x0) - xa) * dx + ((dy >= 0.0 ? y1 : y0) - ya) * dy;
    const f64 least = ((dx >= 0.0 ? x0 : x1) - xa) * dx + ((dy >= 0.0 ? y0 : y1) - ya) * dy;
    if (!(most > 0.0) || !(least < alongc)) return;
    const f64 qx = yc > ya ? x0 : x1, qy = xc > xa ? y1 : y0;
    if (detail::area2_sign_any_size(xa, ya, xc, yc, qx, qy) == -1) return;
    if (hi - lo <= kLeaf) {
      for (i32 i = lo; i < hi; ++i) take(idx_[i]);
      return;
    }
    const i32 mid = lo + (hi - lo) / 2;
    visit_node(2 * k, lo, mid, xa, ya, xc, yc, dx, dy, alongc, take);
    visit_node(2 * k + 1, mid, hi, xa, ya, xc, yc, dx, dy, alongc, take);
  }

  PointView<const f64> P_;
  Scratch<i32> idx_;
  Scratch<f64> box_;
  i32 m_ = 0;
};

}  // namespace tarvik::detail
