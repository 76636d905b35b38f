// End curvatures of a spline record from its end values, and the smallest
// and largest curvature of a record.
#include "route/splines/curvature.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "planar/planar.hpp"
#include "route/splines/layout.hpp"

namespace tarvik {

namespace {

using detail::Arc;
using detail::kOneDegree;
using detail::kWorkNull;
using detail::Ref;

constexpr f64 kMinStart = 999999.0;   // start of the running minimum curvature
constexpr f64 kMaxStart = -999999.0;  // start of the running maximum
constexpr f64 kHalving = 0.5;         // the greatest-curvature search halves its angle
constexpr f64 kQuarter = 90.0;        // reference angle of a whole arc, degrees
constexpr f64 kSearchTol = f32(0.001f);  // equal radii, and the smallest angle of that search
constexpr i32 kMaxCandidates = 12;       // nodes, junctions, inner extremes and the two ends
constexpr f64 kExtremesStep = 1.0;       // the end curvatures of the extremes, degrees

// An end value that gives no adjoining circle: null for the marker by its
// magnitude, 0, or not finite.
bool absent(f64 e, f64 marker) {
  return NJ_IS_NULL(std::fabs(e), marker) == 1 || e == 0.0 || !std::isfinite(e);
}

// Radius of the circle through three points with the sign of the end value;
// collinear points give the marker.
f64 end_radius(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 e, f64 marker) {
  f64 cx = 0.0, cy = 0.0, R = 0.0;
  SPL_CIRCLE_3PT(x1, y1, x2, y2, x3, y3, cx, cy, R, marker);
  if (R == marker) return marker;
  return e < 0.0 ? -R : R;
}

// The arc's own radius at its reference point (x, y), negative when the arc
// turns counter-clockwise.
f64 own_radius(const Arc& a, const Ref& r, f64 x, f64 y) {
  f64 m[6];
  SPL_CONIC_FRAME(a.px, a.py, a.wx, a.wy, a.qx, a.qy, r.sx, r.sy, r.vx, r.vy, r.ex, r.ey, m[0], m[1],
                  m[2], m[3], m[4], m[5]);
  f64 px = 0.0, py = 0.0, R = 0.0;
  SPL_RADIUS_AT_REF_POINT(x, y, m[0], m[1], m[2], m[3], m[4], m[5], r.cx, r.cy, px, py, R);
  return a.ccw() ? -R : R;
}

// The one-degree curvature of arc a at the node (x, y), signed; false when
// the node is not found on the arc.
bool node_curvature(const Arc& a, const Ref& r, f64 x, f64 y, f64& k) {
  i32 code = 0;
  SPL_SAMPLE_CURVATURE(a.px, a.py, a.wx, a.wy, a.qx, a.qy, r.sx, r.sy, r.vx, r.vy, r.ex, r.ey, r.s2x,
                       r.s2y, r.e2x, r.e2y, r.cx, r.cy, x, y, k, code);
  if (code != 0) return false;
  if (a.ccw()) k = -k;
  return true;
}

// The candidate rows of the extremes, f64[3, 12].
struct Candidates {
  f64 rows[3 * kMaxCandidates];
  i32 count = 0;
  void add(f64 x, f64 y, f64 k) {
    if (count >= kMaxCandidates) return;
    const Mat<f64> m(rows, 3, kMaxCandidates);
    ++count;
    m(1, count) = x;
    m(2, count) = y;
    m(3, count) = k;
  }
  void add_node(const Arc& a, const Ref& r, f64 x, f64 y) {
    f64 k = 0.0;
    if (node_curvature(a, r, x, y, k)) add(x, y, k);
  }
  void add_inner(const Arc& a, const Ref& r) {
    f64 x = 0.0, y = 0.0, k = 0.0;
    SPL_ARC_CURVATURE_CANDIDATES(a.px, a.py, a.wx, a.wy, a.qx, a.qy, r.sx, r.sy, r.vx, r.vy, r.ex,
                                 r.ey, r.cx, r.cy, x, y, k);
    add(x, y, k);
  }
  void add_junction(const Arc& a, const Arc& b, const Ref& r) {
    f64 k = 0.0;
    SPL_JUNCTION_CURVATURE(a.px, a.py, a.wx, a.wy, a.qx, a.qy, b.px, b.py, b.wx, b.wy, b.qx, b.qy,
                           r.sx, r.sy, r.vx, r.vy, r.ex, r.ey, r.cx, r.cy, a.qx, a.qy, k);
    add(a.qx, a.qy, k);
  }
};

}  // namespace

namespace detail {
f64 end_curvature(f64 R, f64 marker) {
  if (NJ_IS_NULL(R, marker) == 1 || R == 0.0 || !std::isfinite(R)) return 0.0;
  return 1.0 / R;
}
}  // namespace detail

void SPL_END_CIRCLE_POINT_START(f64 nx, f64 ny, f64 tx, f64 ty, f64 e, f64 step, f64& px, f64& py,
                                f64& cx, f64& cy, f64& len) {
  const f64 a = step * kOneDegree;
  if (e > 0.0) {
    PLN_OFFSET_RIGHT(nx, ny, nx + tx, ny + ty, std::fabs(e), cx, cy);
    PLN_ROTATE_CCW(cx, cy, nx, ny, a, px, py);
  } else if (e < 0.0) {
    PLN_OFFSET_LEFT(nx, ny, nx + tx, ny + ty, std::fabs(e), cx, cy);
    PLN_ROTATE_CW(cx, cy, nx, ny, a, px, py);
  }
  len = CIR_ARC_LENGTH_CHORD(e, px, py, nx, ny);
}

void SPL_END_CIRCLE_POINT_END(f64 nx, f64 ny, f64 tx, f64 ty, f64 e, f64 step, f64& px, f64& py,
                              f64& cx, f64& cy, f64& len) {
  const f64 a = step * kOneDegree;
  if (e > 0.0) {
    PLN_OFFSET_RIGHT(nx, ny, nx - tx, ny - ty, std::fabs(e), cx, cy);
    PLN_ROTATE_CW(cx, cy, nx, ny, a, px, py);
  } else if (e < 0.0) {
    PLN_OFFSET_LEFT(nx, ny, nx - tx, ny - ty, std::fabs(e), cx, cy);
    PLN_ROTATE_CCW(cx, cy, nx, ny, a, px, py);
  }
  len = CIR_ARC_LENGTH_CHORD(e, nx, ny, px, py);
}

namespace {

// The arc point one step from the reference point (rx, ry) (clockwise when
// cw), the image of the centre and the signed m of the step-point routines.
void step_point(const Arc& arc, f64 sx, f64 sy, f64 vx, f64 vy, f64 ex, f64 ey, f64 cx, f64 cy,
                f64 rx, f64 ry, bool cw, f64 step, f64& ax, f64& ay, f64& bx, f64& by, f64& m) {
  const detail::ArcMaps maps(arc.px, arc.py, arc.wx, arc.wy, arc.qx, arc.qy, sx, sy, vx, vy, ex, ey);
  f64 tx = 0.0, ty = 0.0;
  if (cw) {
    PLN_ROTATE_CW(cx, cy, rx, ry, step * kOneDegree, tx, ty);
  } else {
    PLN_ROTATE_CCW(cx, cy, rx, ry, step * kOneDegree, tx, ty);
  }
  maps.arc(tx, ty, ax, ay);
  maps.arc(cx, cy, bx, by);
  m = PLN_DIST(ax, ay, bx, by);
  if (arc.ccw()) m = -m;
}

}  // namespace

void SPL_FIRST_ARC_STEP_POINT(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, f64 sx, f64 sy,
                              f64 vx, f64 vy, f64 ex, f64 ey, f64 cx, f64 cy, f64 step, f64& ax,
                              f64& ay, f64& bx, f64& by, f64& m, f64& len) {
  const f64 tri[18] = {px, py, wx, wy, qx, qy};
  step_point(Arc(tri, 1), sx, sy, vx, vy, ex, ey, cx, cy, sx, sy, true, step, ax, ay, bx, by, m);
  len = CIR_ARC_LENGTH_CHORD(m, px, py, ax, ay);
}

void SPL_LAST_ARC_STEP_POINT(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, f64 sx, f64 sy, f64 vx,
                             f64 vy, f64 ex, f64 ey, f64 cx, f64 cy, f64 step, f64& ax, f64& ay,
                             f64& bx, f64& by, f64& m, f64& len) {
  const f64 tri[18] = {px, py, wx, wy, qx, qy};
  step_point(Arc(tri, 1), sx, sy, vx, vy, ex, ey, cx, cy, ex, ey, false, step, ax, ay, bx, by, m);
  len = CIR_ARC_LENGTH_CHORD(m, ax, ay, qx, qy);
}

void SPL_END_CURVATURES(const f64* record, f64& R1, f64& R2, f64 marker, f64 step) {
  const Vec<const f64> r(record, detail::kRecordSize);
  const f64 n1x = r(1), n1y = r(2), t1x = r(3), t1y = r(4);
  const f64 n2x = r(5), n2y = r(6), t2x = r(7), t2y = r(8);
  const f64 e1 = r(detail::kEndValue1), e2 = r(detail::kEndValue2);
  const bool absent1 = absent(e1, marker), absent2 = absent(e2, marker);
  R1 = marker;
  R2 = marker;
  f64 px = 0.0, py = 0.0, zx = 0.0, zy = 0.0, s = 0.0;
  const i32 cls = SPL_CLASSIFY_NODES(record, kWorkNull);
  if (cls == 0) {
    // A straight: the third point lies on the chord, one arc length along.
    if (!absent1) {
      SPL_END_CIRCLE_POINT_START(n1x, n1y, t1x, t1y, e1, step, px, py, zx, zy, s);
      f64 qx = 0.0, qy = 0.0;
      PLN_POINT_ALONG(n1x, n1y, n2x, n2y, s, qx, qy);
      R1 = end_radius(px, py, n1x, n1y, qx, qy, e1, marker);
    }
    if (!absent2) {
      SPL_END_CIRCLE_POINT_END(n2x, n2y, t2x, t2y, e2, step, px, py, zx, zy, s);
      f64 qx = 0.0, qy = 0.0;
      PLN_POINT_ALONG(n2x, n2y, n1x, n1y, s, qx, qy);
      R2 = end_radius(px, py, n2x, n2y, qx, qy, e2, marker);
    }
    return;
  }
  f64 poly[2 * detail::kPolygonPoints];
  i32 code = 0;
  SPL_CONTROL_POLYGON(record, poly, kWorkNull, code);
  if (code != 0) return;
  const Ref ref;
  const i32 mag = cls < 0 ? -cls : cls;
  const Arc first(poly, 1), last(poly, mag == 3 ? 4 : mag);
  f64 a1x = 0, a1y = 0, a2x = 0, a2y = 0, bx = 0, by = 0, m1 = 0, m2 = 0;
  SPL_FIRST_ARC_STEP_POINT(first.px, first.py, first.wx, first.wy, first.qx, first.qy, ref.sx,
                           ref.sy, ref.vx, ref.vy, ref.ex, ref.ey, ref.cx, ref.cy, step, a1x, a1y, bx,
                           by, m1, s);
  SPL_LAST_ARC_STEP_POINT(last.px, last.py, last.wx, last.wy, last.qx, last.qy, ref.sx, ref.sy,
                          ref.vx, ref.vy, ref.ex, ref.ey, ref.cx, ref.cy, step, a2x, a2y, bx, by, m2,
                          s);
  // Without an end value the end radius is the spline's own at the node; an
  // end arc turning against its adjoining circle has none.
  if (absent1) {
    R1 = own_radius(first, ref, ref.sx, ref.sy);
  } else if (!((m1 < 0.0 && e1 > 0.0) || (m1 > 0.0 && e1 < 0.0))) {
    SPL_END_CIRCLE_POINT_START(n1x, n1y, t1x, t1y, e1, step, px, py, zx, zy, s);
    R1 = end_radius(px, py, n1x, n1y, a1x, a1y, e1, marker);
  }
  if (absent2) {
    R2 = own_radius(last, ref, ref.ex, ref.ey);
  } else if (!((m2 < 0.0 && e2 > 0.0) || (m2 > 0.0 && e2 < 0.0))) {
    SPL_END_CIRCLE_POINT_END(n2x, n2y, t2x, t2y, e2, step, px, py, zx, zy, s);
    R2 = end_radius(a2x, a2y, n2x, n2y, px, py, e2, marker);
  }
}

void SPL_ARC_CURVATURE_CANDIDATES(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, f64 sx, f64 sy,
                                  f64 vx, f64 vy, f64 ex, f64 ey, f64 cx, f64 cy, f64& x, f64& y,
                                  f64& curvature) {
  const detail::ArcMaps maps(px, py, wx, wy, qx, qy, sx, sy, vx, vy, ex, ey);
  const f64* m = maps.to_arc;
  auto radius = [&](f64 rx, f64 ry) {
    f64 ax = 0.0, ay = 0.0, R = 0.0;
    SPL_RADIUS_AT_REF_POINT(rx, ry, m[0], m[1], m[2], m[3], m[4], m[5], cx, cy, ax, ay, R);
    return R;
  };
  // Halve the reference angle between a (from S) and b (from E), moving the
  // end of the larger radius towards the other: 17 halvings reach 0.001.
  f64 ax = sx, ay = sy, bx = ex, by = ey;
  f64 ra = radius(ax, ay), rb = radius(bx, by);
  f64 t = kQuarter;
  for (;;) {
    t *= kHalving;
    if (PLN_EQ_TOL(ra, rb, kSearchTol) == 1 || t < kSearchTol) break;
    if (ra > rb) {
      const f64 ox = ax, oy = ay;
      PLN_ROTATE_CW(cx, cy, ox, oy, t * kOneDegree, ax, ay);
      ra = radius(ax, ay);
    } else if (rb > ra) {
      const f64 ox = bx, oy = by;
      PLN_ROTATE_CCW(cx, cy, ox, oy, t * kOneDegree, bx, by);
      rb = radius(bx, by);
    }
  }
  f64 rx = 0.0, ry = 0.0, R = 0.0;
  PLN_ROTATE_CW(cx, cy, ax, ay, t * kOneDegree, rx, ry);
  SPL_RADIUS_AT_REF_POINT(rx, ry, m[0], m[1], m[2], m[3], m[4], m[5], cx, cy, x, y, R);
  curvature = 1.0 / R;
  if (PLN_TRI_AREA(px, py, wx, wy, qx, qy) > 0.0) curvature = -curvature;
}

void SPL_MIN_MAX_SCAN(const f64* list, i32 count, f64& xmin, f64& ymin, f64& kmin, f64& xmax,
                      f64& ymax, f64& kmax) {
  const Mat<const f64> m(list, 3, count);
  kmin = kMinStart;
  kmax = kMaxStart;
  if (count < 1) return;
  xmin = xmax = m(1, 1);
  ymin = ymax = m(2, 1);
  for (i32 i = 1; i <= count; ++i) {
    if (m(3, i) < kmin) {
      kmin = m(3, i);
      xmin = m(1, i);
      ymin = m(2, i);
    }
    if (m(3, i) > kmax) {
      kmax = m(3, i);
      xmax = m(1, i);
      ymax = m(2, i);
    }
  }
}

i32 SPL_CURVATURE_EXTREMES(const f64* record, f64& xmin, f64& ymin, f64& kmin, f64& xmax, f64& ymax,
                           f64& kmax, f64 marker) {
  const Vec<const f64> r(record, detail::kRecordSize);
  Candidates c;
  const i32 cls = SPL_CLASSIFY_NODES(record, kWorkNull);
  if (cls == 0) {
    c.add(r(1), r(2), 0.0);
  } else {
    f64 poly[2 * detail::kPolygonPoints];
    i32 code = 0;
    SPL_CONTROL_POLYGON(record, poly, kWorkNull, code);
    if (code != 0) return code;
    const Ref ref;
    const Arc a1(poly, 1);
    c.add_node(a1, ref, a1.px, a1.py);
    c.add_node(a1, ref, a1.qx, a1.qy);
    c.add_inner(a1, ref);
    if (cls != 1 && cls != -1) {
      const Arc a2(poly, 2);
      c.add_node(a2, ref, a2.qx, a2.qy);
      c.add_inner(a2, ref);
      c.add_junction(a1, a2, ref);
      if (cls == 3 || cls == -3) {
        const Arc a3(poly, 3), a4(poly, 4);
        c.add_inner(a3, ref);
        c.add_inner(a4, ref);
        c.add_junction(a3, a4, ref);
        c.add_node(a4, ref, a4.qx, a4.qy);
      }
    }
  }
  f64 R1 = 0.0, R2 = 0.0;
  SPL_END_CURVATURES(record, R1, R2, marker, kExtremesStep);
  c.add(r(1), r(2), detail::end_curvature(R1, marker));
  c.add(r(5), r(6), detail::end_curvature(R2, marker));
  SPL_MIN_MAX_SCAN(c.rows, c.count, xmin, ymin, kmin, xmax, ymax, kmax);
  return 0;
}

i32 SPL_SPLM_ENTRY(const f64* record, f64& xmin, f64& ymin, f64& kmin, f64& xmax, f64& ymax,
                   f64& kmax, f64 marker) {
  const detail::LocalRecord local(record, kWorkNull);
  f64 o[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  const i32 code = SPL_CURVATURE_EXTREMES(local.rec, o[0], o[1], o[2], o[3], o[4], o[5], marker);
  if (code != 0) return code;
  xmin = o[0] + local.ox;
  ymin = o[1] + local.oy;
  kmin = o[2];
  xmax = o[3] + local.ox;
  ymax = o[4] + local.oy;
  kmax = o[5];
  return 0;
}

}  // namespace tarvik
