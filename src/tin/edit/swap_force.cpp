// Forcing a segment between two vertices by edge swaps.
//
// The segment a-b is cut at the TIN vertices lying on it; for each piece
// the crossed edges and triangles are listed, and the diagonals of the
// crossed triangles are swapped until the piece is an edge. A swap keeps the
// two triangle numbers and rewrites their vertex triples.
#include "tin/edit/swap_force.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/scratch.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/construct/force_edges.hpp"
#include "tin/query/links.hpp"
#include "tin/slots.hpp"

namespace tarvik {

namespace {

using detail::slot_next;
using detail::slot_prev;

constexpr f64 kOnSegmentTol = f32(0.00001f);  // points on a-b; crossings of new diagonals
constexpr i32 kCrossCap = kFlpgCap;           // crossed edges and triangles of one piece

i32 g_pieces[kFlpgCap];
i32 g_edges[2 * kCrossCap];
i32 g_cross[kCrossCap];
i32 g_outer[3 * kCrossCap];
i32 g_sorted[kFlpgCap];

inline bool same_edge(i32 p, i32 q, i32 u, i32 v) {
  return (p == u && q == v) || (p == v && q == u);
}

// The edge lookups of a walk, kept: for each directed edge asked for, the
// first triangle of C holding it and the slot facing it, as the scan of C by
// TIN_FIND_EDGE_IN finds them. A swap changes the answers only for the
// edges of the two triangles it rewrites, before and after, so those are
// forgotten at each swap; all are forgotten when the table fills. Without
// one (no storage), every lookup scans C.
class EdgeMemo {
 public:
  EdgeMemo(const i32* T, const i32* C, i32 nc, i32 ne, bool keep) : T_(T), C_(C), nc_(nc) {
    if (!keep) return;
    const i64 want = 2 * (3 * static_cast<i64>(std::max(nc, 0)) + 2 * static_cast<i64>(ne)) + 16;
    i64 cap = 16;
    while (cap < want && cap < kMaxCells) cap *= 2;
    if (cap >= want && cells_.reserve(cap)) {
      cap_ = cap;
      clear();
    }
  }

  void find(i32 a, i32 b, i32& which, i32& t) {
    if (cap_ == 0) {
      TIN_FIND_EDGE_IN(a, b, T_, C_, nc_, which, t);
      return;
    }
    const std::uint64_t key = key_of(a, b);
    i64 i = home(key), free = -1;
    for (;;) {
      Cell& c = cells_[i];
      if (c.state == kFull && c.key == key) {
        which = c.which;
        t = c.t;
        return;
      }
      if (c.state == kEmpty) break;
      if (c.state == kGone && free < 0) free = i;
      i = (i + 1) & (cap_ - 1);
    }
    TIN_FIND_EDGE_IN(a, b, T_, C_, nc_, which, t);
    if (free < 0) {
      if (4 * (used_ + 1) > 3 * cap_) {
        clear();
        i = home(key);
      }
      ++used_;
    } else {
      i = free;
    }
    cells_[i] = Cell{key, t, which, kFull};
  }

  // Forgets the three directed edges of triangle u.
  void forget_edges_of(i32 u) {
    if (cap_ == 0) return;
    const Mat<const i32> t3(T_, 3, kUnknownCount);
    const i32 A = t3(1, u), B = t3(2, u), C = t3(3, u);
    forget(A, C);
    forget(B, A);
    forget(C, B);
  }

 private:
  static constexpr i8 kEmpty = 0, kFull = 1, kGone = 2;
  static constexpr i64 kMaxCells = i64{1} << 24;
  struct Cell {
    std::uint64_t key;
    i32 t;
    i32 which;
    i8 state;
  };
  static std::uint64_t key_of(i32 a, i32 b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
           static_cast<std::uint32_t>(b);
  }
  i64 home(std::uint64_t key) const {
    return static_cast<i64>((key * 0x9E3779B97F4A7C15ull) >> 40) & (cap_ - 1);
  }
  void forget(i32 a, i32 b) {
    const std::uint64_t key = key_of(a, b);
    for (i64 i = home(key);; i = (i + 1) & (cap_ - 1)) {
      Cell& c = cells_[i];
      if (c.state == kEmpty) return;
      if (c.state == kFull && c.key == key) {
        c.state = kGone;
        return;
      }
    }
  }
  void clear() {
    for (i64 i = 0; i < cap_; ++i) cells_[i].state = kEmpty;
    used_ = 0;
  }

