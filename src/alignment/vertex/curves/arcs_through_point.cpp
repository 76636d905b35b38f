// Arcs tangent to two lines through a point, by a search over the radius.
//
// The circles touching both tangents of a vertex form one family, a circle
// for each radius r (VTX_ARC_BY_RADIUS on the figure arranged to turn
// clockwise). A point P inside the angle lies outside the circles below the
// smaller solution, inside those between the two solutions and outside
// those above the larger: doubling r from the tolerance brackets each
// solution, and bisection closes it.
#include "alignment/vertex/curves/arcs_through_point.hpp"

#include <cmath>
#include <limits>

#include "alignment/kernel/kernel.hpp"
#include "alignment/vertex/curves/figure.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr i32 kMaxSteps = 1000000;  // doublings and halvings of each search
constexpr i32 kGoldenSteps = 200;   // golden sections of the fallback bracket
constexpr f64 kGolden = 0.6180339887498949;
constexpr f64 kSolveTol = f32(0.003f);  // the single-circle solver
constexpr f64 kOwnTol = 1e-7;           // the single-circle routine's own tests
constexpr i32 kRecord = 7;              // TangentCircleRecord: centre, R, T1, T2
constexpr i32 kNoSolution = 1;          // the single-circle routine
constexpr i32 kCollinear = 2;

// The circle of radius r touching both tangents of the arranged figure;
// false when the arc routine refuses the figure or the radius.
bool family(f64 q1x, f64 q1y, f64 xv, f64 yv, f64 q2x, f64 q2y, f64 r, f64* c) {
  f64 R = r, lc = 0.0;
  if (VTX_ARC_BY_RADIUS(q1x, q1y, xv, yv, q2x, q2y, R, c[0], c[1], c[3], c[4], c[5], c[6], lc) >
      3) {
    return false;
  }
  c[2] = R;
  return true;
}

// P against the circle of radius r: 3 on it, 2 at its centre, 1 inside,
// 0 outside; -1 when there is no such circle.
i32 position(f64 q1x, f64 q1y, f64 xv, f64 yv, f64 q2x, f64 q2y, f64 px, f64 py, f64 r, f64 tol,
             f64* c) {
  if (!family(q1x, q1y, xv, yv, q2x, q2y, r, c)) return -1;
  return PLN_POINT_VS_CIRCLE(c[0], c[1], r, px, py, tol);
}

// Whether the circle of radius r keeps farther from V than P does: then P
// lies outside it and outside every larger circle of the family.
bool beyond_point(f64 xv, f64 yv, f64 px, f64 py, f64 r, const f64* c, f64 tol) {
  return PLN_DIST(xv, yv, c[0], c[1]) - r > PLN_DIST(xv, yv, px, py) + tol;
}

// |P - C| - r for the circle of radius r (not a number when there is none).
f64 clearance(f64 q1x, f64 q1y, f64 xv, f64 yv, f64 q2x, f64 q2y, f64 px, f64 py, f64 r, f64* c) {
  if (!family(q1x, q1y, xv, yv, q2x, q2y, r, c)) return std::numeric_limits<f64>::quiet_NaN();
  return PLN_DIST(px, py, c[0], c[1]) - r;
}

void copy_record(const f64* from, f64* to) {
  for (i32 i = 0; i < kRecord; ++i) to[i] = from[i];
}

void bisect(bool larger, f64 q1x, f64 q1y, f64 xv, f64 yv, f64 q2x, f64 q2y, f64 px, f64 py, f64 lo,
            f64 hi, f64* circle, f64 tol) {
  f64 c[kRecord] = {};
  for (i32 step = 0; step < kMaxSteps; ++step) {
    const f64 m = (lo + hi) * 0.5;
    const i32 pos = position(q1x, q1y, xv, yv, q2x, q2y, px, py, m, tol, c);
    if (pos < 0) break;
    copy_record(c, circle);
    if (pos == 3 || m <= lo || m >= hi) break;  // on the circle, or the bracket is closed
    const bool inside = pos == 1 || pos == 2;
    if (inside != larger) {
      hi = m;
    } else {
      lo = m;
    }
  }
}

// The two points of the arranged figure: (Q1, Q2) = (X1, X2) unless V lies
// right of X1 -> X2, then (X2, X1), so that Q1 -> V -> Q2 turns clockwise.
void arrange(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 tol, f64& q1x, f64& q1y, f64& q2x,
             f64& q2y) {
  const bool swap = detail::vertex_side(x1, y1, xv, yv, x2, y2, tol) == 1;
  q1x = swap ? x2 : x1;
  q1y = swap ? y2 : y1;
  q2x = swap ? x1 : x2;
  q2y = swap ? y1 : y2;
}

