// The station band of a route that holds a point.
//
// A route of n segments has n + 1 StationRecords R[8, n + 1]: base point A
// (x, y), direction at A (dx, dy), second point B (x, y), direction at B
// (dx, dy); segment i runs from the base point of record i to that of record
// i + 1. Record i's band is bounded by the normal to its first direction at
// A and the normal to its second direction at B.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// The number of the station record whose band holds P = (x, y), searched
// among the records around the segment nearest to P (segments not longer
// than d measured by their start point, none farther than 10 d counts); 0
// when no segment is near enough or no record of the window holds P.
i32 UT_LOCATE_IN_STATION_BANDS(const f64* R, i32 n, f64 x, f64 y, f64 d, f64 tol);
// The segment pos (0 none) nearest to P by squared distance, below
// 100 d^2: a segment longer than d by its perpendicular distance when the
// foot of P lies within the segment's box (grown by tol), a shorter one by
// its start point; first..last the records max(pos - w/2 - 1, 1) to
// pos + w/2 + 1, or to n + 1 when that is not below n.
void UT_NEAREST_STATION_SEGMENT(const f64* R, i32 n, f64 x, f64 y, f64 d, f64 tol, i32 w,
                                i32& first, i32& last, i32& pos);
// The first record k of first..last with P on its normal at A or at B
// (within tol), or to the left of the normal at A (taken as A towards the
// left of the first direction: P lies behind A) and to the right of the
// normal at B (P lies ahead of B); 0 when none.
void UT_FIND_STATION_BAND(const f64* R, f64 x, f64 y, f64 tol, i32 first, i32 last, i32& k);
// h = the distance of P from the line a x + b y + c = 0 through P1P2; the
// foot F of P on it against the segment's box grown by tol: flag 3 inside,
// 1 at P1, 2 at P2, 0 outside. Returns PLN_BBOX_TEST's answer (2, 3, 4, 0).
i32 UT_DISTANCE_TO_SEGMENT(f64 x1, f64 y1, f64 x2, f64 y2, f64 a, f64 b, f64 c, f64 px, f64 py,
                           f64& h, i32& flag, f64 tol);

}  // namespace tarvik
