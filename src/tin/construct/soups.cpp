// Face and segment soups to indexed points and triangles, and a triangle
// table back to its distinct edges.
//
// The named routines take the fast way (sorting on contiguous key copies,
// per-point segment lists, hashes over the triangles and edges found), with
// their work storage from the scratch area; their _plain twins follow the
// table scans and are the reference the tests hold them to. Where the
// scratch cannot be had, the plain way runs.
#include "tin/construct/soups.hpp"

#include <algorithm>
#include <cstdint>

#include "base/hash_mix.hpp"
#include "base/scratch.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr i32 kMaxSegmentEnds = 500;  // segment ends searched at one point
constexpr i32 kFaceCorners = 3;
constexpr i32 kSegmentEnds = 2;

// The smallest power of two of at least n (n >= 1).
i64 pow2_at_least(i64 n) {
  i64 h = 1;
  while (h < n) h *= 2;
  return h;
}

// A sort key with the point number it belongs to.
struct Keyed {
  f64 key;
  i32 index;
};

// The Shell sort of the library's point sort (gaps 2^k - 1, the same
// comparisons, so the same order, equal keys included), run on contiguous
// (key, index) pairs instead of reaching into the point table at every
// comparison, and moving each element down its chain once instead of by
// exchanges. Positions first..last (0-based).
void shell_sort_keys(Keyed* a, i64 first, i64 last) {
  if (last <= first) return;
  const i64 len = last - first + 1;
  i64 d = 2;
  while (d <= len) d *= 2;
  for (d = (d - 1) / 2; d > 0; d = (d - 1) / 2) {
    for (i64 p0 = first + d; p0 <= last; ++p0) {
      const Keyed v = a[p0];
      i64 p = p0;
      while (p - d >= first && a[p - d].key > v.key) {
        a[p] = a[p - d];
        p -= d;
      }
      a[p] = v;
    }
  }
}

// Sorted copy of the three entries of a triangle.
struct Triple {
  i32 a, b, c;
  bool operator==(const Triple&) const = default;
};
Triple sorted3(i32 p, i32 q, i32 r) {
  if (p > q) std::swap(p, q);
  if (q > r) std::swap(q, r);
  if (p > q) std::swap(p, q);
  return Triple{p, q, r};
}
std::uint64_t hash3(const Triple& t) {
  return mix64(static_cast<std::uint32_t>(t.a) * 0x9e3779b97f4a7c15ULL ^
               static_cast<std::uint64_t>(static_cast<std::uint32_t>(t.b)) << 21 ^
               static_cast<std::uint64_t>(static_cast<std::uint32_t>(t.c)) << 42);
}

// Open-addressing set of triangle columns keyed by their sorted entries;
// slot values are column numbers, 0 empty.
struct TriangleSet {
  i32* slot = nullptr;
  i64 mask = 0;
  i64 size = 0;
  const Mat<i32>* t = nullptr;

  Triple key(i32 col) const { return sorted3((*t)(1, col), (*t)(2, col), (*t)(3, col)); }
  // true when a column with the entries of k is in the set.
  bool contains(const Triple& k) const {
    for (i64 h = static_cast<i64>(hash3(k)) & mask;; h = (h + 1) & mask) {
      const i32 c = slot[h];
      if (c == 0) return false;
      if (key(c) == k) return true;
    }
  }
  // Adds column col; false when the set would pass half full.
  bool add(i32 col) {
    if (2 * (size + 1) > mask + 1) return false;
    const Triple k = key(col);
    i64 h = static_cast<i64>(hash3(k)) & mask;
    while (slot[h] != 0) {
      if (key(slot[h]) == k) return true;
      h = (h + 1) & mask;
    }
    slot[h] = col;
    ++size;
    return true;
  }
};

}  // namespace

// ---- soups to indexed elements ------------------------------------------

