// Feet of perpendiculars, nearest foot, tangent and normal of a spline
// record. A normal of an arc is found in the reference frame, where the arc
// is a quarter circle: the tangent there is perpendicular to the radius, and
// the affine map carries tangents to tangents; the normal is then taken
// perpendicular to the mapped tangent in the plane of the curve.
#include "route/splines/feet.hpp"

#include <cmath>
#include <limits>

#include "alignment/kernel/kernel.hpp"
#include "planar/planar.hpp"
#include "route/splines/layout.hpp"

namespace tarvik {

namespace {

using detail::Arc;
using detail::ArcMaps;
using detail::kWorkNull;
using detail::Ref;

constexpr f64 kNormalLength = 100.0;  // length of the normals of the side tests
constexpr i32 kMaxHalvings = 100;     // far below any reference chord a double can split
constexpr i32 kFeetCapacity = 10;     // columns of a feet table
constexpr f64 kOnChordTol = f32(0.001f);  // a point on a straight record's chord

// Side of X against the directed line from (x1, y1) to (x2, y2), slope form.
// PLN_SIDE_OF_SEG takes a line as vertical when its ends agree in x within
// tol; a line whose slope form is the vertical code but whose ends differ by
// tol or more (a tol below 1e-6, 0 included) would have that code read as a
// slope. Such a line is decided here as the vertical line its form says.
i32 side_of(f64 x1, f64 y1, f64 x2, f64 y2, f64 x, f64 y, f64 tol) {
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k, b);
  if (k == kVerticalSlope && PLN_EQ_TOL(x1, x2, tol) == 0) {
    if (PLN_POINT_ON_SEG(x, y, x1, y1, x2, y2, tol) == 1 || PLN_EQ_TOL(x, x1, tol) == 1) return 2;
    if (y1 < y2) return x < x1 ? 0 : 1;
    return x > x1 ? 0 : 1;
  }
  return PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, b, x, y, tol);
}

// The normal of length 100 at the point (x, y) of arc a: its side test for
// X; -1 when the point is not on the arc.
i32 normal_side(const Arc& a, const Ref& r, f64 x, f64 y, f64 px, f64 py, f64 tol) {
  f64 tx = 0.0, ty = 0.0, nx = 0.0, ny = 0.0;
  i32 flag = 0;
  SPL_CONIC_TANGENT_NORMAL(a.px, a.py, a.wx, a.wy, a.qx, a.qy, r.sx, r.sy, r.vx, r.vy, r.ex, r.ey,
                           r.s2x, r.s2y, r.e2x, r.e2y, r.cx, r.cy, x, y, kNormalLength, tx, ty, nx, ny,
                           flag);
  if (flag != 0) return -1;
  return side_of(x, y, x + nx, y + ny, px, py, tol);
}

// The ends of the tangent and the normal of length L at the arc point (x, y)
// whose reference point is (rx, ry): the tangent towards the image of a
// point ahead on the reference circle's tangent (left of the direction to
// C), the normal left of the tangent.
void vector_ends(const ArcMaps& m, f64 cx, f64 cy, f64 rx, f64 ry, f64 x, f64 y, f64 L, f64& tex,
                 f64& tey, f64& nex, f64& ney) {
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  PLN_OFFSET_LEFT(rx, ry, cx, cy, kNormalLength, ax, ay);
  m.arc(ax, ay, bx, by);
  PLN_POINT_ALONG(x, y, bx, by, L, tex, tey);
  PLN_OFFSET_LEFT(x, y, tex, tey, L, nex, ney);
}

}  // namespace

void SPL_CONIC_TANGENT_NORMAL(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, f64 sx, f64 sy,
                              f64 vx, f64 vy, f64 ex, f64 ey, f64 s1x, f64 s1y, f64 e1x, f64 e1y,
                              f64 cx, f64 cy, f64 x, f64 y, f64 length, f64& tx, f64& ty, f64& nx,
                              f64& ny, i32& flag) {
  flag = 0;
  const ArcMaps m(px, py, wx, wy, qx, qy, sx, sy, vx, vy, ex, ey);
  f64 rx = 0.0, ry = 0.0;
  m.ref(x, y, rx, ry);
  if (m.flat || CIR_ON_ARC_TEST(cx, cy, s1x, s1y, e1x, e1y, rx, ry, detail::kArcTol) <= 0) {
    flag = 1;
    return;
  }
  f64 tex = 0.0, tey = 0.0, nex = 0.0, ney = 0.0;
  vector_ends(m, cx, cy, rx, ry, x, y, length, tex, tey, nex, ney);
  tx = tex - x;
  ty = tey - y;
  nx = nex - x;
  ny = ney - y;
}

