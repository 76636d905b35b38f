// Overlapping triangles: pair test, collection, and the pass over a table.
#include "tin/edit/overlaps.hpp"

#include <cstdlib>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/query/heights.hpp"
#include "tin/query/tri_boxes.hpp"

namespace tarvik {

namespace {

// Capacity of the two triangle outlines while they are noded.
constexpr i32 kPairRingCap = 500;

// The private collection of the pass over a table.
i32 g_list[kCollectionCap];
i32 g_copies[3 * kCollectionCap];

inline i64 vnum(i32 e) { return std::llabs(static_cast<i64>(e)); }

// Collects around k over the triangles that next() hands over, in
// ascending order (0 ends them).
template <class Next>
void collect(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* T, i32 k,
             Next next, i32* L, i32* C, i32& n, i32 cap, f64 tol, i32& status) {
  status = 0;
  const Vec<i32> l(L, cap);
  n = 1;
  TIN_COPY_TRIANGLE(T, k, C, 1);
  l(1) = k;
  bool overlap = false;
  for (i32 i = next(); i != 0; i = next()) {
    i32 cls = 0, st = 0;
    TIN_OVERLAP_PAIR(PT, LD, IX, IY, IZ, N, NMAX, T, k, i, tol, cls, st);
    if (st > 0) {
      status = 1;
      return;
    }
    if (cls == 0) continue;
    if (n >= cap) {
      status = 2;
      return;
    }
    ++n;
    l(n) = i;
    TIN_COPY_TRIANGLE(T, i, C, n);
    if (cls == 2) overlap = true;
  }
  if (overlap) status = -1;
  for (i32 m = 1; m <= n; ++m) TIN_ORIENT_ONE(PT, LD, IX, IY, C, m);
}

// The verdict of a pass: -1 when some collection found an overlap, else the
// first failure of a collection (1 or 2), else 0.
struct Verdict {
  bool overlap = false;
  i32 failure = 0;
  void add(i32 status) {
    if (status == -1) overlap = true;
    if (status > 0 && failure == 0) failure = status;
  }
  i32 result() const { return overlap ? -1 : failure; }
};

}  // namespace

f64 TIN_ORIENT_ONE(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32 t) {
  const f64 a = TIN_TRI_AREA(PT, LD, IX, IY, T, t);
  if (a > 0.0) {
    const Mat<i32> tt(T, 3, kUnknownCount);
    const i32 s = tt(2, t);
    tt(2, t) = tt(3, t);
    tt(3, t) = s;
  }
  return a;
}

void TIN_COPY_TRIANGLE(const i32* T, i32 i, i32* C, i32 k) {
  const Mat<const i32> t(T, 3, kUnknownCount);
  const Mat<i32> c(C, 3, kUnknownCount);
  for (i32 s = 1; s <= 3; ++s) c(s, k) = t(s, i);
}

void TIN_OVERLAP_PAIR(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* T,
                      i32 i, i32 j, f64 tol, i32& cls, i32& status) {
  cls = 0;
  status = 0;
  const Mat<const i32> t(T, 3, kUnknownCount);
  if (i == j || t(1, i) < 0 || t(1, j) < 0) return;
  {
    const PointView<const f64> p(PT, LD, IX, IY);
    const i64 a = vnum(t(1, i)), b = vnum(t(2, i)), c = vnum(t(3, i));
    const i64 d = vnum(t(1, j)), e = vnum(t(2, j)), f = vnum(t(3, j));
    if (TRI3_BOXES_OVERLAP(p.x(a), p.y(a), p.x(b), p.y(b), p.x(c), p.y(c), p.x(d), p.y(d), p.x(e),
                           p.y(e), p.x(f), p.y(f)) == 0)
      return;
  }
  static i32 ra[kPairRingCap], rb[kPairRingCap];
  i32 na = 0, nb = 0, st = 0;
  TIN_TRIANGLE_RING(T, i, ra, na);
  TIN_TRIANGLE_RING(T, j, rb, nb);
  OVL_NODE_WITH_TABLE(PT, LD, IX, IY, IZ, N, NMAX, ra, na, kPairRingCap, rb, nb, kPairRingCap, st,
                      tol);
  if (st != 0) {
    status = 1;
    return;
  }
  if (na == 4 && nb == 4) {
    const PointView<const f64> p(PT, LD, IX, IY);
    const f64 cbx = (p.x(vnum(rb[0])) + p.x(vnum(rb[1])) + p.x(vnum(rb[2]))) / 3.0;
    const f64 cby = (p.y(vnum(rb[0])) + p.y(vnum(rb[1])) + p.y(vnum(rb[2]))) / 3.0;
    const f64 cax = (p.x(vnum(ra[0])) + p.x(vnum(ra[1])) + p.x(vnum(ra[2]))) / 3.0;
    const f64 cay = (p.y(vnum(ra[0])) + p.y(vnum(ra[1])) + p.y(vnum(ra[2]))) / 3.0;
    const i32 J = PIP_RING(ra, 1, na, PT, LD, IX, IY, cbx, cby, tol) +
                  PIP_RING(rb, 1, nb, PT, LD, IX, IY, cax, cay, tol);
    if (J == 0) {
      for (i32 u = 0; u < 3; ++u)
        for (i32 w = 0; w < 3; ++w)
          if (ra[u] == rb[w]) cls = 1;
      return;
    }
  }
  cls = 2;
}

void TIN_OVERLAPS_OF(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* T, i32 k,
                     i32 first, i32 NT, i32* L, i32* C, i32& n, i32 cap, f64 tol, i32& status) {
  i32 i = first - 1;
  collect(
      PT, LD, IX, IY, IZ, N, NMAX, T, k, [&]() { return ++i <= NT ? i : 0; }, L, C, n, cap, tol,
      status);
}

void TIN_OVERLAPS_OF_CANDIDATES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                                const i32* T, i32 k, const i32* cand, i32 m, i32* L, i32* C,
                                i32& n, i32 cap, f64 tol, i32& status) {
  i32 pos = 0;
  collect(
      PT, LD, IX, IY, IZ, N, NMAX, T, k, [&]() { return pos < m ? cand[pos++] : 0; }, L, C, n, cap,
      tol, status);
}

