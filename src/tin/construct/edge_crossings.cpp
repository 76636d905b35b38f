// The triangles and edges that a segment between two vertices crosses, in
// order from its start: by scans of the triangle table with the tolerant
// segment meet, or by a walk through the neighbour links with the straddle
// test; and the cavity forcing of a polyline built on the second.
#include <cstdint>
#include <cstdlib>

#include "planar/planar.hpp"
#include "tin/construct/crossing_walk.hpp"
#include "tin/construct/edge_crossings.hpp"
#include "tin/construct/force_edges.hpp"
#include "tin/query/links.hpp"
#include "tin/slots.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

using detail::Segment;
using detail::slot_of;

constexpr i32 kStarCap = 500;  // triangles around one vertex
constexpr f64 kRingTolFloor = f32(0.0001f);

i32 g_star[kStarCap];
i32 g_other[kStarCap];  // the star triangles of the search past the start
i32 g_two[kStarCap];
i32 g_star_b[kStarCap];
i32 g_fans[kStarCap];

// A triangle of list(1..n) with the edge p-q in either direction.
bool has_edge(const Mat<const i32>& t3, const i32* list, i32 n, i32 p, i32 q) {
  for (i32 i = 0; i < n; ++i) {
    const i32 t = list[i];
    if (slot_of(t3, t, p) != 0 && slot_of(t3, t, q) != 0) return true;
  }
  return false;
}

// The triangle s across the edge L-K and its slot u opposite that edge,
// found among the triangles of L and K by a scan of the table: the step of
// the walks that keep no links.
i32 across_by_scan(const i32* T, i32 NT, i32 L, i32 K, i32& s, i32& u) {
  i32 n2 = 0;
  TIN_TRIS_OF_TWO_VERTICES(T, NT, L, K, g_two, n2, kStarCap);
  TIN_FIND_EDGE_IN(L, K, T, g_two, n2, s, u);
  return 0;
}

}  // namespace

i32 TIN_TRIS_OF_TWO_VERTICES(const i32* T, i32 NT, i32 a, i32 b, i32* list, i32& count, i32 cap) {
  count = 0;
  if (NT <= 0) return 0;
  const Mat<const i32> t3(T, 3, NT);
  const Vec<i32> lst(list, cap > 0 ? cap : 0);
  for (i32 t = 1; t <= NT; ++t) {
    const i32 x = t3(1, t), y = t3(2, t), z = t3(3, t);
    if (x != a && y != a && z != a && x != b && y != b && z != b) continue;
    if (count >= cap) return -1;
    bool repeat = false;
    for (i32 i = 1; i <= count && !repeat; ++i) {
      const i32 u = lst(i);
      const i32 ux = t3(1, u), uy = t3(2, u), uz = t3(3, u);
      // The same three vertices, in any slots.
      repeat = (x == ux || x == uy || x == uz) && (y == ux || y == uy || y == uz) &&
               (z == ux || z == uy || z == uz) && (ux == x || ux == y || ux == z) &&
               (uy == x || uy == y || uy == z) && (uz == x || uz == y || uz == z);
    }
    if (!repeat) lst(++count) = t;
  }
  return 0;
}

i32 TIN_FANS_OF_EDGE(const i32* T, const i32* NB, i32 NT, i32 a, i32 b, i32* list, i32& count,
                     i32 cap) {
  count = 0;
  if (NT <= 0) return 0;
  const Mat<const i32> t3(T, 3, NT);
  i32 ta = 0, ka = 0, tb = 0, kb = 0;
  for (i32 t = 1; t <= NT && (ta == 0 || tb == 0); ++t) {
    for (i32 k = 1; k <= 3; ++k) {
      if (ta == 0 && t3(k, t) == a) {
        ta = t;
        ka = k;
      }
      if (tb == 0 && t3(k, t) == b) {
        tb = t;
        kb = k;
      }
    }
  }
  if (ta == 0 || tb == 0) return 0;
  if (TIN_FAN_WALK(T, NB, ta, ka, list, count, cap) == -1) return -1;
  return TIN_FAN_BOTH_WAYS(T, NB, tb, kb, list, count, cap);
}

void TIN_EDGE_CROSSINGS(const i32* T, i32 NT, i32 p, i32 q, const f64* PT, i32 LD, i32 IX, i32 IY,
                        i32* pairs, i32& np, i32* tris, i32& ntris, i32 cap, i32& status, f64 tol) {
  status = 0;
  np = 0;
  ntris = 0;
  // 1. The star of p.
  i32 ns = 0;
  if (TIN_TRIS_OF_VERTEX(T, NT, p, g_star, ns, kStarCap) != 0) {
    status = 3;
    return;
  }
  if (ns == 0) {
    status = 2;
    return;
  }
  const Mat<const i32> t3(T, 3, NT);
  // 2. Already an edge.
  if (has_edge(t3, g_star, ns, p, q)) return;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<i32> pr(pairs, 2, cap > 0 ? cap : 0);
  const Vec<i32> tl(tris, static_cast<i64>(cap > 0 ? cap : 0) + 1);
  const Segment seg(P, IX, IY, p, q, tol);
  // 3. The star triangle whose opposite edge the segment meets; 4, 5. across
  // each crossed edge to the triangle beyond, until q.
  const auto meets = [&](i32 u, i32 v) { return seg.meets(u, v); };
  const auto across = [&](i32 L, i32 K, i32& s, i32& u) {
    return across_by_scan(T, NT, L, K, s, u);
  };
  detail::walk_crossings(t3, NT, p, q, g_star, ns, meets, across, pr, tl, cap, np, ntris, status);
}

