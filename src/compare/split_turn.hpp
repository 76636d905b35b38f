// Points inserted into a surface without swaps: where a split may go so that
// every triangle stays turned clockwise. A point that a tolerant test puts
// on an edge can lie just beyond the far side of a sliver next to it (or a
// tolerant inside test can hold a point of a neighbour); splitting there
// would turn a part over. These helpers tell such splits apart and find the
// triangle or edge that holds the point strictly. Private to the comparison
// routines.
#pragma once

#include <cstdlib>

#include "base/table_view.hpp"

namespace tarvik::detail {

// Twice the signed area of (a, b, c) measured from a.
inline f64 turn_from(const PointView<f64>& pt, i32 a, i32 b, i32 c) {
  return (pt.x(b) - pt.x(a)) * (pt.y(c) - pt.y(a)) - (pt.y(b) - pt.y(a)) * (pt.x(c) - pt.x(a));
}

// (a, b, c) turns clockwise measured from each corner: whichever corner a
// table lists first, the triangle reads clockwise.
inline bool clockwise(const PointView<f64>& pt, i32 a, i32 b, i32 c) {
  return turn_from(pt, a, b, c) < 0.0 && turn_from(pt, b, c, a) < 0.0 &&
         turn_from(pt, c, a, b) < 0.0;
}

// The corners of triangle t from slot s on.
inline void corners_from(const Mat<i32>& tt, i32 t, i32 s, i32& A, i32& B, i32& C) {
  A = std::abs(tt(s, t));
  B = std::abs(tt(s % 3 + 1, t));
  C = std::abs(tt((s + 1) % 3 + 1, t));
}

// Whether splitting t into three at p keeps every part clockwise.
inline bool split_keeps_turn(const PointView<f64>& pt, const Mat<i32>& tt, i32 t, i32 p) {
  i32 A = 0, B = 0, C = 0;
  corners_from(tt, t, 1, A, B, C);
  return clockwise(pt, A, B, p) && clockwise(pt, B, C, p) && clockwise(pt, C, A, p);
}

// Whether splitting the edge opposite slot s of t (and the triangle across
// it, nb(s, t)) at p keeps every part clockwise.
inline bool edge_split_keeps_turn(const PointView<f64>& pt, const Mat<i32>& tt, const Mat<i32>& nb,
                                  i32 NT, i32 t, i32 s, i32 p) {
  i32 A = 0, B = 0, C = 0;
  corners_from(tt, t, s, A, B, C);
  if (!clockwise(pt, A, B, p) || !clockwise(pt, A, p, C)) return false;
  const i32 u = nb(s, t);
  if (u < 1) return true;
  if (u > NT) return false;
  for (i32 k = 1; k <= 3; ++k) {
    const i32 D = std::abs(tt(k, u));
    if (D != B && D != C) return clockwise(pt, D, C, p) && clockwise(pt, D, p, B);
  }
  return false;
}

// Triangles followed from the located one towards a point beyond its edges.
inline constexpr i32 kStrictWalkSteps = 64;

// Where point p, which a tolerant test put inside triangle t (slot 0) or on
// the edge opposite slot s of t, goes in with every triangle clockwise: the
// same place when its split keeps the turn; else the triangle that holds p
// strictly (slot 0, split into three) or whose edge p lies on exactly (that
// edge's slot), found by walking from t across the edges p lies beyond.
// false when there is no such place (p at a corner, beyond the hull, or
// the walk too long).
inline bool keep_turn_place(const PointView<f64>& pt, const Mat<i32>& tt, const Mat<i32>& nb,
                            i32 NT, i32 t, i32 s, i32 p, i32& at, i32& slot) {
  at = t;
  slot = s;
  if (s == 0 ? split_keeps_turn(pt, tt, t, p) : edge_split_keeps_turn(pt, tt, nb, NT, t, s, p))
    return true;
  i32 c = t;
  for (i32 step = 0; step < kStrictWalkSteps; ++step) {
    i32 beyond = 0, on = 0, zeros = 0;
    for (i32 k = 1; k <= 3 && beyond == 0; ++k) {
      i32 A = 0, B = 0, C = 0;
      corners_from(tt, c, k, A, B, C);
      const f64 side = turn_from(pt, B, C, p);  // edge B-C lies opposite slot k
      if (side > 0.0) beyond = k;
      if (side == 0.0) on = k, ++zeros;
    }
    if (beyond == 0) {
      if (zeros > 1) return false;
      at = c;
      slot = on;
      return on == 0 ? split_keeps_turn(pt, tt, c, p)
                     : edge_split_keeps_turn(pt, tt, nb, NT, c, on, p);
    }
    const i32 u = nb(beyond, c);
    if (u < 1 || u > NT) return false;
    c = u;
  }
  return false;
}

}  // namespace tarvik::detail
