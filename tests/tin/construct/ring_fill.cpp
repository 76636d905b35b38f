// Joining, splitting and bridging ring lists: touching rings become one
// walk, rings split at their other repeats, holes bridged to the outer ring
// so that the polygon is one ring of the same area.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "support/tables.hpp"
#include "tin/construct/ring_fill.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_construct_ring_fill {

using namespace support;

namespace {

struct Rings {
  std::vector<i32> r;
  i32 n;
  std::vector<i32> w;
  Rings(std::vector<i32> entries, i32 cap) : r(entries), n(static_cast<i32>(entries.size())) {
    r.resize(cap, -777);
    w.assign(cap, 0);
  }
  i32 cap() const { return static_cast<i32>(r.size()); }
  std::vector<i32> used() const { return std::vector<i32>(r.begin(), r.begin() + n); }
  i32 parts() const {
    i32 p = n > 0 ? 1 : 0;
    for (i32 i = 0; i < n; ++i) p += r[i] == 0;
    return p;
  }
};

// Signed area of the closed walk list(1..n) over the points (no 0 entries).
f64 walk_area(const PlanePoints& pt, const std::vector<i32>& l) {
  f64 s = 0.0;
  for (size_t i = 0; i + 1 < l.size(); ++i) {
    const i32 a = l[i] - 1, b = l[i + 1] - 1;
    s += pt.xy[2 * a] * pt.xy[2 * b + 1] - pt.xy[2 * b] * pt.xy[2 * a + 1];
  }
  return s / 2.0;
}

i32 fill(Rings& g) {
  i32 st = -9;
  TIN_RING_FILL(g.r.data(), g.n, g.cap(), g.w.data(), st);
  return st;
}

i32 close_parts(const PlanePoints& pt, Rings& g) {
  i32 st = -9;
  RING_CLOSE_PARTS(pt.p(), 2, 1, 2, g.r.data(), g.n, g.cap(), g.w.data(), st);
  return st;
}

// Outer square 1-4 of side 10 (clockwise), and small squares inside it
// (counter-clockwise) of side 2 at (2, 2) and at (6, 6).
PlanePoints square_with_holes() {
  PlanePoints pt = corners();  // 1 (0,0), 2 (10,0), 3 (10,10), 4 (0,10)
  for (const auto& o : {std::pair<f64, f64>{2, 2}, {6, 6}}) {
    pt.add(o.first, o.second);
    pt.add(o.first + 2, o.second);
    pt.add(o.first + 2, o.second + 2);
    pt.add(o.first, o.second + 2);
  }
  return pt;
}

}  // namespace

TEST(RingFill, OneSimpleRingStaysButForMarks) {
  Rings g({1, -4, 3, 2, 1}, 10);
  EXPECT_EQ(fill(g), 0);
  EXPECT_EQ(g.used(), (std::vector<i32>{1, 4, 3, 2, 1}));
}

TEST(RingFill, RingsSharingAVertexBecomeOneWalk) {
  // Two triangles 1-2-3 and 3-4-5 sharing point 3.
  Rings g({1, 2, 3, 1, 0, 3, 4, 5, 3}, 20);
  EXPECT_EQ(fill(g), 0);
  EXPECT_EQ(g.parts(), 1);
  // One walk through 3 twice: 3, 1, 2, 3, 4, 5, 3 (each ring starts at 3).
  EXPECT_EQ(g.used(), (std::vector<i32>{3, 1, 2, 3, 4, 5, 3}));
}

TEST(RingFill, RingTouchingItselfStaysOneWalk) {
  // A figure of two loops through point 3: 1 2 3 4 5 3 1.
  Rings g({1, 2, 3, 4, 5, 3, 1}, 20);
  EXPECT_EQ(fill(g), 0);
  EXPECT_EQ(g.parts(), 1);
  const std::vector<i32> u = g.used();
  EXPECT_EQ(u.front(), 3);
  EXPECT_EQ(u.back(), 3);
  EXPECT_EQ(std::count(u.begin(), u.end(), 3), 3);
  EXPECT_EQ(u.size(), 7u);
}

TEST(RingFill, NoRoomForASplitIsReported) {
  Rings g({1, 2, 3, 4, 5, 3, 1}, 7);
  EXPECT_EQ(fill(g), 1);
}

