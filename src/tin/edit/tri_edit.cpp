// Adding one triangle to a TIN and deleting one, with the triangle-table
// utilities that the editing routines share: the segment crossing test, the
// search for a triangle by its vertices and the signed area of a triangle.
#include "tin/edit/tri_edit.hpp"

#include <cmath>
#include <cstdint>

#include "planar/planar.hpp"
#include "tin/query/links.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {
// Tolerance of the vertex test of a new triangle (the point test doubles it).
constexpr f64 kAddVertexTol = f32(0.0001f);
// Below this |x1 - x2| a segment's range is checked on y instead of x.
constexpr f64 kNearVerticalDx = f32(0.0001f);

inline i32 next_slot(i32 k) { return k == 3 ? 1 : k + 1; }

// True when (u, w) is one of the directed edges of the triangle (p, q, r).
inline bool same_directed_edge(i32 u, i32 w, i32 p, i32 q, i32 r) {
  return (u == p && w == q) || (u == q && w == r) || (u == r && w == p);
}
}  // namespace

i32 TIN_CROSS_AT_END(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py) {
  // The point lies on the segment's line: one axis decides the range.
  if (std::fabs(x1 - x2) < kNearVerticalDx) {
    if ((py < y1 && py < y2) || (py > y1 && py > y2)) return 0;
  } else {
    if ((px < x1 && px < x2) || (px > x1 && px > x2)) return 0;
  }
  if (px == x1 && py == y1) return 3;
  if (px != x2) return 2;
  return py == y2 ? 4 : 2;
}

void TIN_SEGMENTS_CROSS(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, i32& code,
                        f64& x, f64& y) {
  code = 0;
  // Boxes strictly apart.
  if (x1 < x3 && x1 < x4 && x2 < x3 && x2 < x4) return;
  if (x1 > x3 && x1 > x4 && x2 > x3 && x2 > x4) return;
  if (y1 < y3 && y1 < y4 && y2 < y3 && y2 < y4) return;
  if (y1 > y3 && y1 > y4 && y2 > y3 && y2 > y4) return;

  // The lines and their meeting point in the frame of P1: intercepts on
  // absolute coordinates carry the slope times the coordinates, and at
  // national-grid coordinates their rounding alone would move the point.
  f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0;
  PLN_LINE_KB(0.0, 0.0, x2 - x1, y2 - y1, k1, b1);
  PLN_LINE_KB(x3 - x1, y3 - y1, x4 - x1, y4 - y1, k2, b2);
  i32 meet = 0;
  f64 xl = 0.0, yl = 0.0;
  PLN_LINES_MEET_KB(k1, b1, k2, b2, meet, xl, yl);
  if (meet == 2) {
    code = -1;
    return;
  }
  if (meet != 1) return;
  x = x1 + xl;
  y = y1 + yl;

  const i32 g = TIN_CROSS_AT_END(x1, y1, x2, y2, x, y);
  const i32 h = TIN_CROSS_AT_END(x3, y3, x4, y4, x, y);
  if (g == 0 || h == 0) return;
  if (g == 2 && h == 2) {
    code = 1;
  } else if (g == 2 && h == 3) {
    code = 30;
  } else if (g == 3 && h == 2) {
    code = 10;
  } else {
    code = -2;
  }
}

i32 TIN_FIND_TRIANGLE(const i32* T, i32 NT, i32 a, i32 b, i32 c) {
  if (NT <= 0) return 0;
  const Mat<const i32> tt(T, 3, NT);
  for (i32 t = 1; t <= NT; ++t) {
    for (i32 j = 1; j <= 3; ++j) {
      const i32 j2 = next_slot(j);
      if (tt(j, t) == a && tt(j2, t) == b && tt(next_slot(j2), t) == c) return t;
    }
  }
  return 0;
}

void TIN_EDGES_CROSS_ANY(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, i32 a, i32 b,
                         i32 c, i32& flag) {
  flag = 0;
  if (NT <= 0) return;
  const Mat<const f64> pt(PT, LD, kUnknownCount);
  const Mat<const i32> tt(T, 3, NT);
  const i32 tri[3] = {a, b, c};
  for (i32 t = 1; t <= NT; ++t) {
    for (i32 s = 1; s <= 3; ++s) {
      const i32 u = tt(s, t);
      const i32 w = tt(next_slot(s), t);
      // An existing triangle on the same side of one of the new edges.
      if (same_directed_edge(u, w, a, b, c)) {
        flag = 1;
        return;
      }
      // Edges that end at a corner of the new triangle are not crossing-tested.
      if (u == a || u == b || u == c || w == a || w == b || w == c) continue;
      for (i32 e = 0; e < 3; ++e) {
        const i32 m = tri[e];
        const i32 n = tri[(e + 1) % 3];
        i32 code = 0;
        f64 x = 0.0, y = 0.0;
        TIN_SEGMENTS_CROSS(pt(IX, u), pt(IY, u), pt(IX, w), pt(IY, w), pt(IX, m), pt(IY, m),
                           pt(IX, n), pt(IY, n), code, x, y);
        if (code != 0) {
          flag = 1;
          return;
        }
      }
    }
  }
}

