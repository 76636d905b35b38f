// Line forms, line intersections, feet, mirrors and angles between lines.
//
// Slope/intercept form: y = k * x + b, a vertical line stored as
// k = kVerticalSlope (1000001) with b = its x. General form:
// a * x + b * y + c = 0, never normalised to a unit normal.
#include "planar/geometry/lines.hpp"

#include <cmath>

#include "planar/planar.hpp"

namespace tarvik {

namespace {
constexpr double kVerticalDx = f32(1e-6f);  // |dx| below this: the two points are vertical
constexpr double kSteepKB = 1e6;            // conversions read a slope above this as vertical
constexpr double kFlatSlope = f32(1e-6f);   // |k| below this: the perpendicular is vertical
constexpr double kVerticalB = f32(1e-7f);   // |b| below this: a * x + c = 0 is vertical
constexpr double kMeetVerticalSlope = 1e9;  // the line meet reads a slope from this up as vertical
constexpr double kMeetSlopeTol = f32(0.0001f);  // equal slopes and intercepts in the line meet
constexpr double kMeetDetTol = f32(1e-6f);      // singular determinant and equal ratios
constexpr double kDistDegenerate = f32(1e-6f);  // a^2 + b^2 below this: degenerate line
constexpr double kCrossZero = 1e-7;             // (double) a cross product this small means sine 0

// The line meet takes a slope as vertical when it is 1e9 or more, or when it
// is exactly the vertical code that the line builders write. Genuine slopes
// (the segment meet passes up to about 2e6) are met as slopes: a slope
// computed as dy / dx is never exactly 1000001 in practice.
bool meet_vertical(f64 k) { return k >= kMeetVerticalSlope || k == kVerticalSlope; }
}  // namespace

void PLN_LINE_KB(f64 x1, f64 y1, f64 x2, f64 y2, f64& k, f64& b) {
  if (std::fabs(x2 - x1) < kVerticalDx) {
    k = kVerticalSlope;
    b = x1 < x2 ? x1 : x2;
    return;
  }
  k = (y2 - y1) / (x2 - x1);
  b = y1 - k * x1;
}

void PLN_LINE_ABC(f64 x1, f64 y1, f64 x2, f64 y2, f64& a, f64& b, f64& c) {
  // Scaled by the larger coordinate difference (at least 1); (a, b) points to
  // the right of P1 -> P2.
  f64 m = std::fabs(y2 - y1);
  const f64 mx = std::fabs(x1 - x2);
  if (mx > m) m = mx;
  if (m < 1.0) m = 1.0;
  a = (y2 - y1) / m;
  b = (x1 - x2) / m;
  c = -y1 * b - x1 * a;
}

void LNX_LINE_COEFFS(f64 x1, f64 y1, f64 x2, f64 y2, f64& a, f64& b, f64& c) {
  // Unscaled; (a, b) points to the left of P1 -> P2.
  a = y1 - y2;
  b = x2 - x1;
  c = x1 * y2 - x2 * y1;
}

void PLN_KB_TO_ABC(f64& a, f64& b, f64& c, f64 k, f64 b0) {
  if (k > kSteepKB) {
    a = 1.0;
    b = 0.0;
    c = -b0;
    return;
  }
  a = k;
  b = -1.0;
  c = b0;
}

void PLN_ABC_TO_KB(f64 a, f64 b, f64 c, f64& k, f64& b0) {
  if (std::fabs(b) < kVerticalB) {
    k = kVerticalSlope;
    b0 = -c / a;
    return;
  }
  k = -a / b;
  b0 = -c / b;
}

void PLN_KB_THROUGH(f64 px, f64 py, f64& k, f64& b) {
  if (k > kSteepKB) {
    k = kVerticalSlope;
    b = px;
    return;
  }
  b = py - k * px;
}

void PLN_KB_PERP(f64 k, f64 px, f64 py, f64& kp, f64& bp) {
  if (k > kSteepKB) {
    kp = 0.0;
    bp = py;
    return;
  }
  kp = std::fabs(k) < kFlatSlope ? kVerticalSlope : -1.0 / k;
  PLN_KB_THROUGH(px, py, kp, bp);
}

void PLN_PERP_ABC(f64 a, f64 b, f64 c, f64 px, f64 py, f64& ap, f64& bp, f64& cp) {
  f64 k = 0.0;
  f64 b0 = 0.0;
  PLN_ABC_TO_KB(a, b, c, k, b0);
  f64 kp = 0.0;
  f64 bpk = 0.0;
  PLN_KB_PERP(k, px, py, kp, bpk);
  PLN_KB_TO_ABC(ap, bp, cp, kp, bpk);
}

void PLN_LINES_MEET_KB(f64 k1, f64 b1, f64 k2, f64 b2, i32& flag, f64& x, f64& y) {
  const bool v1 = meet_vertical(k1);
  const bool v2 = meet_vertical(k2);
  if (v1 && !v2) {
    flag = 1;
    x = b1;
    y = b2 + k2 * b1;
    return;
  }
  if (v2 && !v1) {
    flag = 1;
    x = b2;
    y = b2 * k1 + b1;
    return;
  }
  if (!v1 && PLN_EQ_TOL(k1, k2, kMeetSlopeTol) == 0) {
    x = (b2 - b1) / (k1 - k2);
    y = x * k1 + b1;
    flag = 1;
    return;
  }
  // Both vertical, or equal slopes: the same line or parallel.
  flag = std::fabs(b2 - b1) < kMeetSlopeTol ? 2 : 0;
}

void PLN_LINES_MEET_ABC(f64 a1, f64 b1, f64 c1, f64 a2, f64 b2, f64 c2, i32& flag, f64& x, f64& y) {
  flag = 0;
  const f64 det = a1 * b2 - b1 * a2;
  if (PLN_EQ_TOL(det, 0.0, kMeetDetTol) == 0) {
    x = (b1 * c2 - b2 * c1) / det;
    y = (a2 * c1 - a1 * c2) / det;
    return;
  }
  // Parallel unless the coefficient triples are proportional. Ratios are
  // formed where the second line's coefficient is not near zero; where it
  // is, the first line's must be near zero too, or the lines differ (two
  // parallel lines, one through the origin, would otherwise pass as one).
  flag = 1;
  const f64 num[3] = {a1, b1, c1};
  const f64 den[3] = {a2, b2, c2};
  f64 ratio[3] = {0.0, 0.0, 0.0};
  i32 n = 0;
  for (i32 i = 0; i < 3; ++i) {
    if (PLN_EQ_TOL(den[i], 0.0, kMeetDetTol) == 0) {
      ratio[n] = num[i] / den[i];
      ++n;
    } else if (PLN_EQ_TOL(num[i], 0.0, kMeetDetTol) == 0) {
      return;
    }
  }
  for (i32 i = 1; i < n; ++i) {
    if (PLN_EQ_TOL(ratio[i], ratio[0], kMeetDetTol) == 0) return;
  }
  flag = 2;
}

void PLN_DIST_TO_ABC(f64 a, f64 b, f64 c, f64 px, f64 py, f64& d) {
  const f64 s = a * a + b * b;
  if (s < kDistDegenerate) {
    d = std::fabs(py);
    return;
  }
  d = std::fabs(a * px + c + b * py) / std::sqrt(s);
}

void PLN_FOOT(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64& fx, f64& fy) {
  // For P1 = P2 there is no line and fx, fy are left as they were.
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(x1, y1, x2, y2, a, b, c);
  f64 ap = 0.0, bp = 0.0, cp = 0.0;
  PLN_PERP_ABC(a, b, c, px, py, ap, bp, cp);
  i32 flag = 0;
  PLN_LINES_MEET_ABC(ap, bp, cp, a, b, c, flag, fx, fy);
}

void PLN_MIRROR(f64 px, f64 py, f64 a, f64 b, f64 c, f64& mx, f64& my) {
  f64 ap = 0.0, bp = 0.0, cp = 0.0;
  PLN_PERP_ABC(a, b, c, px, py, ap, bp, cp);
  // A degenerate line has no foot: P is then its own image.
  f64 fx = px;
  f64 fy = py;
  i32 flag = 0;
  PLN_LINES_MEET_ABC(a, b, c, ap, bp, cp, flag, fx, fy);
  mx = fx + (fx - px);
  my = fy + (fy - py);
}

void PLN_LINES_COS_SIN(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64& c,
                       f64& s) {
  // Normals of both directions, each scaled by the same positive factor as
  // its direction, so their angle is the angle between the directions.
  f64 a1 = 0.0, b1 = 0.0, c1 = 0.0;
  PLN_LINE_ABC(x1, y1, x2, y2, a1, b1, c1);
  f64 a2 = 0.0, b2 = 0.0, c2 = 0.0;
  PLN_LINE_ABC(x3, y3, x4, y4, a2, b2, c2);
  const f64 f = std::sqrt((a1 * a1 + b1 * b1) * (a2 * a2 + b2 * b2));
  c = (a1 * a2 + b1 * b2) / f;
  const f64 k = a1 * b2 - b1 * a2;
  s = PLN_EQ_TOL(k, 0.0, kCrossZero) ? 0.0 : k / f;
}

f64 PLN_LINES_ANGLE(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3) {
  f64 c = 0.0, s = 0.0;
  PLN_LINES_COS_SIN(x1, y1, x2, y2, x1, y1, x3, y3, c, s);
  return PLN_ANGLE_COS_SIN(c, s);
}

f64 PLN_LINES_ANGLE_DEG(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3) {
  f64 c = 0.0, s = 0.0;
  PLN_LINES_COS_SIN(x1, y1, x2, y2, x1, y1, x3, y3, c, s);
  return PLN_ANGLE_COS_SIN_DEG(c, s);
}

}  // namespace tarvik
