// Structural lines and boundaries before they are forced into a TIN:
// flagged-out vertices and zero-length segments go, active points lying on
// a segment become its vertices, and the lines are noded against each other
// and clipped to the boundary.
#include "tin/construct/struct_lines.hpp"

#include <cmath>
#include <cstdint>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/construct/seg_box.hpp"
#include "tin/grid_record.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Noding status codes.
constexpr i32 kListFull = 1;
constexpr i32 kSecondListFull = 2;
constexpr i32 kTableFull = 3;

// Points appended by a noding step are vertices of the lines: active.
void activate_new_points(i8* FL, i32 from, i32 to, i32 NMAX) {
  if (to <= from) return;
  const Vec<i8> F(FL, NMAX);
  for (i32 i = from + 1; i <= to; ++i) F(i) = 0;
}

using detail::SegBox;

}  // namespace

i32 TIN_FOOT_ON_SEGMENT(f64 x1, f64 y1, f64 x2, f64 y2, f64 /*A*/, f64 /*B*/, f64 /*C*/, f64 px,
                        f64 py, f64 tol) {
  if (x1 == x2 && y1 == y2) return 0;  // no line, no foot
  f64 fx = x1;
  f64 fy = y1;
  PLN_FOOT(x1, y1, x2, y2, px, py, fx, fy);
  if (PLN_DIST(px, py, fx, fy) > tol) return 0;
  switch (PLN_BBOX_TEST(x1, y1, x2, y2, fx, fy, tol)) {
    case 3:
      return 1;
    case 4:
      return 2;
    case 2:
      return 3;
    default:
      return 0;
  }
}

// Entries naming points flagged out are removed; zeros and negative entries
// stay. A closed part (a ring: its first entry repeated as its last) whose
// closing vertex is removed is closed again on its first remaining vertex,
// so that it stays a ring of the vertices it has left: a boundary vertex the
// caller gave at the place of an excluded point would otherwise open the
// ring at both of its ends.
i32 TIN_DROP_FLAGGED_ENTRIES(i32* L, i32& n, const i8* FL) {
  if (n < 1) return 0;
  const Vec<i32> l(L, n);
  const Vec<const i8> F(FL, kUnknownCount);
  i32 k = 0;
  i32 s = 1;  // first entry of the current part
  for (i32 i = 1; i <= n + 1; ++i) {
    if (i <= n && l(i) != 0) continue;
    // The part is l(s..i-1); it ends at a separator or at the end of the list.
    const bool closed = i - s >= 3 && l(s) == l(i - 1);
    const i32 first = k + 1;
    for (i32 j = s; j < i; ++j) {
      const i32 v = l(j);
      if (v >= 1 && F(v) < 0) continue;
      l(++k) = v;
    }
    // Reclosing only happens when both ends were removed, so the closing
    // entry takes a slot the part has given up.
    if (closed && k - first >= 1 && l(first) != l(k)) {
      const i32 v = l(first);
      l(++k) = v;
    }
    if (i <= n) l(++k) = 0;
    s = i + 1;
  }
  n = k;
  return 0;
}

void TIN_COPY_LINES(i32* L, i32& n, const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol, const i8* FL) {
  TIN_DROP_FLAGGED_ENTRIES(L, n, FL);
  if (n != 0) OVL_DROP_ZERO_SEGS_RINGS(L, n, PT, LD, IX, IY, tol);
}

