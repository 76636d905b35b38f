// Route elements: the kind of an element from its vertex values, and its
// geometry as it is drawn (chord, arc from its bulge, fitted clothoid).
#include "route/stationing/elements.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "planar/planar.hpp"

namespace tarvik {

i32 RTE_ELEMENT_KIND(f64 A3, f64 A4, f64 NULLV) {
  if (NJ_IS_NULL(A3, NULLV)) return 1;
  if (NJ_IS_NULL(A4, NULLV)) return 2;
  return 3;
}

void RTE_LOCAL_ORIGIN(const f64* V, i32 NV, f64& ox, f64& oy) {
  ox = 0.0;
  oy = 0.0;
  if (NV < 1) return;
  const Mat<const f64> v(V, 4, NV);
  if (std::isfinite(v(1, 1)) && std::isfinite(v(2, 1))) {
    ox = v(1, 1);
    oy = v(2, 1);
  }
}

void RTE_ELEMENT_GEOMETRY(const f64* V, i32 NV, i32 i, f64 NULLV, f64 ox, f64 oy,
                          RouteElement& e) {
  const Mat<const f64> v(V, 4, NV);
  e = RouteElement{};
  e.x1 = v(1, i) - ox;
  e.y1 = v(2, i) - oy;
  e.x2 = v(1, i + 1) - ox;
  e.y2 = v(2, i + 1) - oy;
  e.kind = RTE_ELEMENT_KIND(v(3, i), v(4, i), NULLV);
  if (e.kind == 2) {
    e.bulge = v(3, i);
    f64 sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
    CIR_ARC_FROM_BULGE(e.x1, e.y1, e.x2, e.y2, e.bulge, e.cx, e.cy, e.r, sx, sy, ex, ey);
    // An arc of no angle, of equal ends or of a radius beyond the doubles
    // has no circle to turn about: it is drawn as its chord.
    if (e.bulge == 0.0 || !(e.r > 0.0) || !std::isfinite(e.r) || !std::isfinite(e.cx) ||
        !std::isfinite(e.cy)) {
      e.kind = 1;
    } else {
      e.R = e.bulge > 0.0 ? 0.0 - e.r : e.r;
      if (std::fabs(e.bulge) > 1.0) {
        // More than half a circle: its two halves, each of at most half a
        // circle, meet at the middle point.
        e.halves = 2;
        const f64 half = 2.0 * std::atan(std::fabs(e.bulge));
        if (e.bulge > 0.0) {
          PLN_ROTATE_CCW(e.cx, e.cy, e.x1, e.y1, half, e.mx, e.my);
        } else {
          PLN_ROTATE_CW(e.cx, e.cy, e.x1, e.y1, half, e.mx, e.my);
        }
        e.L = CIR_ARC_LENGTH_CHORD(e.R, e.x1, e.y1, e.mx, e.my) +
              CIR_ARC_LENGTH_CHORD(e.R, e.mx, e.my, e.x2, e.y2);
      } else {
        e.L = CIR_ARC_LENGTH_CHORD(e.R, e.x1, e.y1, e.x2, e.y2);
      }
      return;
    }
  } else if (e.kind == 3) {
    e.vx = v(3, i) - ox;
    e.vy = v(4, i) - oy;
    if (CLO_FIT_3PT(e.x1, e.y1, e.x2, e.y2, e.vx, e.vy, e.rec[0], e.rec[1], e.rec[2], e.rec[3],
                    e.rec[4], e.rec[5], e.rec[6]) == 0) {
      e.L = e.rec[2];
      return;
    }
    e.kind = 1;  // no clothoid fits: the chord
  }
  e.L = PLN_DIST(e.x1, e.y1, e.x2, e.y2);
}

}  // namespace tarvik
