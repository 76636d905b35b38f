// Contours of one triangle by a level step, and its fall line.
#include <cmath>

#include "planar/planar.hpp"
#include "surface/fall_line.hpp"

namespace tarvik {

namespace {

// Plan points within this distance on both axes are one point (single
// precision).
constexpr f64 kSamePoint = f32(0.001f);
// Heights and plan areas closer than this to each other or to 0 are equal
// (double).
constexpr f64 kEqualHeight = 1e-7;
constexpr f64 kZeroArea = 1e-7;
// Heights within this of the highest count as the highest, and within this of
// each other make a flat triangle (single precision).
constexpr f64 kNearHeight = f32(1e-5f);
// The chord of the general case is lengthened by these fractions of the
// vertex distance (single precision).
constexpr f64 kFlatWiden = f32(0.01f);
constexpr f64 kChordWiden = f32(0.1f);
// Side test of the highest vertex (single precision).
constexpr f64 kSideTol = f32(0.001f);
// Distance of P from the segment.
constexpr f64 kMarkOffset = 100.0;
constexpr f64 kHalfPi = 1.5707963267948966;

}  // namespace

void CNT_SWAP_REALS(f64& A, f64& B) {
  const f64 t = A;
  A = B;
  B = t;
}

i32 CNT_TRI_SEGMENTS_STEP(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                          f64 H, i32& N, f64* SEG, i32 CAP) {
  N = 0;
  if (!(H > 0.0) || !std::isfinite(H)) return kStepNotPositive;
  const f64 zmin = std::fmin(Z1, std::fmin(Z2, Z3));
  const f64 zmax = std::fmax(Z1, std::fmax(Z2, Z3));
  // The first level: zmin rounded towards zero to a multiple of H.
  const f64 l0 = zmin - std::fmod(zmin, H);
  const f64 count = ((zmax - l0) + H) / H;
  // A count that is not a number, infinite or beyond the limit cannot be
  // tried level by level.
  if (!(count < static_cast<f64>(kStepMaxLevels) + 1.0)) return kStepTooManyLevels;
  const i64 n = static_cast<i64>(std::trunc(count));
  if (n <= 0) return 0;
  const Mat<f64> seg(SEG, 6, CAP < 0 ? 0 : CAP);
  f64 level = l0;
  for (i64 k = 1; k <= n; ++k) {
    f64 xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0;
    if (TRI3_LEVEL_CROSS(X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, level, xa, ya, xb, yb) == 0) {
      if (N >= CAP) return kStepSegmentsFull;
      ++N;
      seg(1, N) = xa;
      seg(2, N) = ya;
      seg(3, N) = level;
      seg(4, N) = xb;
      seg(5, N) = yb;
      seg(6, N) = level;
    }
    level = level + H;
  }
  return 0;
}

void CNT_COINCIDENT_SEGMENT(f64 XA1, f64 YA1, f64 ZA1, f64 XB1, f64 YB1, f64 ZB1, f64 XC1, f64 YC1,
                            f64& XA, f64& YA, f64& XB, f64& YB, f64& SLOPE) {
  if (std::fabs(ZA1 - ZB1) < kEqualHeight) {
    // A repeated vertex: no direction at all.
    SLOPE = 0.0;
    XA = (XA1 + XC1) * 0.5;
    YA = (YA1 + YC1) * 0.5;
    XB = XA;
    YB = YA;
    return;
  }
  // A vertical edge.
  XA = XB1;
  YA = YB1;
  XB = XC1;
  YB = YC1;
  SLOPE = kHalfPi;
  if (PLN_SAME_POINT(XA, YA, XB, YB, kSamePoint, kSamePoint)) {
    XB = XA;
    YB = YA;
    SLOPE = 0.0;
  }
}

void CNT_SLOPE_AND_SIDE(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                        f64 ZL, f64& XA, f64& YA, f64& XB, f64& YB, f64& SLOPE) {
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(XA, YA, XB, YB, a, b, c);
  const f64 d1 = std::fabs(ZL - Z1), d2 = std::fabs(ZL - Z2), d3 = std::fabs(ZL - Z3);
  if (PLN_EQ_TOL(d1, 0.0, kNearHeight) && PLN_EQ_TOL(d2, 0.0, kNearHeight) &&
      PLN_EQ_TOL(d3, 0.0, kNearHeight)) {
    SLOPE = 0.0;
    return;
  }
  // The vertex farthest in height from the segment's level.
  f64 vx = X3, vy = Y3, vz = Z3;
  if (d1 >= d2 && d1 >= d3) {
    vx = X1, vy = Y1, vz = Z1;
  } else if (d2 >= d1 && d2 >= d3) {
    vx = X2, vy = Y2, vz = Z2;
  }
  f64 e = 0.0;
  PLN_DIST_TO_ABC(a, b, c, vx, vy, e);
  const f64 D = ZL - vz;
  SLOPE = std::fabs(std::atan(D / e));
  // Higher ground to the right: a lower vertex on the left, or a higher one
  // on the right, keeps the direction.
  const f64 s = PLN_TRI_AREA(XA, YA, XB, YB, vx, vy);
  if ((s >= 0.0 && D > 0.0) || (s < 0.0 && D < 0.0)) return;
  CNT_SWAP_REALS(XA, XB);
  CNT_SWAP_REALS(YA, YB);
}

void CNT_MID_LEVEL_GENERAL(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                           f64& ZL, f64& XA, f64& YA, f64& XB, f64& YB) {
  const f64 cx = (X1 + X2 + X3) / 3.0, cy = (Y1 + Y2 + Y3) / 3.0;
  const f64 zmin = std::fmin(Z1, std::fmin(Z2, Z3));
  const f64 zmax = std::fmax(Z1, std::fmax(Z2, Z3));
  // The highest vertex, the first within kNearHeight of the maximum.
  f64 vx = X3, vy = Y3;
  if (PLN_EQ_TOL(Z1, zmax, kNearHeight)) {
    vx = X1, vy = Y1;
  } else if (PLN_EQ_TOL(Z2, zmax, kNearHeight)) {
    vx = X2, vy = Y2;
  }
  if (PLN_EQ_TOL(zmin, zmax, kNearHeight)) {
    // Nearly flat: a segment parallel to P1 -> C beside the centroid.
    f64 a = 0.0, b = 0.0, c = 0.0, d = 0.0;
    PLN_LINE_ABC(cx, cy, X1, Y1, a, b, c);
    PLN_DIST_TO_ABC(a, b, c, X2, Y2, d);
    d = d + d * kFlatWiden;
    PLN_OFFSET_LEFT(cx, cy, X1, Y1, d, XB, YB);
    PLN_TRANSLATE_BY(cx, cy, X1, Y1, XB, YB, XA, YA);
  } else {
    // The chord at the middle height.
    const f64 zm = (zmin + zmax) * 0.5;
    f64 xa = cx, ya = cy, xb = cx, yb = cy;
    if (TRI3_LEVEL_CROSS(X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, zm, xa, ya, xb, yb) != 0) {
      // Heights less than twice the level nudge apart all count as above the
      // middle level. Heights taken relative to it and stretched to a range
      // of 1 cross at the same points.
      const f64 s = 1.0 / (zmax - zmin);
      TRI3_LEVEL_CROSS(X1, Y1, (Z1 - zm) * s, X2, Y2, (Z2 - zm) * s, X3, Y3, (Z3 - zm) * s, 0.0, xa,
                       ya, xb, yb);
    }
    f64 a = 0.0, b = 0.0, c = 0.0, d = 0.0;
    PLN_LINE_ABC(xa, ya, xb, yb, a, b, c);
    PLN_DIST_TO_ABC(a, b, c, vx, vy, d);
    d = d + d * kChordWiden;
    PLN_OFFSET_LEFT(xa, ya, xb, yb, d, XA, YA);
    PLN_TRANSLATE_BY(xa, ya, xb, yb, XA, YA, XB, YB);
  }
  // The same direction from the centroid, at the centroid's height.
  ZL = (Z1 + Z2 + Z3) / 3.0;
  XB = cx + (XB - XA);
  YB = cy + (YB - YA);
  XA = cx;
  YA = cy;
  f64 k = 0.0, b0 = 0.0;
  PLN_LINE_KB(XA, YA, XB, YB, k, b0);
  if (PLN_SIDE_OF_SEG(XA, YA, XB, YB, k, b0, vx, vy, kSideTol) == 1) {
    const f64 len = PLN_DIST(XA, YA, XB, YB);
    PLN_POINT_ALONG(XB, YB, XA, YA, 2.0 * len, XB, YB);
  }
}

i32 CNT_MID_LEVEL_SEGMENT(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                          f64& ZL, f64& XA, f64& YA, f64& XB, f64& YB, f64& SLOPE) {
  const f64 mean = (Z1 + Z2 + Z3) / 3.0;
  // Two vertices at one plan position.
  if (PLN_SAME_POINT(X1, Y1, X2, Y2, kSamePoint, kSamePoint)) {
    CNT_COINCIDENT_SEGMENT(X1, Y1, Z1, X2, Y2, Z2, X3, Y3, XA, YA, XB, YB, SLOPE);
    ZL = mean;
    return 1;
  }
  if (PLN_SAME_POINT(X2, Y2, X3, Y3, kSamePoint, kSamePoint)) {
    CNT_COINCIDENT_SEGMENT(X2, Y2, Z2, X3, Y3, Z3, X1, Y1, XA, YA, XB, YB, SLOPE);
    ZL = mean;
    return 1;
  }
  if (PLN_SAME_POINT(X3, Y3, X1, Y1, kSamePoint, kSamePoint)) {
    CNT_COINCIDENT_SEGMENT(X3, Y3, Z3, X1, Y1, Z1, X2, Y2, XA, YA, XB, YB, SLOPE);
    ZL = mean;
    return 1;
  }
  const f64 S = PLN_TRI_AREA(X1, Y1, X2, Y2, X3, Y3);
  if (std::fabs(S) < kZeroArea) {
    // No plan area: the centroid.
    XA = (X1 + X2 + X3) / 3.0;
    YA = (Y1 + Y2 + Y3) / 3.0;
    XB = XA;
    YB = YA;
    SLOPE = 0.0;
    ZL = mean;
    return 1;
  }
  const bool e12 = std::fabs(Z1 - Z2) < kEqualHeight;
  const bool e23 = std::fabs(Z2 - Z3) < kEqualHeight;
  const bool e31 = std::fabs(Z3 - Z1) < kEqualHeight;
  if (e12 && e23 && e31) {
    // Horizontal: no direction.
    XA = (X1 + X2 + X3) / 3.0;
    YA = (Y1 + Y2 + Y3) / 3.0;
    XB = XA;
    YB = YA;
    ZL = Z1;
    SLOPE = 0.0;
  } else {
    // An edge at one height is itself a contour; otherwise the general case.
    if (e12) {
      XA = X1, YA = Y1, XB = X2, YB = Y2, ZL = Z1;
    } else if (e23) {
      XA = X2, YA = Y2, XB = X3, YB = Y3, ZL = Z2;
    } else if (!e31) {
      CNT_MID_LEVEL_GENERAL(X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, ZL, XA, YA, XB, YB);
    } else {
      XA = X3, YA = Y3, XB = X1, YB = Y1, ZL = Z3;
    }
    CNT_SLOPE_AND_SIDE(X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, ZL, XA, YA, XB, YB, SLOPE);
  }
  // A counter-clockwise triangle runs the other way round.
  if (S > 0.0) {
    CNT_SWAP_REALS(XA, XB);
    CNT_SWAP_REALS(YA, YB);
  }
  return 0;
}

i32 CNT_FALL_LINE(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3, f64& ZL,
                  f64& XA, f64& YA, f64& XB, f64& YB, f64& X, f64& Y, f64& ANGLE, f64& SLOPE) {
  const i32 code =
      CNT_MID_LEVEL_SEGMENT(X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, ZL, XA, YA, XB, YB, SLOPE);
  if (PLN_SAME_POINT(XA, YA, XB, YB, kSamePoint, kSamePoint)) {
    X = XA;
    Y = YA;
    ANGLE = 0.0;
    return code;
  }
  PLN_OFFSET_RIGHT(XA, YA, XB, YB, kMarkOffset, X, Y);
  f64 ux = 0.0, uy = 0.0, len = 0.0;
  PLN_UNIT_DIR(XA, YA, X, Y, ux, uy, len);
  const f64 theta = PLN_ANGLE_COS_SIN(ux, uy);
  // From counter-clockwise off the x axis to clockwise off the y axis.
  const f64 h = (kTwoPi - theta) + kHalfPi;
  ANGLE = h < kTwoPi ? h : (h - kPi) - kPi;
  // The segment and P move together so that the segment starts at its
  // midpoint.
  const f64 mx = (XA + XB) * 0.5, my = (YA + YB) * 0.5;
  XB = mx + (XB - XA);
  YB = my + (YB - YA);
  X = mx + (X - XA);
  Y = my + (Y - YA);
  XA = mx;
  YA = my;
  return code;
}

}  // namespace tarvik
