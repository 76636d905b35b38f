// Private helpers of the spline topics: value positions of the records, the
// null point of polygons and frames, and the move of a record's nodes to a
// local origin and back (national-grid coordinates lose precision in the
// line meets, affine solves and circle fits of the spline routines).
#pragma once

#include "planar/planar.hpp"
#include "route/route.hpp"

namespace tarvik::detail {

inline constexpr i32 kRecordSize = 22;   // SplineRecord
inline constexpr i32 kSpanSize = 16;     // SplineSpanRecord
inline constexpr i32 kChainNodeSize = 6;  // SplineChainNode
inline constexpr i32 kPolygonPoints = 9;  // control polygon and frame: nine (x, y) points
inline constexpr f64 kWorkNull = kNoValue;  // marker of the records and polygons built here
inline constexpr f64 kOneDegree = 0.017453292519943295;  // one degree of reference angle, radians
inline constexpr f64 kArcTol = f32(0.001f);  // point-on-arc tests in reference units

// First value of node k of a SplineRecord: N1 = 1, N2 = 5, N3 = 9, N4 = 13, N5 = 17.
inline constexpr i32 node_at(i32 k) { return 4 * (k - 1) + 1; }
inline constexpr i32 kEndValue1 = 21;
inline constexpr i32 kEndValue2 = 22;

// Moves the points of the nodes of a record present for the marker by
// (dx, dy); tangents, absent nodes and the end values stay as they are.
inline void move_record(f64* record, f64 dx, f64 dy, f64 marker) {
  const Vec<f64> r(record, kRecordSize);
  for (i32 k = 1; k <= 5; ++k) {
    const i32 at = node_at(k);
    if (k >= 3 && NJ_IS_NULL(r(at), marker) == 1) continue;
    r(at) += dx;
    r(at + 1) += dy;
  }
}

// A copy of a record with its nodes taken relative to N1, for the work of
// one call; the origin is N1 as given.
struct LocalRecord {
  f64 rec[kRecordSize];
  f64 ox, oy;
  LocalRecord(const f64* record, f64 marker) {
    const Vec<const f64> r(record, kRecordSize);
    for (i32 i = 1; i <= kRecordSize; ++i) rec[i - 1] = r(i);
    ox = r(1);
    oy = r(2);
    move_record(rec, -ox, -oy, marker);
  }
};

// Points of the frames and polygons.
struct Pt {
  f64 x, y;
};
// The point at distance d from a towards b (a itself when they coincide).
inline Pt along(Pt a, Pt b, f64 d) {
  Pt p{0.0, 0.0};
  PLN_POINT_ALONG(a.x, a.y, b.x, b.y, d, p.x, p.y);
  return p;
}
inline f64 dist(Pt a, Pt b) { return PLN_DIST(a.x, a.y, b.x, b.y); }
// The meeting point of the lines a1-a2 and b1-b2: the flag of
// PLN_LINES_MEET_ABC (0 met, 1 parallel, 2 one line; x written on 0 only).
inline i32 meet(Pt a1, Pt a2, Pt b1, Pt b2, Pt& x) {
  f64 la = 0.0, lb = 0.0, lc = 0.0, ma = 0.0, mb = 0.0, mc = 0.0;
  PLN_LINE_ABC(a1.x, a1.y, a2.x, a2.y, la, lb, lc);
  PLN_LINE_ABC(b1.x, b1.y, b2.x, b2.y, ma, mb, mc);
  i32 flag = 0;
  PLN_LINES_MEET_ABC(la, lb, lc, ma, mb, mc, flag, x.x, x.y);
  return flag;
}
// Point k (1..9) of a frame or polygon f64[18].
inline void put_point(const Vec<f64>& frame, i32 k, Pt p) {
  frame(2 * k - 1) = p.x;
  frame(2 * k) = p.y;
}

// The reference quarter circle: S, V, E, the arc's ends again, and C.
struct Ref {
  f64 sx, sy, vx, vy, ex, ey, s2x, s2y, e2x, e2y, cx, cy;
  Ref() { SPL_REF_QUARTER_CIRCLE(sx, sy, vx, vy, ex, ey, s2x, s2y, e2x, e2y, cx, cy); }
};

// Both affine maps between an arc (P, W, Q) and the reference triangle
// (S, V, E), by LIN_AFFINE_BOTH_WAYS: to_ref from the arc, to_arc back. A
// flat arc (its triangle collinear) has no map into the reference frame:
// to_ref is then zero and flat is set.
struct ArcMaps {
  f64 to_ref[6], to_arc[6];
  bool flat;
  ArcMaps(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, f64 sx, f64 sy, f64 vx, f64 vy, f64 ex,
          f64 ey) {
    LIN_AFFINE_BOTH_WAYS(px, py, wx, wy, qx, qy, to_ref[0], to_ref[1], to_ref[2], to_ref[3],
                         to_ref[4], to_ref[5], sx, sy, vx, vy, ex, ey, to_arc[0], to_arc[1],
                         to_arc[2], to_arc[3], to_arc[4], to_arc[5]);
    flat = to_ref[0] == 0.0 && to_ref[1] == 0.0 && to_ref[3] == 0.0 && to_ref[4] == 0.0;
  }
  void ref(f64 x, f64 y, f64& X, f64& Y) const {
    LIN_AFFINE_APPLY(to_ref[0], to_ref[1], to_ref[2], to_ref[3], to_ref[4], to_ref[5], x, y, X, Y);
  }
  void arc(f64 x, f64 y, f64& X, f64& Y) const {
    LIN_AFFINE_APPLY(to_arc[0], to_arc[1], to_arc[2], to_arc[3], to_arc[4], to_arc[5], x, y, X, Y);
  }
};

// The triangle of arc k of a control polygon f64[18]: points 2k - 1, 2k,
// 2k + 1.
struct Arc {
  f64 px, py, wx, wy, qx, qy;
  Arc(const f64* polygon, i32 k) {
    const Vec<const f64> p(polygon, 2 * kPolygonPoints);
    px = p(4 * k - 3), py = p(4 * k - 2);
    wx = p(4 * k - 1), wy = p(4 * k);
    qx = p(4 * k + 1), qy = p(4 * k + 2);
  }
  // The arc turns counter-clockwise (its signed curvatures are negative).
  bool ccw() const { return PLN_TRI_AREA(px, py, wx, wy, qx, qy) > 0.0; }
};

// The control polygon of a record (marker -999999) and the number of its
// arcs: 0 for a straight, 1, 2 or 4; -1 when the polygon fails (code says
// how).
inline i32 polygon_arcs(const f64* record, f64* polygon, i32& code) {
  SPL_CONTROL_POLYGON(record, polygon, kWorkNull, code);
  if (code != 0) return -1;
  const i32 c = SPL_CLASSIFY_NODES(record, kWorkNull);
  const i32 m = c < 0 ? -c : c;
  return m == 3 ? 4 : m;
}

// A frame f64[18] of the n points given, then null points (the marker).
inline void put_frame(f64* frame, const Pt* pts, i32 n, f64 marker) {
  const Vec<f64> f(frame, 2 * kPolygonPoints);
  for (i32 k = 1; k <= kPolygonPoints; ++k) put_point(f, k, k <= n ? pts[k - 1] : Pt{marker, marker});
}

}  // namespace tarvik::detail
