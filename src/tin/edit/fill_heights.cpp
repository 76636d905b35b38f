// Heights for the vertices of a finished TIN that have none: the
// inverse-distance mean of their neighbours' heights.
#include "tin/edit/fill_heights.hpp"

#include <algorithm>
#include <cstdint>

#include "planar/planar.hpp"
#include "tin/query/star_walk.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

constexpr i32 kStarCap = 100;       // triangles gathered around one vertex
constexpr i32 kMaxNeighbours = 10;  // neighbours averaged per vertex
constexpr f64 kUsableAbove = 10.0;  // a height is usable when z >= nov + 10
// (vertex, triangle) incidences indexed at a time, and the number of points
// without height up to which each star is looked up on its own instead.
constexpr i32 kIncidenceCap = 65536;
constexpr i32 kLookUpAlone = 32;
// Ranges of point numbers over which the incidences are counted first, so
// that each gathering takes as many ranges as the store holds.
constexpr i32 kRanges = 4096;

inline i64 incidence(i32 v, i32 t) { return (static_cast<i64>(v) << 32) | static_cast<i64>(t); }
inline i32 inc_vertex(i64 key) { return static_cast<i32>(key >> 32); }
inline i32 inc_triangle(i64 key) { return static_cast<i32>(key & 0xffffffff); }

// A point whose height the pass looks for.
inline bool to_fill(const Mat<f64>& P, i32 IZ, const i8* FL, i32 N, i32 v, f64 usable) {
  if (FL != nullptr && Vec<const i8>(FL, N)(v) < 0) return false;
  return !(P(IZ, v) >= usable);
}

// The star of v as TIN_STAR_OF_VERTEX lists it, with its table scans taken
// from inc(0..ninc-1): the triangles that hold v, in table order.
i32 star_from_incidences(const i32* T, const i32* NB, i32 v, const i64* inc, i32 ninc, i32* list,
                         i32& count, i32 cap) {
  count = 0;
  if (ninc <= 0) return 0;
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const i32 t = inc_triangle(inc[0]);
  i32 k = 0;
  for (i32 j = 1; j <= 3 && k == 0; ++j)
    if (t3(j, t) == v) k = j;
  // Around v through the links: a closed star ends back at t.
  const i32 r = detail::star_walk(T, NB, t, k, list, count, cap);
  if (r != 1) return r;
  const Vec<i32> lst(list, cap);
  // An open star: every triangle of v in table order.
  count = 0;
  for (i32 i = 0; i < ninc; ++i) {
    if (count >= cap) return -1;
    lst(++count) = inc_triangle(inc[i]);
  }
  return 0;
}

// Fills point i from the neighbours listed around it; counts.
void fill_point(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 nov, const i32* T, i32 i,
                const i32* star, i32 ns, i32& filled) {
  i32 list[kMaxNeighbours];
  i32 k = 0;
  if (ns > 0) TIN_STAR_NEIGHBOURS_WITH_Z(PT, LD, IZ, nov, T, i, star, ns, list, k, kMaxNeighbours);
  if (k < 1) return;
  f64 z = 0.0;
  TIN_IDW_Z(PT, LD, IX, IY, IZ, i, list, k, z);
  Mat<f64>(PT, LD, kUnknownCount)(IZ, i) = z;  // later points of this pass already use it
  ++filled;
}

