// Side slopes: what other subsystems and the entry points call.
//
// Conventions: x to the right and y up, heights in the same unit; slope
// angles in degrees; bulges tan(central angle / 4), positive counter-clockwise.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// ---- slope bodies and daylight lines ----------------------------------------

// ---- slope zones and hachures -----------------------------------------------
// The zone construction divides the plan band between a top edge line A and
// a bottom edge line B into slope zones over one common point table
// PT[3, *] (x, y, z in rows 1 to 3). Its fixed distances (0.5 vertex
// merges, 0.003 push-offs, rays of 10000, the 0.001 point tolerance) assume
// coordinates of about 1 to 10000 units; tiny input is normalised first.

// Least and greatest value of row `row` of P[ld, *] over points 1..n, values
// below -999990 skipped; 1e9 and -1e9 when none counts (also for n <= 0).
f64 SZN_COLUMN_MIN(const f64* P, i32 ld, i32 n, i32 row);
f64 SZN_COLUMN_MAX(const f64* P, i32 ld, i32 n, i32 row);
// Normalisation of tiny input from the line P[ld, n] (rows ix, iy): x0, y0
// its least x and y, k = min(100 / x range, 100 / y range) (a range within
// 0.0001 of 0 counts as 10); applied to the line at once. A line without a
// valued vertex gives the identity (0, 0, 1). Points with x or y below
// -999990 are left alone by all three routines.
void SZN_NORMALISE(f64* P, i32 ld, i32 ix, i32 iy, i32 n, f64& x0, f64& y0, f64& k);
// x' = (x - x0) k, y' = (y - y0) k for points 1..n.
void SZN_NORMALISE_APPLY(f64* P, i32 ld, i32 ix, i32 iy, i32 n, f64 x0, f64 y0, f64 k);
// x = x' / k + x0, y = y' / k + y0 for points 1..n.
void SZN_DENORMALISE(f64* P, i32 ld, i32 ix, i32 iy, i32 n, f64 x0, f64 y0, f64 k);

// The line list(1..count) (vertex numbers of PT[3, *], closed when its first
// and last entries agree) with one bulge per entry (entry i: the segment to
// entry i + 1; straight within 0.001 of 0 or below -999990, a transition
// above 999990, else an arc) as points into out(1..outcount) (capacity
// outcap): every arc by points at most 5 degrees and at least 10 steps
// apart, a transition by a curve tangent to its neighbours (straight at an
// open end, or where its tangents form an S), new points found or added
// with tolerance 0.001 (no height written). status 0; 1 the point table is
// full (n reached nmax); 2 out is full (outcap <= 0 gives an empty out);
// 4 a transition curve did not fit its work list. out holds what was
// converted up to a failure.
void SZN_CONVERT_SEGMENTS(f64* P, i32& n, i32 nmax, const i32* list, const f64* bulges, i32 count,
                          i32* out, i32& outcount, i32 outcap, i32& status);

// Twice the signed area (positive counter-clockwise) of the ring list1
// forward, then list2 backward, closed to list1's first point; worked
// relative to that point.
f64 SZN_SIGNED_AREA(const f64* P, const i32* list1, i32 count1, const i32* list2, i32 count2);

// The zone frames: for every segment (A(i), A(i + 1)) of the top line, the
// first zone of the PartTable pairs[2, nzones] over list whose ring holds
// the segment (by number, else by position within 0.005, else both points
// anywhere in one ring) gets frames(1..4, zone) = (x, y) of the segment's
// vertex where the ring runs along it, then the point 10000 to the right of
// the ring's direction there (into the clockwise zone). Zones holding no
// segment of A keep their frames.
void SZN_ZONE_DIRECTIONS(const f64* P, const i32* A, i32 countA, const i32* pairs, i32 nzones,
                         const i32* list, f64* frames);

// The general zone construction between the top line A (vertex numbers of
// PT[3, *] with one bulge per entry, edited in place: vertices within 0.5
// merged, bulges made to agree with repeated segments) and the bottom line
// B (arcs already converted). Work capacities: 10000 faces, band edges,
// face polygon records, outline entries and entries of the copies of A and
// B; 2000 edges and chain entries per face; 20 pieces per end edge. One
// clockwise zone per face of A (zlist/zparts, capacities zcap and zpartcap;
// zlist(zcount + 1) = 0 is written), its ZoneFrame in frames[4, zpartcap],
// every dividing line and end link once in divs[2, divcap]; a band of no
// area gives one zone of A and B backwards. wparts[2, zpartcap] and
// wlist[zcap] are work tables; capA, capB and unused are not read;
// orient becomes 1 unless the band has no area. Status 0; 1 the point table
// is full; 3 the converted A (or a line) exceeds 10000 entries; 4 the zone
// list is too small; 5 the zone table is too small; 6 a transition of A
// failed or divs cannot take the two end links; 7 a work capacity of the
// faces or outlines was exceeded, or A turns back on itself at a vertex.
// Counts are set to 0 on entry; a failure leaves what was written so far.
i32 SZN_ZONES_GENERAL(f64* P, i32& n, i32 nmax, i32* A, i32& countA, i32 capA, const i32* B,
                      i32 countB, i32 capB, f64 unused, f64* bulges, i32* zlist, i32& zcount,
                      i32 zcap, i32* zparts, i32& nzones, i32 zpartcap, f64* frames, i32* wparts,
                      i32* wlist, i32& orient, i32* divs, i32& ndivs, i32 divcap);

}  // namespace tarvik
