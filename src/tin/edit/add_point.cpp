// Adding one point to a TIN: inside, the triangle or edge that holds it is
// split; outside, the TIN is extended by a fan of triangles from the point
// to the outline edges that face it.
#include "tin/edit/add_point.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Flag of a point the insertion passes over.
constexpr i32 kSkipped = -1;
// Tolerance of the fan's overlap test (single precision).
constexpr f64 kFanTol = f32(0.0001f);

// The first triangle 1..NT whose point test at tol holds (x, y); 0 if none.
i32 first_holder(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x, f64 y,
                 f64 tol) {
  if (NT <= 0) return 0;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<const i32> t3(T, 3, NT);
  for (i32 t = 1; t <= NT; ++t) {
    const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
    if (TIN_POINT_IN_TRI(P(IX, a), P(IY, a), P(IX, b), P(IY, b), P(IX, c), P(IY, c), x, y, tol) !=
        0)
      return t;
  }
  return 0;
}

// The cell index (1..n) of v over [lo, hi] in n cells; 1 for an empty or
// unusable extent.
i32 cell_of(f64 v, f64 lo, f64 hi, i32 n) {
  const f64 q = (v - lo) / ((hi - lo) / n);
  if (!(q >= 0.0) || !std::isfinite(q)) return 1;
  const f64 c = std::trunc(q) + 1.0;
  return c > n ? n : static_cast<i32>(c);
}

template <class F>
void insert_flagged(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, F* FL, f64 tol, i32 nx, i32 ny,
                    i32* T, i32* NB, i32& NT, i32 NTMAX) {
  if (N <= 0 || nx < 1 || ny < 1) return;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Vec<F> fl(FL, N);
  const f64 xmin = PTB_COLUMN_MIN(PT, LD, N, IX), xmax = PTB_COLUMN_MAX(PT, LD, N, IX);
  const f64 ymin = PTB_COLUMN_MIN(PT, LD, N, IY), ymax = PTB_COLUMN_MAX(PT, LD, N, IY);
  for (i32 o = 1; o <= N; ++o) {
    if (fl(o) < 0) continue;
    const i32 i = cell_of(P(IY, o), ymin, ymax, ny);
    const i32 j = cell_of(P(IX, o), xmin, xmax, nx);
    fl(o) = static_cast<F>((i - 1) * nx + j);
  }
  const i32 m0 = NT;
  const i64 ncells = static_cast<i64>(nx) * ny;
  for (i64 c = 1; c <= ncells; ++c) {
    for (i32 o = 1; o <= N; ++o) {
      if (static_cast<i64>(fl(o)) != c) continue;
      const f64 x = P(IX, o), y = P(IY, o);
      i32 t = first_holder(PT, LD, IX, IY, T, m0, x, y, tol);
      i32 code = 0;
      if (t == 0) {
        // The triangles made during this call, newest first.
        const Mat<const i32> t3(T, 3, NT > 0 ? NT : 0);
        for (i32 u = NT; u >= m0 + 1 && t == 0; --u) {
          const i32 a = t3(1, u), b = t3(2, u), cc = t3(3, u);
          if (TIN_POINT_IN_TRI(P(IX, a), P(IY, a), P(IX, b), P(IY, b), P(IX, cc), P(IY, cc), x, y,
                               tol) != 0)
            t = u;
        }
      }
      if (t == 0) continue;
      {
        const Mat<const i32> t3(T, 3, NT);
        const i32 a = t3(1, t), b = t3(2, t), cc = t3(3, t);
        code = TIN_POINT_IN_TRI(P(IX, a), P(IY, a), P(IX, b), P(IY, b), P(IX, cc), P(IY, cc), x, y,
                                tol);
      }
      if (code == 7) {
        i32 three[3] = {0, 0, 0};
        TIN_SPLIT_TRIANGLE(T, NT, NB, t, o, NTMAX, three);
      } else if (code >= 4 && code <= 6) {
        i32 list[4] = {0, 0, 0, 0};
        i32 count = 0;
        TIN_SPLIT_EDGE(t, code - 3, o, T, NB, NT, NTMAX, list, count);
      }
      if (NT < 0) return;
    }
  }
}

template <class F>
i32 add_point(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, F* FL, f64 tol, i32* T,
              i32* NB, i32& NT, i32 NTMAX, f64 x, f64 y, f64 z) {
  // A point that no triangle holds would be appended and left unconnected:
  // it is refused like a table without triangles.
  if (TIN_LOCATE(PT, LD, IX, IY, T, NT, x, y) == 0) return 3;
  if (first_holder(PT, LD, IX, IY, T, NT, x, y, tol) == 0) return 3;
  if (N >= NMAX) return 1;
  if (static_cast<i64>(NTMAX) < static_cast<i64>(NT) + 3) return 2;
  const Vec<F> fl(FL, static_cast<i64>(N) + 1);
  for (i32 i = 1; i <= N; ++i) fl(i) = static_cast<F>(kSkipped);
  const Mat<f64> P(PT, LD, NMAX);
  ++N;
  P(IX, N) = x;
  P(IY, N) = y;
  if (IZ > 0) P(IZ, N) = z;
  fl(N) = 0;
  insert_flagged(PT, LD, IX, IY, N, FL, tol, 1, 1, T, NB, NT, NTMAX);
  return 0;
}

