// Triangulated surface model: what the other subsystems may call.
//
// A TIN is a TriangleTable T (i32 [3, capacity], column-major, vertex point
// numbers, clockwise triangles) with its parallel NeighbourTable NB (the
// triangle across the edge opposite each slot, 0 at the hull). Slot k's edge
// runs from slot k+1 to slot k+2 (cyclic). A deleted triangle has its first
// vertex negated.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// ---- TIN tables and neighbour links -------------------------------------

// ---- point in triangle and one-step location ----------------------------

// ---- point insertion and Delaunay legalisation --------------------------

}  // namespace tarvik