i32 TIN_ADD_TRIANGLE(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32& NT, i32 NTMAX,
                     i32 a, i32 b, i32 c, i8* W) {
  if (NT >= NTMAX) return -1;

  // Turn the triangle clockwise. Three collinear points (zero area, also
  // two equal point numbers) have no interior and no plane: rejected.
  const f64 area = PLN_TRI_AREA_TABLE(PT, LD, IX, IY, a, b, c);
  if (area == 0.0) return 0;
  const i32 p = a;
  const i32 q = area > 0.0 ? c : b;
  const i32 r = area > 0.0 ? b : c;

  const Mat<const f64> pt(PT, LD, kUnknownCount);
  const Mat<i32> tt(T, 3, NTMAX);
  const Mat<i32> nb(NB, 3, NTMAX);
  const Vec<i8> w(W, kUnknownCount);

  // No vertex of the table may lie on an edge of the new triangle or inside it.
  for (i32 t = 1; t <= NT; ++t) {
    for (i32 s = 1; s <= 3; ++s) w(tt(s, t)) = 0;
  }
  for (i32 t = 1; t <= NT; ++t) {
    for (i32 s = 1; s <= 3; ++s) {
      const i32 v = tt(s, t);
      if (w(v) == 1) continue;
      const i32 code = TIN_POINT_IN_TRI(pt(IX, p), pt(IY, p), pt(IX, q), pt(IY, q), pt(IX, r),
                                        pt(IY, r), pt(IX, v), pt(IY, v), kAddVertexTol);
      if (code > 3) return 0;
      w(v) = 1;
    }
  }

  if (TIN_FIND_TRIANGLE(T, NT, p, q, r) != 0) return 0;
  i32 flag = 0;
  TIN_EDGES_CROSS_ANY(PT, LD, IX, IY, T, NT, p, q, r, flag);
  if (flag != 0) return 0;

  // The triangles across the new edges q-r, r-p, p-q; an edge that already
  // separates two triangles cannot take a third.
  const i32 from[3] = {q, r, p};
  const i32 to[3] = {r, p, q};
  i32 across[3] = {0, 0, 0};
  i32 slot[3] = {0, 0, 0};
  for (i32 e = 0; e < 3; ++e) {
    TIN_FIND_EDGE(from[e], to[e], T, 1, NT, slot[e], across[e]);
    if (across[e] != 0 && nb(slot[e], across[e]) != 0) return 0;
  }

  NT = NT + 1;
  tt(1, NT) = p;
  tt(2, NT) = q;
  tt(3, NT) = r;
  for (i32 e = 0; e < 3; ++e) {
    if (across[e] != 0) {
      nb(e + 1, NT) = across[e];
      nb(slot[e], across[e]) = NT;
    } else {
      nb(e + 1, NT) = 0;
    }
  }
  return NT;
}

i32 TIN_DELETE_TRIANGLE(i32* T, i32& NT, i32* NB, i32 t) {
  const i32 last = NT;
  if (t < 1 || t > last) return 1;
  const Mat<i32> tt(T, 3, last);
  const Mat<i32> nb(NB, 3, last);

  // Follow the links instead of scanning the table: on a consistent table the
  // entries that name t are those of t's neighbours, and the entries that
  // name the last triangle are those of its neighbours.
  for (i32 k = 1; k <= 3; ++k) {
    const i32 n = nb(k, t);
    if (n < 1 || n > last) continue;
    for (i32 j = 1; j <= 3; ++j) {
      if (nb(j, n) == t) nb(j, n) = 0;
    }
  }
  for (i32 k = 1; k <= 3; ++k) {
    const i32 m = nb(k, last);
    if (m < 1 || m > last) continue;
    for (i32 j = 1; j <= 3; ++j) {
      if (nb(j, m) == last) nb(j, m) = t;
    }
  }

  NT = last - 1;
  for (i32 k = 1; k <= 3; ++k) {
    tt(k, t) = tt(k, last);
    nb(k, t) = nb(k, last);
  }
  return 0;
}

f64 TIN_TRI_AREA(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 t) {
  const Mat<const f64> pt(PT, LD, kUnknownCount);
  const Mat<const i32> tt(T, 3, kUnknownCount);
  f64 xy[6];
  for (i32 s = 1; s <= 3; ++s) {
    const i32 v = std::abs(tt(s, t));
    xy[2 * (s - 1)] = pt(IX, v);
    xy[2 * (s - 1) + 1] = pt(IY, v);
  }
  return PLN_POLY_AREA_XY(xy, 3);
}

}  // namespace tarvik
