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

// The points the filling looks for.
i32 count_to_fill(const Mat<f64>& P, i32 IZ, const i8* FL, i32 N, f64 usable) {
  i32 n = 0;
  for (i32 i = 1; i <= N; ++i)
    if (to_fill(P, IZ, FL, N, i, usable)) ++n;
  return n;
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

// The triangles of every point to fill, by point and in table order, each
// listed once: those of point v are tris[first[v - 1]] .. tris[end[v] - 1].
struct Gathered {
  Scratch<i32> first;
  Scratch<i32> end;
  Scratch<i32> tris;
};

// Fills g in one scan of the table; false when the work storage cannot be
// had.
bool gather_triangles(const Mat<f64>& P, i32 IZ, const i8* FL, i32 N, f64 usable, const i32* T,
                      i32 NT, Gathered& g) {
  const Mat<const i32> t3(T, 3, NT);
  if (!g.first.reserve(static_cast<i64>(N) + 2) || !g.end.reserve(static_cast<i64>(N) + 2)) {
    return false;
  }
  i32* f = g.first.data();
  for (i32 v = 0; v <= N + 1; ++v) f[v] = 0;
  for (i32 t = 1; t <= NT; ++t)
    for (i32 j = 1; j <= 3; ++j) {
      const i32 v = t3(j, t);
      if (v >= 1 && v <= N && to_fill(P, IZ, FL, N, v, usable)) ++f[v + 1];
    }
  for (i32 v = 1; v <= N + 1; ++v) f[v] += f[v - 1];
  if (!g.tris.reserve(f[N + 1])) return false;
  // Filed by point in table order; f[v] then runs to the end of point v's
  // triangles, and f[v - 1] is their begin.
  i32* tris = g.tris.data();
  for (i32 t = 1; t <= NT; ++t)
    for (i32 j = 1; j <= 3; ++j) {
      const i32 v = t3(j, t);
      if (v >= 1 && v <= N && to_fill(P, IZ, FL, N, v, usable)) tris[f[v]++] = t;
    }
  // A triangle that holds a point twice is listed once.
  i32* e = g.end.data();
  for (i32 v = 1; v <= N; ++v) {
    const i32 begin = f[v - 1];
    i32 m = begin;
    for (i32 r = begin; r < f[v]; ++r)
      if (m == begin || tris[r] != tris[m - 1]) tris[m++] = tris[r];
    e[v] = m;
  }
  return true;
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
  const i32 todo = count_to_fill(P, IZ, FL, N, usable);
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
  Gathered g;
  if (!gather_triangles(P, IZ, FL, N, usable, T, NT, g)) {
    alone();
    return;
  }
  for (i32 i = 1; i <= N; ++i) {
    if (!to_fill(P, IZ, FL, N, i, usable)) continue;
    ++missing;
    const i32 begin = g.first[i - 1];
    i32 ns = 0;
    star_from_triangles(T, NB, i, g.tris.data() + begin, g.end[i] - begin, star, ns, kStarCap);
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

void TIN_FILL_MISSING_Z_PASSES_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov,
                                     const i32* T, const i32* NB, i32 NT, const i8* FL) {
  // Passes repeat while one fills some heights but not all. A pass whose
  // fills give usable heights leaves fewer points to fill; one that leaves
  // as many (its means are not numbers: neighbours with infinite or
  // undefined values) changed nothing the next pass could use, and every
  // further pass would repeat it: the filling stops there.
  i32 missing = 0;
  i32 filled = 0;
  i32 before = INT32_MAX;  // points to fill at the start of the previous pass
  do {
    TIN_FILL_MISSING_Z(PT, LD, IX, IY, IZ, N, nov, T, NB, NT, missing, filled, FL);
    if (missing >= before) break;
    before = missing;
  } while (filled >= 1 && filled < missing);
}

// The passes of the plain form, each examining only the points it can
// fill. A point without height is filled in a pass when, at its turn (in
// the order of the points), a neighbour has a usable height; heights become
// usable only when their point is filled. So a point that found none at its
// turn in one pass can find one in the next only when a neighbour became
// usable after that turn: in the same pass by a point after it, or in the
// next pass by a point before it. Each pass takes its points from a heap by
// number: first those queued by the pass before, and, as a point gets a
// usable height, its neighbours after it in this pass, those before it in
// the next. A point whose mean is not usable (not a number, infinite) is
// filled again in every pass, as the plain passes do, and counted each time.
// A disk of missing heights is filled one ring a pass from its rim: the
// plain passes, each over every point, grow as the number of points times
// the disk's radius; these as the points filled.
void TIN_FILL_MISSING_Z_PASSES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov,
                               const i32* T, const i32* NB, i32 NT, const i8* FL) {
  auto plain = [&] { TIN_FILL_MISSING_Z_PASSES_plain(PT, LD, IX, IY, IZ, N, nov, T, NB, NT, FL); };
  if (IZ == 0 || N <= 0) return;
  const Mat<f64> P(PT, LD, N);
  const f64 usable = nov + kUsableAbove;
  const i32 todo = count_to_fill(P, IZ, FL, N, usable);
  if (todo <= kLookUpAlone || NT <= 0) {
    plain();
    return;
  }
  const Mat<const i32> t3(T, 3, NT);
  Gathered g;
  if (!gather_triangles(P, IZ, FL, N, usable, T, NT, g)) {
    plain();
    return;
  }
  Scratch<i32> queued(static_cast<i64>(N) + 2);  // the pass a point was last queued for
  Scratch<i32> heap(todo);
  Scratch<i32> next(todo);
  if (!queued.ok() || !heap.ok() || !next.ok()) {
    plain();
    return;
  }
  const i32* f = g.first.data();
  const i32* e = g.end.data();
  const i32* tris = g.tris.data();
  i32* q = queued.data();
  for (i32 v = 0; v <= N + 1; ++v) q[v] = 0;
  // The first pass examines every point to fill: in increasing order, a heap.
  i32 nheap = 0;
  for (i32 v = 1; v <= N; ++v)
    if (to_fill(P, IZ, FL, N, v, usable)) {
      heap[nheap++] = v;
      q[v] = 1;
    }
  auto push = [&](i32 v) {
    i32 c = nheap++;
    while (c > 0 && heap[(c - 1) / 2] > v) {
      heap[c] = heap[(c - 1) / 2];
      c = (c - 1) / 2;
    }
    heap[c] = v;
  };
  auto pop = [&] {
    const i32 top = heap[0];
    const i32 last = heap[--nheap];
    i32 c = 0;
    while (2 * c + 1 < nheap) {
      i32 k = 2 * c + 1;
      if (k + 1 < nheap && heap[k + 1] < heap[k]) ++k;
      if (heap[k] >= last) break;
      heap[c] = heap[k];
      c = k;
    }
    heap[c] = last;
    return top;
  };
  static i32 star[kStarCap];
  i32 remaining = todo;  // points to fill
  i32 before = INT32_MAX;
  for (i32 pass = 1;; ++pass) {
    const i32 missing = remaining;
    i32 filled = 0;
    i32 nnext = 0;
    while (nheap > 0) {
      const i32 i = pop();
      i32 ns = 0;
      star_from_triangles(T, NB, i, tris + f[i - 1], e[i] - f[i - 1], star, ns, kStarCap);
      const i32 was = filled;
      fill_point(PT, LD, IX, IY, IZ, nov, T, i, star, ns, filled);
      if (filled == was) continue;
      if (!(P(IZ, i) >= usable)) {  // filled again in the next pass
        if (q[i] <= pass) {
          q[i] = pass + 1;
          next[nnext++] = i;
        }
        continue;
      }
      --remaining;
      for (i32 r = f[i - 1]; r < e[i]; ++r)
        for (i32 j = 1; j <= 3; ++j) {
          const i32 w = t3(j, tris[r]);
          if (w < 1 || w > N || w == i || !to_fill(P, IZ, FL, N, w, usable)) continue;
          if (w > i) {
            if (q[w] < pass) {  // not yet queued for this pass
              q[w] = pass;
              push(w);
            }
          } else if (q[w] <= pass) {
            q[w] = pass + 1;
            next[nnext++] = w;
          }
        }
    }
    if (missing >= before) break;
    before = missing;
    if (!(filled >= 1 && filled < missing)) break;
    for (i32 k = 0; k < nnext; ++k) push(next[k]);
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
