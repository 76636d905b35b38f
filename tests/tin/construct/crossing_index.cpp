// The hashes of the crossing records and crossing points against the scans
// they replace: the same record and the same point (the first in table
// order) on tables that grow, are cut back and outgrow the room given.
#include "tin/construct/crossing_index.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "planar/planar.hpp"
#include "tin/construct/struct_tri.hpp"

namespace tarvik::test_tin_construct_crossing_index {

namespace {

constexpr f64 kTol = f32(0.001f);

// Table of crossing points and its copy, worked on by the index and by
// PTB_FIND_OR_ADD alike, compared after every step. Each step adds a point
// near earlier ones (exactly tol apart on an axis, a rounding step inside,
// half of it, at a cell border), far out, not finite, or cuts the table
// back, as a segment's points taken back.
void points_as_scan(f64 ox, f64 oy, i32 room, i32 xpmax, unsigned seed, i32 steps) {
  const std::string where = "origin (" + std::to_string(ox) + ", " + std::to_string(oy) +
                            ") room " + std::to_string(room) + " cap " + std::to_string(xpmax) +
                            " seed " + std::to_string(seed);
  detail::CrossingPoints index(kTol, room);
  ASSERT_TRUE(index.ok()) << where;
  std::vector<f64> fast(2 * static_cast<size_t>(xpmax), 0.0), plain = fast;
  i32 nfast = 0, nplain = 0;
  std::mt19937 gen(seed);
  auto pick = [&](i32 n) { return static_cast<i32>(gen() % static_cast<unsigned>(n)); };
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  const f64 inf = std::numeric_limits<f64>::infinity();
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  auto near = [&](f64 v) {
    switch (pick(8)) {
      case 0:
        return v;
      case 1:
        return v + kTol;  // exactly tol apart (if v + tol is exact): no match
      case 2:
        return v - kTol;
      case 3:
        return std::nextafter(v + kTol, -inf);  // within tol by a rounding step
      case 4:
        return std::nextafter(v - kTol, inf);
      case 5:
        return v + (u(gen) - 0.5) * kTol;
      case 6:
        return 2.0 * kTol * std::round(v / (2.0 * kTol));  // on a cell border
      default:
        return std::nextafter(2.0 * kTol * std::round(v / (2.0 * kTol)), -inf);
    }
  };
  for (i32 step = 0; step < steps; ++step) {
    f64 x = 0.0, y = 0.0;
    const i32 kind = pick(20);
    if (kind == 0 && nplain > 0) {
      nplain = nfast = pick(nplain + 1);  // taken back
      continue;
    }
    if (kind < 10 && nplain > 0) {
      const i32 k = pick(nplain);
      x = near(plain[2 * k]);
      y = near(plain[2 * k + 1]);
    } else if (kind == 10) {
      // Far out: beyond the cells, near their limit, not finite.
      const f64 far[] = {1e300,
                         -1e300,
                         0x1p50 * 2.0 * kTol,
                         -0x1p50 * 2.0 * kTol,
                         std::nextafter(0x1p50 * 2.0 * kTol, 0.0),
                         5e15,
                         inf,
                         -inf,
                         nan};
      x = pick(2) == 0 ? far[pick(9)] : ox + 0.01 * u(gen);
      y = pick(2) == 0 ? far[pick(9)] : oy + 0.01 * u(gen);
    } else {
      // A small square: tol-sized cells hold several points each.
      x = ox + 0.02 * u(gen);
      y = oy + 0.02 * u(gen);
    }
    i32 kf = 0, kp = 0;
    index.find_or_add(fast.data(), nfast, xpmax, x, y, kf);
    PTB_FIND_OR_ADD(plain.data(), 2, 1, 2, 0, nplain, xpmax, x, y, 0.0, kTol, kp);
    ASSERT_EQ(kf, kp) << where << " step " << step << " (" << x << ", " << y << ")";
    ASSERT_EQ(nfast, nplain) << where << " step " << step;
  }
  for (i32 i = 0; i < 2 * nplain; ++i) {
    // Bit for bit, NaN included.
    ASSERT_EQ(std::memcmp(&fast[i], &plain[i], sizeof(f64)), 0) << where << " entry " << i;
  }
}

TEST(CrossingPointIndex, FirstPointWithinTheToleranceAsTheScan) {
  for (const auto& [ox, oy] : {std::pair<f64, f64>{0.0, 0.0}, {5e5, 5e6}, {-3.3e7, 1e-3}})
    for (const unsigned seed : {1u, 2u, 3u}) {
      points_as_scan(ox, oy, 4000, 4000, seed, 3000);  // room for all
      points_as_scan(ox, oy, 60, 4000, seed, 3000);    // the rest scanned past the room
      points_as_scan(ox, oy, 4000, 150, seed, 3000);   // the table fills: -1
      points_as_scan(ox, oy, 0, 100, seed, 500);       // no room: every point scanned
    }
}

// The cases by hand (offsets in powers of two, so that the differences are
// exact): the first point in table order wins among twins on either side
// of a cell border, exactly tol apart is no match, a point taken back is no
// longer found, and a point far out is found as well.
TEST(CrossingPointIndex, FirstInTableOrderExactlyTolApartAndTakenBack) {
  detail::CrossingPoints index(kTol, 16);
  ASSERT_TRUE(index.ok());
  const f64 b = 2000.0 * kTol;  // a cell border, exact
  const f64 p1 = b + 0x1p-12, p2 = b - (0x1p-11 + 0x1p-12 + 0x1p-13);
  std::vector<f64> xp(32, 0.0);
  i32 n = 0, k = 0;
  index.find_or_add(xp.data(), n, 16, p1, 1.0, k);
  EXPECT_EQ(k, 1);
  index.find_or_add(xp.data(), n, 16, b - 0x1p-11, 1.0, k);  // 0.00073 from p1
  EXPECT_EQ(k, 1);
  index.find_or_add(xp.data(), n, 16, p2, 1.0, k);  // 0.0011 from p1: new
  EXPECT_EQ(k, 2);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(index.first(xp.data(), n, b - 0x1p-12, 1.0), 1);  // within tol of both
  EXPECT_EQ(index.first(xp.data(), n, p2 - kTol, 1.0), 0);    // exactly tol from p2
  EXPECT_EQ(index.first(xp.data(), n, std::nextafter(p2 - kTol, 9.0), 1.0), 2);
  EXPECT_EQ(index.first(xp.data(), n, p2, 1.0 + kTol), 0);
  EXPECT_EQ(index.first(xp.data(), n, p2, std::nextafter(1.0 + kTol, 0.0)), 2);
  EXPECT_EQ(index.first(xp.data(), 1, p2, 1.0), 0);  // 2 taken back
  EXPECT_EQ(index.first(xp.data(), n, std::nan(""), 1.0), 0);
  n = 1;
  index.find_or_add(xp.data(), n, 16, 1e300, 1.0, k);  // far out: kept apart
  EXPECT_EQ(k, 2);
  EXPECT_EQ(index.first(xp.data(), n, 1e300, 1.0), 2);
  EXPECT_EQ(index.first(xp.data(), n, p2, 1.0), 0);
}

// Records over few vertex numbers, so that each is met again in its four
// orders and in others, against TIN_FIND_CROSSING_RECORD: the same record
// number (the first in table order) while the table grows, is cut back and
// outgrows the room.
TEST(CrossingRecordIndex, FirstRecordOfTheFourOrdersAsTheScan) {
  for (const i32 room : {5000, 40, 0})
    for (const unsigned seed : {7u, 8u}) {
      detail::CrossingRecords index(room);
      ASSERT_TRUE(index.ok());
      std::mt19937 gen(seed);
      auto pick = [&](i32 n) { return static_cast<i32>(gen() % static_cast<unsigned>(n)); };
      constexpr i32 kMax = 3000;
      std::vector<i32> rec(6 * kMax, 0);
      i32 nrec = 0;
      auto some = [&]() { return pick(6) - 1; };  // -1..4: repeats, zero and signs
      for (i32 step = 0; step < 6000; ++step) {
        const i32 kind = pick(10);
        if (kind == 0 && nrec > 0) {
          nrec = nrec - pick(std::min(nrec, 30) + 1);  // a segment's records taken back
          continue;
        }
        i32 a = some(), b = some(), p = some(), q = some();
        if (kind < 5 && nrec > 0) {
          // A record held, in one of its orders or with one field changed.
          const i32 r = pick(nrec);
          const i32* f = &rec[6 * r + 1];
          const i32 forms[5][4] = {{f[0], f[1], f[2], f[3]},
                                   {f[2], f[3], f[0], f[1]},
                                   {f[1], f[0], f[3], f[2]},
                                   {f[3], f[2], f[1], f[0]},
                                   {f[1], f[0], f[2], f[3]}};  // not an order it accepts
          const i32* g = forms[pick(5)];
          a = g[0], b = g[1], p = g[2], q = g[3];
        }
        const i32 fast = index.find(rec.data(), nrec, a, b, p, q);
        ASSERT_EQ(fast, TIN_FIND_CROSSING_RECORD(rec.data(), nrec, a, b, p, q))
            << "room " << room << " seed " << seed << " step " << step;
        if (nrec < kMax && pick(2) == 0) {
          i32* r = &rec[6 * nrec];
          r[0] = 3, r[1] = a, r[2] = b, r[3] = p, r[4] = q, r[5] = step;
          ++nrec;
        }
      }
    }
}

}  // namespace

}  // namespace tarvik::test_tin_construct_crossing_index
