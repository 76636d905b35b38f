// Swapping an edge of a TIN picked at a plan position: the two triangles of
// the edge are replaced by the two across the other diagonal of their
// quadrilateral when it is strictly convex. Triangle numbers are kept.
#include "tin/edit/flip_edge.hpp"

#include <cstdint>

#include "planar/planar.hpp"
#include "tin/query/links.hpp"
#include "tin/slots.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

using detail::slot_next;
using detail::slot_prev;

// The box sides are related to an edge without tolerance.
constexpr f64 kSideTol = 0.0;

}  // namespace

i32 TED_SEG_MEETS_BOX(f64 x1, f64 y1, f64 x2, f64 y2, f64 xmin, f64 ymin, f64 xmax, f64 ymax) {
  // Left, top, right, bottom.
  const f64 side[4][4] = {{xmin, ymin, xmin, ymax},
                          {xmin, ymax, xmax, ymax},
                          {xmax, ymax, xmax, ymin},
                          {xmax, ymin, xmin, ymin}};
  f64 k2 = 0.0, b2 = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k2, b2);
  for (const auto& s : side) {
    f64 k1 = 0.0, b1 = 0.0;
    PLN_LINE_KB(s[0], s[1], s[2], s[3], k1, b1);
    i32 code = 0;
    f64 x = 0.0, y = 0.0;
    OVL_SEG_SEG(s[0], s[1], s[2], s[3], k1, b1, x1, y1, x2, y2, k2, b2, kSideTol, code, x, y);
    if (code != 0) return 1;
  }
  return 0;
}

i32 TED_PICK_EDGE(f64 x, f64 y, f64 tol, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T,
                  i32 NT, i32& a, i32& b) {
  if (NT <= 0) return 1;
  const f64 h = tol / 2.0;
  const PointView<const f64> pt(PT, LD, IX, IY);
  const Mat<const i32> t(T, 3, NT);
  for (i32 k = 1; k <= NT; ++k) {
    const i32 m = t(1, k), n = t(2, k), l = t(3, k);
    const f64 xm = pt.x(m), ym = pt.y(m);
    const f64 xn = pt.x(n), yn = pt.y(n);
    const f64 xl = pt.x(l), yl = pt.y(l);
    // The point test doubles h: the pick tolerance is tol.
    const i32 code = TIN_POINT_IN_TRI(xm, ym, xn, yn, xl, yl, x, y, h);
    switch (code) {
      case 0:
        continue;
      case 1:
      case 2:
      case 3:
        return 1;  // a pick at a vertex selects no edge
      case 4:
        a = n;
        b = l;
        return 0;
      case 5:
        a = l;
        b = m;
        return 0;
      case 6:
        a = m;
        b = n;
        return 0;
      default: {
        // Inside: the first edge that passes through the pick box.
        const f64 x0 = x - h, x1 = x + h, y0 = y - h, y1 = y + h;
        if (PLN_IN_RECT_OPEN(xm, ym, x0, y0, x1, y1) != 0 ||
            PLN_IN_RECT_OPEN(xn, yn, x0, y0, x1, y1) != 0 ||
            PLN_IN_RECT_OPEN(xl, yl, x0, y0, x1, y1) != 0)
          return 1;
        if (TED_SEG_MEETS_BOX(xm, ym, xn, yn, x0, y0, x1, y1) != 0) {
          a = m;
          b = n;
          return 0;
        }
        if (TED_SEG_MEETS_BOX(xn, yn, xl, yl, x0, y0, x1, y1) != 0) {
          a = n;
          b = l;
          return 0;
        }
        if (TED_SEG_MEETS_BOX(xl, yl, xm, ym, x0, y0, x1, y1) != 0) {
          a = l;
          b = m;
          return 0;
        }
        return 1;
      }
    }
  }
  return 1;
}

i32 TED_FLIP_EDGE(i32 a, i32 b, const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                  i32& t1, i32& t2, i32& k1, i32& k2) {
  TIN_FIND_EDGE(a, b, T, 1, NT, k1, t1);  // holds b -> a
  TIN_FIND_EDGE(b, a, T, 1, NT, k2, t2);  // holds a -> b
  if (t1 == 0 && t2 == 0) return 0;
  if (t1 == 0) {
    t1 = t2;
    k1 = k2;
    return 1;
  }
  if (t2 == 0) return 1;
  const Mat<const i32> t(T, 3, kUnknownCount);
  const PointView<const f64> pt(PT, LD, IX, IY);
  const i32 p = t(k1, t1);
  const i32 f = t(slot_next(k1), t1);
  const i32 g = t(slot_prev(k1), t1);
  const i32 q = t(k2, t2);
  // The new triangles (p, q, g) and (p, f, q) must both be clockwise.
  const f64 s1 = PLN_TRI_AREA_XY(pt.x(p), pt.y(p), pt.x(q), pt.y(q), pt.x(g), pt.y(g));
  const f64 s2 = PLN_TRI_AREA_XY(pt.x(p), pt.y(p), pt.x(f), pt.y(f), pt.x(q), pt.y(q));
  if (s1 >= 0.0 || s2 >= 0.0) return -2;
  return 2;
}

