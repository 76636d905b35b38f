// Two-point splines: a straight, a one-bend curve (two conic arcs turning
// the same way) or an S-bend (four arcs with the inflection on the chord)
// between two points with given tangents and handle lengths.
#include "route/splines/two_point.hpp"

#include <algorithm>
#include <cmath>

#include "planar/planar.hpp"
#include "route/splines/layout.hpp"

namespace tarvik {

namespace {

using detail::along;
using detail::dist;
using detail::meet;
using detail::Pt;

constexpr f64 kHandleCap = f32(0.9f);    // share of a distance a handle may take
constexpr f64 kShapeTol = f32(0.001f);   // side and length tests of the shape decision

// Ends, tangents and handles that can carry a curve: distinct ends, tangents
// of some length, handles above 0 (a NaN is none of these).
bool curve_possible(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 L1, f64 x2, f64 y2, f64 tx2, f64 ty2,
                    f64 L2) {
  return PLN_DIST(x1, y1, x2, y2) > 0.0 && PLN_DIST(0.0, 0.0, tx1, ty1) > 0.0 &&
         PLN_DIST(0.0, 0.0, tx2, ty2) > 0.0 && L1 > 0.0 && L2 > 0.0;
}

// A handle of length h from P towards the tangent lines' meeting point X that
// would reach X (X ahead of P along t) stops at 0.9 of the way to it.
f64 short_of(Pt p, f64 tx, f64 ty, Pt x, f64 h) {
  const f64 d = dist(p, x);
  if ((x.x - p.x) * tx + (x.y - p.y) * ty > 0.0 && h >= d) return kHandleCap * d;
  return h;
}

// The straight record: N1 = P1 with T1, N2 = P2 with T2, N3 to N5 null.
void straight_record(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 x2, f64 y2, f64 tx2, f64 ty2,
                     f64* record) {
  const Vec<f64> r(record, detail::kRecordSize);
  r(1) = x1, r(2) = y1, r(3) = tx1, r(4) = ty1;
  r(5) = x2, r(6) = y2, r(7) = tx2, r(8) = ty2;
  for (i32 i = detail::node_at(3); i < detail::kEndValue1; ++i) r(i) = detail::kWorkNull;
}

void build(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 L1, f64 x2, f64 y2, f64 tx2, f64 ty2, f64 L2,
           f64* record) {
  f64 frame[2 * detail::kPolygonPoints];
  bool built = false;
  switch (SPL_CLASSIFY_TWO_TANGENTS(x1, y1, tx1, ty1, x2, y2, tx2, ty2)) {
    case 1:
      built = SPL_FRAME_ONE_BEND(x1, y1, tx1, ty1, L1, x2, y2, tx2, ty2, L2, frame, detail::kWorkNull);
      break;
    case 2:
      built = SPL_FRAME_S_BEND(x1, y1, tx1, ty1, L1, x2, y2, tx2, ty2, L2, frame);
      break;
    default:
      break;
  }
  // A straight, or ends, tangents or handles that carry no curve.
  if (!built) {
    straight_record(x1, y1, tx1, ty1, x2, y2, tx2, ty2, record);
    return;
  }
  SPL_FRAME_TO_RECORD(frame, record, detail::kWorkNull);
}

// A record built relative to P1 moved back; its ends are the given points
// exactly.
void move_back(f64* record, f64 x1, f64 y1, f64 x2, f64 y2) {
  detail::move_record(record, x1, y1, detail::kWorkNull);
  const Vec<f64> r(record, detail::kRecordSize);
  r(1) = x1, r(2) = y1, r(5) = x2, r(6) = y2;
}

}  // namespace

namespace detail {
void tangent_sides(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 x2, f64 y2, f64 tx2, f64 ty2, i32& sA,
                   i32& sB) {
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k, b);
  sA = PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, b, x1 + tx1, y1 + ty1, kShapeTol);
  sB = PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, b, x2 + tx2, y2 + ty2, kShapeTol);
}
}  // namespace detail

i32 SPL_CLASSIFY_TWO_TANGENTS(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 x2, f64 y2, f64 tx2, f64 ty2) {
  i32 sA = 0, sB = 0;
  detail::tangent_sides(x1, y1, tx1, ty1, x2, y2, tx2, ty2, sA, sB);
  if (sA == 2 && sB == 2) {
    // Both along the chord: -2 when they point away from each other.
    const f64 ab = PLN_DIST(x1 + tx1, y1 + ty1, x2 + tx2, y2 + ty2);
    const f64 sum = PLN_DIST(0.0, 0.0, tx1, ty1) + PLN_DIST(0.0, 0.0, tx2, ty2) +
                    PLN_DIST(x1, y1, x2, y2);
    return PLN_EQ_TOL(ab, sum, kShapeTol) == 1 ? -2 : -1;
  }
  if (sA == 2 || sB == 2) return 1;
  return sA == sB ? 1 : 2;
}

