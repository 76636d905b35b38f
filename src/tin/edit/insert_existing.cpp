// Point insertion into an existing TIN, without Delaunay swaps: a point goes
// into the triangle that holds it (split into three) or onto the edge it lies
// on (the triangles of the edge split into two each); an edge split that would
// turn a triangle over is refused. A point without height takes the height of
// its triangle's plane.
#include "tin/edit/insert_existing.hpp"

#include <cmath>
#include <cstdint>

#include <algorithm>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "tin/query/exact_locate.hpp"
#include "tin/query/walk_grid.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {
// A height below marker + kHeightMargin counts as missing.
constexpr f64 kHeightMargin = 9.0;
// Temporary mark of a point that is a vertex of the TIN or was inserted.
constexpr i32 kVertexMark = -2;

inline i32 next_slot(i32 k) { return k == 3 ? 1 : k + 1; }

// Below this many list points times triangles the plain scans are as fast.
constexpr i64 kGridWork = 200000;

// Marks of the list's points 0, those of the TIN's vertices -2.
template <class M>
void mark_list_and_vertices(const Vec<const i32>& list, i32 count, const Vec<M>& mark, i32 N,
                            const i32* T, i32 NT) {
  // Points outside 1..N have no mark and are left alone.
  for (i32 h = 1; h <= count; ++h) {
    const i32 p = std::abs(list(h));
    if (p >= 1 && p <= N) mark(p) = 0;
  }
  if (NT <= 0) return;
  const Mat<const i32> tt(T, 3, NT);
  for (i32 t = 1; t <= NT; ++t) {
    for (i32 s = 1; s <= 3; ++s) {
      const i32 v = tt(s, t);
      if (v >= 1 && v <= N) mark(v) = static_cast<M>(kVertexMark);
    }
  }
}

template <class M>
void clear_marks(const Vec<M>& mark, i32 N) {
  for (i32 p = 1; p <= N; ++p) {
    if (mark(p) == kVertexMark) mark(p) = 0;
  }
}

// Marks kept as i8 point flags or as an i32 array: the list insertion is the
// same for both. With keep_count a full table leaves NT at the count before
// the split that found it full (the tables are as they were then) instead
// of -1.
template <class M>
void add_list_points_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, M* marks, i32* T,
                           i32* NB, i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status,
                           f64 tol, f64 marker, i32 mode, bool keep_count) {
  status = 0;
  if (count <= 0) return;
  const Vec<const i32> list(L, count);
  const Vec<M> mark(marks, N);
  const Mat<f64> pt(PT, LD, kUnknownCount);
  mark_list_and_vertices(list, count, mark, N, T, NT);

  for (i32 h = 1; h <= count; ++h) {
    const i32 p = std::abs(list(h));
    if (p < 1 || p > N || mark(p) < 0) continue;
    if (mode == 2 && IZ > 0) {
      // The surface height replaces the point's own.
      i32 code = 0;
      const f64 x = pt(IX, p);
      const f64 y = pt(IY, p);
      const i32 s = TIN_WALK_LOCATE(PT, LD, IX, IY, T, NB, NT, x, y, code, tol);
      if (s > 0) pt(IZ, p) = TIN_TRI_PLANE_Z(T, PT, LD, IX, IY, IZ, x, y, s);
    }
    if (NT <= 0) continue;
    // Offered to the triangles in table order; the first that holds it takes it.
    for (i32 i = 1; i <= NT; ++i) {
      const i32 nt0 = NT;
      i32 done = 0;
      TIN_ADD_POINT_Z(PT, LD, IX, IY, IZ, tol, T, NB, NT, NTMAX, p, i, done, marker);
      if (NT < 0) {
        status = 1;
        if (keep_count) NT = nt0;
        return;
      }
      if (done == 1) {
        mark(p) = static_cast<M>(kVertexMark);
        break;
      }
    }
  }
  clear_marks(mark, N);
}

// The first triangle in table order whose exact test holds (x, y), from
// the grid's candidates; 0 when none does, -1 when the grid cannot place
// the point.
i32 first_holder_by_grid(const TriGrid& grid, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T,
                         f64 x, f64 y, f64 tol) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<const i32> t3(T, 3, kUnknownCount);
  i32 best = 0;
  const bool placed = grid.candidates(x, y, [&](i32 t) {
    if (best != 0 && t >= best) return;
    const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
    if (TIN_POINT_IN_TRI_EXACT(P(IX, a), P(IY, a), P(IX, b), P(IY, b), P(IX, c), P(IY, c), x, y,
                               tol) != 0)
      best = t;
  });
  return placed ? best : -1;
}

