// The egg clothoid between two nested circles written as points: a
// reference clothoid of parameter 30 is solved for the ratio of the radii
// and the centre distance over the larger radius, its piece between the two
// radii is carried onto the real circles (mirrored, so that it leaves the
// big circle turning clockwise) and sampled, and the whole figure is
// mirrored in the line of the centres as the second solution.
#include "alignment/tangent/clothoid/nested.hpp"

#include <cmath>
#include <utility>

#include "alignment/tangent/clothoid/march.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kRefA = 30.0;         // reference clothoid of the egg
constexpr f64 kStep = f32(0.001f);  // marching step on it
constexpr f64 kRatioTol = f32(0.001f);
constexpr i32 kRatioMaxSteps = 1000000;
constexpr i32 kFarWinding = 6;

}  // namespace

void CLO_SOLVE_RATIO(f64 t, f64& q, i32& flag) {
  f64 z[9] = {};
  f64 h = 0.0, scale = 0.0, smax = 0.0, lmax = 0.0;
  CLO_FRESNEL_SETUP(kRefA, z[0], z[1], z[2], z[3], z[4], kStep, h, scale, z[5], z[6], z[7], z[8],
                    kFarWinding, smax, lmax);
  f64 s = smax, x = 0.0, y = 0.0, xp = 0.0, yp = 0.0;
  CLO_XY_SERIES(kRefA, s, x, y);
  CLO_STEP_BACK(kRefA, s, kStep, xp, yp, x, y, flag);
  if (flag != 0) return;
  // The centre of curvature one step inside the far end, left of the chord
  // towards it.
  const f64 rend = kRefA * kRefA / s;
  f64 cex = x, cey = y;
  PLN_OFFSET_LEFT(x, y, xp, yp, rend, cex, cey);
  for (i32 i = 0; i < kRatioMaxSteps; ++i) {
    CLO_STEP_BACK(kRefA, s, kStep, xp, yp, x, y, flag);
    if (flag != 0) return;
    const f64 rs = kRefA * kRefA / s;
    if (std::fabs(rs / rend - t) < kRatioTol) {
      f64 csx = x, csy = y;
      PLN_OFFSET_LEFT(x, y, xp, yp, rs, csx, csy);
      q = PLN_DIST(cex, cey, csx, csy) / rs;
      flag = 0;
      return;
    }
  }
  flag = 1;
}

i32 CLO_PLACE_BETWEEN_CIRCLES(f64 P1x, f64 P1y, f64 P2x, f64 P2y, f64 P3x, f64 P3y, f64 spacing,
                              f64* table, i32& count, i32 capacity, f64 A, f64 Ox, f64 Oy, f64 Px,
                              f64 Py, f64 Vx, f64 Vy, f64& L1, f64& L2, f64& Sx, f64& Sy, f64& Ex,
                              f64& Ey, f64& Aout, f64& l1, f64& l2) {
  f64 k1x = P1x, k1y = P1y, k2x = P2x, k2y = P2y;
  f64 a1 = 0.0, a2 = 0.0, a3 = 0.0;
  PLN_TRI_ANGLES_DEG(P1x, P1y, a1, P2x, P2y, a2, P3x, P3y, a3);
  const bool swapped = a1 > a2;
  if (swapped) {
    std::swap(k1x, k2x);
    std::swap(k1y, k2y);
  }
  const f64 u = PLN_DIST(k1x, k1y, k2x, k2y) / PLN_DIST(Ox, Oy, Px, Py);
  f64 m[6] = {};
  i32 singular = 0;
  LIN_AFFINE_FROM_3PT(Ox, Oy, Px, Py, Vx, Vy, k1x, k1y, k2x, k2y, P3x, P3y, m[0], m[1], m[2], m[3],
                      m[4], m[5], singular);
  f64 s1 = L1, s2 = L2, sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
  i32 overflow = 0;
  CLO_OUTPUT_POINTS(A, s1, s2, kStep, m[0], m[1], m[2], m[3], m[4], m[5], spacing, table, count,
                    capacity, overflow, k1x, k1y, k2x, k2y, sx, sy, ex, ey);
  if (overflow != 0) return 1;
  if (swapped) {
    CLO_REVERSE_ROWS(table, 2, 1, count);
    std::swap(sx, ex);
    std::swap(sy, ey);
    std::swap(s1, s2);
  }
  Sx = sx;
  Sy = sy;
  Ex = ex;
  Ey = ey;
  l1 = s1;
  l2 = s2;
  L1 = s1 * u;
  L2 = s2 * u;
  Aout = A * u;
  return 0;
}

