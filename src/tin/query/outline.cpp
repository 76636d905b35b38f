// The outline of a TIN: its hull edges (neighbour entry 0) linked into closed
// point-number rings, clockwise around the surface and counter-clockwise
// around holes when the triangles are clockwise.
//
// The chaining looks up, for the end point of a growing chain, the first live
// pair (in table order) that starts or ends there. The plain way scans the
// pair table for each step; the indexed way sorts the pairs once by point
// number and keeps a cursor per point past the pairs already used, which
// finds the same pair. Both are kept: the *_plain routines are the reference.
#include "tin/query/outline.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "tin/construct/rowsort.hpp"
#include "tin/slots.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

using detail::slot_next;
using detail::slot_prev;

// Parts that the splitting and the orienting of rings can hold.
constexpr i32 kOutlinePartCap = 500;
i32 parts_split[2 * kOutlinePartCap];
i32 parts_orient[2 * kOutlinePartCap];

// Size of the vertex-slot table of the outline of a bare triangle table
// (from the scratch area).
constexpr i32 kFastSlots = 500000;

// Pair index: one entry per pair end (key = the point number it holds,
// idx = the pair), sorted by (key, idx); cursor(p) for the first entry p of
// a key's run points at the first entry of that run that may still be live.
// Pair tables longer than this are chained by the plain scans.
constexpr i32 kIndexPairCap = 500000;
struct PairEnd {
  i32 key;
  i32 idx;
};
PairEnd pair_ends[2 * kIndexPairCap];
i32 end_cursor[2 * kIndexPairCap];
i32 n_ends = 0;
i32 live_cursor = 1;  // no pair before it is live

inline bool end_less(const PairEnd& p, const PairEnd& q) {
  return p.key != q.key ? p.key < q.key : p.idx < q.idx;
}

// Index of the first entries of pairs(1..n) (with_second: of both entries).
void index_build(const i32* pairs, i32 n, bool with_second) {
  const Mat<const i32> p(pairs, 2, n);
  n_ends = 0;
  for (i32 i = 1; i <= n; ++i) {
    pair_ends[n_ends++] = PairEnd{p(1, i), i};
    if (with_second) pair_ends[n_ends++] = PairEnd{p(2, i), i};
  }
  std::sort(pair_ends, pair_ends + n_ends, end_less);
  for (i32 e = 0; e < n_ends; ++e) end_cursor[e] = e;
  live_cursor = 1;
}

// The first pair of v's run whose first entry is still positive; 0 when none.
// Pairs only die while the index is in use, so each run's cursor only moves on.
i32 index_first_live(const Mat<const i32>& p, i32 v) {
  const PairEnd probe{v, INT32_MIN};
  const PairEnd* at = std::lower_bound(pair_ends, pair_ends + n_ends, probe, end_less);
  const i32 start = static_cast<i32>(at - pair_ends);
  if (start >= n_ends || pair_ends[start].key != v) return 0;
  i32 c = end_cursor[start];
  while (c < n_ends && pair_ends[c].key == v && p(1, pair_ends[c].idx) <= 0) ++c;
  end_cursor[start] = c;
  return c < n_ends && pair_ends[c].key == v ? pair_ends[c].idx : 0;
}

// LST_FIND_PAIR_FIRST through the index of first entries.
i32 index_find_first(const Mat<const i32>& p, i32 v) {
  if (v <= 0) return 0;  // no live pair starts there
  return index_first_live(p, v);
}

// LST_PAIR_WITH_END through the index of both entries: the pair, negated when
// v is its second entry (that entry is looked at first, as the scan does).
i32 index_pair_with_end(const Mat<const i32>& p, i32 v) {
  const i32 i = index_first_live(p, v);
  if (i == 0) return 0;
  return p(2, i) == v ? -i : i;
}

// LST_FIRST_LIVE_PAIR by a cursor that only moves on.
i32 index_first_live_pair(const Mat<const i32>& p, i32 n) {
  while (live_cursor <= n && p(1, live_cursor) <= 0) ++live_cursor;
  return live_cursor <= n ? live_cursor : 0;
}

