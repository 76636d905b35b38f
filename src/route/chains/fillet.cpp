// The fillet at a vertex: a leg from the vertex halved until a circle that
// touches both segments touches the other one within its span.
#include "route/chains/fillet.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kStraightBulge = f32(1e-4f);  // smaller bulges are straights
constexpr f64 kLeastLeg = f32(0.1f);        // the least leg is at least this
constexpr f64 kTol = f32(1e-5f);            // the side, point and arc tests of the search
constexpr f64 kDirectionArm = 10.0;         // a point on an arc's tangent at the vertex
// The leg halves at every step: from the largest double it falls below
// 0.05 within about 1030 steps; the cap stops a leg that is not a number.
constexpr i32 kMaxHalvings = 1100;

// A segment is straight when its bulge is below 1e-4 in magnitude or null
// against the marker's magnitude (whatever the marker, even 0 or not a
// number, a bulge that small is never taken for an arc).
bool is_straight(f64 b, f64 marker) {
  return std::fabs(b) < kStraightBulge || NJ_IS_NULL(std::fabs(b), std::fabs(marker)) == 1;
}

// A found fillet: its touching points, bulge, distance from V and length.
struct Fillet {
  f64 t1x = 0, t1y = 0, t2x = 0, t2y = 0, bulge = 0, distance = 0, length = 0;
};

// Length and distance from V of the fillet T1 -> T2 of bulge f.bulge; the
// distance of the nearer end when no point of the arc lies on V's radial
// line.
void finish(Fillet& f, f64 vx, f64 vy) {
  f.length = PCH_BULGE_ARC_LENGTH(f.t1x, f.t1y, f.t2x, f.t2y, f.bulge);
  f.distance = std::fmin(PLN_DIST(vx, vy, f.t1x, f.t1y), PLN_DIST(vx, vy, f.t2x, f.t2y));
  f64 xn = 0.0, yn = 0.0;
  CIR_ARC_NEAREST(f.t1x, f.t1y, f.t2x, f.t2y, f.bulge, vx, vy, xn, yn, f.distance);
}

bool centre_right(f64 ax, f64 ay, f64 bx, f64 by, f64 cx, f64 cy, f64 tol, i32 side) {
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(ax, ay, bx, by, k, b);
  return PLN_SIDE_OF_SEG(ax, ay, bx, by, k, b, cx, cy, tol) == side;
}

// The bulge of the fillet from T1 to T2 about its centre C: the shorter arc,
// positive (counter-clockwise) when C lies left of T1 -> T2.
f64 fillet_bulge(f64 cx, f64 cy, f64 t1x, f64 t1y, f64 t2x, f64 t2y, f64 tol) {
  f64 bulge = 0.0;
  PCH_ARC_BULGE(cx, cy, centre_right(t1x, t1y, t2x, t2y, cx, cy, tol, 1) ? -1.0 : 1.0, t1x, t1y, t2x,
                t2y, bulge);
  return bulge;
}

// The record of the fillet among the records (count n) of circles touching
// circle 1 and circle 2: the first whose radius is at least the chord of
// the segment P -> Q it is picked for. On the second segment (V -> P3) the
// record's arc from its first touching point to its second, its ends
// exchanged past half a circle, must end on that segment; on the first
// (P1 -> V) it is taken with its ends exchanged when its first touching
// point is not on it. code 0 taken, 1 none.
void pick_fillet(const f64* recs, i32 n, f64 px, f64 py, f64 qx, f64 qy, f64 b, bool on_second,
                 f64& t1x, f64& t1y, f64& t2x, f64& t2y, f64& bulge, f64 marker, f64 tol,
                 i32& code) {
  code = 1;
  const Mat<const f64> r(recs, tc::kSize, 2);
  const f64 chord = PLN_DIST(px, py, qx, qy);
  for (i32 k = 1; k <= n && k <= 2; ++k) {
    f64 R = r(tc::kR, k);
    if (R < chord) continue;
    const f64 cx = r(tc::kCX, k), cy = r(tc::kCY, k);
    f64 ax = r(tc::kT1X, k), ay = r(tc::kT1Y, k), bx = r(tc::kT2X, k), by = r(tc::kT2Y, k);
    bool swap = false;
    if (on_second) {
      if (centre_right(ax, ay, bx, by, cx, cy, tol, 1)) R = -R;
      f64 bu = 0.0;
      PCH_ARC_BULGE(cx, cy, R, ax, ay, bx, by, bu);
      swap = std::fabs(4.0 * std::atan(bu)) > kPi;
      const f64 ex = swap ? ax : bx, ey = swap ? ay : by;
      if (!(PCH_POINT_ON_BULGE_SEG(px, py, qx, qy, b, ex, ey, tol, marker) > 0)) continue;
    } else {
      swap = !(PCH_POINT_ON_BULGE_SEG(px, py, qx, qy, b, ax, ay, tol, marker) > 0);
    }
    if (swap) {
      std::swap(ax, bx);
      std::swap(ay, by);
    }
    t1x = ax;
    t1y = ay;
    t2x = bx;
    t2y = by;
    bulge = fillet_bulge(cx, cy, ax, ay, bx, by, tol);
    code = 0;
    return;
  }
}

