// The zone construction's find-or-add through its index of plan cells
// against the scan of the whole table, bit for bit: the same point found,
// the same point appended, -1 once the table is full, also with
// points appended around the index, points that are not numbers, and a
// tolerance above the index's.
#include "slopes/zones/found_points.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "planar/planar.hpp"

namespace tarvik::test_slopes_zones_found_points {

namespace {

using tarvik::f64;
using tarvik::i32;

TEST(ZoneFoundPoints, FindOrAddThroughTheIndexEqualsTheScan) {
  std::mt19937 rng(59);
  std::uniform_int_distribution<i32> cell(0, 30), kind(0, 9);
  std::uniform_real_distribution<f64> jitter(-0.0015, 0.0015);
  for (const f64 tol : {0.001, 0.5}) {
    for (i32 rep = 0; rep < 20; ++rep) {
      const i32 nmax = 300 + 40 * rep;
      std::vector<f64> plain(3 * static_cast<size_t>(nmax), 0.0), fast = plain;
      i32 np = 0, nf = 0;
      // A few points given before the index is made.
      for (i32 i = 0; i < 10; ++i) {
        const f64 x = cell(rng), y = cell(rng);
        for (auto* t : {&plain, &fast}) {
          (*t)[3 * static_cast<size_t>(i)] = x;
          (*t)[3 * static_cast<size_t>(i) + 1] = y;
        }
      }
      np = nf = 10;
      tarvik::detail::ZonePointIndex index(fast.data(), 3, 1, 2, nf, nmax, tol);
      for (i32 q = 0; q < 2 * nmax; ++q) {
        f64 x = cell(rng) * 0.5 + jitter(rng), y = cell(rng) * 0.5 + jitter(rng);
        const i32 k = kind(rng);
        if (k == 0) x = std::nan("");
        if (k == 1 && np < nmax) {
          // Appended by another routine, around the index.
          for (auto* t : {&plain, &fast}) {
            (*t)[3 * static_cast<size_t>(np)] = x;
            (*t)[3 * static_cast<size_t>(np) + 1] = y;
          }
          ++np;
          ++nf;
          continue;
        }
        const f64 t = k == 2 ? 2.0 * tol : tol;  // above the index's: the scan answers
        i32 ip = 0, iff = 0;
        tarvik::PTB_FIND_OR_ADD(plain.data(), 3, 1, 2, 3, np, nmax, x, y, 7.0, t, ip);
        tarvik::SZN_FIND_OR_ADD(fast.data(), 3, 1, 2, 3, nf, nmax, x, y, 7.0, t, iff);
        ASSERT_EQ(ip, iff) << "query " << q;
        ASSERT_EQ(np, nf);
      }
      EXPECT_EQ(std::memcmp(plain.data(), fast.data(), plain.size() * sizeof(f64)), 0);
    }
  }
}

}  // namespace

}  // namespace tarvik::test_slopes_zones_found_points