// The same insertions in the same order: a point goes into the first
// triangle in table order whose exact test holds it, and its surface height
// comes from the triangle the walk would find; both are read off a grid of
// the triangles kept current through the splits (the plain scans decide
// where the grid cannot).
template <class M>
void add_list_points(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, M* marks, i32* T, i32* NB,
                     i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status, f64 tol, f64 marker,
                     i32 mode, bool keep_count) {
  status = 0;
  if (count <= 0) return;
  if (static_cast<i64>(count) * (NT > 0 ? NT : 0) < kGridWork) {
    add_list_points_plain(PT, LD, IX, IY, IZ, N, marks, T, NB, NT, NTMAX, L, count, status, tol,
                          marker, mode, keep_count);
    return;
  }
  const Vec<const i32> list(L, count);
  const Mat<f64> pt(PT, LD, kUnknownCount);
  const Mat<i32> tt(T, 3, kUnknownCount);
  const Mat<const i32> nb(NB, 3, kUnknownCount);
  // The grid over the box of the list's points; a compact table of live
  // triangles only.
  f64 x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  bool any = false, compact = true;
  for (i32 h = 1; h <= count; ++h) {
    const i32 p = std::abs(list(h));
    if (p < 1 || p > N) continue;
    const f64 x = pt(IX, p), y = pt(IY, p);
    x0 = any ? std::fmin(x0, x) : x;
    x1 = any ? std::fmax(x1, x) : x;
    y0 = any ? std::fmin(y0, y) : y;
    y1 = any ? std::fmax(y1, y) : y;
    any = true;
  }
  for (i32 t = 1; t <= NT && compact; ++t)
    for (i32 k = 1; k <= 3; ++k) compact = compact && tt(k, t) >= 1 && tt(k, t) <= N;
  TriGrid grid;
  if (!any || !compact || !grid.build(PT, LD, IX, IY, T, NT, L, count, N, x0, y0, x1, y1, tol)) {
    add_list_points_plain(PT, LD, IX, IY, IZ, N, marks, T, NB, NT, NTMAX, L, count, status, tol,
                          marker, mode, keep_count);
    return;
  }
  const Vec<M> mark(marks, N);
  mark_list_and_vertices(list, count, mark, N, T, NT);
  for (i32 h = 1; h <= count; ++h) {
    const i32 p = std::abs(list(h));
    if (p < 1 || p > N || mark(p) < 0) continue;
    const f64 x = pt(IX, p), y = pt(IY, p);
    if (mode == 2 && IZ > 0) {
      i32 s = grid.ok() ? walk_locate_by_grid(grid, PT, LD, IX, IY, T, x, y, tol) : -1;
      if (s < 0) {
        i32 code = 0;
        s = TIN_WALK_LOCATE(PT, LD, IX, IY, T, NB, NT, x, y, code, tol);
      }
      if (s > 0) pt(IZ, p) = TIN_TRI_PLANE_Z(T, PT, LD, IX, IY, IZ, x, y, s);
    }
    if (NT <= 0) continue;
    i32 t = grid.ok() ? first_holder_by_grid(grid, PT, LD, IX, IY, T, x, y, tol) : -1;
    if (t < 0) {
      t = 0;
      for (i32 i = 1; i <= NT && t == 0; ++i) {
        const i32 a = tt(1, i), b = tt(2, i), c = tt(3, i);
        if (TIN_POINT_IN_TRI_EXACT(pt(IX, a), pt(IY, a), pt(IX, b), pt(IY, b), pt(IX, c), pt(IY, c),
                                   x, y, tol) != 0)
          t = i;
      }
    }
    if (t == 0) continue;  // no triangle takes it
    const i32 nt0 = NT;
    const i32 around[3] = {nb(1, t), nb(2, t), nb(3, t)};
    i32 done = 0;
    TIN_ADD_POINT_Z(PT, LD, IX, IY, IZ, tol, T, NB, NT, NTMAX, p, t, done, marker);
    if (NT < 0) {
      status = 1;
      if (keep_count) NT = nt0;
      return;
    }
    if (done == 1) mark(p) = static_cast<M>(kVertexMark);
    if (NT != nt0 && grid.ok()) {
      grid.file(t);
      for (const i32 u : around)
        if (u >= 1 && u <= nt0) grid.file(u);
      for (i32 u = nt0 + 1; u <= NT; ++u) grid.file(u);
    }
  }
  clear_marks(mark, N);
}
}  // namespace

