// Corner strips at flagged edge vertices: where the edge turns right (the
// faces on its left open apart), both faces are cut back to the line square
// to their edge segment at the vertex, and the wedge between the cut ends is
// filled by a triangle (flag 1 or negative) or a conical fan whose toe
// follows the circle about the vertex at the arc step (flag 2 and above; a
// flag of 2 marks the fan's part by a negated last position).
//
// The stores are those of the pass: work points of leading dimension 3,
// work polygons (ranges[2, *] over a 0-separated list with a code byte per
// entry).
#pragma once

#include "slopes/slopes.hpp"

namespace tarvik {

// Capacities of a corner.
inline constexpr i32 kFaceCopyCap = 1000;  // a face's entries while it is cut
inline constexpr i32 kRayCap = 500;        // the cutting ray
inline constexpr i32 kFanCap = 1000;       // the corner polygon
inline constexpr i32 kCutRingCap = 500;    // the rings rebuilt from a cut face
inline constexpr i32 kCutRingParts = 50;
// Reach of the cutting ray from the vertex.
inline constexpr f64 kRayReach = 10000.0;
// A turn whose triangle of neighbours has an area within this of 0 is straight.
inline constexpr f64 kTurnAreaTol = f32(0.01f);
// Tolerance of the inside test of the ray's pieces (raised to 0.0001 by the test).
inline constexpr f64 kRayInsideTol = f32(0.00001f);
// Heights of the two cut ends differ from this on.
inline constexpr f64 kFanHeightTol = f32(0.001f);

// Status of SLB_VERTEX_STRIP and SLB_STRIPS_AT_FLAGS.
inline constexpr i32 kStripNoTurn = -1;     // no strip, the flag cleared
inline constexpr i32 kStripSkipped = -2;    // no strip, the flag kept
inline constexpr i32 kStripPointsFull = 1;  // work points full
inline constexpr i32 kStripListFull = 2;    // work list full
inline constexpr i32 kStripRangesFull = 3;  // work ranges full
inline constexpr i32 kStripCapacity = 4;    // a capacity of the corner itself

// Every flagged edge position in order: the two faces that hold its vertex
// (SZN_RANGES_OF_POINT over all work polygons, corners built so far
// included) cut back and the corner polygon appended. A position whose
// vertex lies in other than two polygons, or where the edge does not turn
// right, has its flag cleared. status 0, or 1 to 4 from the first vertex
// that failed (the pass then fails).
void SLB_STRIPS_AT_FLAGS(f64* PT, i32& npt, i32 ptcap, const i32* vlist, i32 nv, i8* flags,
                         i32* ranges, i32& nranges, i32 rcap, i32* list, i8* codes, i32& nlist,
                         i32 lcap, f64 tol, f64 stepdeg, i32& status);
// The corner at vertex v between the face after it (r1) and the face
// before it (r2) with the flag; status 0, kStripNoTurn, kStripSkipped (the
// faces do not run into v as expected, or the ray leaves a face at once) or
// 1 to 4.
void SLB_VERTEX_STRIP(f64* PT, i32& npt, i32 ptcap, i32* ranges, i32& nranges, i32 rcap, i32* list,
                      i8* codes, i32& nlist, i32 lcap, f64 tol, f64 stepdeg, i32 v, i32 r1, i32 r2,
                      i32 flag, i32& status);
// Cuts the face after v (face[fcap], count nface, with codes) back to the
// ray from v square to v -> h on the face's side: the face keeps the ring
// that runs along the ray from v outwards; (rx, ry, rz) the cut end, (fx,
// fy) the ray's far point. status 0; 1 work points full; 2 face or ray full
// or the rings overflow; 3 the face and ray too long for the ring rebuild;
// 4 the face too long; kStripSkipped when no piece of the ray lies in the
// face. SLB_STRIP_RIGHT: the same for the face before v, the ray to the
// right of v -> h, keeping the ring that runs along it towards v.
void SLB_STRIP_LEFT(f64* PT, i32& npt, i32 ptcap, i32* face, i8* fcodes, i32& nface, i32 fcap,
                    i32 v, i32 h, f64& rx, f64& ry, f64& rz, f64& fx, f64& fy, i32 code, f64 tol,
                    i32& status);
void SLB_STRIP_RIGHT(f64* PT, i32& npt, i32 ptcap, i32* face, i8* fcodes, i32& nface, i32 fcap,
                     i32 v, i32 h, f64& rx, f64& ry, f64& rz, f64& fx, f64& fy, i32 code, f64 tol,
                     i32& status);
// The conical fan about v from R_b clockwise to R_a at steps of stepdeg:
// v, R_b, the turned points, R_a, v (codes 3, 4, ..., 3, 0). Ends at
// different heights are first brought to the height of the end nearer in
// height to v (the other end moved along its side line); otherwise the
// heights run from R_b's to R_a's. status 0; 1 work points full; 2 fan full.
void SLB_CORNER_FAN(f64* PT, i32& npt, i32 ptcap, i32 v, f64 rax, f64 ray, f64 raz, f64 rbx,
                    f64 rby, f64 rbz, i32 code3, i32 code4, i32* fan, i8* fcodes, i32& nfan,
                    i32 fcap, f64 stepdeg, f64 tol, i32& status);
// Nodes the ray against the face: equal points given one number, every
// proper crossing a new work point in both lists, every end of one lying on
// the other inserted there, repeated neighbours dropped. status 0; 1 face
// full; 2 ray full; 3 work points full.
void SLB_STRIP_INTERSECT(f64* PT, i32& npt, i32 ptcap, i32* face, i32& nface, i32 fcap, i8* fcodes,
                         i32* ray, i32& nray, i32 raycap, i8* rcodes, i32& status, f64 tol);
// Entries whose points have exactly the same x and y take the lowest of
// their numbers: within list, and across the two lists.
void SLB_MERGE_EQUAL_POINTS(const f64* PT, i32* list, i32 count);
void SLB_MERGE_EQUAL_ACROSS(const f64* PT, i32* a, i32 na, i32* b, i32 nb);
// Inserts the point p after position k of list (cap), with the code of the
// segment it splits; false when the list is full.
bool SLB_INSERT_CROSSING(i32* list, i8* codes, i32& count, i32 cap, i32 k, i32 p);
// The collinear overlap of face segment i and ray segment j: each end of one
// lying inside the other is inserted into the other, in order along it.
// status 0, 1 face full, 2 ray full.
void SLB_CROSS_SPLIT(const f64* PT, i32* face, i8* fcodes, i32& nface, i32 fcap, i32 i, i32* ray,
                     i8* rcodes, i32& nray, i32 raycap, i32 j, f64 tol, i32& status);
// Removes every entry equal to the one before it, with its code byte.
void SLB_DROP_REPEATS(i32* list, i8* codes, i32& count);
// Cuts out the segments whose start entry is negative (the entry itself
// stays, made positive), drops parts of one entry and surplus zeros, codes
// kept in step. status 1 (list unchanged) when the separators do not fit.
void SLB_REBUILD_LIST(i32* list, i32& count, i32 cap, i8* codes, i32& status);

}  // namespace tarvik
