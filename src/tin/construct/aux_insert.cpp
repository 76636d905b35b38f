// Delaunay triangulation of a point table from an auxiliary rectangle: four
// corner points beyond the bucket grid, two start triangles over them, and
// every active point inserted cell by cell and legalised.
//
// Where a point goes is defined by the order in which start triangles are
// tried: triangles 1 .. NT0 of the start, then every triangle from the
// newest backwards, each looked at with the one-step walk. The first start
// triangle whose walk reports a location decides the triangle that is split.
// A point that lies clearly inside one triangle is reported by every start
// triangle that reports anything at all, so for such points a walk across
// the neighbour links from a recently placed point finds the same triangle
// at a fraction of the cost; points on or near an edge or a vertex, where
// the order matters, take the ordered search.
#include "tin/construct/aux_insert.hpp"

#include <cmath>
#include <cstdint>

#include "planar/planar.hpp"
#include "tin/edit/insert_existing.hpp"
#include "tin/grid_record.hpp"
#include "tin/query/locate.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

constexpr i8 kNotInserted = -11;             // flag of a point that is not a vertex
constexpr i8 kAuxFlag = -1;                  // flag of the corner points
constexpr f64 kZeroHalfCell = f32(0.0001f);  // a half cell this small ...
constexpr f64 kMinHalfCell = f32(0.1f);      // ... becomes 0.1

// The straight walk gives up after this many steps, or after as many steps
// as there are triangles: a walk that does not cycle visits each triangle at
// most once, and one that cycles (rounding on near-degenerate or huge
// coordinates) would otherwise spin to the limit for every point. Giving up
// only sends the point to the ordered search.
constexpr i32 kMaxWalkSteps = 1 << 20;
// A point counts as clearly inside a triangle when it lies farther than
// kClearRel times the largest coordinate magnitude from each edge line:
// thousands of times the rounding error of any side test, so that no other
// triangle can claim the point.
constexpr f64 kClearRel = 1e-11;
// Number of recently placed points among which the walk picks its start.
constexpr i32 kRecent = 8;

// Twice the signed area of (a, b, P), as the walk computes it: positive when
// P lies left of a -> b, that is outside a clockwise triangle.
inline f64 side_area(f64 xa, f64 ya, f64 xb, f64 yb, f64 px, f64 py) {
  return (xa - xb) * (ya + yb) + (xb - px) * (yb + py) + (px - xa) * (py + ya);
}

// Point numbers follow the cells, not memory: ask early for the entries of
// the next point of the cell list.
inline void prefetch_point(const f64* PT, i32 LD, i32 IX, const i32* NEXT, const i8* FL, i32 p) {
#if defined(__GNUC__)
  __builtin_prefetch(PT + (static_cast<i64>(p) - 1) * LD + (IX - 1));
  __builtin_prefetch(NEXT + (p - 1));
  __builtin_prefetch(FL + (p - 1));
#else
  (void)PT, (void)LD, (void)IX, (void)NEXT, (void)FL, (void)p;
#endif
}

struct Tables {
  const f64* PT;
  i32 LD, IX, IY;
  i32* T;
  i32* NB;
  i32 NTMAX;
};

// Legalises around p from each listed triangle in turn.
void legalise_list(const Tables& tb, i32 p, const i32* list, i32 count) {
  for (i32 i = 0; i < count; ++i) {
    i32 flag = 0;
    TIN_LEGALISE(list[i], p, tb.T, tb.NB, tb.PT, tb.LD, tb.IX, tb.IY, flag);
  }
}

// Splits triangle t at p (strictly inside) and legalises. false on overflow.
bool insert_inside(const Tables& tb, i32& NT, i32 t, i32 p) {
  i32 tri[3];
  TIN_SPLIT_TRIANGLE(tb.T, NT, tb.NB, t, p, tb.NTMAX, tri);
  if (NT < 0) return false;
  legalise_list(tb, p, tri, 3);
  return true;
}

