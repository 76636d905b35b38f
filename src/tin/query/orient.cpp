// Turning triangle tables clockwise, and the neighbour table through a
// vertex-slot index: for every point the triangles that use it, so that each
// edge is matched by looking at the few triangles of one of its ends instead
// of searching the whole table.
#include "tin/query/orient.hpp"

#include <cstdint>
#include <cstdlib>

#include "tin/query/links.hpp"
#include "tin/slots.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

using detail::slot_next;
using detail::slot_prev;

// True when every vertex of a live triangle lies in 1..N.
bool vertices_in_range(const i32* T, i32 NT, i32 N) {
  const Mat<const i32> t(T, 3, NT);
  for (i32 k = 1; k <= NT; ++k) {
    if (t(1, k) < 0) continue;
    for (i32 s = 1; s <= 3; ++s)
      if (t(s, k) < 1 || t(s, k) > N) return false;
  }
  return true;
}

// Slot of triangle e holding `from` right before `to` (the directed edge
// from -> to runs from that slot to the next); 0 when e has no such edge.
i32 slot_of_directed_edge(const Mat<const i32>& t, i32 e, i32 from, i32 to) {
  for (i32 j = 1; j <= 3; ++j)
    if (t(j, e) == from && t(slot_next(j), e) == to) return j;
  return 0;
}

// Looks through column c of the vertex-slot index w for a triangle other
// than t that holds the edge a -> b the other way round, b -> a (the edge
// from slot j to slot j+1 is opposite slot j-1). True when the search is
// over: found (u, k2 set), or an empty slot or a complete column shows that
// no other triangle at c holds it.
bool search_index_column(const Mat<const i32>& tt, const Mat<const i32>& w, i32 s, i32 c, i32 t,
                         i32 a, i32 b, i32& k2, i32& u) {
  for (i32 l = 1; l <= s; ++l) {
    const i32 e = std::abs(w(l, c));
    if (e == 0) return true;
    if (e == t) continue;
    const i32 j = slot_of_directed_edge(tt, e, b, a);
    if (j != 0) {
      u = e;
      k2 = slot_prev(j);
      return true;
    }
  }
  return w(s, c) > 0;  // the column is complete
}

}  // namespace

i32 TIN_ORIENT_AND_LINK(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32 NT) {
  if (NT > 0) {
    const Mat<i32> t(T, 3, NT);
    for (i32 k = 1; k <= NT; ++k) {
      // Deleted triangles are turned too: their first entry keeps its sign.
      if (TIN_TRI_AREA(PT, LD, IX, IY, T, k) > 0.0) {
        const i32 w = t(2, k);
        t(2, k) = t(3, k);
        t(3, k) = w;
      }
    }
  }
  TIN_BUILD_NEIGHBOURS(T, NT, NB);
  return 0;
}

i32 TIN_NEIGHBOURS_BY_VERTEX(const i32* T, i32 NT, i32 N, i32* NB, i32* W, i32 WSIZE) {
  if (NT <= 0) return 0;
  // Without at least one slot per point, or with a vertex the index has no
  // column for, edge matching gives the same table without the index.
  if (N < 1 || WSIZE < N || !vertices_in_range(T, NT, N)) return TIN_BUILD_NEIGHBOURS(T, NT, NB);
  const i32 s = WSIZE / N;
  i32 m = 0;
  TIN_INDEX_COUNT(T, NT, N, W, s, m);
  TIN_INDEX_FILL(T, NT, NB, W, s);
  return 0;
}

void TIN_INDEX_COUNT(const i32* T, i32 NT, i32 N, i32* W, i32 s, i32& m) {
  m = 0;
  if (s < 1 || N < 1) return;
  const Mat<i32> w(W, s, N);
  for (i32 v = 1; v <= N; ++v)
    for (i32 l = 1; l <= s; ++l) w(l, v) = 0;
  if (NT <= 0) return;
  const Mat<const i32> t(T, 3, NT);
  for (i32 k = 1; k <= NT; ++k) {
    if (t(1, k) < 0) continue;
    for (i32 j = 1; j <= 3; ++j) {
      const i32 v = t(j, k);
      if (v < 1 || v > N) continue;  // no column to record it in
      i32 l = 1;
      while (l <= s && w(l, v) != 0) ++l;
      if (l <= s) {
        w(l, v) = k;
      } else if (w(s, v) > 0) {
        // Column full: the sign of its last slot says it is incomplete.
        w(s, v) = -w(s, v);
        ++m;
      }
    }
  }
}

void TIN_INDEX_FILL(const i32* T, i32 NT, i32* NB, const i32* W, i32 s) {
  if (NT <= 0) return;
  const Mat<const i32> t(T, 3, NT);
  const Mat<i32> nb(NB, 3, NT);
  for (i32 k = 1; k <= NT; ++k)
    for (i32 j = 1; j <= 3; ++j) nb(j, k) = 0;
  for (i32 k = 1; k <= NT; ++k) {
    if (t(1, k) < 0) continue;
    for (i32 j = 1; j <= 3; ++j) {
      if (nb(j, k) != 0) continue;
      const i32 a = t(slot_next(j), k);
      const i32 b = t(slot_prev(j), k);
      i32 k2 = 0, u = 0;
      TIN_ACROSS_EDGE_BY_SLOTS(k, a, b, T, NT, W, s, k2, u);
      if (k2 != 0) {
        nb(j, k) = u;
        nb(k2, u) = k;
      }
    }
  }
}

void TIN_ACROSS_EDGE_BY_SLOTS(i32 t, i32 a, i32 b, const i32* T, i32 NT, const i32* W, i32 s,
                              i32& k2, i32& u) {
  k2 = 0;
  u = 0;
  // No index to look in: the plain edge search answers.
  if (s < 1 || a < 1 || b < 1) {
    TIN_FIND_EDGE(a, b, T, 1, NT, k2, u);
    return;
  }
  const Mat<const i32> tt(T, 3, kUnknownCount);
  const Mat<const i32> w(W, s, kUnknownCount);
  // Column a, then column b; the plain search only when neither settles it.
  if (search_index_column(tt, w, s, a, t, a, b, k2, u)) return;
  if (search_index_column(tt, w, s, b, t, a, b, k2, u)) return;
  TIN_FIND_EDGE(a, b, T, 1, NT, k2, u);
}

}  // namespace tarvik
