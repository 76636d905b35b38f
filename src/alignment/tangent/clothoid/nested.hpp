// The egg clothoid between two nested circles, sampled as points: the ratio
// solve that fixes the window of centre distances and the placement of the
// reference piece onto the real circles.
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// For the radius ratio t (larger over smaller, at least 1): on the clothoid
// of parameter 30, marching back in steps of 0.001 from the length where
// the tangent angle is pi (radius Rend), the first length whose radius Rs
// has Rs / Rend within 0.001 of t; q = the distance of the two centres of
// curvature over Rs, flag 0. flag 1 (q not written) when the march reaches
// the origin or its bound of 1000000 steps first.
void CLO_SOLVE_RATIO(f64 t, f64& q, i32& flag);

// Maps the tangent triangle O', P, V of the clothoid of parameter A (between
// its lengths L1 and L2) onto P1, P2, P3 and writes the curve from P1 to P2
// into table[2, capacity] (spacing as CLO_OUTPUT_POINTS). Returns 0 with S,
// E the tangent points near the ends, A' = A u, l1, l2 the unit lengths and
// L1 = l1 u, L2 = l2 u (u = |P1 P2| / |O' P|); 1 when the table is full
// (count = capacity, nothing else written).
i32 CLO_PLACE_BETWEEN_CIRCLES(f64 P1x, f64 P1y, f64 P2x, f64 P2y, f64 P3x, f64 P3y, f64 spacing,
                              f64* table, i32& count, i32 capacity, f64 A, f64 Ox, f64 Oy, f64 Px,
                              f64 Py, f64 Vx, f64 Vy, f64& L1, f64& L2, f64& Sx, f64& Sy, f64& Ex,
                              f64& Ey, f64& Aout, f64& l1, f64& l2);

}  // namespace tarvik