// The search on two arcs: a leg on arc 1 (or, when P1 = V, on arc 2) halved
// towards the end the search runs to, and the circles touching that arc's
// circle there and the other circle.
i32 fillet_two_arcs(f64 x1, f64 y1, f64 vx, f64 vy, f64 x3, f64 y3, f64 b1, f64 b2, f64 m,
                    f64 marker, f64 tol, Fillet& f) {
  f64 c1x = 0, c1y = 0, r1 = 0, s1x = 0, s1y = 0, e1x = 0, e1y = 0;
  f64 c2x = 0, c2y = 0, r2 = 0, s2x = 0, s2y = 0, e2x = 0, e2y = 0;
  CIR_ARC_FROM_BULGE(x1, y1, vx, vy, b1, c1x, c1y, r1, s1x, s1y, e1x, e1y);
  CIR_ARC_FROM_BULGE(vx, vy, x3, y3, b2, c2x, c2y, r2, s2x, s2y, e2x, e2y);
  f64 recs[2 * tc::kSize] = {};
  const bool on_first = PLN_DIST(x1, y1, vx, vy) != 0.0;
  f64 rx = on_first ? e1x : s2x, ry = on_first ? e1y : s2y;  // the running end
  for (i32 step = 0; step < kMaxHalvings; ++step) {
    f64 tx = rx, ty = ry;
    i32 code = 1;
    if (on_first) {
      CIR_ARC_MIDPOINT(c1x, c1y, rx, ry, s1x, s1y, tx, ty);
      if (m * 0.5 > PLN_DIST(tx, ty, s1x, s1y)) return 1;
      const i32 n = CIR_TANGENT_CIRCLE_PT_CIRCLE(c1x, c1y, r1, c2x, c2y, r2, tx, ty, recs, tol);
      PCH_FILLET_PICK_ON_SECOND(vx, vy, x3, y3, b2, recs, n, f.t1x, f.t1y, f.t2x, f.t2y, f.bulge,
                                marker, tol, code);
    } else {
      CIR_ARC_MIDPOINT(c2x, c2y, e2x, e2y, rx, ry, tx, ty);
      if (m * 0.5 > PLN_DIST(tx, ty, e2x, e2y)) return 1;
      const i32 n = PCH_TANGENT_CIRCLES_SWAPPED(c1x, c1y, r1, c2x, c2y, r2, tx, ty, recs, tol);
      PCH_FILLET_PICK_ON_FIRST(x1, y1, vx, vy, b1, recs, n, f.t1x, f.t1y, f.t2x, f.t2y, f.bulge,
                               marker, tol, code);
    }
    if (code == 0) {
      finish(f, vx, vy);
      return 0;
    }
    rx = tx;
    ry = ty;
  }
  return 1;
}

}  // namespace

