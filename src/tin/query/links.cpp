// TIN tables and neighbour links: building the neighbour table, edge search,
// deleting a triangle with relinking, and walking the triangles around a vertex.
//
// Slot k of a triangle is the position of a vertex in its column; edge k is
// opposite slot k and runs from slot k+1 to slot k+2 (cyclic). NB(k, t) is the
// triangle across edge k of t, 0 at the hull.
#include "tin/query/links.hpp"

#include <algorithm>
#include <cstdint>

#include "base/scratch.hpp"
#include "tin/query/star_walk.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Cyclic slot arithmetic on 1..3.
inline i32 slot_next(i32 k) { return k == 3 ? 1 : k + 1; }
inline i32 slot_prev(i32 k) { return k == 1 ? 3 : k - 1; }

// The fast neighbour build keeps one record per directed edge of a live
// triangle in the scratch area; its keys 3 (u - 1) + rank stay within i32
// up to this many triangles. Larger tables use the plain search.
constexpr i32 kFastMaxTris = INT32_MAX / 3;
// Tables of up to kHashMaxTris triangles (the cavity refills' work tables)
// find each match in a small open-addressing table of their directed edges
// instead of a search or a sort.
constexpr i32 kHashMaxTris = 1024;
constexpr i32 kHashSlots = 4096;  // a power of 2 above 3 x kHashMaxTris
constexpr i32 kHashShift = 52;    // 64 - log2(kHashSlots)


// A directed edge from -> to of triangle u. The rank orders the three edges of
// one triangle the way the edge search tries them (edge 2, then 3, then 1), so
// that the smallest key of a (from, to) pair is the triangle and slot that the
// plain search would find first. key = 3 * (u - 1) + rank.
struct DirEdge {
  i32 from;
  i32 to;
  i32 key;
};

// A directed edge filed under its start: where it ends, and its key.
struct GroupedEdge {
  i32 to;
  i32 key;
};

inline bool edge_less(const DirEdge& p, const DirEdge& q) {
  if (p.from != q.from) return p.from < q.from;
  if (p.to != q.to) return p.to < q.to;
  return p.key < q.key;
}

constexpr i32 kRankSlot[3] = {2, 3, 1};  // rank -> slot opposite the edge

// Slot of triangle u opposite its directed edge b -> a (the edge a -> b of a
// neighbour, run the other way), tried as edge 2, 3, 1; 0 when u has none.
inline i32 slot_facing_edge(const Mat<const i32>& t3, i32 u, i32 a, i32 b) {
  const i32 A = t3(1, u);
  const i32 B = t3(2, u);
  const i32 C = t3(3, u);
  if (a == A && b == C) return 2;
  if (a == B && b == A) return 3;
  if (a == C && b == B) return 1;
  return 0;
}

// One turn around the vertex in slot k of t (t and k valid): u is the
// neighbour across edge e of t, k2 the slot of the vertex in u (0 when u
// does not hold it).
void turn_across(const i32* T, const i32* NB, i32 t, i32 k, i32 e, i32& u, i32& k2) {
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const Mat<const i32> nb(NB, 3, kUnknownCount);
  u = nb(e, t);
  if (u < 1) return;
  const i32 v = t3(k, t);
  for (i32 j = 1; j <= 3; ++j) {
    if (t3(j, u) == v) {
      k2 = j;
      return;
    }
  }
}

// The directed edges of a small table: each (from, to) pair with the
// smallest key of the triangles that hold it (the first one entered, as
// entered in ascending key). A slot is in use when its generation is the
// table's; a new build starts a new generation instead of clearing.
struct SmallEdgeTable {
  struct Slot {
    std::uint64_t edge;
    i32 key;
    std::uint32_t gen;
  };
  Slot slot[kHashSlots];
  std::uint32_t gen = 0;

  static std::uint64_t edge_of(i32 from, i32 to) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) |
           static_cast<std::uint32_t>(to);
  }
  static i32 hash_of(std::uint64_t e) {
    return static_cast<i32>((e * 0x9E3779B97F4A7C15ull) >> kHashShift);
  }
  void start() {
    if (++gen == 0) {
      for (Slot& s : slot) s.gen = 0;
      gen = 1;
    }
  }
  void add(i32 from, i32 to, i32 key) {
    const std::uint64_t e = edge_of(from, to);
    for (i32 h = hash_of(e);; h = (h + 1) & (kHashSlots - 1)) {
      Slot& s = slot[h];
      if (s.gen != gen) {
        s = Slot{e, key, gen};
        return;
      }
      if (s.edge == e) return;  // a smaller key holds it already
    }
  }
  // The smallest key of the edge from -> to, -1 when no triangle holds it.
  i32 find(i32 from, i32 to) const {
    const std::uint64_t e = edge_of(from, to);
    for (i32 h = hash_of(e);; h = (h + 1) & (kHashSlots - 1)) {
      const Slot& s = slot[h];
      if (s.gen != gen) return -1;
      if (s.edge == e) return s.key;
    }
  }
};