// Locates and inserts point p by the ordered search over start triangles.
// hint receives a triangle near p. false on overflow (NT = -1).
bool insert_in_search_order(const Tables& tb, i32& NT, i32 NT0, i32 p, i8& flag, f64 tol,
                            i32& hint) {
  const Mat<const f64> P(tb.PT, tb.LD, kUnknownCount);
  const f64 px = P(tb.IX, p);
  const f64 py = P(tb.IY, p);
  i32 code = 0;
  i32 u = 0;
  // Phase 1: the start triangles of the triangulation.
  for (i32 s = 1; s <= NT0; ++s) {
    TIN_WALK_FROM_TRIANGLE(px, py, tol, tb.PT, tb.LD, tb.IX, tb.IY, tb.T, tb.NB, s, code, u);
    if (code == 0) continue;
    hint = u;
    if (code == 7) return insert_inside(tb, NT, u, p);
    if (code <= 3) {
      flag = kNotInserted;  // at a vertex
      return true;
    }
    i32 list[4];
    i32 count = 0;
    TIN_SPLIT_EDGE(u, code - 3, p, tb.T, tb.NB, NT, tb.NTMAX, list, count);
    if (NT < 0) return false;
    legalise_list(tb, p, list, count);
    return true;
  }
  // Phase 2: every later triangle, the newest first. A refused edge split
  // leaves the tables as they were and the search goes on.
  for (i32 s = NT; s >= NT0 + 1; --s) {
    TIN_WALK_FROM_TRIANGLE(px, py, tol, tb.PT, tb.LD, tb.IX, tb.IY, tb.T, tb.NB, s, code, u);
    if (code == 0) continue;
    hint = u;
    if (code == 7) return insert_inside(tb, NT, u, p);
    if (code <= 3) {
      flag = kNotInserted;
      return true;
    }
    i32 touched[4];
    i32 ntouched = 0;
    i32 refused = 0;
    TIN_SPLIT_CHECKED(u, code - 3, p, tb.T, tb.NB, NT, tb.NTMAX, touched, ntouched, tb.PT, tb.LD,
                      tb.IX, tb.IY, refused);
    if (NT < 0) return false;
    if (refused != 0) continue;
    legalise_list(tb, p, touched, ntouched);
    return true;
  }
  // No start triangle places the point (it lies within rounding of an edge
  // that neither side accepts, or every split of it was refused): it is not
  // a vertex, and its flag says so.
  flag = kNotInserted;
  return true;
}

// The start rectangle of the fast location: set when the triangulation on
// entry is the two start triangles over an axis-parallel rectangle.
struct Rect {
  bool ok = false;
  f64 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  f64 clear = 0;  // squared clearance factor for the inside test
};

Rect start_rectangle(const Tables& tb, i32 NT) {
  Rect r;
  if (NT != 2) return r;
  const Mat<const i32> t3(tb.T, 3, 2);
  const Mat<const i32> nb(tb.NB, 3, 2);
  const i32 a = t3(1, 1), b = t3(2, 1), d = t3(3, 1);
  const i32 c = t3(2, 2);
  if (t3(1, 2) != b || t3(3, 2) != d || a < 1 || b < 1 || c < 1 || d < 1) return r;
  if (nb(1, 1) != 2 || nb(2, 1) != 0 || nb(3, 1) != 0) return r;
  if (nb(1, 2) != 0 || nb(2, 2) != 1 || nb(3, 2) != 0) return r;
  const Mat<const f64> P(tb.PT, tb.LD, kUnknownCount);
  // a upper left, b upper right, c lower right, d lower left.
  const f64 xa = P(tb.IX, a), ya = P(tb.IY, a), xb = P(tb.IX, b), yb = P(tb.IY, b);
  const f64 xc = P(tb.IX, c), yc = P(tb.IY, c), xd = P(tb.IX, d), yd = P(tb.IY, d);
  if (!(xa == xd && xb == xc && ya == yb && yc == yd && xa < xb && yd < ya)) return r;
  r.ok = true;
  r.x0 = xa;
  r.x1 = xb;
  r.y0 = yd;
  r.y1 = ya;
  const f64 m = std::fmax(std::fmax(std::fabs(r.x0), std::fabs(r.x1)),
                          std::fmax(std::fabs(r.y0), std::fabs(r.y1)));
  const f64 delta = kClearRel * m;
  r.clear = delta * delta;
  return r;
}

