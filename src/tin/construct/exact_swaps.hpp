// Forcing a segment between two vertices by exact signs: the signs and
// crossing tests, and the loop that swaps away the sides the segment
// crosses, shared by the exact forcing of a hull edge (active_tri.cpp) and
// of a structural segment (force_edges.cpp), which differ only in how they
// walk to the crossed sides and keep their links. Private to the construct
// folder.
#pragma once

#include "base/table_view.hpp"
#include "tin/construct/swap_test.hpp"

namespace tarvik::detail {

// The exact signs of the area form over the points of pt: with any_size
// the sign for coordinates of any finite size (area2_sign_any_size), else
// area2_exact_sign, which answers 2 for a coordinate below 2^-400 or beyond
// 2^400 in size.
struct ExactSigns {
  PointView<const f64> pt;
  bool any_size = false;

  // The sign of the area of (u, v, w): 1 anticlockwise, -1 clockwise, 0
  // collinear, 2 not to be had.
  i32 sign(i32 u, i32 v, i32 w) const {
    const f64 xu = pt.x(u), yu = pt.y(u), xv = pt.x(v), yv = pt.y(v);
    const f64 xw = pt.x(w), yw = pt.y(w);
    return any_size ? area2_sign_any_size(xu, yu, xv, yv, xw, yw)
                    : area2_exact_sign(xu, yu, xv, yv, xw, yw);
  }
  // Point w, exactly on the line u-v, lies strictly between u and v (along
  // x, or along y for a vertical line).
  bool between(i32 u, i32 v, i32 w) const {
    const f64 xu = pt.x(u), yu = pt.y(u), xv = pt.x(v), yv = pt.y(v);
    const f64 xw = pt.x(w), yw = pt.y(w);
    if (xu != xv) return (xu < xw && xw < xv) || (xv < xw && xw < xu);
    return (yu < yw && yw < yv) || (yv < yw && yw < yu);
  }
  // Edge u-v and segment s-r cross at a point inside both: each pair of
  // ends strictly on opposite sides of the other's line (a sign that cannot
  // be had is no side).
  bool crosses(i32 u, i32 v, i32 s, i32 r) const {
    const i32 su = sign(s, r, u), sv = sign(s, r, v), ss = sign(u, v, s), sr = sign(u, v, r);
    return ((su == 1 && sv == -1) || (su == -1 && sv == 1)) &&
           ((ss == 1 && sr == -1) || (ss == -1 && sr == 1));
  }
};

// What a caller keeps beside the triangles through the swaps (the hull
// forcing's links), told of each swap.
class ExactSwapWatch {
 public:
  // Before the swap that makes g-h a side, T as it was.
  virtual void before(i32 g, i32 h) = 0;
  // After it: t1 holds h in slot next(k1), where it held X, and t2 holds g
  // in slot next(k2), where it held Y (X-Y the diagonal swapped away; g and
  // h in slots k1 of t1 and k2 of t2).
  virtual void after(i32 t1, i32 k1, i32 t2, i32 k2, i32 X, i32 Y, i32 g, i32 h) = 0;

 protected:
  ~ExactSwapWatch() = default;
};

// Swaps away the sides E(1..2, 1..ne) (ne <= capE) that the segment s-q
// crosses, inside the triangles TL(1..nt) (numbers of T(1..3, 1..NT)), by
// the signs of `signs`. Round the list from its first entry: the two
// triangles of a listed side p-q are t1, the first of TL holding q -> p,
// and t2, the first holding p -> q; their quadrilateral is swapped where it
// is strictly convex (both new triangles exactly clockwise), else the next
// entry is tried. The new diagonal takes the entry's place while it still
// crosses s-q (signs.crosses), else the last entry takes it and the list
// shortens. True when the list empties within 8 ne^2 + 64 tries and s-q is
// then a side of a triangle of TL; false when the tries run out, a listed
// side lacks one of its two triangles in TL, or s-q is no side at the end,
// T as the swaps left it (the caller puts back what it saved). E is work;
// watch (or null) is told of each swap. Only T(1..3, TL(1..nt)) changes.
//
// With by_index, the two triangles of a side are found through an index of
// the directed sides of TL(1..nt) kept through the swaps (scratch storage),
// where each such side is held by one triangle of three distinct vertices
// within 1..NT, listed once, and no swap makes a side held already; else,
// and without by_index (the reference), by scans of TL: the same answers.
bool swap_exact_crossings(i32* T, i32 NT, const ExactSigns& signs, i32 s, i32 q, i32* E, i32 ne,
                          i32 capE, const i32* TL, i32 nt, ExactSwapWatch* watch,
                          bool by_index = true);

}  // namespace tarvik::detail
