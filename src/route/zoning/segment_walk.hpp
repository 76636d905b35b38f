// Walking the segments of a working list across a TIN: each segment's start
// is located and given the surface height, then the segment is followed from
// triangle to triangle; where it leaves a triangle the exit point (a new
// point on the crossed edge, with the height interpolated along that edge,
// or the surface vertex it passes through) is inserted into the list, and
// the walk goes on from there until the segment's end lies in the triangle
// at hand, which gives the end its height.
//
// Triangles run clockwise; location codes of a point against a triangle: 0
// outside, 1-3 at vertex 1-3, 4-6 on the edge opposite vertex 1-3, 7 inside.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// Triangles one vertex of a walk may have (more: status 3).
inline constexpr i32 kFanCap = 500;
// A start off the surface moves 1/100 of its distance to the segment's end at
// a time; after this many moves (or at the end) the segment never entered.
inline constexpr i32 kMaxStartMoves = 2000;

// Walks every segment LIST(i), LIST(i + 1) with LIST(i) > 0 and LIST(i + 1)
// not 0 (a negative end is walked to its point) over the TIN T, NB (NT
// triangles) on P[LD, NMAX] (rows IX, IY, IZ; N points, grows): crossing
// points appended, exit points inserted, heights written to row IZ for every
// point walked from or to. status 0; 1 the point table is full; 2 the list
// (capacity CAPL) is full; 3 more than kFanCap triangles at a vertex the walk
// starts from. The points added before a failure stay. A start off the
// surface keeps its place (the walk starts where the segment enters the
// surface, the start takes the height found there); a segment that never
// enters, or one that leaves the surface, ends there.
void DRZ_DRAPE_BY_GRID(f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* T,
                       const i32* NB, i32 NT, i32* LIST, i32& count, i32 CAPL, i32& status, f64 tol);
// The same, each step locating its start from triangle 1 and collecting the
// triangles of a vertex by a scan of the table (the reference of the above,
// which goes on from the triangle where the last step stood and takes the
// triangles of a vertex from a vertex-to-triangle index).
void DRZ_DRAPE_BY_GRID_plain(f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                             const i32* T, const i32* NB, i32 NT, i32* LIST, i32& count, i32 CAPL,
                             i32& status, f64 tol);
// One step of the walk of the segment at list position i: i moves past the
// segment when it is finished, onto the inserted point otherwise. tri and
// code: the triangle where the step ended and the location code there of the
// point it ended at (tri 0 when none). FAN[CAPFAN] is work for the
// triangles of a vertex.
void DRZ_DRAPE_SEGMENT_GRID(f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                            const i32* T, const i32* NB, i32 NT, i32& tri, i32& code, i32* FAN,
                            i32& NFAN, i32 CAPFAN, i32* LIST, i32& count, i32 CAPL, i32& i,
                            i32& status, f64 tol);
// Height at (x, y) on the triangle P1 P2 P3: a corner's own height within
// 0.001 per axis of it; -999999 when a corner has none (below -999990);
// else the plane's, or for a triangle vertical in plan the height along its
// longest side.
f64 DRZ_TRIANGLE_Z(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3, f64 x,
                   f64 y);
// The triangles of T(1..NT) holding v, ascending, into FAN[CAPFAN]; 0, or
// -1 when more than CAPFAN hold it.
i32 DRZ_TRIS_AT_VERTEX(const i32* T, i32 NT, i32 v, i32* FAN, i32& NFAN, i32 CAPFAN);
// The first triangle of FAN(1..NFAN) with an edge from the start S (a
// corner within tol of S per axis, its slot in slot) that carries the
// segment S -> E: kind 1 E is the edge's far vertex (code its slot), 2 E lies
// on the edge (code its location code), 3 the segment runs on past the far
// vertex (code its slot); kind 0 and 0 returned when no edge carries it.
i32 DRZ_START_TRIANGLE(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, f64 xs, f64 ys,
                       f64 xe, f64 ye, i32& slot, i32& code, const i32* FAN, i32 NFAN, f64 tol,
                       i32& kind);
// The step along an edge found by DRZ_START_TRIANGLE (triangle t, code,
// kind): kinds 1 and 2 finish the segment (E takes the height of the far
// vertex, or the one along the edge); kind 3 inserts the far vertex after
// position i and moves i onto it (status 2 when the list is full).
void DRZ_ALONG_EDGE_STEP(f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, i32 t, i32 code,
                         i32 kind, i32 E, i32* LIST, i32& count, i32 CAPL, i32& i, i32& status);
// The first triangle of the fan with a corner at S (its slot in slot) whose
// angle there holds the direction to E; 0 when none does.
i32 DRZ_FAN_TRIANGLE(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, f64 xs, f64 ys, f64 xe,
                     f64 ye, i32& slot, const i32* FAN, i32 NFAN, f64 tol);
// Whether the direction from the apex V towards E lies in the angle of the
// rays V -> A and V -> B: 1 strictly inside, 2 along V -> A, 3 along V -> B,
// 0 outside or when V meets A, B or E within tol.
i32 DRZ_DIRECTION_IN_ANGLE(f64 xa, f64 ya, f64 xv, f64 yv, f64 xb, f64 yb, f64 xe, f64 ye, f64 tol);
// For a start on the edge opposite slot code - 3 of t: the triangle on E's
// side of that edge (t itself when E lies right of it or on its line, or
// when the edge is on the hull), code updated to the edge's slot there.
i32 DRZ_EDGE_SIDE_TRIANGLE(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, const i32* NB,
                           f64 xe, f64 ye, i32& code, i32& t, f64 tol);
// Where the segment S -> E leaves triangle t, S having location code c in
// it: exit 1 through an edge at (x, y) with the height z along it into the
// neighbour u (0 across the hull) where the edge has code ucode; exit 2
// through the vertex v; exit 0 none.
void DRZ_EXIT_EDGE(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, const i32* NB,
                   f64 xs, f64 ys, f64 xe, f64 ye, i32 t, i32 c, i32& exit, i32& u, i32& ucode,
                   f64& x, f64& y, f64& z, i32& v, f64 tol);

}  // namespace tarvik
