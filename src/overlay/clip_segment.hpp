// A segment split by an axis-parallel rectangle into the part before it, the
// part inside it and the part after it.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "overlay/overlay.hpp"

namespace tarvik {

// Splits P1 -> P2 by the rectangle [xmin, xmax] x [ymin, ymax]. Each piece
// keeps the segment's direction and comes with a flag, 1 when it exists; a
// piece that does not exist is not written. A segment that misses the
// rectangle's interior (also one touching it only at a corner) is piece 1
// whole; otherwise piece 2 is the part inside, piece 1 runs from P1 to it
// when P1 lies outside, piece 3 from it to P2 when P2 lies outside.
void CLIP_SEGMENT_BOX(f64 xmin, f64 ymin, f64 xmax, f64 ymax, f64 x1, f64 y1, f64 x2, f64 y2,
                      i32& f1, f64& ax1, f64& ay1, f64& ax2, f64& ay2, i32& f2, f64& bx1, f64& by1,
                      f64& bx2, f64& by2, i32& f3, f64& cx1, f64& cy1, f64& cx2, f64& cy2);
// CLIP_SEGMENT_BOX; returns 0.
i32 CLIP_SEGMENT_BOX_ENTRY(f64 xmin, f64 ymin, f64 xmax, f64 ymax, f64 x1, f64 y1, f64 x2, f64 y2,
                           i32& f1, f64& ax1, f64& ay1, f64& ax2, f64& ay2, i32& f2, f64& bx1,
                           f64& by1, f64& bx2, f64& by2, i32& f3, f64& cx1, f64& cy1, f64& cx2,
                           f64& cy2);

}  // namespace tarvik
