// Clothoids in chain gaps: circle rows through consecutive point triples,
// runs of steadily growing or shrinking radii, a clothoid fitted between
// the chain's tangents at the ends of each run; and the refit of the
// clothoids of an element list between their neighbouring straights and
// arcs.
#include "route/chains/gap_clothoids.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kSideTol = f32(0.001f);         // side of the arc's middle against its chord
constexpr f64 kTangentArm = 100.0;            // second point of a tangent line, beside its point
constexpr f64 kTangentRadius = kStraightRadius;  // collinear radius of the run-end circles
constexpr i32 kLeastRunRows = 2;              // last - first above this: four rows or more

bool opposite(f64 a, f64 b) { return (a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0); }

// A second point T of the tangent at X (a point of the circle through the
// three points P1, P2, P3): 100 left of the direction X -> centre. When the
// three points lie on a line (the circle has no centre) the tangent runs
// along them, through the point A. False when A equals X there.
bool tangent_point(f64 xx, f64 xy, f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 ax, f64 ay,
                   f64 r0, f64& tx, f64& ty) {
  // Relative to X, which lies on the circle: a centre there is the circle
  // fit's answer for points on a line.
  f64 cx = 0.0, cy = 0.0, R = 0.0;
  SPL_CIRCLE_3PT(x1 - xx, y1 - xy, x2 - xx, y2 - xy, x3 - xx, y3 - xy, cx, cy, R, r0);
  if (cx == 0.0 && cy == 0.0) {
    if (ax == xx && ay == xy) return false;
    tx = ax;
    ty = ay;
    return true;
  }
  PLN_OFFSET_LEFT(0.0, 0.0, cx, cy, kTangentArm, tx, ty);
  tx += xx;
  ty += xy;
  return true;
}

// Where the line through S and T1 meets the line through E and T2, worked
// relative to S; false when they are parallel or one line.
bool tangents_meet(f64 sx, f64 sy, f64 t1x, f64 t1y, f64 ex, f64 ey, f64 t2x, f64 t2y, f64& vx,
                   f64& vy) {
  f64 a1 = 0.0, b1 = 0.0, c1 = 0.0, a2 = 0.0, b2 = 0.0, c2 = 0.0;
  PLN_LINE_ABC(0.0, 0.0, t1x - sx, t1y - sy, a1, b1, c1);
  PLN_LINE_ABC(ex - sx, ey - sy, t2x - sx, t2y - sy, a2, b2, c2);
  i32 flag = 1;
  f64 x = 0.0, y = 0.0;
  PLN_LINES_MEET_ABC(a1, b1, c1, a2, b2, c2, flag, x, y);
  if (flag != 0) return false;
  vx = x + sx;
  vy = y + sy;
  return true;
}

}  // namespace

void PCH_GAP_CIRCLES(const f64* P, i32 LD, i32 IX, i32 IY, i32 f, i32 t, f64* circles, i32* labels,
                     i32& rows, i32 capacity, i32& flag, f64 r0) {
  rows = 0;
  if (static_cast<i64>(capacity) < static_cast<i64>(t) - f) {
    flag = 1;
    return;
  }
  flag = 0;
  if (static_cast<i64>(t) - 2 < f) return;
  const PointView<const f64> p(P, LD, IX, IY);
  const Mat<f64> c(circles, 3, capacity);
  const Vec<i32> label(labels, capacity);
  for (i32 i = f; i <= t - 2; ++i) {
    const i32 row = i - f + 1;
    label(row) = i + 1;
    // Relative to point i.
    const f64 ox = p.x(i), oy = p.y(i);
    const f64 bx = p.x(i + 1) - ox, by = p.y(i + 1) - oy, ex = p.x(i + 2) - ox, ey = p.y(i + 2) - oy;
    f64 cx = 0.0, cy = 0.0, R = r0;
    SPL_CIRCLE_3PT(0.0, 0.0, bx, by, ex, ey, cx, cy, R, r0);
    if (NJ_IS_NULL(R, r0)) {
      c(1, row) = r0;
      c(2, row) = r0;
      c(3, row) = r0;
      continue;
    }
    // The middle of the arc through point i + 1: the arc right of the chord
    // i -> i + 2 when that point lies right of it, else the one left of it.
    // R is negative where it lies right (the chain turns counter-clockwise).
    f64 mx = bx, my = by;
    if (PLN_TRI_AREA(0.0, 0.0, bx, by, ex, ey) > 0.0) {
      CIR_ARC_MIDPOINT(cx, cy, 0.0, 0.0, ex, ey, mx, my);
    } else {
      CIR_ARC_MIDPOINT(cx, cy, ex, ey, 0.0, 0.0, mx, my);
    }
    f64 k = 0.0, b = 0.0;
    PLN_LINE_KB(0.0, 0.0, ex, ey, k, b);
    if (PLN_SIDE_OF_SEG(0.0, 0.0, ex, ey, k, b, mx, my, kSideTol) == 1) R = -R;
    c(1, row) = R;
    c(2, row) = cx + ox;
    c(3, row) = cy + oy;
  }
  rows = t - f - 1;
}

