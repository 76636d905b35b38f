// Sampling of an element's offset curve, and the fit of one clothoid to two
// end points and the meeting point of their tangents.
#include "alignment/kernel/queries/sample_fit.hpp"

#include <cmath>
#include <utility>

#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/lines_meet.hpp"
#include "alignment/kernel/queries/record.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kZeroOffset = f32(0.001f);                // an offset this small is none
constexpr f64 kEqualAngles = f32(1e-6f);                // end angles this close fit only an arc
constexpr f64 kFitParameter = 10.0;                     // the normalised clothoid of the fit
constexpr i32 kFitCandidates = 100;                     // grid of the shape search
constexpr f64 kFitTol = 1e-9;                           // ratio tolerance of the shape search
constexpr f64 kShortTangent = f32(1e-6f);               // a tangent this short ...
constexpr f64 kShortTangentLen = 10.0 * kShortTangent;  // ... counts as this long
constexpr f64 kTangentPoint = 1.0;                      // distance of the points on the tangents
constexpr f64 kNoMeet = -1e9;                           // parallel tangents

// Sample point at the base station t of the evaluated element, in the
// caller's frame, with the signed radius of the offset curve there.
void sample_at(const detail::Evaluated& e, f64 t, f64 sign, f64& x, f64& y, f64& w) {
  const f64 off = e(ev::kOffset);
  f64 bx = 0.0, by = 0.0, ox = 0.0, oy = 0.0, cx = 0.0, cy = 0.0, R = 0.0;
  CLO_POINT_AT(e(ev::kA), t, 0.0, bx, by, ox, oy, cx, cy, R);
  f64 px = bx, py = by;
  if (off != 0.0) PLN_POINT_ALONG(bx, by, cx, cy, -off, px, py);
  detail::to_global(e.s, px, py, x, y);
  w = sign * (R + off);
}

// Signed radius of the offset curve at the base station t.
f64 radius_at(const detail::Evaluated& e, f64 t, f64 sign) {
  f64 bx = 0.0, by = 0.0, ox = 0.0, oy = 0.0, cx = 0.0, cy = 0.0, R = 0.0;
  CLO_POINT_AT(e(ev::kA), t, 0.0, bx, by, ox, oy, cx, cy, R);
  return sign * (R + e(ev::kOffset));
}

// ELM_OFFSET_TRIANGLE on an evaluated element.
void offset_triangle(const detail::Evaluated& e, f64 R1, f64 R2, f64 D, f64& x1, f64& y1, f64& x2,
                     f64& y2, f64& x3, f64& y3) {
  const f64 psx = e(ev::kGlobalLsX), psy = e(ev::kGlobalLsY);
  const f64 pex = e(ev::kGlobalLeX), pey = e(ev::kGlobalLeY);
  const f64 vx = e(ev::kGlobalVX), vy = e(ev::kGlobalVY);
  if (PLN_EQ_TOL(D, 0.0, kZeroOffset) == 1) {
    x1 = psx, y1 = psy, x2 = pex, y2 = pey, x3 = vx, y3 = vy;
    return;
  }
  // Each end tangent moved by |D| to the side of the offset, as for the
  // tangent-intersection point of the offset curve.
  const f64 d = std::fabs(e(ev::kOffset));
  const f64 r1 = std::fabs(R1);
  const bool not_mirrored = (R2 > r1 && R1 > 0.0) || (R2 < r1 && R1 < 0.0);
  const bool right =
      (not_mirrored && e(ev::kOffset) > 0.0) || (!not_mirrored && e(ev::kOffset) < 0.0);
  f64 msx = psx, msy = psy, mex = pex, mey = pey;
  if (right) {
    PLN_OFFSET_RIGHT(psx, psy, vx, vy, d, msx, msy);
    PLN_OFFSET_LEFT(pex, pey, vx, vy, d, mex, mey);
  } else {
    PLN_OFFSET_LEFT(psx, psy, vx, vy, d, msx, msy);
    PLN_OFFSET_RIGHT(pex, pey, vx, vy, d, mex, mey);
  }
  f64 qsx = 0.0, qsy = 0.0, qex = 0.0, qey = 0.0;
  PLN_TRANSLATE_BY(psx, psy, msx, msy, vx, vy, qsx, qsy);
  PLN_TRANSLATE_BY(pex, pey, mex, mey, vx, vy, qex, qey);
  f64 a1 = 0.0, b1 = 0.0, c1 = 0.0, a2 = 0.0, b2 = 0.0, c2 = 0.0;
  PLN_LINE_ABC(mex, mey, qex, qey, a1, b1, c1);
  PLN_LINE_ABC(msx, msy, qsx, qsy, a2, b2, c2);
  i32 flag = 1;
  f64 x = kNoMeet, y = kNoMeet;
  PLN_LINES_MEET_ABC(a1, b1, c1, a2, b2, c2, flag, x, y);
  if (flag != 0 && !detail::lines_meet_parametric(mex, mey, qex - mex, qey - mey, msx, msy,
                                                  qsx - msx, qsy - msy, 1, x, y)) {
    x = kNoMeet;
    y = kNoMeet;
  }
  x1 = mex, y1 = mey, x2 = msx, y2 = msy, x3 = x, y3 = y;
}

}  // namespace

