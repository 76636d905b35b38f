// Route stations: the stations of the vertices, the points at stations and
// offsets, and the running chainage along a point list.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// ST(1) = 0 and ST(i + 1) = ST(i) + the length of element i, i = 1..NV - 1
// (RTE_ELEMENT_GEOMETRY); nothing for NV < 1. Returns 0.
i32 RTE_VERTEX_STATIONS(const f64* V, i32 NV, f64* ST, f64 NULLV);

// The point at station S and signed offset OFF (negative left of travel,
// positive right) on the route V[4, NV] with vertex stations ST[NV]. The
// element is the first i with ST(i + 1) >= S, so a vertex station lies at the
// end of the element before it and S = 0 at the start of element 1; ds =
// S - ST(i) runs along it. An offset within TOL of 0, or exactly 0, gives the
// point on the axis. X = Y = NULLV when S < 0, when no element reaches S, for
// an offset that is not a number and where a clothoid cannot be evaluated.
// Computed relative to the first vertex. Returns 0.
i32 RTE_POINT_AT_STATION(const f64* V, i32 NV, const f64* ST, f64 S, f64 OFF, f64& X, f64& Y,
                         f64 NULLV, f64 TOL);

// RTE_POINT_AT_STATION for the station (row 3) and offset (row 4) of every
// row of ROWS[4, NROWS], into its x (row 1) and y (row 2). When the stations
// ST(2..NV) ascend the element is found by halving and each element's
// geometry is worked out once; RTE_POINTS_AT_STATIONS_plain runs the single
// routine row by row. Returns 0.
i32 RTE_POINTS_AT_STATIONS(const f64* V, i32 NV, const f64* ST, f64* ROWS, i32 NROWS, f64 NULLV,
                           f64 TOL);
i32 RTE_POINTS_AT_STATIONS_plain(const f64* V, i32 NV, const f64* ST, f64* ROWS, i32 NROWS,
                                 f64 NULLV, f64 TOL);

// The running chainage CH[N] along the point numbers LIST[N] of the point
// table P[LD, *] (rows IX, IY): a point number below 1 is skipped and gets
// NULLV; every other entry gets the sum of the distances between the
// consecutive points taken so far, 0 at the first of them. Returns 0.
i32 RTE_TABLE_CHAINAGE(const f64* P, i32 LD, i32 IX, i32 IY, const i32* LIST, i32 N, f64* CH,
                       f64 NULLV);

}  // namespace tarvik