// The pair a new chain starts from, through the index or by the plain scan;
// 0 when none is live.
i32 first_live_pair(const i32* pairs, i32 n, const Mat<const i32>& pc, bool indexed) {
  i32 s = 0;
  if (indexed)
    s = index_first_live_pair(pc, n);
  else
    LST_FIRST_LIVE_PAIR(pairs, n, s);
  return s;
}

void unmark_pairs(i32* pairs, i32 n) {
  if (n <= 0) return;
  const Mat<i32> p(pairs, 2, n);
  for (i32 i = 1; i <= n; ++i)
    if (p(1, i) < 0 && p(1, i) != INT32_MIN) p(1, i) = -p(1, i);
}

void directed_chain(i32* pairs, i32 n, i32 s, i32* list, i32& count, i32 cap, i32& flag,
                    bool indexed) {
  flag = 0;
  const Mat<i32> p(pairs, 2, n);
  const Mat<const i32> pc(pairs, 2, n);
  const Vec<i32> l(list, cap < 0 ? 0 : cap);
  const i32 b = p(1, s);
  const i32 a = p(2, s);
  if (b < 0) return;  // a dead pair starts nothing
  if (count + 2 > cap) {
    flag = 1;
    return;
  }
  l(++count) = b;
  l(++count) = a;
  p(1, s) = -p(1, s);
  i32 v = a;
  for (i32 round = 1; round <= n; ++round) {
    i32 e = 0;
    if (indexed)
      e = index_find_first(pc, v);
    else
      LST_FIND_PAIR_FIRST(pairs, n, v, e);
    if (e == 0) break;
    if (count >= cap) {
      flag = 1;
      return;
    }
    const i32 f = p(2, e);
    l(++count) = f;
    p(1, e) = -p(1, e);
    if (f == b) break;  // the chain has closed
    v = f;
  }
  if (count < cap)
    l(++count) = 0;
  else
    flag = 1;
}

void group_directed_chains(i32* pairs, i32 n, i32* list, i32& count, i32 cap, i32& flag,
                           bool indexed) {
  flag = 0;
  count = 0;
  if (n <= 0) return;
  const Mat<const i32> pc(pairs, 2, n);
  if (indexed) index_build(pairs, n, false);
  for (i32 round = 1; round <= n; ++round) {
    const i32 s = first_live_pair(pairs, n, pc, indexed);
    if (s == 0) break;
    directed_chain(pairs, n, s, list, count, cap, flag, indexed);
    if (flag != 0) break;
  }
  // Drop the separator behind the last chain (there is none when no chain was
  // written or the list filled up before it).
  if (count > 0 && Vec<i32>(list, count)(count) == 0) --count;
  unmark_pairs(pairs, n);
}

void chain_step_forward(i32* pairs, i32 n, i32 v, i32* list, i32& count, i32 cap, i32& flag,
                        bool indexed) {
  flag = 0;
  if (n <= 0) return;
  const Mat<i32> p(pairs, 2, n);
  const Mat<const i32> pc(pairs, 2, n);
  const Vec<i32> l(list, cap < 0 ? 0 : cap);
  for (i32 round = 1; round <= n; ++round) {
    i32 e = 0;
    if (indexed)
      e = index_pair_with_end(pc, v);
    else
      LST_PAIR_WITH_END(pairs, n, v, e);
    // A pair that ends at v would lead backwards against its direction: the
    // chain ends here and is grown from its other end instead.
    if (e <= 0) return;
    v = p(2, e);
    if (count >= cap) {
      flag = 1;
      return;
    }
    l(++count) = v;
    p(1, e) = -p(1, e);
  }
}

