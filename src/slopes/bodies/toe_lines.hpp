// Toe lines of a slope pass: where each face of an edge segment reaches the
// limit level, the toe corners at the edge vertices, the side lines from the
// vertices to their toe corners kept from crossing, and the face polygons.
//
// Work points are a point table of leading dimension 3 (x, y, z); the edge
// vertex list holds work point numbers, one per edge position, a closed edge
// ending with its first entry again. Slope angles are in degrees, one per
// edge position for the segment that starts there: a face falls by
// tan(angle) times the distance to the left of the edge (rises for a
// negative angle).
#pragma once

#include "slopes/slopes.hpp"

namespace tarvik {

// Capacities of the toe step.
inline constexpr i32 kCornerRecords = 100;    // edge vertices with a side line
inline constexpr i32 kToeMostEntries = 1000;  // toe points a pass may have
inline constexpr i32 kCornerRecordRows = 6;   // a record: vertex x, y, z; toe x, y, z

// The reference distance of a toe line, and of an open end's side line.
inline constexpr f64 kToeReach = 1000.0;
inline constexpr f64 kEndReach = 100.0;
// Tolerance of the heights and of the side lines.
inline constexpr f64 kLevelTol = f32(0.001f);
inline constexpr f64 kSideLineTol = f32(0.01f);
// A crossed side line is pulled back to nineteen twentieths of its length.
inline constexpr f64 kPullBackParts = 20.0;

// Status of SLB_TOE_POLYGON besides 0.
inline constexpr i32 kToeFailed = 1;  // a work store filled (corner records, points, toe list)
inline constexpr i32 kToeTooManyFaces = 3;  // more than the work ranges hold
inline constexpr i32 kToeListFull = 4;      // the work list filled
inline constexpr i32 kToeTooLong = 5;       // more than kToeMostEntries toe points

// Degrees to radians (kDegToRad), and the fall of a face over a distance.
f64 SLB_DEG_TO_RAD(f64 a);
f64 SLB_SLOPE_DROP(f64 angle, f64 dist);
// The toe line of the face of P1 -> P2 at the level: L1 off P1 and L2 off
// P2, both at the level (a vertex at the level within 0.001 is its own
// point; a face that does not fall puts them halfway along the reference
// distance).
void SLB_OFFSET_AT_LEVEL(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 angle, f64 level,
                         f64& l1x, f64& l1y, f64& l1z, f64& l2x, f64& l2y, f64& l2z);
// The toe corner at P2 of the faces of P1 -> P2 (angle a1) and P2 -> P3
// (a2): where their toe lines meet, or the midpoint of their points at P2
// when they are parallel; z = the level.
void SLB_CORNER_AT_LEVEL(f64 x1, f64 y1, f64 z1, f64 a1, f64 x2, f64 y2, f64 z2, f64 a2, f64 x3,
                         f64 y3, f64 z3, f64 level, f64& cx, f64& cy, f64& cz);
// Keeps the side lines P1 -> C1 and P2 -> C2 from crossing: where they
// meet ahead of both vertices within the box of a side line (grown by tol),
// its toe end is pulled back to nineteen twentieths of the way from the
// vertex to the crossing, with the height along the side line. Side lines
// that end at one toe point (within tol) meet there and are left alone.
void SLB_CLIP_SLOPE_LINES(f64 p1x, f64 p1y, f64 p1z, f64& c1x, f64& c1y, f64& c1z, f64 p2x, f64 p2y,
                          f64 p2z, f64& c2x, f64& c2y, f64& c2z, f64 tol);
// Record r of records[6, count] clipped against every other record.
void SLB_CLIP_AGAINST_ALL(f64* records, i32 count, i32 r, f64 tol);
// The toe list of the edge vertex list vlist(1..nv) (a closed list gets the
// second vertex as entry nv + 1, so vlist needs nv + 1 places): a toe corner
// per inner position (a closed edge's closing vertex included), the side
// lines clipped pair by pair, the open ends' side lines, each toe point
// found or added in the work points (0.01). toe(1..nv) = the toe point of
// each position (a closed list repeats its first). Returns 0, or kToeFailed
// (more than kCornerRecords records, the work points or the toe list full).
i32 SLB_CORNER_POINTS(f64* PT, i32& npt, i32 ptcap, i32* vlist, i32 nv, const f64* angles, f64 tol,
                      f64 level, i32* toe, i32& ntoe, i32 toecap);
// The face polygon of every edge segment k: P(k + 1), P(k), T(k), T(k + 1),
// P(k + 1) with codes 1, 3, 4, 3, 0 (T(k + 1) left out and T(k) coded 3 when
// both toe points are one), an open edge's outer sides coded 2; each
// polygon's (first, closing) positions in ranges, a 0 after each (the count
// stops before the last). status 0, kToeTooManyFaces, kToeListFull.
void SLB_ASSEMBLE_STRIPS(const i32* vlist, const i32* toecopy, i32 nv, i32* ranges, i32& nranges,
                         i32 rcap, i32* list, i32& nlist, i32 lcap, i8* codes, i32& status);
// The toe step of a pass: toe corners and toe list, the toe line untangled
// (crossings noded, swallowtail loops cut out), the face polygons over the
// untangled toe points. An edge of fewer than two positions has no faces.
// status 0 or one of the kToe codes above (every one fails the pass).
void SLB_TOE_POLYGON(f64* PT, i32& npt, i32 ptcap, i32* vlist, i32 nv, const f64* angles, f64 tol,
                     f64 level, i32* toe, i32& ntoe, i32 toecap, i32* ranges, i32& nranges,
                     i32 rcap, i32* list, i32& nlist, i32 lcap, i8* codes, i32& status);

// ---- untangling the toe line ---------------------------------------------
// Copies the toe list into toecopy, nodes the toe list against itself and
// cuts out its clockwise loops, replacing in the copy every toe point of a
// loop by the loop's crossing point. 0, or kToeFailed when the noding
// overflows.
i32 SLB_UNTANGLE_TOE(f64* PT, i32& npt, i32 ptcap, i32* toe, i32& ntoe, i32 toecap, i32* toecopy,
                     f64 tol);
// Sweeps of SLB_CUT_ONE_LOOP while one changes the count, at most `rounds`.
void SLB_UNTANGLE_ROUNDS(const f64* PT, i32* toe, i32& ntoe, i32* toecopy, i32 ncopy, i32 rounds);
// One sweep: marks the repeated points, looks for a loop, cuts it out.
// True when a loop was cut.
bool SLB_CUT_ONE_LOOP(const f64* PT, i32* toe, i32& ntoe, i32* toecopy, i32 ncopy);
// Negates every occurrence of every point number (by absolute value) that
// occurs more than once in list(1..count) (a closed list's last entry not
// counted, nor marked).
void SLB_MARK_REPEATS(i32* list, i32 count);
// Every entry against every other: the reference of SLB_MARK_REPEATS.
void SLB_MARK_REPEATS_plain(i32* list, i32 count);
// The first marked (negative) entry of list(from..to), 0 when none.
i32 SLB_NEXT_MARKED(const i32* list, i32 from, i32 to);
// A loop among the marked entries: p and q with wrap = 0 for the run p..q,
// wrap = 1 for the run from q over the end of a closed list back to p; 0, 0
// when none.
void SLB_FIND_LOOP(const f64* PT, const i32* list, i32 count, i32& p, i32& q, i32& wrap);
// 1 when the run p..q is a clockwise loop (same point at both ends).
i32 SLB_LOOP_FORWARD(const f64* PT, const i32* list, i32 count, i32 p, i32 q);
// 1 when the run from q over the end of the closed list back to p is one.
i32 SLB_LOOP_WRAP(const f64* PT, const i32* list, i32 count, i32 p, i32 q);
// Signed area of the run p..q (wrap 0) or q..count - 1, 1..p (wrap 1) of
// point numbers by absolute value; 0 for a run of more than 1000 entries.
f64 SLB_SUBLIST_AREA(const f64* PT, const i32* list, i32 count, i32 p, i32 q, i32 wrap);
// Cuts the loop out (its run becomes its crossing point X) and replaces
// every removed point by X in toecopy(1..ncopy).
void SLB_REMOVE_LOOP(i32* list, i32& count, i32 p, i32 q, i32 wrap, i32* toecopy, i32 ncopy);
// Every entry `from` of list(1..count) becomes `to`.
void SLB_REPLACE_ALL(i32* list, i32 count, i32 from, i32 to);

}  // namespace tarvik
