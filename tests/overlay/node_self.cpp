// Noding one list against itself, and the clean-up around it.
#include <gtest/gtest.h>

#include <vector>

#include "overlay/node_self.hpp"
#include "overlay/overlay.hpp"
#include "support/tables.hpp"

using namespace tarvik;
using namespace support;

namespace {

constexpr f64 kTol = 0.001;

i32 node_self(Table& t, List& l) {
  i32 status = -99;
  const i32 r = OVL_NODE_SELF(t.pt.data(), kLd, kIx, kIy, kIz, t.n, t.nmax, l.v.data(), l.n, l.cap,
                              status, kTol);
  EXPECT_EQ(r, status);
  return r;
}

// A closed figure-eight: 1-2 and 3-4 cross at (5, 5).
struct FigureEight {
  Table t{8};
  i32 p1 = t.add(0, 0, 0), p2 = t.add(10, 10, 10), p3 = t.add(10, 0, 20), p4 = t.add(0, 10, 40);
};

}  // namespace

TEST(NodeSelf, FigureEightGetsItsCrossing) {
  FigureEight f;
  List l({1, 2, 3, 4, 1}, 10);
  EXPECT_EQ(node_self(f.t, l), 0);
  ASSERT_EQ(f.t.n, 5);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 5, 2, 3, 5, 4, 1}));
  EXPECT_DOUBLE_EQ(f.t.x(5), 5.0);
  EXPECT_DOUBLE_EQ(f.t.y(5), 5.0);
  // Halfway along both segments: the mean of 5 (along 1-2) and 30 (along 3-4).
  EXPECT_DOUBLE_EQ(f.t.z(5), 17.5);
}

TEST(NodeSelf, CrossingHeightFallsBackToSegmentOne) {
  FigureEight f;
  f.t.at(kIz, f.p4) = kNoValue;  // segment 2 has an end without height
  List l({1, 2, 3, 4, 1}, 10);
  EXPECT_EQ(node_self(f.t, l), 0);
  EXPECT_DOUBLE_EQ(f.t.z(5), 5.0);

  FigureEight g;
  g.t.at(kIz, g.p1) = kNoValue;  // segment 1 has none: the marker is passed on
  List m({1, 2, 3, 4, 1}, 10);
  EXPECT_EQ(node_self(g.t, m), 0);
  EXPECT_EQ(g.t.z(5), kNoValue);
}

TEST(NodeSelf, FullTableOrListStopsBeforeTheCrossing) {
  FigureEight f;
  f.t.nmax = f.t.n;  // no room for the crossing point
  List l({1, 2, 3, 4, 1}, 10);
  EXPECT_EQ(node_self(f.t, l), 3);
  EXPECT_EQ(f.t.n, 4);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 2, 3, 4, 1}));

  FigureEight g;
  List m({1, 2, 3, 4, 1}, 6);  // one free entry, the crossing needs two
  EXPECT_EQ(node_self(g.t, m), 1);
  EXPECT_EQ(g.t.n, 4);
  EXPECT_EQ(m.used(), (std::vector<i32>{1, 2, 3, 4, 1}));
}

TEST(NodeSelf, VertexOnANonAdjacentSegment) {
  // Ring 1-2-3-4-5 whose vertex 4 lies on segment 1-2.
  Table t(8);
  t.add(0, 0);
  t.add(10, 0);
  t.add(10, 5);
  t.add(5, 0);
  t.add(0, 5);
  List l({1, 2, 3, 4, 5, 1}, 10);
  EXPECT_EQ(node_self(t, l), 0);
  EXPECT_EQ(t.n, 5);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 4, 2, 3, 4, 5, 1}));
}

TEST(NodeSelf, FullListStopsBeforeAVertexOnASegment) {
  // The ring of the case above with no free entry: vertex 4 cannot go into
  // segment 1-2, and nothing else changes.
  Table t(8);
  t.add(0, 0);
  t.add(10, 0);
  t.add(10, 5);
  t.add(5, 0);
  t.add(0, 5);
  List l({1, 2, 3, 4, 5, 1}, 6);
  EXPECT_EQ(node_self(t, l), 1);
  EXPECT_EQ(t.n, 5);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 2, 3, 4, 5, 1}));
}

TEST(NodeSelf, CoincidentEndTakesTheEarlierNumberAndItsHeight) {
  // An open line whose last point 4 lies within tol of its first point 1.
  Table t(8);
  t.add(0, 0, 1.0);
  t.add(10, 0, 2.0);
  t.add(10, 10, 3.0);
  t.add(0.0005, -0.0003, 4.0);
  List l({1, 2, 3, 4}, 10);
  EXPECT_EQ(node_self(t, l), 0);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 2, 3, 1}));
  // The replaced point keeps its place and takes the height of the place.
  EXPECT_DOUBLE_EQ(t.x(4), 0.0005);
  EXPECT_DOUBLE_EQ(t.z(4), 1.0);
  EXPECT_DOUBLE_EQ(t.z(1), 1.0);
}

