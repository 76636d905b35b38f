// Point tables: sorting through an index array, runs of equal points,
// duplicate flags, find-or-append, nearest point of a list, row extremes.
//
// A point table P has n rows per point, column-major, points numbered from 1;
// P(r, i) is row r of point i. Equality is always the strict tolerance test
// |a - b| < tol, per coordinate.
#include "planar/lists/ptable.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// At most this many keys take part in the comparison of a run of ties.
constexpr i32 kMaxTieKeys = 10;
// Flags of PointFlags used here.
constexpr i8 kFlagDuplicate = -9;
constexpr i8 kFlagKeep = -1;
// Distance bounds of the nearest-point searches: a candidate must be nearer.
constexpr f64 kNearestBound = 1e9;         // distance, or squared distance
constexpr f64 kNearestBoundB = 1000000.0;  // distance

Mat<const f64> points(const f64* P, i32 n) { return Mat<const f64>(P, n, kUnknownCount); }

// The position in v(from..to) of the point nearest to (px, py) by dist and
// strictly nearer than bound; 0 when none qualifies.
i32 nearest_entry(const Mat<const f64>& pt, i32 ix, i32 iy, const Vec<const i32>& v, i32 from,
                  i32 to, f64 px, f64 py, f64 bound, f64 (*dist)(f64, f64, f64, f64)) {
  i32 best = 0;
  f64 dbest = bound;
  for (i32 i = from < 1 ? 1 : from; i <= to; ++i) {
    if (v(i) < 1) continue;
    const f64 d = dist(pt(ix, v(i)), pt(iy, v(i)), px, py);
    if (d < dbest) {
      dbest = d;
      best = i;
    }
  }
  return best;
}

// A key of the bucket sort, with the point's y carried so that the run checks
// read no table.
struct KeyIndex {
  f64 key;
  f64 y;
  i32 idx;
};

}  // namespace

// ---- sorting ------------------------------------------------------------

void PTB_SHELL_SORT(const f64* P, i32 n, i32 first, i32 last, i32 key, i32* index) {
  if (last <= first) return;
  const Mat<const f64> pt = points(P, n);
  const Vec<i32> ix(index, last);
  const i64 len = static_cast<i64>(last) - first + 1;
  // Gaps 2^k - 1, from the largest below len down to 1. The exact gaps
  // decide the order of equal keys, and so which duplicate comes first.
  i64 d = 2;
  while (d <= len) d *= 2;
  for (d = (d - 1) / 2; d > 0; d = (d - 1) / 2) {
    for (i64 p0 = first + d; p0 <= last; ++p0) {
      i64 p = p0;
      while (p - d >= first && pt(key, ix(p - d)) > pt(key, ix(p))) {
        const i32 t = ix(p - d);
        ix(p - d) = ix(p);
        ix(p) = t;
        p -= d;
      }
    }
  }
}

void PTB_SORT_MULTIKEY(const f64* P, i32 n, const i32* keys, i32 nkeys, i32 first, i32 last,
                       f64 tol, i32* index) {
  if (nkeys < 1) return;
  const Vec<const i32> kv(keys, nkeys);
  PTB_SHELL_SORT(P, n, first, last, kv(1), index);
  if (nkeys < 2 || last <= first) return;
  const Mat<const f64> pt = points(P, n);
  const Vec<i32> ix(index, last);
  for (i32 k = 2; k <= nkeys; ++k) {
    i32 s = first;
    while (s < last) {
      // The run: every point agrees with the run's first one in keys 1..k-1.
      i32 e = s;
      for (i32 t = s + 1; t <= last; ++t) {
        bool same = true;
        for (i32 m = 1; m <= k - 1 && same; ++m) {
          same = PLN_EQ_TOL(pt(kv(m), ix(s)), pt(kv(m), ix(t)), tol) == 1;
        }
        if (!same) break;
        e = t;
      }
      PTB_SHELL_SORT(P, n, s, e, kv(k), index);
      s = e + 1;
    }
  }
}

