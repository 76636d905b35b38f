// Crossings of a spline record with a segment, and the point test with the
// signed curvature. Each arc is taken into the reference frame, where it is
// a quarter of the circle of radius 100 about C, and the answers are mapped
// back.
#include "route/splines/crossings.hpp"

#include <cmath>

#include "planar/planar.hpp"
#include "route/splines/layout.hpp"

namespace tarvik {

namespace {

using detail::Arc;
using detail::ArcMaps;
using detail::kWorkNull;
using detail::Ref;

constexpr i32 kWorkCapacity = 10;  // the work table of the line crossings
constexpr i32 kCrossCapacity = 8;  // the caller's crossing table: two per arc

// Where X lies against arc a: the answer of CIR_ON_ARC_TEST of its image in
// the reference frame (1 at the start, 2 at the end, 3 inside, 0 or below
// off the arc); a flat arc holds no point.
i32 on_arc(const Arc& a, const Ref& r, f64 x, f64 y, f64 tol) {
  f64 m[6];
  SPL_CONIC_FRAME(r.sx, r.sy, r.vx, r.vy, r.ex, r.ey, a.px, a.py, a.wx, a.wy, a.qx, a.qy, m[0], m[1],
                  m[2], m[3], m[4], m[5]);
  if (m[0] == 0.0 && m[1] == 0.0 && m[3] == 0.0 && m[4] == 0.0) return 0;
  f64 rx = 0.0, ry = 0.0;
  LIN_AFFINE_APPLY(m[0], m[1], m[2], m[3], m[4], m[5], x, y, rx, ry);
  return CIR_ON_ARC_TEST(r.cx, r.cy, r.s2x, r.s2y, r.e2x, r.e2y, rx, ry, tol);
}

// The signed one-degree curvature of arc a at X.
f64 arc_curvature(const Arc& a, const Ref& r, f64 x, f64 y) {
  f64 k = 0.0;
  SPL_CONIC_CURVATURE(a.px, a.py, a.wx, a.wy, a.qx, a.qy, r.sx, r.sy, r.vx, r.vy, r.ex, r.ey, r.cx,
                      r.cy, x, y, k);
  return a.ccw() ? -k : k;
}

// The signed curvature where arc a ends and arc b begins.
f64 junction(const Arc& a, const Arc& b, const Ref& r) {
  f64 k = 0.0;
  SPL_JUNCTION_CURVATURE(a.px, a.py, a.wx, a.wy, a.qx, a.qy, b.px, b.py, b.wx, b.wy, b.qx, b.qy,
                         r.sx, r.sy, r.vx, r.vy, r.ex, r.ey, r.cx, r.cy, a.qx, a.qy, k);
  return k;
}

}  // namespace

void SPL_CONIC_SEGMENT_CROSS(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, f64 sx, f64 sy, f64 vx,
                             f64 vy, f64 ex, f64 ey, f64 s1x, f64 s1y, f64 e1x, f64 e1y, f64 cx,
                             f64 cy, i32& n, f64& x1, f64& y1, f64& x2, f64& y2, f64 ax, f64 ay,
                             f64 bx, f64 by) {
  n = 0;
  const ArcMaps m(px, py, wx, wy, qx, qy, sx, sy, vx, vy, ex, ey);
  if (m.flat) return;
  f64 rax = 0, ray = 0, rbx = 0, rby = 0;
  m.ref(ax, ay, rax, ray);
  m.ref(bx, by, rbx, rby);
  f64 c1x = 0, c1y = 0, c2x = 0, c2y = 0;
  GPR_CIRCLE_SEG_CROSS(cx, cy, s1x, s1y, e1x, e1y, rax, ray, rbx, rby, detail::kArcTol, n, c1x, c1y,
                       c2x, c2y);
  if (n >= 1) m.arc(c1x, c1y, x1, y1);
  if (n >= 2) m.arc(c2x, c2y, x2, y2);
  // The interior crossings leave out the arc's ends: a segment through an
  // end node (or ending there) meets the curve there too.
  const f64 ends[2][4] = {{s1x, s1y, px, py}, {e1x, e1y, qx, qy}};
  for (const auto& e : ends) {
    if (n >= 2) break;
    const i32 at = PLN_POINT_VS_SEG(rax, ray, rbx, rby, e[0], e[1], detail::kArcTol);
    if (at < 1 || at > 3) continue;
    if (n == 0) {
      x1 = e[2], y1 = e[3];
    } else {
      x2 = e[2], y2 = e[3];
    }
    ++n;
  }
}

void SPL_LINE_CROSSINGS(const f64* record, f64 ax, f64 ay, f64 bx, f64 by, f64* work, i32& count,
                        f64 tol) {
  count = 0;
  const Vec<const f64> r(record, detail::kRecordSize);
  const Mat<f64> w(work, 2, kWorkCapacity);
  f64 poly[2 * detail::kPolygonPoints];
  i32 polygon_code = 0;
  const i32 narcs = detail::polygon_arcs(record, poly, polygon_code);
  if (narcs < 0) return;
  if (narcs == 0) {
    f64 a1 = 0, b1 = 0, c1 = 0, a2 = 0, b2 = 0, c2 = 0, x = 0, y = 0;
    PLN_LINE_ABC(r(1), r(2), r(5), r(6), a1, b1, c1);
    PLN_LINE_ABC(ax, ay, bx, by, a2, b2, c2);
    i32 flag = 0;
    PLN_LINES_MEET_ABC(a1, b1, c1, a2, b2, c2, flag, x, y);
    if (flag != 0 || PLN_BBOX_TEST(r(1), r(2), r(5), r(6), x, y, tol) == 0) return;
    w(1, 1) = x;
    w(2, 1) = y;
    count = 1;
    return;
  }
  const Ref ref;
  for (i32 k = 1; k <= narcs; ++k) {
    const Arc a(poly, k);
    i32 n = 0;
    f64 x[2] = {0, 0}, y[2] = {0, 0};
    SPL_CONIC_SEGMENT_CROSS(a.px, a.py, a.wx, a.wy, a.qx, a.qy, ref.sx, ref.sy, ref.vx, ref.vy,
                            ref.ex, ref.ey, ref.s2x, ref.s2y, ref.e2x, ref.e2y, ref.cx, ref.cy, n,
                            x[0], y[0], x[1], y[1], ax, ay, bx, by);
    for (i32 i = 0; i < n; ++i) {
      if (k == 1) {
        w(1, count + 1) = x[i];
        w(2, count + 1) = y[i];
        ++count;
      } else {
        i32 index = 0;
        PTB_FIND_OR_ADD(work, 2, 1, 2, 0, count, kWorkCapacity, x[i], y[i], 0.0, tol, index);
      }
    }
  }
}

void SPL_SEGMENT_CROSSINGS(const f64* record, f64 ax, f64 ay, f64 bx, f64 by, f64* points,
                           i32& count, f64 tol) {
  count = 0;
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
  f64 work[2 * kWorkCapacity];
  i32 n = 0;
  SPL_LINE_CROSSINGS(record, ax, ay, bx, by, work, n, tol);
  const Mat<const f64> w(work, 2, kWorkCapacity);
  const Mat<f64> out(points, 2, kCrossCapacity);
  for (i32 i = 1; i <= n && count < kCrossCapacity; ++i) {
    if (PLN_BBOX_TEST(ax, ay, bx, by, w(1, i), w(2, i), tol) == 0) continue;
    ++count;
    out(1, count) = w(1, i);
    out(2, count) = w(2, i);
  }
}

void SPL_POINT_CURVATURE(const f64* record, f64 x, f64 y, f64 tol, f64& curvature, i32& code) {
  code = 1;
  const Vec<const f64> r(record, detail::kRecordSize);
  f64 poly[2 * detail::kPolygonPoints];
  i32 polygon_code = 0;
  const i32 narcs = detail::polygon_arcs(record, poly, polygon_code);
  if (narcs < 0) return;
  if (narcs == 0) {
    f64 k = 0.0, b = 0.0;
    PLN_LINE_KB(r(1), r(2), r(5), r(6), k, b);
    if (PLN_SIDE_OF_SEG(r(1), r(2), r(5), r(6), k, b, x, y, tol) == 2 &&
        PLN_BBOX_TEST(r(1), r(2), r(5), r(6), x, y, tol) != 0) {
      curvature = 0.0;
      code = 0;
    }
    return;
  }
  const Ref ref;
  const Arc a1(poly, 1);
  const i32 r1 = on_arc(a1, ref, x, y, tol);
  if (r1 == 1 || r1 == 3) {
    curvature = arc_curvature(a1, ref, x, y);
  } else if (r1 == 2) {
    // At the junction of arcs 1 and 2, or at the end of a one-arc record.
    curvature = narcs >= 2 ? junction(a1, Arc(poly, 2), ref) : arc_curvature(a1, ref, x, y);
  } else {
    if (narcs < 2) return;
    const Arc a2(poly, 2);
    if (on_arc(a2, ref, x, y, tol) >= 1) {
      curvature = arc_curvature(a2, ref, x, y);
    } else {
      if (narcs < 4) return;
      const Arc a3(poly, 3), a4(poly, 4);
      const i32 r3 = on_arc(a3, ref, x, y, tol);
      if (r3 == 3) {
        curvature = arc_curvature(a3, ref, x, y);
      } else if (r3 == 2) {
        curvature = junction(a3, a4, ref);
      } else if (on_arc(a4, ref, x, y, tol) >= 1) {
        curvature = arc_curvature(a4, ref, x, y);
      } else {
        return;
      }
    }
  }
  code = 0;
}

i32 SPL_SPR_ENTRY(const f64* record, f64 ax, f64 ay, f64 bx, f64 by, f64* points, i32& count,
                  f64 tol) {
  const detail::LocalRecord local(record, kWorkNull);
  SPL_SEGMENT_CROSSINGS(local.rec, ax - local.ox, ay - local.oy, bx - local.ox, by - local.oy,
                        points, count, tol);
  const Mat<f64> out(points, 2, kCrossCapacity);
  for (i32 i = 1; i <= count; ++i) {
    out(1, i) += local.ox;
    out(2, i) += local.oy;
  }
  return 0;
}

i32 SPL_SPRC_ENTRY(const f64* record, f64 x, f64 y, f64 tol, f64& curvature) {
  const detail::LocalRecord local(record, kWorkNull);
  i32 code = 1;
  SPL_POINT_CURVATURE(local.rec, x - local.ox, y - local.oy, tol, curvature, code);
  return code;
}

}  // namespace tarvik
