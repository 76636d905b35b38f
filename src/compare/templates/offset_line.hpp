// Offset line of a ring list: a line at distance d beside every part, built
// vertex by vertex with mitred corners, its vertices entered in the point
// table.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Parts of one ring list, and the distances of the far bisector points and
// of the chord points that give a bisector's direction.
inline constexpr i32 kTplOffsetParts = 1000;
inline constexpr f64 kTplFarDistance = 1000.0;
inline constexpr f64 kTplChordDistance = 100.0;

// TIN_RING_FILL cleans the ring list RL(1..NRL) (capacity CAP; OFF, of the
// same capacity, is its scratch), then TPL_OFFSET_PARTS writes the offset
// line into OFF(1..NOFF). New offset vertices are appended to PT with the
// height -999999 when IZ > 0. status 0; 1 the point table is full; 2 the
// ring clean-up failed or OFF is full; 3 more than 1000 parts.
void TPL_OFFSET_BOUNDARY(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* RL,
                         i32& NRL, i32 CAP, f64 d, i32* OFF, i32& NOFF, i32& status, f64 tol);
// The offset at distance d (to the left of each part's travel; d < 0 to
// the right) of every part of RL(1..NRL): one part of OFF per part, single
// zeros between them. Vertices are found within tol per axis or appended.
// status 0; 1 the point table full; 2 OFF full; 3 more than 1000 parts.
void TPL_OFFSET_PARTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* RL,
                      i32 NRL, f64 d, i32* OFF, i32& NOFF, i32 CAP, i32& status, f64 tol);
// The point at distance `dist` from L along the bisector of the angle H, L,
// G, on the left of the travel H -> L -> G (at an open end, L = H or L = G,
// the perpendicular to the end segment).
void TPL_OFFSET_POINT(f64 gx, f64 gy, f64 lx, f64 ly, f64 hx, f64 hy, f64 dist, f64& x, f64& y,
                      f64 tol);
// The offset by d of the segment P1 -> P2 cut by the bisector lines P1 -> F1
// and P2 -> F2: C and S. flag 1 when the offset segment collapses to one
// point (C = S), else 0. A bisector parallel to the offset line (a spike
// that turns back) gives the perpendicular offset point at that end.
void TPL_OFFSET_CORNER(f64 x1, f64 y1, f64 x2, f64 y2, f64 fx1, f64 fy1, f64 fx2, f64 fy2, f64 d,
                       f64& cx, f64& cy, f64& sx, f64& sy, i32& flag, f64 tol);
// 10 when the lines of the segments A1A2 and B1B2 meet at a point inside
// both segments' boxes (written to x, y), 0 when they do not (or are
// parallel, or their boxes are apart), -1 when they lie on one line.
void TPL_SEGMENTS_MEET(f64 ax1, f64 ay1, f64 ax2, f64 ay2, f64 bx1, f64 by1, f64 bx2, f64 by2,
                       i32& code, f64& x, f64& y);

}  // namespace tarvik
