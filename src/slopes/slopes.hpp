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

}  // namespace tarvik