TEST(NodeSelf, SegmentRunningBackOverAnEarlierOne) {
  // 5-6 runs from (15,0) back to (5,0) over 1-2 = (0,0)-(10,0): each segment
  // gets the other's end that lies inside it.
  Table t(8);
  t.add(0, 0);
  t.add(10, 0);
  t.add(10, 5);
  t.add(20, 5);
  t.add(15, 0);
  t.add(5, 0);
  List l({1, 2, 3, 4, 5, 6}, 10);
  EXPECT_EQ(node_self(t, l), 0);
  EXPECT_EQ(t.n, 6);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 6, 2, 3, 4, 5, 2, 6}));
}

TEST(NodeSelf, AdjacentSegmentsAndSharedNumbersAreNotCompared) {
  Table t(8);
  t.add(0, 0);
  t.add(10, 0);
  t.add(5, 0);
  t.add(5, 5);
  t.add(5, -5);
  // A spike folding straight back onto the previous segment.
  List spike({1, 2, 3}, 10);
  EXPECT_EQ(node_self(t, spike), 0);
  EXPECT_EQ(spike.used(), (std::vector<i32>{1, 2, 3}));
  // Two parts that already share their meeting vertex 3.
  List shared({1, 3, 2, 0, 4, 3, 5}, 10);
  EXPECT_EQ(node_self(t, shared), 0);
  EXPECT_EQ(shared.used(), (std::vector<i32>{1, 3, 2, 0, 4, 3, 5}));
  EXPECT_EQ(t.n, 5);
}

TEST(NodeSelf, PartsOfOneListAreNodedAgainstEachOther) {
  Table t(8);
  t.add(0, 0);
  t.add(10, 0);
  t.add(5, -5);
  t.add(5, 5);
  t.at(kIz, 5) = 99.0;  // the column the crossing point will take
  List l({1, 2, 0, 3, 4}, 10);
  i32 n = t.n;
  EXPECT_EQ(OVL_NODE_SELF_B(t.pt.data(), kLd, kIx, kIy, 0, n, t.nmax, l.v.data(), l.n, l.cap, kTol),
            0);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 5, 2, 0, 3, 5, 4}));
  // Called without a z row: the table's third row is not written.
  EXPECT_EQ(t.z(5), 99.0);
}

TEST(NodeSelf, InserterRejectsUnknownCodes) {
  Table t(4);
  t.add(0, 0);
  t.add(1, 0);
  t.add(2, 0);
  t.add(3, 0);
  List l({1, 2, 3, 4}, 8);
  i32 pos1 = 1, pos2 = 3, status = 0;
  OVL_NODE_SELF_INSERT(t.pt.data(), kLd, kIx, kIy, kIz, t.n, t.nmax, 0, 0, l.v.data(), pos1, l.n,
                       l.cap, pos2, status, 7);
  EXPECT_EQ(status, -1);
  OVL_NODE_SELF_OVERLAP(l.v.data(), pos1, l.n, l.cap, pos2, status, -7);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 2, 3, 4}));
}

TEST(MergeSamePoints, EveryPlaceTakesItsFirstNumber) {
  Table t(8);
  t.add(0, 0);
  t.add(10, 0);
  t.add(10, 10);
  t.add(10.0004, 0.0002);  // the place of 2
  t.add(0.0003, 0);        // the place of 1
  // A mark is not a point and stays as it is.
  List l({1, 2, 4, 3, -5, 5}, 10);
  OVL_MERGE_SAME_POINTS(t.pt.data(), kLd, kIx, kIy, l.v.data(), l.n, kTol);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 2, 3, -5, 1}));
}

TEST(CleanSelf, MergesNodesAndDropsRepeats) {
  // A figure-eight with the place of 2 also named 5, twice in a row.
  FigureEight f;
  f.t.add(10.0002, 10.0001, 10);
  List l({1, 2, 5, 3, 4, 1}, 10);
  i32 n = f.t.n;
  EXPECT_EQ(
      OVL_CLEAN_SELF(f.t.pt.data(), kLd, kIx, kIy, kIz, n, f.t.nmax, l.v.data(), l.n, l.cap, kTol),
      0);
  ASSERT_EQ(n, 6);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 6, 2, 3, 6, 4, 1}));
}
