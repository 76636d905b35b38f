// Point location in a TIN: a walk across the neighbour links from triangle 1
// with a scan of the whole table as fallback, and the exact point test that
// decides again, in a frame of the nearest corner, a point that the tolerant
// test put on an edge close to a vertex.
#include "tin/query/exact_locate.hpp"

#include <cmath>
#include <cstdint>

#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {
// Start value of the nearest-centroid search (squared distance).
constexpr f64 kFarAway = 1e9;

struct Corners {
  f64 x1, y1, x2, y2, x3, y3;
};

// Corners of triangle t; the first vertex number is read by its absolute
// value so that a deleted or marked triangle can still be tested.
Corners corners_abs(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 t) {
  const Mat<const f64> pt(PT, LD, kUnknownCount);
  const Mat<const i32> tt(T, 3, kUnknownCount);
  const i32 a = std::abs(tt(1, t));
  const i32 b = tt(2, t);
  const i32 c = tt(3, t);
  return {pt(IX, a), pt(IY, a), pt(IX, b), pt(IY, b), pt(IX, c), pt(IY, c)};
}

// Side of P against the directed segment a -> b: 0 left, 1 right, 2 on it.
i32 side(f64 xa, f64 ya, f64 xb, f64 yb, f64 px, f64 py, f64 tol) {
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(xa, ya, xb, yb, k, b);
  return PLN_SIDE_OF_SEG(xa, ya, xb, yb, k, b, px, py, tol);
}

// True when P lies on the line through a and b within tol.
bool on_line(f64 xa, f64 ya, f64 xb, f64 yb, f64 px, f64 py, f64 tol) {
  return side(xa, ya, xb, yb, px, py, tol) == 2;
}

// True when the foot of P on the line a -> b lies within the segment, or
// beyond an end by at most tol; taken about a.
bool within_stretch(f64 xa, f64 ya, f64 xb, f64 yb, f64 px, f64 py, f64 tol) {
  const f64 dx = xb - xa, dy = yb - ya;
  const f64 len = std::sqrt(dx * dx + dy * dy);
  if (!(len > 0.0)) return true;  // no stretch to leave
  const f64 u = ((px - xa) * dx + (py - ya) * dy) / len;
  return u >= -tol && u <= len + tol;
}

// The affine map sending the three source points to the three targets; a
// singular system leaves the map at zero (every point goes to the origin).
void frame_map(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 X1, f64 Y1, f64 X2, f64 Y2,
               f64 X3, f64 Y3, f64& A, f64& B, f64& C, f64& D, f64& E, f64& F) {
  A = B = C = D = E = F = 0.0;
  i32 singular = 0;
  LIN_AFFINE_FROM_3PT(x1, y1, x2, y2, x3, y3, X1, Y1, X2, Y2, X3, Y3, A, B, C, D, E, F, singular);
}

// Shared walk of the two locators; returns the triangle (code written) or 0
// when the walk fails.
i32 walk(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, const i32* NB, i32 NT, f64 x, f64 y,
         i32& code, f64 tol) {
  if (NT <= 0) return 0;
  const Mat<const i32> nb(NB, 3, NT);
  i32 t = 1;
  for (i32 step = 1; step <= NT; ++step) {
    const i32 s = TIN_WALK_STEP(PT, LD, IX, IY, T, t, x, y, tol);
    if (s > 0) {
      code = s;
      return t;
    }
    // Code 0 (on the line of edge 2 beyond it) would be found again at every
    // remaining step from the same triangle: the walk has failed already.
    if (s == 0) return 0;
    const i32 k = s == -1 ? 3 : (s == -2 ? 1 : 2);
    const i32 n = nb(k, t);
    // Beyond the hull, or back at the start triangle: the walk ends.
    if (n < 1 || n > NT || n == 1) return 0;
    t = n;
  }
  return 0;
}
}  // namespace

i32 TIN_SEG_END_TEST(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 px, f64 py, f64 tol) {
  const f64 w = 2.0 * tol;
  if (PLN_SAME_POINT(px, py, x1, y1, w, w)) return 1;
  if (PLN_SAME_POINT(px, py, x2, y2, w, w)) return 2;
  if (PLN_SAME_POINT(px, py, x3, y3, w, w)) return 3;

  // Edge 3, vertex 1 to vertex 2.
  i32 s = side(x1, y1, x2, y2, px, py, w);
  if (s == 0) return -1;
  if (s == 2) {
    const i32 r = PLN_BBOX_TEST(x1, y1, x2, y2, px, py, w);
    if (r == 2) return 6;
    if (r == 3) return 1;
    if (r == 4) return 2;
  }
  // Edge 1, vertex 2 to vertex 3.
  s = side(x2, y2, x3, y3, px, py, w);
  if (s == 0) return -2;
  if (s == 2) {
    const i32 r = PLN_BBOX_TEST(x2, y2, x3, y3, px, py, w);
    if (r == 2) return 4;
    if (r == 4) return 3;
  }
  // Edge 2, vertex 3 to vertex 1.
  s = side(x3, y3, x1, y1, px, py, w);
  if (s == 0) return -3;
  if (s == 1) return 7;
  return PLN_BBOX_TEST(x3, y3, x1, y1, px, py, w) == 2 ? 5 : 0;
}

