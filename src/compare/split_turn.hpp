// Points inserted into a surface without swaps: where a split may go so that
// every triangle stays turned clockwise. A point that a tolerant test puts
// on an edge can lie just beyond the far side of a sliver next to it (or a
// tolerant inside test can hold a point of a neighbour); splitting there
// would turn a part over. These helpers tell such splits apart and find the
// triangle or edge that holds the point strictly. Private to the comparison
// routines.
#pragma once

#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/table_view.hpp"

namespace tarvik::detail {

// Which way (a, b, c) turns: -1 clockwise, 1 counter-clockwise, 0 when twice
// its signed area, taken relative to a, lies within the band that the
// rounding of the coordinates leaves. The points compared are often made on
// an edge (a crossing point): their last bits fall differently at the origin
// and at national-grid coordinates, and the band grows with the coordinates'
// magnitude so that such a point counts as on the line in every frame; a
// point clearly off the line counts as off it in every frame.
inline constexpr f64 kTurnBandUlps = 16.0;

inline i32 turn_sign(const PointView<f64>& pt, i32 a, i32 b, i32 c) {
  const f64 xa = pt.x(a), ya = pt.y(a);
  const f64 ux = pt.x(b) - xa, uy = pt.y(b) - ya, vx = pt.x(c) - xa, vy = pt.y(c) - ya;
  const f64 m = std::fmax(std::fmax(std::fabs(xa), std::fabs(ya)),
                          std::fmax(std::fmax(std::fabs(pt.x(b)), std::fabs(pt.y(b))),
                                    std::fmax(std::fabs(pt.x(c)), std::fabs(pt.y(c)))));
  const f64 band = kTurnBandUlps * std::numeric_limits<f64>::epsilon() * m *
                   (std::fabs(ux) + std::fabs(uy) + std::fabs(vx) + std::fabs(vy));
  const f64 turn = ux * vy - uy * vx;
  // NaN compares false both ways: no turn either way.
  if (turn < -band) return -1;
  if (turn > band) return 1;
  return 0;
}

// (a, b, c) turns clearly clockwise.
inline bool clockwise(const PointView<f64>& pt, i32 a, i32 b, i32 c) {
  return turn_sign(pt, a, b, c) < 0;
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
      const i32 side = turn_sign(pt, B, C, p);  // edge B-C lies opposite slot k
      if (side > 0) beyond = k;
      if (side == 0) on = k, ++zeros;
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
