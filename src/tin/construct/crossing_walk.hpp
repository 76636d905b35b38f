// The walk of a segment between two vertices through the triangles it
// crosses, shared by the crossing searches (by table scans, through the
// vertex-to-triangle index, and through the neighbour links). Private to the
// build folder.
#pragma once

#include "planar/planar.hpp"
#include "tin/slots.hpp"
#include "tin/tin.hpp"

namespace tarvik::detail {

// The segment p-q of the point table and its slope form, against edges u-v
// of the table.
struct Segment {
  const Mat<const f64>& P;
  i32 IX, IY;
  f64 xp, yp, xq, yq, k, b, tol;
  Segment(const Mat<const f64>& pt, i32 ix, i32 iy, i32 p, i32 q, f64 t)
      : P(pt), IX(ix), IY(iy), tol(t) {
    xp = P(IX, p);
    yp = P(IY, p);
    xq = P(IX, q);
    yq = P(IY, q);
    PLN_LINE_KB(xp, yp, xq, yq, k, b);
  }
  // The tolerant meet code of p-q with edge u-v (OVL_SEG_SEG's).
  i32 meet_code(i32 u, i32 v) const {
    const f64 xu = P(IX, u), yu = P(IY, u), xv = P(IX, v), yv = P(IY, v);
    f64 k2 = 0.0, b2 = 0.0;
    PLN_LINE_KB(xu, yu, xv, yv, k2, b2);
    i32 code = 0;
    f64 x = 0.0, y = 0.0;
    OVL_SEG_SEG(xp, yp, xq, yq, k, b, xu, yu, xv, yv, k2, b2, tol, code, x, y);
    return code;
  }
  // The tolerant meet with edge u-v: an end of p-q on it or a crossing.
  bool meets(i32 u, i32 v) const {
    const i32 code = meet_code(u, v);
    return code == 1 || code == 2 || code == 10;
  }
  // The straddle test of edge u-v and p-q (an end on the other line counts).
  bool straddles(i32 u, i32 v) const {
    return TIN_SEGS_CROSS(P(IX, u), P(IY, u), P(IX, v), P(IY, v), xp, yp, xq, yq) == 1;
  }
};

// From the star of p (star[0..ns), triangles holding p) to q: the star
// triangle whose edge opposite p the segment crosses (crosses(l, k)), then
// across each crossed edge to the triangle beyond (across(L, K, s, u): the
// triangle u holding the directed edge K -> L, s its slot opposite, u = 0
// for none; it returns 0, or the status to stop with), until q. The crossed
// edges go to pr(1..2, 1..np) and the triangles to tl(1..ntris), each append
// checked against cap (cap + 1 triangles). status 0 q reached; 1 a list is
// full; 4 the segment leaves the TIN, runs through a vertex or does not
// start in the star; or across's status. The walk takes at most NT + 1
// steps.
template <class Crosses, class Across>
void walk_crossings(const Mat<const i32>& t3, i32 NT, i32 p, i32 q, const i32* star, i32 ns,
                    const Crosses& crosses, const Across& across, const Mat<i32>& pr,
                    const Vec<i32>& tl, i32 cap, i32& np, i32& ntris, i32& status) {
  i32 L = 0, K = 0;
  for (i32 i = 0; i < ns && L == 0; ++i) {
    const i32 c = star[i];
    const i32 j = slot_of(t3, c, p);
    if (j == 0) continue;
    const i32 l = t3(slot_next(j), c), k = t3(slot_prev(j), c);
    if (!crosses(l, k)) continue;
    if (np >= cap) {
      status = 1;
      return;
    }
    ++np;
    pr(1, np) = l;
    pr(2, np) = k;
    tl(++ntris) = c;
    L = l;
    K = k;
  }
  if (L == 0) {
    status = 4;  // q lies outside the TIN seen from p, or p-q passes a vertex
    return;
  }
  for (i32 steps = 0; steps <= NT; ++steps) {
    i32 s = 0, u = 0;
    const i32 st = across(L, K, s, u);
    if (st != 0) {
      status = st;
      return;
    }
    if (u == 0) {
      status = 4;  // the segment leaves the TIN
      return;
    }
    if (ntris >= cap + 1) {
      status = 1;
      return;
    }
    tl(++ntris) = u;
    const i32 V = t3(s, u);
    if (V == q) return;
    i32 a = 0, b = 0;
    if (crosses(L, V)) {
      a = L;
      b = V;
    } else if (crosses(V, K)) {
      a = V;
      b = K;
    } else {
      status = 4;  // the segment runs through V
      return;
    }
    if (np >= cap) {
      status = 1;
      return;
    }
    ++np;
    pr(1, np) = a;
    pr(2, np) = b;
    L = a;
    K = b;
  }
  status = 4;
}

}  // namespace tarvik::detail