using detail::side_of;

// The doubling steps over the radii whose circles hold P when that window
// is narrower than a doubling (P near a tangent line, or a sharp angle).
// |P - C(r)| - r is convex in r (C moves along the bisector), so its
// minimum on [0, r_end] separates the two solutions: golden sections find
// it, and a negative minimum brackets both. r_end is a radius whose circle
// and every larger one keep farther from V than P.
i32 golden_brackets(f64 q1x, f64 q1y, f64 xv, f64 yv, f64 q2x, f64 q2y, f64 px, f64 py, f64 r_end,
                    f64& lo1, f64& hi1, f64& lo2, f64& hi2, i32& exact1, f64* small, i32& exact2,
                    f64* large, f64 tol) {
  f64 c[kRecord] = {};
  f64 a = 0.0, b = r_end;
  for (i32 step = 0; step < kGoldenSteps && b - a > tol * 1e-3; ++step) {
    const f64 u = b - kGolden * (b - a), v = a + kGolden * (b - a);
    const f64 gu = clearance(q1x, q1y, xv, yv, q2x, q2y, px, py, u, c);
    const f64 gv = clearance(q1x, q1y, xv, yv, q2x, q2y, px, py, v, c);
    if (!std::isfinite(gu) || !std::isfinite(gv)) return 1;
    if (gu < gv) {
      b = v;
    } else {
      a = u;
    }
  }
  const f64 m = (a + b) * 0.5;
  const i32 pos = position(q1x, q1y, xv, yv, q2x, q2y, px, py, m, tol, c);
  if (pos == 3) {  // P on the circle of the minimum: the two solutions are one
    exact1 = exact2 = 1;
    copy_record(c, small);
    copy_record(c, large);
    lo1 = hi1 = lo2 = hi2 = m;
    return 0;
  }
  if (pos != 1 && pos != 2) return 1;  // no circle holds P
  lo1 = 0.0;
  hi1 = m;
  lo2 = m;
  hi2 = r_end;
  return 0;
}

}  // namespace

i32 VTX_THROUGH_BRACKETS(f64 q1x, f64 q1y, f64 xv, f64 yv, f64 q2x, f64 q2y, f64 px, f64 py,
                         f64& lo1, f64& hi1, f64& lo2, f64& hi2, i32& exact1, f64* small,
                         i32& exact2, f64* large, f64 tol) {
  exact1 = exact2 = 0;
  f64 c[kRecord] = {};
  // Search 1: double r while P lies outside, up to the first circle that
  // holds it. Past the radii whose circles keep farther from V than P there
  // is none.
  f64 r = tol, low = 0.0, D = 1.0;
  bool found = false;
  for (i32 step = 0; step < kMaxSteps && !found; ++step) {
    const i32 pos = position(q1x, q1y, xv, yv, q2x, q2y, px, py, r, tol, c);
    if (pos < 0) return 1;
    if (pos == 3) {
      exact1 = 1;
      copy_record(c, small);
      found = true;
    } else if (pos == 1 || pos == 2) {
      found = true;
    } else {
      if (beyond_point(xv, yv, px, py, r, c, tol)) {
        return golden_brackets(q1x, q1y, xv, yv, q2x, q2y, px, py, r, lo1, hi1, lo2, hi2, exact1,
                               small, exact2, large, tol);
      }
      low = D = r;
      const f64 next = r * 2.0;
      if (!(next > r) || !std::isfinite(next)) return 1;  // r does not grow
      r = next;
    }
  }
  if (!found) return 1;
  lo1 = low;
  hi1 = r;
  // Search 2: double on from D + r while P lies inside.
  f64 r2 = D + r, low2 = r;
  for (i32 step = 0; step < kMaxSteps; ++step) {
    const i32 pos = position(q1x, q1y, xv, yv, q2x, q2y, px, py, r2, tol, c);
    if (pos < 0) return 1;
    if (pos == 3) {
      exact2 = 1;
      copy_record(c, large);
      lo2 = hi2 = r2;
      return 0;
    }
    if (pos == 0) {
      lo2 = low2;
      hi2 = r2;
      return 0;
    }
    low2 = r2;
    r2 *= 2.0;
    if (!std::isfinite(r2)) return 1;
  }
  return 1;
}