void PCH_RADIUS_RUN(i32& k, i32 rows, const f64* circles, const i32* labels, f64 r0, i32& first,
                    i32& last) {
  const Mat<const f64> c(circles, 3, rows);
  const Vec<const i32> label(labels, rows);
  const f64 a = c(1, k), b = c(1, k + 1);
  i32 end = k + 1;
  if (!NJ_IS_NULL(std::fabs(a), r0) && !NJ_IS_NULL(std::fabs(b), r0) && !opposite(a, b)) {
    f64 e = a / b;
    f64 prev = b;
    i32 j = k + 2;
    for (; j <= rows; ++j) {
      const f64 rj = c(1, j);
      if (opposite(prev, rj) || NJ_IS_NULL(std::fabs(rj), r0) || e == 1.0) break;
      const f64 q = prev / rj;
      if ((e < 1.0 && q >= 1.0) || (e > 1.0 && q <= 1.0)) break;
      e = q;
      prev = rj;
    }
    end = j;
  }
  first = label(k);
  last = label(end - 1);
  k = end + 1;
}

void PCH_GAP_RUNS(const f64* circles, const i32* labels, i32 rows, f64 r0, i32* candidates,
                  i32& count, i32 capacity, i32& flag) {
  flag = 0;
  const Mat<i32> cand(candidates, 2, capacity);
  i32 k = 1;
  // Each run takes at least one row.
  for (i32 runs = 0; k < rows && runs < rows; ++runs) {
    i32 first = 0, last = 0;
    PCH_RADIUS_RUN(k, rows, circles, labels, r0, first, last);
    if (static_cast<i64>(last) - first <= kLeastRunRows) continue;
    if (count >= capacity) {
      flag = 1;
      return;
    }
    ++count;
    cand(1, count) = first;
    cand(2, count) = last;
  }
}

void PCH_GAP_RANGES(const f64* P, i32 LD, i32 IX, i32 IY, i32 npoints, const i32* ranges, i32 nr,
                    i32* gaps, i32 gapcap, f64* circles, i32* labels, i32 capacity, f64 r0,
                    i32* candidates, i32& count, i32 candcap, i32& flag) {
  flag = 0;
  count = 0;
  if (static_cast<i64>(gapcap) < static_cast<i64>(nr) + 2) {
    flag = 2;
    return;
  }
  const Mat<const i32> r(ranges, 2, nr);
  const Mat<i32> g(gaps, 2, gapcap);
  i32 ngaps = 0;
  const auto gap = [&](i32 f, i32 t) {
    ++ngaps;
    g(1, ngaps) = f;
    g(2, ngaps) = t;
  };
  if (nr == 0) {
    gap(1, npoints);
  } else {
    if (r(1, 1) != 1) gap(1, r(1, 1));
    for (i32 j = 1; j <= nr - 1; ++j) gap(r(2, j), r(1, j + 1));
    if (r(2, nr) < npoints) gap(r(2, nr), npoints);
  }
  for (i32 k = 1; k <= ngaps; ++k) {
    i32 rows = 0, f = 0;
    PCH_GAP_CIRCLES(P, LD, IX, IY, g(1, k), g(2, k), circles, labels, rows, capacity, f, r0);
    if (f != 0) {
      flag = 2;
      return;
    }
    PCH_GAP_RUNS(circles, labels, rows, r0, candidates, count, candcap, f);
    if (f != 0) {
      flag = 1;
      return;
    }
  }
}