i32 TIN_CHECK_LINE_SEGMENTS(i32* L, i32& n, i32 cap, const f64* PT, i32 LD, i32 IX, i32 IY, i32 N,
                            f64 tol, const i8* FL) {
  if (n < 2 || N < 1) return 0;
  const Vec<i32> l(L, cap);
  const Mat<const f64> P(PT, LD, N);
  const Vec<const i8> F(FL, N);
  i32 b = 1;
  while (b < n) {
    const i32 c = l(b);
    const i32 d = l(b + 1);
    if (c <= 0 || d <= 0 || c == d || c > N || d > N) {
      ++b;
      continue;
    }
    const f64 xc = P(IX, c), yc = P(IY, c);
    const f64 xd = P(IX, d), yd = P(IY, d);
    if (PLN_SAME_POINT(xc, yc, xd, yd, tol, tol) != 0) {
      ++b;
      continue;
    }
    const SegBox box(xc, yc, xd, yd, tol);
    i32 found = 0;
    for (i32 i = 1; i <= N; ++i) {
      if (i == c || i == d || F(i) < 0) continue;
      const f64 xi = P(IX, i), yi = P(IY, i);
      if (box.outside(xi, yi)) continue;
      if (PLN_SAME_POINT(xi, yi, xc, yc, tol, tol) != 0) continue;
      if (PLN_SAME_POINT(xi, yi, xd, yd, tol, tol) != 0) continue;
      if (TIN_FOOT_ON_SEGMENT(xc, yc, xd, yd, 0.0, 0.0, 0.0, xi, yi, tol) != 3) continue;
      found = i;
      break;
    }
    if (found == 0) {
      ++b;
      continue;
    }
    if (n + 1 >= cap) return 1;
    LST_INSERT_ROW(L, 1, n, b + 1);
    l(b + 1) = found;
    // The segment is now c -> found: examined again from its first point.
  }
  return 0;
}

i32 TIN_CHECK_LINES(i32* L, i32& n, i32 cap, const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, f64 tol,
                    const i8* FL) {
  TIN_COPY_LINES(L, n, PT, LD, IX, IY, tol, FL);
  return TIN_CHECK_LINE_SEGMENTS(L, n, cap, PT, LD, IX, IY, N, tol, FL);
}

i32 TIN_NODE_STRUCT_LINES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i8* FL,
                          f64 tol, i32* B, i32& NB, i32 BMAX, i32* SL, i32& NSL, i32 SLMAX) {
  // The structural-line points become active.
  if (NSL >= 1) {
    const Vec<const i32> s(SL, NSL);
    const Vec<i8> F(FL, NMAX);
    for (i32 i = 1; i <= NSL; ++i) {
      const i32 v = std::abs(s(i));
      if (v >= 1 && v <= N) F(v) = 0;
    }
  }
  if (TIN_CHECK_LINES(SL, NSL, SLMAX, PT, LD, IX, IY, N, tol, FL) != 0) return 3;

  i32 status = 0;
  i32 before = N;
  OVL_NODE_SELF(PT, LD, IX, IY, IZ, N, NMAX, SL, NSL, SLMAX, status, tol);
  activate_new_points(FL, before, N, NMAX);
  if (status == kListFull) return 2;
  if (status == kTableFull) return 4;

  if (NB > 0) {
    RING_ORIENT_NESTED(PT, LD, IX, IY, B, NB);
    TIN_CHECK_LINES(B, NB, BMAX, PT, LD, IX, IY, N, tol, FL);
    before = N;
    OVL_NODE_LISTS_B(PT, LD, IX, IY, IZ, N, NMAX, B, NB, BMAX, SL, NSL, SLMAX, status, tol);
    activate_new_points(FL, before, N, NMAX);
    if (status == kListFull) return 2;
    if (status == kSecondListFull) return 3;
    if (status == kTableFull) return 4;
  }

  i32 flag = 0;
  PIP_CLIP_POLYLINE(PT, LD, IX, IY, B, NB, SL, NSL, SLMAX, flag);
  return flag == 1 ? 3 : 0;
}

