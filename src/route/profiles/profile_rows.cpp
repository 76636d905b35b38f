/*
 * Puts profile rows in station order and thins out rows of equal station. The general sort lets
 * std::sort order an index list, checks that the outcome cannot differ from the exchange sort's,
 * then gathers the records in scratch memory and writes them back. Nothing in ROWS or FLAGS moves
 * before those checks pass, so the exchange sort can still take over on untouched data. The
 * thinning compares neighbours only and so needs rows already in station order.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "route/profiles/route_profile.hpp"

namespace tarvik {

namespace {

// Rows of a block this short are sorted by the exchange sort itself.
constexpr i32 kShortBlock = 24;

}  // namespace

// Row first is also compared with the row before it, so a run of new rows can merge into the end
// of an older run. After a deletion k stays, because the next row has moved into its place: with
// TOL 0.5, stations 0, 0.4, 0.8 lose 0.4, and 0.8 is then measured against 0 and kept.
void GPR_DROP_EQUAL_STATIONS(f64* ROWS, i32 first, i32 last, i32& NPROF, f64 TOL) {
  const Mat<f64> rows(ROWS, 4, NPROF > 0 ? NPROF : 0);
  i32 k = first > 2 ? first : 2;
  i32 end = last;
  while (k <= end) {
    if (PLN_EQ_TOL(rows(4, k), rows(4, k - 1), TOL)) {
      LST_DELETE_ROW_F64(ROWS, 4, NPROF, k);
      --end;
    } else {
      ++k;
    }
  }
}

// Equal keys may change order: keys 2a, 2b, 1 become 1, 2b, 2a, because the first swap carries 2a
// past 2b.
void GPR_SORT_BY_STATION_plain(f64* ROWS, i32 n, i32 first, i32 last, i32 r1, i32 r2, i32 key,
                               i8* FLAGS, i32 nb) {
  if (last - 1 < first) return;
  const Mat<f64> rows(ROWS, n, last);
  const Mat<i8> flags(FLAGS, nb > 0 ? nb : 1, nb > 0 ? last : 0);
  for (i32 i = first; i <= last - 1; ++i)
    for (i32 j = i + 1; j <= last; ++j) {
      if (!(rows(key, j) < rows(key, i))) continue;
      for (i32 r = r1; r <= r2; ++r) std::swap(rows(r, i), rows(r, j));
      for (i32 b = 1; b <= nb; ++b) std::swap(flags(b, i), flags(b, j));
    }
}

void GPR_SORT_BY_STATION(f64* ROWS, i32 n, i32 first, i32 last, i32 r1, i32 r2, i32 key,
                         i8* FLAGS, i32 nb) {
  const i32 m = last - first + 1;
  if (m < 2) return;
  const Mat<f64> rows(ROWS, n, last);
  const Mat<i8> flags(FLAGS, nb > 0 ? nb : 1, nb > 0 ? last : 0);
  bool plain = m <= kShortBlock;
  // A NaN key breaks the strict ordering std::sort requires, so one is enough to choose the
  // exchange sort.
  for (i32 k = first; k <= last && !plain; ++k) plain = std::isnan(rows(key, k));
  const i32 w = r2 - r1 + 1;
  Scratch<i32> order(plain ? 0 : m);
  Scratch<f64> copy(plain ? 0 : static_cast<i64>(w) * m);
  Scratch<i8> bytes(plain || nb <= 0 ? 0 : static_cast<i64>(nb) * m);
  if (!plain && order.ok() && copy.ok() && (nb <= 0 || bytes.ok())) {
    for (i32 i = 0; i < m; ++i) order[i] = first + i;
    std::sort(order.data(), order.data() + m,
              [&](i32 a, i32 b) { return rows(key, a) < rows(key, b); });
    // Equal keys: the exchange sort leaves them in an order of its own,
    // which only matters when the records differ.
    auto same = [&](i32 a, i32 b) {
      for (i32 r = r1; r <= r2; ++r)
        if (std::memcmp(&rows(r, a), &rows(r, b), sizeof(f64)) != 0) return false;
      for (i32 c = 1; c <= nb; ++c)
        if (flags(c, a) != flags(c, b)) return false;
      return true;
    };
    // Equal keys are neighbours once sorted, so comparing each pair of neighbours is enough. The
    // comparison is bitwise: 0.0 and -0.0 are equal keys but different records, which sends the
    // sort to the exchange version.
    for (i32 i = 1; i < m && !plain; ++i)
      if (rows(key, order[i]) == rows(key, order[i - 1])) plain = !same(order[i], order[i - 1]);
    if (!plain) {
      for (i32 i = 0; i < m; ++i) {
        for (i32 r = r1; r <= r2; ++r) copy[static_cast<i64>(w) * i + (r - r1)] = rows(r, order[i]);
        for (i32 c = 1; c <= nb; ++c) bytes[static_cast<i64>(nb) * i + (c - 1)] = flags(c, order[i]);
      }
      for (i32 i = 0; i < m; ++i) {
        for (i32 r = r1; r <= r2; ++r) rows(r, first + i) = copy[static_cast<i64>(w) * i + (r - r1)];
        for (i32 c = 1; c <= nb; ++c) flags(c, first + i) = bytes[static_cast<i64>(nb) * i + (c - 1)];
      }
      return;
    }
  }
  GPR_SORT_BY_STATION_plain(ROWS, n, first, last, r1, r2, key, FLAGS, nb);
}

void GPR_SORT_ROWS_BY_STATION(f64* ROWS, i32 first, i32 last) {
  GPR_SORT_BY_STATION(ROWS, 4, first, last, 1, 4, 4, nullptr, 0);
}

}  // namespace tarvik
