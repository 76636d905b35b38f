// Embedding structural polylines into an existing TIN: their vertices are
// inserted, every segment inside the boundary is forced as an edge by
// rebuilding the region it crosses, and the result is checked.
#include "tin/construct/embed.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/scratch.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/construct/crossing_walk.hpp"
#include "tin/construct/edge_crossings.hpp"
#include "tin/construct/region_rebuild.hpp"
#include "tin/edit/insert_existing.hpp"
#include "tin/edit/swap_force.hpp"
#include "tin/query/links.hpp"
#include "tin/query/vertex_tris.hpp"
#include "tin/slots.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

using detail::Segment;
using detail::slot_next;
using detail::slot_of;
using detail::slot_prev;

// The height modes of the steps: the boundary's heights prevail where the
// lines cross it; table points on the lines keep their own; inserted
// vertices take the surface height.
constexpr i32 kBoundaryHeights = 1;
constexpr i32 kKeepHeights = 2;
constexpr i32 kSurfaceHeights = 2;
// Triangles around one vertex that a crossing search takes.
constexpr i32 kStarCap = 500;
// Below this many segments times triangles the plain routines are as fast.
constexpr i64 kFastWork = 20000;

// Crossing lists of TIN_FORCE_EDGE and the region tables of the rebuild.
i32 g_pairs[2 * kForceCap];
i32 g_tris[kForceCap + 1];
i32 g_region_t[3 * kRegionTris];
i32 g_region_nb[3 * kRegionTris];
// Star and edge-neighbourhood lists of the indexed crossing search.
i32 g_star[kStarCap];
i32 g_two[kStarCap];
i32 g_ta[kStarCap + 3];
i32 g_tb[kStarCap + 3];
// The vertex whose triangles g_ta holds within one crossing search (0: none).
i32 g_ta_vertex = 0;
i32 g_ta_count = 0;

inline i32 absv(i32 v) { return v < 0 ? -v : v; }

// The triangles holding a or b in table order, a triangle with the three
// vertices of one listed before left out, at most kStarCap of them: the
// list of TIN_TRIS_OF_TWO_VERTICES.
i32 tris_of_two(const VertexTris& index, const i32* T, i32 NT, i32 a, i32 b) {
  const i32 na = index.triangles_of(a, g_ta, kStarCap);
  const i32 nb = index.triangles_of(b, g_tb, kStarCap);
  i32 n2 = 0;
  if (na > kStarCap || nb > kStarCap) {
    TIN_TRIS_OF_TWO_VERTICES(T, NT, a, b, g_two, n2, kStarCap);
    return n2;
  }
  const Mat<const i32> t3(T, 3, NT);
  i32 i = 0, j = 0;
  while ((i < na || j < nb) && n2 < kStarCap) {
    i32 t = 0;
    if (j >= nb || (i < na && g_ta[i] < g_tb[j])) {
      t = g_ta[i++];
    } else if (i >= na || g_tb[j] < g_ta[i]) {
      t = g_tb[j++];
    } else {
      t = g_ta[i++];
      ++j;
    }
    const i32 x = t3(1, t), y = t3(2, t), z = t3(3, t);
    bool repeat = false;
    for (i32 m = 0; m < n2 && !repeat; ++m) {
      const i32 u = g_two[m];
      const i32 ux = t3(1, u), uy = t3(2, u), uz = t3(3, u);
      repeat = (x == ux || x == uy || x == uz) && (y == ux || y == uy || y == uz) &&
               (z == ux || z == uy || z == uz) && (ux == x || ux == y || ux == z) &&
               (uy == x || uy == y || uy == z) && (uz == x || uz == y || uz == z);
    }
    if (!repeat) g_two[n2++] = t;
  }
  return n2;
}