bool SPL_FRAME_ONE_BEND(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 L1, f64 x2, f64 y2, f64 tx2, f64 ty2,
                        f64 L2, f64* frame, f64 marker) {
  if (!curve_possible(x1, y1, tx1, ty1, L1, x2, y2, tx2, ty2, L2)) return false;
  const Pt p1{x1, y1}, p2{x2, y2}, a{x1 + tx1, y1 + ty1}, b{x2 + tx2, y2 + ty2};
  const f64 c = dist(p1, p2);
  f64 h1 = std::min(kHandleCap * c, L1);
  f64 h2 = L2;
  // Neither handle may carry its control point past the meeting point of the
  // tangent lines: the polygon would then turn back.
  Pt x{0.0, 0.0};
  if (meet(p1, a, p2, b, x) == 0) {
    h1 = short_of(p1, tx1, ty1, x, h1);
    h2 = short_of(p2, tx2, ty2, x, h2);
  }
  const Pt c1 = along(p1, a, h1), c2 = along(p2, b, h2);
  const Pt j = along(c1, c2, dist(c1, c2) * h1 / (h2 + h1));
  const Pt pts[5] = {p1, c1, j, c2, p2};
  detail::put_frame(frame, pts, 5, marker);
  return true;
}

bool SPL_FRAME_S_BEND(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 L1, f64 x2, f64 y2, f64 tx2, f64 ty2,
                      f64 L2, f64* frame) {
  if (!curve_possible(x1, y1, tx1, ty1, L1, x2, y2, tx2, ty2, L2)) return false;
  const Pt p1{x1, y1}, p2{x2, y2}, a{x1 + tx1, y1 + ty1}, b{x2 + tx2, y2 + ty2};
  const f64 c = dist(p1, p2);
  f64 h1 = L1, h2 = L2;
  Pt x{0.0, 0.0};
  const i32 flag = meet(p1, a, p2, b, x);
  if (flag == 2) return false;  // the tangent lines are one line
  if (flag == 0) {
    // The handle that points towards X stops short of it.
    f64 k = 0.0, kb = 0.0;
    PLN_LINE_KB(x1, y1, x2, y2, k, kb);
    const i32 sx = PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, kb, x.x, x.y, kShapeTol);
    const i32 sa = PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, kb, a.x, a.y, kShapeTol);
    if (sx == sa) {
      h1 = std::min(kHandleCap * dist(p1, x), L1);
    } else {
      h2 = std::min(kHandleCap * dist(p2, x), L2);
    }
  }
  const Pt in = along(p1, p2, c * h1 / (h2 + h1));
  // The chord frame: u along P1 -> P2, v to its left.
  const f64 ux = (x2 - x1) / c, uy = (y2 - y1) / c;
  const f64 t1 = PLN_DIST(0.0, 0.0, tx1, ty1), t2 = PLN_DIST(0.0, 0.0, tx2, ty2);
  const f64 cos1 = (tx1 * ux + ty1 * uy) / t1, cos2 = -(tx2 * ux + ty2 * uy) / t2;
  // Handles that together reach along the chord past 0.9 of it leave no room
  // for the inflection between them: scaled together, which keeps I.
  const f64 reach = (h1 + h2) * std::max(cos1, cos2);
  if (reach >= kHandleCap * c) {
    const f64 s = kHandleCap * c / reach;
    h1 *= s;
    h2 *= s;
  }
  const Pt c1 = along(p1, a, h1), c2 = along(p2, b, h2);
  auto u_of = [&](Pt p) { return (p.x - x1) * ux + (p.y - y1) * uy; };
  auto v_of = [&](Pt p) { return (p.y - y1) * ux - (p.x - x1) * uy; };
  const f64 room1 = u_of(in) - u_of(c1), room2 = u_of(c2) - u_of(in);
  const f64 v1 = std::fabs(v_of(c1)), v2 = std::fabs(v_of(c2));
  if (!(room1 > 0.0 && room2 > 0.0 && v1 > 0.0 && v2 > 0.0 && v_of(c1) * v_of(c2) < 0.0)) {
    return false;
  }
  // The inflection tangent through I meets the chord parallels through C1
  // and C2 at K1 and K2: K1 lies |v1| r before I along the chord, K2 |v2| r
  // after it.
  const f64 r = 0.5 * std::min(room1 / v1, room2 / v2);
  const f64 g1 = room1 - v1 * r, g2 = room2 - v2 * r;
  const Pt k1{c1.x + g1 * ux, c1.y + g1 * uy}, k2{c2.x - g2 * ux, c2.y - g2 * uy};
  const Pt j1{(c1.x + k1.x) * 0.5, (c1.y + k1.y) * 0.5};
  const Pt j2{(k2.x + c2.x) * 0.5, (k2.y + c2.y) * 0.5};
  const Pt pts[detail::kPolygonPoints] = {p1, c1, j1, k1, in, k2, j2, c2, p2};
  detail::put_frame(frame, pts, detail::kPolygonPoints, 0.0);
  return true;
}

