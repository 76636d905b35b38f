// Regular grids sampled from a TIN.
//
// A grid may be turned: its first axis (u) points in the direction a
// (degrees, counter-clockwise, x right and y up), its second (v) at a + 90.
// A plan point (x, y) has the grid coordinates u = c(x - x0) + s(y - y0),
// v = c(y - y0) - s(x - x0) with c = cos a, s = sin a; node (i, j) lies at
// u = (i - 1) dx, v = (j - 1) dy. Each triangle writes the nodes of its own
// box in the grid frame, so the cost is the number of triangles plus the
// number of covered nodes.
#include "surface/grid.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/mathrt.hpp"
#include "planar/planar.hpp"
#include "surface/surface.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Coverage tolerance of a node against a triangle, in the grid frame.
constexpr f64 kCoverTol = f32(0.001f);  // 0.0010000000474974513

// trunc(v) as an i32, saturated at the ends of the range (NaN gives the
// upper end): node counts and start rows of absurd extents or steps stay
// defined and fail the capacity test instead.
i32 trunc_i32(f64 v) {
  if (!(v < 2147483647.0)) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<i32>(v);
}

// Status of a grid that cannot be sized (a step or an extent unusable).
constexpr i32 kNoSize = 3;

// A step is a finite positive length.
inline bool is_step(f64 d) { return d > 0.0 && d <= std::numeric_limits<f64>::max(); }

// (n - 1) * step for a node count n of any i32 value.
inline f64 last_node(i32 n, f64 step) { return (static_cast<f64>(n) - 1.0) * step; }

}  // namespace

void DEM_GRID_SIZE(f64 x0, f64 y0, f64 x1, f64 y1, f64 a, f64 dx, f64 dy, f64& COS, f64& SIN,
                   i32& nx, i32& ny, i32& STATUS) {
  STATUS = 0;
  f64 c = 0.0, s = 0.0;
  sincos(PLN_DEG_TO_RAD(a), s, c);
  COS = c;
  SIN = s;
  // The counts divide by the steps: a step that is not a finite positive
  // length gives no grid (a negative one would count nodes backwards, a
  // tiny one next to a negative one overflows the product of the counts).
  if (!is_step(dx) || !is_step(dy)) {
    STATUS = kNoSize;
    return;
  }
  f64 ex = 0.0, ey = 0.0;
  PLN_ROT_DIFF(x1, y1, x0, y0, c, s, ex, ey);
  if (ex != ex || ey != ey) {  // a corner or the angle is not a number
    STATUS = kNoSize;
    return;
  }
  if (ex < 0.0 || ey < 0.0) {
    STATUS = 1;
    return;
  }
  // ex / dx + 1.5 >= 1.5 here, so each count is at least 1 (an infinite
  // extent saturates and fails the capacity test).
  nx = trunc_i32(ex / dx + 1.5);
  ny = trunc_i32(ey / dy + 1.5);
}