void SPL_FEET_ON_CONICS(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, f64 sx, f64 sy, f64 vx,
                        f64 vy, f64 ex, f64 ey, f64 s1x, f64 s1y, f64 e1x, f64 e1y, f64 cx, f64 cy,
                        f64 x, f64 y, f64& fx, f64& fy, f64 tol, i32& flag) {
  flag = 1;
  const f64 tri[18] = {px, py, wx, wy, qx, qy};
  const Arc a(tri, 1);
  Ref r;
  r.sx = sx, r.sy = sy, r.vx = vx, r.vy = vy, r.ex = ex, r.ey = ey;
  r.s2x = s1x, r.s2y = s1y, r.e2x = e1x, r.e2y = e1y, r.cx = cx, r.cy = cy;
  const i32 sp = normal_side(a, r, px, py, x, y, tol);
  const i32 sq = normal_side(a, r, qx, qy, x, y, tol);
  if (sp < 0 || sq < 0 || sp == 0 || sq == 1) return;
  flag = 0;
  if (sp == 2) {
    fx = px, fy = py;
    return;
  }
  if (sq == 2) {
    fx = qx, fy = qy;
    return;
  }
  // Halve the reference arc between A (from S) and B (from E) until X lies
  // on the normal at the middle point M. The normal at M is built from the
  // reference point itself: the tangent there, mapped, and the normal left
  // of it.
  const ArcMaps m(px, py, wx, wy, qx, qy, sx, sy, vx, vy, ex, ey);
  f64 ax = s1x, ay = s1y, bx = e1x, by = e1y;
  for (i32 i = 0; i < kMaxHalvings; ++i) {
    f64 mx = ax, my = ay;
    CIR_ARC_MIDPOINT(cx, cy, bx, by, ax, ay, mx, my);
    m.arc(mx, my, fx, fy);
    f64 tex = 0, tey = 0, nex = 0, ney = 0;
    vector_ends(m, cx, cy, mx, my, fx, fy, kNormalLength, tex, tey, nex, ney);
    const i32 s = side_of(fx, fy, nex, ney, x, y, tol);
    if (s == 2) return;
    if (s == 0) {
      bx = mx, by = my;
    } else {
      ax = mx, ay = my;
    }
  }
}

void SPL_PERPENDICULAR_FEET(const f64* record, f64 x, f64 y, f64* feet, i32& count, f64 tol) {
  count = 0;
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const Vec<const f64> r(record, detail::kRecordSize);
  const Mat<f64> out(feet, 2, kFeetCapacity);
  f64 poly[2 * detail::kPolygonPoints];
  i32 polygon_code = 0;
  const i32 narcs = detail::polygon_arcs(record, poly, polygon_code);
  if (narcs < 0) return;
  if (narcs == 0) {
    // A straight: both normals point to the left of the chord.
    const f64 x1 = r(1), y1 = r(2), x2 = r(5), y2 = r(6);
    f64 n1x = 0, n1y = 0, n2x = 0, n2y = 0;
    PLN_OFFSET_LEFT(x1, y1, x2, y2, kNormalLength, n1x, n1y);
    PLN_OFFSET_RIGHT(x2, y2, x1, y1, kNormalLength, n2x, n2y);
    const i32 s1 = side_of(x1, y1, n1x, n1y, x, y, tol);
    const i32 s2 = side_of(x2, y2, n2x, n2y, x, y, tol);
    if (s1 == 0 || s2 == 1) return;
    f64 fx = x1, fy = y1;
    if (s1 != 2) {
      if (s2 == 2) {
        fx = x2, fy = y2;
      } else {
        PLN_FOOT(x1, y1, x2, y2, x, y, fx, fy);
      }
    }
    out(1, 1) = fx;
    out(2, 1) = fy;
    count = 1;
    return;
  }
  const Ref ref;
  for (i32 k = 1; k <= narcs; ++k) {
    const Arc a(poly, k);
    f64 fx = 0.0, fy = 0.0;
    i32 flag = 1;
    SPL_FEET_ON_CONICS(a.px, a.py, a.wx, a.wy, a.qx, a.qy, ref.sx, ref.sy, ref.vx, ref.vy, ref.ex,
                       ref.ey, ref.s2x, ref.s2y, ref.e2x, ref.e2y, ref.cx, ref.cy, x, y, fx, fy, tol,
                       flag);
    if (flag != 0) continue;
    if (k == 1) {
      out(1, 1) = fx;
      out(2, 1) = fy;
      count = 1;
    } else {
      i32 index = 0;
      PTB_FIND_OR_ADD(feet, 2, 1, 2, 0, count, kFeetCapacity, fx, fy, 0.0, tol, index);
    }
  }
}