void PCH_FILLET_ITERATE(f64 ax, f64 ay, f64 vx, f64 vy, f64 bx, f64 by, f64 b, f64 m, f64& tsx,
                        f64& tsy, f64& tax, f64& tay, f64& bulge, f64& distance, f64& length,
                        f64 tol, i32& code) {
  f64 cx = 0.0, cy = 0.0, r = 0.0, sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
  CIR_ARC_FROM_BULGE(vx, vy, bx, by, b, cx, cy, r, sx, sy, ex, ey);
  f64 gx = ax, gy = ay;
  code = 1;
  for (i32 step = 0; step < kMaxHalvings; ++step) {
    const f64 px = (gx + vx) / 2.0, py = (gy + vy) / 2.0;
    if (m * 0.5 > PLN_DIST(px, py, vx, vy)) return;
    f64 u[5] = {}, w[5] = {};  // touching point on the circle, centre, radius
    const i32 n = CIR_TANGENT_LINE_PT_CIRCLE(ax, ay, vx, vy, px, py, cx, cy, r, u[0], u[1], u[2],
                                             u[3], u[4], w[0], w[1], w[2], w[3], w[4], tol);
    if (n == 0) {
      code = -1;
      return;
    }
    const f64* s = nullptr;
    if (CIR_ON_ARC_TEST(cx, cy, sx, sy, ex, ey, u[0], u[1], tol) > 0) {
      s = u;
    } else if (n == 2 && CIR_ON_ARC_TEST(cx, cy, sx, sy, ex, ey, w[0], w[1], tol) > 0) {
      s = w;
    }
    if (s == nullptr) {  // neither touches the arc within its span: halve on
      gx = px;
      gy = py;
      continue;
    }
    Fillet f{px, py, s[0], s[1], fillet_bulge(s[2], s[3], px, py, s[0], s[1], tol), 0.0, 0.0};
    finish(f, vx, vy);
    tsx = f.t1x;
    tsy = f.t1y;
    tax = f.t2x;
    tay = f.t2y;
    bulge = f.bulge;
    distance = f.distance;
    length = f.length;
    code = 0;
    return;
  }
}

void PCH_FILLET_PICK_ON_SECOND(f64 vx, f64 vy, f64 x3, f64 y3, f64 b2, const f64* recs, i32 n,
                               f64& t1x, f64& t1y, f64& t2x, f64& t2y, f64& bulge, f64 marker,
                               f64 tol, i32& code) {
  pick_fillet(recs, n, vx, vy, x3, y3, b2, true, t1x, t1y, t2x, t2y, bulge, marker, tol, code);
}

void PCH_FILLET_PICK_ON_FIRST(f64 x1, f64 y1, f64 vx, f64 vy, f64 b1, const f64* recs, i32 n,
                              f64& t1x, f64& t1y, f64& t2x, f64& t2y, f64& bulge, f64 marker,
                              f64 tol, i32& code) {
  pick_fillet(recs, n, x1, y1, vx, vy, b1, false, t1x, t1y, t2x, t2y, bulge, marker, tol, code);
}

i32 PCH_TANGENT_CIRCLES_SWAPPED(f64 c1x, f64 c1y, f64 r1, f64 c2x, f64 c2y, f64 r2, f64 px,
                                f64 py, f64* recs, f64 tol) {
  const i32 n = CIR_TANGENT_CIRCLE_PT_CIRCLE(c2x, c2y, r2, c1x, c1y, r1, px, py, recs, tol);
  const Mat<f64> r(recs, tc::kSize, 2);
  for (i32 k = 1; k <= n && k <= 2; ++k) {
    std::swap(r(tc::kT1X, k), r(tc::kT2X, k));
    std::swap(r(tc::kT1Y, k), r(tc::kT2Y, k));
  }
  return n;
}

i32 PCH_POINT_ON_BULGE_SEG(f64 px, f64 py, f64 qx, f64 qy, f64 bulge, f64 x, f64 y, f64 tol,
                           f64 marker) {
  if (is_straight(bulge, marker)) {
    const i32 c = PLN_BBOX_TEST(px, py, qx, qy, x, y, tol);
    return c > 0 ? c - 1 : 0;
  }
  f64 cx = 0.0, cy = 0.0, r = 0.0, sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
  CIR_ARC_FROM_BULGE(px, py, qx, qy, bulge, cx, cy, r, sx, sy, ex, ey);
  return GPR_ARC_INTERIOR_TEST(cx, cy, sx, sy, ex, ey, x, y, tol);
}

f64 PCH_BULGE_ARC_LENGTH(f64 px, f64 py, f64 qx, f64 qy, f64 bulge) {
  f64 cx = 0.0, cy = 0.0, r = 0.0, sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
  CIR_ARC_FROM_BULGE(px, py, qx, qy, bulge, cx, cy, r, sx, sy, ex, ey);
  return CIR_ARC_LENGTH_CHORD(bulge > 0.0 ? 0.0 - r : r, px, py, qx, qy);
}

