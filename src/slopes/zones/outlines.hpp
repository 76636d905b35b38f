// Face polygons of the band's edge set and the zone outlines made of them.
#pragma once

#include "slopes/zones/band.hpp"

namespace tarvik {

// Splits the edges where another edge ends on them, then chains the edges of
// every face 1..F into its polygon (records turned so that the face lies on
// their right: clockwise). Returns 0; 1 a face's edges cannot be chained or
// do not fit the polygon table; 2 a face has more than kZoneFaceEdges edges;
// 3 the edge table filled while splitting. Each face takes its edges (in
// table order) from a bucket of the edge numbers by face; the plain twin
// scans the whole table for every face.
i32 SZN_FACE_POLYGONS(f64* P, BandEdges edges, i32 F, FacePolygons polys, f64 tol);
i32 SZN_FACE_POLYGONS_plain(f64* P, BandEdges edges, i32 F, FacePolygons polys, f64 tol);
// Every edge that another edge touches with an end (within tol, not at one
// of its own ends) is split there, the pieces taking on the touching side
// the faces of the touching edge that border them; an end of a later edge
// that coincides with an end of an earlier one takes its height. 0, or 3
// when the edge table is full. The pairs come from a grid of the edges'
// boxes (the pairs whose boxes are near, in the order of the full scan).
i32 SZN_SPLIT_AT_TOUCHES(f64* P, BandEdges edges, f64 tol);
// SZN_SPLIT_AT_TOUCHES comparing every pair (the reference of the tests).
i32 SZN_SPLIT_AT_TOUCHES_plain(f64* P, BandEdges edges, f64 tol);

// Turns every face polygon into a closed clockwise outline of point numbers
// in the work list (capacity listcap; a 0 after each outline, the last one
// removed at the end) with its part (work part table, capacity partcap):
// arc points on the segments of A (A, its bulges, count A: the top line in
// the caller's sense), the piece of B between the two dividing lines (B: the
// construction's copy), every dividing line once into the DividingEdge
// table divs[2, divcap]. Outlines of three entries or fewer are dropped.
// status 0; 1 point table full; 3 noding with B, a full outline, or a
// failed arc or transition; 4 work part table full; 5 work list full;
// 6 DividingEdge table full. Each line is noded with the run of B near it
// (where B allows: see outlines.cpp); the plain twin nodes every line with
// the whole of B.
void SZN_ZONE_OUTLINES(f64* P, i32& n, i32 nmax, const i32* A, const f64* bulges, i32 countA, i32 F,
                       FacePolygons polys, const i32* B, i32 countB, i32* parts, i32& nparts,
                       i32 partcap, i32* list, i32& count, i32 listcap, i32* divs, i32& ndivs,
                       i32 divcap, i32& status);
void SZN_ZONE_OUTLINES_plain(f64* P, i32& n, i32 nmax, const i32* A, const f64* bulges,
                             i32 countA, i32 F, FacePolygons polys, const i32* B, i32 countB,
                             i32* parts, i32& nparts, i32 partcap, i32* list, i32& count,
                             i32 listcap, i32* divs, i32& ndivs, i32 divcap, i32& status);

}  // namespace tarvik
