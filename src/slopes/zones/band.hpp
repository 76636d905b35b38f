// The edge set of the general zone construction: the band between the top
// line A and the bottom line B, divided into one slope face per segment of
// A. Shared by the face construction (faces.cpp), the face polygons and
// zone outlines (outlines.cpp) and the construction's driver (general.cpp).
// Point tables are PT[3, *] (x, y, z in rows 1 to 3).
#pragma once

#include "slopes/slopes.hpp"

namespace tarvik {

// Fixed work capacities of the construction: faces, band edges, face
// polygon records, outline entries and the working copies of A and B.
inline constexpr i32 kZoneWork = 10000;
// The most edges of one face and entries of its chain list.
inline constexpr i32 kZoneFaceEdges = 2000;
// The most pieces of one end edge.
inline constexpr i32 kZoneEndPieces = 20;

// BandEdge: seven integers per edge.
inline constexpr i32 kEdgeFields = 7;
inline constexpr i32 kEdgeStart = 1;  // start point; negative while the edge is fixed
inline constexpr i32 kEdgeEnd = 2;    // end point; negative = marked for deletion
inline constexpr i32 kEdgeLeft = 3;   // face on the left of start -> end (0 outside)
inline constexpr i32 kEdgeRight = 4;  // face on the right
inline constexpr i32 kEdgeKind = 5;   // 1 segment of A, 2 end edge, 3 dividing line
inline constexpr i32 kEdgeFlag = 6;   // always 0
inline constexpr i32 kEdgeMade = 7;   // end point as created
inline constexpr i32 kKindA = 1;
inline constexpr i32 kKindEnd = 2;
inline constexpr i32 kKindDividing = 3;

// The edge table with its count (capacity kZoneWork).
struct BandEdges {
  i32* e;
  i32& count;
  Mat<i32> m() const { return Mat<i32>(e, kEdgeFields, kZoneWork); }
};

// Face polygons: records of the BandEdge form (capacity kZoneWork), face f
// owning records ranges(1, f)..ranges(2, f), every record turned so that the
// face lies on its right; a record whose start is 0 separates two chains.
struct FacePolygons {
  i32* rec;
  i32& count;
  i32* ranges;  // [2, kZoneWork]
  Mat<i32> m() const { return Mat<i32>(rec, kEdgeFields, kZoneWork); }
  Mat<i32> r() const { return Mat<i32>(ranges, 2, kZoneWork); }
};

// Tolerance of the points the construction finds or adds (per axis).
inline constexpr f64 kBandPointTol = f32(0.001f);

// OVL_SEG_SEG of the segments P1P2 and P3P4 with their slope forms formed here.
void szn_seg_seg(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 tol,
                 i32& code, f64& x, f64& y);

}  // namespace tarvik