void TIN_EDGE_CROSSINGS_PAST_START(const i32* T, i32 NT, i32 p, i32 q, const f64* PT, i32 LD,
                                   i32 IX, i32 IY, i32* pairs, i32& np, i32* tris, i32& ntris,
                                   i32 cap, i32& status, f64 tol) {
  status = 4;
  np = 0;
  ntris = 0;
  i32 ns = 0;
  if (TIN_TRIS_OF_VERTEX(T, NT, p, g_star, ns, kStarCap) != 0 || ns == 0) return;
  const Mat<const i32> t3(T, 3, NT);
  if (has_edge(t3, g_star, ns, p, q)) return;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Segment seg(P, IX, IY, p, q, tol);
  // The star triangles in the star's order whose opposite edge p-q crosses
  // or ends on (not those it meets only by p lying within tol of them).
  i32 nother = 0;
  for (i32 i = 0; i < ns; ++i) {
    const i32 c = g_star[i];
    const i32 j = slot_of(t3, c, p);
    if (j == 0) continue;
    const i32 code = seg.meet_code(t3(detail::slot_next(j), c), t3(detail::slot_prev(j), c));
    if (code == 2 || code == 10) g_other[nother++] = c;
  }
  if (nother == 0) return;
  const Mat<i32> pr(pairs, 2, cap > 0 ? cap : 0);
  const Vec<i32> tl(tris, static_cast<i64>(cap > 0 ? cap : 0) + 1);
  const auto meets = [&](i32 u, i32 v) { return seg.meets(u, v); };
  const auto across = [&](i32 L, i32 K, i32& s, i32& u) {
    return across_by_scan(T, NT, L, K, s, u);
  };
  status = 0;
  detail::walk_crossings(t3, NT, p, q, g_other, nother, meets, across, pr, tl, cap, np, ntris,
                         status);
}

void TIN_EDGE_CROSSINGS_B(const i32* T, const i32* NB, i32 NT, i32 p, i32 q, const f64* PT, i32 LD,
                          i32 IX, i32 IY, i32* pairs, i32& np, i32* tris, i32& ntris, i32 cap,
                          i32& status) {
  status = 0;
  np = 0;
  ntris = 0;
  i32 ns = 0;
  if (TIN_STAR_OF_VERTEX(T, NB, NT, p, g_star_b, ns, kStarCap) == -1) {
    status = 3;
    return;
  }
  if (ns == 0) {
    status = 2;
    return;
  }
  const Mat<const i32> t3(T, 3, NT);
  if (has_edge(t3, g_star_b, ns, p, q)) return;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<i32> pr(pairs, 2, cap > 0 ? cap : 0);
  const Vec<i32> tl(tris, static_cast<i64>(cap > 0 ? cap : 0) + 1);
  const Segment seg(P, IX, IY, p, q, 0.0);
  const auto straddles = [&](i32 u, i32 v) { return seg.straddles(u, v); };
  const auto across = [&](i32 L, i32 K, i32& s, i32& u) {
    i32 nf = 0;
    if (TIN_FANS_OF_EDGE(T, NB, NT, L, K, g_fans, nf, kStarCap) == -1) return 3;
    TIN_FIND_EDGE_IN(L, K, T, g_fans, nf, s, u);
    return 0;
  };
  detail::walk_crossings(t3, NT, p, q, g_star_b, ns, straddles, across, pr, tl, cap, np, ntris,
                         status);
}

i32 TIN_EDGE_VS_TRIS(const i32* R, i32 NR, const f64* PT, i32 LD, i32 IX, i32 IY, f64 px, f64 py,
                     f64 tol) {
  return PIP_RING_ALT(R, 1, NR, PT, LD, IX, IY, px, py, tol < kRingTolFloor ? kRingTolFloor : tol);
}

void TIN_FORCE_SEGS_BY_CAVITY(i32* T, i32* NB, i32& NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                              const i32* L, i32 nL, i32* pairs, i32* tris, i32 cap, i32& status,
                              i32* W1, i32* W2, i32* W3) {
  status = 0;
  if (nL < 2) return;
  const Vec<const i32> l(L, nL);
  for (i32 i = 1; i <= nL - 1; ++i) {
    const i32 a = l(i), b = l(i + 1);
    if (a <= 0 || b <= 0 || a == b) continue;
    i32 np = 0, ntris = 0, st = 0;
    TIN_EDGE_CROSSINGS_B(T, NB, NT, a, b, PT, LD, IX, IY, pairs, np, tris, ntris, cap, st);
    if (st == 2 || st == 4) continue;
    if (st != 0) {
      status = 1;
      return;
    }
    i32 ist = 0;
    TIN_INSERT_BREAKLINE(T, NB, a, b, PT, LD, IX, IY, tris, ntris, W1, W2, pairs, W3, ist);
  }
}

}  // namespace tarvik
