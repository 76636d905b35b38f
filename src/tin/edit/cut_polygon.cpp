// Cutting and merging a TIN along a polygon: the polygon's segments become
// edges of the TIN, so that the triangles on either side can be selected.
#include "tin/edit/cut_polygon.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/edit/insert_existing.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Pieces one TIN edge may be cut into.
constexpr i32 kPieceCap = 1000;
// The height mode that nodes the TIN's edges without a height rule.
constexpr i32 kNoHeightRule = 4;

i32 g_pieces[kPieceCap];

inline i32 absv(i32 v) { return v < 0 ? -v : v; }

void make_positive(i32* L, i32 n) {
  if (n <= 0) return;
  const Vec<i32> l(L, n);
  for (i32 i = 1; i <= n; ++i) l(i) = absv(l(i));
}

// Room for one mark per point 1..N in the work array of 2 capWT entries.
inline bool marks_fit(i32 capWT, i32 N) { return 2 * static_cast<i64>(capWT) >= N; }

}  // namespace

i32 TIN_DROP_DEGENERATE(i32* T, i32& NT) {
  if (NT <= 0) return 0;
  const Mat<i32> t3(T, 3, NT);
  i32 removed = 0;
  for (i32 i = 1; i <= NT; ++i) {
    while (i <= NT && (t3(1, i) == t3(2, i) || t3(2, i) == t3(3, i) || t3(3, i) == t3(1, i))) {
      for (i32 k = 1; k <= 3; ++k) t3(k, i) = t3(k, NT);
      --NT;
      removed = 1;
    }
  }
  return removed;
}

void TIN_NODE_ONE_EDGE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* B, i32& nB,
                       i32 capB, i32* pairs, i32 i, i32& ne, i32 cap, i32 m, f64 tol, i32& status) {
  status = 0;
  const Mat<i32> pr(pairs, 2, cap);
  const i32 a = pr(1, i), b = pr(2, i);
  if (a == b) return;
  g_pieces[0] = a;
  g_pieces[1] = b;
  i32 count = 2;
  if (m == kNoHeightRule) {
    OVL_NODE_LISTS_B(PT, LD, IX, IY, IZ, N, NMAX, B, nB, capB, g_pieces, count, kPieceCap, status,
                     tol);
  } else {
    OVL_NODE_TWO(PT, LD, IX, IY, IZ, N, NMAX, B, nB, capB, g_pieces, count, kPieceCap, tol, m,
                 status);
  }
  if (status == 2) status = 4;
  if (status != 0) return;
  if (static_cast<i64>(cap) < static_cast<i64>(count) + ne - 1) {
    status = 2;
    return;
  }
  pr(1, i) = g_pieces[0];
  pr(2, i) = g_pieces[1];
  for (i32 k = 2; k <= count - 1; ++k) {
    ++ne;
    pr(1, ne) = g_pieces[k - 1];
    pr(2, ne) = g_pieces[k];
  }
}

void TIN_NODE_EDGES_WITH_LIST(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* B,
                              i32& nB, i32 capB, i32* pairs, i32& ne, i32 cap, i32 m, f64 tol,
                              i32& status) {
  status = 0;
  if (ne <= 0) return;
  // An edge is examined again only after its pieces were appended, and the
  // list holds at most cap pairs, so the loop ends.
  i32 i = 1;
  while (i <= ne) {
    const i32 before = ne;
    TIN_NODE_ONE_EDGE(PT, LD, IX, IY, IZ, N, NMAX, B, nB, capB, pairs, i, ne, cap, m, tol, status);
    if (status != 0) return;
    if (ne == before) ++i;
  }
}

void TIN_EMBED_BREAKLINES_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                            i32* NB, i32& NT, i32 NTMAX, i32* A, i32& nA, i32 capA, i32* WT,
                            i32 capWT, i32* B, i32& nB, i32 capB, i32 m, f64 tol, i32& status) {
  f64 xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
  TIN_BBOX(PT, LD, IX, IY, B, nB, xmin, ymin, xmax, ymax);
  i32 ne = 0;
  if (TIN_TRIS_IN_BBOX(PT, LD, IX, IY, xmin, ymin, xmax, ymax, T, NT, WT, ne, capWT) != 0) {
    status = 3;
    return;
  }
  if (ne > 0) {
    i32 st = 0;
    TIN_NODE_EDGES_WITH_LIST(PT, LD, IX, IY, IZ, N, NMAX, B, nB, capB, WT, ne, capWT, m, tol, st);
    if (st != 0) {
      status = st == 1 ? 2 : st == 3 ? 1 : 3;
      return;
    }
    LST_DROP_REPEATS(B, nB);
    TIN_BUILD_NEIGHBOURS(T, NT, NB);
    // The work array becomes one mark per point.
    if (!marks_fit(capWT, N)) {
      status = 3;
      return;
    }
    TIN_ADD_LIST_POINTS_B_KEEP_COUNT(PT, LD, IX, IY, IZ, N, WT, T, NB, NT, NTMAX, B, nB, st, tol,
                                     kNoValue, m);
    if (st != 0) {
      status = 4;
      return;
    }
    TIN_DROP_DEGENERATE(T, NT);
    TIN_BUILD_NEIGHBOURS(T, NT, NB);
    // The outline's pair work is the work array too: its capacity bounds it.
    if (TIN_BOUNDARY_RINGS(T, NT, NB, A, nA, std::min(capA, capWT), WT) != 0) {
      status = 5;
      return;
    }
    TIN_FORCE_SEGS_INSIDE(T, NT, A, nA, PT, LD, IX, IY, B, nB, tol, st);
    if (st != 0) {
      status = 3;
      return;
    }
  }
  make_positive(B, nB);
}

i32 TIN_CUT_BY_POLYGON(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                       i32& NT, i32 NTMAX, i32* A, i32& nA, i32 capA, i32* B, i32& nB, i32 capB,
                       i32* WT, i32 capWT, f64 tol, i32 mode) {
  const i32 m = mode < 0 ? -mode : mode;
  i32 status = 0;
  OVL_NODE_TWO(PT, LD, IX, IY, IZ, N, NMAX, A, nA, capA, B, nB, capB, tol, m, status);
  if (status != 0) return status;
  if (mode > 0) {
    TIN_EMBED_BREAKLINES_B(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, A, nA, capA, WT, capWT, B,
                           nB, capB, m, tol, status);
    return status;
  }
  if (mode == 0) return 0;
  const i32 r = OVL_NODE_POINTS(B, nB, capB, PT, LD, IX, IY, IZ, N, tol, m);
  if (r != 0) return r;
  if (!marks_fit(capWT, N)) return 1;
  TIN_ADD_LIST_POINTS_B_KEEP_COUNT(PT, LD, IX, IY, IZ, N, WT, T, NB, NT, NTMAX, B, nB, status, tol,
                                   kNoValue, m);
  if (status != 0) return status;
  TIN_FORCE_SEGS_INSIDE(T, NT, A, nA, PT, LD, IX, IY, B, nB, tol, status);
  // The marks of the forcing come off again, as in the merge way.
  make_positive(B, nB);
  return status;
}

}  // namespace tarvik