void PTB_SORT_TIES(const f64* P, i32 n, i32 start, i32 last, const i32* keys, i32 nkeys, i32& first,
                   i32& end, f64 tol, const i32* index) {
  static f64 saved[kMaxTieKeys];
  first = start;
  end = last;
  if (last < start) return;
  const i32 nk = nkeys < kMaxTieKeys ? nkeys : kMaxTieKeys;
  const Mat<const f64> pt = points(P, n);
  const Vec<const i32> ix(index, last);
  const Vec<const i32> kv(keys, nk < 1 ? 1 : nk);
  for (i32 m = 1; m <= nk; ++m) saved[m - 1] = pt(kv(m), ix(start));
  for (i32 i = start; i <= last; ++i) {
    for (i32 m = 1; m <= nk; ++m) {
      if (PLN_EQ_TOL(pt(kv(m), ix(i)), saved[m - 1], tol) == 0) {
        end = i - 1;
        return;
      }
    }
  }
}

i32 PTB_SORT_DEDUP_plain(const f64* P, i32 n, i32 ix, i32 iy, i32 count, f64 tol, i8* flags,
                         i32* index) {
  if (count <= 0) return 0;
  const Vec<i32> idx(index, count);
  const Vec<i8> fl(flags, count);
  for (i32 i = 1; i <= count; ++i) idx(i) = i;
  const i32 keys[2] = {ix, iy};
  PTB_SORT_MULTIKEY(P, n, keys, 2, 1, count, tol, index);
  i32 written = 0;
  i32 s = 1;
  for (i32 round = 1; round <= count; ++round) {
    i32 first = 0;
    i32 end = 0;
    PTB_SORT_TIES(P, n, s, count, keys, 2, first, end, tol, index);
    // The run's first point is kept; the others are duplicates of it.
    for (i32 p = first + 1; p <= end; ++p) {
      if (fl(idx(p)) == kFlagKeep) continue;
      fl(idx(p)) = kFlagDuplicate;
      ++written;
    }
    if (end == count) break;
    s = end + 1;
  }
  return written;
}

void PTB_SORT_ROWS(f64* T, i32 n, i32 first, i32 last, i32 r1, i32 r2, i32 key) {
  if (last <= first) return;
  const Mat<f64> m(T, n, last);
  for (i32 p = first; p <= last - 1; ++p) {
    for (i32 q = p + 1; q <= last; ++q) {
      if (m(key, p) > m(key, q)) {
        for (i32 r = r1; r <= r2; ++r) {
          const f64 t = m(r, p);
          m(r, p) = m(r, q);
          m(r, q) = t;
        }
      }
    }
  }
}

void LST_SORT_ROWS_DESC(i32* T, i32 ncols, i32 first, i32 last, i32 r1, i32 r2, i32 key) {
  if (last <= first) return;
  const Mat<i32> m(T, ncols, last);
  for (i32 p = first; p <= last - 1; ++p) {
    for (i32 q = p + 1; q <= last; ++q) {
      if (m(key, p) < m(key, q)) {
        for (i32 r = r1; r <= r2; ++r) {
          const i32 t = m(r, p);
          m(r, p) = m(r, q);
          m(r, q) = t;
        }
      }
    }
  }
}

// ---- find or append -----------------------------------------------------

void PTB_FIND_OR_ADD_FROM(f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32 from, i32& count, i32 capacity,
                          f64 x, f64 y, f64 z, f64 tol, i32& index) {
  const i32 cap = capacity < 0 ? 0 : capacity;
  const Mat<f64> pt(P, n, cap);
  // Points beyond the capacity are not the table's: never searched.
  const i32 top = count < cap ? count : cap;
  for (i32 i = from < 1 ? 1 : from; i <= top; ++i) {
    if (PLN_SAME_POINT(pt(ix, i), pt(iy, i), x, y, tol, tol) == 1) {
      index = i;
      return;
    }
  }
  if (count >= capacity) {
    index = -1;
    return;
  }
  ++count;
  pt(ix, count) = x;
  pt(iy, count) = y;
  if (iz >= 1) pt(iz, count) = z;
  index = count;
}