void SPL_FRAME_TO_RECORD(const f64* frame, f64* record, f64 marker) {
  const Vec<const f64> f(frame, 2 * detail::kPolygonPoints);
  const Vec<f64> r(record, detail::kRecordSize);
  auto px = [&](i32 k) { return f(2 * k - 1); };
  auto py = [&](i32 k) { return f(2 * k); };
  // Node slot n: the point k with the tangent towards point t.
  auto node = [&](i32 n, i32 k, i32 t) {
    const i32 at = detail::node_at(n);
    r(at) = px(k);
    r(at + 1) = py(k);
    r(at + 2) = px(t) - px(k);
    r(at + 3) = py(t) - py(k);
  };
  auto null_node = [&](i32 n) {
    const i32 at = detail::node_at(n);
    for (i32 i = at; i < at + 4; ++i) r(i) = marker;
  };
  i32 last = detail::kPolygonPoints;
  if (NJ_IS_NULL(px(3), marker) == 1) {
    last = 2;
  } else if (NJ_IS_NULL(px(4), marker) == 1) {
    last = 3;
  } else if (NJ_IS_NULL(px(6), marker) == 1) {
    last = 5;
  }
  node(1, 1, 2);
  node(2, last, last - 1);
  switch (last) {
    case 2:
      for (i32 n = 3; n <= 5; ++n) null_node(n);
      break;
    case 3:  // the middle point is the tangent vertex of one arc
      r(9) = px(2);
      r(10) = py(2);
      r(11) = marker;
      r(12) = marker;
      null_node(4);
      null_node(5);
      break;
    case 5:
      node(3, 3, 4);
      null_node(4);
      null_node(5);
      break;
    default:
      node(3, 3, 4);
      node(4, 5, 6);
      node(5, 7, 8);
      break;
  }
}

void SPL_BUILD_TWO_POINT(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 L1, f64 x2, f64 y2, f64 tx2, f64 ty2,
                         f64 L2, f64* record, f64 e) {
  build(x1, y1, tx1, ty1, L1, x2, y2, tx2, ty2, L2, record);
  const Vec<f64> r(record, detail::kRecordSize);
  r(detail::kEndValue1) = e;
  r(detail::kEndValue2) = e;
}

void SPL_BUILD_TWO_POINT_EV(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 e1, f64 x2, f64 y2, f64 tx2,
                            f64 ty2, f64 e2, f64 L1, f64 L2, f64* record) {
  build(x1, y1, tx1, ty1, L1, x2, y2, tx2, ty2, L2, record);
  const Vec<f64> r(record, detail::kRecordSize);
  r(detail::kEndValue1) = e1;
  r(detail::kEndValue2) = e2;
}

i32 SPL_SPL0_ENTRY(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 L1, f64 x2, f64 y2, f64 tx2, f64 ty2,
                   f64 L2, f64* record, f64 e) {
  SPL_BUILD_TWO_POINT(0.0, 0.0, tx1, ty1, L1, x2 - x1, y2 - y1, tx2, ty2, L2, record, e);
  move_back(record, x1, y1, x2, y2);
  return 0;
}

i32 SPL_SP00_ENTRY(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 e1, f64 x2, f64 y2, f64 tx2, f64 ty2,
                   f64 e2, f64 L1, f64 L2, f64* record) {
  SPL_BUILD_TWO_POINT_EV(0.0, 0.0, tx1, ty1, e1, x2 - x1, y2 - y1, tx2, ty2, e2, L1, L2, record);
  move_back(record, x1, y1, x2, y2);
  return 0;
}

}  // namespace tarvik
