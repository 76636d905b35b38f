// Point against a triangle, and the one-step location of the incremental
// triangulation.
//
// Location codes: 0 outside (or not decided), 1-3 at vertex 1-3, 4-6 on edge
// 1-3 (edge k is opposite vertex k), 7 strictly inside. Triangles are
// clockwise, so a point to the left of a directed edge lies outside across it.
#include "tin/query/locate.hpp"

#include <algorithm>
#include <cstdint>

#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Twice the signed area of (a, b, P): positive when P lies left of a -> b.
inline f64 side_area(f64 xa, f64 ya, f64 xb, f64 yb, f64 px, f64 py) {
  return (xa - xb) * (ya + yb) + (xb - px) * (yb + py) + (px - xa) * (py + ya);
}

// P outside the coordinate ranges of both ends, on any axis.
inline bool beyond_ends(f64 xa, f64 ya, f64 xb, f64 yb, f64 px, f64 py) {
  return (px < xa && px < xb) || (px > xa && px > xb) || (py < ya && py < yb) ||
         (py > ya && py > yb);
}

constexpr i32 kBeyond = -1;

// One triangle of the walk. Returns a location code, or kBeyond with the
// number of the edge beyond which P lies in E. Interior edges are decided by
// the exact sign of the area; the tolerance only widens the box and snaps a
// point onto a hull edge (one whose neighbour entry is 0).
i32 walk_test(f64 px, f64 py, f64 tol, const Mat<const f64>& pt, i32 IX, i32 IY,
              const Mat<const i32>& t3, const Mat<const i32>& nb, i32 c, i32& E) {
  E = 0;
  f64 x[4];
  f64 y[4];
  for (i32 j = 1; j <= 3; ++j) {
    const i32 v = t3(j, c);
    x[j] = pt(IX, v);
    y[j] = pt(IY, v);
  }
  if (px > std::max({x[1], x[2], x[3]}) + tol || px < std::min({x[1], x[2], x[3]}) - tol ||
      py > std::max({y[1], y[2], y[3]}) + tol || py < std::min({y[1], y[2], y[3]}) - tol)
    return 0;

  // Edges in the order 3 (1 -> 2), 1 (2 -> 3), 2 (3 -> 1). For edge e from
  // vertex a to vertex b: the hull codes for "on the edge", "at a", "at b".
  struct EdgeCase {
    i32 e, a, b;
  };
  constexpr EdgeCase kEdges[3] = {{3, 1, 2}, {1, 2, 3}, {2, 3, 1}};
  for (const EdgeCase& ec : kEdges) {
    const f64 xa = x[ec.a], ya = y[ec.a], xb = x[ec.b], yb = y[ec.b];
    const i32 on_edge = ec.e + 3;
    if (nb(ec.e, c) == 0) {
      const i32 r = PLN_POINT_VS_SEG(xa, ya, xb, yb, px, py, tol);
      if (r == 3) return on_edge;
      if (r == 1) return ec.a;
      if (r == 2) return ec.b;
    }
    const f64 s = side_area(xa, ya, xb, yb, px, py);
    if (s > 0.0) {
      E = ec.e;
      return kBeyond;
    }
    if (s == 0.0) {
      if (beyond_ends(xa, ya, xb, yb, px, py)) return 0;
      if (px == xa && py == ya) return ec.a;
      if (px == xb && py == yb) return ec.b;
      return on_edge;
    }
  }
  return 7;
}

}  // namespace

// Every tolerance below is twice tol. Points near a vertex or an edge are
// recognised before the sign tests, so they are found even slightly outside.
i32 TIN_POINT_IN_TRI(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 px, f64 py, f64 tol) {
  const f64 w = 2.0 * tol;
  if (px > std::max({x1, x2, x3}) + w || px < std::min({x1, x2, x3}) - w ||
      py > std::max({y1, y2, y3}) + w || py < std::min({y1, y2, y3}) - w)
    return 0;
  if (PLN_SAME_POINT(px, py, x1, y1, w, w)) return 1;
  if (PLN_SAME_POINT(px, py, x2, y2, w, w)) return 2;
  if (PLN_SAME_POINT(px, py, x3, y3, w, w)) return 3;

  // Edge 3, vertex 1 to vertex 2.
  i32 r = PLN_POINT_VS_SEG(x1, y1, x2, y2, px, py, w);
  if (r == 3) return 6;
  if (r == 1) return 1;
  if (r == 2) return 2;
  f64 s = side_area(x1, y1, x2, y2, px, py);
  if (s > 0.0) return 0;
  if (s == 0.0) {
    const i32 bb = PLN_BBOX_TEST(x1, y1, x2, y2, px, py, w);
    return bb == 3 ? 1 : bb == 4 ? 2 : bb == 2 ? 6 : 0;
  }

  // Edge 1, vertex 2 to vertex 3.
  r = PLN_POINT_VS_SEG(x2, y2, x3, y3, px, py, w);
  if (r == 3) return 4;
  if (r == 2) return 3;
  s = side_area(x2, y2, x3, y3, px, py);
  if (s > 0.0) return 0;
  if (s == 0.0) {
    const i32 bb = PLN_BBOX_TEST(x2, y2, x3, y3, px, py, w);
    return bb == 3 ? 2 : bb == 4 ? 3 : bb == 2 ? 4 : 0;
  }

  // Edge 2, vertex 3 to vertex 1.
  r = PLN_POINT_VS_SEG(x3, y3, x1, y1, px, py, w);
  if (r == 3) return 5;
  s = side_area(x3, y3, x1, y1, px, py);
  if (s > 0.0) return 0;
  if (s < 0.0) return 7;
  const i32 bb = PLN_BBOX_TEST(x3, y3, x1, y1, px, py, w);
  return bb == 3 ? 3 : bb == 4 ? 1 : bb == 2 ? 5 : 0;
}

// Tests t and, when P lies beyond one of its edges, the neighbour across that
// edge once; a point further away gives 0 and the caller tries elsewhere.
void TIN_WALK_FROM_TRIANGLE(f64 px, f64 py, f64 tol, const f64* PT, i32 LD, i32 IX, i32 IY,
                            const i32* T, const i32* NB, i32 t, i32& code, i32& u) {
  u = t;
  code = 0;
  if (t < 1) return;
  const PointView<const f64> pt(PT, LD, IX, IY);
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const Mat<const i32> nb(NB, 3, kUnknownCount);
  i32 E = 0;
  const i32 r = walk_test(px, py, tol, pt, IX, IY, t3, nb, t, E);
  if (r != kBeyond) {
    code = r;
    return;
  }
  u = nb(E, t);
  if (u < 1) return;  // hull (or a marked entry): nothing beyond
  const i32 r2 = walk_test(px, py, tol, pt, IX, IY, t3, nb, u, E);
  code = r2 == kBeyond ? 0 : r2;
}

}  // namespace tarvik
