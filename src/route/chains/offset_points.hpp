// Offset points of a flagged point chain: each surveyed point lies at a
// known distance r from a line feature, its flag telling on which side of
// the point the feature passes (above 0: left in the chain's direction,
// below 0: right); the feature touches the circle of radius r about each
// point at its offset point.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// The first column after column i of table[4, n] whose point differs from
// point i by more than tol on an axis; 0 when there is none.
i32 PCH_NEXT_RUN(const f64* table, i32 n, i32 i, f64 tol);

// The touching points of the tangents from P to the circle (C, r): flag 1
// when P lies on the circle (squared distances equal within 1e-5), 2 inside
// it (nothing written); else 0 with the touching points, the first left of
// C -> P and the second right of it.
void PCH_TANGENTS_TO_CIRCLE(f64 cx, f64 cy, f64 r, f64 px, f64 py, f64& t1x, f64& t1y, f64& t2x,
                            f64& t2y, i32& flag);

// The touching point of the tangent from P to the circle (C, r) that lies
// right (A) or left (B) of the direction P -> C. Where P lies on or inside
// the circle there is none: the point C itself is given, so that the
// constructions aim at the neighbour point.
void PCH_CIRCLE_TANGENT_A(f64 cx, f64 cy, f64 r, f64 px, f64 py, f64& tx, f64& ty);
void PCH_CIRCLE_TANGENT_B(f64 cx, f64 cy, f64 r, f64 px, f64 py, f64& tx, f64& ty);

// The inner common tangent of two separate circles that touches circle 1
// on the left and circle 2 on the right of the direction C1 -> C2; false
// (nothing written) when the circles are not apart.
bool PCH_INNER_TANGENT_LR(f64 c1x, f64 c1y, f64 r1, f64 c2x, f64 c2y, f64 r2, f64& t1x, f64& t1y,
                          f64& t2x, f64& t2y, f64 tol);

// The offset point (ox, oy) of a run's point from its neighbouring runs'
// points and flags, r the radius: the first run from the next one (P, Q),
// the last from the one before (C, A), a middle run from both (C between A
// and B: on the bisector of the angle between its aim points, on its flag's
// side). Where a flag asks for a tangent to the neighbour's circle that does
// not exist, the aim is the neighbour's point; a neighbour's flag of 0
// counts as below 0 in a middle run.
void PCH_FIRST_RUN_OFFSET(f64 px, f64 py, i32 fp, f64 qx, f64 qy, i32 fq, f64 r, f64& ox, f64& oy);
void PCH_LAST_RUN_OFFSET(f64 cx, f64 cy, i32 fc, f64 ax, f64 ay, i32 fa, f64 r, f64& ox, f64& oy);
void PCH_MIDDLE_RUN_OFFSET(f64 cx, f64 cy, i32 fc, f64 ax, f64 ay, i32 fa, f64 bx, f64 by, i32 fb,
                           f64 r, f64& ox, f64& oy);

// The offset points (rows 3, 4) of columns i and j of table[4, *], a chain of
// two runs whose second is its last column j: parallel offsets for flags to
// one side (CIR_TANGENT_LINES), the inner common tangent of the two circles
// for flags to opposite sides (a flag of 0 counts as below 0). Where the
// circles are not apart each point gets the offset at right angles to the
// chain on its flag's side.
void PCH_TWO_RUN_TANGENT(f64* table, const i32* flags, i32 i, i32 j, f64 r);

// The offset point of the run starting at column run of table[4, *], with
// the runs before (prev, 0 for none) and after it (next, 0 for none).
void PCH_RUN_OFFSET(f64* table, const i32* flags, i32 run, i32 prev, i32 next, f64 r);

// The runs of equal points (within tol) of table[4, n] and their offset
// points in their first columns; rows 3 and 4 of the columns that get none
// (a run's later columns, every column of a chain of one run) are set to
// -999999.
void PCH_OFFSET_RUNS(f64* table, const i32* flags, i32 n, f64 r, f64 tol);

// Orders table[4, n] into a chain from (x0, y0) (PCH_NEAREST_CHAIN, maximum
// gap gap), the flags moved along (numbered first: when every flag is -1, 0
// or 1, each 1 or -1 becomes itself times its input position); lists the
// flag of every column nearer than closeness to the one before it after the
// close list's count; and writes into rows 3 and 4 of each run of equal
// points (its first column) the offset point at distance radius. The other
// columns of a run, and the columns of a chain of one run, get -999999 there.
// code 0; 1 when the close list is full (the table ordered, no offset point
// written).
void PCH_CHAIN_OFFSET_POINTS(f64* table, i32* flags, i32 n, f64 x0, f64 y0, f64 closeness,
                             f64 gap, f64 radius, i32* close, i32& count, i32 capacity, i32& code);

// The routine of the offset export: PCH_CHAIN_OFFSET_POINTS with the
// maximum gap 45; returns its code.
i32 PCH_SORT_ENTRY(f64* table, i32* flags, i32 n, f64 x0, f64 y0, f64 closeness, f64 radius,
                   i32* close, i32& count, i32 capacity);

}  // namespace tarvik
