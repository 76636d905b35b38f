// How two plane segments meet: apart, crossing, sharing an end, touching, or
// on one common line.
#include "planar/geometry/segmeet.hpp"

#include <cmath>

#include "planar/planar.hpp"

namespace tarvik {

namespace {

// A segment whose x extent is below this fraction of its length is worked in
// the general line form: its slope would be too steep to trust (exact double).
constexpr f64 kNearVerticalRatio = 5e-7;

// Differences whose squares would overflow (beyond about 1e154) are scaled
// by this power of two (exact) before they are squared.
constexpr f64 kHugeScale = 0x1p-600;

bool near_vertical(f64 x1, f64 y1, f64 x2, f64 y2) {
  const f64 len = PLN_DIST(x1, y1, x2, y2);
  // A zero-length segment has no direction; it stays on the slope path,
  // whose end and touching tests answer for a single point.
  if (!(len > 0.0)) return false;
  if (std::isinf(len)) {
    // The squares overflowed, not the segment: its ratio from the scaled
    // sides, else a long level segment would count as vertical (ratio 0).
    const f64 dx = std::fabs(x1 - x2) * kHugeScale, dy = std::fabs(y1 - y2) * kHugeScale;
    return dx / std::sqrt(dx * dx + dy * dy) < kNearVerticalRatio;
  }
  return std::fabs(x1 - x2) / len < kNearVerticalRatio;
}

// X on the closed disc over P1P2 as diameter: |P1P2|^2 >= |XP1|^2 + |XP2|^2.
// Where |P1P2|^2 overflows, the same test on the differences scaled by
// kHugeScale (otherwise every point would pass).
bool on_disc(f64 x1, f64 y1, f64 x2, f64 y2, f64 x, f64 y) {
  const f64 d12 = PLN_DIST2(x1, y1, x2, y2);
  if (!std::isinf(d12)) return d12 >= PLN_DIST2(x, y, x1, y1) + PLN_DIST2(x, y, x2, y2);
  auto d2 = [](f64 xa, f64 ya, f64 xb, f64 yb) {
    const f64 dx = (xa - xb) * kHugeScale, dy = (ya - yb) * kHugeScale;
    return dx * dx + dy * dy;
  };
  return d2(x1, y1, x2, y2) >= d2(x, y, x1, y1) + d2(x, y, x2, y2);
}

// Shared ends first, then an end lying on the other segment. Returns true and
// sets code and the point when one holds. off[0..3]: P1 (P2) is known not
// to lie on segment 2, P3 (P4) not on segment 1, by PLN_POINT_ON_SEG (the
// caller's side tests asked it already), so it is not asked again.
bool ends_meet(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 tol, i32& code,
               f64& x, f64& y, const bool* off = nullptr) {
  const bool none[4] = {false, false, false, false};
  if (off == nullptr) off = none;
  auto set = [&](i32 c, f64 px, f64 py) {
    code = c;
    x = px;
    y = py;
    return true;
  };
  if (PLN_SAME_POINT(x1, y1, x3, y3, tol, tol)) return set(13, x1, y1);
  if (PLN_SAME_POINT(x1, y1, x4, y4, tol, tol)) return set(14, x1, y1);
  if (PLN_SAME_POINT(x2, y2, x3, y3, tol, tol)) return set(23, x2, y2);
  if (PLN_SAME_POINT(x2, y2, x4, y4, tol, tol)) return set(24, x2, y2);
  if (!off[0] && PLN_POINT_ON_SEG(x1, y1, x3, y3, x4, y4, tol)) return set(1, x1, y1);
  if (!off[1] && PLN_POINT_ON_SEG(x2, y2, x3, y3, x4, y4, tol)) return set(2, x2, y2);
  if (!off[2] && PLN_POINT_ON_SEG(x3, y3, x1, y1, x2, y2, tol)) return set(3, x3, y3);
  if (!off[3] && PLN_POINT_ON_SEG(x4, y4, x1, y1, x2, y2, tol)) return set(4, x4, y4);
  return false;
}

// The intercept of the line y = k x + b through (xa, ya) (a vertical line:
// k the vertical code, b its x) in the frame of (x0, y0).
f64 intercept_about(f64 k, f64 b, f64 xa, f64 ya, f64 x0, f64 y0) {
  if (k == kVerticalSlope) return b - x0;
  return (ya - y0) - k * (xa - x0);
}

}  // namespace

void OVL_SEG_SEG(f64 x1, f64 y1, f64 x2, f64 y2, f64 k1, f64 b1, f64 x3, f64 y3, f64 x4, f64 y4,
                 f64 k2, f64 b2, f64 tol, i32& code, f64& x, f64& y) {
  // Box rejection against segment 2's box grown by twice the tolerance.
  const f64 g = 2.0 * tol;
  const f64 xlo = std::fmin(x3, x4) - g;
  const f64 xhi = std::fmax(x3, x4) + g;
  const f64 ylo = std::fmin(y3, y4) - g;
  const f64 yhi = std::fmax(y3, y4) + g;
  if ((x1 < xlo && x2 < xlo) || (x1 > xhi && x2 > xhi) || (y1 < ylo && y2 < ylo) ||
      (y1 > yhi && y2 > yhi)) {
    code = 0;
    return;
  }

  // Segment 2 wholly on one side of segment 1, or both on one line.
  const i32 s3 = PLN_SIDE_OF_SEG(x1, y1, x2, y2, k1, b1, x3, y3, tol);
  const i32 s4 = PLN_SIDE_OF_SEG(x1, y1, x2, y2, k1, b1, x4, y4, tol);
  if ((s3 == 1 && s4 == 1) || (s3 == 0 && s4 == 0)) {
    code = 0;
    return;
  }
  if (s3 == 2 && s4 == 2) {
    code = -1;
    return;
  }
  // Both ends of segment 1 on segment 2 or its line (P2 asked only with P1
  // on). The side test answers 2 whenever PLN_POINT_ON_SEG puts the point on
  // the segment (its first question): an end it answered 0 or 1 for is not
  // on the other segment, which the ends' test below then does not ask again.
  const i32 t1 = PLN_SIDE_OF_SEG(x3, y3, x4, y4, k2, b2, x1, y1, tol);
  const i32 t2 = t1 == 2 ? PLN_SIDE_OF_SEG(x3, y3, x4, y4, k2, b2, x2, y2, tol) : -1;
  if (t1 == 2 && t2 == 2) {
    code = -1;
    return;
  }
  const bool off[4] = {t1 != 2, t2 == 0 || t2 == 1, s3 != 2, s4 != 2};

  if (near_vertical(x1, y1, x2, y2) || near_vertical(x3, y3, x4, y4)) {
    OVL_NEAR_VERTICAL(x1, y1, x2, y2, x3, y3, x4, y4, tol, code, x, y);
    return;
  }

  // The meeting point in the frame of the first end: intercepts on absolute
  // coordinates carry the slope times the coordinates, and at national-grid
  // coordinates their rounding would move the point.
  f64 xl = 0.0, yl = 0.0;
  PLN_LINES_MEET_KB(k1, intercept_about(k1, b1, x1, y1, x1, y1), k2,
                    intercept_about(k2, b2, x3, y3, x1, y1), code, xl, yl);
  if (code == 0) return;
  if (code == 2) {
    code = -1;
    return;
  }
  x = x1 + xl;
  y = y1 + yl;

  if (ends_meet(x1, y1, x2, y2, x3, y3, x4, y4, tol, code, x, y, off)) return;

  // A proper crossing: the meeting point lies in both grown boxes.
  code = 0;
  if (PLN_BBOX_TEST(x1, y1, x2, y2, x, y, tol) == 2 &&
      PLN_BBOX_TEST(x3, y3, x4, y4, x, y, tol) == 2)
    code = 10;
}

void OVL_NEAR_VERTICAL(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 tol,
                       i32& code, f64& x, f64& y) {
  // The lines in the frame of the first end (their constants would carry
  // the coordinates' size), the meeting point moved back.
  f64 a1 = 0.0, b1 = 0.0, c1 = 0.0, a2 = 0.0, b2 = 0.0, c2 = 0.0;
  PLN_LINE_ABC(0.0, 0.0, x2 - x1, y2 - y1, a1, b1, c1);
  PLN_LINE_ABC(x3 - x1, y3 - y1, x4 - x1, y4 - y1, a2, b2, c2);
  f64 xl = 0.0, yl = 0.0;
  PLN_LINES_MEET_ABC(a1, b1, c1, a2, b2, c2, code, xl, yl);
  if (code == 1) {
    code = 0;
    return;
  }
  if (code == 2) {
    code = -1;
    return;
  }
  x = x1 + xl;
  y = y1 + yl;

  if (ends_meet(x1, y1, x2, y2, x3, y3, x4, y4, tol, code, x, y)) return;

  // X lies between the ends of a segment when it is on the closed disc over
  // that segment as diameter.
  code = 0;
  if (on_disc(x1, y1, x2, y2, x, y) && on_disc(x3, y3, x4, y4, x, y)) code = 10;
}

}  // namespace tarvik