void TIN_SPLIT_CHECKED(i32 t, i32 e, i32 k, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* touched,
                       i32& ntouched, const f64* PT, i32 LD, i32 IX, i32 IY, i32& refused) {
  const Mat<i32> tt(T, 3, kUnknownCount);
  const Mat<i32> nb(NB, 3, kUnknownCount);
  const Vec<i32> tch(touched, 4);
  refused = 0;
  tch(1) = t;
  ntouched = 1;

  // t = (A, B, C) from slot e on; the edge B-C is split at k.
  const i32 se = e;
  const i32 s1 = next_slot(se);
  const i32 s2 = next_slot(s1);
  const i32 A = tt(se, t);
  const i32 Cv = tt(s2, t);

  const i32 nt0 = NT;
  i32 tcol[3], tnb[3];
  for (i32 s = 1; s <= 3; ++s) {
    tcol[s - 1] = tt(s, t);
    tnb[s - 1] = nb(s, t);
  }
  i32 na = nb(s1, t);  // across C-A
  i32 sa = 0;
  TIN_WHICH_NEIGHBOUR(t, na, NB, sa);
  const i32 u = nb(se, t);  // across B-C
  i32 j = 0, D = 0, nd = 0, sd = 0;
  i32 ucol[3] = {0, 0, 0}, unb[3] = {0, 0, 0};
  if (u != 0) {
    TIN_WHICH_NEIGHBOUR(t, u, NB, j);
    if (j == 0) {
      // t's neighbour does not name it back: a broken table is left alone.
      refused = 1;
      return;
    }
    for (i32 s = 1; s <= 3; ++s) {
      ucol[s - 1] = tt(s, u);
      unb[s - 1] = nb(s, u);
    }
    D = tt(j, u);
    nd = nb(next_slot(next_slot(j)), u);  // across D-C
    TIN_WHICH_NEIGHBOUR(u, nd, NB, sd);
  }
  // The columns beyond the count that the split may write, kept so that an
  // undone split leaves both tables exactly as they were.
  const i32 G = nt0 + 1;
  const i32 H = nt0 + 2;
  i32 gcol[3] = {0, 0, 0}, gnb[3] = {0, 0, 0}, hcol[3] = {0, 0, 0}, hnb[3] = {0, 0, 0};
  const bool have_g = G >= 1 && G <= NTMAX;
  const bool have_h = u != 0 && H >= 1 && H <= NTMAX;
  for (i32 s = 1; s <= 3; ++s) {
    if (have_g) {
      gcol[s - 1] = tt(s, G);
      gnb[s - 1] = nb(s, G);
    }
    if (have_h) {
      hcol[s - 1] = tt(s, H);
      hnb[s - 1] = nb(s, H);
    }
  }

  auto undo = [&]() {
    NT = nt0;
    for (i32 s = 1; s <= 3; ++s) {
      tt(s, t) = tcol[s - 1];
      nb(s, t) = tnb[s - 1];
      if (u != 0) {
        tt(s, u) = ucol[s - 1];
        nb(s, u) = unb[s - 1];
      }
      if (have_g) {
        tt(s, G) = gcol[s - 1];
        nb(s, G) = gnb[s - 1];
      }
      if (have_h) {
        tt(s, H) = hcol[s - 1];
        nb(s, H) = hnb[s - 1];
      }
    }
    if (na != 0 && sa != 0) nb(sa, na) = t;
    if (nd != 0 && sd != 0) nb(sd, nd) = u;
  };
  auto refuse = [&]() {
    undo();
    refused = 1;
  };
  // A full table is reported with NT = -1, the tables left as they were.
  auto overflow = [&]() {
    undo();
    NT = -1;
  };

  // Appends triangle X = (p, q, r) as touched entry n. false when the table
  // is full or X turns over or falls flat; both tables are then as they were.
  auto append = [&](i32 X, i32 n, i32 p, i32 q, i32 r) {
    tch(n) = X;
    ntouched = n;
    if (X > NTMAX) {
      overflow();
      return false;
    }
    NT = X;
    tt(1, X) = p;
    tt(2, X) = q;
    tt(3, X) = r;
    if (TIN_TRI_AREA(PT, LD, IX, IY, T, X) >= 0.0) {
      refuse();
      return false;
    }
    return true;
  };

  // t becomes (A, B, k).
  tt(s2, t) = k;
  nb(s1, t) = G;
  if (TIN_TRI_AREA(PT, LD, IX, IY, T, t) >= 0.0) return refuse();

  if (!append(G, 2, A, k, Cv)) return;
  nb(2, G) = na;
  if (na != 0 && sa != 0) nb(sa, na) = G;
  nb(3, G) = t;
  if (u == 0) {
    nb(1, G) = 0;
    return;
  }

  nb(1, G) = H;
  if (!append(H, 3, k, D, Cv)) return;

  nb(1, H) = nd;
  if (nd != 0 && sd != 0) nb(sd, nd) = H;
  nb(3, H) = u;
  nb(2, H) = G;
  const i32 j1 = next_slot(j);
  const i32 j2 = next_slot(j1);
  nb(j2, u) = H;
  tch(4) = u;
  ntouched = 4;
  // u becomes (D, k, B).
  tt(j1, u) = k;
  if (TIN_TRI_AREA(PT, LD, IX, IY, T, u) >= 0.0) return refuse();
}