// What TIN_FIND_EDGE_IN answers on the list of TIN_TRIS_OF_VERTICES: the
// first listed triangle holding the directed edge K -> L, and its slot
// opposite. Such a triangle holds L, and so does an earlier triangle of the
// same three vertices that would keep it off the list; so unless the list
// could be cut at its capacity, L's triangles in table order decide.
void triangle_across(const VertexTris& index, const i32* T, i32 NT, i32 L, i32 K, i32& s, i32& u) {
  s = u = 0;
  // Corners bound the triangles: with no more than the list holds, it is
  // not cut.
  if (static_cast<i64>(index.corners(L)) + index.corners(K) > kStarCap) {
    const i32 n2 = tris_of_two(index, T, NT, L, K);
    g_ta_vertex = 0;  // g_ta was used for the list
    TIN_FIND_EDGE_IN(L, K, T, g_two, n2, s, u);
    return;
  }
  // L's triangles, kept from the step before when L stayed.
  if (g_ta_vertex != L) {
    g_ta_count = index.triangles_of(L, g_ta, kStarCap);
    g_ta_vertex = L;
  }
  const i32 na = g_ta_count;
  const Mat<const i32> t3(T, 3, NT);
  for (i32 i = 0; i < na; ++i) {
    const i32 t = g_ta[i];
    const i32 A = t3(1, t), B = t3(2, t), C = t3(3, t);
    const i32 which = (L == A && K == C) ? 2 : (L == B && K == A) ? 3 : (L == C && K == B) ? 1 : 0;
    if (which == 0) continue;
    bool repeat = false;
    for (i32 m = 0; m < i && !repeat; ++m) {
      const i32 v = g_ta[m];
      const i32 x = t3(1, v), y = t3(2, v), z = t3(3, v);
      repeat = (x == A || x == B || x == C) && (y == A || y == B || y == C) &&
               (z == A || z == B || z == C) && (A == x || A == y || A == z) &&
               (B == x || B == y || B == z) && (C == x || C == y || C == z);
    }
    if (repeat) continue;
    s = which;
    u = t;
    return;
  }
}

// Puts a-b into T by rebuilding the region of the crossed triangles; where
// the rebuilt region cannot be used (it would leave part of the region
// uncovered or need more columns), by swapping the diagonals of the same
// triangles instead, which changes only them.
void rebuild_or_swap(i32* T, i32 NT, i32 a, i32 b, const f64* PT, i32 LD, i32 IX, i32 IY,
                     const i32* tris, i32 ntris, i32* pairs, i32 np, f64 tol) {
  i32 outcome = 0;
  TIN_REBUILD_REGION_B(T, NT, a, b, PT, LD, IX, IY, tris, ntris, g_region_t, g_region_nb, tol, 1,
                       outcome);
  if (outcome == -1) TIN_WALK_SEGMENT(T, a, b, PT, LD, IX, IY, pairs, np, tris, ntris, tol);
}

// Forces a-b through the index; the index follows the rebuild.
// The links of the region's triangles to the triangles around it, kept by
// their edges before the region is rewritten: edge x -> y of a region
// triangle has the outside triangle o across it.
struct OutsideLink {
  i32 x, y, o;
};
OutsideLink g_outside[3 * kRegionTris];
i32 g_noutside = 0;

inline bool in_region(const Vec<const i32>& tl, i32 ntris, i32 t) {
  for (i32 i = 1; i <= ntris; ++i)
    if (tl(i) == t) return true;
  return false;
}

// The slot of triangle u opposite its directed edge x -> y; 0 when u does
// not hold it.
inline i32 slot_opposite(const Mat<i32>& t3, i32 u, i32 x, i32 y) {
  for (i32 k = 1; k <= 3; ++k)
    if (t3(slot_next(k), u) == x && t3(slot_prev(k), u) == y) return k;
  return 0;
}

void keep_outside_links(const i32* T, const i32* NB, const Vec<const i32>& tl, i32 ntris) {
  const Mat<const i32> t3(T, 3, kUnknownCount), nb(NB, 3, kUnknownCount);
  g_noutside = 0;
  for (i32 i = 1; i <= ntris; ++i) {
    const i32 t = tl(i);
    for (i32 k = 1; k <= 3; ++k) {
      const i32 o = nb(k, t);
      // A link to no triangle (0 at the hull; a marked one is no link).
      if (o < 1 || in_region(tl, ntris, o)) continue;
      g_outside[g_noutside++] = OutsideLink{t3(slot_next(k), t), t3(slot_prev(k), t), o};
    }
  }
}

// The links of the rewritten region: between its triangles by their edges,
// to the triangles around it by the links kept, 0 elsewhere (the hull).
void relink_region(i32* T, i32* NB, const Vec<const i32>& tl, i32 ntris) {
  const Mat<i32> t3(T, 3, kUnknownCount), nb(NB, 3, kUnknownCount);
  for (i32 i = 1; i <= ntris; ++i) {
    const i32 r = tl(i);
    for (i32 k = 1; k <= 3; ++k) {
      const i32 x = t3(slot_next(k), r), y = t3(slot_prev(k), r);
      i32 across = 0;
      for (i32 j = 1; j <= ntris && across == 0; ++j)
        if (j != i && slot_opposite(t3, tl(j), y, x) != 0) across = tl(j);
      if (across == 0) {
        for (i32 m = 0; m < g_noutside; ++m) {
          const OutsideLink& e = g_outside[m];
          if (e.x != x || e.y != y) continue;
          const i32 j = slot_opposite(t3, e.o, y, x);
          if (j == 0) continue;
          across = e.o;
          nb(j, e.o) = r;
          break;
        }
      }
      nb(k, r) = across;
    }
  }
}

