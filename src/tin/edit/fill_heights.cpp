// Heights for the vertices of a finished TIN that have none: the
// inverse-distance mean of their neighbours' heights.
#include "tin/edit/fill_heights.hpp"

#include <algorithm>
#include <cstdint>

#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "tin/query/star_walk.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

constexpr i32 kStarCap = 100;       // triangles gathered around one vertex
constexpr i32 kMaxNeighbours = 10;  // neighbours averaged per vertex
constexpr f64 kUsableAbove = 10.0;  // a height is usable when z >= nov + 10
// Up to this many points without height each star is looked up on its own.
constexpr i32 kLookUpAlone = 32;

// A point whose height the pass looks for.
inline bool to_fill(const Mat<f64>& P, i32 IZ, const i8* FL, i32 N, i32 v, f64 usable) {
  if (FL != nullptr && Vec<const i8>(FL, N)(v) < 0) return false;
  return !(P(IZ, v) >= usable);
}

// The star of v as TIN_STAR_OF_VERTEX lists it, with its table scan taken
// from tris(0..ntris-1): the triangles that hold v, in table order.
i32 star_from_triangles(const i32* T, const i32* NB, i32 v, const i32* tris, i32 ntris, i32* list,
                        i32& count, i32 cap) {
  count = 0;
  if (ntris <= 0) return 0;
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const i32 t = tris[0];
  i32 k = 0;
  for (i32 j = 1; j <= 3 && k == 0; ++j)
    if (t3(j, t) == v) k = j;
  // Around v through the links: a closed star ends back at t.
  const i32 r = detail::star_walk(T, NB, t, k, list, count, cap);
  if (r != 1) return r;
  const Vec<i32> lst(list, cap);
  // An open star: every triangle of v in table order.
  count = 0;
  for (i32 i = 0; i < ntris; ++i) {
    if (count >= cap) return -1;
    lst(++count) = tris[i];
  }
  return 0;
}

// Files the triangles of the points 1..N that take(v) accepts by point:
// tris[first[v] .. first[v + 1] - 1] lists those of v in table order (a
// triangle that holds v twice, twice). False when the storage cannot be had.
template <class Take>
bool triangles_by_point(const i32* T, i32 NT, i32 N, Take take, Scratch<i32>& first,
                        Scratch<i32>& tris) {
  const Mat<const i32> t3(T, 3, NT);
  if (!first.reserve(static_cast<i64>(N) + 2)) return false;
  i32* f = first.data();
  for (i32 v = 0; v <= N + 1; ++v) f[v] = 0;
  for (i32 t = 1; t <= NT; ++t)
    for (i32 j = 1; j <= 3; ++j) {
      const i32 v = t3(j, t);
      if (v >= 1 && v <= N && take(v)) ++f[v + 1];
    }
  for (i32 v = 1; v <= N + 1; ++v) f[v] += f[v - 1];
  if (!tris.reserve(f[N + 1])) return false;
  // Filed with f[v] running on to the end of the triangles of v, then
  // moved back to their start.
  for (i32 t = 1; t <= NT; ++t)
    for (i32 j = 1; j <= 3; ++j) {
      const i32 v = t3(j, t);
      if (v >= 1 && v <= N && take(v)) tris[f[v]++] = t;
    }
  for (i32 v = N; v >= 1; --v) f[v] = f[v - 1];
  f[0] = 0;
  return true;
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
// Each point's star costs a scan of the triangle table (the plain pass).
// With more than a few points to fill, the triangles of all of them are
// gathered in one scan, by point and in table order, and the stars are
// built from that; the stars, and so the heights, are the same. A point
// filled early in the pass changes only its own height, so the points to
// fill are the same when gathering and when filling.
void fill_pass(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov, const i32* T, const i32* NB,
               i32 NT, i32& missing, i32& filled, const i8* FL, bool plain) {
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
  auto alone = [&] {
    for (i32 i = 1; i <= N; ++i) {
      if (!to_fill(P, IZ, FL, N, i, usable)) continue;
      ++missing;
      i32 ns = 0;
      TIN_STAR_OF_VERTEX(T, NB, NT, i, star, ns, kStarCap);
      fill_point(PT, LD, IX, IY, IZ, nov, T, i, star, ns, filled);
    }
  };
  if (plain || todo <= kLookUpAlone || NT <= 0) {
    alone();
    return;
  }
  // first[v] .. first[v + 1] - 1: the triangles of point v (to be filled).
  Scratch<i32> first, tris;
  if (!triangles_by_point(
          T, NT, N, [&](i32 v) { return to_fill(P, IZ, FL, N, v, usable); }, first, tris)) {
    alone();
    return;
  }
  const i32* f = first.data();
  for (i32 i = 1; i <= N; ++i) {
    if (!to_fill(P, IZ, FL, N, i, usable)) continue;
    ++missing;
    // A triangle that holds a point twice is listed once.
    const i32 begin = f[i];
    i32 m = begin;
    for (i32 r = begin; r < f[i + 1]; ++r)
      if (m == begin || tris[r] != tris[m - 1]) tris[m++] = tris[r];
    i32 ns = 0;
    star_from_triangles(T, NB, i, tris.data() + begin, m - begin, star, ns, kStarCap);
    fill_point(PT, LD, IX, IY, IZ, nov, T, i, star, ns, filled);
  }
}

}  // namespace

