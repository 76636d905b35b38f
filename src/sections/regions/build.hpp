// Region building of a section network: the loops traced and coded from the
// boreholes, and the zero-code probe that codes the loops the borehole data
// leaves uncoded from the boreholes on either side of them.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Tolerance of the probe's station and side tests (single precision), and
// the vertical factor of the plain build.
inline constexpr f64 kProbeTol = f32(0.001f);
inline constexpr f64 kBuildScale = 100.0;

// The first step of loop row (first..last) towards smaller stations (p to q,
// x(p) > x(q) by 0.001 or more); the last step when there is none. false
// for a loop of fewer than two entries.
bool CTR_LOOP_PROBE(const f64* pts, const i32* list, const i32* table, i32 row, i32& p, i32& q);
// The boreholes either side of station x: (0, 1) before the first, (nb, 0)
// after the last, (j, 0) / (0, j + 1) at a station, (j, j + 1) between; (0,
// 0) when none.
void CTR_FIND_STATION_SLOT(const f64* bpts, const i32* btab, i32 nb, f64 x, i32& left, i32& right);
// The first point of borehole row r from its second point on whose
// elevation is nearest to y (differences below 1e6 only); 0 when none.
i32 CTR_NEAREST_IN_RANGE(const f64* bpts, const i32* btab, i32 r, f64 y);
// The code of the region above the step (px, py) -> (qx, qy) (px > qx) from
// the boreholes either side; -1 above the line of their tops when top_test;
// 0 when nothing decides.
i32 CTR_PROBE_CODE_XY(const i32* attr, const f64* bpts, const i32* btab, i32 nb, f64 px, f64 py,
                      f64 qx, f64 qy, bool top_test);
// Every row of code 0 takes the probe's code (pts holds the loops' points
// and the boreholes' points alike).
void CTR_CODE_ZERO_LOOPS(const i32* attr, const f64* pts, const i32* btab, i32 nb, const i32* list,
                         i32* table, i32 nloops);
// The same with the loops over lpts and the boreholes over bpts, without the
// test against the tops.
void CTR_FILL_ZERO_CODES(const i32* attr, const f64* bpts, const i32* btab, i32 nb, const f64* lpts,
                         const i32* list, i32* table, i32 nloops);

}  // namespace tarvik
