// Start circles and bracket ends of the circles through a point P tangent to
// a line and a circle (TLC_THROUGH_POINT, in tangent.hpp), and the radius
// searches behind them. All in the construction's normalised frame: the line
// on the x axis, P on or above it, the given circle C = (cx, cy) with radius
// r; top, bottom, left and right are its points (cx, cy +- r), (cx -+ r, cy).
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// Steps of a radius search.
inline constexpr i32 kRadiusSearchStepsMax = 1000;

// Start routines of the searches of one family: the start circle (centre,
// radius R), its touching point S on the given circle and the bracket ends
// E1, E2 on it; single = 1 when P is not outside the family's first limiting
// circle but outside the second (only the first search can succeed).
//   APART    the line misses the circle; circles touching it from outside
//   APART_B  the line misses the circle; circles enclosing it
//   CUT      the line cuts the circle, P outside; centres outside it
// P at exactly the height cy - r counts as below the circle, at cy + r as
// beside it. When P lies inside the circle below the given one that touches
// the line under C (APART only), that circle is the start, S the bottom, E1
// the right point, and E2 is not written.
#define TARVIK_LCP_START(name)                                                              \
  void name(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 r, f64 px, f64 py, f64& ox, \
            f64& oy, f64& R, f64& sx, f64& sy, f64& e1x, f64& e1y, f64& e2x, f64& e2y,      \
            i32& single, f64 tol)
TARVIK_LCP_START(TLC_LCP_START_APART);
TARVIK_LCP_START(TLC_LCP_START_APART_B);
TARVIK_LCP_START(TLC_LCP_START_CUT);
#undef TARVIK_LCP_START

// The first circle of the outer (LIMITS) or enclosing (LIMITS_B) family that
// holds P, and its touching point S: from the circles touching the line
// below P (P not above C) or touching the circle at its point nearest
// (LIMITS) or farthest (LIMITS_B) from P, grown by a radius search when P
// lies outside. LIMITS writes nothing for P above the circle.
void TLC_LCP_LIMITS(f64 px, f64 py, f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64& ox,
                    f64& oy, f64& R, f64& sx, f64& sy, f64 tol);
void TLC_LCP_LIMITS_B(f64 px, f64 py, f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2,
                      f64& ox, f64& oy, f64& R, f64& sx, f64& sy, f64 tol);

// P inside a circle that the line cuts at X1 (smaller x) and X2: a circle
// inside the given one touching the line and holding P (grown towards the
// radius (cy + r)/2 when needed), and its touching point S. P at the x of X1
// is served as P left of X1.
void TLC_LCP_INSIDE_WORK(f64 px, f64 py, f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2,
                         f64& ox, f64& oy, f64& R, f64& sx, f64& sy, f64 tol);

// The point of the circle nearest P, and the one on the far side of C from
// P (both on the line CP); the top point when P lies at C.
void TLC_CIRCLE_POINT_NEAR(f64 cx, f64 cy, f64 r, f64 px, f64 py, f64& qx, f64& qy);
void TLC_CIRCLE_POINT_FAR(f64 cx, f64 cy, f64 r, f64 px, f64 py, f64& qx, f64& qy);

// Radius searches: from the circle of radius R (in) the radius moves half-way
// towards bound at each step; the circles of that radius touching the line
// and the circle are picked from, and the search stops when P lies strictly
// inside the picked circle. OUTER and TLC_RADIUS_SEARCH pick from the
// circles touching the circle from outside or inside (TLC_BY_RADIUS); INNER
// serves the enclosing family and picks from the circles enclosing the
// circle (TLC_BY_RADIUS_ENCLOSING): every circle of TLC_BY_RADIUS with a
// radius above r has its centre outside the circle, so none of them is of
// that family. A step whose pick finds no row
// is passed over; the search also stops once the radius no longer changes.
// Centre, R and the touching point (mx, my) on the circle are those of the
// last picked circle (unchanged when none was picked). Returns 1 when P
// ended inside, 0 when not. The line of TLC_RADIUS_SEARCH is given by its
// two crossings with the circle.
#define TARVIK_RADIUS_SEARCH(name)                                                         \
  i32 name(f64 px, f64 py, f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64& ox, \
           f64& oy, f64& R, f64 bound, f64& mx, f64& my, f64 tol)
TARVIK_RADIUS_SEARCH(TLC_RADIUS_SEARCH_OUTER);  // TLC_PICK_OUTSIDE_LEFT
TARVIK_RADIUS_SEARCH(TLC_RADIUS_SEARCH_INNER);  // TLC_PICK_WITHIN_LEFTMOST
TARVIK_RADIUS_SEARCH(TLC_RADIUS_SEARCH);        // TLC_PICK_INSIDE_LEFT
#undef TARVIK_RADIUS_SEARCH

// Picks among rows[6, n] of FilletContact (j = the row, 0 for none): the
// first whose centre lies outside (OUTSIDE_LEFT) or strictly inside
// (INSIDE_LEFT) the circle, left of cx and above yline; or, of all rows, the
// one touching the line farthest left, at an x below 10000 (WITHIN_LEFTMOST,
// the first on a tie; it reads only the touching points on the line). The
// rows WITHIN_LEFTMOST is given are enclosing circles, whose centres lie
// outside the circle once their radius passes 2 r: it does not pass over a
// row for where its centre lies.
void TLC_PICK_OUTSIDE_LEFT(const f64* rows, i32 n, f64 cx, f64 cy, f64 r, f64 yline, i32& j,
                           f64 tol);
void TLC_PICK_WITHIN_LEFTMOST(const f64* rows, i32 n, f64 cx, f64 cy, f64 r, f64 yline, i32& j,
                              f64 tol);
void TLC_PICK_INSIDE_LEFT(const f64* rows, i32 n, f64 cx, f64 cy, f64 r, f64 yline, i32& j,
                          f64 tol);

}  // namespace tarvik
