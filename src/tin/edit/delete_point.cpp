// Deleting one point from a TIN and its point table.
//
// The outline of the star, its check and its triangulation use only a copy
// of the star, so they run before anything is changed: the TIN is edited
// only when the hole can be filled (or has no area), and a failure leaves
// every table as it was.
#include "tin/edit/delete_point.hpp"

#include <cstdlib>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/query/links.hpp"

namespace tarvik {

namespace {

// Tolerance of the self-touch check of the hole, and of its triangulation.
constexpr f64 kHoleCheckTol = f32(0.00001f);
constexpr f64 kHoleFillTol = f32(0.0001f);
// Crossing lists of the edge forcing inside the hole.
constexpr i32 kForceCap = 500;

// Private work of the deletion.
i32 g_star[kStarCap];
i32 g_copy[3 * kStarCap], g_copy_nb[3 * kStarCap];
i32 g_ring[kStarCap + 1], g_ring_pairs[2 * kStarCap];
i32 g_fill[3 * kHoleTriCap];
// Work of the hole triangulation: local points (two rows, the frame corners
// after them), their flags and global numbers, the local ring, the
// triangles and the edge forcing's lists.
f64 g_lp[2 * (kStarCap + 5)];
i8 g_lfl[kStarCap + 5];
i32 g_map[kStarCap + 5];
i32 g_lr[kStarCap + 1];
i32 g_ls[3 * kHoleTriCap], g_lnb[3 * kHoleTriCap];
i32 g_fpairs[2 * kForceCap], g_ftris[kForceCap + 1];
i32 g_w1[3 * 500], g_w2[3 * 500], g_w3[500];

inline i32 renamed(i32 e, i32 from, i32 to) {
  if (e == from) return to;
  if (e == -from) return -to;
  return e;
}

// True when the directed edge a -> b is an edge of one of S(1..ns).
bool has_edge(const i32* S, i32 ns, i32 a, i32 b) {
  const Mat<const i32> s(S, 3, ns);
  for (i32 t = 1; t <= ns; ++t)
    for (i32 k = 1; k <= 3; ++k)
      if (s(k, t) == a && s(k % 3 + 1, t) == b) return true;
  return false;
}

}  // namespace

void TIN_COLLAPSE_MOVES(i32* MOVES, i32 NMOVES) {
  if (NMOVES <= 0) return;
  const Mat<i32> m(MOVES, 2, NMOVES);
  for (i32 i = 1; i <= NMOVES; ++i) {
    const i32 a = m(2, i);
    if (a == 0) continue;
    i32 b = m(1, i), c = i;
    if (a == b) {
      m(2, i) = 0;
      continue;
    }
    for (i32 j = i + 1; j <= NMOVES; ++j) {
      if (m(2, j) != b) continue;
      // The triangle that lay in slot b moved on into slot m(1, j).
      m(2, c) = 0;
      m(2, j) = a;
      c = j;
      b = m(1, j);
    }
  }
}

void TIN_DELETE_STAR(i32* T, i32& NT, i32* NB, i32* list, i32 count, i32* MOVES, i32& NMOVES) {
  NMOVES = 0;
  if (count <= 0) return;
  LST_SORT_ROWS_DESC(list, 1, 1, count, 1, 1, 1);
  const Vec<const i32> l(list, count);
  const Mat<i32> m(MOVES, 2, count);
  for (i32 i = 1; i <= count; ++i) {
    const i32 t = l(i);
    m(1, i) = t;
    TIN_DELETE_TRIANGLE(T, NT, NB, t);
    // The former last triangle, NT + 1 now, lies in slot t unless t was it.
    m(2, i) = t == NT + 1 ? 0 : NT + 1;
  }
  NMOVES = count;
  TIN_COLLAPSE_MOVES(MOVES, NMOVES);
}

i32 TIN_CHECK_HOLE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R, i32 n, f64 tol) {
  if (n < 2) return 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<const i32> r(R, n);
  for (i32 i = 1; i <= n - 1; ++i) {
    const i32 a = r(i), b = r(i + 1);
    if (a <= 0 || b <= 0) continue;
    f64 k1 = 0.0, b1 = 0.0;
    PLN_LINE_KB(p.x(a), p.y(a), p.x(b), p.y(b), k1, b1);
    for (i32 j = i + 1; j <= n - 1; ++j) {
      const i32 c = r(j), d = r(j + 1);
      if (c <= 0 || d <= 0 || c == a || c == b || d == a || d == b) continue;
      const auto same = [&](i32 u, i32 w) {
        return PLN_SAME_POINT(p.x(u), p.y(u), p.x(w), p.y(w), tol, tol) != 0;
      };
      if (same(c, a) || same(c, b) || same(d, a) || same(d, b)) return 1;
      f64 k2 = 0.0, b2 = 0.0, x = 0.0, y = 0.0;
      PLN_LINE_KB(p.x(c), p.y(c), p.x(d), p.y(d), k2, b2);
      i32 code = 0, count = 0, pieces[8] = {};
      OVL_SEG_RELATION(p.x(a), p.y(a), p.x(b), p.y(b), k1, b1, p.x(c), p.y(c), p.x(d), p.y(d), k2,
                       b2, tol, code, x, y, count, pieces);
      if (code > 0) return 1;
    }
  }
  return 0;
}