namespace {

// Quick coverage decision. A node farther than kQuickMargin from the line of
// an edge of a clockwise triangle, on the outer side, is more than twice the
// tolerance from every vertex and edge, and TIN_POINT_IN_TRI answers 0 for
// it; a node farther than that inside every edge line gets a nonzero answer.
// Only nodes near an edge go to the full test. The margin (three times the
// coverage tolerance) exceeds sqrt(2) times the full test's reach of twice
// the tolerance, whose squares round vertices, with room for rounding.
constexpr f64 kQuickMargin = 3.0 * kCoverTol;
// Bound on the rounding of the full test's side products relative to the
// squared coordinate size (120 unit roundoffs): where it could reach the
// margin times the shortest edge, the quick decision is not used.
constexpr f64 kSideRounding = 120.0 * 1.1102230246251565e-16;

// Unit direction of the edge P -> Q and the signed distance of (u, v) from
// its line, positive on the left (outside a clockwise triangle).
struct EdgeLine {
  f64 x, y, ex, ey;
  f64 left_of(f64 u, f64 v) const { return ex * (v - y) - ey * (u - x); }
};

EdgeLine edge_line(f64 x1, f64 y1, f64 x2, f64 y2, f64& len) {
  len = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  return {x1, y1, (x2 - x1) / len, (y2 - y1) / len};
}

template <bool Quick>
void rasterise_triangle(f64 xA, f64 yA, f64 zA, f64 xB, f64 yB, f64 zB, f64 xC, f64 yC, f64 zC,
                        f64 x0, f64 y0, f64 dx, f64 dy, f64* Z, i32 nx, i32 ny, f64 COS, f64 SIN) {
  const f64 K = kCoverTol;
  f64 uA = 0.0, vA = 0.0, uB = 0.0, vB = 0.0, uC = 0.0, vC = 0.0;
  PLN_ROT_DIFF(xA, yA, x0, y0, COS, SIN, uA, vA);
  PLN_ROT_DIFF(xB, yB, x0, y0, COS, SIN, uB, vB);
  PLN_ROT_DIFF(xC, yC, x0, y0, COS, SIN, uC, vC);
  const f64 umin = std::min({uA, uB, uC});
  const f64 umax = std::max({uA, uB, uC});
  const f64 vmin = std::min({vA, vB, vC});
  const f64 vmax = std::max({vA, vB, vC});
  const f64 ulast = last_node(nx, dx);
  const f64 vlast = last_node(ny, dy);
  if (umin - K > ulast + K || vmin - K > vlast + K || -K > umax + K || -K > vmax + K) return;

  // Start one or two nodes early; the tests below skip what does not belong.
  i32 j0 = trunc_i32((vmin - K) / dy - 0.5);
  if (j0 < 1) j0 = 1;
  i32 i0 = trunc_i32((umin - K) / dx - 0.5);
  if (i0 < 1) i0 = 1;

  f64 pa = 0.0, pb = 0.0, pc = 0.0, pd = 0.0;
  PLN_PLANE_3PT(uA, vA, zA, uB, vB, zB, uC, vC, zC, pa, pb, pc, pd);
  // A triangle flat in plan has no height to give: its nodes keep theirs.
  if (pc == 0.0) return;

  // The quick decision needs a clockwise triangle (pc < 0) whose shortest
  // edge is long against the rounding of the full test at its coordinates.
  bool quick = false;
  EdgeLine eAB{}, eBC{}, eCA{};
  if (Quick && pc < 0.0) {
    f64 lAB = 0.0, lBC = 0.0, lCA = 0.0;
    eAB = edge_line(uA, vA, uB, vB, lAB);
    eBC = edge_line(uB, vB, uC, vC, lBC);
    eCA = edge_line(uC, vC, uA, vA, lCA);
    const f64 r =
        std::max({std::fabs(umin), std::fabs(umax), std::fabs(vmin), std::fabs(vmax)}) + 1.0;
    quick = 2.0 * kSideRounding * 12.0 * r * r < kQuickMargin * std::min({lAB, lBC, lCA});
  }

  if (ny <= 0) return;
  const Mat<f64> z(Z, nx > 0 ? nx : 0, ny);
  // Rows and columns advance by repeated addition of the step; the loop
  // counters are 64-bit so that a count of INT32_MAX still ends.
  f64 v = (static_cast<f64>(j0) - 1.0) * dy - dy;
  for (i64 row = 1; row <= ny; ++row) {
    v = v + dy;
    if (v > vlast + K || v > vmax + K) return;
    if (v < vmin - K) continue;
    const i32 j = trunc_i32(v / dy + 1.5);
    if (j < 1 || j > ny) continue;
    if (nx <= 0) continue;
    f64 u = (static_cast<f64>(i0) - 1.0) * dx - dx;
    for (i64 col = 1; col <= nx; ++col) {
      u = u + dx;
      if (u > ulast + K) break;
      if (u < umin - K) continue;
      if (u > umax + K) break;
      const i32 i = trunc_i32(u / dx + 1.5);
      if (i < 1 || i > nx) continue;
      bool covered = false;
      if (quick) {
        const f64 d1 = eAB.left_of(u, v), d2 = eBC.left_of(u, v), d3 = eCA.left_of(u, v);
        if (d1 > kQuickMargin || d2 > kQuickMargin || d3 > kQuickMargin) {
          covered = false;
        } else if (d1 < -kQuickMargin && d2 < -kQuickMargin && d3 < -kQuickMargin) {
          covered = true;
        } else {
          covered = TIN_POINT_IN_TRI(uA, vA, uB, vB, uC, vC, u, v, K) != 0;
        }
      } else {
        covered = TIN_POINT_IN_TRI(uA, vA, uB, vB, uC, vC, u, v, K) != 0;
      }
      if (covered) z(i, j) = ((0.0 - pa * u) - pb * v - pd) / pc;
    }
  }
}

}  // namespace

