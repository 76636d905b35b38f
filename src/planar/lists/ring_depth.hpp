// Nesting depth of the parts of a ring list; shared by the ring orientation
// and the boundary validation. Private to the planar folder.
#pragma once

#include "base/table_view.hpp"

namespace tarvik::detail {

// For every part d of the PartTable pairs(2, nparts) of list: the number of
// other parts that contain it, written to depth(1..nparts). Each other part f
// is decided by the first edge of d whose midpoint the point-in-ring test
// (tolerance tol) places inside (1) or outside (0) f; midpoints on f's
// boundary or undecided pass to the next edge. When none decides and some
// were undecided (the crossing table full), the edges are taken again with
// PIP_RING_WIDE; when still none decides, f adds nothing. Parts of fewer
// than two entries get depth 0.
void ring_nesting_depths(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, const i32* pairs,
                         i32 nparts, f64 tol, i32* depth);

// Reverses list(first..last) where its signed area runs against its role: a
// hole (odd depth) is made counter-clockwise, any other part clockwise.
void orient_part(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32 first, i32 last, bool hole);

}  // namespace tarvik::detail