i32 UT_MERGE_EQUAL_POINTS_plain(const f64* P, i32 LD, i32 ix, i32 iy, i32 N, f64 tol, i32* W1,
                                i32* W2) {
  if (N < 1) return 0;
  const Vec<i32> w1(W1, N);
  const Vec<i32> w2(W2, N);
  for (i32 i = 1; i <= N; ++i) w1(i) = i;
  const i32 keys[2] = {ix, iy};
  PTB_SORT_MULTIKEY(P, LD, keys, 2, 1, N, tol, W1);
  for (i32 i = 1; i <= N; ++i) w2(i) = i;
  i32 merged = 0;
  for (i32 s = 1; s <= N;) {
    i32 first = 0, end = 0;
    PTB_SORT_TIES(P, LD, s, N, keys, 2, first, end, tol, W1);
    for (i32 q = first + 1; q <= end; ++q) {
      w2(w1(q)) = -w1(first);
      ++merged;
    }
    // A point that does not equal itself (tol <= 0, or not a number) is a
    // group of its own: the walk always moves on.
    s = std::max(end, s) + 1;
  }
  return merged;
}

i32 UT_MERGE_EQUAL_POINTS(const f64* P, i32 LD, i32 ix, i32 iy, i32 N, f64 tol, i32* W1, i32* W2) {
  if (N < 1) return 0;
  const Scratch<Keyed> keyed(N);
  if (!keyed.ok()) return UT_MERGE_EQUAL_POINTS_plain(P, LD, ix, iy, N, tol, W1, W2);
  Keyed* a = keyed.data();
  const PointView<const f64> p(P, LD, ix, iy, 0, N);
  const Vec<i32> w2(W2, N);
  // By x over all points.
  for (i32 i = 0; i < N; ++i) a[i] = Keyed{p.x(i + 1), i + 1};
  shell_sort_keys(a, 0, N - 1);
  // Runs that agree in x with their first point, each sorted by y.
  for (i32 s = 0; s < N - 1;) {
    i32 e = s;
    while (e < N - 1 && PLN_EQ_TOL(a[s].key, a[e + 1].key, tol)) ++e;
    if (e > s) {
      for (i32 q = s; q <= e; ++q) a[q].key = p.y(a[q].index);
      shell_sort_keys(a, s, e);
      for (i32 q = s; q <= e; ++q) a[q].key = p.x(a[q].index);
    }
    s = e + 1;
  }
  for (i32 i = 0; i < N; ++i) W1[i] = a[i].index;
  for (i32 i = 1; i <= N; ++i) w2(i) = i;
  i32 merged = 0;
  for (i32 s = 0; s < N;) {
    // The group: the positions from s on equal to the point at s in x and y.
    const f64 ys = p.y(a[s].index);
    i32 end = s - 1;
    while (end < N - 1 && PLN_EQ_TOL(a[end + 1].key, a[s].key, tol) &&
           PLN_EQ_TOL(p.y(a[end + 1].index), ys, tol))
      ++end;
    for (i32 q = s + 1; q <= end; ++q) {
      w2(a[q].index) = -a[s].index;
      ++merged;
    }
    s = std::max(end, s) + 1;
  }
  return merged;
}

void UT_RENUMBER_MERGED(i32* E, i32 m, i32 NE, const i32* W2) {
  if (NE < 1) return;
  const Mat<i32> e(E, m, NE);
  const Vec<const i32> w(W2, kUnknownCount);
  for (i32 j = 1; j <= NE; ++j) {
    for (i32 r = 1; r <= m; ++r) {
      const i32 q = w(e(r, j));
      if (q < 0) e(r, j) = -q;
    }
  }
}

void UT_DROP_MERGED(i32* W2, i32& N) {
  if (N < 1) return;
  const Vec<i32> w(W2, N);
  for (i32 j = 1; j <= N;) {
    if (w(j) <= 0) {
      w(j) = w(N);
      --N;
    } else {
      ++j;
    }
  }
}

i32 UT_COMPACT_VERTICES_plain(f64* P, i32 D, i32* E, i32 m, i32 NE, i32* W2, i32 N) {
  const Mat<f64> p(P, D, kUnknownCount);
  const Vec<i32> w(W2, N);
  for (i32 j = 1; j <= N; ++j) {
    const i32 q = std::abs(w(j));
    if (q == j) continue;
    for (i32 r = 1; r <= D; ++r) p(r, j) = p(r, q);
  }
  if (NE < 1) return N;
  const Mat<i32> e(E, m, NE);
  for (i32 k = 1; k <= NE; ++k) {
    for (i32 r = 1; r <= m; ++r) {
      i32 j = 1;
      while (j <= N && w(j) != e(r, k)) ++j;
      e(r, k) = j;
    }
  }
  return N;
}