// The segment from P to outline vertex v meets an outline segment other
// than at v.
bool sight_blocked(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* OL, const i32* PARTS,
                   i32 nparts, f64 x, f64 y, i32 v) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<const i32> pr(PARTS, 2, nparts);
  const f64 xv = P(IX, v), yv = P(IY, v);
  f64 k1 = 0.0, b1 = 0.0;
  PLN_LINE_KB(x, y, xv, yv, k1, b1);
  for (i32 m = 1; m <= nparts; ++m) {
    const Vec<const i32> ol(OL, pr(2, m));
    for (i32 j = pr(1, m); j <= pr(2, m) - 1; ++j) {
      const i32 a = ol(j), b = ol(j + 1);
      if (a < 1 || b < 1) continue;
      const f64 xa = P(IX, a), ya = P(IY, a), xb = P(IX, b), yb = P(IY, b);
      f64 k2 = 0.0, b2 = 0.0;
      PLN_LINE_KB(xa, ya, xb, yb, k2, b2);
      i32 code = 0;
      f64 mx = 0.0, my = 0.0;
      OVL_SEG_SEG(x, y, xv, yv, k1, b1, xa, ya, xb, yb, k2, b2, kFanTol, code, mx, my);
      if (code == -1 || code == 10 || (code >= 1 && code <= 4)) return true;
    }
  }
  return false;
}

// An outline vertex other than a and b lies inside or on the triangle
// (P, b, a).
bool holds_outline_vertex(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* OL, const i32* PARTS,
                          i32 nparts, f64 x, f64 y, i32 a, i32 b) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<const i32> pr(PARTS, 2, nparts);
  for (i32 m = 1; m <= nparts; ++m) {
    const Vec<const i32> ol(OL, pr(2, m));
    for (i32 j = pr(1, m); j <= pr(2, m); ++j) {
      const i32 v = ol(j);
      if (v < 1 || v == a || v == b) continue;
      if (TIN_POINT_IN_TRI(x, y, P(IX, b), P(IY, b), P(IX, a), P(IY, a), P(IX, v), P(IY, v),
                           kFanTol) != 0)
        return true;
    }
  }
  return false;
}

}  // namespace

i32 TIN_ADD_POINT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i8* FL, f64 tol,
                  i32* T, i32* NB, i32& NT, i32 NTMAX, f64 x, f64 y, f64 z) {
  return add_point(PT, LD, IX, IY, IZ, N, NMAX, FL, tol, T, NB, NT, NTMAX, x, y, z);
}

i32 TIN_ADD_POINT_INSIDE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* W, f64 tol,
                         i32* T, i32* NB, i32& NT, i32 NTMAX, f64 x, f64 y, f64 z) {
  return add_point(PT, LD, IX, IY, IZ, N, NMAX, W, tol, T, NB, NT, NTMAX, x, y, z);
}

void TIN_INSERT_FLAGGED(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol, i32 nx,
                        i32 ny, i32* T, i32* NB, i32& NT, i32 NTMAX) {
  insert_flagged(PT, LD, IX, IY, N, FL, tol, nx, ny, T, NB, NT, NTMAX);
}

void TIN_INSERT_FLAGGED_WIDE(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* FL, f64 tol, i32 nx,
                             i32 ny, i32* T, i32* NB, i32& NT, i32 NTMAX) {
  insert_flagged(PT, LD, IX, IY, N, FL, tol, nx, ny, T, NB, NT, NTMAX);
}

i32 TIN_OUTLINE_NEXT(const i32* PARTS, i32 pos, i32 part) {
  const Mat<const i32> pr(PARTS, 2, part);
  return pos >= pr(2, part) ? pr(1, part) + 1 : pos + 1;
}

i32 TIN_OUTLINE_PREV(const i32* PARTS, i32 pos, i32 part) {
  const Mat<const i32> pr(PARTS, 2, part);
  return pos <= pr(1, part) ? pr(2, part) - 1 : pos - 1;
}

void TIN_NEAREST_OUTLINE_VERTEX(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* OL,
                                const i32* PARTS, i32 nparts, f64 x, f64 y, f64 dmax, i32& pos,
                                i32& part) {
  pos = part = 0;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<const i32> pr(PARTS, 2, nparts);
  f64 best = dmax;
  for (i32 i = 1; i <= nparts; ++i) {
    const Vec<const i32> ol(OL, pr(2, i));
    for (i32 j = pr(1, i); j <= pr(2, i); ++j) {
      const i32 v = ol(j);
      if (v == 0) continue;
      const f64 d = PLN_DIST(x, y, P(IX, v), P(IY, v));
      if (d < best) {
        best = d;
        pos = j;
        part = i;
      }
    }
  }
}

