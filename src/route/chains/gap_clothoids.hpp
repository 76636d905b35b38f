// Clothoids in the gaps of a chain between its recognised stretches, and
// the refit of the clothoids of an element list between their neighbours.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// The circle rows of the gap f..t of the chain P[LD, *] (rows IX, IY): row
// i - f + 1 (i = f..t - 2) is the circle through points i, i + 1, i + 2 as
// (R, cx, cy), labelled i + 1, R negative where the chain turns
// counter-clockwise there and positive where it turns clockwise; (r0, r0,
// r0) where the radius is null against r0 (collinear points). rows = t - f - 1
// (0 for fewer than three points). flag 1 (rows 0) when the capacity is below
// t - f, else 0.
void PCH_GAP_CIRCLES(const f64* P, i32 LD, i32 IX, i32 IY, i32 f, i32 t, f64* circles, i32* labels,
                     i32& rows, i32 capacity, i32& flag, f64 r0);

// One run of circle rows from row k: rows of one sign whose radii keep
// growing or keep shrinking, without a null radius. first and last are the
// labels of its first and last row; k becomes the row after the one that
// ended it.
void PCH_RADIUS_RUN(i32& k, i32 rows, const f64* circles, const i32* labels, f64 r0, i32& first,
                    i32& last);

// Appends the runs of four rows or more of a gap as candidates (first,
// last) to candidates[2, capacity] (count in-out); flag 1 when the list is
// full, else 0.
void PCH_GAP_RUNS(const f64* circles, const i32* labels, i32 rows, f64 r0, i32* candidates,
                  i32& count, i32 capacity, i32& flag);

// The gaps between the ranges[2, nr] of a chain of npoints points (a gap
// shares its end points with its neighbours; with no range the whole chain)
// into gaps[2, gapcap], and the candidates of every gap. flag 2 when gapcap
// < nr + 2 or a gap has more rows than the capacity takes; 1 when the
// candidate list is full; else 0.
void PCH_GAP_RANGES(const f64* P, i32 LD, i32 IX, i32 IY, i32 npoints, const i32* ranges, i32 nr,
                    i32* gaps, i32 gapcap, f64* circles, i32* labels, i32 capacity, f64 r0,
                    i32* candidates, i32& count, i32 candcap, i32& flag);

// The ends S, E of candidate f..t and V, where the tangents of the chain at
// them meet (each the tangent of the circle through the end and its next
// two points; along the points where they lie on a line). False when the
// tangents do not meet.
bool PCH_GAP_TANGENTS(const f64* P, i32 LD, i32 IX, i32 IY, i32 npoints, i32 f, i32 t, f64& sx,
                      f64& sy, f64& ex, f64& ey, f64& vx, f64& vy);

// The clothoid of every candidate (CLO_FIT_3PT of S, E, V): the fitted ones
// move to the front of the candidate list (count of them) with their data
// (S, E, V) in cdata[6, outcap]. flag 1 (nothing fitted) when outcap is
// below the number of candidates.
void PCH_GAP_CLOTHOIDS(const f64* P, i32 LD, i32 IX, i32 IY, i32 npoints, i32* candidates,
                       i32 ncand, f64* cdata, i32& count, i32 outcap, i32& flag);

// The routine of the gap export: 0 done (count fitted clothoids), 1 output
// capacity below the number of candidates, 2 gap list or circle rows too
// small or candidate list full (nothing fitted).
i32 PCH_CLO_ENTRY(const f64* P, i32 LD, i32 IX, i32 IY, i32 npoints, const i32* ranges, i32 nr,
                  i32* gaps, i32 gapcap, f64* circles, i32* labels, i32* candidates, i32 capacity,
                  f64 r0, f64* cdata, i32& count, i32 outcap);

// The tangent of arc element k of elements[3, *] / data[6, *] at its last
// (end) or first (start) point: that point's number and coordinates, and a
// second point T of the tangent line (100 aside the direction to the centre
// of the circle through the arc's ends and its third point; along the arc's
// chord when that circle has no centre).
void PCH_ARC_END_TANGENT(const f64* P, i32 LD, i32 IX, i32 IY, const i32* elements,
                         const f64* data, i32 k, i32& num, f64& x, f64& y, f64& tx, f64& ty,
                         f64 r0);
void PCH_ARC_START_TANGENT(const f64* P, i32 LD, i32 IX, i32 IY, const i32* elements,
                           const f64* data, i32 k, i32& num, f64& x, f64& y, f64& tx, f64& ty,
                           f64 r0);

// Refits every clothoid of elements[3, n] / data[6, n] between its
// neighbours: after a straight it starts at the straight's last point on its
// line, after an arc at the arc's last point on its tangent; before them
// likewise at their first points; V the meeting point of the two tangents.
// An element that cannot be refitted (parallel tangents, no fit) stays.
void PCH_REFIT_CLOTHOIDS(const f64* P, i32 LD, i32 IX, i32 IY, i32* elements, f64* data, i32 n,
                         f64 r0);

// The routine of the refit export: PCH_REFIT_CLOTHOIDS; returns 0.
i32 PCH_CL1_ENTRY(const f64* P, i32 LD, i32 IX, i32 IY, i32* elements, f64* data, i32 n, f64 r0);

}  // namespace tarvik