// Forces a-b through the index; the index follows the rebuild, and with NB
// given its links too (for a TIN whose links are current: each edge held by
// at most two triangles, once in each direction).
void force_one_indexed(VertexTris& index, i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                       i32 a, i32 b, i32* tris, i32* pairs, i32 cap, f64 tol, i32& st, i32* NB) {
  i32 np = 0, ntris = 0;
  TIN_EDGE_CROSSINGS_INDEXED(index, T, NT, a, b, PT, LD, IX, IY, pairs, np, tris, ntris, cap, st,
                             tol);
  if (st != 0 || ntris == 0) return;
  const Vec<const i32> tl(tris, ntris);
  if (NB != nullptr) keep_outside_links(T, NB, tl, ntris);
  for (i32 i = 1; i <= ntris; ++i) index.remove(tl(i));
  rebuild_or_swap(T, NT, a, b, PT, LD, IX, IY, tris, ntris, pairs, np, tol);
  for (i32 i = 1; i <= ntris; ++i) index.add(tl(i));
  if (NB != nullptr) relink_region(T, NB, tl, ntris);
}

// The largest vertex number of T(1..NT), 0 when a vertex is below 1.
i32 largest_vertex(const i32* T, i32 NT) {
  if (NT <= 0) return 0;
  const Mat<const i32> t3(T, 3, NT);
  i32 vmax = 0;
  for (i32 t = 1; t <= NT; ++t)
    for (i32 k = 1; k <= 3; ++k) {
      if (t3(k, t) < 1) return 0;
      vmax = std::max(vmax, t3(k, t));
    }
  return vmax;
}

// The midpoint of the segment from a to b.
inline void midpoint(const Mat<const f64>& P, i32 IX, i32 IY, i32 a, i32 b, f64& x, f64& y) {
  x = (P(IX, a) + P(IX, b)) / 2.0;
  y = (P(IY, a) + P(IY, b)) / 2.0;
}

// TIN_VERTEX_IN_POLY with the edge test of its choice.
template <class HasEdge>
void vertex_in_poly(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 nA, i32* L, i32 nL,
                    i32& flag, f64 tol, HasEdge has_edge) {
  flag = 0;
  if (nL <= 1) return;
  const Vec<i32> l(L, nL);
  bool negated = false;
  for (i32 j = 1; j <= nL - 1; ++j) {
    const i32 a = l(j), b = absv(l(j + 1));
    // A point repeated in the list is no segment.
    if (a <= 0 || b == 0 || a == b) continue;
    if (!has_edge(a, b)) {
      l(j) = -a;
      negated = true;
    }
  }
  if (!negated) return;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  for (i32 j = 1; j <= nL - 1; ++j) {
    if (l(j) >= 0 || l(j + 1) == 0) continue;
    f64 x = 0.0, y = 0.0;
    midpoint(P, IX, IY, absv(l(j)), absv(l(j + 1)), x, y);
    // A segment outside the outline need not be an edge.
    if (PIP_RING(A, 1, nA, PT, LD, IX, IY, x, y, tol) == 0) l(j) = -l(j);
  }
  for (i32 j = 1; j <= nL; ++j)
    if (l(j) < 0) flag = 1;
}

}  // namespace

void TIN_HAS_EDGE(i32 a, i32 b, const i32* T, i32 NT, i32& found) {
  found = 0;
  if (NT <= 0) return;
  const Mat<const i32> t3(T, 3, NT);
  for (i32 t = 1; t <= NT; ++t) {
    for (i32 k = 1; k <= 3; ++k) {
      const i32 u = t3(k, t), v = t3(slot_next(k), t);
      if ((u == a && v == b) || (u == b && v == a)) {
        found = 1;
        return;
      }
    }
  }
}