SmallEdgeTable g_small_edges;

// The linking loop of the plain build, with the match of each edge (the
// smallest key 3 (u - 1) + rank of a live triangle holding the directed
// edge b -> a, or -1) from match(b, a).
template <class Match>
void link_edges(const Mat<const i32>& t3, const Mat<i32>& nb, i32 NT, Match&& match) {
  for (i32 t = 1; t <= NT; ++t)
    for (i32 k = 1; k <= 3; ++k) nb(k, t) = 0;
  for (i32 t = 1; t <= NT; ++t) {
    if (t3(1, t) < 0) continue;
    for (i32 k = 1; k <= 3; ++k) {
      if (nb(k, t) > 0) continue;
      const i32 a = t3(slot_next(k), t);
      const i32 b = t3(slot_prev(k), t);
      const i32 key = match(b, a);
      if (key < 0) continue;
      const i32 u = key / 3 + 1;
      const i32 k2 = kRankSlot[key % 3];
      nb(k, t) = u;
      nb(k2, u) = t;
    }
  }
}

}  // namespace

i32 TIN_BUILD_NEIGHBOURS_plain(const i32* T, i32 NT, i32* NB) {
  if (NT <= 0) return 0;
  const Mat<const i32> t3(T, 3, NT);
  const Mat<i32> nb(NB, 3, NT);
  for (i32 t = 1; t <= NT; ++t)
    for (i32 k = 1; k <= 3; ++k) nb(k, t) = 0;
  for (i32 t = 1; t <= NT; ++t) {
    if (t3(1, t) < 0) continue;
    for (i32 k = 1; k <= 3; ++k) {
      if (nb(k, t) > 0) continue;
      const i32 a = t3(slot_next(k), t);
      const i32 b = t3(slot_prev(k), t);
      i32 k2 = 0;
      i32 u = 0;
      TIN_FIND_EDGE(a, b, T, 1, NT, k2, u);
      if (u != 0) {
        nb(k, t) = u;
        nb(k2, u) = t;
      }
    }
  }
  return 0;
}