  const i32* T_;
  const i32* C_;
  i32 nc_;
  Scratch<Cell> cells_;
  i64 cap_ = 0;
  i64 used_ = 0;
};

// The largest vertex number of T(1..NT), deleted columns read by absolute
// value.
i32 largest_vertex(const i32* T, i32 NT) {
  if (NT <= 0) return 0;
  const Mat<const i32> t3(T, 3, NT);
  i32 m = 0;
  for (i32 t = 1; t <= NT; ++t)
    for (i32 k = 1; k <= 3; ++k) {
      const i32 v = t3(k, t) == INT32_MIN ? 0 : std::abs(t3(k, t));
      if (v > m) m = v;
    }
  return m;
}

// Keeps in list(2..count-1) only the vertices of live triangles, and tells
// whether the ends list(1) and list(count) are vertices too: one scan of T
// against the sorted inner entries.
bool keep_vertices(const i32* T, i32 NT, i32* list, i32& count) {
  const Vec<i32> l(list, count);
  const i32 a = l(1), b = l(count);
  i32 ns = 0;
  for (i32 i = 1; i <= count; ++i) g_sorted[ns++] = l(i);
  std::sort(g_sorted, g_sorted + ns);
  ns = static_cast<i32>(std::unique(g_sorted, g_sorted + ns) - g_sorted);
  static bool used[kFlpgCap];
  for (i32 i = 0; i < ns; ++i) used[i] = false;
  if (NT > 0) {
    const Mat<const i32> t3(T, 3, NT);
    for (i32 t = 1; t <= NT; ++t) {
      if (t3(1, t) < 0) continue;
      for (i32 k = 1; k <= 3; ++k) {
        const i32* hit = std::lower_bound(g_sorted, g_sorted + ns, t3(k, t));
        if (hit != g_sorted + ns && *hit == t3(k, t)) used[hit - g_sorted] = true;
      }
    }
  }
  auto is_used = [&](i32 v) {
    const i32* hit = std::lower_bound(g_sorted, g_sorted + ns, v);
    return hit != g_sorted + ns && *hit == v && used[hit - g_sorted];
  };
  if (!is_used(a) || !is_used(b)) return false;
  i32 m = 0;
  for (i32 i = 1; i <= count; ++i)
    if (i == 1 || i == count || is_used(l(i))) l(++m) = l(i);
  count = m;
  return true;
}

// The neighbours of the triangles C(1..nc) outside C, when the links of C
// agree with T both ways (each names a triangle holding the shared edge the
// other way round, which names it back); false otherwise.
bool outer_neighbours(const i32* T, const i32* NB, i32 NT, const i32* C, i32 nc, i32* O, i32& nO) {
  const Mat<const i32> t3(T, 3, NT);
  const Mat<const i32> nb(NB, 3, NT);
  nO = 0;
  for (i32 i = 0; i < nc; ++i) {
    const i32 c = C[i];
    for (i32 k = 1; k <= 3; ++k) {
      const i32 u = nb(k, c);
      if (u == 0) continue;
      if (u < 1 || u > NT) return false;
      const i32 a = t3(slot_next(k), c), b = t3(slot_prev(k), c);
      i32 j = 0;
      for (i32 s = 1; s <= 3 && j == 0; ++s)
        if (t3(slot_next(s), u) == b && t3(slot_prev(s), u) == a) j = s;
      if (j == 0 || nb(j, u) != c) return false;
      bool inner = false;
      for (i32 m = 0; m < nc && !inner; ++m) inner = C[m] == u;
      if (!inner) O[nO++] = u;
    }
  }
  return true;
}

// Links the triangles C(1..nc) after their swaps: each edge to the triangle
// of C or of O holding it the other way round (0 when none), and that
// triangle back.
void relink(const i32* T, i32* NB, const i32* C, i32 nc, const i32* O, i32 nO) {
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const Mat<i32> nb(NB, 3, kUnknownCount);
  for (i32 i = 0; i < nc; ++i) {
    const i32 c = C[i];
    for (i32 k = 1; k <= 3; ++k) {
      const i32 a = t3(slot_next(k), c), b = t3(slot_prev(k), c);
      i32 which = 0, f = 0;
      TIN_FIND_EDGE_IN(a, b, T, C, nc, which, f);
      if (f == 0) TIN_FIND_EDGE_IN(a, b, T, O, nO, which, f);
      nb(k, c) = f;
      if (f != 0) nb(which, f) = c;
    }
  }
}

i32 flpg_walk(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 a, i32 b,
              i32* tris, i32& n, i32* before, i32* after, bool local_links) {
  n = 0;
  // 1, 2. The pieces of a-b between the vertices on it.
  i32 count = 2;
  const Vec<i32> pieces(g_pieces, kFlpgCap);
  pieces(1) = a;
  pieces(2) = b;
  const i32 M = largest_vertex(T, NT);
  if (a < 1 || b < 1 || a > M || b > M) return 2;
  if (OVL_SPLIT_AT_POINTS(g_pieces, count, kFlpgCap, PT, LD, IX, IY, M, kOnSegmentTol) != 0)
    return 1;
  // Points on the segment that no triangle uses are no ends of pieces, and
  // both ends must be vertices before anything is swapped.
  if (!keep_vertices(T, NT, g_pieces, count)) return 2;

  const Vec<i32> tr(tris, kFlpgCap);
  const Mat<i32> bf(before, 3, kFlpgCap);
  const Mat<i32> af(after, 3, kFlpgCap);
  const Mat<const i32> t3(T, 3, NT);
  i32 hint = 0;
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 u = pieces(i), v = pieces(i + 1);
    if (u == v) continue;
    i32 ne = 0, nc = 0, st = 0;
    TIN_CROSSED_TRIS(T, NB, NT, u, v, PT, LD, IX, IY, g_edges, ne, g_cross, nc, kCrossCap, st,
                     hint);
    if (st == 2) return 2;
    if (st != 0) return 1;
    if (nc == 0) continue;
    if (n + nc > kFlpgCap) return 1;
    for (i32 k = 1; k <= nc; ++k) {
      tr(n + k) = g_cross[k - 1];
      for (i32 s = 1; s <= 3; ++s) bf(s, n + k) = t3(s, g_cross[k - 1]);
    }
    i32 nO = 0;
    const bool local = local_links && outer_neighbours(T, NB, NT, g_cross, nc, g_outer, nO);
    const i32 ws = local_links ? TIN_WALK_SEGMENT(T, u, v, PT, LD, IX, IY, g_edges, ne, g_cross, nc,
                                                  kOnSegmentTol)
                               : TIN_WALK_SEGMENT_plain(T, u, v, PT, LD, IX, IY, g_edges, ne,
                                                        g_cross, nc, kOnSegmentTol);
    if (nc > 1) {
      if (local)
        relink(T, NB, g_cross, nc, g_outer, nO);
      else
        TIN_BUILD_NEIGHBOURS(T, NT, NB);
    }
    for (i32 k = 1; k <= nc; ++k)
      for (i32 s = 1; s <= 3; ++s) af(s, n + k) = t3(s, g_cross[k - 1]);
    n += nc;
    // The walk can run out of crossed edges with u-v still no edge (a new
    // diagonal meeting it only within the tolerance or at an end, or a
    // crossing list that does not lead to v): the piece is not made then
    // either.
    if (ws != 0 || !TIN_HAS_EDGE_IN(u, v, g_cross, nc, T)) return 3;
  }
  return 0;
}

}  // namespace