i32 UT_COMPACT_VERTICES(f64* P, i32 D, i32* E, i32 m, i32 NE, i32* W2, i32 N) {
  const Mat<f64> p(P, D, kUnknownCount);
  const Vec<i32> w(W2, kUnknownCount);
  // A kept point q <= N is still at its own place in the map (only merged
  // entries were overwritten); a kept point q > N came from the end into a
  // hole j, which the dead part of the map beyond N records as W2(q) = j.
  for (i32 j = 1; j <= N; ++j) {
    const i32 q = std::abs(w(j));
    if (q == j) continue;
    for (i32 r = 1; r <= D; ++r) p(r, j) = p(r, q);
  }
  for (i32 j = 1; j <= N; ++j)
    if (w(j) > N) w(w(j)) = j;
  if (NE < 1) return N;
  const Mat<i32> e(E, m, NE);
  for (i32 k = 1; k <= NE; ++k) {
    for (i32 r = 1; r <= m; ++r) {
      const i32 q = e(r, k);
      if (q > N) e(r, k) = w(q);
    }
  }
  return N;
}

void UT_INDEX_ELEMENTS(f64* P, i32 D, i32& N, i32* E, i32 m, i32& NE, i32& status, f64 tol, i32* W1,
                       i32* W2) {
  // A rejected soup gets no elements (not N / m unfilled ones).
  NE = 0;
  status = 0;
  if (m < 1 || N < 0 || N % m != 0) {
    status = m < 1 ? 3 : 1;
    return;
  }
  if (D != 2 && D != 3) {
    status = 2;
    return;
  }
  if (m != kSegmentEnds && m != kFaceCorners) {
    status = 3;
    return;
  }
  const i32 ne = N / m;
  if (ne > 0) {
    const Mat<i32> e(E, m, ne);
    for (i32 k = 1; k <= ne; ++k)
      for (i32 r = 1; r <= m; ++r) e(r, k) = (k - 1) * m + r;
  }
  UT_MERGE_EQUAL_POINTS(P, D, 1, 2, N, tol, W1, W2);
  UT_RENUMBER_MERGED(E, m, ne, W2);
  UT_DROP_MERGED(W2, N);
  N = UT_COMPACT_VERTICES(P, D, E, m, ne, W2, N);
  NE = ne;
  if (m == kFaceCorners && ne > 0) {
    const Mat<i32> e(E, m, ne);
    for (i32 k = 1; k <= ne; ++k) {
      if (PLN_TRI_AREA_TABLE(P, D, 1, 2, e(1, k), e(2, k), e(3, k)) > 0.0)
        std::swap(e(2, k), e(3, k));
    }
  }
}

namespace {
// Copies the D * nv soup values into P; N = nv.
void copy_soup(const f64* src, i32 D, i32 nv, f64* P, i32& N) {
  if (D > 0 && nv > 0) std::copy(src, src + static_cast<i64>(D) * nv, P);
  N = nv;
}
}  // namespace

i32 UT_INDEX_TRIANGLE_SOUP(const f64* src, i32 D, i32 nv, f64* P, i32& N, i32* T, i32& NT, i32* W1,
                           i32* W2, f64 tol) {
  copy_soup(src, D, nv, P, N);
  i32 status = 0;
  UT_INDEX_ELEMENTS(P, D, N, T, kFaceCorners, NT, status, tol, W1, W2);
  return status != 0 ? 1 : 0;
}

i32 UT_TRIANGLES_FROM_LINE_SOUP(const f64* src, i32 D, i32 nv, f64* P, i32& N, i32* T, i32& NT,
                                i32 NTMAX, i32* W1, i32* W2, i32* E, f64 tol) {
  copy_soup(src, D, nv, P, N);
  i32 status = 0;
  i32 ne = 0;
  UT_INDEX_ELEMENTS(P, D, N, E, kSegmentEnds, ne, status, tol, W1, W2);
  if (status != 0) return 1;
  UT_TRIANGLES_FROM_SEGMENTS(E, ne, T, NT, NTMAX, status);
  return status;
}

// ---- triangles from segments --------------------------------------------