void chain_boundary_edges(i32* pairs, i32 n, i32* list, i32& count, i32 cap, i32& flag,
                          bool indexed) {
  count = 0;
  flag = 0;
  if (n <= 0) return;
  const Mat<i32> p(pairs, 2, n);
  const Mat<const i32> pc(pairs, 2, n);
  const Vec<i32> l(list, cap < 0 ? 0 : cap);
  if (indexed) index_build(pairs, n, true);
  for (i32 round = 1; round <= n && flag == 0; ++round) {
    const i32 s = first_live_pair(pairs, n, pc, indexed);
    if (s == 0) break;
    const i32 c = p(1, s);
    const i32 a = p(2, s);
    if (count + 2 > cap) {
      flag = 1;
      break;
    }
    const i32 start = count + 1;
    l(++count) = c;
    l(++count) = a;
    p(1, s) = -p(1, s);
    chain_step_forward(pairs, n, a, list, count, cap, flag, indexed);
    if (flag != 0) break;
    if (l(count) != c) {
      // Open chain: turn it round and grow it from its former start.
      LST_REVERSE_RANGE(list, start, count);
      chain_step_forward(pairs, n, l(count), list, count, cap, flag, indexed);
      if (flag != 0) break;
    }
    if (count < cap)
      l(++count) = 0;
    else
      flag = 1;
  }
  if (flag == 0 && count > 0) --count;  // the separator behind the last chain
  unmark_pairs(pairs, n);
}

// Triangles passed over at once by the hull edge scan.
constexpr i32 kHullScanBlock = 8;

// The hull pairs of triangles first..last (live ones, NB entry 0) appended
// to p(1..2, n + 1 ..); false with n = -(n + 1) when one more did not fit.
bool hull_pairs_of(const Mat<const i32>& t, const Mat<const i32>& nb, i32 first, i32 last,
                   const Mat<i32>& p, i32& n, i32 cap) {
  for (i32 k = first; k <= last; ++k) {
    if (t(1, k) < 0) continue;
    for (i32 j = 1; j <= 3; ++j) {
      if (nb(j, k) != 0) continue;
      if (n >= cap) {
        n = -(n + 1);
        return false;
      }
      ++n;
      p(1, n) = t(slot_next(j), k);
      p(2, n) = t(slot_prev(j), k);
    }
  }
  return true;
}

// The hull pairs of T(1..NT) into pairs(1..2, 1..n), by blocks (kBlocks)
// or triangle by triangle.
template <bool kBlocks>
i32 hull_edges(const i32* T, i32 NT, const i32* NB, i32* pairs, i32& n, i32 cap) {
  n = 0;
  if (NT <= 0) return n;
  const Mat<const i32> t(T, 3, NT);
  const Mat<const i32> nb(NB, 3, NT);
  const Mat<i32> p(pairs, 2, cap < 0 ? 0 : cap);
  i32 k = 1;
  if constexpr (kBlocks) {
    // The link rows as one column: a block of kHullScanBlock triangles
    // without a link 0 holds no hull edge and is passed over by one test of
    // its links (hull edges are few, along the outline and around holes),
    // reading the neighbour table only.
    const Vec<const i32> links(NB, 3 * static_cast<i64>(NT));
    for (; k + kHullScanBlock - 1 <= NT; k += kHullScanBlock) {
      const i64 k0 = 3 * (static_cast<i64>(k) - 1);
      i32 open = 0;
      for (i64 e = 1; e <= 3 * kHullScanBlock; ++e) open |= links(k0 + e) == 0 ? 1 : 0;
      if (open != 0 && !hull_pairs_of(t, nb, k, k + kHullScanBlock - 1, p, n, cap)) return n;
    }
  }
  hull_pairs_of(t, nb, k, NT, p, n, cap);
  return n;
}

}  // namespace

i32 TIN_HULL_EDGES(const i32* T, i32 NT, const i32* NB, i32* pairs, i32& n, i32 cap) {
  return hull_edges<true>(T, NT, NB, pairs, n, cap);
}

i32 TIN_HULL_EDGES_plain(const i32* T, i32 NT, const i32* NB, i32* pairs, i32& n, i32 cap) {
  return hull_edges<false>(T, NT, NB, pairs, n, cap);
}

i32 TIN_BOUNDARY_PARTS(const i32* T, const i32* NB, i32 NT, i32* list, i32& count, i32 cap,
                       i32* pairs) {
  i32 n = 0;
  TIN_HULL_EDGES(T, NT, NB, pairs, n, cap);
  if (n < 0) return 1;
  i32 flag = 0;
  TIN_BOUNDARY_GROUP(pairs, n, list, count, cap, flag);
  return flag;
}

