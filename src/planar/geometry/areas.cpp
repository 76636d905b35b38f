// Signed areas, planes through three 3-D points, heights on planes and
// triangles, interior angles of a plane triangle, and the removal of deleted
// triangles from a triangle table.
//
// A positive signed area means counter-clockwise with x to the right and y
// up; this fixes the orientation convention of the whole library.
#include "planar/geometry/areas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "planar/planar.hpp"

namespace tarvik {

namespace {
// Below this |c| a plane is seen edge-on in plan (single precision).
constexpr f64 kEdgeOnTol = kTol1e6f;
// Area below which a triangle counts as degenerate, and the tolerance of the
// circumcentre and box tests of the angle routine (single precision).
constexpr f64 kAngleTol = kTol1e3f;
}  // namespace

f64 PLN_POLY_AREA_XY(const f64* xy, i32 n) {
  if (n < 1) return 0.0;  // no points: nothing to read
  const Mat<const f64> p(xy, 2, n);
  // Heights are taken from the first vertex, which keeps the sum accurate
  // far from the origin.
  const f64 x1 = p(1, 1), y1 = p(2, 1);
  f64 sum = 0.0;
  for (i32 i = 1; i < n; ++i) sum += (p(1, i) - p(1, i + 1)) * (p(2, i) + p(2, i + 1) - 2.0 * y1);
  sum += (p(1, n) - x1) * (p(2, n) - y1);  // closing side back to the first vertex
  return 0.5 * sum;
}

f64 PLN_TRI_AREA(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3) {
  const f64 w[6] = {x1, y1, x2, y2, x3, y3};
  return PLN_POLY_AREA_XY(w, 3);
}

f64 PLN_TRI_AREA_TABLE(const f64* P, i32 n, i32 ix, i32 iy, i32 i1, i32 i2, i32 i3) {
  const Mat<const f64> p(P, n, INT32_MAX);
  const f64 w[6] = {p(ix, i1), p(iy, i1), p(ix, i2), p(iy, i2), p(ix, i3), p(iy, i3)};
  return PLN_POLY_AREA_XY(w, 3);
}

void PLN_PLANE_3PT(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3, f64& a,
                   f64& b, f64& c, f64& d) {
  a = (y2 - y1) * (z3 - z1) - (y3 - y1) * (z2 - z1);
  b = (z2 - z1) * (x3 - x1) - (z3 - z1) * (x2 - x1);
  c = (y3 - y1) * (x2 - x1) - (y2 - y1) * (x3 - x1);
  d = -a * x1 - b * y1 - c * z1;
}

// The three points must not be collinear (the normal would be zero).
void TRI3_PLANE(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3, f64& a,
                f64& b, f64& c, f64& d) {
  PLN_PLANE_3PT(x1, y1, z1, x2, y2, z2, x3, y3, z3, a, b, c, d);  // d is rewritten below
  const f64 u = std::max(std::max(std::fabs(a), std::fabs(b)), std::fabs(c));
  a = a / u;
  b = b / u;
  c = c / u;
  d = -a * x1 - b * y1 - c * z1;
}

// Height of the plane at (x, y); c = 0 (a vertical plane) is not guarded.
f64 PLN_PLANE_Z(f64 a, f64 b, f64 c, f64 d, f64 x, f64 y) { return (-a * x - d - b * y) / c; }

f64 PLN_TRI_PLANE_Z(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3, f64 px,
                    f64 py) {
  f64 a = 0.0, b = 0.0, c = 0.0, d = 0.0;
  PLN_PLANE_3PT(x1, y1, z1, x2, y2, z2, x3, y3, z3, a, b, c, d);
  if (std::fabs(c) >= kEdgeOnTol) return PLN_PLANE_Z(a, b, c, d, px, py);
  // Edge-on in plan: interpolate along the longest side in plan.
  const f64 f = PLN_DIST2(x1, y1, x2, y2);
  const f64 g = PLN_DIST2(x2, y2, x3, y3);
  const f64 h = PLN_DIST2(x3, y3, x1, y1);
  const f64 longest = std::max(std::max(f, g), h);
  if (f == longest) return PLN_INTERP_ON_SEG(x1, y1, z1, x2, y2, z2, px, py);
  if (g == longest) return PLN_INTERP_ON_SEG(x2, y2, z2, x3, y3, z3, px, py);
  return PLN_INTERP_ON_SEG(x3, y3, z3, x1, y1, z1, px, py);
}

void PLN_TRI_ANGLES_DEG(f64 x1, f64 y1, f64& A1, f64 x2, f64 y2, f64& A2, f64 x3, f64 y3, f64& A3) {
  // Work table of the three points, one (x, y) column each.
  f64 w[6] = {x1, y1, x2, y2, x3, y3};
  const Mat<f64> q(w, 2, 3);
  const f64 s = PLN_TRI_AREA(x1, y1, x2, y2, x3, y3);

  if (PLN_EQ_TOL(s, 0.0, kAngleTol)) {
    // Degenerate: decided by which point lies between the two others.
    switch (PLN_BBOX_TEST(x1, y1, x3, y3, x2, y2, kAngleTol)) {
      case 3:  // P2 is P1
        A1 = 90.0, A2 = 0.0, A3 = 90.0;
        return;
      case 4:  // P2 is P3
        A1 = 0.0, A2 = 90.0, A3 = 90.0;
        return;
      case 2:  // P2 between P1 and P3
        A1 = 0.0, A2 = 180.0, A3 = 0.0;
        return;
      default:
        if (PLN_BBOX_TEST(x1, y1, x2, y2, x3, y3, kAngleTol) == 2) {  // P3 between
          A1 = 0.0, A2 = 0.0, A3 = 180.0;
        } else {  // P1 between
          A1 = 180.0, A2 = 0.0, A3 = 0.0;
        }
        return;
    }
  }

  // Run the work table counter-clockwise.
  const bool swapped = s < 0.0;
  if (swapped) {
    std::swap(q(1, 2), q(1, 3));
    std::swap(q(2, 2), q(2, 3));
  }
  f64 cx = 0.0, cy = 0.0;
  PLN_CIRCUMCENTRE(x1, y1, x2, y2, x3, y3, cx, cy, kAngleTol);
  // Inscribed angles: half the central angle over the opposite side.
  A1 = 0.5 * PLN_LINES_ANGLE_DEG(cx, cy, q(1, 2), q(2, 2), q(1, 3), q(2, 3));
  const f64 central = PLN_LINES_ANGLE_DEG(cx, cy, q(1, 3), q(2, 3), x1, y1);
  const f64 at_q2 = 0.5 * central;
  const f64 at_q3 = 180.0 - A1 - 0.5 * central;
  A2 = swapped ? at_q3 : at_q2;
  A3 = swapped ? at_q2 : at_q3;
}

void TIN_DROP_DELETED(i32* T, i32& ntri) {
  if (ntri <= 0) return;
  const Mat<i32> t(T, 3, ntri);
  i32 j = 1;
  while (j <= ntri) {
    if (t(1, j) < 0 || t(2, j) < 0 || t(3, j) < 0) {
      // The last triangle fills the hole and is examined in its turn.
      for (i32 r = 1; r <= 3; ++r) t(r, j) = t(r, ntri);
      --ntri;
    } else {
      ++j;
    }
  }
}

}  // namespace tarvik
