// Common area of two surfaces by the intersection of their outlines: the
// common outline is inserted into each surface and the triangles outside it
// removed.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Capacity of the crossed-edge and crossed-triangle lists of one segment,
// and of the fan around its start.
inline constexpr i32 kSjCorridorCap = 500;

// One direction: X's outline OX(1..NOX) (capacity CAPOX) is translated into
// Y's table (points found within tol or appended with height `novalue`,
// their marks MK set to 0) and written back into OX; the intersection of Y's
// outline OY with it (CB_OVERLAY_S, pair work W[2, WCAP]) goes to R(1..NR);
// new intersection points take Y's surface height; table points on R become
// its vertices; R's vertices are inserted into Y and its segments forced as
// edges; Y's triangles outside R are removed. An empty intersection leaves Y
// without triangles. status 0; 1 Y's table full or a corridor list full; 2
// Y's triangle table full or a segment leaves Y across a hull edge; 3 R full
// (translating, splitting at table points), the translated outline full in
// the intersection, or no room for a segment's crossing points; 4 the
// intersection's chaining failed; 5 OY overflowed in the intersection; 6 the
// intersection's pair table is full; 7 a corridor of more than 166
// triangles (Y left unclipped); 8 a piece of R could not be made an edge
// (Y left unclipped, its vertices inserted).
void SJ_CLIP_BY_COMMON_OUTLINE(const f64* PX, i32 LDX, i32 IXX, i32 IYX, i32* OX, i32& NOX,
                               i32 CAPOX, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                               i8* MK, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* OY, i32& NOY,
                               i32 CAPOY, i32* R, i32& NR, i32 CAPR, i32* W, i32 WCAP, i32& status,
                               f64 novalue, f64 tol);
// Inserts the vertices of L(1..count) that are not yet vertices of Y, each
// into the first triangle in table order that takes it (TIN_ADD_POINT_Z);
// MK holds one mark per point 1..N. status 0; 1 the triangle table is full
// (NT left at the last complete insertion).
void SJ_INSERT_CONTOUR_VERTICES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i8* MK, i32* T,
                                i32* NB, i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status,
                                f64 tol, f64 novalue);
// Makes every segment L(k)-L(k+1) (both positive, different) an edge of the
// TIN: the edges and triangles its walk from L(k) crosses are collected, a
// point is appended at each crossing (height along the crossed edge), the
// points are inserted in order along the segment, listed in L between its
// ends and the pieces forced as edges. EL i32[2, kSjCorridorCap] and TL
// i32[kSjCorridorCap] are the corridor lists. Returns 0; 1 the point table
// would overflow or a corridor list is full; 2 the triangle table would
// overflow or the walk leaves the TIN across a hull edge; 3 a corridor of
// more than 166 triangles; 4 L has no room for the crossing points. The
// first non-zero status ends the work.
i32 SJ_FORCE_COMMON_OUTLINE(i32* T, i32* NB, i32& NT, i32 NTMAX, f64* PT, i32 LD, i32 IX, i32 IY,
                            i32 IZ, i32& N, i32 NMAX, i32* L, i32& count, i32 cap, i32* EL, i32* TL,
                            f64 tol);
// The corridor of P-Q from P: crossed edges EL(1..ne) in walk order and the
// triangles TL(1..nt) around them (first the one at P, then each triangle
// beyond a crossed edge). Nothing is collected when P-Q is already an edge
// or no triangle at P is crossed. status 0, 1 a list full, 2 a hull edge.
void SJ_SEGMENT_CROSSINGS(const i32* T, const i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX,
                          i32 IY, i32 P, i32 Q, i32* EL, i32& ne, i32* TL, i32& nt, i32& status);
// Slot (1..3) of vertex v in triangle t with the two vertices that follow it
// cyclically; 0 and zeros when v is no vertex of t.
void SJ_TRIANGLE_VERTEX_SLOT(const i32* T, i32 t, i32 v, i32& slot, i32& m, i32& r);

}  // namespace tarvik