i32 TIN_FILL_HOLE_CDT(f64* LP, i32 LD, i32 IX, i32 IY, i32& n, f64 tol, i32* S, i32* NBS, i32& NS,
                      i32 NSMAX, const i32* LR, i32 m) {
  for (i32 i = 0; i < n + 4; ++i) g_lfl[i] = 0;
  NS = 0;
  TIN_BUILD_GRID(LP, LD, IX, IY, n, g_lfl, tol, 1, 1, S, NBS, NS, NSMAX);
  if (NS < 0) {
    n -= 4;
    return 1;
  }
  i32 status = 0;
  TIN_FORCE_SEGS_BY_CAVITY(S, NBS, NS, LP, LD, IX, IY, LR, m, g_fpairs, g_ftris, kForceCap, status,
                           g_w1, g_w2, g_w3);
  n -= 4;
  if (status > 0) return status;
  PIP_DROP_TRIS_OUTSIDE(LP, LD, IX, IY, S, NBS, NS, LR, m);
  return 0;
}

void TIN_FILL_HOLE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R, i32 n, i32* S, i32& NS,
                   i32& flag) {
  NS = 0;
  flag = 1;
  if (n < 1 || n > kStarCap + 1) return;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<const i32> r(R, n);
  // Local numbers in order of first appearance; a repeated point keeps its
  // first number, a separator stays 0.
  i32 nloc = 0;
  for (i32 i = 1; i <= n; ++i) {
    const i32 e = r(i);
    if (e <= 0) {
      g_lr[i - 1] = 0;
      continue;
    }
    i32 k = 0;
    for (i32 q = 1; q <= nloc && k == 0; ++q)
      if (g_map[q - 1] == e) k = q;
    if (k == 0) {
      if (nloc >= kStarCap) return;
      k = ++nloc;
      g_map[k - 1] = e;
      g_lp[2 * (k - 1)] = p.x(e);
      g_lp[2 * (k - 1) + 1] = p.y(e);
    }
    g_lr[i - 1] = k;
  }
  i32 nl = nloc;
  flag = TIN_FILL_HOLE_CDT(g_lp, 2, 1, 2, nl, kHoleFillTol, g_ls, g_lnb, NS, kHoleTriCap, g_lr, n);
  if (flag != 0) {
    NS = 0;
    return;
  }
  // The edge forcing leaves out a segment it cannot force: the fill counts
  // only when every ring segment became an edge, in the ring's direction,
  // and no frame corner is left in it.
  const Mat<const i32> ls(g_ls, 3, NS > 0 ? NS : 0);
  for (i32 t = 1; t <= NS; ++t)
    for (i32 k = 1; k <= 3; ++k)
      if (ls(k, t) < 1 || ls(k, t) > nloc) flag = 1;
  for (i32 i = 1; i < n && flag == 0; ++i) {
    const i32 a = g_lr[i - 1], b = g_lr[i];
    if (a > 0 && b > 0 && a != b && !has_edge(g_ls, NS, a, b)) flag = 1;
  }
  if (flag != 0) {
    NS = 0;
    return;
  }
  const Mat<i32> s(S, 3, NS);
  for (i32 t = 1; t <= NS; ++t)
    for (i32 k = 1; k <= 3; ++k) s(k, t) = g_map[ls(k, t) - 1];
}

void TIN_LINK_LAST_TRIANGLE(i32* T, i32 NT, i32* NB) {
  const Mat<const i32> t(T, 3, NT);
  const Mat<i32> nb(NB, 3, NT);
  for (i32 k = 1; k <= 3; ++k) nb(k, NT) = 0;
  for (i32 j = 1; j <= NT; ++j) {
    if (t(1, j) < 0) continue;
    for (i32 k = 1; k <= 3; ++k) {
      if (nb(k, j) > 0) continue;
      i32 which = 0, u = 0;
      TIN_FIND_EDGE(t(k % 3 + 1, j), t((k + 1) % 3 + 1, j), T, NT, NT, which, u);
      if (u == 0) continue;
      nb(k, j) = NT;
      nb(which, NT) = j;
    }
  }
}

void TIN_ADD_TRIANGLE_LINKED(i32* T, i32& NT, i32* NB, i32 a, i32 b, i32 c) {
  NT = NT + 1;
  const Mat<i32> t(T, 3, NT);
  t(1, NT) = a;
  t(2, NT) = b;
  t(3, NT) = c;
  TIN_LINK_LAST_TRIANGLE(T, NT, NB);
}