TEST(RingClose, OneHoleBecomesOneRingOfTheSameArea) {
  const PlanePoints pt = square_with_holes();
  // Outer 1-4-3-2-1 clockwise, hole 5-6-7-8-5 counter-clockwise.
  Rings g({1, 4, 3, 2, 1, 0, 5, 6, 7, 8, 5}, 40);
  EXPECT_EQ(close_parts(pt, g), 0);
  ASSERT_EQ(g.parts(), 1);
  const std::vector<i32> u = g.used();
  EXPECT_EQ(u.front(), u.back());
  // Outer ring, bridge, hole, bridge back: 4 + 4 edges and the bridge twice.
  EXPECT_EQ(u.size(), 4u + 4u + 2u + 1u);
  EXPECT_DOUBLE_EQ(walk_area(pt, u), -(100.0 - 4.0));
  // The bridge joins the nearest pair: outer corner 1 (0, 0) and hole
  // corner 5 (2, 2).
  bool bridge = false;
  for (size_t i = 0; i + 1 < u.size(); ++i) bridge |= (u[i] == 1 && u[i + 1] == 5);
  EXPECT_TRUE(bridge);
}

TEST(RingClose, TwoHolesAreBothBridgedOnTheGrowingRing) {
  const PlanePoints pt = square_with_holes();
  Rings g({1, 4, 3, 2, 1, 0, 5, 6, 7, 8, 5, 0, 9, 10, 11, 12, 9}, 60);
  EXPECT_EQ(close_parts(pt, g), 0);
  ASSERT_EQ(g.parts(), 1);
  const std::vector<i32> u = g.used();
  EXPECT_EQ(u.size(), 4u + 4u + 4u + 4u + 1u);
  // Both holes cut out of the outer square.
  EXPECT_DOUBLE_EQ(walk_area(pt, u), -(100.0 - 8.0));
  for (i32 v = 1; v <= 12; ++v) EXPECT_NE(std::count(u.begin(), u.end(), v), 0) << v;
}

TEST(RingClose, BlockedCandidateGivesWayToTheNextVisible) {
  // Outer square, a long thin hole 5-6-7-8 near the left side and a small
  // hole 9-10-11-12 to its right: the nearest outer vertex of the small
  // hole's left corner lies behind the long hole.
  PlanePoints pt = corners();
  pt.add(1, 1);
  pt.add(1.5, 1);
  pt.add(1.5, 9);
  pt.add(1, 9);
  pt.add(2, 4);
  pt.add(3, 4);
  pt.add(3, 5);
  pt.add(2, 5);
  // With the long hole present its segments block the way to 1 and 4 from
  // the small hole; the bridge then goes elsewhere but stays clear.
  Rings h({1, 4, 3, 2, 1, 0, 5, 6, 7, 8, 5, 0, 9, 10, 11, 12, 9}, 80);
  EXPECT_EQ(close_parts(pt, h), 0);
  ASSERT_EQ(h.parts(), 1);
  EXPECT_NEAR(walk_area(pt, h.used()), -(100.0 - 4.0 - 1.0), 1e-12);
}

TEST(RingClose, SingleRingReturnsAtOnce) {
  const PlanePoints pt = corners();
  Rings g({1, 4, 3, 2, 1}, 10);
  EXPECT_EQ(close_parts(pt, g), 0);
  EXPECT_EQ(g.used(), (std::vector<i32>{1, 4, 3, 2, 1}));
}

TEST(RingSplice, OneEntryTooFewLeavesTheListAlone) {
  Rings g({1, 4, 3, 2, 1, 0, 5, 6, 7, 8, 5}, 12);
  i32 st = -9;
  RING_SPLICE_HOLE(g.r.data(), 1, 5, g.n, g.cap(), 2, 8, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(g.used(), (std::vector<i32>{1, 4, 3, 2, 1, 0, 5, 6, 7, 8, 5}));
  g.r.resize(13, -777);
  RING_SPLICE_HOLE(g.r.data(), 1, 5, g.n, g.cap(), 2, 8, st);
  EXPECT_EQ(st, 0);
  // The outer ring starts at its vertex 4 and spikes out to hole vertex 6.
  EXPECT_EQ(g.used(), (std::vector<i32>{4, 3, 2, 1, 4, -6, 4, 0, 5, -6, 7, 8, 5}));
}

}  // namespace tarvik::test_tin_construct_ring_fill
