// Export attribute of the entry points, and the argument checks they run
// before they index a caller's arrays with a count, a leading dimension or a
// number the caller passed. Each validator answers for one kind of caller
// array; an export that finds an argument that cannot index its array
// returns QX_ARGUMENT_ERROR (NaN for the exports returning a double) and
// touches nothing. The library is built with hidden visibility and a version
// script, so only QX_ names leave it.
#pragma once

#include <cstdint>
#include <limits>

#include "base/table_view.hpp"
#include "tarvik.h"

#define TARVIK_EXPORT extern "C" __attribute__((visibility("default")))

namespace tarvik::api {

// The status of an argument that cannot index the caller's arrays.
inline constexpr i32 kArgumentError = QX_ARGUMENT_ERROR;
// The same for the exports that return a double: a quiet NaN.
inline f64 argument_error_value() { return std::numeric_limits<f64>::quiet_NaN(); }

// ---- point table --------------------------------------------------------
// How an export reads the z row IZ of a point table.
enum class ZRow {
  kUnused,    // IZ is not an argument or not read
  kRequired,  // IZ must lie in 1..LD
  kOptional,  // IZ = 0 means no z row, else IZ in 1..LD
  kUpToLd,    // IZ <= 0 means no z row, else IZ <= LD
};

// The rows of a point table PT[LD, *]: LD >= 1, IX and IY in 1..LD, IZ as
// the export reads it.
inline bool point_rows_ok(i32 ld, i32 ix, i32 iy, i32 iz = 0, ZRow z = ZRow::kUnused) {
  if (ld < 1 || ix < 1 || ix > ld || iy < 1 || iy > ld) return false;
  switch (z) {
    case ZRow::kUnused:
      return true;
    case ZRow::kRequired:
      return iz >= 1 && iz <= ld;
    case ZRow::kOptional:
      return iz >= 0 && iz <= ld;
    case ZRow::kUpToLd:
      return iz <= ld;
  }
  return false;
}

// A count n of used entries (points, triangles, list entries) of a table
// with capacity cap: 0 <= n <= cap.
inline bool count_ok(i32 n, i32 cap) { return n >= 0 && n <= cap; }

// ---- triangle table -----------------------------------------------------
// How an export treats the deleted columns of a triangle table (a column
// whose first vertex is negative).
enum class Deleted {
  kNotAllowed,  // every column is live: each vertex in 1..vmax
  kSkipped,     // a deleted column is not read beyond its first vertex,
                // which must be at least deleted_min; live columns as above
  kAnySign,     // every vertex is a point number of either sign: not 0 and
                // not INT32_MIN, whose magnitude has no i32
};

// The columns 1..nt of the triangle table T[3, *] name points the export can
// index (a negative nt reads nothing).
inline bool triangles_ok(const i32* t, i32 nt, Deleted rule, i32 vmax = INT32_MAX,
                         i32 deleted_min = INT32_MIN) {
  if (nt <= 0) return true;
  const Mat<const i32> tt(t, 3, nt);
  for (i32 j = 1; j <= nt; ++j) {
    if (rule == Deleted::kAnySign) {
      for (i32 k = 1; k <= 3; ++k)
        if (tt(k, j) == 0 || tt(k, j) == INT32_MIN) return false;
      continue;
    }
    if (rule == Deleted::kSkipped && tt(1, j) < 0) {
      if (tt(1, j) < deleted_min) return false;
      continue;
    }
    for (i32 k = 1; k <= 3; ++k)
      if (tt(k, j) < 1 || tt(k, j) > vmax) return false;
  }
  return true;
}

// The largest vertex number of the columns 1..nt of T[3, *] by absolute
// value (0 for none): the one bound a point number can be checked against
// when no point count is given.
inline i32 largest_vertex(const i32* t, i32 nt) {
  i32 m = 0;
  if (nt <= 0) return 0;
  const Mat<const i32> tt(t, 3, nt);
  for (i32 j = 1; j <= nt; ++j)
    for (i32 k = 1; k <= 3; ++k) {
      const i32 v = tt(k, j) == INT32_MIN ? INT32_MAX : (tt(k, j) < 0 ? -tt(k, j) : tt(k, j));
      if (v > m) m = v;
    }
  return m;
}

// ---- neighbour table ----------------------------------------------------
// Every entry of the neighbour table NB[3, nt] names a triangle of the table
// (by its absolute value, 0 for none): -nt <= NB(k, j) <= nt.
inline bool neighbours_ok(const i32* nb, i32 nt) {
  if (nt <= 0) return true;
  const Mat<const i32> n(nb, 3, nt);
  for (i32 j = 1; j <= nt; ++j)
    for (i32 k = 1; k <= 3; ++k)
      if (n(k, j) < -nt || n(k, j) > nt) return false;
  return true;
}

// ---- linked TIN ---------------------------------------------------------
// A TIN without deleted triangles over the points 1..n: nt within ntmax,
// every vertex of T(1..nt) a point, every link a triangle of the table.
inline bool linked_tin_ok(const i32* t, const i32* nb, i32 nt, i32 ntmax, i32 n) {
  return count_ok(nt, ntmax) && triangles_ok(t, nt, Deleted::kNotAllowed, n) &&
         neighbours_ok(nb, nt);
}

// ---- index list ---------------------------------------------------------
// What the entries of an index list may hold, given the point count n.
enum class Entries {
  kAtMostN,       // any entry up to n (0 separates parts, negatives are not read as points)
  kMarkedPoints,  // 0, or a point 1..n possibly negated as a mark: -n..n
  kPointsOrZero,  // 0 or a point 1..n
};

// The entries list(1..count) hold what the rule allows (count <= 0 reads
// nothing). Pair it with count_ok for the count against the capacity.
inline bool entries_ok(const i32* list, i32 count, i32 n, Entries rule) {
  if (count <= 0) return true;
  const Vec<const i32> l(list, count);
  // The least entry the rule allows: -n, 0 or any. (For marks with n below
  // 0 no entry is allowed: one up to n is below 0 < -n; INT32_MAX says so
  // without negating n.)
  const i32 lo = rule == Entries::kMarkedPoints   ? (n >= 0 ? -n : INT32_MAX)
                 : rule == Entries::kPointsOrZero ? 0
                                                  : INT32_MIN;
  // Blocks of entries tested without a branch (the compiler runs them four
  // at a time), the answer read after each block.
  constexpr i32 kBlock = 256;
  const i32* e = &l(1);
  for (i32 i0 = 0; i0 < count; i0 += kBlock) {
    const i32 i1 = count - i0 < kBlock ? count : i0 + kBlock;
    i32 bad = 0;
    for (i32 i = i0; i < i1; ++i) bad |= (e[i] > n) | (e[i] < lo);
    if (bad != 0) return false;
  }
  return true;
}

// An index list of count entries in capacity cap whose entries hold what
// the rule allows.
inline bool index_list_ok(const i32* list, i32 count, i32 cap, i32 n, Entries rule) {
  return count_ok(count, cap) && entries_ok(list, count, n, rule);
}

// ---- section tables -----------------------------------------------------
// A borehole table i32[3, nb] (id, first point, last point): nb >= 0 and every
// row's points 1 <= first <= last. The point table it indexes has no length
// argument; its points are the caller's promise.
inline bool borehole_table_ok(const i32* table, i32 nb) {
  if (nb < 0) return false;
  const Mat<const i32> t(table, 3, nb);
  for (i32 k = 1; k <= nb; ++k)
    if (t(2, k) < 1 || t(3, k) < t(2, k)) return false;
  return true;
}

// A loop table i32[3, nloops] (code, first, last) over a loop list whose
// length the routine is not given: nloops >= 0, every first >= 1 and
// last < INT32_MAX (the list positions first..last are the caller's promise).
inline bool loop_table_ok(const i32* table, i32 nloops) {
  if (nloops < 0) return false;
  const Mat<const i32> t(table, 3, nloops);
  for (i32 k = 1; k <= nloops; ++k)
    if (t(2, k) < 1 || t(3, k) == INT32_MAX) return false;
  return true;
}

}  // namespace tarvik::api