void ELM_SAMPLE_CORE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D, f64 step,
                     f64* rows, i32& n, i32 capacity, i32& status) {
  detail::Evaluated e;
  CLO_ELEMENT(R1, R2, L, X, Y, XD, YD, D, e.s);
  if (e.turns_too_far()) {
    status = -1;
    return;
  }
  if (e.offset_too_far()) {
    status = -2;
    return;
  }
  status = 0;
  const Mat<f64> row(rows, 3, static_cast<i64>(capacity) + 1);
  const f64 sign = R1 < 0.0 ? -1.0 : 1.0;
  const f64 ls = e(ev::kLs);
  const f64 le = e(ev::kLe);
  // An element running from its smaller radius walks the clothoid backwards.
  const bool backwards = R2 > std::fabs(R1);
  f64 t = backwards ? le : ls;
  sample_at(e, t, sign, row(1, 1), row(2, 1), row(3, 1));
  n = 1;
  if (capacity < 1) {
    status = 1;
    return;
  }
  f64 last = 0.0;
  for (i32 i = 1;;) {
    if (!backwards) {
      if (t == le) return;
      if (t + step > le) {
        last = le;
        break;
      }
      t = t + step;
    } else {
      if (t == ls) return;
      if (t - step < ls) {
        last = ls;
        break;
      }
      t = t - step;
    }
    n = n + 1;
    sample_at(e, t, sign, row(1, n), row(2, n), row(3, n));
    row(3, n - 1) = radius_at(e, backwards ? t + step / 2.0 : t - step / 2.0, sign);
    i = i + 1;
    if (i > capacity) {
      status = 1;
      return;
    }
  }
  // The last, shorter step ends at the element's end.
  n = n + 1;
  sample_at(e, last, sign, row(1, n), row(2, n), row(3, n));
  row(3, n - 1) = radius_at(e, (t + last) / 2.0, sign);
}

i32 ELM_SAMPLE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 step, f64* rows,
               i32& n, i32 capacity) {
  i32 status = 0;
  ELM_SAMPLE_CORE(R1, R2, L, X, Y, X + DX, Y + DY, D, step, rows, n, capacity, status);
  return status;
}

void ELM_OFFSET_TRIANGLE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64& x1,
                         f64& y1, f64& x2, f64& y2, f64& x3, f64& y3) {
  const detail::Evaluated e = detail::evaluate(R1, R2, L, X, Y, DX, DY, D);
  offset_triangle(e, R1, R2, D, x1, y1, x2, y2, x3, y3);
}

i32 ELM_FIT_OFFSET(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64& R1f, f64& R2f,
                   f64& Lf, f64& Xf, f64& Yf, f64& DXf, f64& DYf) {
  const detail::Evaluated e = detail::evaluate(R1, R2, L, X, Y, DX, DY, D);
  if (e.turns_too_far()) return 2;
  if (e.offset_too_far()) return 3;
  f64 x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0;
  offset_triangle(e, R1, R2, D, x1, y1, x2, y2, x3, y3);
  // The triangle lists the Ls end first without an offset and the Le end
  // first with one; the fit starts at the element's start either way.
  const bool le_first = PLN_EQ_TOL(D, 0.0, kZeroOffset) != 1;
  const bool start_at_le = e(ev::kOrientation) == 2.0;
  if (le_first != start_at_le) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  return CLO_FIT_3PT(x1, y1, x2, y2, x3, y3, R1f, R2f, Lf, Xf, Yf, DXf, DYf);
}