void TIN_SEG_ENDS_CHECK(const f64* PT, i32 LD, i32 IX, i32 IY, i32* L, i32 n, i32& pos, i32& a,
                        i32& b) {
  pos = a = b = 0;
  if (n < 2) return;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Vec<i32> l(L, n);
  f64 best = 0.0;
  for (i32 i = 1; i <= n - 1; ++i) {
    const i32 u = l(i), v = l(i + 1);
    if (u <= 0 || v == 0) continue;
    const i32 w = absv(v);
    const f64 d = PLN_DIST(P(IX, u), P(IY, u), P(IX, w), P(IY, w));
    if (d > best) {
      best = d;
      pos = i;
    }
  }
  if (pos == 0) return;
  a = l(pos);
  b = absv(l(pos + 1));
  l(pos) = -a;
}

void TIN_EDGE_CROSSINGS_INDEXED(const VertexTris& index, const i32* T, i32 NT, i32 p, i32 q,
                                const f64* PT, i32 LD, i32 IX, i32 IY, i32* pairs, i32& np,
                                i32* tris, i32& ntris, i32 cap, i32& status, f64 tol) {
  status = 0;
  np = 0;
  ntris = 0;
  g_ta_vertex = 0;  // the index may have changed since the last search
  const i32 ns = index.triangles_of(p, g_star, kStarCap);
  if (ns > kStarCap) {
    // A star the index cannot list within the bound: the scans decide.
    TIN_EDGE_CROSSINGS(T, NT, p, q, PT, LD, IX, IY, pairs, np, tris, ntris, cap, status, tol);
    return;
  }
  if (ns == 0) {
    status = 2;
    return;
  }
  const Mat<const i32> t3(T, 3, NT);
  for (i32 i = 0; i < ns; ++i)
    if (slot_of(t3, g_star[i], p) != 0 && slot_of(t3, g_star[i], q) != 0) return;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<i32> pr(pairs, 2, cap > 0 ? cap : 0);
  const Vec<i32> tl(tris, static_cast<i64>(cap > 0 ? cap : 0) + 1);
  const Segment seg(P, IX, IY, p, q, tol);
  const auto meets = [&](i32 u, i32 v) { return seg.meets(u, v); };
  const auto across = [&](i32 L, i32 K, i32& s, i32& u) {
    triangle_across(index, T, NT, L, K, s, u);
    return 0;
  };
  detail::walk_crossings(t3, NT, p, q, g_star, ns, meets, across, pr, tl, cap, np, ntris, status);
}

void TIN_FORCE_EDGE_CORE(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* S, i32 n,
                         i32* tris, i32* pairs, i32 cap, f64 tol, i32& status) {
  status = 0;
  if (n < 2) return;
  const Vec<const i32> s(S, n);
  for (i32 i = 1; i <= n - 1; ++i) {
    const i32 c = s(i), d = s(i + 1);
    if (c <= 0 || d <= 0) continue;
    i32 np = 0, ntris = 0, st = 0;
    TIN_EDGE_CROSSINGS(T, NT, c, d, PT, LD, IX, IY, pairs, np, tris, ntris, cap, st, tol);
    // A segment that cannot be followed to its end is not forced.
    if (st == 4) continue;
    if (st != 0) {
      status = 1;
      return;
    }
    if (ntris != 0) rebuild_or_swap(T, NT, c, d, PT, LD, IX, IY, tris, ntris, pairs, np, tol);
  }
}

void TIN_FORCE_EDGE_CORE_INDEXED(VertexTris& index, i32* T, i32 NT, const f64* PT, i32 LD, i32 IX,
                                 i32 IY, const i32* S, i32 n, i32* tris, i32* pairs, i32 cap,
                                 f64 tol, i32& status, i32* NB) {
  status = 0;
  if (n < 2) return;
  const Vec<const i32> s(S, n);
  for (i32 i = 1; i <= n - 1; ++i) {
    const i32 c = s(i), d = s(i + 1);
    if (c <= 0 || d <= 0) continue;
    i32 st = 0;
    force_one_indexed(index, T, NT, PT, LD, IX, IY, c, d, tris, pairs, cap, tol, st, NB);
    if (st == 4) continue;
    if (st != 0) {
      status = 1;
      return;
    }
  }
}

i32 TIN_FORCE_EDGE(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* S, i32 n,
                   f64 tol) {
  i32 status = 0;
  TIN_FORCE_EDGE_CORE(T, NT, PT, LD, IX, IY, S, n, g_tris, g_pairs, kForceCap, tol, status);
  return status;
}