// Same result as the plain version, write for write: the match of each edge
// a -> b (the first live triangle holding b -> a, and its slot) depends only on
// the triangle table, so it is looked up in a small table of the directed
// edges, or in the directed edges grouped by their start (or sorted),
// instead of being searched for; the linking loop itself is unchanged.
i32 TIN_BUILD_NEIGHBOURS(const i32* T, i32 NT, i32* NB) {
  if (NT <= 0) return 0;
  if (NT > kFastMaxTris) return TIN_BUILD_NEIGHBOURS_plain(T, NT, NB);
  if (NT <= kHashMaxTris) {
    const Mat<const i32> t3(T, 3, NT);
    const Mat<i32> nb(NB, 3, NT);
    SmallEdgeTable& edges = g_small_edges;
    edges.start();
    for (i32 u = 1; u <= NT; ++u) {
      if (t3(1, u) < 0) continue;
      for (i32 r = 0; r < 3; ++r) {
        const i32 k = kRankSlot[r];
        edges.add(t3(slot_next(k), u), t3(slot_prev(k), u), 3 * (u - 1) + r);
      }
    }
    link_edges(t3, nb, NT, [&](i32 b, i32 a) { return edges.find(b, a); });
    return 0;
  }
  const Mat<const i32> t3(T, 3, NT);
  const Mat<i32> nb(NB, 3, NT);

  // With vertex numbers in 1..vmax (vmax not far above the triangle count)
  // the directed edges are grouped by their start with a counting sort
  // straight from the table, each group in ascending key (the order the
  // table gives them), and a match is the first record of group b that ends
  // at a; otherwise they are sorted and the match is found by bisection.
  // Either way it is the smallest key of the directed edge b -> a.
  i32 vmin = INT32_MAX, vmax = 0;
  i64 ne = 0;
  for (i32 u = 1; u <= NT; ++u) {
    if (t3(1, u) < 0) continue;
    for (i32 k = 1; k <= 3; ++k) {
      vmin = std::min(vmin, t3(k, u));
      vmax = std::max(vmax, t3(k, u));
    }
    ne += 3;
  }
  Scratch<i32> first;
  Scratch<GroupedEdge> grouped;
  const bool by_start = ne > 0 && vmin >= 1 && vmax <= 4 * static_cast<i64>(NT) + 64 &&
                        first.reserve(static_cast<i64>(vmax) + 2) && grouped.reserve(ne);
  Scratch<DirEdge> store;
  DirEdge* edges = nullptr;
  if (by_start) {
    for (i32 v = 0; v <= vmax + 1; ++v) first[v] = 0;
    for (i32 u = 1; u <= NT; ++u) {
      if (t3(1, u) < 0) continue;
      for (i32 r = 0; r < 3; ++r) ++first[t3(slot_next(kRankSlot[r]), u) + 1];
    }
    for (i32 v = 1; v <= vmax + 1; ++v) first[v] += first[v - 1];
    for (i32 u = 1; u <= NT; ++u) {
      if (t3(1, u) < 0) continue;
      for (i32 r = 0; r < 3; ++r) {
        const i32 k = kRankSlot[r];
        grouped[first[t3(slot_next(k), u)]++] = GroupedEdge{t3(slot_prev(k), u), 3 * (u - 1) + r};
      }
    }
    for (i32 v = vmax + 1; v >= 1; --v) first[v] = first[v - 1];  // back to the group starts
    first[0] = 0;
  } else {
    if (!store.reserve(ne)) return TIN_BUILD_NEIGHBOURS_plain(T, NT, NB);
    edges = store.data();
    i64 m = 0;
    for (i32 u = 1; u <= NT; ++u) {
      if (t3(1, u) < 0) continue;
      for (i32 r = 0; r < 3; ++r) {
        const i32 k = kRankSlot[r];
        edges[m++] = DirEdge{t3(slot_next(k), u), t3(slot_prev(k), u), 3 * (u - 1) + r};
      }
    }
    std::sort(edges, edges + ne, edge_less);
  }
  // The key of the smallest record b -> a, or -1.
  auto match = [&](i32 b, i32 a) -> i32 {
    if (by_start) {
      if (b < 1 || b > vmax) return -1;
      for (i32 i = first[b]; i < first[b + 1]; ++i)
        if (grouped[i].to == a) return grouped[i].key;
      return -1;
    }
    const DirEdge probe{b, a, INT32_MIN};
    const DirEdge* hit = std::lower_bound(edges, edges + ne, probe, edge_less);
    return hit == edges + ne || hit->from != b || hit->to != a ? -1 : hit->key;
  };

  link_edges(t3, nb, NT, match);
  return 0;
}

void TIN_FIND_EDGE(i32 a, i32 b, const i32* T, i32 first, i32 last, i32& which, i32& t) {
  const Mat<const i32> t3(T, 3, kUnknownCount);
  which = 0;
  t = 0;
  for (i32 u = std::max(first, 1); u <= last; ++u) {
    if (t3(1, u) < 0) continue;
    which = slot_facing_edge(t3, u, a, b);
    if (which == 0) continue;
    t = u;
    return;
  }
}

void TIN_FIND_EDGE_IN(i32 a, i32 b, const i32* T, const i32* list, i32 count, i32& which, i32& t) {
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const Vec<const i32> lst(list, count > 0 ? count : 0);
  which = 0;
  t = 0;
  for (i32 i = 1; i <= count; ++i) {
    const i32 u = lst(i);
    if (u < 1) continue;  // no triangle to read
    which = slot_facing_edge(t3, u, a, b);
    if (which == 0) continue;
    t = u;
    return;
  }
}

void TIN_WHICH_NEIGHBOUR(i32 t, i32 u, const i32* NB, i32& k) {
  k = 0;
  if (u < 1) return;
  const Mat<const i32> nb(NB, 3, kUnknownCount);
  for (i32 j = 1; j <= 3; ++j) {
    if (nb(j, u) == t) {
      k = j;
      return;
    }
  }
}

