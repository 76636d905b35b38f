// Point insertion into an existing TIN, without Delaunay swaps: a point goes
// into the triangle that holds it (split into three) or onto the edge it lies
// on (the triangles of the edge split into two each); an edge split that would
// turn a triangle over is refused. A point without height takes the height of
// its triangle's plane.
#include "tin/edit/insert_existing.hpp"

#include <cmath>
#include <cstdint>

#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {
// A height below marker + kHeightMargin counts as missing.
constexpr f64 kHeightMargin = 9.0;
// Temporary mark of a point that is a vertex of the TIN or was inserted.
constexpr i32 kVertexMark = -2;

inline i32 next_slot(i32 k) { return k == 3 ? 1 : k + 1; }

// Marks kept as i8 point flags or as an i32 array: the list insertion is the
// same for both.
template <class M>
void add_list_points(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, M* marks, i32* T, i32* NB,
                     i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status, f64 tol, f64 marker,
                     i32 mode) {
  status = 0;
  if (count <= 0) return;
  const Vec<const i32> list(L, count);
  const Vec<M> mark(marks, N);
  const Mat<f64> pt(PT, LD, kUnknownCount);

  // Points outside 1..N have no mark and are left alone.
  for (i32 h = 1; h <= count; ++h) {
    const i32 p = std::abs(list(h));
    if (p >= 1 && p <= N) mark(p) = 0;
  }
  if (NT > 0) {
    const Mat<const i32> tt(T, 3, NT);
    for (i32 t = 1; t <= NT; ++t) {
      for (i32 s = 1; s <= 3; ++s) {
        const i32 v = tt(s, t);
        if (v >= 1 && v <= N) mark(v) = static_cast<M>(kVertexMark);
      }
    }
  }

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
      i32 done = 0;
      TIN_ADD_POINT_Z(PT, LD, IX, IY, IZ, tol, T, NB, NT, NTMAX, p, i, done, marker);
      if (NT < 0) {
        status = 1;
        return;
      }
      if (done == 1) {
        mark(p) = static_cast<M>(kVertexMark);
        break;
      }
    }
  }

  for (i32 p = 1; p <= N; ++p) {
    if (mark(p) == kVertexMark) mark(p) = 0;
  }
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
  // is full or X turns over; both tables are then as they were.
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
    if (TIN_TRI_AREA(PT, LD, IX, IY, T, X) > 0.0) {
      refuse();
      return false;
    }
    return true;
  };

  // t becomes (A, B, k).
  tt(s2, t) = k;
  nb(s1, t) = G;
  if (TIN_TRI_AREA(PT, LD, IX, IY, T, t) > 0.0) return refuse();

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
  if (TIN_TRI_AREA(PT, LD, IX, IY, T, u) > 0.0) return refuse();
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

void TIN_ADD_LIST_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i8* FL, i32* T, i32* NB,
                         i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status, f64 tol,
                         f64 marker, i32 mode) {
  add_list_points(PT, LD, IX, IY, IZ, N, FL, T, NB, NT, NTMAX, L, count, status, tol, marker, mode);
}

void TIN_ADD_LIST_POINTS_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i32* M, i32* T, i32* NB,
                           i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status, f64 tol,
                           f64 marker, i32 mode) {
  add_list_points(PT, LD, IX, IY, IZ, N, M, T, NB, NT, NTMAX, L, count, status, tol, marker, mode);
}

}  // namespace tarvik