void TIN_FORCE_SEGS_INSIDE_plain(i32* T, i32 NT, const i32* A, i32 nA, const f64* PT, i32 LD,
                                 i32 IX, i32 IY, i32* L, i32 nL, f64 tol, i32& status) {
  status = 0;
  if (nL < 2) return;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Vec<i32> l(L, nL);
  for (i32 i = 1; i <= nL - 1; ++i) {
    if (l(i) == 0 || l(i + 1) == 0 || l(i) == l(i + 1)) continue;
    i32 pos = 0, a = 0, b = 0;
    TIN_SEG_ENDS_CHECK(PT, LD, IX, IY, L, nL, pos, a, b);
    if (pos == 0) continue;
    f64 x = 0.0, y = 0.0;
    midpoint(P, IX, IY, a, b, x, y);
    const i32 w = PIP_RING_ALL(A, nA, PT, LD, IX, IY, x, y, tol);
    if (w == 3) {
      status = 1;
      return;
    }
    if (w == 1) {
      const i32 seg[2] = {a, b};
      TIN_FORCE_EDGE(T, NT, PT, LD, IX, IY, seg, 2, tol);
    }
  }
}

namespace {

// The fast forcing on an index of T that it keeps current (none: each
// segment forced by TIN_FORCE_EDGE).
void force_segs_inside_with(VertexTris* index, i32* T, i32 NT, const i32* A, i32 nA, const f64* PT,
                            i32 LD, i32 IX, i32 IY, i32* L, i32 nL, f64 tol, i32& status,
                            i32* NB = nullptr, bool* links_kept = nullptr) {
  status = 0;
  if (links_kept != nullptr) *links_kept = false;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Vec<i32> l(L, nL);
  Scratch<i32> order(nL);
  Scratch<f64> length(nL);
  if (!order.ok() || !length.ok())
    return TIN_FORCE_SEGS_INSIDE_plain(T, NT, A, nA, PT, LD, IX, IY, L, nL, tol, status);
  if (links_kept != nullptr) *links_kept = index != nullptr && NB != nullptr;
  i32 m = 0;
  for (i32 i = 1; i <= nL - 1; ++i) {
    const i32 u = l(i), v = l(i + 1);
    if (u <= 0 || v == 0) continue;
    const i32 w = absv(v);
    const f64 d = PLN_DIST(P(IX, u), P(IY, u), P(IX, w), P(IY, w));
    if (!(d > 0.0)) continue;
    length[i] = d;
    order[m++] = i;
  }
  std::stable_sort(order.data(), order.data() + m,
                   [&](i32 x, i32 y) { return length[x] > length[y]; });
  const RingIndex ring(A, nA, PT, LD, IX, IY, tol);
  for (i32 r = 0; r < m; ++r) {
    const i32 pos = order[r];
    const i32 a = l(pos), b = absv(l(pos + 1));
    l(pos) = -a;
    f64 x = 0.0, y = 0.0;
    midpoint(P, IX, IY, a, b, x, y);
    const i32 w = ring.test(x, y);
    if (w == 3) {
      status = 1;
      return;
    }
    if (w != 1) continue;
    const i32 seg[2] = {a, b};
    if (index != nullptr) {
      i32 st = 0;
      TIN_FORCE_EDGE_CORE_INDEXED(*index, T, NT, PT, LD, IX, IY, seg, 2, g_tris, g_pairs, kForceCap,
                                  tol, st, NB);
    } else {
      TIN_FORCE_EDGE(T, NT, PT, LD, IX, IY, seg, 2, tol);
    }
  }
}

// The final check with the triangles of a read off the index.
void vertex_in_poly_with(const VertexTris& index, const f64* PT, i32 LD, i32 IX, i32 IY,
                         const i32* T, i32 NT, const i32* A, i32 nA, i32* L, i32 nL, i32& flag,
                         f64 tol) {
  const Mat<const i32> t3(T, 3, NT);
  vertex_in_poly(PT, LD, IX, IY, A, nA, L, nL, flag, tol, [&](i32 a, i32 b) {
    bool found = false;
    index.for_each(a, [&](i32 t) {
      for (i32 k = 1; k <= 3 && !found; ++k) {
        const i32 u = t3(k, t), v = t3(slot_next(k), t);
        found = (u == a && v == b) || (u == b && v == a);
      }
    });
    return found;
  });
}

inline bool worth_an_index(i32 nL, i32 NT) {
  return static_cast<i64>(nL) * (NT > 0 ? NT : 0) >= kFastWork;
}

}  // namespace

