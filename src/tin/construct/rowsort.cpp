// Small table helpers of the TIN routines: a Shell sort that moves whole
// records of a real table with an index carried along, storing one triangle,
// the search of a pair list by its first entry, and the vertex-use test.
#include "tin/construct/rowsort.hpp"

#include <cstdint>
#include <cstdlib>

namespace tarvik {

namespace {}  // namespace

i32 PTB_SHELL_SORT_ROWS(f64* D, i32 LD, i32 first, i32 last, i32 key, i32* X) {
  if (LD < 1 || key < 1 || key > LD || first < 1 || last < first) return 0;
  const Mat<f64> d(D, LD, kUnknownCount);
  const Mat<i32> x(X, 2, kUnknownCount);
  const i64 len = static_cast<i64>(last) - first + 1;
  // Gaps 2^k - 1, starting with the largest below the record count.
  i64 g = 1;
  while (g <= len) g *= 2;
  for (g = (g - 1) / 2; g > 0; g = (g - 1) / 2) {
    if (len - g <= 0) continue;
    for (i64 i = 1; i <= len - g; ++i) {
      for (i64 f = i; f > 0; f -= g) {
        const i64 lo = first + f - 1;
        const i64 hi = lo + g;
        if (d(key, hi) >= d(key, lo)) break;
        for (i32 r = 1; r <= LD; ++r) {
          const f64 w = d(r, lo);
          d(r, lo) = d(r, hi);
          d(r, hi) = w;
        }
        const i32 tag = x(2, lo);
        x(2, lo) = x(2, hi);
        x(2, hi) = tag;
      }
    }
  }
  for (i32 k = first; k <= last; ++k) x(1, k) = k;
  return 0;
}

void TIN_STORE_TRIANGLE(const i32* v, i32* T, i32 k) {
  const Vec<const i32> src(v, 3);
  const Mat<i32> t(T, 3, kUnknownCount);
  for (i32 s = 1; s <= 3; ++s) t(s, k) = src(s);
}

void LST_FIND_PAIR_FIRST(const i32* pairs, i32 n, i32 v, i32& i) {
  i = 0;
  if (n <= 0) return;
  const Mat<const i32> p(pairs, 2, n);
  for (i32 j = 1; j <= n; ++j) {
    if (p(1, j) > 0 && p(1, j) == v) {
      i = j;
      return;
    }
  }
}

i32 TIN_VERTEX_USED(const i32* T, i32 NT, i32 v) {
  if (NT <= 0) return 0;
  const Mat<const i32> t(T, 3, NT);
  for (i32 k = 1; k <= NT; ++k)
    for (i32 s = 1; s <= 3; ++s)
      if (static_cast<i64>(std::llabs(t(s, k))) == v) return 1;
  return 0;
}

}  // namespace tarvik