// One pass of the filling; FL may be null (every point is examined).
//
// Each point's star would cost a scan of the triangle table. With more than
// a few points to fill, the triangles of all of them are gathered in one scan
// (per range of point numbers, as far as the incidence store holds them) and
// the stars are built from that; the stars, and so the heights, are the same.
void fill_pass(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov, const i32* T, const i32* NB,
               i32 NT, i32& missing, i32& filled, const i8* FL) {
  static i64 inc[kIncidenceCap];
  static i32 star[kStarCap];
  missing = 0;
  filled = 0;
  if (IZ == 0 || N <= 0) return;
  const Mat<f64> P(PT, LD, N);
  const f64 usable = nov + kUsableAbove;
  i32 todo = 0;
  for (i32 i = 1; i <= N; ++i)
    if (to_fill(P, IZ, FL, N, i, usable)) ++todo;
  if (todo == 0) return;
  if (todo <= kLookUpAlone || NT <= 0) {
    for (i32 i = 1; i <= N; ++i) {
      if (!to_fill(P, IZ, FL, N, i, usable)) continue;
      ++missing;
      i32 ns = 0;
      TIN_STAR_OF_VERTEX(T, NB, NT, i, star, ns, kStarCap);
      fill_point(PT, LD, IX, IY, IZ, nov, T, i, star, ns, filled);
    }
    return;
  }
  const Mat<const i32> t3(T, 3, NT);
  static i32 per_range[kRanges];
  const i32 width = N / kRanges + 1;  // point numbers per range
  for (i32 r = 0; r < kRanges; ++r) per_range[r] = 0;
  // Few points (about 6 triangles each) fit at once: no counting needed.
  for (i32 t = 1; t <= NT && todo > kIncidenceCap / 8; ++t) {
    for (i32 j = 1; j <= 3; ++j) {
      const i32 v = t3(j, t);
      if (v >= 1 && v <= N && to_fill(P, IZ, FL, N, v, usable)) ++per_range[(v - 1) / width];
    }
  }
  i32 lo = 1;
  while (lo <= N) {
    // Gather the incidences of the points lo..hi still to be filled, hi at
    // the end of as many ranges as the store holds; should it still run
    // full, hi comes down to about half of what it holds.
    i32 r = (lo - 1) / width;
    i64 sum = per_range[r];
    i32 hi = (r + 1) * width < N ? (r + 1) * width : N;
    for (++r; r < kRanges && hi < N && sum + per_range[r] <= kIncidenceCap; ++r) {
      sum += per_range[r];
      hi = (r + 1) * width < N ? (r + 1) * width : N;
    }
    i32 np = 0;
    bool alone = false;  // point lo has more triangles than the store holds
    for (i32 t = 1; t <= NT && !alone; ++t) {
      for (i32 j = 1; j <= 3; ++j) {
        const i32 v = t3(j, t);
        if (v < lo || v > hi || !to_fill(P, IZ, FL, N, v, usable)) continue;
        if (np == kIncidenceCap) {
          std::sort(inc, inc + np);
          const i32 vmin = inc_vertex(inc[0]);
          const i32 vmax = inc_vertex(inc[np - 1]);
          if (vmin == vmax) {
            if (vmin == lo) {
              alone = true;
              break;
            }
            hi = vmin - 1;
            np = 0;
          } else {
            i32 h = inc_vertex(inc[np / 2]);
            if (h == vmax) h = vmax - 1;
            hi = h;
            while (np > 0 && inc_vertex(inc[np - 1]) > hi) --np;
          }
          if (v > hi) continue;
        }
        inc[np++] = incidence(v, t);
      }
    }
    if (alone) {
      ++missing;
      i32 ns = 0;
      TIN_STAR_OF_VERTEX(T, NB, NT, lo, star, ns, kStarCap);
      fill_point(PT, LD, IX, IY, IZ, nov, T, lo, star, ns, filled);
      ++lo;
      continue;
    }
    std::sort(inc, inc + np);
    // A triangle that holds a point twice is listed once.
    i32 m = 0;
    for (i32 r = 0; r < np; ++r)
      if (m == 0 || inc[r] != inc[m - 1]) inc[m++] = inc[r];
    np = m;
    i32 pos = 0;
    for (i32 i = lo; i <= hi; ++i) {
      if (!to_fill(P, IZ, FL, N, i, usable)) continue;
      ++missing;
      while (pos < np && inc_vertex(inc[pos]) < i) ++pos;
      i32 end = pos;
      while (end < np && inc_vertex(inc[end]) == i) ++end;
      i32 ns = 0;
      star_from_incidences(T, NB, i, inc + pos, end - pos, star, ns, kStarCap);
      fill_point(PT, LD, IX, IY, IZ, nov, T, i, star, ns, filled);
      pos = end;
    }
    lo = hi + 1;
  }
}

}  // namespace