// Straight walk from triangle c towards P. Returns the triangle that holds
// P when P lies clearly inside it, else 0.
i32 walk_clear_inside(const Tables& tb, const Rect& rc, i32 c, f64 px, f64 py, i32 NT) {
  const Mat<const f64> P(tb.PT, tb.LD, kUnknownCount);
  const Mat<const i32> t3(tb.T, 3, kUnknownCount);
  const Mat<const i32> nb(tb.NB, 3, kUnknownCount);
  i32 prev = 0;
  const i32 steps = NT < kMaxWalkSteps ? NT : kMaxWalkSteps;
  for (i32 step = 0; step <= steps; ++step) {
    const i32 v1 = t3(1, c), v2 = t3(2, c), v3 = t3(3, c);
    const f64 x1 = P(tb.IX, v1), y1 = P(tb.IY, v1);
    const f64 x2 = P(tb.IX, v2), y2 = P(tb.IY, v2);
    const f64 x3 = P(tb.IX, v3), y3 = P(tb.IY, v3);
    // Edges 3 (1 -> 2), 1 (2 -> 3), 2 (3 -> 1).
    const f64 s3 = side_area(x1, y1, x2, y2, px, py);
    const f64 s1 = side_area(x2, y2, x3, y3, px, py);
    const f64 s2 = side_area(x3, y3, x1, y1, px, py);
    i32 e = 0;
    if (s3 > 0.0 && nb(3, c) != prev) {
      e = 3;
    } else if (s1 > 0.0 && nb(1, c) != prev) {
      e = 1;
    } else if (s2 > 0.0 && nb(2, c) != prev) {
      e = 2;
    }
    if (e == 0) {
      if (!(s1 < 0.0 && s2 < 0.0 && s3 < 0.0)) return 0;
      // Clear of every edge line: S^2 > delta^2 * |edge|^2.
      const f64 l3 = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
      const f64 l1 = (x3 - x2) * (x3 - x2) + (y3 - y2) * (y3 - y2);
      const f64 l2 = (x1 - x3) * (x1 - x3) + (y1 - y3) * (y1 - y3);
      if (s3 * s3 <= rc.clear * l3 || s1 * s1 <= rc.clear * l1 || s2 * s2 <= rc.clear * l2)
        return 0;
      return c;
    }
    const i32 n = nb(e, c);
    if (n < 1) return 0;  // the hull: leave it to the ordered search
    prev = c;
    c = n;
  }
  return 0;
}

}  // namespace