i32 TIN_DELETE_POINT(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32* T, i32* NB, i32& NT, i32 v,
                     i32* OLD, i32& NOLD, i32* NEW, i32& NNEW, i32* MOVES, i32& NMOVES) {
  NOLD = NNEW = NMOVES = 0;
  // The star.
  i32 count = 0;
  if (TIN_TRIS_OF_VERTEX(T, NT, v, g_star, count, kStarCap) != 0) return 2;
  if (count == 0) return 1;
  const Mat<const i32> t(T, 3, NT);
  const Mat<i32> copy(g_copy, 3, count);
  for (i32 i = 1; i <= count; ++i)
    for (i32 k = 1; k <= 3; ++k) copy(k, i) = t(k, g_star[i - 1]);

  // The outline of the star without v: the polygon of its neighbours, closed
  // by the chord between its outline neighbours when v lies on the outline.
  TIN_BUILD_NEIGHBOURS(g_copy, count, g_copy_nb);
  i32 nr = 0;
  if (TIN_BOUNDARY_RINGS(g_copy, count, g_copy_nb, g_ring, nr, kStarCap, g_ring_pairs) != 0)
    return 2;
  const i32 count_before_removal = nr;
  i32 kept = 0;
  for (i32 i = 0; i < nr; ++i)
    if (g_ring[i] != v) g_ring[kept++] = g_ring[i];
  nr = kept;
  if (nr > 0 && g_ring[0] != g_ring[nr - 1]) g_ring[nr++] = g_ring[0];

  // The fill, decided before anything changes. A clockwise ring that is
  // simple enough is triangulated. When v lies on the outline, a ring that
  // is not clockwise or touches itself is left open: the star's area goes
  // with v (for a ring of no area, nothing else was there). Inside the TIN
  // such a ring would leave a hole: refused like a failed fill.
  const bool on_outline = kept != count_before_removal;
  i32 ns = 0;
  const f64 area = RING_AREA(PT, LD, IX, IY, g_ring, 1, nr);
  if (TIN_CHECK_HOLE(PT, LD, IX, IY, g_ring, nr, kHoleCheckTol) == 0 && area < 0.0) {
    i32 flag = 0;
    TIN_FILL_HOLE(PT, LD, IX, IY, g_ring, nr, g_fill, ns, flag);
    if (flag != 0) return 1;
    // T and NB have no capacity argument: they hold the NT columns they came
    // with. A star that touches itself only at v (a caller removed triangles
    // between its fans) can leave a ring whose fill has more triangles than
    // the star, which would be appended past the caller's tables: refused.
    if (ns > count) return 1;
  } else if (!on_outline) {
    return 1;
  }

  // From here on the deletion succeeds.
  const Mat<i32> old(OLD, 3, count);
  for (i32 i = 1; i <= count; ++i)
    for (i32 k = 1; k <= 3; ++k) old(k, i) = copy(k, i);
  NOLD = count;
  TIN_DELETE_STAR(T, NT, NB, g_star, count, MOVES, NMOVES);
  const Mat<const i32> fill(g_fill, 3, ns > 0 ? ns : 0);
  const Mat<i32> nw(NEW, 3, ns > 0 ? ns : 0);
  for (i32 i = 1; i <= ns; ++i) {
    for (i32 k = 1; k <= 3; ++k) nw(k, i) = fill(k, i);
    TIN_ADD_TRIANGLE_LINKED(T, NT, NB, fill(1, i), fill(2, i), fill(3, i));
  }
  NNEW = ns;

  // The last point takes the number v.
  const i32 L = N;
  if (v != L) {
    const Mat<f64> pt(PT, LD, kUnknownCount);
    for (i32 r = 1; r <= LD; ++r) {
      const f64 s = pt(r, v);
      pt(r, v) = pt(r, L);
      pt(r, L) = s;
    }
    const Mat<i32> tt(T, 3, NT);
    for (i32 j = 1; j <= NT; ++j)
      for (i32 k = 1; k <= 3; ++k) tt(k, j) = renamed(tt(k, j), L, v);
    // OLD names the deleted point by L, the column where its data now lie.
    for (i32 i = 1; i <= NOLD; ++i)
      for (i32 k = 1; k <= 3; ++k) {
        if (old(k, i) == L) {
          old(k, i) = v;
        } else if (old(k, i) == v) {
          old(k, i) = L;
        }
      }
    for (i32 i = 1; i <= NNEW; ++i)
      for (i32 k = 1; k <= 3; ++k) nw(k, i) = renamed(nw(k, i), L, v);
  }
  N = L - 1;
  return 0;
}

}  // namespace tarvik
