// Stations and offsets of points against a route.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// Where Q lies against the two end normals of one element, the line through
// P1 and its far point N1 and the line through P2 and N2 ((k, b) of each from
// PLN_LINE_KB; the far points lie left of travel; sides by PLN_SIDE_OF_SEG
// with TOL): 0 before the start normal or beyond the end normal; 1 strictly
// between them; 11 on the start normal only; 22 between them on the end
// normal; on both, 21 when Q is nearer P2 than P1, else 12.
i32 RTE_PROJECT_KIND(f64 x1, f64 y1, f64 n1x, f64 n1y, f64 k1, f64 b1, f64 x2, f64 y2, f64 n2x,
                     f64 n2y, f64 k2, f64 b2, f64 qx, f64 qy, f64 TOL);

// The foot F of Q on one element (kind 1 straight P1 -> P2; 2 the arc of
// that bulge about C; 3 the clothoid of the element record R1..DY, offset
// 0), its station s from the element's start and the offset d, positive
// left of travel (within TOL of 0: 0). A straight's foot is on its line; an
// arc's is CIR_ARC_NEAREST's; a clothoid's is the nearest of CLO_NEAREST_TO's
// feet (the first of equally near ones), d signed by the side of Q against
// P1 -> F. Returns 1, or 0 (nothing written) when the arc or the clothoid
// has no such point.
i32 RTE_PROJECT_ON_ELEMENT(f64 x1, f64 y1, f64 x2, f64 y2, i32 kind, f64 qx, f64 qy, f64 TOL, f64 cx,
                           f64 cy, f64 bulge, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY,
                           f64& fx, f64& fy, f64& s, f64& d);

// Row j of ROWS[4, *] takes the candidate (station S0 + s, offset d) when |d|
// is not larger than its offset's magnitude: the nearer element wins, the
// later one on a tie.
void RTE_KEEP_NEAREST(f64* ROWS, i32 j, f64 S0, f64 s, f64 d);

// The station (row 3) and offset (row 4) of the point (rows 1, 2) of every
// row of ROWS[4, NROWS] against the route V[4, NV]: of the elements whose end
// normals enclose the point (RTE_PROJECT_KIND), the one nearest to it, the
// later one on a tie; offsets negative left of travel, positive right. A row
// that no element takes gets station NULLV and offset -1000000. NROWS <= 0
// writes nothing. The elements are filed in a tree of boxes in route order
// and each row visits only those whose box lies no farther than the best
// offset so far; RTE_STATION_OFFSET_plain tests every row against every
// element. Computed relative to the first vertex. Returns 0.
i32 RTE_STATION_OFFSET(const f64* V, i32 NV, f64* ROWS, i32 NROWS, f64 NULLV, f64 TOL);
i32 RTE_STATION_OFFSET_plain(const f64* V, i32 NV, f64* ROWS, i32 NROWS, f64 NULLV, f64 TOL);

}  // namespace tarvik