bool PCH_GAP_TANGENTS(const f64* P, i32 LD, i32 IX, i32 IY, i32 npoints, i32 f, i32 t, f64& sx,
                      f64& sy, f64& ex, f64& ey, f64& vx, f64& vy) {
  const PointView<const f64> p(P, LD, IX, IY, 0, npoints);
  f64 t1x = 0.0, t1y = 0.0, t2x = 0.0, t2y = 0.0;
  if (!tangent_point(p.x(f), p.y(f), p.x(f), p.y(f), p.x(f + 1), p.y(f + 1), p.x(f + 2),
                     p.y(f + 2), p.x(f + 1), p.y(f + 1), kTangentRadius, t1x, t1y) ||
      !tangent_point(p.x(t), p.y(t), p.x(t - 2), p.y(t - 2), p.x(t - 1), p.y(t - 1), p.x(t), p.y(t),
                     p.x(t - 1), p.y(t - 1), kTangentRadius, t2x, t2y))
    return false;
  sx = p.x(f);
  sy = p.y(f);
  ex = p.x(t);
  ey = p.y(t);
  return tangents_meet(sx, sy, t1x, t1y, ex, ey, t2x, t2y, vx, vy);
}

void PCH_GAP_CLOTHOIDS(const f64* P, i32 LD, i32 IX, i32 IY, i32 npoints, i32* candidates,
                       i32 ncand, f64* cdata, i32& count, i32 outcap, i32& flag) {
  count = 0;
  flag = 0;
  if (outcap < ncand) {
    flag = 1;
    return;
  }
  const Mat<i32> cand(candidates, 2, ncand);
  const Mat<f64> d(cdata, 6, outcap);
  for (i32 k = 1; k <= ncand; ++k) {
    const i32 f = cand(1, k), t = cand(2, k);
    f64 sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0, vx = 0.0, vy = 0.0;
    if (!PCH_GAP_TANGENTS(P, LD, IX, IY, npoints, f, t, sx, sy, ex, ey, vx, vy)) continue;
    f64 rec[7] = {};
    // Fitted relative to S.
    if (CLO_FIT_3PT(0.0, 0.0, ex - sx, ey - sy, vx - sx, vy - sy, rec[0], rec[1], rec[2], rec[3],
                    rec[4], rec[5], rec[6]) != 0)
      continue;
    ++count;
    cand(1, count) = f;
    cand(2, count) = t;
    d(1, count) = sx;
    d(2, count) = sy;
    d(3, count) = ex;
    d(4, count) = ey;
    d(5, count) = vx;
    d(6, count) = vy;
  }
}

i32 PCH_CLO_ENTRY(const f64* P, i32 LD, i32 IX, i32 IY, i32 npoints, const i32* ranges, i32 nr,
                  i32* gaps, i32 gapcap, f64* circles, i32* labels, i32* candidates, i32 capacity,
                  f64 r0, f64* cdata, i32& count, i32 outcap) {
  count = 0;
  i32 ncand = 0, flag = 0;
  PCH_GAP_RANGES(P, LD, IX, IY, npoints, ranges, nr, gaps, gapcap, circles, labels, capacity, r0,
                 candidates, ncand, capacity, flag);
  if (flag != 0) return 2;
  if (ncand == 0) return 0;
  PCH_GAP_CLOTHOIDS(P, LD, IX, IY, npoints, candidates, ncand, cdata, count, outcap, flag);
  return flag == 1 ? 1 : 0;
}

