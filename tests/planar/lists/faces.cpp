// Face tracing: chains by sharpest right turn, rings with holes.
#include "planar/lists/faces.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/tables.hpp"

namespace tarvik::test_planar_lists_faces {

using support::area;
using Points = support::PlanePoints;

namespace {

constexpr f64 kTol = 0.001;

struct Segs {
  std::vector<i32> v;
  void add(i32 a, i32 b) {
    v.push_back(a);
    v.push_back(b);
  }
  i32 n() const { return static_cast<i32>(v.size() / 2); }
};

// Splits a zero-separated list into its parts.
std::vector<std::vector<i32>> parts_of(const std::vector<i32>& l, i32 count) {
  std::vector<std::vector<i32>> out(1);
  for (i32 i = 0; i < count; ++i) {
    if (l[i] == 0) {
      out.emplace_back();
    } else {
      out.back().push_back(l[i]);
    }
  }
  return out;
}

f64 part_area(const Points& pt, const std::vector<i32>& part) {
  return area(pt, part, 1, static_cast<i32>(part.size()));
}

}  // namespace

TEST(FaceTracing, SquareGivesItsRegionAndItsOutline) {
  Points pt = support::corners();  // 1 (0,0), 2 (10,0), 3 (10,10), 4 (0,10)
  Segs s;
  s.add(1, 2);
  s.add(2, 3);
  s.add(3, 4);
  s.add(4, 1);
  std::vector<i32> list(20, -7);
  i32 count = 0, flag = -1;
  CHAIN_FROM_SEGS(pt.p(), 2, 1, 2, s.v.data(), s.n(), list.data(), count, 20, flag);
  EXPECT_EQ(flag, 0);
  const auto parts = parts_of(list, count);
  ASSERT_EQ(parts.size(), 2u);
  // Walked from segment 1 forward, the region on the right is the outside:
  // the outline comes first (counter-clockwise), then the square itself.
  EXPECT_EQ(parts[0], (std::vector<i32>{1, 2, 3, 4, 1}));
  EXPECT_EQ(parts[1], (std::vector<i32>{2, 1, 4, 3, 2}));
  EXPECT_GT(part_area(pt, parts[0]), 0.0);
  EXPECT_EQ(part_area(pt, parts[1]), -100.0);
  for (i32 e : s.v) EXPECT_LT(e, 0);  // every direction walked

  // RING_FROM_SEGS keeps the clockwise region only.
  Segs t;
  t.add(1, 2);
  t.add(2, 3);
  t.add(3, 4);
  t.add(4, 1);
  std::vector<i32> pairs(20);
  i32 nparts = 0;
  RING_FROM_SEGS(pt.p(), 2, 1, 2, t.v.data(), t.n(), list.data(), count, 20, pairs.data(), nparts,
                 10, kTol, flag);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(nparts, 1);
  EXPECT_EQ(parts_of(list, count)[0], (std::vector<i32>{2, 1, 4, 3, 2}));
}

TEST(FaceTracing, TwoSquaresSharingASideGiveTwoClockwiseRegions) {
  Points pt = support::corners();
  const i32 e = pt.add(20, 0), f = pt.add(20, 10);
  Segs s;
  for (auto [a, b] :
       std::vector<std::pair<i32, i32>>{{1, 2}, {2, 3}, {3, 4}, {4, 1}, {2, e}, {e, f}, {f, 3}})
    s.add(a, b);
  std::vector<i32> list(40), pairs(20);
  i32 count = 0, nparts = 0, flag = -1;
  RING_FROM_SEGS(pt.p(), 2, 1, 2, s.v.data(), s.n(), list.data(), count, 40, pairs.data(), nparts,
                 10, kTol, flag);
  EXPECT_EQ(flag, 0);
  const auto parts = parts_of(list, count);
  ASSERT_EQ(parts.size(), 2u);
  f64 total = 0.0;
  for (const auto& p : parts) {
    EXPECT_EQ(part_area(pt, p), -100.0);
    EXPECT_EQ(p.front(), p.back());
    total += part_area(pt, p);
  }
  EXPECT_EQ(total, -200.0);
}

TEST(FaceTracing, SquareInsideSquareGivesRingWithHoleAndInnerRegion) {
  Points pt;
  const i32 a = pt.add(0, 0), b = pt.add(10, 0), c = pt.add(10, 10), d = pt.add(0, 10);
  const i32 p = pt.add(3, 3), q = pt.add(7, 3), r = pt.add(7, 7), u = pt.add(3, 7);
  Segs s;
  for (auto [x, y] : std::vector<std::pair<i32, i32>>{
           {a, b}, {b, c}, {c, d}, {d, a}, {p, q}, {q, r}, {r, u}, {u, p}})
    s.add(x, y);
  std::vector<i32> list(40), pairs(20);
  i32 count = 0, nparts = 0, flag = -1;
  RING_FROM_SEGS(pt.p(), 2, 1, 2, s.v.data(), s.n(), list.data(), count, 40, pairs.data(), nparts,
                 10, kTol, flag);
  EXPECT_EQ(flag, 0);
  const auto parts = parts_of(list, count);
  ASSERT_EQ(parts.size(), 3u);
  // The big clockwise ring, its counter-clockwise hole, and the small square's
  // own clockwise region: 100 - 16 + 16 in all.
  std::vector<f64> areas;
  for (const auto& pp : parts) areas.push_back(part_area(pt, pp));
  std::sort(areas.begin(), areas.end());
  EXPECT_EQ(areas, (std::vector<f64>{-100.0, -16.0, 16.0}));
}

TEST(FaceTracing, StepTakesTheSharpestRightTurnWhateverTheOrder) {
  // Arriving at O = (0, 0) from the south (F = (0, -10)): ends to the west,
  // north and east. The sharpest right turn for a walker heading north is
  // east.
  Points pt;
  const i32 f = pt.add(0, -10), o = pt.add(0, 0), w = pt.add(-10, 0), nn = pt.add(0, 10),
            e = pt.add(10, 0);
  const std::vector<std::vector<i32>> orders{{w, nn, e}, {e, w, nn}, {nn, e, w}};
  for (const auto& ends : orders) {
    Segs s;
    s.add(f, o);                     // segment 1, walked forward
    for (i32 x : ends) s.add(x, o);  // walked backward away from O
    std::vector<i32> cand(kChainCandidateCap);
    i32 ncand = 0, full = 0;
    CHAIN_NEXT_SEG(1, o, s.v.data(), s.n(), cand.data(), ncand, kChainCandidateCap, full);
    ASSERT_EQ(ncand, 3);
    EXPECT_EQ(cand[0], -2);  // second entries: walked from O as -j
    i32 next = 0;
    CHAIN_STEP(pt.p(), 2, 1, 2, s.v.data(), cand.data(), ncand, 1, next);
    i32 k = 0, from = 0, to = 0;
    CHAIN_SEG_ENDS(s.v.data(), next, k, from, to);
    EXPECT_EQ(from, o);
    EXPECT_EQ(to, e);
  }
}

TEST(FaceTracing, FreeSegmentsNextSegmentsAndCandidateOverflow) {
  Segs s;
  s.add(-1, 2);
  s.add(-3, -4);
  s.add(-5, 6);
  i32 first = 0;
  CHAIN_FIRST_FREE_SEG(s.v.data(), s.n(), first);
  EXPECT_EQ(first, -1);  // no first entry is free: the first free second entry
  s.v[0] = -1;
  s.v[1] = -2;
  s.v[5] = -6;
  CHAIN_FIRST_FREE_SEG(s.v.data(), s.n(), first);
  EXPECT_EQ(first, 0);

  // 51 segments leave point 1: the walk stops with flag 2.
  Points pt;
  pt.add(0, 0);
  Segs star;
  for (i32 k = 0; k < 52; ++k) {
    pt.add(std::cos(k * 0.1), std::sin(k * 0.1));
    star.add(k + 2, 1);
  }
  std::vector<i32> list(200);
  i32 count = 0, flag = 0;
  CHAIN_FROM_SEGS(pt.p(), 2, 1, 2, star.v.data(), star.n(), list.data(), count, 200, flag);
  EXPECT_EQ(flag, 2);
}

TEST(FaceTracing, EmptyOrWalkedTablesAndFullLists) {
  Points pt = support::corners();
  std::vector<i32> list(10, -7);
  i32 count = 5, flag = 9;
  CHAIN_FROM_SEGS(pt.p(), 2, 1, 2, nullptr, 0, list.data(), count, 10, flag);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(flag, 0);
  Segs walked;
  walked.add(-1, -2);
  walked.add(-2, -3);
  CHAIN_FROM_SEGS(pt.p(), 2, 1, 2, walked.v.data(), walked.n(), list.data(), count, 10, flag);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(flag, 0);

  // A list of 3 entries holds 1 2 3 but not the closing 4: flag 1 before the
  // write, nothing beyond the capacity touched.
  Segs sq;
  sq.add(1, 2);
  sq.add(2, 3);
  sq.add(3, 4);
  sq.add(4, 1);
  std::vector<i32> small(4, -7);
  CHAIN_FROM_SEGS(pt.p(), 2, 1, 2, sq.v.data(), sq.n(), small.data(), count, 3, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(small[3], -7);
}

TEST(FaceTracing, BridgeBetweenTwoRingsIsWalkedTwiceAndTheWalkCloses) {
  // Two triangles joined by a bridge of two segments. The walk starts on the
  // east side of the right triangle, heading north with the outside on its
  // right, and runs round the whole outline: along the bridge in both
  // directions, 10 walks, more than the 8 segments.
  Points pt;
  const i32 b0 = pt.add(0, 0), b1 = pt.add(5, 0), b2 = pt.add(10, 0);
  const i32 l1 = pt.add(-5, -3), l2 = pt.add(-5, 3);
  const i32 r1 = pt.add(15, 3), r2 = pt.add(15, -3);
  Segs s;
  for (auto [a, b] : std::vector<std::pair<i32, i32>>{
           {r2, r1}, {b0, b1}, {b1, b2}, {b2, r1}, {r2, b2}, {b0, l2}, {l2, l1}, {l1, b0}})
    s.add(a, b);
  std::vector<i32> list(40), pairs(20);
  i32 count = 0, nparts = 0, flag = -1;
  RING_FROM_SEGS(pt.p(), 2, 1, 2, s.v.data(), s.n(), list.data(), count, 40, pairs.data(), nparts,
                 10, kTol, flag);
  EXPECT_EQ(flag, 0);
  // The outline closes (no chain runs into the next) and is dropped; the two
  // triangles remain clockwise.
  const auto parts = parts_of(list, count);
  ASSERT_EQ(parts.size(), 2u);
  for (const auto& p : parts) {
    EXPECT_EQ(p.front(), p.back());
    EXPECT_EQ(part_area(pt, p), -15.0);
  }
}

TEST(FaceTracing, EdgeListPrunesDanglingTailAndChecksItsRoom) {
  Points pt = support::corners();
  pt.add(20, 20);  // 5: the end of the tail 1-5
  const std::vector<i32> edges{1, 2, 3, 4, 1, 5};
  std::vector<i32> segs(12), rings(20), pairs(10);
  i32 nrings = 0, nparts = 0;
  EXPECT_EQ(RING_FROM_EDGE_LIST(pt.p(), 2, 1, 2, edges.data(), 6, 0, 0, 0, 0, segs.data(), 12,
                                rings.data(), nrings, 20, pairs.data(), nparts, 5, kTol),
            0);
  ASSERT_EQ(nparts, 1);
  const auto parts = parts_of(rings, nrings);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(part_area(pt, parts[0]), -100.0);  // the square, clockwise, without the tail

  // Room for 5 segments (10 entries) is less than the 6 entries: 2.
  EXPECT_EQ(RING_FROM_EDGE_LIST(pt.p(), 2, 1, 2, edges.data(), 6, 0, 0, 0, 0, segs.data(), 10,
                                rings.data(), nrings, 20, pairs.data(), nparts, 5, kTol),
            2);
  // A ring list of 3 entries: 6. No room for the part table: 5.
  EXPECT_EQ(RING_FROM_EDGE_LIST(pt.p(), 2, 1, 2, edges.data(), 6, 0, 0, 0, 0, segs.data(), 12,
                                rings.data(), nrings, 3, pairs.data(), nparts, 5, kTol),
            6);
  EXPECT_EQ(RING_FROM_EDGE_LIST(pt.p(), 2, 1, 2, edges.data(), 6, 0, 0, 0, 0, segs.data(), 12,
                                rings.data(), nrings, 20, pairs.data(), nparts, 0, kTol),
            5);
}

}  // namespace tarvik::test_planar_lists_faces