void TIN_FAN_OUTSIDE_POINT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                           i32& NT, i32 NTMAX, const i32* OL, const i32* PARTS, i32 nparts, f64 x,
                           f64 y, f64 z, f64 dmax, i32& status) {
  status = 0;
  const i32 n0 = N, nt0 = NT;
  i32 pos = 0, part = 0;
  TIN_NEAREST_OUTLINE_VERTEX(PT, LD, IX, IY, OL, PARTS, nparts, x, y, dmax, pos, part);
  if (pos == 0) {
    status = -1;
    return;
  }
  if (N >= NMAX) {
    status = 1;
    return;
  }
  const Mat<f64> P(PT, LD, NMAX);
  const i32 p = N + 1;
  P(IX, p) = x;
  P(IY, p) = y;
  if (IZ > 0) P(IZ, p) = z;
  N = p;
  const Mat<const i32> pr(PARTS, 2, nparts);
  const i32 first = pr(1, part), last = pr(2, part);
  const Vec<const i32> ol(OL, last);
  const Mat<i32> t3(T, 3, NTMAX > 0 ? NTMAX : 0);
  // A closed part of last - first edges: each is used at most once over both
  // walks.
  const i32 edges = last - first;
  i32 used = 0;
  // Adds (p, B, A) over the outline edge A-B when it may be added; far is
  // the vertex the walk moves on to.
  auto try_edge = [&](i32 A, i32 B, i32 far, bool& added) {
    added = false;
    if (PLN_DIST(P(IX, far), P(IY, far), x, y) > dmax) return true;
    if (PLN_TRI_AREA(P(IX, A), P(IY, A), x, y, P(IX, B), P(IY, B)) > 0.0) return true;
    if (sight_blocked(PT, LD, IX, IY, OL, PARTS, nparts, x, y, A) ||
        sight_blocked(PT, LD, IX, IY, OL, PARTS, nparts, x, y, B) ||
        holds_outline_vertex(PT, LD, IX, IY, OL, PARTS, nparts, x, y, A, B))
      return true;
    if (NT >= NTMAX) {
      status = 2;
      N = n0;
      NT = nt0;
      return true;
    }
    ++NT;
    t3(1, NT) = p;
    t3(2, NT) = B;
    t3(3, NT) = A;
    ++used;
    added = true;
    return false;
  };
  i32 cur = pos;
  for (i32 step = 0; step < edges && used < edges; ++step) {
    const i32 nxt = TIN_OUTLINE_NEXT(PARTS, cur, part);
    bool added = false;
    if (try_edge(ol(cur), ol(nxt), ol(nxt), added)) break;
    cur = nxt;
  }
  if (status != 0) return;
  cur = pos;
  for (i32 step = 0; step < edges && used < edges; ++step) {
    const i32 prv = TIN_OUTLINE_PREV(PARTS, cur, part);
    bool added = false;
    if (try_edge(ol(prv), ol(cur), ol(prv), added)) break;
    cur = prv;
  }
  if (status != 0) return;
  if (NT == nt0) {
    status = -1;
    N = n0;
  }
}

void TIN_EXTEND_TO_POINT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                         i32& NT, i32 NTMAX, i32* OL, i32& OLN, i32 OLMAX, i32* W, f64 x, f64 y,
                         f64 z, f64 dmax, i32& status) {
  status = 0;
  i32 nparts = 0, flag = 0;
  LST_SPLIT_PARTS(OL, OLN, W, nparts, OLMAX, flag);
  if (flag != 0) {
    status = 3;
    return;
  }
  TIN_FAN_OUTSIDE_POINT(PT, LD, IX, IY, IZ, N, NMAX, T, NT, NTMAX, OL, W, nparts, x, y, z, dmax,
                        status);
  if (status != 0) return;
  TIN_BUILD_NEIGHBOURS(T, NT, NB);
  // The hull edges of a TIN chain into closed rings. Chains that stay open
  // mean the fan overlapped the TIN (an outline that was not the TIN's own):
  // the outline could not be rebuilt.
  if (TIN_BOUNDARY_PARTS(T, NB, NT, OL, OLN, OLMAX, W) != 0 || !RING_PARTS_CLOSED(OL, OLN))
    status = 3;
}

i32 TIN_ADD_POINT_EXTEND(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 tol, i32* T,
                         i32* NB, i32& NT, i32 NTMAX, i32* OL, i32& OLN, i32 OLMAX, i32* W, f64 x,
                         f64 y, f64 z, f64 dmax) {
  if (PIP_RING(OL, 1, OLN, PT, LD, IX, IY, x, y, tol) != 0)
    return TIN_ADD_POINT_INSIDE(PT, LD, IX, IY, IZ, N, NMAX, W, tol, T, NB, NT, NTMAX, x, y, z);
  i32 status = 0;
  TIN_EXTEND_TO_POINT(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, OL, OLN, OLMAX, W, x, y, z,
                      dmax, status);
  return status;
}

}  // namespace tarvik
