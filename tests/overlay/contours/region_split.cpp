// Simple loops of self-crossing contours, and regions split by cut lines.
#include "overlay/contours/region_split.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/tables.hpp"

namespace tarvik::test_overlay_contours_region_split {

using namespace support;

namespace {

constexpr f64 kTol = 0.001;

std::vector<std::vector<i32>> parts_of(const List& r) {
  std::vector<std::vector<i32>> out;
  std::vector<i32> cur;
  for (i32 e : r.used()) {
    if (e == 0) {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(e);
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

f64 ring_area(Table& t, const std::vector<i32>& ring) {
  f64 s = 0.0;
  for (size_t k = 0; k + 1 < ring.size(); ++k)
    s += t.x(ring[k]) * t.y(ring[k + 1]) - t.x(ring[k + 1]) * t.y(ring[k]);
  return 0.5 * s;
}

i32 loops(Table& t, List& l, i32 pair_cap = 64) {
  std::vector<i32> pairs(2 * static_cast<size_t>(pair_cap));
  return CB_RESOLVE_SELF_CROSSINGS(t.pt.data(), kLd, kIx, kIy, kIz, t.n, t.nmax, l.v.data(), l.n,
                                   l.cap, pairs.data(), pair_cap, kTol);
}

// Both region splits on copies of the same input; checks that they agree on
// the areas and returns the rings of the first.
struct Split {
  i32 code_rings = -9, code_pairs = -9;
  std::vector<f64> areas_rings, areas_pairs;
};

Split split(const Table& t0, const std::vector<i32>& c, const std::vector<i32>& l, i32 capC = 64,
            i32 capR = 64) {
  Split out;
  for (int variant = 0; variant < 2; ++variant) {
    Table t = t0;
    List cc(c, capC), ll(l, 64), r({}, capR);
    std::vector<i32> parts(2 * 20), segs(2 * 64);
    i32 np = 0;
    const i32 code =
        variant == 0
            ? CB_SPLIT_REGION_RINGS(t.pt.data(), kLd, kIx, kIy, kIz, t.n, t.nmax, cc.v.data(), cc.n,
                                    cc.cap, ll.v.data(), ll.n, ll.cap, kTol, r.v.data(), r.n, r.cap,
                                    parts.data(), np, 20)
            : CB_SPLIT_REGION_PAIRS(t.pt.data(), kLd, kIx, kIy, kIz, t.n, t.nmax, cc.v.data(), cc.n,
                                    cc.cap, ll.v.data(), ll.n, ll.cap, kTol, r.v.data(), r.n, r.cap,
                                    parts.data(), np, 20, segs.data(), 64);
    std::vector<f64> areas;
    for (const auto& ring : parts_of(r)) {
      EXPECT_EQ(ring.front(), ring.back());
      areas.push_back(ring_area(t, ring));
    }
    std::sort(areas.begin(), areas.end());
    if (variant == 0) {
      out.code_rings = code;
      out.areas_rings = areas;
    } else {
      out.code_pairs = code;
      out.areas_pairs = areas;
    }
  }
  return out;
}

// A clockwise square [0,10]^2: points 1..4.
std::vector<i32> square(Table& t) {
  const i32 a = t.add(0, 0), b = t.add(0, 10), c = t.add(10, 10), d = t.add(10, 0);
  return {a, b, c, d, a};
}

}  // namespace

TEST(SimpleLoops, BowTieBecomesTwoClockwiseLoopsThroughItsCrossing) {
  Table t(10);
  const i32 p1 = t.add(0, 0), p2 = t.add(10, 10), p3 = t.add(10, 0), p4 = t.add(0, 10);
  List l({p1, p2, p3, p4, p1}, 20);
  EXPECT_EQ(loops(t, l), 0);
  ASSERT_EQ(t.n, 5);  // the crossing (5, 5)
  EXPECT_EQ(t.x(5), 5.0);
  const auto ps = parts_of(l);
  ASSERT_EQ(ps.size(), 2u);
  for (const auto& p : ps) {
    EXPECT_EQ(p.front(), p.back());
    EXPECT_EQ(ring_area(t, p), -25.0);  // two triangles of 25, clockwise
    EXPECT_NE(std::find(p.begin(), p.end(), 5), p.end());
  }
}

TEST(SimpleLoops, ContourTouchingItselfAtAVertexSplitsThere) {
  // A figure eight touching itself at (10, 5): left square then right square.
  Table t(10);
  const i32 a = t.add(0, 0), b = t.add(0, 10), m = t.add(10, 5), c = t.add(20, 10),
            d = t.add(20, 0), e = t.add(10, 10), f = t.add(10, 0);
  (void)e;
  (void)f;
  List l({a, b, m, c, d, m, a}, 20);
  EXPECT_EQ(loops(t, l), 0);
  EXPECT_EQ(t.n, 7);
  const auto ps = parts_of(l);
  ASSERT_EQ(ps.size(), 2u);
  for (const auto& p : ps) EXPECT_EQ(ring_area(t, p), -50.0);
}

TEST(SimpleLoops, ShortListsAndFullTables) {
  Table t(10);
  t.add(0, 0);
  t.add(1, 1);
  List l({1, 2, 0, 0}, 8);
  EXPECT_EQ(loops(t, l), 0);
  EXPECT_EQ(l.n, 2);  // trailing zeros dropped, nothing else

  Table u(4);
  const i32 p1 = u.add(0, 0), p2 = u.add(10, 10), p3 = u.add(10, 0), p4 = u.add(0, 10);
  List m({p1, p2, p3, p4, p1}, 20);
  // No room for the crossing point: 4 (the loops would miss it).
  EXPECT_EQ(loops(u, m), 4);
  // Room for the point but not in the list: 1. Pair table too small: 3.
  Table w(10);
  w.add(0, 0), w.add(10, 10), w.add(10, 0), w.add(0, 10);
  List n({1, 2, 3, 4, 1}, 5);
  EXPECT_EQ(loops(w, n), 1);
  Table x(10);
  x.add(0, 0), x.add(10, 10), x.add(10, 0), x.add(0, 10);
  List o({1, 2, 3, 4, 1}, 20);
  EXPECT_EQ(loops(x, o, 4), 3);
}

TEST(RegionSplit, OneCutLineGivesTwoRings) {
  // The cut runs from outside the square across it; its outside stretches
  // are clipped away.
  Table t(40);
  const auto c = square(t);
  const i32 l1 = t.add(-5, 4), l2 = t.add(15, 4);
  const Split s = split(t, c, {l1, l2});
  EXPECT_EQ(s.code_rings, 0);
  EXPECT_EQ(s.code_pairs, 0);
  EXPECT_EQ(s.areas_rings, (std::vector<f64>{-60.0, -40.0}));
  EXPECT_EQ(s.areas_pairs, s.areas_rings);
}

TEST(RegionSplit, DanglingCutLeavesTheRegionWhole) {
  Table t(40);
  const auto c = square(t);
  const i32 l1 = t.add(-5, 4), l2 = t.add(5, 4);  // ends inside
  const Split s = split(t, c, {l1, l2});
  EXPECT_EQ(s.code_rings, 0);
  EXPECT_EQ(s.code_pairs, 0);
  EXPECT_EQ(s.areas_rings, (std::vector<f64>{-100.0}));
  EXPECT_EQ(s.areas_pairs, s.areas_rings);
}

TEST(RegionSplit, TwoCrossingCutLinesGiveFourRings) {
  // The cuts cross at (3, 4), a point neither line has: it must become a
  // vertex of both for the four rings to be traced.
  Table t(40);
  const auto c = square(t);
  const i32 h1 = t.add(-5, 4), h2 = t.add(15, 4), v1 = t.add(3, -5), v2 = t.add(3, 15);
  const Split s = split(t, c, {h1, h2, 0, v1, v2});
  EXPECT_EQ(s.code_rings, 0);
  EXPECT_EQ(s.code_pairs, 0);
  // 3 x 4, 7 x 4, 3 x 6, 7 x 6.
  EXPECT_EQ(s.areas_rings, (std::vector<f64>{-42.0, -28.0, -18.0, -12.0}));
  EXPECT_EQ(s.areas_pairs, s.areas_rings);
}

TEST(RegionSplit, NoCutInsideGivesTheContourAndChecksItsRoom) {
  Table t(40);
  const auto c = square(t);
  const i32 l1 = t.add(20, 0), l2 = t.add(30, 5);  // wholly outside
  const Split s = split(t, c, {l1, l2});
  EXPECT_EQ(s.code_rings, 0);
  EXPECT_EQ(s.areas_rings, (std::vector<f64>{-100.0}));
  EXPECT_EQ(s.areas_pairs, s.areas_rings);
  // R smaller than the contour: 4 from both.
  const Split small = split(t, c, {l1, l2}, 64, 4);
  EXPECT_EQ(small.code_rings, 4);
  EXPECT_EQ(small.code_pairs, 4);
}

TEST(RegionSplit, TooManyEntriesForTheRingTracing) {
  // A ring of 600 entries: the ring variant holds 500 entries, the pairs
  // variant traces it from the caller's table (R holds the region and, until
  // the holes are marked, its outline).
  Table t(700);
  std::vector<i32> ring;
  for (i32 k = 0; k < 599; ++k) {
    const f64 a = -2.0 * 3.141592653589793 * k / 599.0;  // clockwise
    ring.push_back(t.add(100.0 * std::cos(a), 100.0 * std::sin(a)));
  }
  ring.push_back(ring.front());
  Table t0 = t;
  List c(ring, 700), l({}, 8), r({}, 700);
  std::vector<i32> parts(2 * 20);
  i32 np = 0;
  EXPECT_EQ(CB_SPLIT_REGION_RINGS(t.pt.data(), kLd, kIx, kIy, kIz, t.n, t.nmax, c.v.data(), c.n,
                                  c.cap, l.v.data(), l.n, l.cap, kTol, r.v.data(), r.n, r.cap,
                                  parts.data(), np, 20),
            6);
  List c2(ring, 700), l2({}, 8), r2({}, 1300);
  std::vector<i32> segs(2 * 700);
  EXPECT_EQ(CB_SPLIT_REGION_PAIRS(t0.pt.data(), kLd, kIx, kIy, kIz, t0.n, t0.nmax, c2.v.data(),
                                  c2.n, c2.cap, l2.v.data(), l2.n, l2.cap, kTol, r2.v.data(), r2.n,
                                  r2.cap, parts.data(), np, 20, segs.data(), 700),
            0);
  EXPECT_EQ(np, 1);
  EXPECT_EQ(r2.n, 600);
}

TEST(RegionSplit, AppendAndMerge) {
  std::vector<i32> c{1, 2, 3, 1, 0, 0, 0, 0, 0, 0};
  const std::vector<i32> l{2, 3, 4};
  i32 count = 4, flag = -1;
  CB_APPEND_CUT_LINES(c.data(), count, 7, l.data(), 3, flag);
  EXPECT_EQ(flag, 1);  // 4 + 3 is not below 7
  EXPECT_EQ(count, 4);
  CB_APPEND_CUT_LINES(c.data(), count, 10, l.data(), 3, flag);
  EXPECT_EQ(flag, 0);
  // The cut's 2-3 runs along the contour: cut away, 3-4 stays.
  EXPECT_EQ(std::vector<i32>(c.begin(), c.begin() + count),
            (std::vector<i32>{1, 2, 3, 1, 0, 3, 4}));

  Table t(10);
  t.add(0, 0);
  t.add(5, 5);
  t.add(0.0005, 0);
  std::vector<i32> m{1, 2, 0, 3, 2};
  CB_MERGE_COINCIDENT(t.pt.data(), kLd, kIx, kIy, m.data(), 5, kTol);
  EXPECT_EQ(m, (std::vector<i32>{1, 2, 0, 1, 2}));
}

}  // namespace tarvik::test_overlay_contours_region_split
