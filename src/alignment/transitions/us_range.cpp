// The length window's pieces of the U and S connections: routes laid
// forward from given clothoid lengths, the centre distances of the shortest
// and longest routes, and the halving for one end of the window.
#include "alignment/transitions/us_range.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/chain.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

using detail::Element;
using detail::put;

constexpr f64 kStraightRadius = 1e20;   // the straight end of a length bound
constexpr f64 kLineSpan = 1000.0;       // second point of the forward frame's line
constexpr f64 kEdgeLineX = 500.0;       // the range construction's line (0, 0) -> (500, 0)
constexpr f64 kPickTol = f32(0.1f);     // centre distance match of an end search
constexpr f64 kPickMargin = f32(0.1f);  // length margin of an end found by halving
constexpr i32 kMaxHalvings = 200;       // bound of the end search

// sgn2 = +1: the U route (clothoid 2 clockwise), -1: the S route.
i32 forward(f64 cx, f64 cy, f64 R1, f64 L1, f64 L2, f64 T, f64 R2, f64 sgn2, Element& e1,
            Element& e2, f64& c2x, f64& c2y) {
  // A horizontal line 2 R1 above the centre; clothoid 1 is laid on it from
  // its second point towards the first and moved onto the circle, so that,
  // described from its circle end, it leaves the circle clockwise and ends
  // on the line at S heading +x. Q lies kLineSpan behind S.
  const f64 px1 = cx, py1 = cy + 2.0 * R1, px2 = cx + kLineSpan, py2 = cy + 2.0 * R1;
  f64 nx = 0.0, ny = 0.0, p = 0.0, n = 0.0, qx = 0.0, qy = 0.0, sx = 0.0, sy = 0.0;
  if (ELM_CLOTHOID_AT_RADIUS(cx, cy, L1, R1, px1, py1, px2, py2, nx, ny, p, n, e1.r1, e1.r2, e1.l,
                             e1.x, e1.y, e1.dx, e1.dy, qx, qy, sx, sy) != 0) {
    return 1;
  }
  f64 ex = 0.0, ey = 0.0;
  CLO_END_POINT(e1.r1, e1.r2, e1.l, e1.x, e1.y, e1.x + e1.dx, e1.y + e1.dy, 0.0, ex, ey);
  const f64 bx = ex + T, by = ey;
  return CLO_BY_LENGTH_RADIUS(qx, qy, sx, sy, bx, by, L2, sgn2 * R2, c2x, c2y, nx, ny, p, n, e2.r1,
                              e2.r2, e2.l, e2.x, e2.y, e2.dx, e2.dy);
}

i32 range_edge(f64 x1, f64 y1, f64 x2, f64 y2, f64 R1, f64 R2, f64 L1, f64 L2, f64 T, f64 sgn2,
               f64& c1x, f64& c1y, f64& c2x, f64& c2y, Element& e1, Element& e2) {
  // Clothoid 1 laid backwards from P1 (towards P2's far side) into -R1 and
  // then reversed: it leaves circle 1 clockwise and ends at P1 heading
  // towards P2.
  Element b;
  f64 cx = 0.0, cy = 0.0, nx = 0.0, ny = 0.0, p = 0.0, n = 0.0;
  if (CLO_BY_LENGTH_RADIUS(x2, y2, x1, y1, x1, y1, L1, -R1, cx, cy, nx, ny, p, n, b.r1, b.r2, b.l,
                           b.x, b.y, b.dx, b.dy) != 0) {
    return 1;
  }
  Element r;
  f64 d = 0.0;
  CLO_REVERSE(b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy, 0.0, r.r1, r.r2, r.l, r.x, r.y, r.dx, r.dy, d);
  f64 sx = x1, sy = y1;
  if (T > 0.0) PLN_POINT_ALONG(x1, y1, x2, y2, T, sx, sy);
  Element f;
  f64 ex = 0.0, ey = 0.0;
  if (CLO_BY_LENGTH_RADIUS(x1, y1, x2, y2, sx, sy, L2, sgn2 * R2, ex, ey, nx, ny, p, n, f.r1, f.r2,
                           f.l, f.x, f.y, f.dx, f.dy) != 0) {
    return 1;
  }
  c1x = cx;
  c1y = cy;
  c2x = ex;
  c2y = ey;
  e1 = r;
  e2 = f;
  return 0;
}

i32 l1_range(f64 R1, f64 R2, f64 T, f64 sgn2, f64& dmin, f64& dmax, f64& LMIN1, f64& LMAX1,
             f64& LMIN2, f64& LMAX2) {
  f64 lmin1 = 0.0, lmax1 = 0.0, lmin2 = 0.0, lmax2 = 0.0;
  ELM_CLOTHOID_LENGTH_BOUNDS(kStraightRadius, R1, lmin1, lmax1);
  ELM_CLOTHOID_LENGTH_BOUNDS(kStraightRadius, R2, lmin2, lmax2);
  // Lengths of at least the shortest: a radius near or above the bounds'
  // cap of 1e5 leaves no admissible length.
  if (!(lmin1 < lmax1) || !(lmin2 < lmax2)) return usw::kNoLengths;
  f64 c1x = 0.0, c1y = 0.0, c2x = 0.0, c2y = 0.0, d1x = 0.0, d1y = 0.0, d2x = 0.0, d2y = 0.0;
  Element e1, e2;
  if (range_edge(0.0, 0.0, kEdgeLineX, 0.0, R1, R2, lmin1, lmin2, T, sgn2, c1x, c1y, c2x, c2y, e1,
                 e2) != 0 ||
      range_edge(0.0, 0.0, kEdgeLineX, 0.0, R1, R2, lmax1, lmax2, T, sgn2, d1x, d1y, d2x, d2y, e1,
                 e2) != 0) {
    return usw::kNoLengths;
  }
  dmin = PLN_DIST(c1x, c1y, c2x, c2y);
  dmax = PLN_DIST(d1x, d1y, d2x, d2y);
  LMIN1 = lmin1;
  LMAX1 = lmax1;
  LMIN2 = lmin2;
  LMAX2 = lmax2;
  return 0;
}