void TIN_FILL_MISSING_Z(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov, const i32* T,
                        const i32* NB, i32 NT, i32& missing, i32& filled, const i8* FL) {
  fill_pass(PT, LD, IX, IY, IZ, N, nov, T, NB, NT, missing, filled, FL, false);
}

void TIN_FILL_MISSING_Z_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov, const i32* T,
                              const i32* NB, i32 NT, i32& missing, i32& filled, const i8* FL) {
  fill_pass(PT, LD, IX, IY, IZ, N, nov, T, NB, NT, missing, filled, FL, true);
}

void TIN_FILL_MISSING_Z_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov, const i32* T,
                          const i32* NB, i32 NT, i32& missing, i32& filled) {
  fill_pass(PT, LD, IX, IY, IZ, N, nov, T, NB, NT, missing, filled, nullptr, false);
}

namespace {

// The stopping rule of a series of passes: on while a pass fills some
// heights but not all, and (when asked) while the points to fill become
// fewer from pass to pass.
struct PassRule {
  bool stop_when_stalled = false;
  i32 before = INT32_MAX;  // points to fill at the start of the pass before
  bool go_on(i32 missing, i32 filled) {
    if (stop_when_stalled && missing >= before) return false;
    before = missing;
    return filled >= 1 && filled < missing;
  }
};

}  // namespace

void TIN_FILL_MISSING_Z_PASSES_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov,
                                     const i32* T, const i32* NB, i32 NT, const i8* FL,
                                     bool stop_when_stalled, i32 max_passes, i32& passes,
                                     i32& missing, i32& filled) {
  passes = missing = filled = 0;
  PassRule rule{stop_when_stalled};
  while (passes < max_passes) {
    TIN_FILL_MISSING_Z_plain(PT, LD, IX, IY, IZ, N, nov, T, NB, NT, missing, filled, FL);
    ++passes;
    if (!rule.go_on(missing, filled)) break;
  }
}