void PTB_FIND_OR_ADD(f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32& count, i32 capacity, f64 x, f64 y,
                     f64 z, f64 tol, i32& index) {
  PTB_FIND_OR_ADD_FROM(P, n, ix, iy, iz, 1, count, capacity, x, y, z, tol, index);
}

void PTB_FIND_OR_ADD_B(f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32 /*spare*/, i32& count,
                       i32 capacity, f64 x, f64 y, f64 z, f64 tol, i32& index) {
  PTB_FIND_OR_ADD_FROM(P, n, ix, iy, iz, 1, count, capacity, x, y, z, tol, index);
}

// ---- nearest point --------------------------------------------------------
// Candidates are taken in increasing position and replace the best only when
// strictly nearer, so the first of equally near points wins. An entry below 1
// is a separator or a mark, not a point, and is passed over.

i32 PTB_NEAREST_IN_RANGE(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 from, i32 count,
                         f64 px, f64 py) {
  if (count < 1) return 0;
  const Mat<const f64> pt = points(P, n);
  const Vec<const i32> v(list, count);
  return nearest_entry(pt, ix, iy, v, from, count, px, py, kNearestBound, PLN_DIST);
}

void PTB_NEAREST_IN_RANGE_B(const f64* P, i32 n, i32 ix, i32 iy, const i32* list1, i32 k,
                            const i32* list2, i32 from, i32 to, i32& pos) {
  pos = 0;
  if (to < from || to < 1 || k < 1) return;
  const i32 a = Vec<const i32>(list1, k)(k);
  if (a < 1) return;
  const Mat<const f64> pt = points(P, n);
  const Vec<const i32> v(list2, to);
  pos = nearest_entry(pt, ix, iy, v, from, to, pt(ix, a), pt(iy, a), kNearestBoundB, PLN_DIST);
}

i32 PTB_NEAREST_IN_LIST(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count, f64 px,
                        f64 py) {
  if (count < 1) return 0;
  const Mat<const f64> pt = points(P, n);
  const Vec<const i32> v(list, count);
  return nearest_entry(pt, ix, iy, v, 1, count, px, py, kNearestBound, PLN_DIST2);
}

// ---- row extremes ---------------------------------------------------------

f64 PTB_COLUMN_MIN(const f64* P, i32 n, i32 count, i32 row) {
  f64 v = kEmptyMin;
  if (count <= 0) return v;
  const Mat<const f64> pt(P, n, count);
  for (i32 i = 1; i <= count; ++i) {
    if (pt(row, i) < v) v = pt(row, i);
  }
  return v;
}

f64 PTB_COLUMN_MAX(const f64* P, i32 n, i32 count, i32 row) {
  f64 v = kEmptyMax;
  if (count <= 0) return v;
  const Mat<const f64> pt(P, n, count);
  for (i32 i = 1; i <= count; ++i) {
    if (pt(row, i) > v) v = pt(row, i);
  }
  return v;
}

