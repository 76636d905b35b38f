// Element records held by value and the similarity that the chains placed
// on a line (spiral-arc-spiral and spiral-arc-compound spiral) turn and
// slide them with. Private to the single-transition folder.
#pragma once

#include "alignment/kernel/kernel.hpp"
#include "base/table_view.hpp"

namespace tarvik::detail {

// An ElementRecord held by value.
struct Rec {
  f64 r1 = 0.0, r2 = 0.0, l = 0.0, x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
};

// The image of an element under the similarity taking A -> B onto C -> D.
inline Rec transformed(const Rec& e, f64 ax, f64 ay, f64 bx, f64 by, f64 cx, f64 cy, f64 dx,
                       f64 dy) {
  Rec o;
  f64 c1 = 0.0, c2 = 0.0, c3 = 0.0, c4 = 0.0, c5 = 0.0, c6 = 0.0;
  CRV_ELEMENT_TRANSFORM(e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy, ax, ay, bx, by, cx, cy, dx, dy, 0,
                        c1, c2, c3, c4, c5, c6, o.r1, o.r2, o.l, o.x, o.y, o.dx, o.dy);
  return o;
}

// Writes an element but its length slot (an input of the caller).
inline void write_but_length(const Rec& e, f64& R1, f64& R2, f64& X, f64& Y, f64& DX, f64& DY) {
  R1 = e.r1;
  R2 = e.r2;
  X = e.x;
  Y = e.y;
  DX = e.dx;
  DY = e.dy;
}

}  // namespace tarvik::detail