void SPL_NEAREST_FOOT(const f64* record, f64 x, f64 y, f64& fx, f64& fy, f64 tol) {
  f64 feet[2 * kFeetCapacity];
  i32 count = 0;
  SPL_PERPENDICULAR_FEET(record, x, y, feet, count, tol);
  const Vec<const f64> r(record, detail::kRecordSize);
  if (count == 0) {
    fx = r(1), fy = r(2);
    if (PLN_DIST(x, y, r(5), r(6)) < PLN_DIST(x, y, r(1), r(2))) fx = r(5), fy = r(6);
    return;
  }
  const Mat<const f64> f(feet, 2, kFeetCapacity);
  f64 best = std::numeric_limits<f64>::infinity();
  for (i32 i = 1; i <= count; ++i) {
    const f64 d = PLN_DIST(x, y, f(1, i), f(2, i));
    if (d < best || i == 1) {
      best = d;
      fx = f(1, i);
      fy = f(2, i);
    }
  }
}

void SPL_TANGENT_NORMAL_AT(const f64* record, f64 x, f64 y, f64 length, f64& tx, f64& ty, f64& nx,
                           f64& ny, i32& code) {
  code = 0;
  const Vec<const f64> r(record, detail::kRecordSize);
  f64 poly[2 * detail::kPolygonPoints];
  const i32 narcs = detail::polygon_arcs(record, poly, code);
  if (narcs < 0) return;
  if (narcs == 0) {
    const f64 x1 = r(1), y1 = r(2), x2 = r(5), y2 = r(6);
    if (side_of(x1, y1, x2, y2, x, y, kOnChordTol) != 2 ||
        PLN_BBOX_TEST(x1, y1, x2, y2, x, y, kOnChordTol) == 0) {
      code = 1;
      return;
    }
    f64 ex = 0, ey = 0, lx = 0, ly = 0;
    PLN_POINT_ALONG(x1, y1, x2, y2, PLN_DIST(x1, y1, x, y) + length, ex, ey);
    PLN_OFFSET_LEFT(x, y, ex, ey, length, lx, ly);
    tx = ex - x, ty = ey - y;
    nx = lx - x, ny = ly - y;
    return;
  }
  const Ref ref;
  for (i32 k = 1; k <= narcs; ++k) {
    const Arc a(poly, k);
    i32 flag = 1;
    SPL_CONIC_TANGENT_NORMAL(a.px, a.py, a.wx, a.wy, a.qx, a.qy, ref.sx, ref.sy, ref.vx, ref.vy,
                             ref.ex, ref.ey, ref.s2x, ref.s2y, ref.e2x, ref.e2y, ref.cx, ref.cy, x, y,
                             length, tx, ty, nx, ny, flag);
    if (flag == 0) return;
  }
  code = 1;
}

i32 SPL_SPNO_ENTRY(const f64* record, f64 x, f64 y, f64* feet, i32& count, f64 tol) {
  const detail::LocalRecord local(record, kWorkNull);
  SPL_PERPENDICULAR_FEET(local.rec, x - local.ox, y - local.oy, feet, count, tol);
  const Mat<f64> f(feet, 2, kFeetCapacity);
  for (i32 i = 1; i <= count; ++i) {
    f(1, i) += local.ox;
    f(2, i) += local.oy;
  }
  return 0;
}

i32 SPL_SPNX_ENTRY(const f64* record, f64 x, f64 y, f64& fx, f64& fy, f64 tol) {
  const detail::LocalRecord local(record, kWorkNull);
  f64 lx = 0.0, ly = 0.0;
  SPL_NEAREST_FOOT(local.rec, x - local.ox, y - local.oy, lx, ly, tol);
  fx = lx + local.ox;
  fy = ly + local.oy;
  return 0;
}

i32 SPL_SPWW_ENTRY(const f64* record, f64 x, f64 y, f64 length, f64& tx, f64& ty, f64& nx,
                   f64& ny) {
  const detail::LocalRecord local(record, kWorkNull);
  i32 code = 0;
  SPL_TANGENT_NORMAL_AT(local.rec, x - local.ox, y - local.oy, length, tx, ty, nx, ny, code);
  return code;
}

}  // namespace tarvik
