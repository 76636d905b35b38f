// A segment split by an axis-parallel rectangle into up to three pieces.
#include "overlay/clip_segment.hpp"

#include "planar/planar.hpp"

namespace tarvik {

// Leaves the geometry to one PLN_CLIP_SEG_BOX call and builds the pieces from its clipped ends and
// moved flags, so neighbouring pieces share exactly the same cut point.
void CLIP_SEGMENT_BOX(f64 xmin, f64 ymin, f64 xmax, f64 ymax, f64 x1, f64 y1, f64 x2, f64 y2,
                      i32& f1, f64& ax1, f64& ay1, f64& ax2, f64& ay2, i32& f2, f64& bx1, f64& by1,
                      f64& bx2, f64& by2, i32& f3, f64& cx1, f64& cy1, f64& cx2, f64& cy2) {
  i32 visible = 0, moved1 = 0, moved2 = 0;
  f64 sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
  PLN_CLIP_SEG_BOX(xmin, ymin, xmax, ymax, x1, y1, x2, y2, visible, sx, sy, ex, ey, moved1, moved2);
  // Coordinates of pieces 2 and 3 keep the caller's old values here, so the flags must be read
  // first.
  if (visible == 0) {
    f1 = 1;
    ax1 = x1;
    ay1 = y1;
    ax2 = x2;
    ay2 = y2;
    f2 = 0;
    f3 = 0;
    return;
  }
  f2 = 1;
  bx1 = sx;
  by1 = sy;
  bx2 = ex;
  by2 = ey;
  // In the box 0..10 by 0..10, (-5,5) -> (5,5) gives piece 1 (-5,5) -> (0,5), piece 2 (0,5) ->
  // (5,5) and f3 = 0.
  f1 = moved1 == 1 ? 1 : 0;
  if (f1 == 1) {
    ax1 = x1;
    ay1 = y1;
    ax2 = sx;
    ay2 = sy;
  }
  f3 = moved2 == 1 ? 1 : 0;
  if (f3 == 1) {
    cx1 = ex;
    cy1 = ey;
    cx2 = x2;
    cy2 = y2;
  }
}

// The 0 carries no result: a miss shows only as f2 = 0.
i32 CLIP_SEGMENT_BOX_ENTRY(f64 xmin, f64 ymin, f64 xmax, f64 ymax, f64 x1, f64 y1, f64 x2, f64 y2,
                           i32& f1, f64& ax1, f64& ay1, f64& ax2, f64& ay2, i32& f2, f64& bx1,
                           f64& by1, f64& bx2, f64& by2, i32& f3, f64& cx1, f64& cy1, f64& cx2,
                           f64& cy2) {
  CLIP_SEGMENT_BOX(xmin, ymin, xmax, ymax, x1, y1, x2, y2, f1, ax1, ay1, ax2, ay2, f2, bx1, by1,
                   bx2, by2, f3, cx1, cy1, cx2, cy2);
  return 0;
}

}  // namespace tarvik