i32 TIN_FIX_OVERLAPS_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                           i32 NT, i32 spare, f64 tol) {
  (void)spare;
  const Mat<i32> t(T, 3, NT > 0 ? NT : 0);
  Verdict verdict;
  for (i32 k = 1; k <= NT; ++k) {
    if (t(1, k) < 0) continue;
    TIN_ORIENT_ONE(PT, LD, IX, IY, T, k);
    // Every pair is met from both sides: the last triangle needs no
    // collection of its own.
    if (k == NT) break;
    i32 n = 0, status = 0;
    TIN_OVERLAPS_OF(PT, LD, IX, IY, IZ, N, NMAX, T, k, 1, NT, g_list, g_copies, n, kCollectionCap,
                    tol, status);
    verdict.add(status);
  }
  return verdict.result();
}

i32 TIN_FIX_OVERLAPS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32 NT,
                     i32 spare, f64 tol) {
  (void)spare;
  // The pair test starts with the boxes (marked triangles are apart), and
  // turning a triangle or adding crossing points moves no box: the grid,
  // built once, hands over the triangles that can pass it, in table order.
  TriBoxGrid grid;
  if (NT < 2 || !grid.build(PT, LD, IX, IY, T, NT, true))
    return TIN_FIX_OVERLAPS_plain(PT, LD, IX, IY, IZ, N, NMAX, T, NT, spare, tol);
  const Mat<i32> t(T, 3, NT);
  Verdict verdict;
  for (i32 k = 1; k <= NT; ++k) {
    if (t(1, k) < 0) continue;
    TIN_ORIENT_ONE(PT, LD, IX, IY, T, k);
    if (k == NT) break;
    const i32 m = grid.candidates(k, 1, NT);
    const i32* c = grid.list();
    i32 pos = 0;
    i32 n = 0, status = 0;
    collect(
        PT, LD, IX, IY, IZ, N, NMAX, T, k, [&]() { return pos < m ? c[pos++] : 0; }, g_list,
        g_copies, n, kCollectionCap, tol, status);
    verdict.add(status);
  }
  return verdict.result();
}

}  // namespace tarvik
