// Convex hull of a point set as an open clockwise ring of point numbers, by
// gift wrapping along four monotone chains between the extreme points:
// leftmost -> highest -> rightmost -> lowest -> leftmost (x right, y up).
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Open clockwise hull ring R(1..NR) of the points 1..N (x right, y up),
// starting at the leftmost point, by gift wrapping in four monotone chains
// (leftmost -> highest -> rightmost -> lowest -> leftmost). R needs room for
// N entries. Points strictly between two hull vertices are taken only where
// a chain reaches them; the last chain keeps the first point on the line of
// its best slope but scans on for one strictly beyond it. In chains 1 to 3,
// a near-vertical point that a tie's height held back is taken in place of a
// later choice with a better slope where that choice's edge leaves it
// strictly outside (by the exact sign; for coordinates of the size of
// denormals, by a rounded form beyond its rounding) and the next scan's
// window no longer holds it (the nearest such point). The last chain's
// near-vertical rule does not take a point that an earlier chain put on the
// ring in place of a choice by slope that the edge to it would leave
// strictly outside, farther than 0.00001 from its line. No vertex stands
// where the ring turns anticlockwise (by the exact sign; where none can be
// had, by a rounded form beyond its rounding): a point a chain took a few
// rounding steps inside the hull is taken out again. Where a vertex then
// has a coordinate of the size of denormals (or beyond 2^400), the corners
// that turn anticlockwise by the exact sign of any size are taken out too
// where that makes the ring enclose more by more than 0.00001 times its
// perimeter. A chain may take a point that an earlier chain took (a
// near-vertical step into near-duplicates); where the N places of R then
// fill up before the last chain ends and the ring leaves a point strictly
// outside and farther than 0.00001 from every edge, the chains are run
// again into scratch room for every step (4 N entries) and that ring, its
// inward corners taken out, is returned where it has at most N entries. A
// point whose x or y is not finite is left out (its mark is 1 on return).
// Fewer than three points: NR = 0, marks untouched. M holds one mark per
// point (scratch): i8 or i32.
void TIN_CONVEX_HULL_RING(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* R, i32& NR, i8* M);
void TIN_CONVEX_HULL_RING_B(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* R, i32& NR, i32* M);
// Points k..N of least x, least y, greatest x and greatest y with those
// values (the first in table order wins a tie); index 0 and 1e9 / -1e9 when
// none beats the start values. Points whose x or y is not finite are passed
// over.
void TIN_EXTREME_POINTS(const f64* PT, i32 LD, i32 k, i32 N, i32 IX, i32 IY, i32& iL, f64& xmin,
                        i32& iB, f64& ymin, i32& iR, f64& xmax, i32& iT, f64& ymax);

}  // namespace tarvik
