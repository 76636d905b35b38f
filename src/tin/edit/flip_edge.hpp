// Swapping an edge of a TIN picked at a plan position: the two triangles of
// the edge are replaced by the two across the other diagonal of their
// quadrilateral when it is strictly convex. Triangle numbers are kept.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Edge (a, b) at (x, y), as held by the first triangle that holds the point.
// 0 found, 1 none (also for a pick at a vertex).
i32 TED_PICK_EDGE(f64 x, f64 y, f64 tol, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T,
                  i32 NT, i32& a, i32& b);
// 1 when the segment meets a side of the box, else 0 (0 for a segment wholly
// inside it).
i32 TED_SEG_MEETS_BOX(f64 x1, f64 y1, f64 x2, f64 y2, f64 xmin, f64 ymin, f64 xmax, f64 ymax);
// Triangles of the edge (a, b): t1 holds b -> a, t2 holds a -> b, k1 and k2
// the slots opposite it. 0 none, 1 one triangle (t1, k1), 2 two and the swap
// is valid, -2 two and the quadrilateral is not strictly convex.
i32 TED_FLIP_EDGE(i32 a, i32 b, const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                  i32& t1, i32& t2, i32& k1, i32& k2);
// Swaps the common edge of the linked triangles t1 and t2, keeping their
// numbers and all links. status 0, or -1 when t2 is not a neighbour of t1
// (nothing changed). No geometric test; PT is not read.
void TIN_FLIP_EDGE(i32 t1, i32 t2, const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB,
                   i32& status);

}  // namespace tarvik