void UT_DROP_NEGATIVE_ENTRIES(i32* list, i32& n) {
  if (n < 1) return;
  const Vec<i32> l(list, n);
  i32 k = 0;
  for (i32 i = 1; i <= n; ++i)
    if (l(i) > 0) l(++k) = l(i);
  n = k;
}

void UT_SEGMENT_NEIGHBOURS(i32 a, i32 b, const i32* E, i32 NE, i32* list, i32& n, i32 cap,
                           i32& flag) {
  n = 0;
  flag = 0;
  const Vec<i32> l(list, cap);
  if (NE >= 1 && a != b) {
    const Mat<const i32> e(E, 2, NE);
    for (i32 j = 1; j <= NE; ++j) {
      for (i32 r = 1; r <= 2; ++r) {
        if (e(r, j) != a) continue;
        if (n == cap) {
          flag = 1;
          return;
        }
        l(++n) = e(3 - r, j);
      }
    }
  }
  // Later repeats are marked, then dropped.
  for (i32 i = 1; i <= n; ++i) {
    if (l(i) <= 0) continue;
    for (i32 k = i + 1; k <= n; ++k)
      if (l(k) == l(i)) l(k) = -l(k);
  }
  UT_DROP_NEGATIVE_ENTRIES(list, n);
}

void UT_FIND_TRIANGLE_BY_VERTICES(const i32* T, i32 NT, i32 a, i32 b, i32 c, i32& t) {
  t = 0;
  if (NT < 1) return;
  const Mat<const i32> tt(T, 3, NT);
  for (i32 j = 1; j <= NT; ++j) {
    auto has = [&](i32 v) { return tt(1, j) == v || tt(2, j) == v || tt(3, j) == v; };
    if (has(a) && has(b) && has(c)) {
      t = j;
      return;
    }
  }
}

void UT_TRIANGLES_AT_SEGMENT(i32* T, i32& NT, i32 NTMAX, const i32* E, i32 NE, i32 i, i32& status) {
  static i32 around_u[kMaxSegmentEnds];
  static i32 around_v[kMaxSegmentEnds];
  status = 0;
  const Mat<const i32> e(E, 2, NE);
  const i32 u = e(1, i), v = e(2, i);
  i32 nu = 0, nv = 0, fu = 0, fv = 0;
  UT_SEGMENT_NEIGHBOURS(u, v, E, NE, around_u, nu, kMaxSegmentEnds, fu);
  UT_SEGMENT_NEIGHBOURS(v, u, E, NE, around_v, nv, kMaxSegmentEnds, fv);
  const Mat<i32> t(T, 3, NTMAX);
  for (i32 a = 0; a < nu; ++a) {
    const i32 x = around_u[a];
    // A segment whose ends merged into one point names u (or v) as its own
    // neighbour: that is no third corner.
    if (x == u || x == v) continue;
    if (std::find(around_v, around_v + nv, x) == around_v + nv) continue;
    i32 found = 0;
    UT_FIND_TRIANGLE_BY_VERTICES(T, NT, u, v, x, found);
    if (found != 0) continue;
    if (NT >= NTMAX) {
      status = 1;
      return;
    }
    ++NT;
    t(1, NT) = u;
    t(2, NT) = v;
    t(3, NT) = x;
  }
  if (fu != 0 || fv != 0) status = 2;
}

void UT_TRIANGLES_FROM_SEGMENTS_plain(const i32* E, i32 NE, i32* T, i32& NT, i32 NTMAX,
                                      i32& status) {
  status = 0;
  bool crowded = false;
  for (i32 i = 1; i <= NE; ++i) {
    i32 s = 0;
    UT_TRIANGLES_AT_SEGMENT(T, NT, NTMAX, E, NE, i, s);
    if (s == 1) {
      status = 1;
      return;
    }
    if (s == 2) crowded = true;
  }
  if (crowded) status = 2;
}

