// A clothoid leaving or reaching a circle: the workhorse of the two-circle
// transitions. The clothoid starts at a point of the circle with the
// circle's radius and tangent and runs towards a given end radius; its
// length is bounded by the stretch between the two radii of the clothoid
// whose smaller-radius end lies at the tangent angle of about pi from its
// straight origin.
#include "alignment/transitions/circle_clothoid.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kOnCircleTol = f32(0.001f);          // start point on the circle
constexpr f64 kZeroLength = f32(0.1f);             // |L| below it builds no clothoid
constexpr f64 kRefA = 30.0;                        // reference clothoid of the length limit
constexpr f64 kRefStation = f32(2.5065f) * kRefA;  // tangent angle about pi
constexpr f64 kUnitTangent = 1.0;                  // start tangent of a clothoid
constexpr f64 kZeroTangent = 10.0;                 // tangent of a zero-length element
constexpr f64 kAtCentre = 9.999999974752427e-7;    // start too near the centre for a tangent

bool finite(f64 v) { return std::isfinite(v); }

}  // namespace

void CCT_LENGTH_LIMIT_FACTOR(f64 K, f64& F) {
  const f64 s0 = kRefStation;
  const f64 s1 = s0 / K;
  // The clothoid's own radius at s1, also within a ten-thousandth of A of
  // the origin (ratios above about 25000), where the point routines report
  // a straight.
  const f64 rb = s1 > 0.0 ? kRefA * kRefA / s1 : kInfiniteRadius;
  F = (s0 - s1) / rb;
}

void CCT_ZERO_LENGTH_ELEMENT(f64 XC, f64 YC, f64 R1s, f64 R2, f64 XS, f64 YS, f64& ER1, f64& ER2,
                             f64& EL, f64& EX, f64& EY, f64& EDX, f64& EDY) {
  f64 qx = XS, qy = YS;
  if (R1s < 0.0) {
    PLN_OFFSET_RIGHT(XS, YS, XC, YC, kZeroTangent, qx, qy);
  } else if (R1s > 0.0) {
    PLN_OFFSET_LEFT(XS, YS, XC, YC, kZeroTangent, qx, qy);
  }
  ER1 = R1s;
  ER2 = R2;
  EL = 0.0;
  EX = XS;
  EY = YS;
  EDX = qx - XS;
  EDY = qy - YS;
}