namespace {

// The tangent of arc element k at its last point (at_end) or its first: that
// point's number and coordinates and a second point of the tangent line.
void arc_tangent(const f64* P, i32 LD, i32 IX, i32 IY, const i32* elements, const f64* data, i32 k,
                 bool at_end, i32& num, f64& x, f64& y, f64& tx, f64& ty, f64 r0) {
  const PointView<const f64> p(P, LD, IX, IY);
  const Mat<const i32> el(elements, 3, k);
  const Mat<const f64> d(data, 6, k);
  num = at_end ? el(2, k) : el(1, k);
  const i32 other = at_end ? el(1, k) : el(2, k);
  x = p.x(num);
  y = p.y(num);
  // The circle through the arc's ends and its third point, in the order
  // (point, first, third) at the end and (last, point, third) at the start.
  const f64 ox = p.x(other), oy = p.y(other);
  const bool ok = at_end ? tangent_point(x, y, x, y, ox, oy, d(5, k), d(6, k), ox, oy, r0, tx, ty)
                         : tangent_point(x, y, ox, oy, x, y, d(5, k), d(6, k), ox, oy, r0, tx, ty);
  if (!ok) {
    tx = x;
    ty = y;
  }
}

}  // namespace

void PCH_ARC_END_TANGENT(const f64* P, i32 LD, i32 IX, i32 IY, const i32* elements,
                         const f64* data, i32 k, i32& num, f64& x, f64& y, f64& tx, f64& ty,
                         f64 r0) {
  arc_tangent(P, LD, IX, IY, elements, data, k, true, num, x, y, tx, ty, r0);
}

void PCH_ARC_START_TANGENT(const f64* P, i32 LD, i32 IX, i32 IY, const i32* elements,
                           const f64* data, i32 k, i32& num, f64& x, f64& y, f64& tx, f64& ty,
                           f64 r0) {
  arc_tangent(P, LD, IX, IY, elements, data, k, false, num, x, y, tx, ty, r0);
}

void PCH_REFIT_CLOTHOIDS(const f64* P, i32 LD, i32 IX, i32 IY, i32* elements, f64* data, i32 n,
                         f64 r0) {
  if (n < 1) return;
  const PointView<const f64> p(P, LD, IX, IY);
  const Mat<i32> el(elements, 3, n);
  const Mat<f64> d(data, 6, n);
  for (i32 i = 1; i <= n; ++i) {
    if (el(3, i) != 3) continue;
    // Defaults: the element's own ends and tangents through its V.
    i32 ns = el(1, i), ne = el(2, i);
    f64 sx = p.x(ns), sy = p.y(ns), ex = p.x(ne), ey = p.y(ne);
    f64 t1x = d(5, i), t1y = d(6, i), t2x = d(5, i), t2y = d(6, i);
    if (i > 1 && el(3, i - 1) == 1) {
      ns = el(2, i - 1);
      sx = p.x(ns);
      sy = p.y(ns);
      t1x = p.x(el(1, i - 1));
      t1y = p.y(el(1, i - 1));
    } else if (i > 1 && el(3, i - 1) == 2) {
      PCH_ARC_END_TANGENT(P, LD, IX, IY, elements, data, i - 1, ns, sx, sy, t1x, t1y, r0);
    }
    if (i < n && el(3, i + 1) == 1) {
      ne = el(1, i + 1);
      ex = p.x(ne);
      ey = p.y(ne);
      t2x = p.x(el(2, i + 1));
      t2y = p.y(el(2, i + 1));
    } else if (i < n && el(3, i + 1) == 2) {
      PCH_ARC_START_TANGENT(P, LD, IX, IY, elements, data, i + 1, ne, ex, ey, t2x, t2y, r0);
    }
    f64 vx = 0.0, vy = 0.0;
    if (!tangents_meet(sx, sy, t1x, t1y, ex, ey, t2x, t2y, vx, vy)) continue;
    f64 rec[7] = {};
    if (CLO_FIT_3PT(0.0, 0.0, ex - sx, ey - sy, vx - sx, vy - sy, rec[0], rec[1], rec[2], rec[3],
                    rec[4], rec[5], rec[6]) != 0)
      continue;
    el(1, i) = ns;
    el(2, i) = ne;
    d(1, i) = sx;
    d(2, i) = sy;
    d(3, i) = ex;
    d(4, i) = ey;
    d(5, i) = vx;
    d(6, i) = vy;
  }
}

i32 PCH_CL1_ENTRY(const f64* P, i32 LD, i32 IX, i32 IY, i32* elements, f64* data, i32 n, f64 r0) {
  PCH_REFIT_CLOTHOIDS(P, LD, IX, IY, elements, data, n, r0);
  return 0;
}

}  // namespace tarvik