void DEM_RASTERISE_TRIANGLE(f64 xA, f64 yA, f64 zA, f64 xB, f64 yB, f64 zB, f64 xC, f64 yC, f64 zC,
                            f64 x0, f64 y0, f64 dx, f64 dy, f64* Z, i32 nx, i32 ny, f64 COS,
                            f64 SIN) {
  rasterise_triangle<true>(xA, yA, zA, xB, yB, zB, xC, yC, zC, x0, y0, dx, dy, Z, nx, ny, COS, SIN);
}

void DEM_RASTERISE_TRIANGLE_plain(f64 xA, f64 yA, f64 zA, f64 xB, f64 yB, f64 zB, f64 xC, f64 yC,
                                  f64 zC, f64 x0, f64 y0, f64 dx, f64 dy, f64* Z, i32 nx, i32 ny,
                                  f64 COS, f64 SIN) {
  rasterise_triangle<false>(xA, yA, zA, xB, yB, zB, xC, yC, zC, x0, y0, dx, dy, Z, nx, ny, COS,
                            SIN);
}

void DEM_RASTERISE_TIN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* TR, i32 NT, f64 x0,
                       f64 y0, f64 COS, f64 SIN, f64* Z, i32 nx, i32 ny, f64 dx, f64 dy,
                       f64 NOVALUE) {
  if (nx > 0 && ny > 0) {
    const Vec<f64> z(Z, static_cast<i64>(nx) * ny);
    for (i64 k = 1; k <= z.size(); ++k) z(k) = NOVALUE;
  }
  if (NT <= 0) return;
  const Mat<const i32> tr(TR, 3, NT);
  const PointView<const f64> pt(PT, LD, IX, IY, IZ);
  for (i32 t = 1; t <= NT; ++t) {
    const i32 a = tr(1, t);
    // A deleted triangle (negated first vertex) is not part of the surface.
    if (a < 0) continue;
    const i32 b = tr(2, t);
    const i32 c = tr(3, t);
    DEM_RASTERISE_TRIANGLE(pt.x(a), pt.y(a), pt.z(a), pt.x(b), pt.y(b), pt.z(b), pt.x(c), pt.y(c),
                           pt.z(c), x0, y0, dx, dy, Z, nx, ny, COS, SIN);
  }
}

i32 DEM_GRID_FROM_TIN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* TR, i32 NT, f64 x0,
                      f64 y0, f64 x1, f64 y1, f64 a, f64 NOVALUE, f64 dx, f64 dy, f64* Z, i32& nx,
                      i32& ny, i32 CAP) {
  f64 c = 0.0, s = 0.0;
  i32 status = 0;
  DEM_GRID_SIZE(x0, y0, x1, y1, a, dx, dy, c, s, nx, ny, status);
  if (status != 0) return status;
  if (static_cast<i64>(nx) * ny > CAP) return 2;
  DEM_RASTERISE_TIN(PT, LD, IX, IY, IZ, TR, NT, x0, y0, c, s, Z, nx, ny, dx, dy, NOVALUE);
  return 0;
}

