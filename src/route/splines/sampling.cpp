// Sampling a spline record or a chain into rows (x, y, curvature). Every arc
// is sampled at the same reference angles, from its start S to its end E;
// the curvature of an inner row is the arc's one-degree curvature there,
// signed (negative where the arc turns counter-clockwise).
#include "route/splines/sampling.hpp"

#include <cmath>

#include "planar/planar.hpp"
#include "route/splines/curvature.hpp"
#include "route/splines/layout.hpp"

namespace tarvik {

namespace {

using detail::Arc;
using detail::kOneDegree;
using detail::kWorkNull;
using detail::Ref;

constexpr f64 kQuarter = 90.0;          // reference angle of one arc, degrees
constexpr float kQuarterSingle = 90.0f;  // the same for the widened step
constexpr f64 kLastAtEnd = 1e-9;        // a last step this close to 90 degrees ends at E
constexpr i64 kManyPoints = INT64_C(1) << 40;  // more points than any capacity

// Points one arc needs at the step: S, the multiples of the step short of
// 90 degrees, and E.
i64 points_needed(f64 step) {
  const f64 q = kQuarter / step + 1.0;
  if (!(q < static_cast<f64>(INT32_MAX))) return kManyPoints;
  const i64 full = static_cast<i64>(q);
  return static_cast<f64>(full - 1) * step >= kQuarter - kLastAtEnd ? full : full + 1;
}

// Rows an arc adds after its first row: its inner points and its end.
i64 rows_per_arc(i64 m) { return (m > 2 ? m - 2 : 0) + 1; }

// Rows of the curve of a polygon with narcs arcs.
i64 curve_rows(i32 narcs, i64 m) { return 1 + narcs * rows_per_arc(m); }

void put_row(const Mat<f64>& rows, i32 at, f64 x, f64 y, f64 k) {
  rows(1, at) = x;
  rows(2, at) = y;
  rows(3, at) = k;
}

// Arcs of a polygon: 1 or 2 (points 4 null: 1), or 4 (point 6 present).
i32 arcs_of(const f64* polygon) {
  const Vec<const f64> p(polygon, 2 * detail::kPolygonPoints);
  if (NJ_IS_NULL(p(5), kWorkNull) == 1) return 0;
  if (NJ_IS_NULL(p(7), kWorkNull) == 1) return 1;
  return NJ_IS_NULL(p(11), kWorkNull) == 1 ? 2 : 4;
}

// Samples the narcs arcs of the polygon into rows after count: the first
// node, then each arc's inner rows and its end node, with curvature 0 or,
// where the next arc turns the same way, the junction curvature.
void sample_arcs(const f64* polygon, i32 narcs, const f64* table, i32 m, f64 cx, f64 cy, f64* rows,
                 i32& count, i32 capacity, i32& code) {
  code = 0;
  if (curve_rows(narcs, m) > static_cast<i64>(capacity) - count) {
    code = 1;
    return;
  }
  const Mat<f64> out(rows, 3, capacity);
  const Ref ref;
  const Arc first(polygon, 1);
  put_row(out, ++count, first.px, first.py, 0.0);
  for (i32 k = 1; k <= narcs; ++k) {
    const Arc a(polygon, k);
    SPL_SAMPLE_CONIC_ARC(a.px, a.py, a.wx, a.wy, a.qx, a.qy, table, m, cx, cy, rows, count, capacity,
                         code);
    f64 kj = 0.0;
    // Arcs 1-2 and 3-4 turn the same way and meet with a junction
    // curvature; the S's inflection (after arc 2 of four) carries 0.
    if ((k == 1 && narcs >= 2) || k == 3) {
      const Arc b(polygon, k + 1);
      SPL_JUNCTION_CURVATURE(a.px, a.py, a.wx, a.wy, a.qx, a.qy, b.px, b.py, b.wx, b.wy, b.qx, b.qy,
                             ref.sx, ref.sy, ref.vx, ref.vy, ref.ex, ref.ey, ref.cx, ref.cy, a.qx,
                             a.qy, kj);
    }
    put_row(out, ++count, a.qx, a.qy, kj);
  }
}

// The chain sampler's table of reference points.
f64 chain_table[2 * kChainQuarterPoints];

}  // namespace

void SPL_QUARTER_SAMPLES(f64* table, i32& m, i32 share, f64 step, f64& sx, f64& sy, f64& vx,
                         f64& vy, f64& ex, f64& ey, f64& s2x, f64& s2y, f64& e2x, f64& e2y, f64& cx,
                         f64& cy) {
  SPL_REF_QUARTER_CIRCLE(sx, sy, vx, vy, ex, ey, s2x, s2y, e2x, e2y, cx, cy);
  const i64 need = points_needed(step);
  f64 st = step;
  if (need > share) {
    m = share < 0 ? 0 : share;
    if (share >= 2) st = f32(kQuarterSingle / static_cast<float>(share - 1));
  } else {
    m = static_cast<i32>(need);
  }
  if (m < 1) return;
  const Mat<f64> t(table, 2, m);
  t(1, 1) = sx;
  t(2, 1) = sy;
  for (i32 i = 2; i < m; ++i) PLN_ROTATE_CW(cx, cy, t(1, i - 1), t(2, i - 1), st * kOneDegree, t(1, i), t(2, i));
  if (m >= 2) {
    t(1, m) = ex;
    t(2, m) = ey;
  }
}

void SPL_SAMPLE_CONIC_ARC(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, const f64* table, i32 m,
                          f64 cx, f64 cy, f64* rows, i32& count, i32 capacity, i32& code) {
  code = 0;
  if (m <= 2) return;
  if (static_cast<i64>(count) + (m - 2) > capacity) {
    code = 1;
    return;
  }
  const Ref ref;
  const Mat<const f64> t(table, 2, m);
  const Mat<f64> out(rows, 3, capacity);
  const bool ccw = PLN_TRI_AREA(px, py, wx, wy, qx, qy) > 0.0;
  f64 a[6];
  SPL_CONIC_FRAME(px, py, wx, wy, qx, qy, ref.sx, ref.sy, ref.vx, ref.vy, ref.ex, ref.ey, a[0], a[1],
                  a[2], a[3], a[4], a[5]);
  for (i32 i = 2; i < m; ++i) {
    f64 x = 0.0, y = 0.0, k = 0.0;
    LIN_AFFINE_APPLY(a[0], a[1], a[2], a[3], a[4], a[5], t(1, i), t(2, i), x, y);
    SPL_CONIC_CURVATURE(px, py, wx, wy, qx, qy, ref.sx, ref.sy, ref.vx, ref.vy, ref.ex, ref.ey, cx, cy,
                        x, y, k);
    put_row(out, ++count, x, y, ccw ? -k : k);
  }
}

void SPL_SAMPLE_TWO_ARCS(const f64* polygon, const f64* table, i32 m, f64 cx, f64 cy, f64* rows,
                         i32& count, i32 capacity, i32& code) {
  sample_arcs(polygon, arcs_of(polygon) >= 2 ? 2 : 1, table, m, cx, cy, rows, count, capacity, code);
}

void SPL_SAMPLE_FOUR_ARCS(const f64* polygon, const f64* table, i32 m, f64 cx, f64 cy, f64* rows,
                          i32& count, i32 capacity, i32& code) {
  sample_arcs(polygon, 4, table, m, cx, cy, rows, count, capacity, code);
}

void SPL_SAMPLE(const f64* record, f64 step, f64* rows, i32& count, i32 capacity, f64* table,
                f64 marker, i32& code) {
  f64 poly[2 * detail::kPolygonPoints];
  SPL_CONTROL_POLYGON(record, poly, kWorkNull, code);
  if (code != 0) return;
  const i32 narcs = arcs_of(poly);
  i32 written = 0;
  if (narcs == 0) {
    // A straight: its two ends.
    if (capacity < 2) {
      code = 1;
      return;
    }
    const Mat<f64> out(rows, 3, capacity);
    put_row(out, 1, poly[0], poly[1], 0.0);
    put_row(out, 2, poly[2], poly[3], 0.0);
    written = 2;
  } else {
    const i32 share = narcs == 4 ? capacity / 4 : capacity / 2;
    i32 m = 0;
    f64 sx, sy, vx, vy, ex, ey, s2x, s2y, e2x, e2y, cx, cy;
    SPL_QUARTER_SAMPLES(table, m, share, step, sx, sy, vx, vy, ex, ey, s2x, s2y, e2x, e2y, cx, cy);
    if (narcs == 4) {
      SPL_SAMPLE_FOUR_ARCS(poly, table, m, cx, cy, rows, written, capacity, code);
    } else {
      SPL_SAMPLE_TWO_ARCS(poly, table, m, cx, cy, rows, written, capacity, code);
    }
    if (code != 0) return;
  }
  count = written;
  // The end rows carry the end curvatures.
  f64 R1 = 0.0, R2 = 0.0;
  SPL_END_CURVATURES(record, R1, R2, marker, step);
  const Mat<f64> out(rows, 3, capacity);
  out(3, 1) = detail::end_curvature(R1, marker);
  out(3, count) = detail::end_curvature(R2, marker);
}

void SPL_SAMPLE_CHAIN_SPAN(const f64* records, i32 k, f64 step, f64* rows, i32& count, i32 capacity,
                           i32& code) {
  f64 rec[detail::kRecordSize];
  SPL_REC_FETCH(records, k, rec);
  rec[detail::kEndValue1 - 1] = kWorkNull;
  rec[detail::kEndValue2 - 1] = kWorkNull;
  // Relative to the span's start node.
  const f64 ox = rec[0], oy = rec[1];
  detail::move_record(rec, -ox, -oy, kWorkNull);
  f64 poly[2 * detail::kPolygonPoints];
  SPL_CONTROL_POLYGON(rec, poly, kWorkNull, code);
  if (code != 0) {
    code = 2;
    return;
  }
  // The span's first row is the row before it (or the chain's first row):
  // the span is written from there on.
  const i32 from = count > 0 ? count - 1 : 0;
  i32 at = from;
  const i32 narcs = arcs_of(poly);
  if (narcs == 0) {
    if (static_cast<i64>(at) + 2 > capacity) {
      code = 1;
      return;
    }
    const Mat<f64> out(rows, 3, capacity);
    put_row(out, ++at, poly[0], poly[1], 0.0);
    put_row(out, ++at, poly[2], poly[3], 0.0);
  } else {
    i32 m = 0;
    f64 sx, sy, vx, vy, ex, ey, s2x, s2y, e2x, e2y, cx, cy;
    SPL_QUARTER_SAMPLES(chain_table, m, kChainQuarterPoints, step, sx, sy, vx, vy, ex, ey, s2x, s2y,
                        e2x, e2y, cx, cy);
    if (narcs == 4) {
      SPL_SAMPLE_FOUR_ARCS(poly, chain_table, m, cx, cy, rows, at, capacity, code);
    } else {
      SPL_SAMPLE_TWO_ARCS(poly, chain_table, m, cx, cy, rows, at, capacity, code);
    }
    if (code != 0) return;
  }
  const Mat<f64> out(rows, 3, capacity);
  for (i32 i = from + 1; i <= at; ++i) {
    out(1, i) += ox;
    out(2, i) += oy;
  }
  count = at;
}

void SPL_SAMPLE_CHAIN(const f64* records, i32 n, f64 step, f64* rows, i32& count, i32 capacity,
                      i32& code) {
  code = 0;
  count = 0;
  for (i32 k = 1; k < n; ++k) {
    i32 c = 0;
    SPL_SAMPLE_CHAIN_SPAN(records, k, step, rows, count, capacity, c);
    if (c == 1) {
      code = 1;
      return;
    }
    if (c == 2) {
      code = -k;
      return;
    }
  }
}

i32 SPL_SPLS_ENTRY(const f64* record, f64 step, f64* rows, i32& count, i32 capacity, f64* table,
                   f64 marker) {
  const detail::LocalRecord local(record, kWorkNull);
  i32 code = 0, written = 0;
  SPL_SAMPLE(local.rec, step, rows, written, capacity, table, marker, code);
  if (code != 0) return code;
  const Mat<f64> out(rows, 3, capacity);
  for (i32 i = 1; i <= written; ++i) {
    out(1, i) += local.ox;
    out(2, i) += local.oy;
  }
  count = written;
  return 0;
}

i32 SPL_SPLP_ENTRY(const f64* records, i32 n, f64 step, f64* rows, i32& count, i32 capacity) {
  i32 code = 0;
  SPL_SAMPLE_CHAIN(records, n, step, rows, count, capacity, code);
  return code;
}

}  // namespace tarvik