i32 TIN_CHECK_LINES_GRID(i32* L, i32& n, i32 cap, const f64* PT, i32 LD, i32 IX, i32 IY, i32 N,
                         f64 tol, const i8* FL, const i32* CELL, const i32* NEXT, const f64* G) {
  const Vec<const f64> g(G, 12);
  const i32 nx = count_of(g(gr::kNx));
  const i32 ny = count_of(g(gr::kNy));
  bool indexed = N >= 1 && nx >= 1 && ny >= 1;
  if (indexed) {
    // Every active point must sit in a cell.
    const Vec<const i8> F(FL, N);
    const Vec<const i32> X(NEXT, N);
    for (i32 i = 1; i <= N && indexed; ++i) indexed = F(i) < 0 || X(i) != 0;
  }
  if (!indexed) return TIN_CHECK_LINES(L, n, cap, PT, LD, IX, IY, N, tol, FL);
  TIN_COPY_LINES(L, n, PT, LD, IX, IY, tol, FL);
  if (n < 2) return 0;
  const Vec<i32> l(L, cap);
  const Mat<const f64> P(PT, LD, N);
  const Vec<const i8> F(FL, N);
  const Vec<const i32> X(NEXT, N);
  const Mat<const i32> C(CELL, nx, ny);
  // Cells as the grid assignment computes them (monotone in x and y).
  const f64 x0 = g(gr::kXmin), y0 = g(gr::kYmin), x1 = g(gr::kXmax), y1 = g(gr::kYmax);
  const f64 dx = g(gr::kCellWidth) > 0.0 ? g(gr::kCellWidth) : 1.0;
  const f64 dy = g(gr::kCellHeight) > 0.0 ? g(gr::kCellHeight) : 1.0;
  // Clamped in double before the conversion: a coordinate that is not a
  // number takes the first cell instead of an undefined one.
  auto col = [&](f64 x) {
    if (x < x0) return 1;
    if (x > x1) return nx;
    const f64 c = (x - x0) / dx + 1.0;
    return c >= 1.0 && c < nx ? static_cast<i32>(c) : c >= nx ? nx : 1;
  };
  auto row = [&](f64 y) {
    if (y < y0) return 1;
    if (y > y1) return ny;
    const f64 r = 1.0 + (y - y0) / dy;
    return r >= 1.0 && r < ny ? static_cast<i32>(r) : r >= ny ? ny : 1;
  };
  i32 b = 1;
  while (b < n) {
    const i32 c = l(b);
    const i32 d = l(b + 1);
    if (c <= 0 || d <= 0 || c == d || c > N || d > N) {
      ++b;
      continue;
    }
    const f64 xc = P(IX, c), yc = P(IY, c);
    const f64 xd = P(IX, d), yd = P(IY, d);
    if (PLN_SAME_POINT(xc, yc, xd, yd, tol, tol) != 0) {
      ++b;
      continue;
    }
    // The first point in table order that the plain scan would take: the
    // smallest qualifying number among the points of the cells under the
    // segment's box.
    const detail::SegBox box(xc, yc, xd, yd, tol);
    i32 found = 0;
    for (i32 iy = row(box.ymin); iy <= row(box.ymax); ++iy) {
      for (i32 ix = col(box.xmin); ix <= col(box.xmax); ++ix) {
        i32 i = C(ix, iy);
        for (i32 taken = 0; i >= 1 && i <= N && taken < N; ++taken, i = X(i)) {
          if (found != 0 && i >= found) continue;
          if (i == c || i == d || F(i) < 0) continue;
          const f64 xi = P(IX, i), yi = P(IY, i);
          if (box.outside(xi, yi)) continue;
          if (PLN_SAME_POINT(xi, yi, xc, yc, tol, tol) != 0) continue;
          if (PLN_SAME_POINT(xi, yi, xd, yd, tol, tol) != 0) continue;
          if (TIN_FOOT_ON_SEGMENT(xc, yc, xd, yd, 0.0, 0.0, 0.0, xi, yi, tol) != 3) continue;
          found = i;
        }
      }
    }
    if (found == 0) {
      ++b;
      continue;
    }
    if (n + 1 >= cap) return 1;
    LST_INSERT_ROW(L, 1, n, b + 1);
    l(b + 1) = found;
  }
  return 0;
}

}  // namespace tarvik