void VTX_THROUGH_BISECT_SMALL(f64 q1x, f64 q1y, f64 xv, f64 yv, f64 q2x, f64 q2y, f64 px, f64 py,
                              f64 lo, f64 hi, f64* circle, f64 tol) {
  bisect(false, q1x, q1y, xv, yv, q2x, q2y, px, py, lo, hi, circle, tol);
}

void VTX_THROUGH_BISECT_LARGE(f64 q1x, f64 q1y, f64 xv, f64 yv, f64 q2x, f64 q2y, f64 px, f64 py,
                              f64 lo, f64 hi, f64* circle, f64 tol) {
  bisect(true, q1x, q1y, xv, yv, q2x, q2y, px, py, lo, hi, circle, tol);
}

i32 VTX_ARCS_THROUGH_SOLVE(f64 q1x, f64 q1y, f64 xv, f64 yv, f64 q2x, f64 q2y, f64 px, f64 py,
                           f64* list, i32& count, f64 tol) {
  count = 0;
  if (detail::vertex_side(q1x, q1y, xv, yv, q2x, q2y, tol) == 2) return kCollinear;
  if (PLN_SAME_POINT(px, py, q2x, q2y, tol, tol) == 1) return 0;
  const i32 s1 = side_of(q1x, q1y, xv, yv, px, py, tol);
  const i32 s2 = side_of(xv, yv, q2x, q2y, px, py, tol);
  if (s1 == 2 && s2 == 2) return 0;
  if (s1 == 2 || s2 == 2) {
    f64 rec[kRecord] = {};
    // P on one tangent line: the circle touching that line at P.
    f64 lc = 0.0;
    if (detail::arc_touching_at(s1 == 2, q1x, q1y, xv, yv, q2x, q2y, px, py, rec[2], rec[0], rec[1],
                                rec[3], rec[4], rec[5], rec[6], lc) > 3) {
      return 0;
    }
    copy_record(rec, list);
    count = 1;
    return 0;
  }
  if (PLN_POINT_IN_SECTOR(q1x, q1y, xv, yv, q2x, q2y, px, py, tol) == 0) return 0;
  f64 lo1 = 0.0, hi1 = 0.0, lo2 = 0.0, hi2 = 0.0;
  i32 exact1 = 0, exact2 = 0;
  f64 small[kRecord] = {}, large[kRecord] = {};
  if (VTX_THROUGH_BRACKETS(q1x, q1y, xv, yv, q2x, q2y, px, py, lo1, hi1, lo2, hi2, exact1, small,
                           exact2, large, tol) != 0) {
    return 0;
  }
  if (exact1 == 0)
    VTX_THROUGH_BISECT_SMALL(q1x, q1y, xv, yv, q2x, q2y, px, py, lo1, hi1, small, tol);
  if (exact2 == 0)
    VTX_THROUGH_BISECT_LARGE(q1x, q1y, xv, yv, q2x, q2y, px, py, lo2, hi2, large, tol);
  copy_record(small, list);
  copy_record(large, list + kRecord);
  count = 2;
  return 0;
}

i32 VTX_ARCS_THROUGH_POINT(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 px, f64 py,
                           f64* list, i32& count, f64 tol) {
  count = 0;
  // A tolerance that is not positive stops no search and finds no circle.
  if (!(tol > 0.0) || !std::isfinite(tol)) return 0;
  f64 e = 0.0;
  if (!detail::vertex_angle(x1, y1, xv, yv, x2, y2, tol, e)) return kCollinear;
  if (detail::vertex_side(x1, y1, xv, yv, x2, y2, tol) == 2) return kCollinear;
  if (!std::isfinite(px) || !std::isfinite(py)) return 0;
  if (PLN_SAME_POINT(px, py, x2, y2, tol, tol) == 1) return 0;
  if (side_of(x1, y1, xv, yv, px, py, tol) == 2 && side_of(xv, yv, x2, y2, px, py, tol) == 2) {
    return 0;
  }
  f64 q1x = 0.0, q1y = 0.0, q2x = 0.0, q2y = 0.0;
  arrange(x1, y1, xv, yv, x2, y2, tol, q1x, q1y, q2x, q2y);
  const i32 code = VTX_ARCS_THROUGH_SOLVE(q1x, q1y, xv, yv, q2x, q2y, px, py, list, count, tol);
  if (code != 0) return code;
  VTX_ARCS_DEDUP(list, count, tol);
  VTX_ARCS_ORIENT(px, py, list, count);
  return 0;
}

