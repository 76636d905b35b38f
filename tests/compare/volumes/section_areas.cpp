// Measuring two profiles against each other: lists that split into
// different numbers of parts pair their parts by station, never reading a
// part table past its count.
#include "compare/volumes/section_areas.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik::test_compare_volumes_section_areas {

namespace {

using tarvik::f64;
using tarvik::i32;

struct Profiles {
  std::vector<f64> pf;  // (station, height) columns, room for crossings
  std::vector<i32> pl1, pl2;
  i32 npf = 0, npl1 = 0, npl2 = 0, nparts = -1, status = -1;
  std::vector<i32> ranges = std::vector<i32>(4 * 100, 0);
  std::vector<f64> areas = std::vector<f64>(100, 0.0);
  // Profile 1 and profile 2 as parts of (station, height) points.
  using Parts = std::vector<std::vector<std::pair<f64, f64>>>;
  Profiles(const Parts& p1, const Parts& p2) {
    add(p1, pl1);
    add(p2, pl2);
    npl1 = static_cast<i32>(pl1.size());
    npl2 = static_cast<i32>(pl2.size());
    pf.resize(2 * static_cast<size_t>(npf + 20), 0.0);
    pl1.resize(pl1.size() + 20, 0);
    pl2.resize(pl2.size() + 20, 0);
  }
  void add(const Parts& parts, std::vector<i32>& pl) {
    for (size_t p = 0; p < parts.size(); ++p) {
      if (p > 0) pl.push_back(0);
      for (const auto& [s, z] : parts[p]) {
        pf.push_back(s);
        pf.push_back(z);
        pl.push_back(++npf);
      }
    }
  }
  void run() {
    tarvik::SEC_MEASURE_PROFILES(pf.data(), npf, npf + 20, pl1.data(), npl1, npl1 + 20, pl2.data(),
                                 npl2, npl2 + 20, nparts, ranges.data(), areas.data(), 0.001,
                                 status);
  }
};

// Profile 1 at height 0 over [0, 4] and [6, 10]; profile 2 at height 1 over
// the same stretches and over a short stretch [5, 5.0005] between them that
// profile 1 lacks. The short stretch has no partner: the two long ones pair
// with each other (areas 4 and 4), not part 2 with the short stretch.
TEST(SectionMeasure, DifferentPartCountsPairByStation) {
  const Profiles::Parts zero = {{{0, 0}, {4, 0}}, {{6, 0}, {10, 0}}};
  const Profiles::Parts one = {{{0, 1}, {4, 1}}, {{5, 1}, {5.0005, 1.2}}, {{6, 1}, {10, 1}}};
  struct Case {
    const char* name;
    Profiles::Parts p1, p2;
    f64 area;
    std::vector<i32> ranges;
  };
  const Case cases[] = {
      {"second profile has the extra stretch", zero, one, 4.0, {1, 2, 1, 2, 4, 5, 7, 8}},
      {"first profile has the extra stretch", one, zero, -4.0, {1, 2, 1, 2, 7, 8, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Profiles k(c.p1, c.p2);
    k.run();
    EXPECT_EQ(k.status, 0);
    ASSERT_EQ(k.nparts, 2);
    EXPECT_NEAR(k.areas[0], c.area, 1e-12);
    EXPECT_NEAR(k.areas[1], c.area, 1e-12);
    EXPECT_EQ(std::vector<i32>(k.ranges.begin(), k.ranges.begin() + 8), c.ranges);
  }
}

// The pairing on its own: a part overlapping another by less than the
// tolerance at its end is passed over, an empty part never pairs, and the
// walk stops at the shorter table.
TEST(SectionMeasure, PairingWalk) {
  // Columns: stations 0, 0.0004, 0.0004, 10, 0, 10, 12, 13.
  const std::vector<f64> pf = {0, 0, 0.0004, 0, 0.0004, 0, 10, 0, 0, 0, 10, 0, 12, 0, 13, 0};
  // PL2 = [1 2 0 3 4 0 7 8]: parts [0, 0.0004], [0.0004, 10], [12, 13].
  const std::vector<i32> pl2 = {1, 2, 0, 3, 4, 0, 7, 8};
  const std::vector<i32> p2 = {1, 2, 4, 5, 7, 8};
  // PL1 = [5 6 0 0]: the part [0, 10] and an empty part (last < first).
  const std::vector<i32> pl1 = {5, 6, 0, 0};
  const std::vector<i32> p1 = {1, 2, 4, 3};
  std::vector<i32> q1(2, -1), q2(2, -1);
  i32 np = -1;
  tarvik::SEC_PAIR_PARTS_BY_STATION(pf.data(), 8, pl1.data(), 4, p1.data(), 2, pl2.data(), 8,
                                    p2.data(), 3, q1.data(), q2.data(), np, 0.001);
  ASSERT_EQ(np, 1);
  EXPECT_EQ(q1[0], 1);
  EXPECT_EQ(q2[0], 2);
}

}  // namespace

}  // namespace tarvik::test_compare_volumes_section_areas
