// Forcing the segment between two vertices of a TIN by swapping the
// diagonals of the triangles it crosses, with a report of the triangles that
// changed. Triangle numbers stay; only the vertex triples of crossed
// triangles change.
#pragma once

#include "tin/tin.hpp"

namespace tarvik {

// The same with the neighbour table rebuilt whole after each sub-segment
// (TIN_BUILD_NEIGHBOURS) and the plain walk of each piece: the reference of
// TIN_FLPG_WALK, which relinks only the triangles that changed when their
// links on entry agree with T and keeps the walk's edge lookups.
i32 TIN_FLPG_WALK_plain(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 a,
                        i32 b, i32* tris, i32& n, i32* before, i32* after);

// Swaps diagonals inside the triangles C(1..nc) until u-v is an edge: the
// crossed edges E(1..2, 1..ne) are swapped where their quadrilateral is
// strictly convex and the new diagonal no longer crosses u-v (tolerance tol);
// when a whole pass changes nothing, the next swappable edge after the last
// forced one (then from the first) is swapped even if its new diagonal still
// crosses. NB is not read or updated. Returns 0 when u-v is an edge (or E is
// empty), 1 when no edge could be swapped or the swap budget of 8 ne^2 + 64
// forced swaps ran out (the triangles stay as they are then). A new diagonal
// that meets u-v only within tol, or ends at u or v, leaves E, so E can empty
// with u-v still no edge and the answer 0: a caller that needs u-v made
// checks it (TIN_HAS_EDGE_IN over C).
i32 TIN_WALK_SEGMENT(i32* T, i32 u, i32 v, const f64* PT, i32 LD, i32 IX, i32 IY, i32* E, i32& ne,
                     const i32* C, i32 nc, f64 tol);
// The same walk with every edge looked up by a scan of C (TIN_EDGE_TRIS_IN):
// the reference of TIN_WALK_SEGMENT, which keeps the lookups between swaps.
i32 TIN_WALK_SEGMENT_plain(i32* T, i32 u, i32 v, const f64* PT, i32 LD, i32 IX, i32 IY, i32* E,
                           i32& ne, const i32* C, i32 nc, f64 tol);
// True when a triangle of C(1..nc) holds the edge u-v in either direction.
bool TIN_HAS_EDGE_IN(i32 u, i32 v, const i32* C, i32 nc, const i32* T);
// t1 = the triangle of C holding the directed edge q -> p, k1 its slot
// opposite it; t2 = the one holding p -> q, k2 likewise; 0 when missing.
void TIN_EDGE_TRIS_IN(i32 p, i32 q, const i32* C, i32 nc, const i32* T, i32& t1, i32& k1, i32& t2,
                      i32& k2);
// 1 when t1 and t2 share an edge whose quadrilateral is strictly convex
// (both triangles after the swap strictly clockwise), 0 when not or when t1
// or t2 is below 1, -1 when they share no edge. k1, k2: the apex slots.
i32 TIN_SWAP_CONVEX(i32 t1, i32 t2, const i32* T, const f64* PT, i32 LD, i32 IX, i32 IY, i32& k1,
                    i32& k2);
// h = T(k2, t2), g = T(k1, t1): the apexes, the new diagonal. k1 and k2 move
// on one slot to the slots that will receive h and g. Returns h.
i32 TIN_SWAP_DIAGONAL(i32 t1, i32& k1, i32 t2, i32& k2, const i32* T, i32& h, i32& g);

}  // namespace tarvik
