// Faces of arc and transition segments: the face built over the straight
// chord of such a segment is rebuilt so that its top edge follows the arc
// (or the curve tangent to the neighbouring segments, for a transition) at
// the arc step, and its toe follows the image of that curve on the toe
// chord.
//
// A face runs P1 (the later edge vertex) -> P2 (the earlier) along its top
// edge, then over its toe Ta -> Tb back to P1.
#pragma once

#include "slopes/slopes.hpp"

namespace tarvik {

// Capacities and tolerances of the rebuilt faces.
inline constexpr i32 kArcFaceCap = 1000;          // entries of a face, before and after
inline constexpr f64 kArcPointTol = f32(0.001f);  // reuse of curve points
inline constexpr f64 kTemplateRadius = 100.0;     // the quarter circle of the transitions
inline constexpr f64 kChordMapReach = 100.0;      // third point of a chord's similarity

// Faces 1 .. nv - 1 (of edge segments 1 .. nv - 1) rebuilt by
// SLB_TRIM_POLYLINE, stopping at the first failure; nothing for fewer than
// two edge positions. status 0; 1 work points full or a face too long;
// 2 the work list full; 4 a face of more than 1000 entries or a curve that
// does not fit.
void SLB_TRIM_ALL(f64* PT, i32& npt, i32 ptcap, const i32* vlist, f64* values, i32 nv, f64 m,
                  i32* list, i8* codes, i32& nlist, i32 lcap, i32* ranges, i32 nranges,
                  i32& status);
// Face i, by its segment value values(i): a straight or a marked (fan) face
// stays; a transition takes the curve tangent to its neighbours (when it
// has both and their tangents meet ahead of its ends; otherwise it stays
// and values(i) becomes 0); an arc the arc of bulge -values(i) (the top edge
// runs against the edge).
void SLB_TRIM_POLYLINE(f64* PT, i32& npt, i32 ptcap, const i32* vlist, f64* values, i32 nv, f64 m,
                       i32* list, i8* codes, i32& nlist, i32 lcap, i32* ranges, i32 nranges, i32 i,
                       i32& status);
// The face face(1..nface) with its codes rebuilt into out (capacity cap)
// with the arc of the given bulge from P1 to P2 as top edge and its image
// on the toe chord Tb -> Ta as toe (a triangular face keeps its one toe
// point); curve points found or added in the work points (tol). A face
// without a top edge, and a bulge within 0.001 of 0 or above 999990, stay
// as they are. Other rings of the face, and entries of its ring beyond Tb,
// are kept. status 0; 1 work points full; 2 the new face does not fit.
void SLB_TRIM_ARC_ANGLE(f64* PT, i32& npt, i32 ptcap, const i32* face, const i8* fcodes, i32 nface,
                        f64 bulge, f64 m, i32* out, i8* outc, i32& nout, i32 cap, f64 tol,
                        i32& status);
// The same with the curve from P1 to P2 tangent to P1 -> X and X -> P2.
void SLB_TRIM_ARC(f64* PT, i32& npt, i32 ptcap, const i32* face, const i8* fcodes, i32 nface,
                  f64 xx, f64 xy, f64 m, i32* out, i8* outc, i32& nout, i32 cap, f64 tol,
                  i32& status);
// The first pair of consecutive non-zero face entries that is an edge
// segment j, j + 1 (either way round): pos its position in the face, seg = j
// and its neighbours (SLB_NEIGHBOUR_INDEX); all 0 when none.
void SLB_FIND_EDGE_SEGMENT(const i32* face, i32 nface, i32& pos, const i32* vlist, i32 nv,
                           i32& prev, i32& seg, i32& next);
// Rotates the closed list entries(1..count) so that entry i comes first; the
// closing entry repeats it and takes its code.
void SLB_ROTATE_CLOSED(i32* entries, i8* codes, i32 count, i32 i);
// The height at P along the chord P1P2 (at the foot of P on its line).
f64 SLB_FOOT_ON_LINE(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 px, f64 py);
// The similarity taking the chord A1A2 onto B1B2 (coefficients of
// LIN_AFFINE_APPLY; every point to B1 when A1 = A2).
void SLB_CHORD_MAP(f64 a1x, f64 a1y, f64 a2x, f64 a2y, f64 b1x, f64 b1y, f64 b2x, f64 b2y, f64& c1,
                   f64& c2, f64& c3, f64& d1, f64& d2, f64& d3);
// points[2, count] replaced by their images under SLB_CHORD_MAP.
void SLB_TRANSFORM_POINTS(f64* points, i32 count, f64 a1x, f64 a1y, f64 a2x, f64 a2y, f64 b1x,
                          f64 b1y, f64 b2x, f64 b2y);
// The quarter circle of radius 100 about the origin from (0, 100)
// clockwise to (100, 0) at the step of chord measure m (fewer steps when the
// capacity is small), followed by the centre (0, 0).
void SLB_QUARTER_TEMPLATE(f64* points, i32& count, i32 capacity, f64 m);
// The quarter template mapped by the affine map taking (0, 100), (100, 0)
// and (100, 100) to P1, P2 and X: the elliptic arc from P1 to P2 tangent to
// P1X and XP2, then the image of the centre.
void SLB_TANGENT_CURVE(f64 x1, f64 y1, f64 x2, f64 y2, f64 xx, f64 xy, f64 m, f64* points,
                       i32& count, i32 capacity);

}  // namespace tarvik