bool TIN_HAS_EDGE_IN(i32 u, i32 v, const i32* C, i32 nc, const i32* T) {
  i32 t1 = 0, k1 = 0, t2 = 0, k2 = 0;
  TIN_EDGE_TRIS_IN(u, v, C, nc, T, t1, k1, t2, k2);
  return t1 != 0 || t2 != 0;
}

void TIN_EDGE_TRIS_IN(i32 p, i32 q, const i32* C, i32 nc, const i32* T, i32& t1, i32& k1, i32& t2,
                      i32& k2) {
  TIN_FIND_EDGE_IN(p, q, T, C, nc, k1, t1);
  TIN_FIND_EDGE_IN(q, p, T, C, nc, k2, t2);
}

i32 TIN_SWAP_CONVEX(i32 t1, i32 t2, const i32* T, const f64* PT, i32 LD, i32 IX, i32 IY, i32& k1,
                    i32& k2) {
  if (t1 < 1 || t2 < 1) return 0;
  const Mat<const i32> t3(T, 3, kUnknownCount);
  for (i32 i = 1; i <= 3; ++i) {
    const i32 s = t3(i, t1), d = t3(slot_next(i), t1);
    for (i32 j = 1; j <= 3; ++j) {
      if (t3(j, t2) != s || t3(slot_prev(j), t2) != d) continue;
      k1 = slot_prev(i);  // i + 2: the apex e of t1
      k2 = slot_next(j);  // the apex f of t2
      const Mat<const f64> P(PT, LD, kUnknownCount);
      const i32 e = t3(k1, t1), f = t3(k2, t2);
      const f64 xe = P(IX, e), ye = P(IY, e), xf = P(IX, f), yf = P(IY, f);
      const f64 xs = P(IX, s), ys = P(IY, s), xd = P(IX, d), yd = P(IY, d);
      return PLN_TRI_AREA_XY(xf, yf, xd, yd, xe, ye) < 0.0 &&
                     PLN_TRI_AREA_XY(xf, yf, xe, ye, xs, ys) < 0.0
                 ? 1
                 : 0;
    }
  }
  return -1;
}

