// Side slopes: what other subsystems and the entry points call.
//
// Conventions: x to the right and y up, heights in the same unit; slope
// angles in degrees; bulges tan(central angle / 4), positive counter-clockwise.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// ---- slope bodies and daylight lines ----------------------------------------
// A slope body's work points and the zone construction's common points are
// point tables of leading dimension 3 (x, y, z in rows 1 to 3). An edge line
// is an IndexList of its vertex numbers (a closed line repeats its first
// entry at the end) with one value per entry describing the segment that
// starts there: a bulge, 0 (or within 0.001 of it, or the no-value marker
// below -999990) for a straight, above 999990 for a transition segment.

// Bulge values at or beyond these marks are not arcs.
inline constexpr f64 kTransitionMark = 999990.0;    // above: a transition segment
inline constexpr f64 kNoBulgeMark = -999990.0;      // below: the no-value marker, a straight
inline constexpr f64 kStraightBulge = f32(0.001f);  // |bulge| below: a straight

// The points of the arc from P1 to P2 with the given bulge (tan(angle / 4),
// positive counter-clockwise) at steps of at most `step` degrees: P1, then
// the point turned about the centre by one step after another, then P2
// (replacing the last point when that lies within 0.01 of P2 on both
// axes). When the whole steps do not fit the capacity, the arc is divided
// into capacity - 1 equal steps. points[2, capacity] receives (x, y) pairs;
// count <= capacity always (0 when the capacity is below 2). The centre and
// radius of the arc are returned as well. A bulge within 1e-12 of 0 or not
// finite gives just P1, P2 with the chord's midpoint as centre.
void SLB_ARC_POINTS(f64 x1, f64 y1, f64 x2, f64 y2, f64 bulge, f64 step, f64* points, i32& count,
                    i32 capacity, f64& cx, f64& cy, f64& r);
// The segments before and after segment k of an edge list of count entries
// (segment k runs from entry k to entry k + 1): for k = 1 the next is 2 and
// the previous is count - 1 when the list is closed (first entry equal to
// the last), else 0; for other k the previous is k - 1 and the next k + 1,
// except that when k + 1 is the last entry the next is 1 (closed) or 0
// (open). 0 means no neighbour; callers check a neighbour against
// count - 1 before they read its segment.
void SLB_NEIGHBOUR_INDEX(const i32* list, i32 count, i32& prev, i32 k, i32& next);
// Segment s of an edge list over PT[3, *]: its start (entry s) and end
// (entry s + 1); straight = 1 when values(s) is a straight or a transition
// (see above), with the centre and radius left 0; otherwise straight = 0 and
// the centre and radius of its arc (CIR_ARC_FROM_BULGE with values(s)).
// s must lie in 1..count - 1 of the list.
void SLB_SEGMENT_ARC(const f64* PT, const i32* list, const f64* values, i32 s, f64& cx, f64& cy,
                     f64& r, f64& sx, f64& sy, f64& ex, f64& ey, i32& straight);
// The frame of the transition segment `seg` between its neighbours prev and
// next (from SLB_NEIGHBOUR_INDEX over a list of count entries): its start S,
// its end E and the point X where the tangent leaving S (along a straight
// prev, or square to the radius of an arc prev) meets the tangent arriving
// at E; fail = 0 when X lies ahead of S and ahead of E (against the
// direction of travel at E), else fail = 1 (a value of seg within 0.0001 of
// 0, a neighbour 0 or outside 1..count - 1, tangents that do not meet ahead
// of both ends). S and E are written whenever seg lies in 1..count - 1; X
// only on success.
void SLB_SEGMENT_FRAME(const f64* PT, const i32* list, i32 count, i32 prev, i32 seg, i32 next,
                       const f64* values, f64& sx, f64& sy, f64& ex, f64& ey, f64& xx, f64& xy,
                       i32& fail);
// The meeting point X of the lines P1P2 and P3P4 ((k1, b1), (k2, b2) their
// PLN_LINE_KB forms) when it matters to a pair of rays from P1 and P3: code
// 10 when X lies ahead of both P1 and P3; 0 when the lines are parallel,
// when P1 equals P3 or P4 or P2 equals P3 (within tol on both axes), when P1
// lies on P3P4 or P3 on P1P2, or when X lies behind P1 or P3; -1 when they
// are one line. X is written only with code 10.
void SLB_SEGMENT_CROSSING(f64 x1, f64 y1, f64 x2, f64 y2, f64 k1, f64 b1, f64 x3, f64 y3, f64 x4,
                          f64 y4, f64 k2, f64 b2, f64 tol, i32& code, f64& x, f64& y);

// The two parts of a PartTable pairs[2, npairs] over list whose entries
// first..last - 1 hold the point v (each part counted once): r1, r2 = 0, 0
// unless exactly two parts do. With s the lower-numbered part (v at position
// k1) and t the other (v at k2): the entry before v in s is list(k1 - 1), or,
// when k1 is the first position of s, the entry before the last entry of
// the table's last part. When it equals list(k2 + 1) the result is (s, t),
// else (t, s). For the faces of a slope pass this puts the face leaving an
// inner edge vertex first. Positions are read by absolute value.
void SZN_RANGES_OF_POINT(const i32* pairs, i32 npairs, const i32* list, i32 v, i32& r1, i32& r2);
// The same visiting only the parts parts[0..nparts - 1] (ascending; a
// number outside 1..npairs is passed over): the answer of the full scan
// when they include every part that holds v.
void SZN_RANGES_OF_POINT_IN(const i32* pairs, i32 npairs, const i32* list, i32 v, const i32* parts,
                            i32 nparts, i32& r1, i32& r2);
