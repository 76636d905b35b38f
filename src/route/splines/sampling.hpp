// Sampling a spline into rows of x, y and signed curvature at equal steps of
// the reference angle along every conic arc: one record, or a chain span
// after span.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// The reference points of one arc into table[2, share]: S, the points
// k * step (k = 1, 2, ...) short of 90 degrees, each turned clockwise about
// C from the one before, and E itself: m points in all. More than share
// points: m = share, the step widened to 90 / (share - 1) (divided in
// single precision). With share below 2, m = share and no point lies inside
// the arc. The reference quarter circle is written too (the last two
// outputs its centre C).
void SPL_QUARTER_SAMPLES(f64* table, i32& m, i32 share, f64 step, f64& sx, f64& sy, f64& vx,
                         f64& vy, f64& ex, f64& ey, f64& s2x, f64& s2y, f64& e2x, f64& e2y, f64& cx,
                         f64& cy);
// Appends the inner points of one arc (P, W, Q), the images of table points
// 2..m - 1, to rows[3, capacity] after row count, each with the arc's
// signed curvature there. code 1 (nothing written) when they do not fit,
// else 0.
void SPL_SAMPLE_CONIC_ARC(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, const f64* table, i32 m,
                          f64 cx, f64 cy, f64* rows, i32& count, i32 capacity, i32& code);
// The whole curve of a one- or two-arc polygon (point 4 null: one arc), or
// of a four-arc polygon, written from row count + 1: node rows with
// curvature 0, junction rows with the junction curvature, the arcs' inner
// rows. code 1 (nothing written) when the rows do not fit, else 0; count
// grows by the rows written.
void SPL_SAMPLE_TWO_ARCS(const f64* polygon, const f64* table, i32 m, f64 cx, f64 cy, f64* rows,
                         i32& count, i32 capacity, i32& code);
void SPL_SAMPLE_FOUR_ARCS(const f64* polygon, const f64* table, i32 m, f64 cx, f64 cy, f64* rows,
                          i32& count, i32 capacity, i32& code);
// One record (the contract of QX_NJ_SPLS, in the record's own coordinates);
// table[2, capacity / 2] is work.
void SPL_SAMPLE(const f64* record, f64 step, f64* rows, i32& count, i32 capacity, f64* table,
                f64 marker, i32& code);
// A chain (the contract of QX_NJ_SPLP), and one of its spans appended after
// row count: code 0, 1 the rows do not fit (nothing appended), 2 the span's
// polygon fails. Each span is sampled relative to its start node, up to
// kChainQuarterPoints points per arc.
void SPL_SAMPLE_CHAIN(const f64* records, i32 n, f64 step, f64* rows, i32& count, i32 capacity,
                      i32& code);
void SPL_SAMPLE_CHAIN_SPAN(const f64* records, i32 k, f64 step, f64* rows, i32& count, i32 capacity,
                           i32& code);

// Points per arc of the chain sampler's table (a step of 0.05 degrees).
inline constexpr i32 kChainQuarterPoints = 1801;

}  // namespace tarvik