// Triangle numbers above t keep their numbers except the last one, which
// becomes t; links that named the last triangle are redirected to t.
void TIN_DELETE_TRI_RELINK(i32* T, i32* NB, i32& NT, i32 t) {
  const i32 L = NT;
  if (t < 1 || t > L) return;  // no such triangle
  const Mat<i32> t3(T, 3, L);
  const Mat<i32> nb(NB, 3, L);
  for (i32 k = 1; k <= 3; ++k) t3(k, t) = t3(k, L);
  for (i32 k = 1; k <= 3; ++k) {
    const i32 u = nb(k, t);
    if (u == 0) continue;
    i32 j = 0;
    TIN_WHICH_NEIGHBOUR(t, u, NB, j);
    if (j != 0) nb(j, u) = 0;
  }
  if (t != L) {
    for (i32 k = 1; k <= 3; ++k) {
      const i32 w = nb(k, L);
      if (w == 0) continue;
      i32 j = 0;
      TIN_WHICH_NEIGHBOUR(L, w, NB, j);
      if (j != 0) nb(j, w) = t;
    }
    for (i32 k = 1; k <= 3; ++k) nb(k, t) = nb(k, L);
  }
  NT = L - 1;
}

// A start slot outside 1..3 or a triangle number below 1 has no neighbour;
// a neighbour that does not hold v (broken links) gets k2 = 0, and a further
// turn from it yields 0, so every walk ends there as at the hull.
void TIN_TURN_PREV(const i32* T, const i32* NB, i32 t, i32 k, i32& u, i32& k2) {
  u = 0;
  k2 = 0;
  if (t < 1 || k < 1 || k > 3) return;
  turn_across(T, NB, t, k, slot_prev(k), u, k2);
}

void TIN_TURN_NEXT(const i32* T, const i32* NB, i32 t, i32 k, i32& u, i32& k2) {
  u = 0;
  k2 = 0;
  if (t < 1 || k < 1 || k > 3) return;
  turn_across(T, NB, t, k, slot_next(k), u, k2);
}

i32 TIN_TRIS_OF_VERTEX(const i32* T, i32 NT, i32 v, i32* list, i32& count, i32 cap) {
  count = 0;
  if (NT <= 0) return 0;
  const Mat<const i32> t3(T, 3, NT);
  const Vec<i32> lst(list, cap > 0 ? cap : 0);
  for (i32 t = 1; t <= NT; ++t) {
    if (t3(1, t) != v && t3(2, t) != v && t3(3, t) != v) continue;
    if (count >= cap) return -1;
    lst(++count) = t;
  }
  return 0;
}

namespace {

// Starts the list with t and appends the triangles met turning with
// TIN_TURN_PREV around the vertex in slot k of t, while the list has room
// after each entry. 0: back at t (a closed fan, complete); 1: the hull
// reached; -1: no room.
i32 fan_start_prev(const i32* T, const i32* NB, i32 t, i32 k, i32* list, i32& count, i32 cap) {
  count = 0;
  if (cap <= 0) return -1;  // not even room for t
  const Vec<i32> lst(list, cap);
  lst(1) = t;
  count = 1;
  if (cap == 1) return -1;

  i32 c = t;
  i32 kc = k;
  for (;;) {
    i32 u = 0;
    i32 k2 = 0;
    TIN_TURN_PREV(T, NB, c, kc, u, k2);
    if (u == t) return 0;
    if (u == 0) return 1;
    lst(++count) = u;
    if (count >= cap) return -1;
    c = u;
    kc = k2;
  }
}

// The whole fan: fan_start_prev, and when it reached the hull, the triangles
// met turning with TIN_TURN_NEXT from t appended until the hull. keep_free:
// -1 as soon as the list is full, so that one entry stays free on success;
// otherwise the list may fill up to its last entry. 0, 1 and -1 as there.
i32 fan_both_sides(const i32* T, const i32* NB, i32 t, i32 k, i32* list, i32& count, i32 cap,
                   bool keep_free) {
  const i32 r = fan_start_prev(T, NB, t, k, list, count, cap);
  if (r != 1) return r;
  const Vec<i32> lst(list, cap);
  i32 c = t;
  i32 kc = k;
  for (;;) {
    i32 u = 0;
    i32 k2 = 0;
    TIN_TURN_NEXT(T, NB, c, kc, u, k2);
    if (u == 0) return 1;
    if (count >= cap) return -1;
    lst(++count) = u;
    if (keep_free && count >= cap) return -1;
    c = u;
    kc = k2;
  }
}

}  // namespace