// Deletes every part of list(1..count) (PartTable pairs[2, npairs]) that
// holds a segment list(k), list(k + 1) (both non-zero) whose reverse is a
// segment of list2(1..count2): the list is rewritten from the other parts,
// separated by single zeros (no leading, trailing or doubled zeros), and the
// part table rebuilt from it (npairs never grows). Entries are compared as
// stored.
void SLB_DROP_REVERSED_PARTS(i32* pairs, i32& npairs, i32* list, i32& count, const i32* list2,
                             i32 count2);

// Height at (x, y) of the plane A x + B y + C z + D = 0; -999999 for a
// vertical plane (|C| < 1e-5 in single precision).
f64 DAY_PLANE_Z(f64 A, f64 B, f64 C, f64 D, f64 x, f64 y);
// Names coincident points by one number throughout list(1..count): for
// every entry i in order, every later non-zero entry whose point equals the
// point of entry i within tol on both axes (PT[LD, *], rows IX, IY) takes
// entry i's number. Nothing is removed; zeros and the count stay. Entries
// must be 0 or point numbers of the table.
void DAY_DROP_COINCIDENT(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, i32 count, f64 tol);

// Slope bodies to limit levels (the routine of QX_JS_D03W, arguments and
// codes as tarvik.h gives them): the faces of pass 1 fall from the edge
// E[6, n] to the lower level, those of pass 2 rise to the upper one, as
// closed polygons over PT[3, NMAX] (count N) with their part tables, lists
// and code bytes. values needs max(n, 500) places and vlist n + 1.
i32 SLB_LEVEL_DRIVER(f64* PT, i32& N, i32 NMAX, const f64* E, i32 n, i8* flags, f64* values,
                     i32* vlist, i32& nv, i32* parts1, i32& np1, i32 pcap1, i32* list1, i32& nl1,
                     i32 lcap1, i8* codes1, i32* parts2, i32& np2, i32 pcap2, i32* list2, i32& nl2,
                     i32 lcap2, i8* codes2, f64& L, f64& U);

// Slope bodies against a terrain (the routine of QX_JS_D02W, arguments and
// codes as tarvik.h gives them): the passes built to levels beyond the
// terrain's height range, then every face cut with the terrain TIN
// (TP[TLD, NP] with rows TIX, TIY, TIZ; TT, TNB its TNT triangles and links,
// none deleted) and the daylight segments chained into day1 and day2.
i32 SLB_TERRAIN_DRIVER(f64* PT, i32& N, i32 NMAX, const f64* E, i32 n, i8* flags, f64* values,
                       i32* vlist, i32& nv, i32* parts1, i32& np1, i32 pcap1, i32* list1, i32& nl1,
                       i32 lcap1, i8* codes1, i32* day1, i32& nd1, i32 dcap1, i32* parts2,
                       i32& np2, i32 pcap2, i32* list2, i32& nl2, i32 lcap2, i8* codes2, i32* day2,
                       i32& nd2, i32 dcap2, const f64* TP, i32 TLD, i32 TIX, i32 TIY, i32 TIZ,
                       i32 NP, const i32* TT, const i32* TNB, i32 TNT);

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

// The driver of QX_JS_F05W: its 30 arguments in order (see tarvik.h). The
// slope zones between the top edge A[3, nA] and the bottom edge B[3, nB]
// (x, y, bulge per vertex; restored on return). Returns 0, -1 (B's order
// reversed) or 1 to 8.
i32 SZN_DRIVER(f64* A, i32 nA, f64* B, i32 nB, i32* Av, i32& nAv, f64* PT, i32& n, i32 nmax,
               i32* Ab, i32& nAb, i32 capA, f64* bulges, i32* Bb, i32& nBb, i32 capB, f64 tol,
               i32* zlist, i32& zcount, i32 zcap, i32* zparts, i32& nz, i32 zpcap, f64* frames,
               i32* wlist, i32* wparts, i8* flags, i32* divs, i32& ndivs, i32 divcap);
// The points d to the left (right) of the direction P1 -> P2 taken at the
// foot of Q on the line P1P2.
void HCH_ARC_TANGENT_LEFT(f64 x1, f64 y1, f64 x2, f64 y2, f64 qx, f64 qy, f64 d, f64& x, f64& y);
void HCH_ARC_TANGENT_RIGHT(f64 x1, f64 y1, f64 x2, f64 y2, f64 qx, f64 qy, f64 d, f64& x, f64& y);

// ---- slope hachures -------------------------------------------------------
// The hachure strokes of zone z of a zone set (QX_JS_F9FS's 33 arguments,
// in order): the point table PT[LD, *] (rows IX, IY; N points, room for
// NMAX: columns N + 1 on are scratch), the step and mode, the two lengths
// with their kinds, the end handling, scale and end-stroke switch, the zone
// outline list, zone table [2, nz] and records [4, nz], the top-line point
// list, the bottom-line point list (a closed one may be rotated), the
// top-line vertex list with a segment code per vertex, and the two stroke
// lists f64[4, |cap|]. Returns 0, or 4 when the zone cannot be measured.
// PT and the records come back as given.
i32 HCH_DRAW(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, f64 step, i32 mode, f64 L1,
             i32 kind1, f64 L2, i32 kind2, i32 endh, f64 scale, i32 endstrokes, const i32* zlist,
             const i32* zparts, f64* records, i32 z, i32 nz, const i32* top, i32 ntop,
             i32* bottom, i32 nbottom, const i32* V, i32 nv, const f64* codes, f64* S1, i32& n1,
             i32 cap1, f64* S2, i32& n2, i32 cap2);

}  // namespace tarvik