i32 CLO_BETWEEN_CIRCLES(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 STEP, f64& DMAX,
                        f64& DMIN, f64& A, f64& S1, f64& S2, f64* PTS, f64* PTSM, i32& N, i32 CAP,
                        f64& T1X, f64& T1Y, f64& T2X, f64& T2Y, f64& T1MX, f64& T1MY, f64& T2MX,
                        f64& T2MY) {
  // The big circle first; when circle 1 is the small one everything is
  // reversed at the end so as to run from circle 1 to circle 2.
  const bool big2 = R2 > R1;
  const f64 bx = big2 ? X2 : X1, by = big2 ? Y2 : Y1, rbig = big2 ? R2 : R1;
  const f64 sx = big2 ? X1 : X2, sy = big2 ? Y1 : Y2, rsmall = big2 ? R1 : R2;
  const f64 k = rbig / rsmall;
  f64 q = 0.0;
  i32 flag = 1;
  CLO_SOLVE_RATIO(k, q, flag);
  const f64 dmax = (1.0 - 1.0 / k) * rbig;
  // Without a ratio the window is empty.
  const f64 dmin = flag == 0 ? q * rbig : dmax;
  DMAX = dmax;
  DMIN = dmin;
  const f64 d = PLN_DIST(X1, Y1, X2, Y2);
  if (!(dmin < d && d < dmax) || flag == 1) return 1;

  // The reference piece between the radii, and its mirror image carried
  // onto the circles: K1 on the big circle, K0 on the small one, I where
  // their tangents meet.
  f64 m1x = 0.0, m1y = 0.0, p1x = 0.0, p1y = 0.0, m0x = 0.0, m0y = 0.0, p0x = 0.0, p0y = 0.0;
  f64 s1 = 0.0, s0 = 0.0, c1x = 0.0, c1y = 0.0, c2x = 0.0, c2y = 0.0, tx = 0.0, ty = 0.0;
  CLO_BY_FRESNEL(kRefA, k, d / rbig, m1x, m1y, p1x, p1y, m0x, m0y, p0x, p0y, s1, s0, c1x, c1y, c2x,
                 c2y, tx, ty);
  f64 k1x = 0.0, k1y = 0.0, b1x = 0.0, b1y = 0.0, k0x = 0.0, k0y = 0.0, a0x = 0.0, a0y = 0.0;
  f64 ix = 0.0, iy = 0.0;
  PLN_CORNER_OFFSETS(bx, by, rbig, sx, sy, rsmall, m1x, m1y, p1x, p1y, m0x, m0y, p0x, p0y, k1x, k1y,
                     b1x, b1y, k0x, k0y, a0x, a0y, ix, iy);
  f64 e1x = 0.0, e1y = 0.0, e2x = 0.0, e2y = 0.0, aout = 0.0, l1 = 0.0, l2 = 0.0;
  f64 L1 = s1, L2 = s0;
  const i32 r =
      CLO_PLACE_BETWEEN_CIRCLES(k1x, k1y, k0x, k0y, ix, iy, STEP, PTS, N, CAP, kRefA, p1x, p1y, p0x,
                                p0y, tx, ty, L1, L2, e1x, e1y, e2x, e2y, aout, l1, l2);

  // The mirror images in the line of the centres, also of the rows written
  // before a full table, so that both tables hold N rows.
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(bx, by, sx, sy, a, b, c);
  const i32 n = N < 0 ? 0 : N;
  const Mat<f64> pts(PTS, 2, n), ptsm(PTSM, 2, n);
  for (i32 i = 1; i <= n; ++i) PLN_MIRROR(pts(1, i), pts(2, i), a, b, c, ptsm(1, i), ptsm(2, i));
  if (r != 0) return 2;
  f64 f1x = 0.0, f1y = 0.0, f2x = 0.0, f2y = 0.0;
  PLN_MIRROR(e1x, e1y, a, b, c, f1x, f1y);
  PLN_MIRROR(e2x, e2y, a, b, c, f2x, f2y);
  if (big2) {
    CLO_REVERSE_ROWS(PTS, 2, 1, n);
    CLO_REVERSE_ROWS(PTSM, 2, 1, n);
    std::swap(e1x, e2x);
    std::swap(e1y, e2y);
    std::swap(f1x, f2x);
    std::swap(f1y, f2y);
    std::swap(L1, L2);
  }
  A = aout;
  S1 = L1;
  S2 = L2;
  T1X = e1x;
  T1Y = e1y;
  T2X = e2x;
  T2Y = e2y;
  T1MX = f1x;
  T1MY = f1y;
  T2MX = f2x;
  T2MY = f2y;
  return 0;
}

}  // namespace tarvik