// The same segments in the same order, each forced the same way: the order
// of the longest-first choice is that of a sort by length (ties by
// position), every unmarked segment of positive length being chosen once;
// the midpoints are tested against one index of the boundary rings, and the
// crossings are read off a vertex index kept current through the rebuilds.
void TIN_FORCE_SEGS_INSIDE(i32* T, i32 NT, const i32* A, i32 nA, const f64* PT, i32 LD, i32 IX,
                           i32 IY, i32* L, i32 nL, f64 tol, i32& status) {
  status = 0;
  if (nL < 2) return;
  if (!worth_an_index(nL, NT))
    return TIN_FORCE_SEGS_INSIDE_plain(T, NT, A, nA, PT, LD, IX, IY, L, nL, tol, status);
  VertexTris index;
  const bool indexed = index.build(T, NT, largest_vertex(T, NT));
  force_segs_inside_with(indexed ? &index : nullptr, T, NT, A, nA, PT, LD, IX, IY, L, nL, tol,
                         status);
}

void TIN_VERTEX_IN_POLY_plain(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT,
                              const i32* A, i32 nA, i32* L, i32 nL, i32& flag, f64 tol) {
  vertex_in_poly(PT, LD, IX, IY, A, nA, L, nL, flag, tol, [&](i32 a, i32 b) {
    i32 found = 0;
    TIN_HAS_EDGE(a, b, T, NT, found);
    return found == 1;
  });
}

// The same check with the triangles of a read off a vertex index.
void TIN_VERTEX_IN_POLY(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, const i32* A,
                        i32 nA, i32* L, i32 nL, i32& flag, f64 tol) {
  VertexTris index;
  if (!worth_an_index(nL, NT) || !index.build(T, NT, largest_vertex(T, NT)))
    return TIN_VERTEX_IN_POLY_plain(PT, LD, IX, IY, T, NT, A, nA, L, nL, flag, tol);
  vertex_in_poly_with(index, PT, LD, IX, IY, T, NT, A, nA, L, nL, flag, tol);
}

i32 TIN_EMBED_BREAKLINES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i8* FL, i32& N, i32 NMAX, i32* T,
                         i32* NB, i32& NT, i32 NTMAX, i32* A, i32& nA, i32 capA, i32* L, i32& nL,
                         i32 capL, f64 tol) {
  i32 status = 0;
  OVL_NODE_TWO(PT, LD, IX, IY, IZ, N, NMAX, A, nA, capA, L, nL, capL, tol, kBoundaryHeights,
               status);
  if (status == 0) status = OVL_NODE_POINTS(L, nL, capL, PT, LD, IX, IY, IZ, N, tol, kKeepHeights);
  if (status == 0)
    TIN_ADD_LIST_POINTS_KEEP_COUNT(PT, LD, IX, IY, IZ, N, FL, T, NB, NT, NTMAX, L, nL, status, tol,
                                   kNoValue, kSurfaceHeights);
  // One vertex index serves the forcing, which keeps it current, and the
  // final check.
  VertexTris index;
  const bool indexed = worth_an_index(nL, NT) && index.build(T, NT, largest_vertex(T, NT));
  // The links are current on entry and through the insertions; the indexed
  // forcing keeps them so, which makes them the table a rebuild would give
  // (each edge of a TIN lies in at most two triangles, once each way).
  bool links_kept = status == 0;
  if (status == 0 && nL >= 2) {
    if (indexed) {
      force_segs_inside_with(&index, T, NT, A, nA, PT, LD, IX, IY, L, nL, tol, status, NB,
                             &links_kept);
    } else {
      TIN_FORCE_SEGS_INSIDE(T, NT, A, nA, PT, LD, IX, IY, L, nL, tol, status);
      links_kept = false;
    }
  }
  if (!links_kept) TIN_BUILD_NEIGHBOURS(T, NT, NB);
  if (nL > 0) {
    const Vec<i32> l(L, nL);
    for (i32 i = 1; i <= nL; ++i) l(i) = absv(l(i));
  }
  i32 flag = 0;
  if (indexed) {
    vertex_in_poly_with(index, PT, LD, IX, IY, T, NT, A, nA, L, nL, flag, tol);
  } else {
    TIN_VERTEX_IN_POLY(PT, LD, IX, IY, T, NT, A, nA, L, nL, flag, tol);
  }
  // A step that ran out of room is reported before any missing segment.
  if (status != 0) return status;
  return flag == 1 ? -1 : 0;
}

}  // namespace tarvik