void TIN_BOUNDARY_GROUP(i32* pairs, i32 n, i32* list, i32& count, i32 cap, i32& flag) {
  flag = 0;
  count = 0;
  if (n <= 0) return;
  TIN_GROUP_DIRECTED_CHAINS(pairs, n, list, count, cap, flag);
  if (flag != 0) {
    flag = 1;
    return;
  }
  i32 nparts = 0;
  RING_SPLIT_ALL(list, count, cap, parts_split, nparts, kOutlinePartCap, flag);
}

void TIN_GROUP_DIRECTED_CHAINS(i32* pairs, i32 n, i32* list, i32& count, i32 cap, i32& flag) {
  group_directed_chains(pairs, n, list, count, cap, flag, n <= kIndexPairCap);
}

void TIN_GROUP_DIRECTED_CHAINS_plain(i32* pairs, i32 n, i32* list, i32& count, i32 cap, i32& flag) {
  group_directed_chains(pairs, n, list, count, cap, flag, false);
}

void TIN_DIRECTED_CHAIN(i32* pairs, i32 n, i32 s, i32* list, i32& count, i32 cap, i32& flag) {
  flag = 0;
  if (s < 1 || s > n) return;
  directed_chain(pairs, n, s, list, count, cap, flag, false);
}

i32 TIN_BOUNDARY_RINGS(const i32* T, i32 NT, const i32* NB, i32* list, i32& count, i32 cap,
                       i32* pairs) {
  i32 n = 0;
  TIN_HULL_EDGES(T, NT, NB, pairs, n, cap);
  if (n < 0) return 1;
  i32 flag = 0;
  LST_CHAIN_PAIRS(pairs, n, list, count, cap, flag);
  if (flag != 0) return 1;
  i32 nparts = 0;
  LST_SPLIT_PARTS(list, count, parts_orient, nparts, kOutlinePartCap, flag);
  if (n <= 0 || count <= 0) return flag;
  const Mat<const i32> p(pairs, 2, n);
  const Mat<const i32> parts(parts_orient, 2, kOutlinePartCap);
  const Vec<const i32> l(list, count);
  // Each ring is turned to run the way its first edge runs as a hull pair.
  for (i32 k = 1; k <= nparts; ++k) {
    const i32 first = parts(1, k);
    const i32 last = parts(2, k);
    if (last <= first) continue;
    const i32 a = l(first);
    const i32 b = l(first + 1);
    for (i32 i = 1; i <= n; ++i) {
      if (p(1, i) == a && p(2, i) == b) break;
      if (p(1, i) == b && p(2, i) == a) {
        LST_REVERSE_RANGE(list, first, last);
        break;
      }
    }
  }
  return flag;
}

i32 UT_SURFACE_OUTLINE(i32 N, const i32* T, i32* NB, i32 NT, i32* list, i32& count, i32 cap,
                       i32* pairs) {
  UT_FAST_NEIGHBOURS(T, NT, N, NB);
  i32 n = 0;
  TIN_HULL_EDGES(T, NT, NB, pairs, n, cap);
  if (n < 0) return 1;
  i32 flag = 0;
  UT_CHAIN_BOUNDARY_EDGES(pairs, n, list, count, cap, flag);
  return flag != 0 ? 1 : 0;
}

i32 UT_FAST_NEIGHBOURS(const i32* T, i32 NT, i32 N, i32* NB) {
  // Beyond kFastSlots points there is not one slot per point: the vertex
  // routine then builds the table by edge matching.
  Scratch<i32> slots(kFastSlots);
  return TIN_NEIGHBOURS_BY_VERTEX(T, NT, N, NB, slots.data(), slots.ok() ? kFastSlots : 0);
}

void UT_CHAIN_BOUNDARY_EDGES(i32* pairs, i32 n, i32* list, i32& count, i32 cap, i32& flag) {
  chain_boundary_edges(pairs, n, list, count, cap, flag, n <= kIndexPairCap);
}

void UT_CHAIN_BOUNDARY_EDGES_plain(i32* pairs, i32 n, i32* list, i32& count, i32 cap, i32& flag) {
  chain_boundary_edges(pairs, n, list, count, cap, flag, false);
}

void UT_CHAIN_STEP_FORWARD(i32* pairs, i32 n, i32 v, i32* list, i32& count, i32 cap, i32& flag) {
  chain_step_forward(pairs, n, v, list, count, cap, flag, false);
}

}  // namespace tarvik