void TIN_INSERT_ALL_POINTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, i32* T, i32* NB,
                           i32& NT, i32 NTMAX, const i32* CELL, const i32* NEXT, const f64* G) {
  const Vec<const f64> g(G, 12);
  const f64 tol = g(gr::kXyTol);
  const i32 nx = count_of(g(gr::kNx));
  const i32 ny = count_of(g(gr::kNy));
  const i32 NT0 = NT;
  if (ny < 1 || nx < 1 || N < 1) return;
  const Tables tb{PT, LD, IX, IY, T, NB, NTMAX};
  const PointView<const f64> P(PT, LD, IX, IY);
  const Mat<const i32> cells(CELL, nx, ny);
  const Vec<const i32> next(NEXT, N);
  const Vec<i8> fl(FL, N);
  const Rect rc = start_rectangle(tb, NT0);
  // A point this close to the hull could be snapped onto it (hull edges are
  // tested with the tolerance). The hull is the rectangle, moved by the
  // points that were inserted near it; margin follows them.
  const f64 near_hull = 4.0 * std::fabs(tol) + std::sqrt(rc.clear);
  f64 margin = near_hull;
  i32 hint = NT >= 1 ? NT : 0;
  // The walk starts at a triangle of the nearest of the last points placed.
  static f64 recent_x[kRecent];
  static f64 recent_y[kRecent];
  static i32 recent_t[kRecent];
  for (i32 k = 0; k < kRecent; ++k) {
    recent_x[k] = INFINITY;
    recent_y[k] = INFINITY;
    recent_t[k] = 0;
  }
  i32 nrecent = 0;
  i32 irecent = 0;
  // The first point of a row starts from the first point of the row below
  // (the recent points all lie at the far end of that row).
  i32 row_hint = 0;
  for (i32 iy = 1; iy <= ny; ++iy) {
    bool row_start = true;
    for (i32 ix = 1; ix <= nx; ++ix) {
      i32 p = cells(ix, iy);
      for (i32 taken = 0; p != 0 && p != kEndOfCell && taken < N; ++taken) {
        if (p < 1 || p > N) break;  // not a point of the table: a broken list
        const i32 q = p;
        p = next(q);
        if (p >= 1 && p <= N) prefetch_point(PT, LD, IX, NEXT, FL, p);
        if (fl(q) < 0) continue;
        const f64 px = P.x(q);
        const f64 py = P.y(q);
        const bool first_of_row = row_start;
        row_start = false;
        if (first_of_row && row_hint >= 1) {
          hint = row_hint;
        } else if (nrecent > 0) {
          // All slots at once (unused ones lie at infinity), then the first
          // nearest: the walk finds the same triangle from any start.
          f64 d2[kRecent];
          for (i32 k = 0; k < kRecent; ++k) {
            const f64 dx = recent_x[k] - px;
            const f64 dy = recent_y[k] - py;
            d2[k] = dx * dx + dy * dy;
          }
          i32 kbest = 0;
          f64 best = d2[0];
          for (i32 k = 1; k < kRecent; ++k) {
            const bool nearer = d2[k] < best;
            best = nearer ? d2[k] : best;
            kbest = nearer ? k : kbest;
          }
          hint = recent_t[kbest];
        }
        const f64 dist = min_num(min_num(px - rc.x0, rc.x1 - px), min_num(py - rc.y0, rc.y1 - py));
        i32 t = 0;
        if (rc.ok && hint >= 1 && dist > margin) {
          t = walk_clear_inside(tb, rc, hint, px, py, NT);
        } else if (rc.ok && std::fabs(dist) <= margin) {
          margin = max_num(margin, std::fabs(dist) + near_hull);
        }
        if (t != 0) {
          hint = t;
          if (!insert_inside(tb, NT, t, q)) {
            NT = -1;
            return;
          }
        } else if (!insert_in_search_order(tb, NT, NT0, q, fl(q), tol, hint)) {
          NT = -1;
          return;
        }
        if (first_of_row) row_hint = hint;
        if (hint >= 1) {
          recent_x[irecent] = px;
          recent_y[irecent] = py;
          recent_t[irecent] = hint;
          irecent = (irecent + 1) % kRecent;
          if (nrecent < kRecent) ++nrecent;
        }
      }
    }
  }
}

void TIN_INSERT_ALL_POINTS_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, i32* T,
                                 i32* NB, i32& NT, i32 NTMAX, const i32* CELL, const i32* NEXT,
                                 const f64* G) {
  const Vec<const f64> g(G, 12);
  const f64 tol = g(gr::kXyTol);
  const i32 nx = count_of(g(gr::kNx));
  const i32 ny = count_of(g(gr::kNy));
  const i32 NT0 = NT;
  if (ny < 1 || nx < 1 || N < 1) return;
  const Tables tb{PT, LD, IX, IY, T, NB, NTMAX};
  const Mat<const i32> cells(CELL, nx, ny);
  const Vec<const i32> next(NEXT, N);
  const Vec<i8> fl(FL, N);
  i32 hint = 0;
  for (i32 iy = 1; iy <= ny; ++iy) {
    for (i32 ix = 1; ix <= nx; ++ix) {
      i32 p = cells(ix, iy);
      for (i32 taken = 0; p != 0 && p != kEndOfCell && taken < N; ++taken) {
        if (p < 1 || p > N) break;
        const i32 q = p;
        p = next(q);
        if (fl(q) < 0) continue;
        if (!insert_in_search_order(tb, NT, NT0, q, fl(q), tol, hint)) {
          NT = -1;
          return;
        }
      }
    }
  }
}