i32 VTX_ARC_THROUGH_SOLVE(f64 q1x, f64 q1y, f64 xv, f64 yv, f64 q2x, f64 q2y, f64 px, f64 py,
                          f64& R, f64& XC, f64& YC, f64& T1x, f64& T1y, f64& T2x, f64& T2y,
                          f64& LC) {
  const f64 tol = kSolveTol;
  if (detail::vertex_side(q1x, q1y, xv, yv, q2x, q2y, tol) == 2) return kCollinear;
  if (PLN_SAME_POINT(px, py, q2x, q2y, tol, tol) == 1) return kNoSolution;
  const i32 s1 = side_of(q1x, q1y, xv, yv, px, py, tol);
  const i32 s2 = side_of(xv, yv, q2x, q2y, px, py, tol);
  if (s1 == 2 && s2 == 2) return kNoSolution;
  if (s1 == 2 || s2 == 2) {
    f64 r = 0.0, cx = 0.0, cy = 0.0, ax = px, ay = py, bx = px, by = py, lc = 0.0;
    if (detail::arc_touching_at(s1 == 2, q1x, q1y, xv, yv, q2x, q2y, px, py, r, cx, cy, ax, ay, bx,
                                by, lc) > 3) {
      return kNoSolution;
    }
    R = r;
    XC = cx;
    YC = cy;
    T1x = ax;
    T1y = ay;
    T2x = bx;
    T2y = by;
    LC = lc;
    return 0;
  }
  if (PLN_POINT_IN_SECTOR(q1x, q1y, xv, yv, q2x, q2y, px, py, tol) == 0) return kNoSolution;
  f64 list[2 * kRecord] = {};
  i32 count = 0;
  VTX_ARCS_THROUGH_SOLVE(q1x, q1y, xv, yv, q2x, q2y, px, py, list, count, tol);
  if (count == 0) return kNoSolution;
  i32 best = 0;
  for (i32 i = 1; i < count; ++i) {
    if (std::fabs(list[i * kRecord + 2]) > std::fabs(list[best * kRecord + 2])) best = i;
  }
  const f64* c = list + best * kRecord;
  f64 a1 = 0.0, e = 0.0, a3 = 0.0;
  ELM_VERTEX_ANGLE(q1x, q1y, a1, xv, yv, e, q2x, q2y, a3);
  R = std::fabs(c[2]);
  XC = c[0];
  YC = c[1];
  LC = (kPi - e) * R;
  PLN_FOOT(q1x, q1y, xv, yv, XC, YC, T1x, T1y);
  PLN_FOOT(xv, yv, q2x, q2y, XC, YC, T2x, T2y);
  const bool t1_out = PLN_BBOX_TEST(q1x, q1y, xv, yv, T1x, T1y, tol) == 0;
  const bool t2_out = PLN_BBOX_TEST(xv, yv, q2x, q2y, T2x, T2y, tol) == 0;
  if (t1_out && t2_out) return 5;
  if (t2_out) return 4;
  if (t1_out) return 3;
  return 0;
}

i32 VTX_ARC_THROUGH_POINT(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 px, f64 py, f64& R,
                          f64& XC, f64& YC, f64& T1x, f64& T1y, f64& T2x, f64& T2y, f64& LC) {
  f64 e = 0.0;
  if (!detail::vertex_angle(x1, y1, xv, yv, x2, y2, kOwnTol, e)) return kCollinear;
  if (detail::vertex_side(x1, y1, xv, yv, x2, y2, kOwnTol) == 2) return kCollinear;
  if (!std::isfinite(px) || !std::isfinite(py)) return kNoSolution;
  if (PLN_SAME_POINT(px, py, x2, y2, kOwnTol, kOwnTol) == 1) return kNoSolution;
  f64 q1x = 0.0, q1y = 0.0, q2x = 0.0, q2y = 0.0;
  arrange(x1, y1, xv, yv, x2, y2, kOwnTol, q1x, q1y, q2x, q2y);
  f64 r = 0.0, cx = 0.0, cy = 0.0, t1x = 0.0, t1y = 0.0, t2x = 0.0, t2y = 0.0, lc = 0.0;
  const i32 code =
      VTX_ARC_THROUGH_SOLVE(q1x, q1y, xv, yv, q2x, q2y, px, py, r, cx, cy, t1x, t1y, t2x, t2y, lc);
  if (code == kNoSolution || code == kCollinear) return code;
  if (code == 0 && CIR_ON_ARC_TEST_B(cx, cy, t1x, t1y, t2x, t2y, px, py, kOwnTol) == 3) r = 0.0 - r;
  R = r;
  XC = cx;
  YC = cy;
  T1x = t1x;
  T1y = t1y;
  T2x = t2x;
  T2y = t2y;
  LC = lc;
  return code;
}

}  // namespace tarvik
