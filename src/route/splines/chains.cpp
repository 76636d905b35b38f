// Spline chains: tangents defaulted and closed, then one record per span.
// Instead of handle lengths each node carries the lateral limits of the span
// it starts: e1, the greatest distance of a single arc's shoulder from the
// chord (and the offset of a two-arc span and of an S-bend's first half),
// and e2, the offset of an S-bend's second half.
#include "route/splines/chains.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "planar/planar.hpp"
#include "route/splines/layout.hpp"
#include "route/splines/two_point.hpp"

namespace tarvik {

namespace {

using detail::along;
using detail::dist;
using detail::meet;
using detail::Pt;

constexpr f64 kChainTol = f32(0.001f);  // closing test and the side tests
constexpr f64 kDefaultShare = 0.5;       // a default tangent is this share of the chord

// Side of A against the chord P1 -> P2 (0 left, 1 right, 2 on its line).
i32 side(Pt p1, Pt p2, Pt a) {
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(p1.x, p1.y, p2.x, p2.y, k, b);
  return PLN_SIDE_OF_SEG(p1.x, p1.y, p2.x, p2.y, k, b, a.x, a.y, kChainTol);
}

// The point d from P, left of P -> Q when left, else right of it.
Pt beside(Pt p, Pt q, f64 d, bool left) {
  Pt o{0.0, 0.0};
  if (left) {
    PLN_OFFSET_LEFT(p.x, p.y, q.x, q.y, d, o.x, o.y);
  } else {
    PLN_OFFSET_RIGHT(p.x, p.y, q.x, q.y, d, o.x, o.y);
  }
  return o;
}

// P moved by the vector from a to b.
Pt moved(Pt a, Pt b, Pt p) {
  Pt o{0.0, 0.0};
  PLN_TRANSLATE_BY(a.x, a.y, b.x, b.y, p.x, p.y, o.x, o.y);
  return o;
}

bool no_tangent(f64 tx, f64 ty) {
  return NJ_IS_NULL(tx, detail::kWorkNull) == 1 || !std::isfinite(tx) || !std::isfinite(ty);
}

// Default tangents of the span P -> Q: half its chord vector at both ends.
void default_span(const Mat<f64>& nd, i32 i) {
  const Pt p{nd(1, i), nd(2, i)}, q{nd(1, i + 1), nd(2, i + 1)};
  const Pt rq{q.x - p.x, q.y - p.y};  // Q relative to P
  const f64 d = dist({0.0, 0.0}, rq);
  const Pt t = along({0.0, 0.0}, rq, kDefaultShare * d);
  const Pt e = along({0.0, 0.0}, rq, (1.0 + kDefaultShare) * d);
  nd(3, i) = t.x;
  nd(4, i) = t.y;
  nd(3, i + 1) = e.x - rq.x;
  nd(4, i + 1) = e.y - rq.y;
}

void null_nodes(const Vec<f64>& r, i32 from) {
  for (i32 i = detail::node_at(from); i < detail::kEndValue1; ++i) r(i) = detail::kWorkNull;
}

}  // namespace

void SPL_CHAIN_TANGENTS(f64* nodes, i32 n, i32& closed) {
  const Mat<f64> nd(nodes, detail::kChainNodeSize, n);
  closed = PLN_SAME_POINT(nd(1, 1), nd(2, 1), nd(1, n), nd(2, n), kChainTol, kChainTol);
  if (closed == 1) {
    nd(3, n) = nd(3, 1);
    nd(4, n) = nd(4, 1);
  }
  for (i32 i = 1; i < n; ++i) {
    // Relative to node i.
    const Pt q{nd(1, i + 1) - nd(1, i), nd(2, i + 1) - nd(2, i)};
    const bool limits = nd(5, i) > 0.0 && nd(6, i) > 0.0;
    if (no_tangent(nd(3, i), nd(4, i)) || !limits ||
        side({0.0, 0.0}, q, {nd(3, i), nd(4, i)}) == 2) {
      default_span(nd, i);
    }
  }
  if (closed == 1) {
    nd(3, n) = nd(3, 1);
    nd(4, n) = nd(4, 1);
  } else if (no_tangent(nd(3, n), nd(4, n))) {
    // The last node of an open chain without tangent: the last chord's.
    const f64 tx = nd(3, n - 1), ty = nd(4, n - 1);
    default_span(nd, n - 1);
    nd(3, n - 1) = tx;
    nd(4, n - 1) = ty;
  }
}

void SPL_CHAIN_RECORDS(const f64* nodes, i32 n, f64* records) {
  const Mat<const f64> nd(nodes, detail::kChainNodeSize, n);
  const Mat<f64> out(records, detail::kSpanSize, n);
  f64 rec[detail::kRecordSize];
  for (i32 i = 1; i < n; ++i) {
    const f64 ox = nd(1, i), oy = nd(2, i);
    SPL_SPAN_RECORD(0.0, 0.0, nd(3, i), nd(4, i), nd(5, i), nd(1, i + 1) - ox, nd(2, i + 1) - oy,
                    nd(3, i + 1), nd(4, i + 1), nd(6, i), rec);
    detail::move_record(rec, ox, oy, detail::kWorkNull);
    for (i32 v = 1; v <= 4; ++v) out(v, i) = nd(v, i);
    for (i32 v = 5; v <= detail::kSpanSize; ++v) out(v, i) = rec[v + 3];
  }
  // The end of the last span is record n's start node.
  for (i32 v = 1; v <= 4; ++v) out(v, n) = nd(v, n);
}

void SPL_SPAN_RECORD(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 e1, f64 x2, f64 y2, f64 tx2, f64 ty2,
                     f64 e2, f64* record) {
  const Vec<f64> r(record, detail::kRecordSize);
  const f64 ux2 = -tx2, uy2 = -ty2;
  r(1) = x1, r(2) = y1, r(3) = tx1, r(4) = ty1;
  r(5) = x2, r(6) = y2, r(7) = ux2, r(8) = uy2;
  null_nodes(r, 3);
  f64 frame[2 * detail::kPolygonPoints];
  const i32 c = SPL_CLASSIFY_TWO_TANGENTS(x1, y1, tx1, ty1, x2, y2, ux2, uy2);
  if (c < 0) return;
  if (c == 1) {
    // With one tangent along the chord the single arc would have the other
    // end as its vertex: no arc, a straight.
    i32 sA = 0, sB = 0;
    detail::tangent_sides(x1, y1, tx1, ty1, x2, y2, ux2, uy2, sA, sB);
    if (sA == 2 || sB == 2) return;
    f64 vx = 0.0, vy = 0.0;
    i32 flag = 0;
    SPL_SHOULDER_DEVIATION(x1, y1, tx1, ty1, e1, x2, y2, ux2, uy2, vx, vy, flag);
    if (flag == 0) {
      r(9) = vx, r(10) = vy, r(11) = detail::kWorkNull, r(12) = detail::kWorkNull;
      return;
    }
    if (!SPL_SPAN_ONE_BEND(x1, y1, tx1, ty1, e1, x2, y2, ux2, uy2, frame, detail::kWorkNull)) return;
  } else if (!SPL_SPAN_S_BEND(x1, y1, tx1, ty1, e1, x2, y2, ux2, uy2, e2, frame)) {
    return;
  }
  SPL_FRAME_TO_RECORD(frame, record, detail::kWorkNull);
}

f64 SPL_SHOULDER_DEVIATION(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 e1, f64 x2, f64 y2, f64 ux2,
                           f64 uy2, f64& vx, f64& vy, i32& flag) {
  flag = 0;
  Pt v{0.0, 0.0};
  if (meet({x1, y1}, {x1 + tx1, y1 + ty1}, {x2, y2}, {x2 + ux2, y2 + uy2}, v) != 0) {
    flag = 1;
    return 0.0;
  }
  vx = v.x;
  vy = v.y;
  f64 sx = 0, sy = 0, rvx = 0, rvy = 0, ex = 0, ey = 0, s2x = 0, s2y = 0, e2x = 0, e2y = 0;
  f64 cx = 0, cy = 0;
  SPL_REF_QUARTER_CIRCLE(sx, sy, rvx, rvy, ex, ey, s2x, s2y, e2x, e2y, cx, cy);
  // The middle of the reference arc, carried onto the arc: its shoulder.
  f64 mx = 0.0, my = 0.0;
  CIR_ARC_MIDPOINT(cx, cy, ex, ey, sx, sy, mx, my);
  f64 a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0;
  SPL_CONIC_FRAME(x1, y1, v.x, v.y, x2, y2, sx, sy, rvx, rvy, ex, ey, a1, a2, a3, b1, b2, b3);
  f64 shx = 0.0, shy = 0.0;
  LIN_AFFINE_APPLY(a1, a2, a3, b1, b2, b3, mx, my, shx, shy);
  f64 la = 0.0, lb = 0.0, lc = 0.0, d = 0.0;
  PLN_LINE_ABC(x1, y1, x2, y2, la, lb, lc);
  PLN_DIST_TO_ABC(la, lb, lc, shx, shy, d);
  if (d > e1) flag = 1;
  return d;
}

bool SPL_SPAN_ONE_BEND(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 e1, f64 x2, f64 y2, f64 ux2, f64 uy2,
                       f64* frame, f64 marker) {
  const Pt p1{x1, y1}, p2{x2, y2}, a{x1 + tx1, y1 + ty1}, b{x2 + ux2, y2 + uy2};
  const Pt q1 = beside(p1, p2, e1, side(p1, p2, a) == 0);
  const Pt q2 = moved(p1, p2, q1);
  Pt xa{0.0, 0.0}, xb{0.0, 0.0};
  if (meet(p1, a, q1, q2, xa) != 0 || meet(p2, b, q1, q2, xb) != 0) return false;
  const f64 d1 = dist(p1, xa);
  const Pt j = along(xa, xb, d1 * (dist(xa, xb) / (dist(p2, xb) + d1)));
  const Pt pts[5] = {p1, xa, j, xb, p2};
  detail::put_frame(frame, pts, 5, marker);
  return true;
}

bool SPL_SPAN_S_BEND(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 e1, f64 x2, f64 y2, f64 ux2, f64 uy2,
                     f64 e2, f64* frame) {
  const Pt p1{x1, y1}, p2{x2, y2}, a{x1 + tx1, y1 + ty1}, b{x2 + ux2, y2 + uy2};
  const bool left = side(p1, p2, a) == 0;
  const Pt q1 = beside(p1, p2, e1, left);
  const Pt q2 = moved(p1, p2, q1);
  Pt xa{0.0, 0.0}, xb{0.0, 0.0}, in{0.0, 0.0};
  if (meet(p1, a, q1, q2, xa) != 0) return false;
  const Pt ya = along(xa, q2, 2.0 * e1);
  const Pt ja{(xa.x + ya.x) * 0.5, (xa.y + ya.y) * 0.5};
  // The second offset line lies on the other side of the chord.
  const Pt r1 = beside(p2, p1, e2, left);
  const Pt r2 = moved(p2, p1, r1);
  if (meet(p2, b, r1, r2, xb) != 0) return false;
  const Pt yb = along(xb, r2, 2.0 * e2);
  const Pt jb{(yb.x + xb.x) * 0.5, (yb.y + xb.y) * 0.5};
  if (meet(p1, p2, ya, yb, in) != 0) return false;
  const Pt pts[detail::kPolygonPoints] = {p1, xa, ja, ya, in, yb, jb, xb, p2};
  detail::put_frame(frame, pts, detail::kPolygonPoints, 0.0);
  return true;
}

i32 SPL_SPL5_ENTRY(f64* nodes, i32 n, f64* records) {
  if (n < 2) return 0;
  i32 closed = 0;
  SPL_CHAIN_TANGENTS(nodes, n, closed);
  SPL_CHAIN_RECORDS(nodes, n, records);
  return 0;
}

}  // namespace tarvik