// The passes of the plain series cost a scan of all points (and of the
// triangles) each, and a gap of missing heights many triangles across takes
// as many passes as it is wide: the series grows faster than the TIN. Here
// the stars of the points to fill are gathered once, and each pass visits
// only the points it fills, in ascending number as a whole pass would:
//
//   A pass writes the points to fill that have a usable height in their star
//   when their turn comes. Those are the points that had one at the start of
//   the pass (found in the pass before, or at the start) and those whose
//   star holds a point of lower number made usable earlier in the same
//   pass. A point made usable sends each point to fill whose star holds it
//   to this pass when that point comes later, to the next pass otherwise;
//   a point written but not made usable (a mean that is not a usable
//   height) is written again in the next pass, as a whole pass would.
//
// Heights are written in the same order from the same stars and neighbour
// heights as by whole passes, so they are the same bits, and the counts of
// each pass are the same.
void TIN_FILL_MISSING_Z_PASSES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov,
                               const i32* T, const i32* NB, i32 NT, const i8* FL,
                               bool stop_when_stalled, i32 max_passes, i32& passes, i32& missing,
                               i32& filled) {
  static i32 star[kStarCap];
  auto plain = [&] {
    TIN_FILL_MISSING_Z_PASSES_plain(PT, LD, IX, IY, IZ, N, nov, T, NB, NT, FL, stop_when_stalled,
                                    max_passes, passes, missing, filled);
  };
  passes = missing = filled = 0;
  if (IZ == 0 || N <= 0 || NT <= 0 || max_passes <= 0) {
    plain();
    return;
  }
  const Mat<f64> P(PT, LD, N);
  const Mat<const f64> Pany(PT, LD, INT32_MAX);  // star vertices may lie past N
  const Mat<const i32> t3(T, 3, NT);
  const f64 usable = nov + kUsableAbove;
  // The state of each point, read from a byte where the scans below would
  // otherwise read its height row: kHasZ, kFill (to fill, until it gets a
  // usable height) or kNever (no usable height, and skipped).
  constexpr i8 kHasZ = 0, kFill = 1, kNever = 2;
  Scratch<i8> state(static_cast<i64>(N) + 1);
  if (!state.ok()) {
    plain();
    return;
  }
  i8* st = state.data();
  i32 todo = 0;
  for (i32 i = 1; i <= N; ++i) {
    st[i] = to_fill(P, IZ, FL, N, i, usable) ? kFill : P(IZ, i) >= usable ? kHasZ : kNever;
    if (st[i] == kFill) ++todo;
  }
  if (todo == 0) {
    // Nothing to fill: the one pass a whole-pass series makes finds no
    // point and writes nothing; the triangles need not be read.
    passes = 1;
    return;
  }
  auto has_z = [&](i32 w) { return w <= N ? st[w] == kHasZ : Pany(IZ, w) >= usable; };
  auto fills = [&](i32 v) { return v >= 1 && v <= N && st[v] == kFill; };

  // first[v] .. stop[v] - 1: the triangles of point v to fill, in table
  // order, each once.
  Scratch<i32> stop(static_cast<i64>(N) + 1);
  Scratch<i32> first, tris;
  if (!stop.ok() || !triangles_by_point(T, NT, N, fills, first, tris)) {
    plain();
    return;
  }
  const i32* f = first.data();
  for (i32 v = 1; v <= N; ++v) {
    i32 m = f[v];
    for (i32 r = f[v]; r < f[v + 1]; ++r)
      if (m == f[v] || tris[r] != tris[m - 1]) tris[m++] = tris[r];
    stop[v] = m;
  }
  auto star_of = [&](i32 v, i32& ns) {
    star_from_triangles(T, NB, v, tris.data() + f[v], stop[v] - f[v], star, ns, kStarCap);
  };

  // dep[dfirst[w] .. dfirst[w + 1] - 1]: the points to fill whose star holds
  // point w (itself to fill), ascending. mark[] keeps each pair once while
  // counting; afterwards it holds the pass a point is queued for.
  Scratch<i32> dfirst(static_cast<i64>(N) + 2);
  Scratch<i32> mark(static_cast<i64>(N) + 1);
  Scratch<i32> queue(static_cast<i64>(todo) + 1);  // the points of the pass (a heap)
  Scratch<i32> next(static_cast<i64>(todo) + 1);   // the points of the next pass
  if (!dfirst.ok() || !mark.ok() || !queue.ok() || !next.ok()) {
    plain();
    return;
  }
  i32* df = dfirst.data();
  for (i32 v = 0; v <= N + 1; ++v) df[v] = 0;
  for (i32 v = 0; v <= N; ++v) mark[v] = 0;
  i32 nnext = 0;
  // Each star's points, passed to visit(w) once each (w to fill, not v);
  // returns whether the star holds a usable height.
  auto star_points = [&](i32 v, auto&& visit) {
    i32 ns = 0;
    star_of(v, ns);
    bool ready = false;
    for (i32 s = 0; s < ns; ++s) {
      const i32 t = star[s];
      if (t < 1) continue;
      for (i32 j = 1; j <= 3; ++j) {
        const i32 w = t3(j, t);
        if (w == v || w < 1) continue;
        if (has_z(w)) ready = true;
        if (fills(w) && mark[w] != v) {
          mark[w] = v;
          visit(w);
        }
      }
    }
    return ready;
  };
  for (i32 v = 1; v <= N; ++v) {
    if (st[v] != kFill) continue;
    if (star_points(v, [&](i32 w) { ++df[w + 1]; })) next[nnext++] = v;
  }
  for (i32 v = 1; v <= N + 1; ++v) df[v] += df[v - 1];
  Scratch<i32> dep(df[N + 1]);
  if (!dep.ok()) {
    plain();
    return;
  }
  for (i32 v = 0; v <= N; ++v) mark[v] = 0;
  for (i32 v = 1; v <= N; ++v) {
    if (st[v] != kFill) continue;
    star_points(v, [&](i32 w) { dep[df[w]++] = v; });
  }
  for (i32 v = N; v >= 1; --v) df[v] = df[v - 1];
  df[0] = 0;
  for (i32 v = 0; v <= N; ++v) mark[v] = 0;
  for (i32 r = 0; r < nnext; ++r) mark[next[r]] = 1;

  PassRule rule{stop_when_stalled};
  i32 left = todo;  // points to fill
  i32* q = queue.data();
  const auto later_first = [](i32 a, i32 b) { return a > b; };
  for (i32 p = 1;; ++p) {
    missing = left;
    filled = 0;
    ++passes;
    i32 nq = nnext;
    for (i32 r = 0; r < nq; ++r) q[r] = next[r];
    nnext = 0;
    std::make_heap(q, q + nq, later_first);
    while (nq > 0) {
      std::pop_heap(q, q + nq, later_first);
      const i32 i = q[--nq];
      i32 ns = 0;
      star_of(i, ns);
      fill_point(PT, LD, IX, IY, IZ, nov, T, i, star, ns, filled);
      if (!(P(IZ, i) >= usable)) {
        // Written but still without a usable height: again next pass.
        if (mark[i] < p + 1) {
          mark[i] = p + 1;
          next[nnext++] = i;
        }
        continue;
      }
      --left;
      st[i] = kHasZ;
      for (i32 r = df[i]; r < df[i + 1]; ++r) {
        const i32 j = dep[r];
        if (st[j] != kFill) continue;
        if (j > i) {
          if (mark[j] < p) {
            mark[j] = p;
            q[nq++] = j;
            std::push_heap(q, q + nq, later_first);
          }
        } else if (mark[j] < p + 1) {
          mark[j] = p + 1;
          next[nnext++] = j;
        }
      }
    }
    if (!rule.go_on(missing, filled) || passes >= max_passes) break;
  }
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