void CRV_FIT_FOOT(f64 qx, f64 qy, f64 unused, f64& aq, f64 rx, f64 ry, f64 dqs, f64& ar, f64 sx,
                  f64 sy, f64 dqr, f64& as) {
  static_cast<void>(unused);
  f64 fx = qx, fy = qy;
  PLN_FOOT(rx, ry, sx, sy, qx, qy, fx, fy);
  const f64 h = PLN_DIST(qx, qy, fx, fy);
  // The height cannot exceed either side; rounding may push the ratio a
  // hair above 1 at a right angle.
  ar = std::asin(std::fmin(1.0, h / dqr));
  as = std::asin(std::fmin(1.0, h / dqs));
  aq = kPi - as - ar;
}

void CRV_FIT_PREPARE(f64 x1, f64 y1, f64& a1, f64 x2, f64 y2, f64& a2, f64 x3, f64 y3, f64& a3) {
  const f64 d12 = PLN_DIST(x1, y1, x2, y2);
  const f64 d13 = PLN_DIST(x1, y1, x3, y3);
  const f64 d23 = PLN_DIST(x2, y2, x3, y3);
  // The foot from the corner opposite the longest side: the two angles at
  // that side are acute.
  if (d23 >= d13 && d23 >= d12) {
    CRV_FIT_FOOT(x1, y1, 0.0, a1, x2, y2, d13, a2, x3, y3, d12, a3);
  } else if (d13 >= d12) {
    CRV_FIT_FOOT(x2, y2, 0.0, a2, x1, y1, d23, a1, x3, y3, d12, a3);
  } else {
    CRV_FIT_FOOT(x3, y3, 0.0, a3, x1, y1, d23, a1, x2, y2, d13, a2);
  }
}

void CLO_TANGENTS_MEET(f64 A, f64 tau1, f64 tau2, f64& t1, f64& R1, f64& t2, f64& R2, f64& x1,
                       f64& y1, f64& x2, f64& y2, f64& xv, f64& yv) {
  t1 = std::sqrt(2.0 * tau1) * A;
  t2 = std::sqrt(2.0 * tau2) * A;
  f64 ox = 0.0, oy = 0.0, c1x = 0.0, c1y = 0.0, c2x = 0.0, c2y = 0.0;
  CLO_POINT_AT(A, t1, 0.0, x1, y1, ox, oy, c1x, c1y, R1);
  CLO_POINT_AT(A, t2, 0.0, x2, y2, ox, oy, c2x, c2y, R2);
  // A point ahead on the first tangent and one behind on the second.
  f64 p1x = x1, p1y = y1, p2x = x2, p2y = y2;
  PLN_OFFSET_RIGHT(x1, y1, c1x, c1y, kTangentPoint, p1x, p1y);
  PLN_OFFSET_LEFT(x2, y2, c2x, c2y, kTangentPoint, p2x, p2y);
  f64 a1 = 0.0, b1 = 0.0, c1 = 0.0, a2 = 0.0, b2 = 0.0, c2 = 0.0;
  PLN_LINE_ABC(x1, y1, p1x, p1y, a1, b1, c1);
  PLN_LINE_ABC(x2, y2, p2x, p2y, a2, b2, c2);
  i32 flag = 1;
  f64 x = kNoMeet, y = kNoMeet;
  PLN_LINES_MEET_ABC(a1, b1, c1, a2, b2, c2, flag, x, y);
  if (flag != 0 && !detail::lines_meet_parametric(x1, y1, p1x - x1, p1y - y1, x2, y2, p2x - x2,
                                                  p2y - y2, 1, x, y)) {
    x = kNoMeet;
    y = kNoMeet;
  }
  xv = x;
  yv = y;
}