void TIN_ADD_POINT_Z(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 tol, i32* T, i32* NB, i32& NT,
                     i32 NTMAX, i32 k, i32 t, i32& done, f64 marker) {
  done = 0;
  const Mat<f64> pt(PT, LD, kUnknownCount);
  const Mat<const i32> tt(T, 3, kUnknownCount);
  const f64 x = pt(IX, k);
  const f64 y = pt(IY, k);
  const i32 a = tt(1, t);
  const i32 b = tt(2, t);
  const i32 c = tt(3, t);
  const i32 r = TIN_POINT_IN_TRI_EXACT(pt(IX, a), pt(IY, a), pt(IX, b), pt(IY, b), pt(IX, c),
                                       pt(IY, c), x, y, tol);
  if (r == 0) return;

  if (IZ > 0) {
    const f64 have = marker + kHeightMargin;
    if (pt(IZ, k) < have && pt(IZ, a) >= have && pt(IZ, b) >= have && pt(IZ, c) >= have) {
      pt(IZ, k) = PLN_TRI_PLANE_Z(pt(IX, a), pt(IY, a), pt(IZ, a), pt(IX, b), pt(IY, b), pt(IZ, b),
                                  pt(IX, c), pt(IY, c), pt(IZ, c), x, y);
    }
  }

  if (r == 7) {
    i32 three[3] = {0, 0, 0};
    TIN_SPLIT_TRIANGLE(T, NT, NB, t, k, NTMAX, three);
  } else if (r >= 4 && r <= 6) {
    i32 touched[4] = {0, 0, 0, 0};
    i32 ntouched = 0;
    i32 refused = 0;
    TIN_SPLIT_CHECKED(t, r - 3, k, T, NB, NT, NTMAX, touched, ntouched, PT, LD, IX, IY, refused);
    if (NT == -1) return;
  }
  done = 1;
}

void TIN_INSERT_TABLE_POINT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32* T, i32* NB, i32& NT,
                            i32 NTMAX, i32 k, f64 tol, f64 marker, i32& status) {
  status = 0;
  const Mat<const f64> pt(PT, LD, kUnknownCount);
  i32 code = 0;
  const i32 t = TIN_WALK_LOCATE_EXACT(PT, LD, IX, IY, T, NB, NT, pt(IX, k), pt(IY, k), code, tol);
  if (t < 1) return;
  i32 done = 0;
  TIN_ADD_POINT_Z(PT, LD, IX, IY, IZ, tol, T, NB, NT, NTMAX, k, t, done, marker);
  if (NT < 0) status = 1;
}

void TIN_ADD_LIST_POINTS_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i8* FL, i32* T,
                               i32* NB, i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status,
                               f64 tol, f64 marker, i32 mode) {
  add_list_points_plain(PT, LD, IX, IY, IZ, N, FL, T, NB, NT, NTMAX, L, count, status, tol, marker,
                        mode, false);
}

void TIN_ADD_LIST_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i8* FL, i32* T, i32* NB,
                         i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status, f64 tol,
                         f64 marker, i32 mode) {
  add_list_points(PT, LD, IX, IY, IZ, N, FL, T, NB, NT, NTMAX, L, count, status, tol, marker, mode,
                  false);
}

void TIN_ADD_LIST_POINTS_KEEP_COUNT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i8* FL, i32* T,
                                    i32* NB, i32& NT, i32 NTMAX, const i32* L, i32 count,
                                    i32& status, f64 tol, f64 marker, i32 mode) {
  add_list_points(PT, LD, IX, IY, IZ, N, FL, T, NB, NT, NTMAX, L, count, status, tol, marker, mode,
                  true);
}

void TIN_ADD_LIST_POINTS_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i32* M, i32* T, i32* NB,
                           i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status, f64 tol,
                           f64 marker, i32 mode) {
  add_list_points(PT, LD, IX, IY, IZ, N, M, T, NB, NT, NTMAX, L, count, status, tol, marker, mode,
                  false);
}

void TIN_ADD_LIST_POINTS_B_KEEP_COUNT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i32* M,
                                      i32* T, i32* NB, i32& NT, i32 NTMAX, const i32* L, i32 count,
                                      i32& status, f64 tol, f64 marker, i32 mode) {
  add_list_points(PT, LD, IX, IY, IZ, N, M, T, NB, NT, NTMAX, L, count, status, tol, marker, mode,
                  true);
}

}  // namespace tarvik
