// Slope faces of the top line A and the dividing lines between them: the
// band between A and B divided like a roof seen from above. Every segment
// of A carries a plane rising at 30 degrees towards B; neighbouring faces
// meet along the bisector of their segments' normals.
#pragma once

#include "slopes/zones/band.hpp"

namespace tarvik {

// FaceRecord: twelve reals per face (plane a, b, c, d relative to the
// construction's local origin; the normal ray's start and end; the
// segment's start and end).
inline constexpr i32 kFaceFields = 12;
// The slope of every face in degrees, and the normal ray's length.
inline constexpr f64 kFaceSlopeDeg = 30.0;
inline constexpr f64 kNormalRay = 1000.0;

// Divides the band: faces of A's segments (A with its bulges: the copy turned
// so that B lies on its left; B the copy extended by A's ends when A is
// open), the dividing lines from every inner vertex (rays of length L), the
// end edges from A's ends to the targets (start/end flag 1), then the face
// polygons. F receives the face count. Returns 0; 1 point table full; 2 a
// face polygon cannot be chained; 3 FaceRecord table full; 4 the BandEdge
// table, the end-edge pieces or a face's edges exceeded; 5 A turns back on
// itself at a vertex (its two normals point apart, no bisector). Each new
// dividing line is clipped and trimmed against the edges and B's segments
// that a grid of their boxes finds near it; the plain twin scans the whole
// edge table and B for every line.
i32 SZN_DIVIDE_BAND(f64* P, i32& n, i32 nmax, const i32* B, i32 countB, const i32* A, i32 countA,
                    const f64* bulges, f64 L, i32 sflag, f64 sx, f64 sy, i32 eflag, f64 ex, f64 ey,
                    i32& F, BandEdges edges, FacePolygons polys);
i32 SZN_DIVIDE_BAND_plain(f64* P, i32& n, i32 nmax, const i32* B, i32 countB, const i32* A,
                          i32 countA, const f64* bulges, f64 L, i32 sflag, f64 sx, f64 sy,
                          i32 eflag, f64 ex, f64 ey, i32& F, BandEdges edges, FacePolygons polys);

}  // namespace tarvik
