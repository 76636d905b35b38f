// The boundary of the slope zones: the two edge lines of QX_JS_F05W read
// into one point table, put into a shape the zone construction can work
// with (matching ends and senses, no shared or touching points, no arc wider
// than 135 degrees), and the zones built from them. P is the common point
// table PT[LD, *] with x and y in rows IX and IY (the driver passes 3, 1, 2).
#pragma once

#include "slopes/slopes.hpp"

namespace tarvik {

// Offsets of the boundary: points pushed off a line or an arc of the other
// edge, and the shared ends split apart (0.003 in single precision).
inline constexpr f64 kZonePushOff = f32(0.003f);
// Arcs are stepped at this angle (degrees) and split above half the limit.
inline constexpr f64 kZoneArcTolStep = 5.0;

// The line L[3, n] (x, y, bulge per vertex) entered into P (tolerance tol
// per axis) as list(1..count) (capacity cap) with its bulges; a vertex
// equal to the one before is skipped, the segment on from there taking its
// bulge. status 0; 1 the point table is full; 2 the list is full.
void SZN_ADD_LINE(f64* P, i32 LD, i32 IX, i32 IY, const f64* L, i32 nl, i32& n, i32 nmax, i32* list,
                  i32& count, i32 cap, f64* bulges, i32& status, f64 tol);
// A closed line opened at its vertex nearest an end of the open one: see
// SZN_OPEN_RING_AT; status 1 when the point table is full. Aflags (may be
// null): A's corner flags by place, turned with A when A is the one opened.
void SZN_ALIGN_OPEN_CLOSED(f64* P, i32 LD, i32 IX, i32 IY, i32& n, i32 nmax, i32* A, f64* Ab,
                           i32& nA, i32* B, f64* Bb, i32& nB, f64 tol, i32& status,
                           i8* Aflags = nullptr);
// Rotates the closed list C to its vertex nearest an end of O, turns it to
// O's sense, moves its first point 2 tol along its first segment and ends it
// with a new point 2 tol from there towards its last-but-one vertex. flags
// (may be null): C's corner flags by place, rotated and turned with it (the
// vertex at the first and the closing place keeps one flag, the new end
// none).
void SZN_OPEN_RING_AT(f64* P, i32 LD, i32 IX, i32 IY, i32& n, i32 nmax, i32* C, f64* Cb, i32& nC,
                      const i32* O, i32 nO, f64 tol, i32& status, i8* flags = nullptr);
// list and its parallel list rotated k - 1 places (a closed list keeps its
// closing repeat; once for k > count; nothing for count <= 1).
void SZN_ROTATE_LIST(i32* list, f64* par, i32 count, i32 k);
// A's end vertices equal to B's (tol per axis) replaced by new points 2 tol
// along A. status 1 when the point table is full.
void SZN_SEPARATE_ENDS(f64* P, i32 LD, i32 IX, i32 IY, i32& n, i32 nmax, i32* A, f64* Ab, i32 nA,
                       const i32* B, i32 nB, f64 tol, i32& status);
// list2 turned (and a closed one rotated) to run with list1; flag -1 when
// list2 was reversed, else 0. A closed list1 rotated against an open list2
// takes its corner flags flags1 (may be null) along.
void SZN_MATCH_SENSE(const f64* P, i32 LD, i32 IX, i32 IY, i32* list1, f64* bulges1, i32 n1,
                     i32* list2, i32 n2, i32& flag, i8* flags1 = nullptr);
// flag 1 when a link between the ends of list1 and list2 crosses list2.
void SZN_CHECK_END_LINKS(const f64* P, i32 LD, i32 IX, i32 IY, const i32* list1, i32 n1,
                         const i32* list2, i32 n2, f64 tol, i32& flag);
// The first segment (i, i + 1), from <= i < to, of list that meets P1P2.
void SZN_FIRST_CROSSING(const f64* P, i32 LD, i32 IX, i32 IY, f64 x1, f64 y1, f64 x2, f64 y2,
                        const i32* list, i32 from, i32 to, f64 tol, i32& code, f64& x, f64& y,
                        i32& pos);
// Open A and B sharing an end point: B's end replaced by a point 0.003 off A.
void SZN_SPLIT_SHARED_ENDS(f64* P, i32 LD, i32 IX, i32 IY, i32& n, i32 nmax, const i32* A, i32 nA,
                           i32* B, i32 nB, i32 o, i32& status);
// Points of list2 near a segment of list1 moved 0.003 off its line. The
// points near each segment come from a grid of list2's points that follows
// the pushes; the plain twin tests every point against every segment.
void SZN_PUSH_OFF_SEGMENTS(f64* P, i32 LD, i32 IX, i32 IY, const i32* list1, i32 n1,
                           const i32* list2, i32 n2, f64 tol);
void SZN_PUSH_OFF_SEGMENTS_plain(f64* P, i32 LD, i32 IX, i32 IY, const i32* list1, i32 n1,
                                 const i32* list2, i32 n2, f64 tol);
// 0 when the segment misses the square of half side max(tol, 0.0001) about
// Q; else 2 when clipping moved its first end, 3 its second only, 1 neither.
i32 SZN_SEGMENT_NEAR_POINT(f64 qx, f64 qy, f64 x1, f64 y1, f64 x2, f64 y2, f64 tol);
// Points of B's boundary on an arc of A moved 0.003 radially off it.
void SZN_PUSH_OFF_ARCS(f64* P, i32 LD, i32 IX, i32 IY, const i32* A, const f64* Ab, i32 nA,
                       const i32* B, i32 nB, i32 o, f64 step);
// Arcs of A beyond the limit (degrees) clamped to it; arcs wider than half
// the limit split at their midpoint, inserted negated. status 0; 1 point
// table full; 2 A's list full.
void SZN_SPLIT_WIDE_ARCS(f64* P, i32 LD, i32 IX, i32 IY, i32& n, i32 nmax, i32* A, f64* Ab, i32& nA,
                         i32 capA, f64 limit, i32& status);
// The one zone of a two-vertex top edge. status 0; 4 outline list too
// small; 5 zone table too small; 6 fewer than two dividing-edge places.
void SZN_ZONES_TWO_POINT(const f64* P, i32 LD, i32 IX, i32 IY, const i32* A, i32 m, const i32* B,
                         i32 nb, i32 o, i32* zlist, i32& zcount, i32 zcap, i32* zparts, i32& nz,
                         i32 zpcap, f64* frames, i32* divs, i32& ndivs, i32 divcap, i32& status);


// The zone boundary and the zones of QX_JS_F05W's two lines A[3, nA] and
// B[3, nB] (argument order of the entry point's driver): Av/nAv the top-edge
// vertex list (capacity capA, with the segment bulges), Bv/nBv and Bbul
// B's vertex list and bulges (capacity c), Ab/nAb and Bb/nBb the converted
// lines, then the zone set. Returns 0, -1 (done, B reversed) or the
// driver's codes 1 to 8. Aflags (may be null, else at least capA): the
// corner flags by place of the vertex list as A is read, kept with their
// vertices when a closed A is rotated and turned against an open B.
i32 SZN_BUILD_ZONES(const f64* A, i32 nA, const f64* B, i32 nB, f64 limit, i32* Av, i32& nAv,
                    i32* Bv, i32& nBv, f64* P, i32& n, i32 nmax, i32* Ab, i32& nAb, f64* bulges,
                    i32 capA, i32* Bb, i32& nBb, f64* Bbul, i32 c, f64 tol, i32* zlist,
                    i32& zcount, i32 zcap, i32* zparts, i32& nz, i32 zpcap, f64* frames,
                    i32* wlist, i32* wparts, i32& o, i32* divs, i32& ndivs, i32 divcap,
                    i8* Aflags = nullptr);

}  // namespace tarvik
