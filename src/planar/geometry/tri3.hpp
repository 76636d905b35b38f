// 3-D triangles: the crossing of a triangle with a horizontal level, and the
// plan-view segment along which two 3-D triangles cut through each other.
//
// A triangle is three points (x, y, z) passed as nine reals in vertex order;
// a plane is (a, b, c, d) with a x + b y + c z + d = 0 (from TRI3_PLANE).
// Edge e of a triangle runs from vertex e to vertex e + 1: edge 1 is P1P2,
// edge 2 is P2P3 and edge 3 is P3P1. The routines other subsystems call are
// declared in planar/planar.hpp; this header adds the topic's own helpers.
#pragma once

#include "planar/planar.hpp"

namespace tarvik {

// Orients the segment A-B so that the vertex with the largest value h (ties
// to the earlier vertex) does not lie on its right (x right, y up): the ends
// are exchanged when it does.
void TRI3_SEG_CLIP(f64& xa, f64& ya, f64& xb, f64& yb, f64 x1, f64 y1, f64 h1, f64 x2, f64 y2,
                   f64 h2, f64 x3, f64 y3, f64 h3);

}  // namespace tarvik
