// Strip surface from facing stretches: the band between two prepared lines
// cut into one clockwise ring per part of one line (with the stretch of the
// other line that faces it), each ring triangulated by ear clipping and the
// whole improved by Delaunay swaps. Lines that meet go to the constrained
// variant (strips/constrained.hpp).
#pragma once

#include "surface/surface.hpp"

namespace tarvik {

// The most parts of the second line of a strip.
inline constexpr i32 kStripRingParts = 100;

// Rung check of the prepared lines: for each inner vertex P = IL2(i + 1)
// (i = 2 .. NIL2 - 2), the segment to its nearest vertex of line 1 must not
// meet the segments of line 2 before P (sharing one end point is allowed).
// flag 0 passed, 2 failed.
void STP_CHECK_RUNGS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* IL1, i32 NIL1,
                     const i32* IL2, i32 NIL2, f64 TOL, i32& flag);

// flag 1 when the segment (x1, y1)-(x2, y2) meets a segment list(k)-list(k+1)
// (k = from .. to - 1, both entries non-zero) in any way but one shared end
// point (OVL_SEG_RELATION at TOL), else 0.
void STP_SEG_CROSSES_LINE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* list, i32 from, i32 to,
                          f64 x1, f64 y1, f64 x2, f64 y2, f64 TOL, i32& flag);

// flag 1 when a segment of line 1 and a segment of line 2 that does not
// start at one of its ends meet (OVL_SEG_SEG at 0.001), else 0.
void STP_LINES_MEET(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* IL1, i32 NIL1, const i32* IL2,
                    i32 NIL2, i32& flag);

// The strip rings of the prepared lines into IB (NIB from 0): the ring of a
// closed line that an open line passes through the first vertex of (the
// open list is then emptied), or one clockwise ring per part of the second
// line. 0 done (no rings for NIL1 < 2); 5 IB full; 7 more than
// kStripRingParts parts or a ring longer than MIB; 1 the point table full;
// 2 or 3 line 1's or line 2's list full.
i32 STP_STRIP_OUTLINE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 TOL, i32* IL1,
                      i32& NIL1, i32 MIL1, i32* IL2, i32& NIL2, i32 MIL2, i32* IB, i32& NIB,
                      i32 MIB, i32* W);

// Chooses the lead line of A (line 2) and B (line 1): lead 1 (A) when A is
// closed, 2 (B) when B is closed or A has several parts, else the longer
// line in plan. Orients the pair (STP_ORIENT_PAIR) and rotates the closed
// lead to start nearest the other line's first point.
void STP_CHOOSE_LEAD(const f64* PT, i32 LD, i32 IX, i32 IY, i32* A, i32 NA, i32* B, i32 NB,
                     i32& lead);

// Turns B to run the way of A: two rings by the signs of their areas, a
// ring and an open line by STP_ORIENT_RING_TO_LINE, two open lines by
// STP_ORIENT_ALONG (the one with the smaller sum of squared segment lengths
// leading).
void STP_ORIENT_PAIR(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 NA, i32* B, i32 NB);
// Reverses Y when its point nearest X's last point comes before its point
// nearest X's first point.
void STP_ORIENT_ALONG(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* X, i32 NX, i32* Y, i32 NY);
// Rotates the ring Y to start nearest the open line X's last point and
// reverses it when X closed forwards onto Y encloses less than backwards.
void STP_ORIENT_RING_TO_LINE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* X, i32 NX, i32* Y,
                             i32 NY);
// Doubled absolute areas of X(1..NX), Y(1..s), X(1) and of X(1..NX),
// Y(NY) down to Y(s), X(1).
f64 STP_AREA_WITH_RUN(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* X, i32 NX, const i32* Y,
                      i32 s);
f64 STP_AREA_WITH_RUN_BACK(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* X, i32 NX,
                           const i32* Y, i32 NY, i32 s);

// With Y closed and X open: when X holds Y(1), X is emptied and IB becomes
// the ring Y, clockwise. status 0 done, 1 MIB < NY, 2 the case does not
// apply.
void STP_RING_THROUGH_LINE(const f64* PT, i32 LD, i32 IX, i32 IY, i32* X, i32& NX, const i32* Y,
                           i32 NY, i32* IB, i32& NIB, i32 MIB, i32& status);

// One clockwise ring per part of B with the stretch of the lead line A that
// faces it, appended to IB (the rings separated by 0, IB closed at its end);
// two closed lines give one ring joined by a bridge at their starts. The
// feet of B's part ends are first inserted into A (new points). status 0; 1
// IB full (also two closed lines whose ring does not fit); 2 more than
// kStripRingParts parts in B or a ring longer than MIB; 3 the point table
// full; 4 A full.
void STP_STRIP_RINGS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A, i32& NA,
                     i32 MA, i32* B, i32 NB, i32 both_open, i32* IB, i32& NIB, i32 MIB, i32* W,
                     f64 TOL, i32& status);

// The feet of both ends of each part of B on the segments of A beside A's
// vertex nearest them (STP_INSERT_FOOT). status 0, 1 point table full, 2 A
// full.
void STP_FEET_OF_PART_ENDS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                           i32& NA, i32 MA, const i32* B, const i32* pairs, i32 nparts, f64 TOL,
                           i32& status);

// The foot of point P on the segment of A from A(|p|) towards A(|p| - 1)
// (p < 0) or A(|p| + 1) (p > 0), inserted as a new point beside A(|p|) when
// it falls inside the segment. 0 inserted; -1 nothing to insert; -2 the
// foot lies beyond A(|p|) (or there is no such segment); 1 point table full;
// 2 A full.
i32 STP_INSERT_FOOT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32 P, i32* A,
                    i32& NA, i32 MA, i32 p, f64 TOL);

// The stretch s..e of X facing Y(ys..ye): first local minima of the
// distance to Y(ys) forwards and to Y(ye) backwards, settled on a closed X
// by the point nearest Y's middle; when e < s, Y(ys..ye) is reversed and s
// and e exchanged. s = e = 0 when a search finds no point.
void STP_FACING_STRETCH(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* X, i32 NX, i32* Y, i32 ys,
                        i32 ye, i32& s, i32& e);
// The first local minimum of the squared distance to (px, py) scanning X
// forwards (backwards) over its non-zero entries; 0 when none below 1e9.
i32 STP_NEAREST_FORWARD(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* X, i32 NX, f64 px,
                        f64 py);
i32 STP_NEAREST_BACKWARD(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* X, i32 NX, f64 px,
                         f64 py);

}  // namespace tarvik
