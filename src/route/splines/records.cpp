// Spline records: the null test against a caller's marker, the shape class
// of a record, its control polygon (the nodes alternating with the tangent
// vertices of its conic arcs, checked for a consistent turn) and the
// conversion between a span of a chain and a record.
#include "route/splines/records.hpp"

#include "planar/planar.hpp"
#include "route/splines/layout.hpp"

namespace tarvik {

namespace {

constexpr f64 kNullBand = 10.0;  // values within this of the marker (towards it) are null

using detail::node_at;

struct Pt {
  f64 x, y;
};

// Node k of a record: its point and the point one tangent vector on.
struct Node {
  f64 x, y, tx, ty;
};
Node node(const Vec<const f64>& r, i32 k) {
  const i32 at = node_at(k);
  return {r(at), r(at + 1), r(at + 2), r(at + 3)};
}

// Tangent vertex of two nodes: the meet of their tangent lines. false when
// the lines are parallel or the same (or a tangent is zero).
bool vertex(const Node& a, const Node& b, Pt& v) {
  f64 a1 = 0.0, b1 = 0.0, c1 = 0.0, a2 = 0.0, b2 = 0.0, c2 = 0.0;
  PLN_LINE_ABC(a.x, a.y, a.x + a.tx, a.y + a.ty, a1, b1, c1);
  PLN_LINE_ABC(b.x, b.y, b.x + b.tx, b.y + b.ty, a2, b2, c2);
  i32 flag = 0;
  PLN_LINES_MEET_ABC(a1, b1, c1, a2, b2, c2, flag, v.x, v.y);
  return flag == 0;
}

// The signed area of (p, q, r) has the required sign: below 0 for sign < 0,
// above 0 for sign > 0; an area of 0 never has it.
bool turns(f64 px, f64 py, f64 qx, f64 qy, f64 rx, f64 ry, i32 sign) {
  const f64 a = PLN_TRI_AREA(px, py, qx, qy, rx, ry);
  return sign < 0 ? a < 0.0 : a > 0.0;
}

void put(const Vec<f64>& poly, i32 k, f64 x, f64 y) {
  poly(2 * k - 1) = x;
  poly(2 * k) = y;
}

// One vertex of the polygon: V = the vertex of nodes a and b, tested by the
// area of (a, V, b) when middle, else of (a, b, V), against the sign; on
// success V becomes point k. A failed meet sets code = fail, a wrong side
// code = fail + 1.
bool vertex_step(const Node& a, const Node& b, bool middle, i32 sign, i32 fail, const Vec<f64>& poly,
                 i32 k, i32& code) {
  Pt v{0.0, 0.0};
  if (!vertex(a, b, v)) {
    code = fail;
    return false;
  }
  const bool ok = middle ? turns(a.x, a.y, v.x, v.y, b.x, b.y, sign)
                         : turns(a.x, a.y, b.x, b.y, v.x, v.y, sign);
  if (!ok) {
    code = fail + 1;
    return false;
  }
  put(poly, k, v.x, v.y);
  return true;
}

// The class sign of a record: -1 for a negative class, +1 otherwise.
i32 class_sign(const f64* record, f64 marker) { return SPL_CLASSIFY_NODES(record, marker) < 0 ? -1 : 1; }

}  // namespace

i32 NJ_IS_NULL(f64 x, f64 marker) {
  if (marker > 0.0) return x >= marker - kNullBand ? 1 : 0;
  if (marker < 0.0) return x <= marker + kNullBand ? 1 : 0;
  return 0;  // a zero (or not a number) marker makes nothing null
}

i32 SPL_CLASSIFY_NODES(const f64* record, f64 marker) {
  const Vec<const f64> r(record, detail::kRecordSize);
  if (NJ_IS_NULL(r(node_at(3)), marker) == 1) return 0;
  i32 c = 2;
  if (NJ_IS_NULL(r(node_at(3) + 2), marker) == 1) {
    c = 1;
  } else if (NJ_IS_NULL(r(node_at(4)), marker) == 0) {
    c = 3;
  }
  if (PLN_TRI_AREA(r(1), r(2), r(5), r(6), r(9), r(10)) > 0.0) c = -c;
  return c;
}

void SPL_POLYGON_THREE_NODES(const f64* record, f64* polygon, f64 marker, i32& code) {
  const Vec<const f64> r(record, detail::kRecordSize);
  const Vec<f64> poly(polygon, 2 * detail::kPolygonPoints);
  const i32 sign = class_sign(record, marker);
  const Node n1 = node(r, 1), n2 = node(r, 2), n3 = node(r, 3);
  for (i32 k = 2; k <= detail::kPolygonPoints; ++k) put(poly, k, marker, marker);
  put(poly, 1, n1.x, n1.y);
  put(poly, 3, n3.x, n3.y);
  code = 0;
  if (!vertex_step(n1, n3, true, sign, 1, poly, 2, code)) return;
  if (!vertex_step(n2, n3, false, sign, 3, poly, 4, code)) return;
  put(poly, 5, n2.x, n2.y);
}

void SPL_POLYGON_MULTI_NODE(const f64* record, f64* polygon, f64 marker, i32& code) {
  const Vec<const f64> r(record, detail::kRecordSize);
  const Vec<f64> poly(polygon, 2 * detail::kPolygonPoints);
  const i32 sign = class_sign(record, marker);
  const Node n1 = node(r, 1), n2 = node(r, 2), n3 = node(r, 3), n4 = node(r, 4), n5 = node(r, 5);
  put(poly, 1, n1.x, n1.y);
  put(poly, 3, n3.x, n3.y);
  put(poly, 5, n4.x, n4.y);
  put(poly, 7, n5.x, n5.y);
  put(poly, 9, n2.x, n2.y);
  for (i32 k = 2; k <= 8; k += 2) put(poly, k, marker, marker);
  code = 0;
  if (!vertex_step(n1, n3, true, sign, 1, poly, 2, code)) return;
  if (!vertex_step(n4, n3, false, sign, 3, poly, 4, code)) return;
  // N4 without N5 describes no curve: no vertex can be formed at N5.
  if (NJ_IS_NULL(n5.x, marker) == 1) {
    code = 3;
    return;
  }
  if (!vertex_step(n4, n5, false, sign, 3, poly, 6, code)) return;
  vertex_step(n2, n5, false, -sign, 5, poly, 8, code);
}

void SPL_CONTROL_POLYGON(const f64* record, f64* polygon, f64 marker, i32& code) {
  const Vec<const f64> r(record, detail::kRecordSize);
  const Vec<f64> poly(polygon, 2 * detail::kPolygonPoints);
  code = 0;
  const i32 c = SPL_CLASSIFY_NODES(record, marker);
  if (c == 0 || c == 1 || c == -1) {
    put(poly, 1, r(1), r(2));
    for (i32 k = 2; k <= detail::kPolygonPoints; ++k) put(poly, k, marker, marker);
    if (c == 0) {
      put(poly, 2, r(5), r(6));
    } else {
      put(poly, 2, r(9), r(10));
      put(poly, 3, r(5), r(6));
    }
    return;
  }
  if (NJ_IS_NULL(r(node_at(4)), marker) == 1) {
    SPL_POLYGON_THREE_NODES(record, polygon, marker, code);
  } else {
    SPL_POLYGON_MULTI_NODE(record, polygon, marker, code);
  }
}

void SPL_REC_FETCH(const f64* spans, i32 k, f64* record) {
  const i64 next = static_cast<i64>(k) + 1;
  const Mat<const f64> s(spans, detail::kSpanSize, next);
  const Vec<f64> r(record, detail::kRecordSize);
  for (i32 i = 1; i <= 4; ++i) r(i) = s(i, k);
  r(5) = s(1, next);
  r(6) = s(2, next);
  r(7) = -s(3, next);
  r(8) = -s(4, next);
  for (i32 i = 5; i <= detail::kSpanSize; ++i) r(i + 4) = s(i, k);
}

void SPL_REC_STORE(const f64* record, f64* spans, i32 k) {
  const i64 next = static_cast<i64>(k) + 1;
  const Mat<f64> s(spans, detail::kSpanSize, next);
  const Vec<const f64> r(record, detail::kRecordSize);
  for (i32 i = 1; i <= 4; ++i) s(i, k) = r(i);
  s(1, next) = r(5);
  s(2, next) = r(6);
  s(3, next) = -r(7);
  s(4, next) = -r(8);
  for (i32 i = 5; i <= detail::kSpanSize; ++i) s(i, k) = r(i + 4);
}

}  // namespace tarvik