i32 TIN_SWAP_DIAGONAL(i32 t1, i32& k1, i32 t2, i32& k2, const i32* T, i32& h, i32& g) {
  const Mat<const i32> t3(T, 3, kUnknownCount);
  h = t3(k2, t2);
  g = t3(k1, t1);
  k1 = slot_next(k1);
  k2 = slot_next(k2);
  return h;
}

namespace {

// The walk of TIN_WALK_SEGMENT; keep = false looks every edge up by a scan
// of C.
i32 walk_segment(i32* T, i32 u, i32 v, const f64* PT, i32 LD, i32 IX, i32 IY, i32* E, i32& ne,
                 const i32* C, i32 nc, f64 tol, bool keep) {
  if (ne <= 0) return 0;
  EdgeMemo memo(T, C, nc, ne, keep);
  const Mat<i32> t3(T, 3, kUnknownCount);
  const Mat<i32> e2(E, 2, ne);
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const f64 xu = P(IX, u), yu = P(IY, u), xv = P(IX, v), yv = P(IY, v);
  f64 ks = 0.0, bs = 0.0;
  PLN_LINE_KB(xu, yu, xv, yv, ks, bs);
  // The new diagonal h-g still crosses u-v properly.
  auto still_crosses = [&](i32 h, i32 g) {
    const f64 xh = P(IX, h), yh = P(IY, h), xg = P(IX, g), yg = P(IY, g);
    f64 k2 = 0.0, b2 = 0.0;
    PLN_LINE_KB(xh, yh, xg, yg, k2, b2);
    i32 code = 0;
    f64 x = 0.0, y = 0.0;
    OVL_SEG_SEG(xu, yu, xv, yv, ks, bs, xh, yh, xg, yg, k2, b2, tol, code, x, y);
    return code == 10;
  };
  // The swappable pair of triangles of entry w, with the new diagonal.
  struct Swap {
    i32 t1 = 0, k1 = 0, t2 = 0, k2 = 0, h = 0, g = 0;
  };
  auto swappable = [&](i32 w, Swap& s) {
    i32 k1 = 0, k2 = 0;
    memo.find(e2(1, w), e2(2, w), k1, s.t1);
    memo.find(e2(2, w), e2(1, w), k2, s.t2);
    if (s.t1 == 0 || s.t2 == 0) return false;
    if (TIN_SWAP_CONVEX(s.t1, s.t2, T, PT, LD, IX, IY, s.k1, s.k2) != 1) return false;
    TIN_SWAP_DIAGONAL(s.t1, s.k1, s.t2, s.k2, T, s.h, s.g);
    return true;
  };
  auto apply = [&](const Swap& s) {
    memo.forget_edges_of(s.t1);
    memo.forget_edges_of(s.t2);
    t3(s.k1, s.t1) = s.h;
    t3(s.k2, s.t2) = s.g;
    memo.forget_edges_of(s.t1);
    memo.forget_edges_of(s.t2);
  };
  auto drop = [&](i32 w) {
    e2(1, w) = e2(1, ne);
    e2(2, w) = e2(2, ne);
    --ne;
  };
  const i64 budget = 8 * static_cast<i64>(ne) * ne + 64;
  i32 r = 0;
  for (i64 forced = 0; forced <= budget; ++forced) {
    // Resolving pass: swaps whose new diagonal no longer crosses u-v. Each
    // removes an entry, so the pass ends.
    i32 w = 1;
    while (w <= ne) {
      if (same_edge(e2(1, w), e2(2, w), u, v)) return 0;
      Swap s;
      if (!swappable(w, s)) {
        ++w;
        continue;
      }
      const bool at_end = s.h == u || s.h == v || s.g == u || s.g == v;
      if (!at_end && still_crosses(s.h, s.g)) {
        ++w;
        continue;
      }
      apply(s);
      drop(w);
      if (same_edge(s.h, s.g, u, v)) return 0;
      r = 0;
    }
    if (ne == 0) return 0;
    // Forced swap: the next swappable entry after the last forced one, then
    // from the first; none at all ends the walk.
    i32 pos = 0;
    Swap s;
    for (i32 x = r + 1; x <= ne && pos == 0; ++x)
      if (swappable(x, s)) pos = x;
    for (i32 x = 1; x <= r && x <= ne && pos == 0; ++x)
      if (swappable(x, s)) pos = x;
    if (pos == 0) return 1;
    apply(s);
    if (s.h == u || s.h == v || s.g == u || s.g == v) {
      drop(pos);
      if (same_edge(s.h, s.g, u, v)) return 0;
    } else {
      e2(1, pos) = s.h;
      e2(2, pos) = s.g;
    }
    r = pos;
  }
  return 1;
}

}  // namespace

i32 TIN_WALK_SEGMENT(i32* T, i32 u, i32 v, const f64* PT, i32 LD, i32 IX, i32 IY, i32* E, i32& ne,
                     const i32* C, i32 nc, f64 tol) {
  return walk_segment(T, u, v, PT, LD, IX, IY, E, ne, C, nc, tol, true);
}

i32 TIN_WALK_SEGMENT_plain(i32* T, i32 u, i32 v, const f64* PT, i32 LD, i32 IX, i32 IY, i32* E,
                           i32& ne, const i32* C, i32 nc, f64 tol) {
  return walk_segment(T, u, v, PT, LD, IX, IY, E, ne, C, nc, tol, false);
}

i32 TIN_FLPG_WALK(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 a, i32 b,
                  i32* tris, i32& n, i32* before, i32* after) {
  return flpg_walk(T, NB, NT, PT, LD, IX, IY, a, b, tris, n, before, after, true);
}

i32 TIN_FLPG_WALK_plain(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 a,
                        i32 b, i32* tris, i32& n, i32* before, i32* after) {
  return flpg_walk(T, NB, NT, PT, LD, IX, IY, a, b, tris, n, before, after, false);
}

}  // namespace tarvik