void UT_TRIANGLES_FROM_SEGMENTS(const i32* E, i32 NE, i32* T, i32& NT, i32 NTMAX, i32& status) {
  status = 0;
  if (NE < 1) return;
  const i32 NT0 = NT;
  const Mat<const i32> e(E, 2, NE);
  i32 top = 0;
  bool plain = false;
  for (i32 j = 1; j <= NE && !plain; ++j) {
    for (i32 r = 1; r <= 2; ++r) {
      if (e(r, j) < 1) plain = true;
      top = std::max(top, e(r, j));
    }
  }
  // Segment ends of each point in segment order (offsets, then ends), a
  // stamp per point for the neighbours of v, and the set of triangles.
  const i64 slots = pow2_at_least(2 * (static_cast<i64>(NT0) + NE) + 64);
  const Scratch<i32> start_s(plain ? -1 : static_cast<i64>(top) + 2);
  const Scratch<i32> ends_s(plain ? -1 : 2 * static_cast<i64>(NE));
  const Scratch<i32> stamp_s(plain ? -1 : static_cast<i64>(top) + 1);
  const Scratch<i32> slot_s(plain ? -1 : slots);
  if (!start_s.ok() || !ends_s.ok() || !stamp_s.ok() || !slot_s.ok()) {
    UT_TRIANGLES_FROM_SEGMENTS_plain(E, NE, T, NT, NTMAX, status);
    return;
  }
  i32* start = start_s.data();
  i32* ends = ends_s.data();
  i32* stamp = stamp_s.data();
  i32* slot = slot_s.data();
  std::fill(start, start + top + 2, 0);
  for (i32 j = 1; j <= NE; ++j) {
    ++start[e(1, j) + 1];
    ++start[e(2, j) + 1];
  }
  for (i32 p = 1; p <= top + 1; ++p) start[p] += start[p - 1];
  // ends[start[p] .. start[p + 1] - 1]: the other ends at p, in the order
  // UT_SEGMENT_NEIGHBOURS meets them (a segment's first end before its
  // second). The fill moves start[p] on; the ends of p begin at start[p - 1]
  // afterwards.
  for (i32 j = 1; j <= NE; ++j) {
    ends[start[e(1, j)]++] = e(2, j);
    ends[start[e(2, j)]++] = e(1, j);
  }
  auto first_end = [&](i32 p) { return start[p - 1]; };
  std::fill(stamp, stamp + top + 1, 0);
  std::fill(slot, slot + slots, 0);
  const Mat<i32> t(T, 3, NTMAX > NT0 ? NTMAX : NT0);
  TriangleSet set{slot, slots - 1, 0, &t};
  bool ok = true;
  for (i32 c = 1; c <= NT0 && ok; ++c) ok = set.add(c);

  bool crowded = false;
  for (i32 i = 1; i <= NE && ok; ++i) {
    const i32 u = e(1, i), v = e(2, i);
    if (u == v) continue;
    const i32 bu = first_end(u), nu = start[u] - bu;
    const i32 bv = first_end(v), nvv = start[v] - bv;
    // Repeats in the lists change nothing: a repeated x finds the same
    // answer, or the triangle it made.
    const i32 mu = std::min(nu, kMaxSegmentEnds), mv = std::min(nvv, kMaxSegmentEnds);
    if (nu > kMaxSegmentEnds || nvv > kMaxSegmentEnds) crowded = true;
    for (i32 k = 0; k < mv; ++k) stamp[ends[bv + k]] = i;
    for (i32 k = 0; k < mu; ++k) {
      const i32 x = ends[bu + k];
      if (x == u || x == v || stamp[x] != i) continue;
      if (set.contains(sorted3(u, v, x))) continue;
      if (NT >= NTMAX) {
        status = 1;
        return;
      }
      ++NT;
      t(1, NT) = u;
      t(2, NT) = v;
      t(3, NT) = x;
      if (!set.add(NT)) {
        ok = false;
        break;
      }
    }
  }
  if (!ok) {
    // More triangles than the set was sized for: start again the plain way
    // (it writes the same triangles over those made so far).
    NT = NT0;
    UT_TRIANGLES_FROM_SEGMENTS_plain(E, NE, T, NT, NTMAX, status);
    return;
  }
  if (crowded) status = 2;
}

// ---- triangle table to distinct edges -----------------------------------