namespace detail {

i32 star_walk(const i32* T, const i32* NB, i32 t, i32 k, i32* list, i32& count, i32 cap) {
  return fan_both_sides(T, NB, t, k, list, count, cap, false);
}

}  // namespace detail

// A closed star comes back counter-clockwise from the first triangle that
// holds v; an open one (v on the hull, or several fans meeting at v) is
// gathered by a table scan instead, in table order.
i32 TIN_STAR_OF_VERTEX(const i32* T, const i32* NB, i32 NT, i32 v, i32* list, i32& count, i32 cap) {
  count = 0;
  if (NT <= 0) return 0;
  const Mat<const i32> t3(T, 3, NT);
  i32 t = 0;
  i32 k = 0;
  for (i32 c = 1; c <= NT && t == 0; ++c) {
    for (i32 j = 1; j <= 3; ++j) {
      if (t3(j, c) == v) {
        t = c;
        k = j;
        break;
      }
    }
  }
  if (t == 0) return 0;
  const i32 r = detail::star_walk(T, NB, t, k, list, count, cap);
  if (r != 1) return r;
  return TIN_TRIS_OF_VERTEX(T, NT, v, list, count, cap);
}

// On success at least one entry of the list is left free.
i32 TIN_FAN_WALK(const i32* T, const i32* NB, i32 t, i32 k, i32* list, i32& count, i32 cap) {
  return fan_both_sides(T, NB, t, k, list, count, cap, true);
}

namespace {
bool in_list(const Vec<i32>& lst, i32 count, i32 t) {
  for (i32 i = 1; i <= count; ++i)
    if (lst(i) == t) return true;
  return false;
}
}  // namespace

// The turn counts bound both senses, so a broken table cannot make the walk
// run on for ever even when every triangle it meets is already listed.
i32 TIN_FAN_BOTH_WAYS(const i32* T, const i32* NB, i32 t, i32 k, i32* list, i32& count, i32 cap) {
  if (count < 0 || count > cap) return -1;  // not a list of this capacity
  const Vec<i32> lst(list, cap);
  if (!in_list(lst, count, t)) {
    if (count >= cap) return -1;
    lst(++count) = t;
  }
  if (cap <= 1) return -1;

  i32 c = t;
  i32 kc = k;
  for (i32 m = 1;; ++m) {
    i32 u = 0;
    i32 k2 = 0;
    TIN_TURN_PREV(T, NB, c, kc, u, k2);
    if (u == t) return 0;
    if (u == 0) break;
    if (!in_list(lst, count, u)) {
      if (count >= cap) return -1;
      lst(++count) = u;
    }
    if (m > cap - 2) return -1;
    c = u;
    kc = k2;
  }
  const i32 c0 = count;
  c = t;
  kc = k;
  for (i32 m = 1;; ++m) {
    i32 u = 0;
    i32 k2 = 0;
    TIN_TURN_NEXT(T, NB, c, kc, u, k2);
    if (u == 0) return 1;
    if (!in_list(lst, count, u)) {
      if (count >= cap) return -1;
      lst(++count) = u;
    }
    if (c0 + m > cap) return -1;
    c = u;
    kc = k2;
  }
}

i32 TIN_FAN_FROM(const i32* T, const i32* NB, i32 t, i32 a, i32 b, i32* list, i32& count, i32 cap) {
  i32 ka = 0;
  i32 kb = 0;
  if (t >= 1) {
    const Mat<const i32> t3(T, 3, kUnknownCount);
    for (i32 j = 3; j >= 1; --j) {
      if (t3(j, t) == a) ka = j;
      if (t3(j, t) == b) kb = j;
    }
  }
  if (TIN_FAN_WALK(T, NB, t, ka, list, count, cap) == -1) return -1;
  return TIN_FAN_BOTH_WAYS(T, NB, t, kb, list, count, cap);
}

void TIN_NEIGHBOUR_ACROSS(const i32* NB, i32 t, i32 k, i32& u, i32& j) {
  const Mat<const i32> nb(NB, 3, kUnknownCount);
  u = 0;
  j = 0;
  const i32 b = nb(k, t);
  if (b == 0) return;
  u = b < 0 ? -b : b;
  for (i32 s = 1; s <= 3; ++s) {
    const i32 e = nb(s, u);
    if ((e < 0 ? -e : e) == t) {
      j = s;
      return;
    }
  }
}

}  // namespace tarvik