i32 PCH_ALREADY_TANGENT(f64 x1, f64 y1, f64 vx, f64 vy, f64 x3, f64 y3, f64 b1, f64 b2, f64 marker,
                        f64 tol) {
  f64 d1x = x1, d1y = y1, d2x = x3, d2y = y3;
  f64 cx = 0.0, cy = 0.0, r = 0.0, sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
  if (!is_straight(b1, marker)) {
    CIR_ARC_FROM_BULGE(x1, y1, vx, vy, b1, cx, cy, r, sx, sy, ex, ey);
    PLN_OFFSET_LEFT(vx, vy, cx, cy, kDirectionArm, d1x, d1y);
  }
  if (!is_straight(b2, marker)) {
    CIR_ARC_FROM_BULGE(vx, vy, x3, y3, b2, cx, cy, r, sx, sy, ex, ey);
    PLN_OFFSET_RIGHT(vx, vy, cx, cy, kDirectionArm, d2x, d2y);
  }
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(d1x, d1y, vx, vy, k, b);
  return PLN_SIDE_OF_SEG(d1x, d1y, vx, vy, k, b, d2x, d2y, tol) == 2 ? 1 : 0;
}

void PCH_FILLET(f64 x1, f64 y1, f64 vx, f64 vy, f64 x3, f64 y3, f64 b1, f64 b2, f64 spare,
                f64 least, f64& t1x, f64& t1y, f64& t2x, f64& t2y, f64& bulge, f64& distance,
                f64& length, f64 marker, f64 tol, i32& code) {
  (void)spare;
  code = 0;
  const bool straight1 = is_straight(b1, marker), straight2 = is_straight(b2, marker);
  if (PCH_ALREADY_TANGENT(x1, y1, vx, vy, x3, y3, b1, b2, marker, tol)) {
    code = -1;
    return;
  }
  const f64 m = least > kLeastLeg ? least : kLeastLeg;
  Fillet f;
  if (straight1 && straight2) {
    code = 1;  // two straights: no fillet is built here
    return;
  }
  if (straight1) {
    PCH_FILLET_ITERATE(x1, y1, vx, vy, x3, y3, b2, m, f.t1x, f.t1y, f.t2x, f.t2y, f.bulge,
                       f.distance, f.length, tol, code);
  } else if (straight2) {
    // The search runs on the straight with the arc reversed: its straight
    // point is T2, its arc point T1, and the bulge turns with the travel.
    PCH_FILLET_ITERATE(x3, y3, vx, vy, x1, y1, 0.0 - b1, m, f.t2x, f.t2y, f.t1x, f.t1y, f.bulge,
                       f.distance, f.length, tol, code);
    f.bulge = -f.bulge;
  } else {
    code = fillet_two_arcs(x1, y1, vx, vy, x3, y3, b1, b2, m, marker, tol, f);
  }
  if (code != 0) return;
  if (PLN_DIST(f.t2x, f.t2y, x1, y1) < PLN_DIST(f.t1x, f.t1y, x1, y1)) {
    f = Fillet{f.t2x, f.t2y, f.t1x, f.t1y, -f.bulge, f.distance, f.length};
  }
  if (NJ_IS_NULL(std::fabs(f.bulge), std::fabs(marker))) f.bulge = 0.0;
  t1x = f.t1x;
  t1y = f.t1y;
  t2x = f.t2x;
  t2y = f.t2y;
  bulge = f.bulge;
  distance = f.distance;
  length = f.length;
}

i32 PCH_FILLET_ENTRY(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 b1, f64 b2, f64 spare,
                     f64 least, f64& t1x, f64& t1y, f64& t2x, f64& t2y, f64& bulge, f64& distance,
                     f64& length, f64 marker) {
  f64 a = 0.0, b = 0.0, c = 0.0, d = 0.0, bu = 0.0, di = 0.0, le = 0.0;
  i32 code = 0;
  PCH_FILLET(x1 - x2, y1 - y2, 0.0, 0.0, x3 - x2, y3 - y2, b1, b2, spare, least, a, b, c, d, bu, di,
             le, marker, kTol, code);
  if (code != 0) return code;
  t1x = a + x2;
  t1y = b + y2;
  t2x = c + x2;
  t2y = d + y2;
  bulge = bu;
  distance = di;
  length = le;
  return 0;
}

}  // namespace tarvik
