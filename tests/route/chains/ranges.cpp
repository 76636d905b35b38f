// Typed range lists: the merge order, ties, short and covering arcs, the
// straights' data and a capacity too small.
#include "route/chains/ranges.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik::test_route_chains_ranges {

namespace {

// Ranges and their data: data column k holds 10 k + 1 .. 10 k + 6.
struct Ranges {
  std::vector<i32> r;
  std::vector<f64> d;
  void add(i32 f, i32 t) {
    r.insert(r.end(), {f, t});
    const f64 k = static_cast<f64>(r.size() / 2);
    for (i32 v = 1; v <= 6; ++v) d.push_back(10 * k + v);
  }
  i32 n() const { return static_cast<i32>(r.size() / 2); }
};

struct Merge {
  std::vector<i32> el = std::vector<i32>(3 * 16, -7);
  std::vector<f64> ed = std::vector<f64>(6 * 16, -7.0);
  i32 count = -1;
  i32 run(const Ranges& s, const Ranges& c, const Ranges& a, i32 capacity = 16) {
    // Point k of the table is (k, 100 + k); y in row 1, x in row 2.
    std::vector<f64> p;
    for (i32 k = 1; k <= 60; ++k) p.insert(p.end(), {100.0 + k, static_cast<f64>(k)});
    return PCH_LTS_ENTRY(p.data(), 2, 2, 1, s.r.data(), s.n(), c.r.data(), c.d.data(), c.n(),
                         a.r.data(), a.d.data(), a.n(), el.data(), ed.data(), count, capacity, 0.5);
  }
  std::vector<i32> entries() const { return std::vector<i32>(el.begin(), el.begin() + 3 * count); }
};

TEST(RangeMerge, OrderAndData) {
  Ranges s, c, a;
  s.add(1, 10);
  s.add(20, 30);
  c.add(30, 40);
  a.add(10, 20);
  Merge m;
  ASSERT_EQ(m.run(s, c, a), 0);
  EXPECT_EQ(m.entries(), std::vector<i32>({1, 10, 1, 10, 20, 2, 20, 30, 1, 30, 40, 3}));
  // A straight: its last point, the fill twice, values 3 and 4 untouched.
  EXPECT_EQ(m.ed[0], 10.0);
  EXPECT_EQ(m.ed[1], 110.0);
  EXPECT_EQ(m.ed[2], -7.0);
  EXPECT_EQ(m.ed[4], 0.5);
  EXPECT_EQ(m.ed[5], 0.5);
  // The arc and the clothoid keep their own data.
  EXPECT_EQ(m.ed[6], 11.0);
  EXPECT_EQ(m.ed[23], 16.0);
  // Below ns + nc + na: code 1, nothing written.
  Merge small;
  EXPECT_EQ(small.run(s, c, a, 3), 1);
  EXPECT_EQ(small.count, 0);
  EXPECT_EQ(small.el[0], -7);
}

TEST(RangeMerge, TiesShortAndCoveringArcs) {
  // Lists starting at one point are all merged, straight, clothoid, arc.
  Ranges s, c, a;
  s.add(1, 10);
  s.add(30, 40);
  c.add(1, 6);
  a.add(1, 9);
  Merge m;
  m.run(s, c, a);
  EXPECT_EQ(m.entries(), std::vector<i32>({1, 10, 1, 1, 6, 3, 1, 9, 2, 30, 40, 1}));
  // An arc over four points is dropped, over five merged (covering the
  // dropped one); an arc inside the one before it is dropped; one covering
  // that one and the last arc taken replaces the last arc's entry.
  Ranges none, arcs;
  arcs.add(5, 8);
  arcs.add(5, 9);
  arcs.add(6, 9);
  arcs.add(4, 12);
  Merge m2;
  m2.run(none, none, arcs);
  EXPECT_EQ(m2.entries(), std::vector<i32>({4, 12, 2}));
  Ranges arcs2;
  arcs2.add(5, 9);
  arcs2.add(4, 12);
  Merge m3;
  m3.run(none, none, arcs2);
  EXPECT_EQ(m3.entries(), std::vector<i32>({4, 12, 2}));
  EXPECT_EQ(m3.ed[0], 21.0);
  // A covering arc whose predecessor was dropped, with no arc taken before
  // it, is appended: the straight before it stays. So is one that covers
  // its predecessor but not the last arc taken.
  Ranges st, arcs3;
  st.add(1, 4);
  arcs3.add(5, 8);
  arcs3.add(4, 20);
  Merge m4;
  m4.run(st, none, arcs3);
  EXPECT_EQ(m4.entries(), std::vector<i32>({1, 4, 1, 4, 20, 2}));
  EXPECT_EQ(PCH_RANGE_OVERLAP(arcs3.r.data(), 2, 4), 3);
  Ranges arcs4;
  arcs4.add(5, 20);
  arcs4.add(6, 9);
  arcs4.add(4, 12);
  Merge m5;
  m5.run(none, none, arcs4);
  EXPECT_EQ(m5.entries(), std::vector<i32>({5, 20, 2, 4, 12, 2}));
}

}  // namespace

}  // namespace tarvik::test_route_chains_ranges
