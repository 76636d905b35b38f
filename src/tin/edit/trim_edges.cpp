// Trimming long edges: the thin triangles that close the concavities of a
// point cloud along its border are removed by an edge length limit.
#include "tin/edit/trim_edges.hpp"

#include <cstdint>
#include <cstdlib>

#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Edge k of triangle t (from slot k+1 to slot k+2) longer than L; vertex
// numbers are read by absolute value, so a marked first entry still counts.
inline bool edge_long(const Mat<const f64>& P, i32 IX, i32 IY, const Mat<i32>& t3, i32 t, i32 a,
                      i32 b, f64 L2) {
  const i32 u = std::abs(t3(a, t)), v = std::abs(t3(b, t));
  return L2 < PLN_DIST2(P(IX, u), P(IY, u), P(IX, v), P(IY, v));
}

}  // namespace

i32 TIN_TRIM_BORDER_PASS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32& NT, f64 L) {
  if (NT < 1) return 0;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<i32> t3(T, 3, NT);
  const Mat<const i32> nb(NB, 3, NT);
  const f64 L2 = L * L;
  i32 t = 1;
  while (t <= NT) {
    bool deleted = false;
    for (i32 k = 1; k <= 3 && !deleted; ++k) {
      if (nb(k, t) >= 1) continue;
      const i32 a = k == 3 ? 1 : k + 1;
      const i32 b = a == 3 ? 1 : a + 1;
      if (!edge_long(P, IX, IY, t3, t, a, b, L2)) continue;
      TIN_DELETE_TRIANGLE(T, NT, NB, t);
      deleted = true;
    }
    if (!deleted) ++t;
  }
  return 0;
}

i32 TIN_TRIM_ALL_LONG(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32& NT, f64 L,
                      i32* BND, i32& NBND, i32 BNDMAX, i32* PW) {
  if (NT >= 1) {
    const Mat<const f64> P(PT, LD, kUnknownCount);
    const Mat<i32> t3(T, 3, NT);
    const Mat<const i32> nb(NB, 3, NT);
    const f64 L2 = L * L;
    // Sides slot 1 -> 2, 2 -> 3, 3 -> 1 and the edge (opposite slot) each is.
    constexpr i32 kFrom[3] = {1, 2, 3}, kTo[3] = {2, 3, 1}, kEdge[3] = {3, 1, 2};
    for (i32 t = 1; t <= NT; ++t) {
      if (t3(1, t) < 0) continue;
      for (i32 s = 0; s < 3; ++s) {
        if (!edge_long(P, IX, IY, t3, t, kFrom[s], kTo[s], L2)) continue;
        t3(1, t) = -t3(1, t);
        const i32 u = nb(kEdge[s], t);
        if (u >= 1 && u <= NT && t3(1, u) > 0) t3(1, u) = -t3(1, u);
        break;
      }
    }
    i32 i = 1;
    while (i <= NT) {
      if (t3(1, i) < 0)
        TIN_DELETE_TRIANGLE(T, NT, NB, i);
      else
        ++i;
    }
  }
  return TIN_BOUNDARY_PARTS(T, NB, NT, BND, NBND, BNDMAX, PW);
}

i32 TIN_TRIM_LONG_EDGES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32& NT, f64 L,
                        i32* BND, i32& NBND, i32 BNDMAX, i32* PW, i32 MODE) {
  if (MODE == 0) return 0;
  if (MODE == 1) return TIN_TRIM_ALL_LONG(PT, LD, IX, IY, T, NB, NT, L, BND, NBND, BNDMAX, PW);
  const i32 n = NT;
  for (i32 pass = 0; pass < n; ++pass) {
    const i32 before = NT;
    TIN_TRIM_BORDER_PASS(PT, LD, IX, IY, T, NB, NT, L);
    if (NT == before) break;
  }
  return TIN_BOUNDARY_PARTS(T, NB, NT, BND, NBND, BNDMAX, PW);
}

}  // namespace tarvik