void CRV_FIT_CASE_A(f64 A, f64 a3, f64 r, i32 n, f64& tau_lo, f64& tau_hi, f64& t1, f64& R1,
                    f64& t2, f64& R2, f64& x1, f64& y1, f64& x2, f64& y2, f64& xv, f64& yv,
                    i32& flag, f64 tol) {
  const f64 delta = kPi - a3;
  const f64 h = kPi / n;
  f64 tau1 = 0.0;
  f64 tau2 = delta;
  for (i32 i = 1; i <= n; ++i) {
    tau_lo = tau1;
    tau_hi = std::fmin(kPi, tau1 + h);
    CLO_TANGENTS_MEET(A, tau1, tau2, t1, R1, t2, R2, x1, y1, x2, y2, xv, yv);
    f64 tangent = PLN_DIST(x1, y1, xv, yv);
    if (PLN_EQ_TOL(tangent, 0.0, kShortTangent) == 1) tangent = kShortTangentLen;
    const f64 ratio = PLN_DIST(x1, y1, x2, y2) / tangent;
    if (PLN_EQ_TOL(r, ratio, tol) == 1 || ratio > r) {
      flag = 1;
      return;
    }
    tau1 = tau1 + h;
    tau2 = kPi + tau1 - a3;
    if (tau2 > kPi) {
      tau2 = kPi;
      tau1 = a3;
    }
  }
  flag = 2;
}

void CRV_FIT_SOLVE(f64 A, f64 a3, f64 r, f64& t1, f64& R1, f64& t2, f64& R2, f64& x1, f64& y1,
                   f64& x2, f64& y2, f64& xv, f64& yv, i32& fail) {
  f64 tau_lo = 0.0, tau_hi = 0.0;
  i32 flag = 2;
  CRV_FIT_CASE_A(A, a3, r, kFitCandidates, tau_lo, tau_hi, t1, R1, t2, R2, x1, y1, x2, y2, xv, yv,
                 flag, kFitTol);
  fail = flag == 1 ? 0 : 1;
}

i32 CLO_FIT_3PT(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64& R1, f64& R2, f64& L, f64& X,
                f64& Y, f64& DX, f64& DY) {
  f64 a1 = 0.0, a2 = 0.0, a3 = 0.0;
  CRV_FIT_PREPARE(x1, y1, a1, x2, y2, a2, x3, y3, a3);
  if (PLN_EQ_TOL(a1, a2, kEqualAngles) == 1) return 1;
  // P1 becomes the end with the smaller angle: the end of larger radius.
  const bool swapped = a1 > a2;
  if (swapped) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const f64 r = PLN_DIST(x1, y1, x2, y2) / PLN_DIST(x1, y1, x3, y3);
  f64 t1 = 0.0, r1 = 0.0, t2 = 0.0, r2 = 0.0, px = 0.0, py = 0.0, qx = 0.0, qy = 0.0;
  f64 vx = 0.0, vy = 0.0;
  i32 fail = 1;
  CRV_FIT_SOLVE(kFitParameter, a3, r, t1, r1, t2, r2, px, py, qx, qy, vx, vy, fail);
  if (fail != 0) return 1;
  // The normalised element, turning left from its larger radius, carried
  // onto P1 -> P2; mirrored when the given points run counter-clockwise.
  const i32 mirror = PLN_TRI_AREA(x1, y1, x2, y2, x3, y3) > 0.0 ? 1 : 0;
  f64 c1 = 0.0, c2 = 0.0, c3 = 0.0, c4 = 0.0, c5 = 0.0, c6 = 0.0;
  f64 er1 = 0.0, er2 = 0.0, el = 0.0, ex = 0.0, ey = 0.0, edx = 0.0, edy = 0.0;
  CRV_ELEMENT_TRANSFORM(-r1, r2, t2 - t1, px, py, vx - px, vy - py, px, py, qx, qy, x1, y1, x2, y2,
                        mirror, c1, c2, c3, c4, c5, c6, er1, er2, el, ex, ey, edx, edy);
  if (swapped) {
    f64 d = 0.0;
    CLO_REVERSE(er1, er2, el, ex, ey, edx, edy, 0.0, R1, R2, L, X, Y, DX, DY, d);
  } else {
    R1 = er1;
    R2 = er2;
    L = el;
    X = ex;
    Y = ey;
    DX = edx;
    DY = edy;
  }
  return 0;
}

}  // namespace tarvik
