// Reading and moving spline nodes. A read returns the node and its tangent
// scaled to the caller's length (a handle to draw); a move is kept only
// when the record still describes a curve that turns consistently.
#include "route/splines/nodes.hpp"

#include "planar/planar.hpp"
#include "route/splines/layout.hpp"

namespace tarvik {

namespace {

constexpr f64 kSameTol = f32(0.001f);  // a target this close to the start is no direction

// The node whose x is at value `at` of a record or span: x, y, and the
// tangent scaled to length relative to the node; 1 when absent.
i32 read_node(const Vec<const f64>& r, i32 at, f64& x, f64& y, f64& tx, f64& ty, f64 length,
              f64 marker) {
  x = r(at);
  if (NJ_IS_NULL(x, marker) == 1) return 1;
  y = r(at + 1);
  const f64 sx = r(at + 2), sy = r(at + 3);
  if (NJ_IS_NULL(sx, marker) == 1) {  // a tangent vertex: no tangent to scale
    tx = sx;
    ty = sy;
    return 0;
  }
  PLN_POINT_ALONG(0.0, 0.0, sx, sy, length, tx, ty);
  return 0;
}

i32 get_node(const f64* record, i32 k, f64& x, f64& y, f64& tx, f64& ty, f64 length, f64 marker) {
  return read_node(Vec<const f64>(record, detail::kRecordSize), detail::node_at(k), x, y, tx, ty,
                   length, marker);
}

// The polygon code of a record, worked relative to its N1.
i32 polygon_code(const f64* record, f64 marker) {
  const detail::LocalRecord local(record, marker);
  f64 poly[2 * detail::kPolygonPoints];
  i32 code = 0;
  SPL_CONTROL_POLYGON(local.rec, poly, marker, code);
  return code;
}

i32 set_node(f64* record, i32 k, f64 x, f64 y, f64 tx, f64 ty, f64 marker) {
  const Vec<f64> r(record, detail::kRecordSize);
  const i32 at = detail::node_at(k);
  if (NJ_IS_NULL(r(at), marker) == 1) return 1;
  f64 work[detail::kRecordSize];
  for (i32 i = 1; i <= detail::kRecordSize; ++i) work[i - 1] = r(i);
  work[at - 1] = x;
  work[at] = y;
  work[at + 1] = tx;
  work[at + 2] = ty;
  if (polygon_code(work, marker) != 0) return 2;
  r(at) = x;
  r(at + 1) = y;
  r(at + 2) = tx;
  r(at + 3) = ty;
  return 0;
}

}  // namespace

i32 SPL_GET_NODE3(const f64* record, f64& x, f64& y, f64& tx, f64& ty, f64 length, f64 marker) {
  return get_node(record, 3, x, y, tx, ty, length, marker);
}
i32 SPL_GET_NODE4(const f64* record, f64& x, f64& y, f64& tx, f64& ty, f64 length, f64 marker) {
  return get_node(record, 4, x, y, tx, ty, length, marker);
}
i32 SPL_GET_NODE5(const f64* record, f64& x, f64& y, f64& tx, f64& ty, f64 length, f64 marker) {
  return get_node(record, 5, x, y, tx, ty, length, marker);
}

i32 SPL_SET_NODE3(f64* record, f64 x, f64 y, f64 tx, f64 ty, f64 marker) {
  return set_node(record, 3, x, y, tx, ty, marker);
}
i32 SPL_SET_NODE4(f64* record, f64 x, f64 y, f64 tx, f64 ty, f64 marker) {
  return set_node(record, 4, x, y, tx, ty, marker);
}
i32 SPL_SET_NODE5(f64* record, f64 x, f64 y, f64 tx, f64 ty, f64 marker) {
  return set_node(record, 5, x, y, tx, ty, marker);
}

i32 SPL_GET_NODE_IN_ARRAY(const f64* records, i32 j, i32 k, f64& x, f64& y, f64& tx, f64& ty,
                          f64 length, f64 marker) {
  if (k < 1 || k > 4) return 1;
  const Mat<const f64> s(records, detail::kSpanSize, j);
  return read_node(Vec<const f64>(s.col(j), detail::kSpanSize), 4 * (k - 1) + 1, x, y, tx, ty,
                   length, marker);
}

i32 SPL_SET_NODE_IN_ARRAY(f64* records, f64 x, f64 y, f64 tx, f64 ty, i32 j, i32 k, f64 marker) {
  if (k < 1 || k > 4) return 1;
  if (k == 1) {  // the start node's tangent, shared with span j - 1: no check
    const Mat<f64> s(records, detail::kSpanSize, j);
    s(3, j) = tx;
    s(4, j) = ty;
    return 0;
  }
  f64 work[detail::kRecordSize];
  SPL_REC_FETCH(records, j, work);
  const i32 at = detail::node_at(k + 1);
  if (NJ_IS_NULL(work[at - 1], marker) == 1) return 2;
  work[at - 1] = x;
  work[at] = y;
  work[at + 1] = tx;
  work[at + 2] = ty;
  if (polygon_code(work, marker) != 0) return 1;
  SPL_REC_STORE(work, records, j);
  return 0;
}

i32 SPL_POINT_TOWARD(f64 x0, f64 y0, f64 dx, f64 dy, f64 x1, f64 y1, f64 distance, f64& x, f64& y) {
  // Relative to (x0, y0).
  f64 tx = x1 - x0, ty = y1 - y0;
  if (PLN_SAME_POINT(x1, y1, x0, y0, kSameTol, kSameTol) == 1) {
    tx = dx;
    ty = dy;
  }
  f64 ox = 0.0, oy = 0.0;
  PLN_POINT_ALONG(0.0, 0.0, tx, ty, distance, ox, oy);
  x = ox + x0;
  y = oy + y0;
  return 0;
}

}  // namespace tarvik