i32 l1_pick(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 T, f64 lo1, f64 hi1, f64 lo2,
            f64 hi2, f64 sgn2, f64& L1, f64& L2) {
  const f64 d12 = PLN_DIST(x1, y1, x2, y2);
  Element e1, e2;
  // Centre distance of the route (a, b) laid from the own circle; false when
  // clothoid 2 cannot be laid.
  auto trial = [&](f64 a, f64 b, f64& D) {
    f64 cx = 0.0, cy = 0.0;
    if (forward(x1, y1, R1, a, b, T, R2, sgn2, e1, e2, cx, cy) != 0) return false;
    D = PLN_DIST(x1, y1, cx, cy);
    return true;
  };
  f64 D = 0.0;
  if (!trial(lo1, hi2, D)) return usw::kSearchFailed;
  if (D == d12) {
    L1 = lo1;
    L2 = hi2;
    return 0;
  }
  // Too short: lengthen the own clothoid; too far: shorten the other one.
  const bool own = D < d12;
  f64 lo = own ? lo1 : lo2, hi = own ? hi1 : hi2;
  for (i32 it = 0; it < kMaxHalvings; ++it) {
    const f64 m = (lo + hi) / 2.0;
    if (!(lo < m && m < hi)) break;  // the bracket has closed
    if (!(own ? trial(m, hi2, D) : trial(lo1, m, D))) return usw::kSearchFailed;
    if (std::fabs(D - d12) < kPickTol) {
      L1 = own ? e1.l + kPickMargin : lo1;
      L2 = own ? hi2 : e2.l - kPickMargin;
      return 0;
    }
    if (D < d12) {
      lo = m;
    } else {
      hi = m;
    }
  }
  return usw::kSearchFailed;
}

}  // namespace

i32 SUC_U_FORWARD(f64 cx, f64 cy, f64 R1, f64 L1, f64 L2, f64 T, f64 R2, f64& E1R1, f64& E1R2,
                  f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2,
                  f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& c2x, f64& c2y) {
  Element e1, e2;
  f64 x = c2x, y = c2y;
  const i32 st = forward(cx, cy, R1, L1, L2, T, R2, 1.0, e1, e2, x, y);
  if (st != 0) return st;
  put(e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  c2x = x;
  c2y = y;
  return 0;
}

i32 SUC_S_FORWARD(f64 cx, f64 cy, f64 R1, f64 L1, f64 L2, f64 T, f64 R2, f64& E1R1, f64& E1R2,
                  f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2,
                  f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& c2x, f64& c2y) {
  Element e1, e2;
  f64 x = c2x, y = c2y;
  const i32 st = forward(cx, cy, R1, L1, L2, T, R2, -1.0, e1, e2, x, y);
  if (st != 0) return st;
  put(e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  c2x = x;
  c2y = y;
  return 0;
}

i32 SUC_U_RANGE_EDGE(f64 x1, f64 y1, f64 x2, f64 y2, f64 R1, f64 R2, f64 L1, f64 L2, f64 T,
                     f64& c1x, f64& c1y, f64& c2x, f64& c2y, f64& E1R1, f64& E1R2, f64& E1L,
                     f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
                     f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Element e1, e2;
  const i32 st = range_edge(x1, y1, x2, y2, R1, R2, L1, L2, T, 1.0, c1x, c1y, c2x, c2y, e1, e2);
  if (st != 0) return st;
  put(e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

i32 SUC_S_RANGE_EDGE(f64 x1, f64 y1, f64 x2, f64 y2, f64 R1, f64 R2, f64 L1, f64 L2, f64 T,
                     f64& c1x, f64& c1y, f64& c2x, f64& c2y, f64& E1R1, f64& E1R2, f64& E1L,
                     f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
                     f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Element e1, e2;
  const i32 st = range_edge(x1, y1, x2, y2, R1, R2, L1, L2, T, -1.0, c1x, c1y, c2x, c2y, e1, e2);
  if (st != 0) return st;
  put(e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

i32 SUC_U_L1_RANGE(f64 R1, f64 R2, f64 T, f64& dmin, f64& dmax, f64& LMIN1, f64& LMAX1, f64& LMIN2,
                   f64& LMAX2) {
  return l1_range(R1, R2, T, 1.0, dmin, dmax, LMIN1, LMAX1, LMIN2, LMAX2);
}

i32 SUC_S_L1_RANGE(f64 R1, f64 R2, f64 T, f64& dmin, f64& dmax, f64& LMIN1, f64& LMAX1, f64& LMIN2,
                   f64& LMAX2) {
  return l1_range(R1, R2, T, -1.0, dmin, dmax, LMIN1, LMAX1, LMIN2, LMAX2);
}

i32 SUC_U_L1_PICK(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 T, f64 lo1, f64 hi1, f64 lo2,
                  f64 hi2, f64& L1, f64& L2) {
  return l1_pick(x1, y1, R1, x2, y2, R2, T, lo1, hi1, lo2, hi2, 1.0, L1, L2);
}

i32 SUC_S_L1_PICK(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 T, f64 lo1, f64 hi1, f64 lo2,
                  f64 hi2, f64& L1, f64& L2) {
  return l1_pick(x1, y1, R1, x2, y2, R2, T, lo1, hi1, lo2, hi2, -1.0, L1, L2);
}

}  // namespace tarvik
