// Trial circles of the angular sweeps and the refinement of one sweep step.
#include "alignment/tangent/sweeps/sweep_trial.hpp"

#include <algorithm>
#include <cmath>

#include "alignment/tangent/records.hpp"
#include "base/mathrt.hpp"
#include "planar/planar.hpp"

namespace tarvik {

using detail::TcRec;

namespace {

constexpr f64 kAngleTol = f32(0.00027777778f);  // 1/3600 degree
constexpr f64 kArcTol = f32(0.0001f);
constexpr f64 kPointTol = f32(1e-5f);
constexpr i32 kRefineHalvingsMax = 64;  // the angle reaches 1/3600 degree long before
// The settled trial circle: passes until the radius stops changing.
constexpr i32 kSettlePassesMax = 64;
constexpr f64 kSettleTol = 1e-13;

void along(f64 ax, f64 ay, f64 bx, f64 by, f64 d, f64& x, f64& y) {
  PLN_POINT_ALONG(ax, ay, bx, by, d, x, y);
}

// Halves the step from B until the measured arc (the larger one for index 0,
// else the smaller) is within 1e-4 of L or the half angle is below 1/3600
// degree. The base moves on while the arc has not yet passed L: while it
// exceeds L for an arc falling through L (falling), while it is below L
// otherwise.
i32 refine(bool falling, f64 c1x, f64 c1y, f64 r1, f64 bx, f64 by, f64 c2x, f64 c2y, f64 r2,
           f64 step, f64 L, i32 index, i32 code, f64& h, f64* out) {
  f64 theta = step / 2.0;
  f64 basex = bx, basey = by;
  i32 met = 0;
  for (i32 it = 0; it < kRefineHalvingsMax; ++it) {
    f64 qx = basex, qy = basey;
    CIR_ROTATE_SCALE_POINT(c1x, c1y, basex, basey, cosd(theta), sind(theta), qx, qy);
    f64 hq = h;
    met = CIR_TRIAL_CIRCLE_SETTLED(c1x, c1y, r1, qx, qy, hq, c2x, c2y, r2, code, out);
    const TcRec t = detail::load_cells(out);
    if (std::fabs(theta - 0.0) < kAngleTol) break;
    f64 a1 = 0.0, a2 = 0.0;
    CIR_ARC_LENGTHS(t.cx, t.cy, t.R, t.t1x, t.t1y, t.t2x, t.t2y, a1, a2);
    const f64 v = index == 0 ? std::max(a1, a2) : std::min(a1, a2);
    if (std::fabs(v - L) < kArcTol) break;
    if (falling ? v > L : v < L) {
      h = t.R;
      basex = qx;
      basey = qy;
    }
    theta = theta / 2.0;
  }
  return met;
}

// CIR_MEET_NEAR reporting whether the circles cross.
bool meet_near(f64 x1, f64 y1, f64 a1, f64 x2, f64 y2, f64 a2, f64& x, f64& y) {
  f64 lx = 0.0, ly = 0.0, rx = 0.0, ry = 0.0;
  i32 flag = 1;
  CIR_CIRCLES_MEET(x1, y1, a1, x2, y2, a2, lx, ly, rx, ry, flag);
  if (flag != 0) return false;
  if (PLN_DIST2(lx, ly, x, y) < PLN_DIST2(rx, ry, x, y)) {
    x = lx;
    y = ly;
  } else {
    x = rx;
    y = ry;
  }
  return true;
}

}  // namespace

void CIR_ROTATE_SCALE_POINT(f64 px, f64 py, f64 qx, f64 qy, f64 c, f64 s, f64& x, f64& y) {
  x = px + c * (qx - px) + s * (qy - py);
  y = py + c * (qy - py) - s * (qx - px);
}

void CIR_MEET_NEAR(f64 x1, f64 y1, f64 a1, f64 x2, f64 y2, f64 a2, f64& x, f64& y) {
  meet_near(x1, y1, a1, x2, y2, a2, x, y);
}

i32 CIR_TRIAL_CIRCLE(f64 c1x, f64 c1y, f64 r1, f64 px, f64 py, f64& h, f64 c2x, f64 c2y, f64 r2,
                     i32 code, f64* out) {
  if (code < 1 || code > 9) return -1;
  // 1. The circle of radius h touching circle 1 at P in the configuration's way.
  f64 cx = px, cy = py;
  switch (code) {
    case 1:
    case 9:
      along(c1x, c1y, px, py, r1 + h, cx, cy);
      break;
    case 2:
    case 3:
      along(px, py, c1x, c1y, h, cx, cy);
      break;
    default:  // 4 to 8: inside circle 1
      along(c1x, c1y, px, py, r1 - h, cx, cy);
      break;
  }
  if (code == 8) h = r1 - PLN_DIST(cx, cy, c1x, c1y);
  // 2. The radius: the mean of h and the radius the candidate would need to
  // touch circle 2; e1, e2 the distances of such a centre from C1 and C2.
  const f64 t = PLN_DIST(cx, cy, c2x, c2y);
  f64 R = 0.0, e1 = 0.0, e2 = 0.0;
  switch (code) {
    case 1:
      R = (t - r2 + h) / 2.0;
      e1 = r1 + R;
      e2 = r2 + R;
      break;
    case 2:
      R = (t - r2 + h) / 2.0;
      e1 = R - r1;
      e2 = r2 + R;
      break;
    case 3:
      R = (t + r2 + h) / 2.0;
      e1 = R - r1;
      e2 = R - r2;
      break;
    case 4:
    case 6:
      R = (t - r2 + h) / 2.0;
      e1 = r1 - R;
      e2 = r2 + R;
      break;
    case 5:
    case 7:  // inside circle 1, enclosing circle 2: needs t + r2
      R = (t + r2 + h) / 2.0;
      e1 = r1 - R;
      e2 = R - r2;
      break;
    case 8:
      R = (r2 - t + h) / 2.0;
      e1 = r1 - R;
      e2 = r2 - R;
      break;
    default:  // 9
      R = (r2 - t + h) / 2.0;
      e1 = r1 + R;
      e2 = r2 - R;
      break;
  }
  // 3. The centre: the crossing of the two offset circles nearer the candidate.
  const i32 met = meet_near(c1x, c1y, e1, c2x, c2y, e2, cx, cy) ? 1 : 0;
  // 4. The touch points.
  TcRec r;
  r.cx = cx;
  r.cy = cy;
  r.R = R;
  const f64 d1 = PLN_DIST(c1x, c1y, cx, cy), d2 = PLN_DIST(c2x, c2y, cx, cy);
  switch (code) {
    case 4:
    case 5:
    case 6:
    case 7:
      along(c1x, c1y, cx, cy, d1 + R, r.t1x, r.t1y);
      break;
    case 8:
      along(c1x, c1y, cx, cy, r1, r.t1x, r.t1y);
      break;
    default:
      along(cx, cy, c1x, c1y, R, r.t1x, r.t1y);
      break;
  }
  switch (code) {
    case 8:
      along(c2x, c2y, cx, cy, r2, r.t2x, r.t2y);
      break;
    case 9:
      along(c2x, c2y, cx, cy, d2 + R, r.t2x, r.t2y);
      break;
    default:
      along(cx, cy, c2x, c2y, R, r.t2x, r.t2y);
      break;
  }
  detail::store_cells(out, r);
  return met;
}

i32 CIR_TRIAL_CIRCLE_SETTLED(f64 c1x, f64 c1y, f64 r1, f64 px, f64 py, f64& h, f64 c2x, f64 c2y,
                             f64 r2, i32 code, f64* out) {
  i32 met = CIR_TRIAL_CIRCLE(c1x, c1y, r1, px, py, h, c2x, c2y, r2, code, out);
  if (met < 0) return met;
  for (i32 pass = 0; pass < kSettlePassesMax; ++pass) {
    const f64 R = detail::load_cells(out).R;
    f64 g = R;
    met = CIR_TRIAL_CIRCLE(c1x, c1y, r1, px, py, g, c2x, c2y, r2, code, out);
    const f64 next = detail::load_cells(out).R;
    if (!(std::fabs(next - R) > kSettleTol * (1.0 + std::fabs(R)))) break;
  }
  return met;
}

void CIR_ARC_LENGTHS(f64 cx, f64 cy, f64 R, f64 t1x, f64 t1y, f64 t2x, f64 t2y, f64& a1, f64& a2) {
  const f64 t = PLN_LINES_ANGLE(cx, cy, t1x, t1y, t2x, t2y);
  a1 = t * R;
  a2 = kTwoPi * R - t * R;
}

i32 CIR_REFINE_A(f64 c1x, f64 c1y, f64 r1, f64 bx, f64 by, f64 c2x, f64 c2y, f64 r2, f64 step,
                 f64 L, i32 index, i32 code, f64& h, f64* out) {
  return refine(true, c1x, c1y, r1, bx, by, c2x, c2y, r2, step, L, index, code, h, out);
}

i32 CIR_REFINE_B(f64 c1x, f64 c1y, f64 r1, f64 bx, f64 by, f64 c2x, f64 c2y, f64 r2, f64 step,
                 f64 L, i32 index, i32 code, f64& h, f64* out) {
  return refine(false, c1x, c1y, r1, bx, by, c2x, c2y, r2, step, L, index, code, h, out);
}

void CIR_STORE_SOLUTION(f64* list, i32& count, f64 cx, f64 cy, f64 R, f64 t1x, f64 t1y, f64 t2x,
                        f64 t2y, f64 c1x, f64 c1y, f64 c2x, f64 c2y) {
  if (count < 0 || count + 2 > kSweepLengthMax) return;
  const TcRec r{cx, cy, R, t1x, t1y, t2x, t2y};
  detail::store_rec(list, count + 1, kSweepLengthMax, r);
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(c1x, c1y, c2x, c2y, a, b, c);
  TcRec m = r;
  PLN_MIRROR(cx, cy, a, b, c, m.cx, m.cy);
  PLN_MIRROR(t1x, t1y, a, b, c, m.t1x, m.t1y);
  PLN_MIRROR(t2x, t2y, a, b, c, m.t2x, m.t2y);
  detail::store_rec(list, count + 2, kSweepLengthMax, m);
  count += 2;
}

void CIR_TOUCH_MIDPOINT(f64 c1x, f64 c1y, f64 r1, f64 c2x, f64 c2y, f64 r2, f64& x, f64& y) {
  f64 ux = 0.0, uy = 0.0, d = 0.0;
  PLN_UNIT_DIR(c1x, c1y, c2x, c2y, ux, uy, d);
  const i32 c2_in_1 = PLN_POINT_VS_CIRCLE(c1x, c1y, r1, c2x, c2y, kPointTol);
  if (c2_in_1 == 2) return;
  if (c2_in_1 == 1) {
    x = ((c1x + r1 * ux) + (c2x + r2 * ux)) / 2.0;
    y = ((c1y + r1 * uy) + (c2y + r2 * uy)) / 2.0;
    return;
  }
  if (PLN_POINT_VS_CIRCLE(c2x, c2y, r2, c1x, c1y, kPointTol) == 1) {
    x = ((c2x - r2 * ux) + (c1x - r1 * ux)) / 2.0;
    y = ((c2y - r2 * uy) + (c1y - r1 * uy)) / 2.0;
    return;
  }
  x = ((c1x + r1 * ux) + (c2x - r2 * ux)) / 2.0;
  y = ((c1y + r1 * uy) + (c2y - r2 * uy)) / 2.0;
}

}  // namespace tarvik
