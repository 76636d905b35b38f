// Checks of a triangle list assembled or edited by hand.
#include "tin/edit/crossing_tris.hpp"

#include <algorithm>
#include <cstdlib>

#include "planar/planar.hpp"
#include "tin/query/tri_boxes.hpp"

namespace tarvik {

namespace {
inline i32 vertex(const Mat<const i32>& t, i32 s, i32 k) { return std::abs(t(s, k)); }

// Marks triangle k (first vertex negated) unless it is marked; 1 when this
// call marked it.
inline i32 mark(const Mat<i32>& t, i32 k) {
  if (t(1, k) <= 0) return 0;
  t(1, k) = -t(1, k);
  return 1;
}

// The intercept of the line of slope k through (xa, ya) (a vertical line: k
// the vertical code, b its x) in the frame of (x0, y0).
inline f64 intercept_about(f64 k, f64 b, f64 xa, f64 ya, f64 x0, f64 y0) {
  if (k == kVerticalSlope) return b - x0;
  return (ya - y0) - k * (xa - x0);
}
}  // namespace

void TED_CLASSIFY_SEGMENT_PAIR(f64 x1, f64 y1, f64 x2, f64 y2, f64 k1, f64 b1, f64 x3, f64 y3,
                               f64 x4, f64 y4, f64 k2, f64 b2, i32& code, f64& x, f64& y) {
  code = 0;
  const f64 xa = std::min(x1, x2), xb = std::max(x1, x2), xc = std::min(x3, x4),
            xd = std::max(x3, x4);
  const f64 ya = std::min(y1, y2), yb = std::max(y1, y2), yc = std::min(y3, y4),
            yd = std::max(y3, y4);
  if (xa > xd || xc > xb || ya > yd || yc > yb) return;
  // The meeting point in the frame of P1: intercepts on absolute coordinates
  // carry the slope times the coordinates, and at national-grid coordinates
  // their rounding alone would move the point along a steep edge (and decide
  // whether two nearly parallel edges lie on one line).
  i32 flag = 0;
  f64 xl = 0.0, yl = 0.0;
  PLN_LINES_MEET_KB(k1, intercept_about(k1, b1, x1, y1, x1, y1), k2,
                    intercept_about(k2, b2, x3, y3, x1, y1), flag, xl, yl);
  if (flag == 2) {
    code = -1;
  } else if (flag == 1) {
    x = x1 + xl;
    y = y1 + yl;
    if (x >= xa && x <= xb && x >= xc && x <= xd && y >= ya && y <= yb && y >= yc && y <= yd)
      code = 10;
  }
}

void TED_TRIANGLES_CROSS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 t1, i32 t2,
                         i32& code) {
  code = 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Mat<const i32> t(T, 3, kUnknownCount);
  for (i32 s = 1; s <= 3; ++s) {
    const i32 u = vertex(t, s, t1), w = vertex(t, s % 3 + 1, t1);
    f64 k1 = 0.0, b1 = 0.0;
    PLN_LINE_KB(p.x(u), p.y(u), p.x(w), p.y(w), k1, b1);
    for (i32 r = 1; r <= 3; ++r) {
      const i32 u2 = vertex(t, r, t2), w2 = vertex(t, r % 3 + 1, t2);
      if (u == u2 || u == w2 || w == u2 || w == w2) continue;
      f64 k2 = 0.0, b2 = 0.0, x = 0.0, y = 0.0;
      PLN_LINE_KB(p.x(u2), p.y(u2), p.x(w2), p.y(w2), k2, b2);
      TED_CLASSIFY_SEGMENT_PAIR(p.x(u), p.y(u), p.x(w), p.y(w), k1, b1, p.x(u2), p.y(u2), p.x(w2),
                                p.y(w2), k2, b2, code, x, y);
      if (code == 10) return;
    }
  }
}

i32 TED_MARK_CROSSING_TRIANGLES_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32 NT) {
  if (NT < 2) return 0;
  const Mat<i32> t(T, 3, NT);
  i32 count = 0;
  for (i32 i = 1; i < NT; ++i) {
    for (i32 j = i + 1; j <= NT; ++j) {
      i32 code = 0;
      TED_TRIANGLES_CROSS(PT, LD, IX, IY, T, i, j, code);
      if (code != 10) continue;
      count += mark(t, i);
      count += mark(t, j);
    }
  }
  return count;
}

i32 TED_MARK_CROSSING_TRIANGLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32 NT) {
  if (NT < 2) return 0;
  // Edges can meet only where the boxes of their triangles overlap or touch;
  // the marks do not change the geometry, so the grid, built once, serves
  // the whole scan.
  TriBoxGrid grid;
  if (!grid.build(PT, LD, IX, IY, T, NT))
    return TED_MARK_CROSSING_TRIANGLES_plain(PT, LD, IX, IY, T, NT);
  const Mat<i32> t(T, 3, NT);
  i32 count = 0;
  for (i32 i = 1; i < NT; ++i) {
    const i32 n = grid.candidates(i, i + 1, NT);
    const i32* c = grid.list();
    for (i32 m = 0; m < n; ++m) {
      const i32 j = c[m];
      i32 code = 0;
      TED_TRIANGLES_CROSS(PT, LD, IX, IY, T, i, j, code);
      if (code != 10) continue;
      count += mark(t, i);
      count += mark(t, j);
    }
  }
  return count;
}

i32 TIN_REPAIR_TRIANGLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT) {
  if (NT <= 0) return 0;
  const Mat<i32> t(T, 3, NT);
  i32 count = 0;
  for (i32 k = 1; k <= NT; ++k) {
    const f64 area = TIN_TRI_AREA(PT, LD, IX, IY, T, k);
    const i32 a = t(1, k), b = t(2, k), c = t(3, k);
    if (a == b || b == c || a == c) {
      // Marked for removal; a triangle marked on entry stays marked.
      t(1, k) = -std::abs(a);
      ++count;
    } else if (area >= 0.0) {
      // Counter-clockwise, or of zero area: a zero-area triangle is turned
      // and counted, and stays of zero area.
      t(2, k) = c;
      t(3, k) = b;
      ++count;
    }
  }
  TIN_DROP_DELETED(T, NT);
  return count;
}

}  // namespace tarvik
