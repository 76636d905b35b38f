// Crossings of two profile lines: the crossing of two sloping lines, its
// position on flat segments, lines that do not cross or have no chord,
// survey coordinates, the grid search against the plain one, and the merge.
#include "sections/profiles/crossings.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "sections/sections.hpp"

namespace tarvik::test_sections_profiles_crossings {

namespace {

using tarvik::f64;
using tarvik::i32;

struct Rows {
  std::vector<f64> r = std::vector<f64>(5 * 16, -1);
  i32 count = -1, status = -9;
};

Rows cross(const std::vector<f64>& l1, const std::vector<f64>& l2, i32 cap = 16) {
  Rows r;
  r.status = tarvik::PRX_CROSS_PROFILES(l1.data(), static_cast<i32>(l1.size() / 3), l2.data(),
                                        static_cast<i32>(l2.size() / 3), r.r.data(), r.count, cap);
  return r;
}

std::vector<f64> moved(std::vector<f64> l, f64 dx, f64 dy) {
  for (size_t i = 0; i < l.size(); i += 3) {
    l[i] += dx;
    l[i + 1] += dy;
  }
  return l;
}

TEST(Crossings, ElevationCurvesCrossOverTheFirstChord) {
  struct Case {
    const char* what;
    std::vector<f64> l1, l2;
    std::vector<f64> row;  // z, x1, y1, x2, y2
  };
  const Case cases[] = {
      {"two slopes", {0, 0, 0, 100, 0, 10}, {50, -50, 10, 50, 50, 0}, {5, 50, 0, 50, 0}},
      // A flat first line: the crossing lies at the second line's distance
      // along the chord, not at the flat segment's middle.
      {"flat segment", {0, 0, 5, 100, 0, 5}, {30, -10, 0, 30, 10, 10}, {5, 30, 0, 30, 0}},
      // A turned chord: local x runs along (3, 4) / 5.
      {"turned chord", {0, 0, 0, 30, 40, 10}, {24, 32, 0, 24, 32, 20}, {8, 24, 32, 24, 32}},
  };
  for (const Case& c : cases) {
    for (const f64 shift : {0.0, 1.0}) {
      const f64 dx = 5e5 * shift, dy = 5e6 * shift;
      const Rows r = cross(moved(c.l1, dx, dy), moved(c.l2, dx, dy));
      ASSERT_EQ(r.status, 0) << c.what;
      ASSERT_EQ(r.count, 1) << c.what;
      EXPECT_NEAR(r.r[0], c.row[0], 1e-9) << c.what;
      EXPECT_NEAR(r.r[1], c.row[1] + dx, 1e-7) << c.what;
      EXPECT_NEAR(r.r[2], c.row[2] + dy, 1e-7) << c.what;
      EXPECT_NEAR(r.r[3], c.row[3] + dx, 1e-7) << c.what;
      EXPECT_NEAR(r.r[4], c.row[4] + dy, 1e-7) << c.what;
    }
  }
}

TEST(Crossings, NoCrossingNoChordAndTooSmallTables) {
  EXPECT_EQ(cross({0, 0, 0, 100, 0, 10}, {0, 5, 50, 100, 5, 60}).count, 0);
  const Rows single = cross({0, 0, 0}, {0, 0, 0, 1, 1, 1});
  EXPECT_EQ(single.status, 0);
  EXPECT_EQ(single.count, 0);
  // A closed first line has no chord.
  EXPECT_EQ(cross({0, 0, 0, 50, 10, 5, 0, 0, 10}, {20, -5, 0, 20, 5, 10}).status, 3);
  // A zigzag crossing three times into a table of two.
  const std::vector<f64> zig = {0, 0, 0, 10, 0, 10, 20, 0, 0, 30, 0, 10};
  const Rows full = cross(zig, {0, 0, 5, 30, 0, 5}, 2);
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.count, 2);
}

TEST(Crossings, TheGridFindsWhatThePlainSearchFinds) {
  std::mt19937 rng(4);
  for (i32 it = 0; it < 300; ++it) {
    const i32 n1 = 2 + static_cast<i32>(rng() % 40), n2 = 2 + static_cast<i32>(rng() % 40);
    std::vector<f64> a(3 * n1), b(3 * n2);
    for (f64& v : a) v = (rng() % 20) * 0.5;
    for (f64& v : b) v = (rng() % 20) * 0.5;
    std::vector<i32> ra(5 * 64), rb(5 * 64);
    std::vector<f64> pa(2 * 64), pb(2 * 64);
    i32 ca = 0, cb = 0, oa = 0, ob = 0;
    const i32 cap = rng() % 3 == 0 ? 5 : 64;
    tarvik::PRX_CROSSINGS(a.data(), 3, 1, 3, n1, b.data(), 3, 1, 3, n2, ra.data(), pa.data(), ca,
                          cap, oa);
    tarvik::PRX_CROSSINGS_plain(a.data(), 3, 1, 3, n1, b.data(), 3, 1, 3, n2, rb.data(), pb.data(),
                                cb, cap, ob);
    ASSERT_EQ(ca, cb) << it;
    ASSERT_EQ(oa, ob) << it;
    ASSERT_EQ(ra, rb) << it;
    for (i32 i = 0; i < 2 * ca; ++i) ASSERT_EQ(pa[i], pb[i]) << it;
  }
}

TEST(Crossings, TheMergeEntersEachCrossingIntoBothLines) {
  // Two lines crossing in plan at (50, 0) and in the chord's plane at z 5.
  const std::vector<f64> l1 = {0, 0, 0, 100, 0, 10}, l2 = {50, -50, 10, 50, 50, 0};
  const Rows r = cross(l1, l2);
  ASSERT_EQ(r.count, 1);
  std::vector<f64> pt(3 * 20, -1);
  std::vector<i32> a(20, -1), b(20, -1), pairs(8, -1);
  i32 n = -1, ca = -1, cb = -1, np = -1;
  EXPECT_EQ(tarvik::PRX_MERGE_CROSS(pt.data(), 3, 1, 2, 3, n, 20, l1.data(), 2, l2.data(), 2,
                                    r.r.data(), 1, a.data(), ca, 20, b.data(), cb, 20,
                                    pairs.data(), np, 4),
            0);
  // The lines' noding made the crossing (50, 0) a point of both; the
  // crossing row names it once from each line.
  EXPECT_EQ(np, 1);
  EXPECT_EQ(pairs[0], pairs[1]);
  EXPECT_EQ(pt[3 * (pairs[0] - 1)], 50);
  EXPECT_EQ(ca, 3);
  EXPECT_EQ(cb, 3);
  EXPECT_EQ(a[1], pairs[0]);
  EXPECT_EQ(b[1], pairs[0]);
  // Capacities checked first: all counts 0.
  struct Case {
    i32 nmax, cap1, cap2, pcap, status;
  };
  for (const Case c : {Case{3, 20, 20, 4, 1}, Case{20, 1, 20, 4, 2}, Case{20, 20, 1, 4, 3},
                       Case{20, 20, 20, 0, 4}}) {
    EXPECT_EQ(tarvik::PRX_MERGE_CROSS(pt.data(), 3, 1, 2, 3, n, c.nmax, l1.data(), 2, l2.data(), 2,
                                      r.r.data(), 1, a.data(), ca, c.cap1, b.data(), cb, c.cap2,
                                      pairs.data(), np, c.pcap),
              c.status);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(ca + cb, 0);
  }
}

}  // namespace

}  // namespace tarvik::test_sections_profiles_crossings