void TIN_FILL_MISSING_Z(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov, const i32* T,
                        const i32* NB, i32 NT, i32& missing, i32& filled, const i8* FL) {
  fill_pass(PT, LD, IX, IY, IZ, N, nov, T, NB, NT, missing, filled, FL);
}

void TIN_FILL_MISSING_Z_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov, const i32* T,
                          const i32* NB, i32 NT, i32& missing, i32& filled) {
  fill_pass(PT, LD, IX, IY, IZ, N, nov, T, NB, NT, missing, filled, nullptr);
}

void TIN_STAR_WITH_Z(const f64* PT, i32 LD, i32 IZ, f64 nov, const i32* T, const i32* NB, i32 NT,
                     i32 v, i32* list, i32& k, i32 cap) {
  static i32 star[kStarCap];
  k = 0;
  i32 ns = 0;
  // A star larger than the work list is used as far as it was gathered.
  TIN_STAR_OF_VERTEX(T, NB, NT, v, star, ns, kStarCap);
  if (ns <= 0) return;
  TIN_STAR_NEIGHBOURS_WITH_Z(PT, LD, IZ, nov, T, v, star, ns, list, k,
                             cap < kMaxNeighbours ? cap : kMaxNeighbours);
}

void TIN_STAR_NEIGHBOURS_WITH_Z(const f64* PT, i32 LD, i32 IZ, f64 nov, const i32* T, i32 v,
                                const i32* star, i32 ns, i32* list, i32& k, i32 cap) {
  k = 0;
  if (ns <= 0 || cap <= 0) return;
  const Mat<const f64> P(PT, LD, INT32_MAX);
  const Mat<const i32> Tm(T, 3, INT32_MAX);
  const Vec<const i32> S(star, ns);
  const Vec<i32> L(list, cap);
  const f64 usable = nov + kUsableAbove;
  for (i32 j = 1; j <= ns; ++j) {
    const i32 t = S(j);
    if (t < 1) continue;
    for (i32 slot = 1; slot <= 3; ++slot) {
      const i32 w = Tm(slot, t);
      if (w == v || w < 1) continue;  // a marked (negative) entry names no point
      if (!(P(IZ, w) >= usable)) continue;
      bool listed = false;
      for (i32 m = 1; m <= k; ++m) {
        if (L(m) == w) {
          listed = true;
          break;
        }
      }
      if (listed) continue;
      L(++k) = w;
      if (k >= cap) return;
    }
  }
}

void TIN_IDW_Z(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 v, const i32* list, i32 k,
               f64& z) {
  if (k <= 0) {
    z = kNoValue;
    return;
  }
  const Mat<const f64> P(PT, LD, INT32_MAX);
  const Vec<const i32> L(list, k);
  const f64 xv = P(IX, v);
  const f64 yv = P(IY, v);
  f64 num = 0.0;
  f64 den = 0.0;
  f64 same_sum = 0.0;
  i32 same = 0;
  for (i32 i = 1; i <= k; ++i) {
    const i32 w = L(i);
    const f64 d = PLN_DIST(xv, yv, P(IX, w), P(IY, w));
    if (d == 0.0) {
      // A neighbour on the point itself: the weighted mean tends to its
      // height (to the mean of such neighbours' heights).
      same_sum += P(IZ, w);
      ++same;
      continue;
    }
    num += P(IZ, w) / d;
    den += 1.0 / d;
  }
  z = same > 0 ? same_sum / same : num / den;
}

}  // namespace tarvik
