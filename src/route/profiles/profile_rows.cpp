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

void GPR_SORT_ROWS_BY_STATION(f64* ROWS, i32 first, i32 last) {
  const i32 n = last - first + 1;
  if (n < 2) return;
  const Mat<f64> rows(ROWS, 4, last);
  bool plain = n <= kShortBlock;
  for (i32 k = first; k <= last && !plain; ++k) plain = std::isnan(rows(4, k));
  Scratch<i32> order(plain ? 0 : n);
  Scratch<f64> copy(plain ? 0 : 4 * static_cast<i64>(n));
  if (!plain && order.ok() && copy.ok()) {
    for (i32 i = 0; i < n; ++i) order[i] = first + i;
    std::sort(order.data(), order.data() + n,
              [&](i32 a, i32 b) { return rows(4, a) < rows(4, b); });
    // Equal stations: the exchange sort leaves them in an order of its own,
    // which only matters when the rows differ.
    for (i32 i = 1; i < n && !plain; ++i)
      if (rows(4, order[i]) == rows(4, order[i - 1]))
        plain = std::memcmp(rows.col(order[i]), rows.col(order[i - 1]), 4 * sizeof(f64)) != 0;
    if (!plain) {
      for (i32 i = 0; i < n; ++i) std::memcpy(copy.data() + 4 * i, rows.col(order[i]), 4 * sizeof(f64));
      std::memcpy(rows.col(first), copy.data(), 4 * sizeof(f64) * n);
      return;
    }
  }
  PTB_SORT_ROWS(ROWS, 4, first, last, 1, 4, 4);
}

}  // namespace tarvik