i32 TIN_WALK_STEP(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 t, f64 x, f64 y,
                  f64 tol) {
  const Corners c = corners_abs(PT, LD, IX, IY, T, t);
  return TIN_SEG_END_TEST(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, x, y, tol);
}

i32 TIN_SCAN_LOCATE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x, f64 y,
                    f64 tol) {
  if (NT <= 0) return 0;
  const Mat<const i32> tt(T, 3, NT);
  f64 best = kFarAway;
  i32 nearest = 0;
  for (i32 j = 1; j <= NT; ++j) {
    if (tt(1, j) < 0) continue;
    const Corners c = corners_abs(PT, LD, IX, IY, T, j);
    if (PLN_SAME_POINT(x, y, c.x1, c.y1, tol, tol) || PLN_SAME_POINT(x, y, c.x2, c.y2, tol, tol) ||
        PLN_SAME_POINT(x, y, c.x3, c.y3, tol, tol) ||
        TIN_POINT_IN_TRI(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, x, y, tol) != 0) {
      return j;
    }
    const f64 cx = (c.x1 + c.x2 + c.x3) / 3.0;
    const f64 cy = (c.y1 + c.y2 + c.y3) / 3.0;
    const f64 d = PLN_DIST2(x, y, cx, cy);
    if (d < best) {
      best = d;
      nearest = j;
    }
  }
  return -nearest;
}

i32 TIN_SCAN_LOCATE_EXACT(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x, f64 y,
                          i32& code, f64 tol) {
  code = 0;
  if (NT <= 0) return 0;
  const Mat<const i32> tt(T, 3, NT);
  for (i32 i = 1; i <= NT; ++i) {
    // Callers pass compact tables; a deleted column is skipped, as in the
    // plain scan.
    if (tt(1, i) < 0) continue;
    const Corners c = corners_abs(PT, LD, IX, IY, T, i);
    const i32 r = TIN_POINT_IN_TRI_EXACT(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, x, y, tol);
    if (r != 0) {
      code = r < 0 ? 7 : r;
      return i;
    }
  }
  return 0;
}

i32 TIN_WALK_LOCATE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, const i32* NB, i32 NT,
                    f64 x, f64 y, i32& code, f64 tol) {
  const i32 t = walk(PT, LD, IX, IY, T, NB, NT, x, y, code, tol);
  if (t > 0) return t;
  return TIN_SCAN_LOCATE(PT, LD, IX, IY, T, NT, x, y, tol);
}

i32 TIN_WALK_LOCATE_EXACT(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, const i32* NB,
                          i32 NT, f64 x, f64 y, i32& code, f64 tol) {
  const i32 t = walk(PT, LD, IX, IY, T, NB, NT, x, y, code, tol);
  if (t > 0) return t;
  return TIN_SCAN_LOCATE_EXACT(PT, LD, IX, IY, T, NT, x, y, code, tol);
}

i32 TIN_EDGE_CASE(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 px, f64 py, f64 tol,
                  i32 code) {
  switch (code) {
    case 4:
      if (on_line(x1, y1, x2, y2, px, py, tol)) return 31;
      if (on_line(x1, y1, x3, y3, px, py, tol)) return 12;
      return 1;
    case 5:
      if (on_line(x1, y1, x2, y2, px, py, tol)) return 23;
      if (on_line(x2, y2, x3, y3, px, py, tol)) return 12;
      return 1;
    case 6:
      if (on_line(x2, y2, x3, y3, px, py, tol)) return 31;
      if (on_line(x1, y1, x3, y3, px, py, tol)) return 23;
      return 1;
    default:
      return 1;
  }
}