namespace {

// Corner points N+1 .. N+4 half a cell beyond the grid box, flagged -1, and
// the two start triangles over them. false when the table has no room.
bool start_rectangle_over_grid(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, i32* T, i32* NB,
                               i32& NT, i32 NTMAX, const f64* G) {
  const Vec<const f64> g(G, 12);
  const i32 nx = count_of(g(gr::kNx));
  const i32 ny = count_of(g(gr::kNy));
  f64 hx = 0.5 * (g(gr::kXmax) - g(gr::kXmin)) / (nx < 1 ? 1 : nx);
  f64 hy = 0.5 * (g(gr::kYmax) - g(gr::kYmin)) / (ny < 1 ? 1 : ny);
  if (PLN_EQ_TOL(hx, 0.0, kZeroHalfCell)) hx = kMinHalfCell;
  if (PLN_EQ_TOL(hy, 0.0, kZeroHalfCell)) hy = kMinHalfCell;
  const f64 h = hx > hy ? hx : hy;
  const Mat<f64> P(PT, LD, static_cast<i64>(N) + 4);
  const Vec<i8> fl(FL, static_cast<i64>(N) + 4);
  const f64 cx[4] = {g(gr::kXmin) - h, g(gr::kXmax) + h, g(gr::kXmax) + h, g(gr::kXmin) - h};
  const f64 cy[4] = {g(gr::kYmax) + h, g(gr::kYmax) + h, g(gr::kYmin) - h, g(gr::kYmin) - h};
  for (i32 i = 0; i < 4; ++i) {
    P(IX, N + 1 + i) = cx[i];
    P(IY, N + 1 + i) = cy[i];
    fl(N + 1 + i) = kAuxFlag;
  }
  if (NTMAX < 2) {
    NT = -1;
    return false;
  }
  const Mat<i32> t3(T, 3, NTMAX);
  const Mat<i32> nb(NB, 3, NTMAX);
  t3(1, 1) = N + 1;
  t3(2, 1) = N + 2;
  t3(3, 1) = N + 4;
  nb(1, 1) = 2;
  nb(2, 1) = 0;
  nb(3, 1) = 0;
  t3(1, 2) = N + 2;
  t3(2, 2) = N + 3;
  t3(3, 2) = N + 4;
  nb(1, 2) = 0;
  nb(2, 2) = 1;
  nb(3, 2) = 0;
  NT = 2;
  return true;
}

}  // namespace

void TIN_TRIANGULATE_START(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i8* FL, i32* T, i32* NB,
                           i32& NT, i32 NTMAX, const i32* CELL, const i32* NEXT, const f64* G) {
  if (start_rectangle_over_grid(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, G))
    TIN_INSERT_ALL_POINTS(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, CELL, NEXT, G);
  N += 4;
}

void TIN_TRIANGULATE_NO_BOUNDARY(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, i32* T, i32* NB,
                                 i32& NT, i32 NTMAX, const i32* CELL, const i32* NEXT,
                                 const f64* G) {
  if (!start_rectangle_over_grid(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, G)) return;
  TIN_INSERT_ALL_POINTS(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, CELL, NEXT, G);
  if (NT < 0) return;
  // Remove every triangle on a corner point.
  TIN_DROP_AUX_TRIANGLES(N, T, NB, NT);
}

void TIN_DROP_AUX_TRIANGLES(i32 N, i32* T, i32* NB, i32& NT) {
  if (NT < 1) return;
  const Mat<i32> t3(T, 3, NT);
  const Mat<i32> nb(NB, 3, NT);
  i32 j = 1;
  while (j <= NT) {
    if (!(t3(1, j) > N || t3(2, j) > N || t3(3, j) > N)) {
      ++j;
      continue;
    }
    const i32 L = NT;
    // The entries that name j (in its neighbours, as the links are
    // symmetric) become 0.
    for (i32 k = 1; k <= 3; ++k) {
      const i32 u = nb(k, j);
      if (u < 1 || u > NT || u == j) continue;
      for (i32 s = 1; s <= 3; ++s)
        if (nb(s, u) == j) nb(s, u) = 0;
    }
    if (L != j) {
      // The entries that name L (in L's neighbours) become j, and L moves in.
      for (i32 k = 1; k <= 3; ++k) {
        const i32 w = nb(k, L);
        if (w < 1 || w > NT || w == j || w == L) continue;
        for (i32 s = 1; s <= 3; ++s)
          if (nb(s, w) == L) nb(s, w) = j;
      }
      for (i32 k = 1; k <= 3; ++k) {
        t3(k, j) = t3(k, L);
        nb(k, j) = nb(k, L) == j ? 0 : nb(k, L);
      }
    }
    --NT;
  }
}

}  // namespace tarvik