namespace {

// The clothoid leaving a circle; `lean` evaluates the element with
// CLO_ELEMENT_TO_GLOBAL, which gives the same stations, flags and map into
// the plane for half the cost, and the plain reference with CLO_ELEMENT.
i32 from_circle(f64 XC, f64 YC, f64 RC, f64 XS, f64 YS, i32 T, f64 R2, f64 L, f64& LMAX, f64& XE,
                f64& YE, f64& ER1, f64& ER2, f64& EL, f64& EX, f64& EY, f64& EDX, f64& EDY,
                bool lean) {
  // Only the two senses have a direction; a negative or zero radius, a
  // negative length and values that are not numbers have no clothoid.
  if (T != 1 && T != -1 && T != 2 && T != -2) return cct::kBadInput;
  if (!finite(XC) || !finite(YC) || !finite(RC) || !finite(XS) || !finite(YS) || !finite(R2) ||
      !finite(L))
    return cct::kBadInput;
  if (!(RC > 0.0) || !(R2 > 0.0) || L <= -kZeroLength) return cct::kBadInput;
  const f64 d = PLN_DIST(XS, YS, XC, YC);
  if (d <= kAtCentre) return cct::kBadInput;  // no tangent at the centre
  if (T > 0 && PLN_EQ_TOL(d, RC, kOnCircleTol) == 0) return cct::kOffCircle;
  const i32 t = T > 0 ? T : -T;

  // Zero length: the element at the start, the end circle touching the
  // given one there.
  if (PLN_EQ_TOL(L, 0.0, kZeroLength) == 1) {
    f64 qx = XS, qy = YS, ex = XS, ey = YS;
    f64 r1s = RC;
    if (t == 1) {
      PLN_OFFSET_LEFT(XS, YS, XC, YC, kUnitTangent, qx, qy);
      PLN_OFFSET_RIGHT(XS, YS, qx, qy, R2, ex, ey);
    } else {
      PLN_OFFSET_RIGHT(XS, YS, XC, YC, kUnitTangent, qx, qy);
      r1s = -RC;
      PLN_OFFSET_LEFT(XS, YS, qx, qy, R2, ex, ey);
    }
    CCT_ZERO_LENGTH_ELEMENT(XC, YC, r1s, R2, XS, YS, ER1, ER2, EL, EX, EY, EDX, EDY);
    XE = ex;
    YE = ey;
    return 0;
  }

  // The largest length between the two radii.
  f64 rbig = RC, rsmall = R2;
  if (R2 > RC) {
    rbig = R2;
    rsmall = RC;
  }
  f64 f = 0.0;
  CCT_LENGTH_LIMIT_FACTOR(rbig / rsmall, f);
  const f64 lmax = rbig * f;
  LMAX = lmax;
  if (L > lmax) return cct::kTooLong;

  // The element: a unit tangent perpendicular to the radius, the centre on
  // the right for a clockwise turn and on the left otherwise.
  f64 qx = XS, qy = YS;
  f64 r1 = RC;
  if (t == 1) {
    PLN_OFFSET_LEFT(XS, YS, XC, YC, kUnitTangent, qx, qy);
  } else {
    PLN_OFFSET_RIGHT(XS, YS, XC, YC, kUnitTangent, qx, qy);
    r1 = -RC;
  }
  const f64 dx = qx - XS, dy = qy - YS;
  ER1 = r1;
  ER2 = R2;
  EL = L;
  EX = XS;
  EY = YS;
  EDX = dx;
  EDY = dy;

  f64 rec[ev::kSize] = {};
  if (lean) {
    CLO_ELEMENT_TO_GLOBAL(r1, R2, L, XS, YS, XS + dx, YS + dy, 0.0, rec);
  } else {
    CLO_ELEMENT(r1, R2, L, XS, YS, XS + dx, YS + dy, 0.0, rec);
  }
  const Vec<const f64> e(rec, ev::kSize);
  if (e(ev::kLe) < 0.0) return cct::kTurnsTooFar;
  if (e(ev::kOffsetStationLe) < 0.0) return cct::kOffsetRejected;

  // The centre of curvature at the element's end, on its local clothoid,
  // carried into the plane.
  const f64 station = R2 > std::fabs(r1) ? e(ev::kLs) : e(ev::kLe);
  f64 x = 0.0, y = 0.0, cx = 0.0, cy = 0.0, R = 0.0;
  CLO_CENTRE_AT_STATION(e(ev::kA), station, x, y, cx, cy, R);
  const i32 g = ev::kToGlobal;
  LIN_AFFINE_APPLY(e(g), e(g + 1), e(g + 2), e(g + 3), e(g + 4), e(g + 5), cx, cy, XE, YE);
  return 0;
}

}  // namespace

i32 CCT_CLOTHOID_FROM_CIRCLE(f64 XC, f64 YC, f64 RC, f64 XS, f64 YS, i32 T, f64 R2, f64 L,
                             f64& LMAX, f64& XE, f64& YE, f64& ER1, f64& ER2, f64& EL, f64& EX,
                             f64& EY, f64& EDX, f64& EDY) {
  return from_circle(XC, YC, RC, XS, YS, T, R2, L, LMAX, XE, YE, ER1, ER2, EL, EX, EY, EDX, EDY,
                     true);
}

i32 CCT_CLOTHOID_FROM_CIRCLE_plain(f64 XC, f64 YC, f64 RC, f64 XS, f64 YS, i32 T, f64 R2, f64 L,
                                   f64& LMAX, f64& XE, f64& YE, f64& ER1, f64& ER2, f64& EL,
                                   f64& EX, f64& EY, f64& EDX, f64& EDY) {
  return from_circle(XC, YC, RC, XS, YS, T, R2, L, LMAX, XE, YE, ER1, ER2, EL, EX, EY, EDX, EDY,
                     false);
}

i32 CCT_CLOTHOID_TO_CIRCLE(f64 XC, f64 YC, f64 RC, f64 XS, f64 YS, i32 T, f64 R2, f64 L, f64& LMAX,
                           f64& XE, f64& YE, f64& ER1, f64& ER2, f64& EL, f64& EX, f64& EY,
                           f64& EDX, f64& EDY) {
  // Leaving the circle in the opposite sense and travelled backwards, the
  // clothoid arrives in the asked one.
  const i32 t = T == 1 ? 2 : 1;
  f64 r1 = 0.0, r2 = 0.0, l = 0.0, x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
  const i32 c =
      CCT_CLOTHOID_FROM_CIRCLE(XC, YC, RC, XS, YS, t, R2, L, LMAX, XE, YE, r1, r2, l, x, y, dx, dy);
  if (c != 0) return c;
  f64 d = 0.0;
  CLO_REVERSE(r1, r2, l, x, y, dx, dy, 0.0, ER1, ER2, EL, EX, EY, EDX, EDY, d);
  return 0;
}

}  // namespace tarvik