void TIN_EDGE_FRAME_R(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc, f64& Xa, f64& Ya, f64& Xb,
                      f64& Yb, f64& Xc, f64& Yc, f64& A, f64& B, f64& C, f64& D, f64& E, f64& F) {
  const f64 len = PLN_DIST(xa, ya, xb, yb);
  const f64 g = PLN_DIST(xa, ya, xc, yc);
  f64 ox = 0.0, oy = 0.0;
  PLN_OFFSET_RIGHT(xa, ya, xb, yb, g, ox, oy);
  Xa = 0.0;
  Ya = 0.0;
  Xb = len;
  Yb = 0.0;
  Xc = 0.0;
  Yc = -len;
  frame_map(xa, ya, xb, yb, ox, oy, Xa, Ya, Xb, Yb, Xc, Yc, A, B, C, D, E, F);
}

void TIN_EDGE_FRAME_L(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc, f64& Xa, f64& Ya, f64& Xb,
                      f64& Yb, f64& Xc, f64& Yc, f64& A, f64& B, f64& C, f64& D, f64& E, f64& F) {
  const f64 len = PLN_DIST(xc, yc, xb, yb);
  const f64 g = PLN_DIST(xa, ya, xc, yc);
  f64 ox = 0.0, oy = 0.0;
  PLN_OFFSET_LEFT(xc, yc, xb, yb, g, ox, oy);
  Xa = 0.0;
  Ya = len;
  Xb = len;
  Yb = 0.0;
  Xc = 0.0;
  Yc = 0.0;
  frame_map(ox, oy, xb, yb, xc, yc, Xa, Ya, Xb, Yb, Xc, Yc, A, B, C, D, E, F);
}

i32 TIN_EDGE_FRAME_TEST(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc, f64 px, f64 py, f64 tol) {
  f64 Xa = 0.0, Ya = 0.0, Xb = 0.0, Yb = 0.0, Xc = 0.0, Yc = 0.0;
  f64 A = 0.0, B = 0.0, C = 0.0, D = 0.0, E = 0.0, F = 0.0;
  f64 u = 0.0, v = 0.0;

  // Frame of a-b: right of a -> b (the triangle's side) has v < 0.
  TIN_EDGE_FRAME_R(xa, ya, xb, yb, xc, yc, Xa, Ya, Xb, Yb, Xc, Yc, A, B, C, D, E, F);
  LIN_AFFINE_APPLY(A, B, C, D, E, F, px, py, u, v);
  if (PLN_EQ_TOL(v, 0.0, tol)) return 12;
  if (v > 0.0) return 0;

  // Frame of c-b: left of c -> b (the triangle's side) has v > 0.
  TIN_EDGE_FRAME_L(xa, ya, xb, yb, xc, yc, Xa, Ya, Xb, Yb, Xc, Yc, A, B, C, D, E, F);
  LIN_AFFINE_APPLY(A, B, C, D, E, F, px, py, u, v);
  if (PLN_EQ_TOL(v, 0.0, tol)) return 23;
  return v >= 0.0 ? 1 : 0;
}

i32 TIN_POINT_IN_TRI_EXACT(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 px, f64 py,
                           f64 tol) {
  const i32 r = TIN_POINT_IN_TRI(x1, y1, x2, y2, x3, y3, px, py, tol);
  if (r < 4 || r > 6) return r;
  const i32 k = TIN_EDGE_CASE(x1, y1, x2, y2, x3, y3, px, py, tol, r);
  if (k == 1) return r;

  // Rotate so that the corner near P comes second.
  i32 f = 0;
  if (k == 31) {
    f = TIN_EDGE_FRAME_TEST(x1, y1, x2, y2, x3, y3, px, py, tol);
  } else if (k == 12) {
    f = TIN_EDGE_FRAME_TEST(x2, y2, x3, y3, x1, y1, px, py, tol);
  } else {
    f = TIN_EDGE_FRAME_TEST(x3, y3, x1, y1, x2, y2, px, py, tol);
  }
  if (f == 0 || f == 1) return f;

  // On one of the corner's lines: the code of the other edge at that corner,
  // when P lies within that edge's stretch. At a corner whose two edges run
  // on nearly one line (a sliver), P can lie on both lines and still beyond
  // the other edge's end: splitting that edge would fold the TIN, and the
  // tolerant test's edge, which holds P, stays.
  i32 other = 0;
  if (k == 31) {
    other = f == 12 ? 4 : 6;
  } else if (k == 12) {
    other = f == 12 ? 5 : 4;
  } else {
    other = f == 12 ? 6 : 5;
  }
  if (other == r) return r;
  const f64 ex[3][4] = {{x2, y2, x3, y3}, {x3, y3, x1, y1}, {x1, y1, x2, y2}};
  const f64* e = ex[other - 4];
  return within_stretch(e[0], e[1], e[2], e[3], px, py, 2.0 * tol) ? other : r;
}

}  // namespace tarvik
