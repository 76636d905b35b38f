// Searches of the circles through a point P tangent to a line and a circle
// (TLC_THROUGH_POINT, in tangent.hpp), in the construction's normalised frame
// (the line on the x axis, P on or above it): bisections of the touching
// point on the given circle and scans for the limiting circles of a family.
//
// A bracket is two points of the given circle, an arc start and an arc end;
// its arc runs counter-clockwise from the start to the end (the arc right of
// the chord start -> end). At each trial point M the circles touching the
// given circle at M and the line (TARC_LINE_DIR) are the trial circles;
// each routine keeps one by its rule:
//   T1 rules: circle 2 (or 1) when the given centre is not outside circle 1,
//   T2 rules: circle 2 (or 1) when circle 1's centre is not outside the
//             given circle,
// falling back on the other when only one is known.
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// Halvings a search or a scan makes at most; an arc halves per step, so
// this is far beyond the 1e-7 bracket limit of any arc in doubles.
inline constexpr i32 kLinePointStepsMax = 200;

// Bisections over the touching point M on the given circle, between the arc
// start (sx, sy) and the arc end (ex, ey). Each step outputs its kept trial
// circle: centre (ox, oy), radius R, touching point on the line (lx, ly) and
// on the circle (mx, my) = M; the search stops when P lies on it within tol,
// when the bracket chord is 1e-7 or shorter, or after kLinePointStepsMax
// steps, and moves one end to M by whether P lies strictly inside the kept
// circle. The outputs are not written when no step had a circle; the last
// circle need not pass through P (the caller checks).
//
//   member  keeps                     one trial circle   P inside moves
//   A       circle 2 when T1, else 1  -                  start
//   B       circle 2 when T1, else 1  end moves to M     end
//   C       circle 1 when T1, else 2  -                  start
//   D       circle 1 when T1, else 2  -                  end
//   E       circle 2 when T2, else 1  -                  start
//   F       circle 2 when T2, else 1  end moves to M     end
//   G       circle 1 when T2, else 2  -                  end
//   H       circle 1 when T2, else 2  -                  start
//
// ("one trial circle": where the solver gives one circle, the radius at M
// being perpendicular to the line, the end moves to M and the step outputs
// nothing.)
#define TARVIK_LCP_SEARCH(name)                                                                    \
  void name(f64 px, f64 py, f64 cx, f64 cy, f64 r, f64 ex, f64 ey, f64 sx, f64 sy, f64 x1, f64 y1, \
            f64 x2, f64 y2, f64& ox, f64& oy, f64& R, f64& lx, f64& ly, f64& mx, f64& my, f64 tol)
TARVIK_LCP_SEARCH(TLC_LCP_SEARCH_A);
TARVIK_LCP_SEARCH(TLC_LCP_SEARCH_B);
TARVIK_LCP_SEARCH(TLC_LCP_SEARCH_C);
TARVIK_LCP_SEARCH(TLC_LCP_SEARCH_D);
TARVIK_LCP_SEARCH(TLC_LCP_SEARCH_E);
TARVIK_LCP_SEARCH(TLC_LCP_SEARCH_F);
TARVIK_LCP_SEARCH(TLC_LCP_SEARCH_G);
TARVIK_LCP_SEARCH(TLC_LCP_SEARCH_H);
#undef TARVIK_LCP_SEARCH

// Limiting circles of a family: a scan halves a quarter of the given circle
// towards its top or bottom point (where the solver gives one circle and the
// family's circles grow without bound) until the bracket ends agree per
// axis within tol (or kLinePointStepsMax steps), and outputs the largest kept
// circle it met: centre, radius R (0 and the other outputs unwritten when it
// kept none), touching point on the line and on the circle.
//
//   scan            arc start  arc end  one circle moves  keeps
//   UPPER_LEFT      top        left     start             circle 2 when T1
//   UPPER_RIGHT     right      top      end               circle 2 when T1
//   LOWER_RIGHT     bottom     right    start             circle 1 when T1
//   LOWER_LEFT      left       bottom   end               circle 1 when T1
//   UPPER_LEFT_B    top        left     start             circle 2 when T2
//   UPPER_RIGHT_B   right      top      end               circle 2 when T2
#define TARVIK_LCP_SCAN(name)                                                                 \
  void name(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 r, f64 tol, f64& ox, f64& oy, \
            f64& R, f64& lx, f64& ly, f64& mx, f64& my)
TARVIK_LCP_SCAN(TLC_LCP_SCAN_UPPER_LEFT);
TARVIK_LCP_SCAN(TLC_LCP_SCAN_UPPER_RIGHT);
TARVIK_LCP_SCAN(TLC_LCP_SCAN_LOWER_RIGHT);
TARVIK_LCP_SCAN(TLC_LCP_SCAN_LOWER_LEFT);
TARVIK_LCP_SCAN(TLC_LCP_SCAN_UPPER_LEFT_B);
TARVIK_LCP_SCAN(TLC_LCP_SCAN_UPPER_RIGHT_B);
#undef TARVIK_LCP_SCAN

}  // namespace tarvik