i32 PTB_SORT_DEDUP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, f64 tol, i8* FL, i32* W) {
  if (N < 2 || !(tol > 0.0)) return PTB_SORT_DEDUP_plain(PT, LD, IX, IY, N, tol, FL, W);
  Scratch<KeyIndex> keys(N);
  if (!keys.ok()) return PTB_SORT_DEDUP_plain(PT, LD, IX, IY, N, tol, FL, W);
  KeyIndex* pairs = keys.data();
  const Mat<const f64> P(PT, LD, N);
  const Vec<i32> w(W, N);
  f64 xmin = P(IX, 1);
  f64 xmax = xmin;
  for (i32 i = 1; i <= N; ++i) {
    const f64 x = P(IX, i);
    if (!std::isfinite(x) || !std::isfinite(P(IY, i)))
      return PTB_SORT_DEDUP_plain(PT, LD, IX, IY, N, tol, FL, W);
    if (x < xmin) xmin = x;
    if (x > xmax) xmax = x;
  }
  // Sort by x: buckets over the x range (a monotone map), each bucket sorted.
  const i32 nb = N / 16 > 0 ? N / 16 : 1;  // about 16 points per bucket
  const f64 span = xmax - xmin;
  const GridAxis xs{xmin, span > 0.0 && std::isfinite(span) ? nb / span : 0.0, nb};
  CellLists buckets;
  if (!buckets.build(nb, N, N, [&](i32 i, auto emit) { emit(xs.cell(P(IX, i))); }))
    return PTB_SORT_DEDUP_plain(PT, LD, IX, IY, N, tol, FL, W);
  i32 k = 0;
  for (i32 c = 0; c < nb; ++c)
    for (const i32* e = buckets.begin(c); e != buckets.end(c); ++e)
      pairs[k++] = KeyIndex{P(IX, *e), P(IY, *e), *e};
  const i32* first = buckets.begin(0);
  for (i32 c = 0; c < nb; ++c) {
    const i32 begin = static_cast<i32>(buckets.begin(c) - first);
    const i32 end = static_cast<i32>(buckets.end(c) - first);
    if (end - begin > 1) {
      if (end - begin > 32) {
        std::sort(pairs + begin, pairs + end,
                  [](const KeyIndex& u, const KeyIndex& v) { return u.key < v.key; });
      } else {
        for (i32 i = begin + 1; i < end; ++i) {  // a few keys: insertion
          const KeyIndex v = pairs[i];
          i32 m = i;
          while (m > begin && pairs[m - 1].key > v.key) {
            pairs[m] = pairs[m - 1];
            --m;
          }
          pairs[m] = v;
        }
      }
    }
  }
  for (i32 j = 1; j <= N; ++j) w(j) = pairs[j - 1].idx;

  // Runs that agree in x within tol, each sorted by y. Equal x values leave
  // the x order open; a run holding them has a defined y order only when its
  // y values differ, else the plain sort decides. The keys stay aligned with
  // W: pairs[j - 1].key and .y are the x and y of point W(j).
  i32 s = 1;
  while (s < N) {
    const f64 xs = pairs[s - 1].key;
    i32 e = s;
    while (e < N && PLN_EQ_TOL(xs, pairs[e].key, tol) == 1) ++e;
    if (e > s) {
      bool xtie = false;
      for (i32 t = s; t < e && !xtie; ++t) xtie = pairs[t - 1].key == pairs[t].key;
      if (e == s + 1) {
        // Two points: the Shell sort's one comparison.
        if (pairs[s - 1].y > pairs[e - 1].y) {
          std::swap(w(s), w(e));
          std::swap(pairs[s - 1], pairs[e - 1]);
        }
      } else {
        PTB_SHELL_SORT(PT, LD, s, e, IY, W);
        for (i32 t = s; t <= e; ++t) {
          pairs[t - 1].key = P(IX, w(t));
          pairs[t - 1].y = P(IY, w(t));
        }
      }
      if (xtie) {
        for (i32 t = s; t < e; ++t)
          if (pairs[t - 1].y == pairs[t].y)
            return PTB_SORT_DEDUP_plain(PT, LD, IX, IY, N, tol, FL, W);
      }
    }
    s = e + 1;
  }

  // Runs of points equal to the run's first within tol in x and y; the
  // first is kept. (The first always matches itself: tol > 0, finite.)
  const Vec<i8> fl(FL, N);
  i32 written = 0;
  s = 1;
  while (s <= N) {
    const f64 xs = pairs[s - 1].key;
    i32 end = s;
    if (s < N && PLN_EQ_TOL(pairs[s].key, xs, tol) == 1) {  // y only when x agrees
      const f64 ys = pairs[s - 1].y;
      while (end < N && PLN_EQ_TOL(pairs[end].key, xs, tol) == 1 &&
             PLN_EQ_TOL(pairs[end].y, ys, tol) == 1)
        ++end;
    }
    for (i32 p = s + 1; p <= end; ++p) {
      if (fl(w(p)) == kFlagKeep) continue;
      fl(w(p)) = kFlagDuplicate;
      ++written;
    }
    s = end + 1;
  }
  return written;
}

}  // namespace tarvik