void TIN_FLIP_EDGE(i32 t1, i32 t2, const f64* /*PT*/, i32 /*LD*/, i32 /*IX*/, i32 /*IY*/, i32* T,
                   i32* NB, i32& status) {
  status = 0;
  i32 k1 = 0, k2 = 0;
  TIN_WHICH_NEIGHBOUR(t2, t1, NB, k1);
  if (k1 == 0) {
    status = -1;
    return;
  }
  TIN_WHICH_NEIGHBOUR(t1, t2, NB, k2);
  if (k2 == 0) {
    status = -1;  // the link is one-sided: nothing to swap safely
    return;
  }
  const Mat<i32> t(T, 3, kUnknownCount);
  const Mat<i32> nb(NB, 3, kUnknownCount);
  const i32 p = t(k1, t1);
  const i32 q = t(k2, t2);
  // Outer neighbours and the slots in which they name t1 or t2, read first.
  const i32 nb_ = nb(slot_prev(k1), t1);  // across p -> f
  const i32 nc = nb(slot_prev(k2), t2);   // across q -> g
  i32 jb = 0, jc = 0;
  TIN_WHICH_NEIGHBOUR(t1, nb_, NB, jb);
  TIN_WHICH_NEIGHBOUR(t2, nc, NB, jc);
  // t1 becomes (p, q, g), t2 becomes (q, p, f), each in its own slots.
  t(slot_next(k1), t1) = q;
  nb(k1, t1) = nc;
  nb(slot_prev(k1), t1) = t2;
  if (nc != 0 && jc != 0) nb(jc, nc) = t1;
  t(slot_next(k2), t2) = p;
  nb(slot_prev(k2), t2) = t1;
  nb(k2, t2) = nb_;
  if (nb_ != 0 && jb != 0) nb(jb, nb_) = t2;
}

i32 TED_FLIP_PICKED_EDGE(f64 x, f64 y, f64 tol, const f64* PT, i32 LD, i32 IX, i32 IY, i32* T,
                         i32 NT, i32* NB, i32& t1, i32& A1, i32& A2, i32& A3, i32& B1, i32& B2,
                         i32& B3, i32& t2, i32& C1, i32& C2, i32& C3, i32& D1, i32& D2, i32& D3,
                         i32& e1, i32& e2, i32& p1, i32& p2) {
  i32 a = 0, b = 0;
  if (TED_PICK_EDGE(x, y, tol, PT, LD, IX, IY, T, NT, a, b) != 0) return 0;
  p1 = e1 = a;
  p2 = e2 = b;
  i32 u1 = 0, u2 = 0, k1 = 0, k2 = 0;
  const i32 r = TED_FLIP_EDGE(a, b, T, NT, PT, LD, IX, IY, u1, u2, k1, k2);
  if (r == 0) return 0;
  const Mat<const i32> t(T, 3, kUnknownCount);
  t1 = u1;
  B1 = t(1, u1);
  B2 = t(2, u1);
  B3 = t(3, u1);
  A1 = B1;
  A2 = B2;
  A3 = B3;
  if (r == 1) return 1;
  t2 = u2;
  D1 = t(1, u2);
  D2 = t(2, u2);
  D3 = t(3, u2);
  C1 = D1;
  C2 = D2;
  C3 = D3;
  if (r == -2) return -2;
  const i32 p = t(k1, u1);
  const i32 f = t(slot_next(k1), u1);
  const i32 g = t(slot_prev(k1), u1);
  const i32 q = t(k2, u2);
  // The swap follows the links: when NB does not join the two triangles
  // across this edge (a stale table), nothing is swapped and the result
  // says so.
  i32 j1 = 0, j2 = 0;
  TIN_WHICH_NEIGHBOUR(u2, u1, NB, j1);
  TIN_WHICH_NEIGHBOUR(u1, u2, NB, j2);
  if (j1 != k1 || j2 != k2) return -1;
  i32 status = 0;
  TIN_FLIP_EDGE(u1, u2, PT, LD, IX, IY, T, NB, status);
  if (status != 0) return -1;
  A1 = p;
  A2 = q;
  A3 = g;
  C1 = p;
  C2 = f;
  C3 = q;
  e1 = p;
  e2 = q;
  return 2;
}

}  // namespace tarvik
