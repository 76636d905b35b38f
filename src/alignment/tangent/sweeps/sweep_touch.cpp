// Sweeps of the circles tangent to two circles of a given radius or through a
// given point, and the routines behind the given-radius and through-point
// sweep constructions.
#include "alignment/tangent/sweeps/sweep_touch.hpp"

#include <cmath>

#include "alignment/tangent/local_origin/shift.hpp"
#include "alignment/tangent/records.hpp"
#include "alignment/tangent/sweeps/sweep_trial.hpp"
#include "base/mathrt.hpp"
#include "planar/planar.hpp"

namespace tarvik {

using detail::TcRec;

namespace {

constexpr f64 kStep = f32(0.036f);       // degrees
constexpr f64 kTurnTol = f32(0.001f);    // Q back at the start, per axis
constexpr f64 kCrossTol = f32(0.0001f);  // crossing tests
constexpr f64 kRefineTol = f32(1e-7f);   // radians
constexpr f64 kTouchTolAt = f32(1e-5f);  // P on the tangent at Q
constexpr f64 kCentreTol = f32(1e-5f);
constexpr f64 kPointTol = f32(0.001f);  // point and relation tests of the through-point entry
constexpr f64 kMarked = -111111.0;
constexpr i32 kPerSense = 5;
constexpr i32 kRefineHalvingsMax = 64;
constexpr f64 kSteepKB = 1e6;  // a slope above this is the vertical line's code

enum class Kind { kOut, kIn, kPoint };

struct Sweep {
  Kind kind;
  f64 c1x, c1y, r1, c2x, c2y, r2;
  f64 R;       // kOut, kIn
  f64 px, py;  // kPoint
};

// The candidate circle for the sweep point Q: centre and radius (for a line,
// slope and intercept with radius -999999).
void candidate(const Sweep& s, f64 qx, f64 qy, f64& x, f64& y, f64& radius) {
  switch (s.kind) {
    case Kind::kOut:
      CIR_POINT_BEYOND(s.c2x, s.c2y, qx, qy, x, y, s.R);
      radius = s.R;
      break;
    case Kind::kIn:
      if (PLN_DIST(s.c2x, s.c2y, qx, qy) > s.R) {
        CIR_POINT_BEYOND_B(s.c2x, s.c2y, qx, qy, x, y, s.R);
      } else {
        CIR_POINT_TOWARDS(s.c2x, s.c2y, qx, qy, x, y, s.R);
      }
      radius = s.R;
      break;
    case Kind::kPoint:
      CIR_THROUGH_POINT_AT_TOUCH(s.px, s.py, qx, qy, s.c2x, s.c2y, x, y, radius);
      break;
  }
}

// The crossing angle (degrees, -999999 when apart) of circle 1 and the
// candidate at Q, with the crossing points.
f64 crossing(const Sweep& s, f64 qx, f64 qy, f64& x1, f64& y1, f64& x2, f64& y2) {
  f64 cx = 0.0, cy = 0.0, radius = 0.0, angle = kNoValue;
  candidate(s, qx, qy, cx, cy, radius);
  i32 code = 2;
  CIR_X_CIRCLE_ANGLE(s.c1x, s.c1y, s.r1, cx, cy, radius, kCrossTol, x1, y1, x2, y2, angle, code);
  return angle;
}

// Halves the step from cur to next down to 1e-7 rad; mode 1: the candidate
// meets circle 1 at next (the base moves while it misses), mode 2 the
// reverse. Writes the final point Q, the candidate there and its crossing
// points with circle 1 (their gap's midpoint when they do not cross twice).
void refine(const Sweep& s, f64 curx, f64 cury, f64 nextx, f64 nexty, i32 mode, f64& qx, f64& qy,
            f64& cx, f64& cy, f64& radius, f64& x1, f64& y1, f64& x2, f64& y2) {
  f64 basex = curx, basey = cury;
  f64 theta = PLN_LINES_ANGLE(s.c2x, s.c2y, nextx, nexty, curx, cury);  // clockwise cur -> next
  qx = nextx;
  qy = nexty;
  for (i32 it = 0; it < kRefineHalvingsMax; ++it) {
    theta = theta / 2.0;
    PLN_ROTATE_CW(s.c2x, s.c2y, basex, basey, theta, qx, qy);
    candidate(s, qx, qy, cx, cy, radius);
    f64 g = kNoValue;
    i32 code = 2;
    CIR_CROSS_ANGLE_RAD(s.c1x, s.c1y, s.r1, cx, cy, radius, kCrossTol, x1, y1, x2, y2, g, code);
    if (code != 0) {
      CIR_TOUCH_MIDPOINT(cx, cy, radius, s.c1x, s.c1y, s.r1, x2, y2);
      x1 = x2;
      y1 = y2;
    }
    if (std::fabs(theta - 0.0) < kRefineTol) break;
    if (mode == 1 ? g < 0.0 : g > 0.0) {
      basex = qx;
      basey = qy;
    }
  }
}

// One sweep call from cur: status 0 with a solution (cur, next the bracket
// of its step), 1 at the step bound, 2 after a full turn.
i32 sweep(const Sweep& s, f64& curx, f64& cury, f64& nextx, f64& nexty, f64 cs, f64 sn, TcRec& out,
          f64& swept) {
  const f64 step = PLN_ANGLE_COS_SIN_DEG(cs, sn);
  const f64 touch = step / 2.0;
  f64 x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  f64 A = crossing(s, curx, cury, x1, y1, x2, y2);
  CIR_ROTATE_SCALE_POINT(s.c2x, s.c2y, curx, cury, cs, sn, nextx, nexty);
  f64 B = crossing(s, nextx, nexty, x1, y1, x2, y2);
  swept += step;
  const f64 bound = 360.0 / step + 0.5;
  if (!(bound >= 1.0 && bound < 1e9)) return 1;
  const i32 n = static_cast<i32>(bound) + 2;
  if (n < 3) return 1;
  for (i32 k = 3; k <= n; ++k) {
    if (swept >= 360.0) return 2;
    CIR_ROTATE_SCALE_POINT(s.c2x, s.c2y, curx, cury, cs, sn, nextx, nexty);
    f64 cx = 0.0, cy = 0.0, radius = 0.0;
    candidate(s, nextx, nexty, cx, cy, radius);
    const f64 r = crossing(s, nextx, nexty, x1, y1, x2, y2);
    swept += step;
    if (std::fabs(r - 0.0) < touch) {
      out = {cx, cy, radius, nextx, nexty, (x1 + x2) / 2.0, (y1 + y2) / 2.0};
      return 0;
    }
    if ((r < 0.0 && 0.0 <= A) || (A < 0.0 && 0.0 <= r)) {
      f64 qx = 0.0, qy = 0.0;
      refine(s, curx, cury, nextx, nexty, r < A ? 2 : 1, qx, qy, cx, cy, radius, x1, y1, x2, y2);
      out = {cx, cy, radius, qx, qy, (x1 + x2) / 2.0, (y1 + y2) / 2.0};
      return 0;
    }
    curx = nextx;
    cury = nexty;
    A = B;
    B = r;
  }
  return 1;
}

// Runs one sense of a construction from the start S, appending at most five
// solutions to list[7, cap]; the radius of each record is R when given.
// After a solution the sweep goes on two steps further. Q back at S ends the
// sense only once it has gone half a turn: a solution within the first step
// leaves Q at S too, and the others must still be found.
void sense(const Sweep& s, f64 sx, f64 sy, f64 cs, f64 sn, bool given_radius, f64* list, i32& n,
           i32 cap) {
  constexpr f64 kHalfTurn = 180.0;
  f64 curx = sx, cury = sy, nextx = sx, nexty = sy, swept = 0.0;
  auto back_at_start = [&]() {
    return swept > kHalfTurn && PLN_SAME_POINT(curx, cury, sx, sy, kTurnTol, kTurnTol) == 1;
  };
  for (i32 found = 1; found <= kPerSense && n < cap; ++found) {
    TcRec rec;
    if (sweep(s, curx, cury, nextx, nexty, cs, sn, rec, swept) != 0) return;
    if (given_radius) rec.R = s.R;
    ++n;
    detail::store_rec(list, n, cap, rec);
    if (back_at_start()) return;
    curx = nextx;
    cury = nexty;
    CIR_ROTATE_SCALE_POINT(s.c2x, s.c2y, curx, cury, cs, sn, nextx, nexty);
    if (back_at_start()) return;
    curx = nextx;
    cury = nexty;
  }
}

// Marks every later record whose two touch points both lie within R/1000 of
// an earlier unmarked record's, then closes the gaps; returns the count kept.
i32 drop_repeats(f64* list, i32 n, i32 cap) {
  if (n < 2) return n;
  const Mat<f64> t(list, tc::kSize, cap);
  for (i32 i = 1; i < n; ++i) {
    if (!(t(tc::kR, i) >= 0.0)) continue;
    const f64 lim = t(tc::kR, i) / 1000.0;
    for (i32 j = i + 1; j <= n; ++j) {
      if (PLN_DIST(t(tc::kT1X, i), t(tc::kT1Y, i), t(tc::kT1X, j), t(tc::kT1Y, j)) < lim &&
          PLN_DIST(t(tc::kT2X, i), t(tc::kT2Y, i), t(tc::kT2X, j), t(tc::kT2Y, j)) < lim) {
        for (i32 v = 1; v <= tc::kSize; ++v) t(v, j) = kMarked;
      }
    }
  }
  i32 kept = 0;
  for (i32 j = 1; j <= n; ++j) {
    bool marked = true;
    for (i32 v = 1; v <= tc::kSize; ++v) marked = marked && t(v, j) == kMarked;
    if (marked) continue;
    ++kept;
    if (kept != j) {
      for (i32 v = 1; v <= tc::kSize; ++v) t(v, kept) = t(v, j);
    }
  }
  return kept;
}

// Moves records 1..n back from the frame of (dx, dy). A straight solution
// (radius -999999) holds its line as slope and intercept where a centre
// stands: the slope stays, the intercept is that of the moved line (its x
// for a vertical line).
void move_back(f64* list, i32 n, f64 dx, f64 dy) {
  LOC_TRANSLATE_CIRCLE_LIST(list, n, dx, dy);
  if (n <= 0) return;
  const Mat<f64> t(list, tc::kSize, n);
  for (i32 j = 1; j <= n; ++j) {
    if (t(tc::kR, j) != kNoValue) continue;
    const f64 k = t(tc::kCX, j) - dx;  // the slope and intercept in the sweep's frame
    const f64 b = t(tc::kCY, j) - dy;
    t(tc::kCX, j) = k;
    t(tc::kCY, j) = k > kSteepKB ? b + dx : (b + dy) - k * dx;
  }
}

}  // namespace

void CIR_START_DIRECTION(f64 cx, f64 cy, f64 r, f64 step, f64& sx, f64& sy, f64& c, f64& s) {
  sx = cx;
  sy = cy - r;
  CIR_STEP_SETUP(step, 0.0, 0.0, c, s);
}

void CIR_STEP_SETUP(f64 deg, f64 min, f64 sec, f64& c, f64& s) {
  f64 a = deg + min / 60.0 + sec / 3600.0;
  if (a > 180.0) a = 180.0;
  sincos(CIR_DMS_TO_RAD(a, 0.0, 0.0), s, c);
}

f64 CIR_DMS_TO_RAD(f64 d, f64 m, f64 s) {
  const f64 r = (std::fabs(d) / 180.0 + std::fabs(m) / 10800.0 + std::fabs(s) / 648000.0) * kPi;
  return d < 0.0 ? 0.0 - r : r;
}

void CIR_POINT_BEYOND(f64 cx, f64 cy, f64 qx, f64 qy, f64& x, f64& y, f64 d) {
  PLN_POINT_ALONG(cx, cy, qx, qy, PLN_DIST(cx, cy, qx, qy) + d, x, y);
}

void CIR_POINT_BEYOND_B(f64 cx, f64 cy, f64 qx, f64 qy, f64& x, f64& y, f64 d) {
  PLN_POINT_ALONG(cx, cy, qx, qy, PLN_DIST(cx, cy, qx, qy) - d, x, y);
}

void CIR_POINT_TOWARDS(f64 cx, f64 cy, f64 qx, f64 qy, f64& x, f64& y, f64 d) {
  PLN_POINT_ALONG(qx, qy, cx, cy, d, x, y);
}

void CIR_THROUGH_POINT_AT_TOUCH(f64 px, f64 py, f64 qx, f64 qy, f64 cx, f64 cy, f64& x, f64& y,
                                f64& radius) {
  f64 ux = 0.0, uy = 0.0, len = 0.0;
  PLN_UNIT_DIR(qx, qy, cx, cy, ux, uy, len);
  // Components of P - Q along u and along its left normal.
  const f64 a = (px - qx) * ux + (py - qy) * uy;
  const f64 b = (py - qy) * ux - (px - qx) * uy;
  if (std::fabs(a) < kTouchTolAt) {
    // P on the tangent at Q: the circle is that line, perpendicular to QC.
    f64 k = 0.0, kb = 0.0;
    PLN_LINE_KB(qx, qy, cx, cy, k, kb);
    PLN_KB_PERP(k, qx, qy, x, y);
    radius = kNoValue;
    return;
  }
  const f64 rho = (a * a + b * b) / (2.0 * a);
  radius = std::fabs(rho);
  x = qx + rho * ux;
  y = qy + rho * uy;
}

void CIR_CROSS_ANGLE_RAD(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 tol, f64& x1,
                         f64& y1, f64& x2, f64& y2, f64& angle, i32& code) {
  CIR_X_CIRCLE_ANGLE(cx1, cy1, r1, cx2, cy2, r2, tol, x1, y1, x2, y2, angle, code);
  if (angle != kNoValue) angle = PLN_DEG_TO_RAD(angle);
}

// The sweeps run about circle 2's centre, taken as the origin: a touch is
// found where the crossing angle of two circles passes zero, and that angle
// grows with the square root of the gap, so the digits that absolute
// coordinates of millions of metres lose in every trial circle would come
// back as tenths of a millimetre in the solutions. The records are moved
// back at the end.
i32 CIR_TANGENT_BY_RADIUS(f64 R, f64 c1x, f64 c1y, f64 r1, f64 c2x, f64 c2y, f64 r2, f64* list) {
  if (PLN_SAME_POINT(c1x, c1y, c2x, c2y, kCentreTol, kCentreTol) == 1) return -1;
  const f64 ux = c1x - c2x, uy = c1y - c2y;
  f64 sx = 0.0, sy = 0.0, cs = 1.0, sn = 0.0;
  CIR_START_DIRECTION(0.0, 0.0, r2, kStep, sx, sy, cs, sn);
  i32 n = 0;
  sense({Kind::kOut, ux, uy, r1, 0.0, 0.0, r2, R, 0.0, 0.0}, sx, sy, cs, sn, true, list, n,
        kSweepRadiusMax);
  sense({Kind::kIn, ux, uy, r1, 0.0, 0.0, r2, R, 0.0, 0.0}, sx, sy, cs, sn, true, list, n,
        kSweepRadiusMax);
  move_back(list, n, c2x, c2y);
  return n;
}

i32 CIR_THROUGH_POINT_SWEEP(f64 px, f64 py, f64 c1x, f64 c1y, f64 r1, f64 c2x, f64 c2y, f64 r2,
                            f64* list) {
  f64 sx = 0.0, sy = 0.0, cs = 1.0, sn = 0.0;
  CIR_START_DIRECTION(0.0, 0.0, r2, kStep, sx, sy, cs, sn);
  i32 n = 0;
  sense({Kind::kPoint, c1x - c2x, c1y - c2y, r1, 0.0, 0.0, r2, 0.0, px - c2x, py - c2y}, sx, sy, cs,
        sn, false, list, n, kSweepPointMax);
  move_back(list, n, c2x, c2y);
  return n;
}

i32 CIR_TANGENT_R_ENTRY(f64 R, f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64* records) {
  const i32 n = CIR_TANGENT_BY_RADIUS(R, x1, y1, r1, x2, y2, r2, records);
  if (n < 0) return -1;
  return drop_repeats(records, n, kSweepRadiusMax);
}

i32 CIR_TANGENT_THROUGH_POINT(f64 px, f64 py, f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2,
                              f64* records) {
  const i32 p1 = PLN_POINT_VS_CIRCLE(x1, y1, r1, px, py, kPointTol);
  const i32 p2 = PLN_POINT_VS_CIRCLE(x2, y2, r2, px, py, kPointTol);
  const i32 rel = PLN_CIRCLE_VS_CIRCLE(x1, y1, r1, x2, y2, r2, kPointTol);
  const bool in1 = p1 == 1 || p1 == 2, in2 = p2 == 1 || p2 == 2;
  if ((rel == 10 || rel == 11) && (in1 || in2)) return 0;
  if ((rel == 20 || rel == 21) && in1) return 0;
  if ((rel == 30 || rel == 31) && in2) return 0;
  if (p1 == 3 && p2 == 3) return 0;
  i32 n = 0;
  if (p2 == 3) {  // sweep circle 1 instead, then put circle 2's points first again
    n = CIR_THROUGH_POINT_SWEEP(px, py, x2, y2, r2, x1, y1, r1, records);
    detail::swap_touch_range(records, 1, n, kSweepPointMax);
  } else {
    n = CIR_THROUGH_POINT_SWEEP(px, py, x1, y1, r1, x2, y2, r2, records);
  }
  return drop_repeats(records, n, kSweepPointMax);
}

}  // namespace tarvik