void DEM_TIN_EXTENT(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* TR, i32 NT, f64 a, f64& x0,
                    f64& y0, f64& x1, f64& y1) {
  f64 c = 0.0, s = 0.0;
  sincos(PLN_DEG_TO_RAD(a), s, c);
  f64 xmin = kEmptyMin, ymin = kEmptyMin, xmax = kEmptyMax, ymax = kEmptyMax;
  if (NT > 0) {
    const Mat<const i32> tr(TR, 3, NT);
    const PointView<const f64> pt(PT, LD, IX, IY);
    for (i32 t = 1; t <= NT; ++t) {
      if (tr(1, t) < 0) continue;  // deleted
      for (i32 k = 1; k <= 3; ++k) {
        const i32 p = tr(k, t);
        const f64 x = pt.x(p);
        const f64 y = pt.y(p);
        if (x < xmin) xmin = x;
        if (x > xmax) xmax = x;
        if (y < ymin) ymin = y;
        if (y > ymax) ymax = y;
      }
    }
  }
  if (a == 0.0) {
    x0 = xmin;
    y0 = ymin;
    x1 = xmax;
    y1 = ymax;
  } else if (a > 0.0) {
    // P: the south-west corner turned about the south-east one by a.
    f64 du = 0.0, dv = 0.0;
    PLN_ROT_DIFF(xmin, ymin, xmax, ymin, c, -s, du, dv);
    const f64 px = xmax + du;
    const f64 py = ymin + dv;
    x0 = px;
    y0 = py;
    f64 qx = 0.0, qy = 0.0;
    PLN_TRANSLATE_BY(px, py, xmax, ymin, xmin, ymax, qx, qy);
    PLN_FOOT(xmin, ymax, qx, qy, xmax, ymax, x1, y1);
  } else {
    // P: the south-east corner turned about the south-west one by a.
    f64 du = 0.0, dv = 0.0;
    PLN_ROT_DIFF(xmin, ymin, xmax, ymin, -c, s, du, dv);
    const f64 px = xmin + du;
    const f64 py = ymin + dv;
    PLN_FOOT(xmin, ymin, px, py, xmin, ymax, x0, y0);
    f64 rx = 0.0, ry = 0.0;
    PLN_TRANSLATE_BY(xmin, ymin, x0, y0, xmax, ymax, rx, ry);
    PLN_FOOT(xmax, ymax, rx, ry, xmax, ymin, x1, y1);
  }
}

i32 DEM_GRID_FROM_TIN_AUTO(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* TR, i32 NT,
                           f64& x0, f64& y0, f64& x1, f64& y1, f64 a, f64 NOVALUE, f64 dx, f64 dy,
                           f64* Z, i32& nx, i32& ny, i32 CAP) {
  DEM_TIN_EXTENT(PT, LD, IX, IY, TR, NT, a, x0, y0, x1, y1);
  return DEM_GRID_FROM_TIN(PT, LD, IX, IY, IZ, TR, NT, x0, y0, x1, y1, a, NOVALUE, dx, dy, Z, nx,
                           ny, CAP);
}

void DEM_GRID_NODE(f64 x0, f64 y0, f64 dx, f64 dy, f64 a, const f64* Z, i32 nx, i32 ny, i32 i,
                   i32 j, f64& X, f64& Y, f64& ZN) {
  if (i > nx || j > ny || i <= 0 || j <= 0) {
    X = kNoValue;
    Y = kNoValue;
    ZN = kNoValue;
    return;
  }
  f64 c = 0.0, s = 0.0;
  sincos(PLN_DEG_TO_RAD(a), s, c);
  PLN_ROT_ADD(X, Y, x0, y0, c, s, static_cast<f64>(i - 1) * dx, static_cast<f64>(j - 1) * dy);
  const Mat<const f64> z(Z, nx, ny);
  ZN = z(i, j);
}

i32 DEM_GRID_NODE_ENTRY(f64 x0, f64 y0, f64 dx, f64 dy, f64 a, const f64* Z, i32 nx, i32 ny, i32 i,
                        i32 j, f64& X, f64& Y, f64& ZN) {
  DEM_GRID_NODE(x0, y0, dx, dy, a, Z, nx, ny, i, j, X, Y, ZN);
  return 0;
}

}  // namespace tarvik
