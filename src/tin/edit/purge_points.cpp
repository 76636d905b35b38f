// Purging the points of a point table that no triangle and no line uses.
//
// A point is removed by moving the last point of the table into its number.
// A number is the source of such a move at most once (it is the last number
// then, and the count drops below it) and never a target afterwards, so the
// renumbering of a whole purge is one map from old to new numbers. The fast
// purge counts the uses of every point once, decides the moves on the counts
// and renames the tables in one pass.
#include "tin/edit/purge_points.hpp"

#include <cstdlib>

#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "tin/construct/rowsort.hpp"

namespace tarvik {

namespace {

// |e| without overflow (INT32_MIN has no i32 magnitude).
inline i64 magnitude(i32 e) { return std::llabs(static_cast<i64>(e)); }

// e with the number `from` (in either sign) renamed to `to`.
inline i32 renamed(i32 e, i32 from, i32 to) {
  if (e == from) return to;
  if (static_cast<i64>(e) == -static_cast<i64>(from)) return -to;
  return e;
}

// Copies column `from` of PT into column `to` (all LD rows).
void copy_column(f64* PT, i32 LD, i32 from, i32 to) {
  const Mat<f64> pt(PT, LD, kUnknownCount);
  for (i32 r = 1; r <= LD; ++r) pt(r, to) = pt(r, from);
}

// Rebuilds the part tables of the lists after a purge: only those that had
// parts, each with its former count as capacity.
void rebuild_parts(const i32* LA, i32 nLA, i32* PA, i32& nPA, const i32* LB, i32 nLB, i32* PB,
                   i32& nPB, i32& status) {
  i32 flag = 0;
  if (nPA > 0) {
    const i32 cap = nPA;
    LST_SPLIT_PARTS(LA, nLA, PA, nPA, cap, flag);
    if (flag != 0) {
      status = 1;
      return;
    }
  }
  if (nPB > 0) {
    const i32 cap = nPB;
    LST_SPLIT_PARTS(LB, nLB, PB, nPB, cap, flag);
    if (flag != 0) status = 2;
  }
}

}  // namespace

i32 TIN_POINT_IS_USED(i32 k, const i32* T, i32 NT, const i32* LA, i32 nLA, const i32* LB, i32 nLB) {
  i32 pos = 0;
  if (nLA > 0) {
    LST_FIND_ALL(LA, nLA, k, pos);
    if (pos != 0) return 1;
  }
  if (nLB > 0) {
    LST_FIND_ALL(LB, nLB, k, pos);
    if (pos != 0) return 1;
  }
  if (NT > 0 && TIN_VERTEX_USED(T, NT, k) != 0) return 1;
  return 0;
}

void TIN_PURGE_ONE_POINT(f64* PT, i32 LD, i32& N, i32* T, i32 NT, i32* LA, i32 nLA, i32* LB,
                         i32 nLB, i32 k) {
  if (TIN_POINT_IS_USED(k, T, NT, LA, nLA, LB, nLB) != 0) return;
  const i32 L = N;
  if (k != L) {
    copy_column(PT, LD, L, k);
    // Every reference to the last point follows it, a negated one (a deleted
    // triangle, a marked list entry) included, so that none is left naming a
    // number beyond the shrunken table.
    if (NT > 0) {
      const Mat<i32> t(T, 3, NT);
      for (i32 j = 1; j <= NT; ++j)
        for (i32 s = 1; s <= 3; ++s) t(s, j) = renamed(t(s, j), L, k);
    }
    if (nLA > 0) {
      const Vec<i32> a(LA, nLA);
      for (i32 i = 1; i <= nLA; ++i) a(i) = renamed(a(i), L, k);
    }
    if (nLB > 0) {
      const Vec<i32> b(LB, nLB);
      for (i32 i = 1; i <= nLB; ++i) b(i) = renamed(b(i), L, k);
    }
  }
  N = L - 1;
}

void TIN_PURGE_POINTS_plain(f64* PT, i32 LD, i32& N, i32* T, i32 NT, i32* LA, i32 nLA, i32* PA,
                            i32& nPA, i32* LB, i32 nLB, i32* PB, i32& nPB, i32& status) {
  status = 0;
  const i32 N0 = N;
  // Each step either advances k or shrinks N: at most 2 N0 steps.
  i32 k = 1;
  while (k <= N) {
    const i32 before = N;
    TIN_PURGE_ONE_POINT(PT, LD, N, T, NT, LA, nLA, LB, nLB, k);
    if (N == before) ++k;
  }
  if (N == N0) return;
  rebuild_parts(LA, nLA, PA, nPA, LB, nLB, PB, nPB, status);
}

void TIN_PURGE_POINTS(f64* PT, i32 LD, i32& N, i32* T, i32 NT, i32* LA, i32 nLA, i32* PA, i32& nPA,
                      i32* LB, i32 nLB, i32* PB, i32& nPB, i32& status) {
  status = 0;
  const i32 N0 = N;
  if (N0 <= 0) return;
  // uses(p): the uses of the point numbered p on entry; at(n): the entry
  // number of the point now numbered n; dest(n): the number that the
  // references to n receive (0: unchanged).
  Scratch<i32> block(3 * static_cast<i64>(N0));
  if (!block.ok()) {
    TIN_PURGE_POINTS_plain(PT, LD, N, T, NT, LA, nLA, PA, nPA, LB, nLB, PB, nPB, status);
    return;
  }
  const Vec<i32> uses(block.data(), N0);
  const Vec<i32> at(block.data() + N0, N0);
  const Vec<i32> dest(block.data() + 2 * static_cast<i64>(N0), N0);
  for (i32 p = 1; p <= N0; ++p) {
    uses(p) = 0;
    at(p) = p;
    dest(p) = 0;
  }
  if (NT > 0) {
    const Mat<const i32> t(T, 3, NT);
    for (i32 j = 1; j <= NT; ++j)
      for (i32 s = 1; s <= 3; ++s) {
        const i64 v = magnitude(t(s, j));
        if (v >= 1 && v <= N0) ++uses(static_cast<i32>(v));
      }
  }
  const auto count_list = [&](const i32* L, i32 n) {
    if (n <= 0) return;
    const Vec<const i32> l(L, n);
    for (i32 i = 1; i <= n; ++i)
      if (l(i) >= 1 && l(i) <= N0) ++uses(l(i));
  };
  count_list(LA, nLA);
  count_list(LB, nLB);

  i32 k = 1;
  while (k <= N) {
    if (uses(at(k)) > 0) {
      ++k;
      continue;
    }
    const i32 L = N;
    if (k != L) {
      copy_column(PT, LD, L, k);
      at(k) = at(L);
      dest(L) = k;
    }
    N = L - 1;
  }
  if (N == N0) return;

  const auto rename = [&](i32& e) {
    const i64 v = magnitude(e);
    if (v < 1 || v > N0) return;
    const i32 d = dest(static_cast<i32>(v));
    if (d != 0) e = e > 0 ? d : -d;
  };
  if (NT > 0) {
    const Mat<i32> t(T, 3, NT);
    for (i32 j = 1; j <= NT; ++j)
      for (i32 s = 1; s <= 3; ++s) rename(t(s, j));
  }
  if (nLA > 0) {
    const Vec<i32> a(LA, nLA);
    for (i32 i = 1; i <= nLA; ++i) rename(a(i));
  }
  if (nLB > 0) {
    const Vec<i32> b(LB, nLB);
    for (i32 i = 1; i <= nLB; ++i) rename(b(i));
  }
  rebuild_parts(LA, nLA, PA, nPA, LB, nLB, PB, nPB, status);
}

i32 TIN_PURGE_POINTS_ENTRY(f64* PT, i32 LD, i32& N, i32* T, i32 NT, i32* LA, i32 nLA, i32* PA,
                           i32& nPA, i32* LB, i32 nLB, i32* PB, i32& nPB) {
  i32 status = 0;
  TIN_PURGE_POINTS(PT, LD, N, T, NT, LA, nLA, PA, nPA, LB, nLB, PB, nPB, status);
  return status;
}

}  // namespace tarvik