namespace {
// Writes edge ne (ends u, v) and its two records.
void put_edge(const Mat<i32>& ed, const Mat<f64>& xyz, const PointView<const f64>& pt, bool z,
              i32 dim, i32 ne, i32 u, i32 v) {
  ed(1, ne) = u;
  ed(2, ne) = v;
  const i32 ends[2] = {u, v};
  for (i32 s = 0; s < 2; ++s) {
    const i32 rec = 2 * ne - 1 + s;
    xyz(1, rec) = pt.x(ends[s]);
    xyz(2, rec) = pt.y(ends[s]);
    if (dim == 3) xyz(3, rec) = z ? pt.z(ends[s]) : kNoValue;
  }
}
}  // namespace

i32 UT_TRIANGLE_EDGES_plain(const i32* T, i32 NT, i32* edges, i32& ne, i32 maxe, const f64* PT,
                            i32 LD, i32 IX, i32 IY, i32 IZ, f64* xyz, i32 dim) {
  if (dim != 2 && dim != 3) return -1;
  ne = 0;
  if (NT < 1) return 0;
  maxe = std::max(maxe, 0);
  const Mat<const i32> t(T, 3, NT);
  const Mat<i32> ed(edges, 2, maxe);
  const Mat<f64> rec(xyz, dim, 2 * static_cast<i64>(maxe));
  const PointView<const f64> pt(PT, LD, IX, IY, IZ);
  for (i32 j = 1; j <= 3; ++j) {
    for (i32 c = 1; c <= NT; ++c) {
      if (t(1, c) < 0) continue;  // a deleted triangle
      const i32 u = t(j, c), v = t(j % 3 + 1, c);
      bool listed = false;
      for (i32 k = 1; k <= ne && !listed; ++k)
        listed = (ed(1, k) == u && ed(2, k) == v) || (ed(1, k) == v && ed(2, k) == u);
      if (listed) continue;
      if (ne == maxe) return 1;
      ++ne;
      put_edge(ed, rec, pt, IZ != 0, dim, ne, u, v);
    }
  }
  return 0;
}

i32 UT_TRIANGLE_EDGES(const i32* T, i32 NT, i32* edges, i32& ne, i32 maxe, const f64* PT, i32 LD,
                      i32 IX, i32 IY, i32 IZ, f64* xyz, i32 dim) {
  if (dim != 2 && dim != 3) return -1;
  if (NT < 1) {
    ne = 0;
    return 0;
  }
  maxe = std::max(maxe, 0);
  // Listed edges by their unordered ends; slot values are edge numbers.
  const i64 most = std::min<i64>(maxe, 3 * static_cast<i64>(NT));
  const i64 slots = pow2_at_least(2 * most + 64);
  const Scratch<i32> slot_s(slots);
  if (!slot_s.ok())
    return UT_TRIANGLE_EDGES_plain(T, NT, edges, ne, maxe, PT, LD, IX, IY, IZ, xyz, dim);
  i32* slot = slot_s.data();
  std::fill(slot, slot + slots, 0);
  const i64 mask = slots - 1;
  ne = 0;
  const Mat<const i32> t(T, 3, NT);
  const Mat<i32> ed(edges, 2, maxe);
  const Mat<f64> rec(xyz, dim, 2 * static_cast<i64>(maxe));
  const PointView<const f64> pt(PT, LD, IX, IY, IZ);
  for (i32 j = 1; j <= 3; ++j) {
    for (i32 c = 1; c <= NT; ++c) {
      if (t(1, c) < 0) continue;
      const i32 u = t(j, c), v = t(j % 3 + 1, c);
      const i32 lo = std::min(u, v), hi = std::max(u, v);
      i64 h = static_cast<i64>(
                  mix64(static_cast<std::uint32_t>(lo) * 0x9e3779b97f4a7c15ULL ^
                        static_cast<std::uint64_t>(static_cast<std::uint32_t>(hi)) << 32)) &
              mask;
      bool listed = false;
      for (; slot[h] != 0; h = (h + 1) & mask) {
        const i32 k = slot[h];
        if (std::min(ed(1, k), ed(2, k)) == lo && std::max(ed(1, k), ed(2, k)) == hi) {
          listed = true;
          break;
        }
      }
      if (listed) continue;
      if (ne == maxe) return 1;
      ++ne;
      put_edge(ed, rec, pt, IZ != 0, dim, ne, u, v);
      slot[h] = ne;
    }
  }
  return 0;
}

}  // namespace tarvik
