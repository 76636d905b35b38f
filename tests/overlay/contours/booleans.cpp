// Contour Booleans: intersection, difference and the cleaned intersection.
#include "overlay/contours/booleans.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/tables.hpp"

namespace tarvik::test_overlay_contours_booleans {

using namespace support;

namespace {

constexpr f64 kTol = 0.001;
constexpr i32 kCap = 64;

i32 run(decltype(&CB_INTERSECT) op, Table& t, List& a, List& b, List& r, std::vector<i32>& pairs,
        i32 pair_cap, f64 tol = kTol) {
  return op(t.pt.data(), kLd, kIx, kIy, t.n, t.nmax, a.v.data(), a.n, a.cap, b.v.data(), b.n, b.cap,
            r.v.data(), r.n, r.cap, tol, pairs.data(), pair_cap);
}

// The rings of a result list.
std::vector<std::vector<i32>> rings(const List& r) {
  std::vector<std::vector<i32>> out;
  std::vector<i32> cur;
  for (i32 e : r.used()) {
    if (e == 0) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(e);
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// A ring of the points (x[k] + ox, y[k] + oy), k < n, added to t in order
// and closed by its first point.
std::vector<i32> ring_of(Table& t, const f64* x, const f64* y, i32 n, f64 ox, f64 oy) {
  std::vector<i32> ring;
  for (i32 k = 0; k < n; ++k) ring.push_back(t.add(x[k] + ox, y[k] + oy));
  ring.push_back(ring[0]);
  return ring;
}

// The area of a result (clockwise positive, relative to (ox, oy)), every
// part of it checked to be a closed ring of at least three points.
f64 closed_rings_area(Table& t, const List& r, f64 ox, f64 oy, const std::string& where) {
  f64 area = 0.0;
  for (const auto& ring : rings(r)) {
    EXPECT_GE(ring.size(), 4u) << where;
    if (ring.empty()) continue;
    EXPECT_EQ(ring.front(), ring.back()) << where;
    for (size_t k = 0; k + 1 < ring.size(); ++k) {
      const i32 p = ring[k], q = ring[k + 1];
      area -= 0.5 * ((t.x(p) - ox) * (t.y(q) - oy) - (t.x(q) - ox) * (t.y(p) - oy));
    }
  }
  return area;
}

// The area of an intersection by its contract (clockwise positive,
// relative to (ox, oy)): the edges of every part summed but those that the
// cut lists a and b run in opposite directions (a shared boundary with no
// common area beside it, which comes as an open chain).
f64 area_but_opposite_edges(Table& t, const List& r, const List& a, const List& b, f64 ox, f64 oy) {
  std::set<std::pair<i32, i32>> in_a, in_b;
  for (const auto& [l, edges] : {std::pair{&a, &in_a}, std::pair{&b, &in_b}}) {
    const auto e = l->used();
    for (size_t k = 0; k + 1 < e.size(); ++k)
      if (e[k] != 0 && e[k + 1] != 0) edges->insert({std::abs(e[k]), std::abs(e[k + 1])});
  }
  f64 area = 0.0;
  for (const auto& part : rings(r)) {
    for (size_t k = 0; k + 1 < part.size(); ++k) {
      const i32 p = part[k], q = part[k + 1];
      if ((in_a.count({p, q}) && in_b.count({q, p})) || (in_a.count({q, p}) && in_b.count({p, q})))
        continue;
      area -= 0.5 * ((t.x(p) - ox) * (t.y(q) - oy) - (t.x(q) - ox) * (t.y(p) - oy));
    }
  }
  return area;
}

// Shoelace area of a ring, positive counter-clockwise.
f64 ring_area(Table& t, const std::vector<i32>& ring) {
  f64 s = 0.0;
  for (size_t k = 0; k + 1 < ring.size(); ++k)
    s += t.x(ring[k]) * t.y(ring[k + 1]) - t.x(ring[k + 1]) * t.y(ring[k]);
  return 0.5 * s;
}

// Area of a result with clockwise outer rings counted positive; every ring
// must be closed.
f64 result_area(Table& t, const List& r) {
  f64 total = 0.0;
  for (const auto& ring : rings(r)) {
    EXPECT_GE(ring.size(), 4u);
    EXPECT_EQ(ring.front(), ring.back());
    total -= ring_area(t, ring);
  }
  return total;
}

// A clockwise axis-parallel rectangle.
std::vector<i32> rect(Table& t, f64 x0, f64 y0, f64 x1, f64 y1) {
  const i32 p = t.add(x0, y0), q = t.add(x0, y1), r = t.add(x1, y1), s = t.add(x1, y0);
  return {p, q, r, s, p};
}

std::vector<i32> join(const std::vector<i32>& a, const std::vector<i32>& b) {
  std::vector<i32> out = a;
  out.push_back(0);
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

// A clockwise comb of 300 teeth [2k, 2k + 1] x [0, 10] on a base
// [0, 600] x [-2, 0] (area 4200), moved by (x0, y0).
std::vector<i32> comb_ring(Table& t, f64 x0, f64 y0) {
  std::vector<i32> comb{t.add(x0, y0 - 2.0)};
  for (i32 k = 0; k < 300; ++k) {
    comb.push_back(t.add(x0 + 2.0 * k, y0 + 10.0));
    comb.push_back(t.add(x0 + 2.0 * k + 1.0, y0 + 10.0));
    comb.push_back(t.add(x0 + 2.0 * k + 1.0, y0));
    comb.push_back(t.add(x0 + 2.0 * k + 2.0, y0));
  }
  comb.push_back(t.add(x0 + 600.0, y0 - 2.0));
  comb.push_back(comb.front());
  return comb;
}

}  // namespace

TEST(ContourBooleans, OverlappingSquares) {
  // A = [0,10]^2, B = [5,15]^2: the overlap is [5,10]^2, A minus B an L.
  struct Case {
    decltype(&CB_INTERSECT) op;
    f64 area;
    size_t nrings;
  };
  for (const Case& c :
       {Case{CB_INTERSECT, 25.0, 1}, Case{CB_DIFFERENCE, 75.0, 1}, Case{CB_OVERLAY_S, 25.0, 1}}) {
    Table t(40);
    List a(rect(t, 0, 0, 10, 10), kCap), b(rect(t, 5, 5, 15, 15), kCap), r({}, kCap);
    std::vector<i32> pairs(2 * kCap);
    EXPECT_EQ(run(c.op, t, a, b, r, pairs, kCap), 0);
    EXPECT_EQ(rings(r).size(), c.nrings);
    EXPECT_EQ(result_area(t, r), c.area);
  }
}

TEST(ContourBooleans, DisjointContours) {
  Table t(40);
  List a(rect(t, 0, 0, 10, 10), kCap), b(rect(t, 20, 0, 30, 10), kCap), r({7, 7}, kCap);
  std::vector<i32> pairs(2 * kCap);
  EXPECT_EQ(run(CB_INTERSECT, t, a, b, r, pairs, kCap), 0);
  EXPECT_EQ(r.n, 0);
  EXPECT_EQ(a.n, 0);  // both contours cut to nothing
  EXPECT_EQ(b.n, 0);

  Table u(40);
  List c(rect(u, 0, 0, 10, 10), kCap), d(rect(u, 20, 0, 30, 10), kCap), s({}, kCap);
  EXPECT_EQ(run(CB_DIFFERENCE, u, c, d, s, pairs, kCap), 0);
  ASSERT_EQ(rings(s).size(), 1u);
  EXPECT_EQ(result_area(u, s), 100.0);
}

TEST(ContourBooleans, BInsideA) {
  Table t(40);
  const auto outer = rect(t, 0, 0, 10, 10), inner = rect(t, 2, 2, 6, 6);
  List a(outer, kCap), b(inner, kCap), r({}, kCap);
  std::vector<i32> pairs(2 * kCap);
  EXPECT_EQ(run(CB_INTERSECT, t, a, b, r, pairs, kCap), 0);
  ASSERT_EQ(rings(r).size(), 1u);
  EXPECT_EQ(result_area(t, r), 16.0);

  // The difference is A with B as a reversed inner ring: a hole.
  List c(outer, kCap), d(inner, kCap), s({}, kCap);
  EXPECT_EQ(run(CB_DIFFERENCE, t, c, d, s, pairs, kCap), 0);
  const auto rs = rings(s);
  ASSERT_EQ(rs.size(), 2u);
  EXPECT_EQ(result_area(t, s), 84.0);
  EXPECT_TRUE((ring_area(t, rs[0]) < 0) != (ring_area(t, rs[1]) < 0));
}

TEST(ContourBooleans, SelfCrossingAIsRefusedOnlyByTheIntersection) {
  Table t(40);
  const i32 p1 = t.add(0, 0), p2 = t.add(10, 10), p3 = t.add(10, 0), p4 = t.add(0, 10);
  const std::vector<i32> bowtie{p1, p2, p3, p4, p1};
  List a(bowtie, kCap), b(rect(t, 20, 0, 30, 10), kCap), r({5, 6, 7}, kCap);
  std::vector<i32> pairs(2 * kCap);
  EXPECT_EQ(run(CB_INTERSECT, t, a, b, r, pairs, kCap), 1);
  EXPECT_EQ(r.n, 0);
  EXPECT_EQ(r.v[0], 5);  // R itself untouched
  EXPECT_EQ(a.used(), bowtie);
  // B invalid: 2.
  List c(rect(t, 20, 0, 30, 10), kCap), d(bowtie, kCap);
  EXPECT_EQ(run(CB_INTERSECT, t, c, d, r, pairs, kCap), 2);
  // The difference does not check.
  List e(bowtie, kCap), f(rect(t, 20, 0, 30, 10), kCap);
  EXPECT_EQ(run(CB_DIFFERENCE, t, e, f, r, pairs, kCap), 0);
}

TEST(ContourBooleans, SharedBoundaryInTheSameDirection) {
  // B inside A, sharing A's left side x = 0 from y = 0 to 10 (same points,
  // both clockwise, so both run up that side).
  Table t(40);
  const auto outer = rect(t, 0, 0, 20, 10);
  const i32 b3 = t.add(5, 10), b4 = t.add(5, 0);
  const std::vector<i32> inner{outer[0], outer[1], b3, b4, outer[0]};
  List a(outer, kCap), b(inner, kCap), r({}, kCap);
  std::vector<i32> pairs(2 * kCap);
  EXPECT_EQ(run(CB_INTERSECT, t, a, b, r, pairs, kCap), 0);
  const auto rs = rings(r);
  ASSERT_EQ(rs.size(), 1u);
  EXPECT_EQ(rs[0].size(), 5u);  // the shared edges once
  EXPECT_EQ(result_area(t, r), 50.0);

  // A minus B: the shared stretch bounds nothing and goes from both.
  List c(outer, kCap), d(inner, kCap), s({}, kCap);
  EXPECT_EQ(run(CB_DIFFERENCE, t, c, d, s, pairs, kCap), 0);
  ASSERT_EQ(rings(s).size(), 1u);
  EXPECT_EQ(result_area(t, s), 150.0);
}

TEST(ContourBooleans, AdjacentRegionsSharingAnEdgeInOppositeDirections) {
  // A = [0,10]x[0,10], B = [10,20]x[0,10]; their common side runs down in
  // A's clockwise ring (3 to 4) and up in B's.
  auto make = [](Table& t, List& a, List& b) {
    const auto ra = rect(t, 0, 0, 10, 10);
    const i32 q = t.add(20, 10), s = t.add(20, 0);
    a = List(ra, kCap);
    b = List({ra[3], ra[2], q, s, ra[3]}, kCap);
  };
  std::vector<i32> pairs(2 * kCap);
  {
    // The intersection marks the common edge before classifying: both copies
    // survive the flip and the deduplication leaves the edge alone (A's
    // copy, 3 to 4): an open chain of zero area, in its own direction.
    Table t(40);
    List a({}, kCap), b({}, kCap), r({}, kCap);
    make(t, a, b);
    EXPECT_EQ(run(CB_INTERSECT, t, a, b, r, pairs, kCap), 0);
    EXPECT_EQ(r.used(), (std::vector<i32>{3, 4}));
  }
  {
    // The cleaned intersection marks it after the flip: gone from both.
    Table t(40);
    List a({}, kCap), b({}, kCap), r({}, kCap);
    make(t, a, b);
    EXPECT_EQ(run(CB_OVERLAY_S, t, a, b, r, pairs, kCap), 0);
    EXPECT_EQ(r.n, 0);
  }
  {
    // A minus B is A.
    Table t(40);
    List a({}, kCap), b({}, kCap), r({}, kCap);
    make(t, a, b);
    EXPECT_EQ(run(CB_DIFFERENCE, t, a, b, r, pairs, kCap), 0);
    ASSERT_EQ(rings(r).size(), 1u);
    EXPECT_EQ(result_area(t, r), 100.0);
  }
}

TEST(ContourBooleans, NeedleAcrossANarrowNotchGivesClosedRings) {
  // A: a piece of a comb, two spikes 100 long about a notch 50 deep whose
  // sides meet at the origin at 0.4 degrees; B: a needle 40 long, 0.2 wide
  // at its base and tilted 11 degrees to the notch, whose tip crosses both
  // sides of the notch 0.035 from its bottom and ends in A. Its four
  // crossings lie within about 0.0015 of one another and the notch is
  // 0.00024 wide there: a tolerance from 0.0002 snaps them to one point, and
  // the notch's bottom becomes a spike of A there and back, which bounds
  // nothing, as does the needle's tip beyond it. A minus B is a ring
  // touching itself at that point, its area that of A less the needle's
  // part in it (exact clipping: 22.050976739864 - 0.001784498309); their
  // common area is that part, which the snapping shrinks to nothing.
  // Snapping moves a crossing by about one tolerance across the 50-long
  // sides, so the areas are kept to 50 tol; every part of either result is
  // a closed ring.
  const f64 ax[] = {38.320222000928766, 0.0, 38.097601478681327, -38.29553134201376,
                    -38.122382046932444};
  const f64 ay[] = {-32.118329006053671, 0.0, -32.382081988549714, 32.147672836954115,
                    32.352814045562155};
  const f64 bx[] = {-24.809772131995203, 0.037731287014537429, -24.983695516980276};
  const f64 by[] = {31.310313425610332, -0.036387330671857399, 31.171660912592813};
  struct Case {
    decltype(&CB_INTERSECT) op;
    f64 want;
  };
  for (const Case c : {Case{CB_DIFFERENCE, 22.049192241555}, Case{CB_INTERSECT, 0.001784498309}}) {
    for (const f64 tol : {0.0001, 0.0002, 0.001}) {
      for (const bool national : {false, true}) {
        const f64 want = c.want;
        const f64 ox = national ? 5e5 : 0.0, oy = national ? 5e6 : 0.0;
        Table t(40);
        List a(ring_of(t, ax, ay, 5, ox, oy), kCap), b(ring_of(t, bx, by, 3, ox, oy), kCap);
        List r({}, kCap);
        std::vector<i32> pairs(2 * kCap);
        ASSERT_EQ(run(c.op, t, a, b, r, pairs, kCap, tol), 0) << tol << " " << national;
        if (c.op == CB_DIFFERENCE) {
          ASSERT_FALSE(rings(r).empty());
        }
        const std::string where = std::to_string(tol) + (national ? " national" : " origin");
        EXPECT_NEAR(closed_rings_area(t, r, ox, oy, where), want, 50.0 * tol) << where;
      }
    }
  }
}

TEST(ContourBooleans, ASpikeAcrossANarrowNotchEndClosesTheRingsOfBoth) {
  // A: a piece of a comb, its notch between two spikes 50 long whose sides
  // meet at the origin at 0.1 degrees, closed 50 further in. B: two spikes
  // of the other comb about a notch of its own 40 long, the notch's bottom
  // 10 behind A's and its side slanting 0.95 degrees to A's notch: that
  // side crosses both sides of A's notch 0.11 from its bottom, 0.0115
  // apart, where A's notch is 0.0002 wide. The piece of B's side between
  // the crossings lies in A's notch, outside A, but within the inside
  // test's 0.0001 of A's sides; the tip of A's notch beyond it lies in B's
  // notch, outside B. The difference keeps that tip and the intersection
  // the rest of B's side: neither may keep the piece. Exactly (clipping
  // with B cut into two convex pieces, in fractions) A is 8.269115387947
  // and A and B have 0.248250370468 in common; every part a closed ring,
  // the area kept to 50 tol as snapping moves crossings by about one
  // tolerance along the 50-long sides (0.0002 snaps the notch's tip off B's
  // side). But for the intersection at 0.0002: the crossing on the notch's
  // far side snaps onto its near side too (the notch is narrower than the
  // tolerance there), the tip beyond it becomes a spike there and back, and
  // the piece of B's side runs back along the near side between the two
  // crossings, an edge the two contours share in opposite directions. By
  // its contract the intersection gives it as an open chain between the
  // rings it meets: the area is then that of the edges of every part but
  // that one.
  const f64 ax[] = {-0.0041967106363358653, 49.922999717234802,  0.0,
                    49.927712756465155,     -49.923527059485821, -49.929030423721088};
  const f64 ay[] = {0.076584138343726238, 2.7741221592323271,  0.0,
                    2.6879645513426809,   -2.7645492925140012, -2.6640323472007879};
  const f64 bx[] = {29.719202405016347, -10.172356287790592, 29.72380892589257, -50.064476005309075,
                    -50.06796579385167};
  const f64 by[] = {2.2070843936440347, -0.73645509347031179, 2.1439755855011775,
                    -3.6723452221384782, -3.6245355189999486};
  struct Case {
    decltype(&CB_INTERSECT) op;
    f64 want;
  };
  for (const Case c :
       {Case{CB_DIFFERENCE, 8.269115387947 - 0.248250370468}, Case{CB_INTERSECT, 0.248250370468}}) {
    for (const f64 tol : {0.0001, 0.0002, 0.001, 0.005}) {
      for (const bool national : {false, true}) {
        const f64 ox = national ? 5e5 : 0.0, oy = national ? 5e6 : 0.0;
        Table t(40);
        List a(ring_of(t, ax, ay, 6, ox, oy), kCap), b(ring_of(t, bx, by, 5, ox, oy), kCap);
        List r({}, kCap);
        std::vector<i32> pairs(2 * kCap);
        const std::string where = std::string(c.op == CB_DIFFERENCE ? "A-B " : "A*B ") +
                                  std::to_string(tol) + (national ? " national" : " origin");
        ASSERT_EQ(run(c.op, t, a, b, r, pairs, kCap, tol), 0) << where;
        ASSERT_FALSE(rings(r).empty()) << where;
        if (c.op == CB_INTERSECT && tol == 0.0002) {
          EXPECT_NEAR(area_but_opposite_edges(t, r, a, b, ox, oy), c.want, 50.0 * tol) << where;
        } else {
          EXPECT_NEAR(closed_rings_area(t, r, ox, oy, where), c.want, 50.0 * tol) << where;
        }
      }
    }
  }
}

TEST(ContourBooleans, SquaresSharingASideIntersectAsTheirOpenChain) {
  // A = [0,10]x[0,10] and B to its right, [10,20] x [0,10] or x [5,15],
  // sharing A's side x = 10 or its upper half: no common area, the shared
  // stretch one open chain of two points at its ends (A's copy, running
  // down). B moved right by 0.00005 (less than the inside test's floor of
  // 0.0001, no snapping at tol 0.00001): the two sides are each on the other
  // contour with no point in common, the stretches each an open chain (no
  // common area: a gap of 0.00005 between them; neither side sure at their
  // ends, which are not points of the other contour).
  // Both frames, tol from 0.00001 to 0.01.
  struct Case {
    f64 dx, y0, tol;
    i32 chains;
  };
  for (const Case c :
       {Case{0.0, 0.0, 0.0001, 1}, Case{0.0, 0.0, 0.01, 1}, Case{0.0, 5.0, 0.0001, 1},
        Case{0.0, 5.0, 0.01, 1}, Case{0.00005, 0.0, 0.00001, 2}}) {
    for (const bool national : {false, true}) {
      const f64 ox = national ? 5e5 : 0.0, oy = national ? 5e6 : 0.0;
      const std::string where = std::to_string(c.dx) + " " + std::to_string(c.y0) + " " +
                                std::to_string(c.tol) + (national ? " national" : " origin");
      Table t(40);
      List a(rect(t, ox, oy, ox + 10.0, oy + 10.0), kCap);
      List b(rect(t, ox + 10.0 + c.dx, oy + c.y0, ox + 20.0, oy + c.y0 + 10.0), kCap);
      List r({}, kCap);
      std::vector<i32> pairs(2 * kCap);
      ASSERT_EQ(run(CB_INTERSECT, t, a, b, r, pairs, kCap, c.tol), 0) << where;
      const auto parts = rings(r);
      ASSERT_EQ(parts.size(), static_cast<size_t>(c.chains == 1 ? 1 : 2)) << where;
      for (const auto& part : parts) {
        // A stretch of x = 10 (or 10 + dx) from y = y0 to 10, either way.
        ASSERT_EQ(part.size(), 2u) << where;
        const f64 x1 = t.x(part[0]) - ox, x2 = t.x(part[1]) - ox;
        EXPECT_EQ(x1, x2) << where;
        EXPECT_TRUE(std::fabs(x1 - 10.0) < 1e-9 || std::fabs(x1 - 10.0 - c.dx) < 1e-9) << where;
        const f64 lo = std::min(t.y(part[0]), t.y(part[1])) - oy;
        const f64 hi = std::max(t.y(part[0]), t.y(part[1])) - oy;
        EXPECT_EQ(lo, c.y0) << where;
        EXPECT_EQ(hi, 10.0) << where;
      }
      if (c.chains == 1) {
        // A's copy, running down its clockwise ring's right side.
        EXPECT_GT(t.y(parts[0][0]), t.y(parts[0][1])) << where;
      }
    }
  }
}

TEST(ContourBooleans, RingsOfOneContourSharingAnEdgeIntersectAsOne) {
  // A as two clockwise unit squares side by side, given as two rings: their
  // common side runs there and back within A's list and bounds nothing. B
  // covers both: the intersection is one closed ring of area 2.
  for (const bool national : {false, true}) {
    const f64 ox = national ? 5e5 : 0.0, oy = national ? 5e6 : 0.0;
    Table t(40);
    List a(join(rect(t, ox, oy, ox + 1, oy + 1), rect(t, ox + 1, oy, ox + 2, oy + 1)), kCap);
    List b(rect(t, ox - 1, oy - 1, ox + 3, oy + 3), kCap), r({}, kCap);
    std::vector<i32> pairs(2 * kCap);
    ASSERT_EQ(run(CB_INTERSECT, t, a, b, r, pairs, kCap), 0) << national;
    const auto rs = rings(r);
    ASSERT_EQ(rs.size(), 1u) << national;
    EXPECT_EQ(rs[0].front(), rs[0].back()) << national;
    EXPECT_NEAR(std::fabs(result_area(t, r)), 2.0, 1e-6) << national;
  }
}

// A contour running an edge there and back: a hole of A touching its outer
// ring along a side, a spike, two rings sharing a side. The other
// contour's copy of that edge bounds the common area only where A lies on
// both sides of it (two rings sharing a side); where A lies on neither
// side (outside one way, the hole the other; or around a spike) it bounds
// nothing. Points: 1 (0,0), 2 (0,1), 3 (0,2), 4 (0,4), 5 (4,4), 6 (4,0),
// 7 (1,1), 8 (1,2), 9 (-1,1), 10 (-1,2), 11 (2,0), 12 (2,4), 13 (-1,1.5),
// 14 (0,1.5), 15 (2,1.5), 16 (2,2). Shapes (clockwise rings, anticlockwise
// holes):
// - holed: the square [0,4]^2 through 2 and 3, with the hole [0,1]x[1,2]
//   2 7 8 3 on its side x = 0 (area 15); hole: that hole as a clockwise
//   square; square: [0,4]^2 through 2 and 3;
// - left: [-1,0]x[1,2] beside the hole's side x = 0; wide: [-1,1]x[1,2]
//   over the hole and left;
// - halves: [0,2]x[0,4] and [2,4]x[0,4] as two rings sharing x = 2;
//   right: [2,4]x[0,4];
// - spiked: the square with a spike 14 -> 13 -> 14 out of its left side;
//   slit: the square with a slit 14 -> 15 -> 14 into it; strip:
//   [0,2]x[1.5,2] above the slit.
// In the difference the same holds of B's copy along A's edge (kept where
// A lies on both sides), and of B's own edge there and back with B on both
// sides (it bounds nothing).
// Expected from geometry: the intersection's area by its rule (the
// edges of the open chains a and b run in opposite directions left out),
// its closed rings and open chains; the difference's area and rings. The
// hole with the holed square has no common area: the hole's three inner
// sides are the shared boundary, one open chain 2 7 8 3 (either way). The
// side x = 0 from 2 to 3 is no part of the holed square's area (outside to
// the left, the hole to the right): left shares no boundary with it, where
// it shares that side with the plain square as an open chain.
// Both frames.
TEST(ContourBooleans, EdgesRunThereAndBackBoundOnlyWhereTheContourLiesBeside) {
  const f64 xy[][2] = {{0, 0},  {0, 1},  {0, 2},    {0, 4},   {4, 4},   {4, 0},
                       {1, 1},  {1, 2},  {-1, 1},   {-1, 2},  {2, 0},   {2, 4},
                       {-1, 1.5}, {0, 1.5}, {2, 1.5}, {2, 2}};
  const std::vector<i32> holed = {1, 2, 3, 4, 5, 6, 1, 0, 2, 7, 8, 3, 2}, hole = {2, 3, 8, 7, 2},
                         square = {1, 2, 3, 4, 5, 6, 1}, left = {9, 10, 3, 2, 9},
                         wide = {9, 10, 8, 7, 9}, halves = {1, 4, 12, 11, 1, 0, 11, 12, 5, 6, 11},
                         right = {11, 12, 5, 6, 11},
                         spiked = {1, 2, 14, 13, 14, 3, 4, 5, 6, 1},
                         slit = {1, 2, 14, 15, 14, 3, 4, 5, 6, 1}, strip = {14, 3, 16, 15, 14};
  struct Case {
    const char* name;
    bool intersect;
    std::vector<i32> a, b;
    f64 area;
    i32 closed, open;
  };
  const Case cases[] = {
      {"holed and hole", true, holed, hole, 0.0, 0, 1},
      {"hole and holed", true, hole, holed, 0.0, 0, 1},
      {"holed and square", true, holed, square, 15.0, 1, 0},
      {"square and holed", true, square, holed, 15.0, 1, 0},
      {"square and left", true, square, left, 0.0, 0, 1},
      {"holed and left", true, holed, left, 0.0, 0, 0},
      {"left and holed", true, left, holed, 0.0, 0, 0},
      {"holed and wide", true, holed, wide, 0.0, 0, 1},
      {"halves and right", true, halves, right, 8.0, 1, 0},
      {"right and halves", true, right, halves, 8.0, 1, 0},
      {"spiked and wide", true, spiked, wide, 1.0, 1, 0},
      {"spiked and left", true, spiked, left, 0.0, 0, 1},
      {"holed minus hole", false, holed, hole, 15.0, 1, 0},
      {"hole minus holed", false, hole, holed, 1.0, 1, 0},
      {"square minus holed", false, square, holed, 1.0, 1, 0},
      {"holed minus square", false, holed, square, 0.0, 0, 0},
      {"left minus holed", false, left, holed, 1.0, 1, 0},
      {"wide minus holed", false, wide, holed, 2.0, 1, 0},
      {"spiked minus wide", false, spiked, wide, 15.0, 1, 0},
      {"slit and strip", true, slit, strip, 1.0, 1, 0},
      {"halves minus right", false, halves, right, 8.0, 1, 0},
      {"right minus halves", false, right, halves, 0.0, 0, 0},
      {"halves minus halves", false, halves, halves, 0.0, 0, 0},
      {"slit minus strip", false, slit, strip, 15.0, 1, 0},
      {"strip minus slit", false, strip, slit, 0.0, 0, 0},
  };
  for (const Case& c : cases) {
    for (const bool national : {false, true}) {
      const f64 ox = national ? 5e5 : 0.0, oy = national ? 5e6 : 0.0;
      const std::string where = std::string(c.name) + (national ? " national" : " origin");
      Table t(40);
      for (const auto& [x, y] : xy) t.add(x + ox, y + oy);
      List a(c.a, kCap), b(c.b, kCap), r({}, kCap);
      std::vector<i32> pairs(2 * kCap);
      ASSERT_EQ(run(c.intersect ? CB_INTERSECT : CB_DIFFERENCE, t, a, b, r, pairs, kCap, 1e-4), 0)
          << where;
      i32 closed = 0, open = 0;
      for (const auto& part : rings(r)) (part.front() == part.back() ? closed : open) += 1;
      EXPECT_EQ(closed, c.closed) << where;
      EXPECT_EQ(open, c.open) << where;
      if (c.intersect) {
        EXPECT_NEAR(area_but_opposite_edges(t, r, a, b, ox, oy), c.area, 1e-9) << where;
      } else {
        EXPECT_NEAR(closed_rings_area(t, r, ox, oy, where), c.area, 1e-9) << where;
      }
      if (c.closed == 0 && c.open == 1 && (c.a == hole || c.b == hole || c.b == wide)) {
        std::vector<i32> chain = rings(r)[0];
        if (chain.front() == 3) std::reverse(chain.begin(), chain.end());
        EXPECT_EQ(chain, (std::vector<i32>{2, 7, 8, 3})) << where;
      }
    }
  }
}

// A spike or slit of one contour run there and back along a spike, a slit
// or a side of the other that holds a point of its own on that line: at a
// tolerance above 0 the snapping puts that point into the first copy of the
// line only, yet both copies must pair for the spikes to bound nothing. The
// intersection comes as closed rings alone, of the area that geometry gives
// (the spikes and slits have none), at tolerance 0 and 1e-4 alike, either
// contour first, both frames. Cases (points numbered from 1, coordinates in
// each case's own list):
// - spike along spike: A = [2,6]x[2,5] with a spike (4,2) -> (4,0) out of
//   its bottom; B = [3,5]x[2,4] with a spike along it through (4,1):
//   [3,5]x[2,4], area 4;
// - slit along spike: A = [1,4]x[0,4] with a slit (3,0) -> (3,2); B =
//   [2,4]x[2,4] with a spike down to (3,0) through (3,1): area 4;
// - spike along a hole's side: A = [0,4]x[3,7] with a spike (2,3) -> (2,1)
//   through (2,2); B = [2,6]x[1,5] with the hole [2,3]x[1,5] touching it
//   on three sides: [3,4]x[3,5], area 2;
// - hole's side along spike: A = [1,4]x[3,6] with a spike (3,3) -> (3,1);
//   B = [3,8]x[1,4] with the hole [3,7]x[1,4]: nothing in common;
// - spike along a shared side: A = [2,6]x[2,5] with a spike (3,2) -> (3,0);
//   B = [2,3]x[0,4] and [3,6]x[0,4] sharing x = 3: [2,6]x[2,4], area 8.
TEST(ContourBooleans, SpikesAlongALineThatHoldsAPointOfTheOtherContour) {
  struct Case {
    const char* name;
    std::vector<std::pair<f64, f64>> xy;
    std::vector<i32> a, b;
    f64 area;
    i32 rings;
  };
  const Case cases[] = {
      {"spike along spike",
       {{2, 2}, {2, 5}, {6, 5}, {6, 2}, {4, 2}, {4, 0}, {3, 2}, {3, 4}, {5, 4}, {5, 2}, {4, 1}},
       {1, 2, 3, 4, 5, 6, 5, 1},
       {7, 8, 9, 10, 5, 11, 6, 11, 5, 7},
       4.0,
       1},
      {"slit along spike",
       {{1, 0}, {1, 4}, {4, 4}, {4, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 4}, {4, 2}, {3, 1}},
       {1, 2, 3, 4, 5, 6, 5, 1},
       {7, 8, 3, 9, 6, 10, 5, 10, 6, 7},
       4.0,
       1},
      {"spike along a hole's side",
       {{0, 3}, {0, 7}, {4, 7}, {4, 3}, {2, 3}, {2, 2}, {2, 1}, {2, 5}, {3, 5}, {6, 5}, {6, 1},
        {3, 1}},
       {1, 2, 3, 4, 5, 6, 7, 6, 5, 1},
       {7, 8, 9, 10, 11, 12, 7, 0, 7, 12, 9, 8, 7},
       2.0,
       1},
      {"hole's side along spike",
       {{1, 3}, {1, 6}, {4, 6}, {4, 3}, {3, 3}, {3, 2}, {3, 1}, {3, 4}, {7, 4}, {8, 4}, {8, 1},
        {7, 1}},
       {1, 2, 3, 4, 5, 6, 7, 6, 5, 1},
       {7, 8, 9, 10, 11, 12, 7, 0, 7, 12, 9, 8, 7},
       0.0,
       0},
      {"spike along a shared side",
       {{2, 2}, {2, 5}, {6, 5}, {6, 2}, {3, 2}, {3, 1}, {3, 0}, {2, 0}, {2, 4}, {3, 4}, {6, 4},
        {6, 0}},
       {1, 2, 3, 4, 5, 6, 7, 6, 5, 1},
       {8, 9, 10, 7, 8, 0, 7, 10, 11, 12, 7},
       8.0,
       1},
  };
  for (const Case& c : cases) {
    for (const bool swap : {false, true}) {
      for (const f64 tol : {0.0, 1e-4}) {
        for (const bool national : {false, true}) {
          const f64 ox = national ? 5e5 : 0.0, oy = national ? 5e6 : 0.0;
          const std::string where = std::string(c.name) + (swap ? " swapped" : "") + " tol " +
                                    std::to_string(tol) + (national ? " national" : " origin");
          Table t(40);
          for (const auto& [x, y] : c.xy) t.add(x + ox, y + oy);
          List a(swap ? c.b : c.a, kCap), b(swap ? c.a : c.b, kCap), r({}, kCap);
          std::vector<i32> pairs(2 * kCap);
          ASSERT_EQ(run(CB_INTERSECT, t, a, b, r, pairs, kCap, tol), 0) << where;
          EXPECT_EQ(static_cast<i32>(rings(r).size()), c.rings) << where;
          EXPECT_NEAR(closed_rings_area(t, r, ox, oy, where), c.area, 1e-9) << where;
        }
      }
    }
  }
}

// A's spike 5 6 7 is a sliver 0.00005 wide (area 0.00005) inside B's first
// ring; B's second ring runs along A's top side through 14, 0.00005 above
// it, so that the snapping puts 14 into A far from the sliver. The sliver
// stays a ring of the result (its own points lie within the tolerance of
// its line, but are no points of B).
TEST(ContourBooleans, ASliverNarrowerThanTheToleranceStaysBesideAFarSnap) {
  const f64 xy[][2] = {{0, 0},  {0, 4},  {4, 4},  {4, 0},  {2, 0},   {2, -2},   {1.99995, -1},
                       {1, -3}, {1, 1},  {3, 1},  {3, -3}, {0, 5},   {4, 5},    {2, 4.00005}};
  // (At tol 0 nothing snaps, and the thin triangle between A's top side and
  // B's is within the inside test's floor: another matter.)
  for (const f64 tol : {1e-4, 5e-4}) {
    for (const bool national : {false, true}) {
      const f64 ox = national ? 5e5 : 0.0, oy = national ? 5e6 : 0.0;
      const std::string where = "tol " + std::to_string(tol) + (national ? " national" : "");
      Table t(40);
      for (const auto& [x, y] : xy) t.add(x + ox, y + oy);
      List a({1, 2, 3, 4, 5, 6, 7, 5, 1}, kCap), b({8, 9, 10, 11, 8, 0, 2, 12, 13, 3, 14, 2}, kCap),
          r({}, kCap);
      std::vector<i32> pairs(2 * kCap);
      ASSERT_EQ(run(CB_INTERSECT, t, a, b, r, pairs, kCap, tol), 0) << where;
      // The closed parts: the square [1,3]x[0,1] and the sliver (clockwise).
      f64 area = 0.0;
      bool sliver = false;
      for (const auto& ring : rings(r)) {
        if (ring.size() < 4 || ring.front() != ring.back()) continue;
        f64 s = 0.0;
        for (size_t k = 0; k + 1 < ring.size(); ++k) {
          const i32 p = ring[k], q = ring[k + 1];
          s -= 0.5 * ((t.x(p) - ox) * (t.y(q) - oy) - (t.x(q) - ox) * (t.y(p) - oy));
        }
        area += s;
        sliver = sliver || std::abs(s - 0.00005) < 1e-9;
      }
      EXPECT_TRUE(sliver) << where;
      EXPECT_NEAR(area, 2.00005, 1e-9) << where;
    }
  }
}

TEST(ContourBooleans, CleanedIntersectionOrientsOuterAndInnerRings) {
  // A is a square frame (outer ring and hole, both given clockwise), B covers
  // it wholly: the result is the frame with its hole counter-clockwise.
  Table t(60);
  const auto outer = rect(t, 0, 0, 10, 10), hole = rect(t, 3, 3, 7, 7);
  List a(join(outer, hole), kCap), b(rect(t, -5, -5, 15, 15), kCap), r({}, kCap);
  std::vector<i32> pairs(2 * kCap);
  EXPECT_EQ(run(CB_OVERLAY_S, t, a, b, r, pairs, kCap, 1.0), 0);
  const auto rs = rings(r);
  ASSERT_EQ(rs.size(), 2u);
  EXPECT_EQ(result_area(t, r), 84.0);
  // The outer ring clockwise (negative), the hole counter-clockwise.
  std::vector<f64> areas{ring_area(t, rs[0]), ring_area(t, rs[1])};
  std::sort(areas.begin(), areas.end());
  EXPECT_EQ(areas, (std::vector<f64>{-100.0, 16.0}));
}

// A is the comb (area 4200), B a rectangle of area 1 in one tooth. The level
// of B's edges' midpoints (y 4, 5 and 6) crosses A 600 times, more than the
// point test's crossing table holds: the edges must still count as inside
// A, or the intersection loses them; the difference is A with B reversed as
// a hole. With B made a hole of A, the intersection's check of A and the
// cleaned intersection's result orient the rings by tests at the hole's
// edges and corner (y 4 to 6): the hole must come out counter-clockwise.
// At the origin and at national-grid coordinates.
TEST(ContourBooleans, ALevelCrossingTheOtherContourMoreThan500Times) {
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    for (auto op : {CB_INTERSECT, CB_DIFFERENCE, CB_OVERLAY_S}) {
      constexpr i32 kComb = 2000;
      Table t(2 * kComb);
      const std::vector<i32> comb = comb_ring(t, x0, y0);
      // In tooth 150 (x 300 .. 301): x 300.25 .. 300.75, y 4 .. 6.
      List a(comb, kComb), b(rect(t, x0 + 300.25, y0 + 4.0, x0 + 300.75, y0 + 6.0), kComb);
      List r({}, 2 * kComb);
      std::vector<i32> pairs(4 * kComb);
      ASSERT_EQ(run(op, t, a, b, r, pairs, 2 * kComb, 1e-4), 0) << x0;
      const auto rs = rings(r);
      if (op == CB_DIFFERENCE) {
        ASSERT_EQ(rs.size(), 2u) << x0;
        std::vector<f64> areas{ring_area(t, rs[0]), ring_area(t, rs[1])};
        std::sort(areas.begin(), areas.end());
        EXPECT_EQ(areas, (std::vector<f64>{-4200.0, 1.0})) << x0;
      } else {
        ASSERT_EQ(rs.size(), 1u) << x0;
        EXPECT_EQ(result_area(t, r), 1.0) << x0;
        EXPECT_EQ(rs[0].size(), 5u) << x0;
      }
    }
    // A with the rectangle as a hole (both given clockwise: the
    // intersection's check of A orients them by nesting), cut by a box
    // around both.
    for (auto op : {CB_INTERSECT, CB_OVERLAY_S}) {
      constexpr i32 kComb = 2000;
      Table t(2 * kComb);
      const std::vector<i32> comb = comb_ring(t, x0, y0);
      const auto hole = rect(t, x0 + 300.25, y0 + 4.0, x0 + 300.75, y0 + 6.0);
      List a(join(comb, hole), kComb);
      List b(rect(t, x0 - 5.0, y0 - 5.0, x0 + 605.0, y0 + 15.0), kComb);
      List r({}, 2 * kComb);
      std::vector<i32> pairs(4 * kComb);
      ASSERT_EQ(run(op, t, a, b, r, pairs, 2 * kComb, 1e-4), 0) << x0;
      const auto rs = rings(r);
      ASSERT_EQ(rs.size(), 2u) << x0;
      std::vector<f64> areas{ring_area(t, rs[0]), ring_area(t, rs[1])};
      std::sort(areas.begin(), areas.end());
      EXPECT_EQ(areas, (std::vector<f64>{-4200.0, 1.0})) << x0;
    }
  }
}

// A is the square [0, 4]^2 with a notch from its top down to V = (2, 2)
// (area 12). B below V, the triangle V (3, -1) (1, -1), leaves A minus B in
// two pieces of 16/3 that touch at V (area 12 - 4/3 = 32/3); the wedge V
// (-2, 3) (6, 3) over the notch meets A in two pieces of area 1 that touch
// at V. Every ring of the result must be walked clockwise (a piece walked
// backwards into the other one cancels its area), whichever vertex each
// contour starts at, at the origin and at national-grid coordinates.
TEST(ContourBooleans, PiecesTouchingAtASharedVertex) {
  struct Pt {
    f64 x, y;
  };
  const std::vector<Pt> notched{{0, 0}, {0, 4}, {2, 2}, {4, 4}, {4, 0}};
  const std::vector<Pt> below{{2, 2}, {3, -1}, {1, -1}};
  const std::vector<Pt> wedge{{2, 2}, {-2, 3}, {6, 3}};
  struct Case {
    decltype(&CB_INTERSECT) op;
    const std::vector<Pt>* b;
    f64 area;
  };
  for (const Case c : {Case{CB_DIFFERENCE, &below, 32.0 / 3.0}, Case{CB_INTERSECT, &wedge, 2.0},
                       Case{CB_OVERLAY_S, &wedge, 2.0}}) {
    for (const f64 x0 : {0.0, 5e5}) {
      const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
      for (size_t ra = 0; ra < notched.size(); ++ra) {
        for (size_t rb = 0; rb < c.b->size(); ++rb) {
          Table t(40);
          auto ring = [&](const std::vector<Pt>& v, size_t from) {
            std::vector<i32> out;
            for (size_t k = 0; k < v.size(); ++k) {
              const Pt& q = v[(from + k) % v.size()];
              out.push_back(t.add(x0 + q.x, y0 + q.y));
            }
            out.push_back(out.front());
            return out;
          };
          List a(ring(notched, ra), kCap), b(ring(*c.b, rb), kCap), r({}, kCap);
          std::vector<i32> pairs(2 * kCap);
          ASSERT_EQ(run(c.op, t, a, b, r, pairs, kCap, 1e-4), 0);
          // Areas about the first point, so that the sums stay small.
          f64 total = 0.0;
          for (const auto& rg : rings(r)) {
            ASSERT_EQ(rg.front(), rg.back());
            f64 s = 0.0;
            for (size_t k = 0; k + 1 < rg.size(); ++k)
              s += (t.x(rg[k]) - x0) * (t.y(rg[k + 1]) - y0) -
                   (t.x(rg[k + 1]) - x0) * (t.y(rg[k]) - y0);
            EXPECT_LT(s, 0.0) << ra << " " << rb << " " << x0;
            total -= 0.5 * s;
          }
          EXPECT_NEAR(total, c.area, 1e-9) << ra << " " << rb << " " << x0;
        }
      }
    }
  }
}

// A ring of the common area that meets, at one of its corners, a shared
// edge of no area (which the intersection keeps as an open chain) is walked
// in its own direction, whether it comes closed or in the edge's part. A is
// two clockwise squares touching at (3, 2): [1,3]x[0,2] and S = [3,4]x[2,4];
// B = [3,7]x[1,4] holds S and runs along A's side x = 3 from y = 1 to 2 the
// other way. The common area is S (area 2), bounded clockwise by (3,2)
// (3,4) (4,4) (4,2); the stretch of x = 3 has A's area on one side and B's
// on the other. Cases: as given, A and B exchanged, A's squares in the other
// order, and the figure mirrored (x to 8 - x, rings reversed to stay
// clockwise; S is then [4,5]x[2,4]); each with every start vertex of every
// ring, the point numbers shared by A and B or not, tol 0.0001 and 0.001,
// at the origin and at national-grid coordinates. Expected from geometry:
// S's four sides once each, clockwise; no other edge but the stretch
// (either way); the area by the intersection's rule 2.
TEST(ContourBooleans, ARingMeetingAnOpenSharedEdgeKeepsItsDirection) {
  struct Pt {
    f64 x, y;
  };
  using Ring = std::vector<Pt>;
  const Ring low{{1, 0}, {1, 2}, {3, 2}, {3, 0}};
  const Ring sq{{3, 2}, {3, 4}, {4, 4}, {4, 2}};
  const Ring right{{3, 1}, {3, 2}, {3, 4}, {7, 4}, {7, 1}};
  auto mirrored = [](const Ring& r) {
    Ring m;
    for (auto it = r.rbegin(); it != r.rend(); ++it) m.push_back({8.0 - it->x, it->y});
    return m;
  };
  struct Case {
    const char* what;
    std::vector<Ring> a, b;
    bool mirror;
  };
  const Case cases[] = {
      {"as given", {low, sq}, {right}, false},
      {"exchanged", {right}, {low, sq}, false},
      {"other order", {sq, low}, {right}, false},
      {"mirrored", {mirrored(low), mirrored(sq)}, {mirrored(right)}, true},
  };
  i32 calls = 0;
  for (const Case& c : cases) {
    // S's sides, clockwise, and the stretch x = 3 (5 mirrored) from y = 1 to 2.
    const f64 sx = c.mirror ? 4.0 : 3.0, ex = c.mirror ? 5.0 : 3.0;
    const Pt sides[4][2] = {{{sx, 2}, {sx, 4}},
                            {{sx, 4}, {sx + 1, 4}},
                            {{sx + 1, 4}, {sx + 1, 2}},
                            {{sx + 1, 2}, {sx, 2}}};
    // Every start of every ring: the rings' rotations counted as one number.
    std::vector<size_t> sizes;
    for (const auto* rs : {&c.a, &c.b})
      for (const Ring& r : *rs) sizes.push_back(r.size());
    size_t combos = 1;
    for (size_t m : sizes) combos *= m;
    for (size_t combo = 0; combo < combos; ++combo) {
      for (const bool shared : {true, false}) {
        for (const f64 tol : {1e-4, 1e-3}) {
          for (const bool national : {false, true}) {
            const f64 ox = national ? 5e5 : 0.0, oy = national ? 5e6 : 0.0;
            const std::string where = std::string(c.what) + " start " + std::to_string(combo) +
                                      (shared ? " shared" : " own") + " tol " +
                                      std::to_string(tol) + (national ? " national" : " origin");
            Table t(60);
            std::vector<std::pair<Pt, i32>> numbered;
            auto number = [&](const Pt& q, size_t from) {
              for (size_t k = from; k < numbered.size(); ++k)
                if (numbered[k].first.x == q.x && numbered[k].first.y == q.y)
                  return numbered[k].second;
              numbered.push_back({q, t.add(ox + q.x, oy + q.y)});
              return numbered.back().second;
            };
            size_t rest = combo, ring_no = 0;
            auto list_of = [&](const std::vector<Ring>& rs, size_t from) {
              std::vector<i32> l;
              for (const Ring& r : rs) {
                const size_t m = sizes[ring_no++], start = rest % m;
                rest /= m;
                if (!l.empty()) l.push_back(0);
                for (size_t k = 0; k <= r.size(); ++k)
                  l.push_back(number(r[(start + k) % m], from));
              }
              return l;
            };
            const std::vector<i32> la = list_of(c.a, 0);
            const std::vector<i32> lb = list_of(c.b, shared ? 0 : numbered.size());
            List a(la, kCap), b(lb, kCap), r({}, kCap);
            std::vector<i32> pairs(2 * kCap);
            ASSERT_EQ(run(CB_INTERSECT, t, a, b, r, pairs, kCap, tol), 0) << where;
            ++calls;
            i32 seen[4] = {0, 0, 0, 0};
            for (const auto& part : rings(r)) {
              for (size_t k = 0; k + 1 < part.size(); ++k) {
                const Pt p{t.x(part[k]) - ox, t.y(part[k]) - oy};
                const Pt q{t.x(part[k + 1]) - ox, t.y(part[k + 1]) - oy};
                bool known = false;
                for (i32 s = 0; s < 4; ++s) {
                  if (p.x == sides[s][0].x && p.y == sides[s][0].y && q.x == sides[s][1].x &&
                      q.y == sides[s][1].y) {
                    ++seen[s];
                    known = true;
                  }
                }
                if (!known) {
                  // The stretch, either way.
                  EXPECT_TRUE(p.x == ex && q.x == ex && std::min(p.y, q.y) == 1.0 &&
                              std::max(p.y, q.y) == 2.0)
                      << where << ": edge (" << p.x << "," << p.y << ") -> (" << q.x << "," << q.y
                      << ")";
                }
              }
            }
            for (i32 s = 0; s < 4; ++s) EXPECT_EQ(seen[s], 1) << where << ": side " << s;
            EXPECT_NEAR(area_but_opposite_edges(t, r, a, b, ox, oy), 2.0, 1e-9) << where;
          }
        }
      }
    }
  }
  EXPECT_EQ(calls, 4 * 80 * 2 * 2 * 2);
}

namespace {

// Polyominoes on a 9 x 9 grid of unit cells: grown cell by cell from a
// random cell, kept when they have no hole and no two cells meeting only
// at a corner, so that their boundary is one simple ring.
constexpr i32 kGrid = 9;
struct Cells {
  bool in[kGrid + 2][kGrid + 2] = {};
};

Cells polyomino(std::mt19937& rng, i32 size) {
  std::uniform_int_distribution<i32> u(1, kGrid);
  for (;;) {
    Cells s;
    s.in[u(rng)][u(rng)] = true;
    for (i32 n = 1; n < size;) {
      const i32 x = u(rng), y = u(rng);
      if (s.in[x][y] || !(s.in[x - 1][y] || s.in[x + 1][y] || s.in[x][y - 1] || s.in[x][y + 1]))
        continue;
      s.in[x][y] = true;
      ++n;
    }
    bool ok = true;
    for (i32 x = 0; x <= kGrid; ++x)
      for (i32 y = 0; y <= kGrid; ++y) {
        const bool a = s.in[x][y], b = s.in[x + 1][y], c = s.in[x][y + 1], d = s.in[x + 1][y + 1];
        if ((a && d && !b && !c) || (b && c && !a && !d)) ok = false;
      }
    // No hole: the outside reached from the grid's border holds every cell
    // not in the polyomino.
    bool out[kGrid + 2][kGrid + 2] = {};
    std::vector<std::pair<i32, i32>> todo{{0, 0}};
    out[0][0] = true;
    i32 reached = 1, cells = 0;
    while (!todo.empty()) {
      const auto [x, y] = todo.back();
      todo.pop_back();
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const i32 a = x + dx, b = y + dy;
        if (a < 0 || b < 0 || a > kGrid + 1 || b > kGrid + 1 || out[a][b] || s.in[a][b]) continue;
        out[a][b] = true;
        ++reached;
        todo.push_back({a, b});
      }
    }
    for (i32 x = 1; x <= kGrid; ++x)
      for (i32 y = 1; y <= kGrid; ++y) cells += s.in[x][y];
    if (ok && reached + cells == (kGrid + 2) * (kGrid + 2)) return s;
  }
}

using Corner = std::pair<i32, i32>;
using Side = std::pair<Corner, Corner>;

// The polyomino's unit sides with the inside on their right (clockwise).
std::vector<Side> sides(const Cells& s) {
  std::vector<Side> e;
  for (i32 x = 1; x <= kGrid; ++x)
    for (i32 y = 1; y <= kGrid; ++y) {
      if (!s.in[x][y]) continue;
      if (!s.in[x - 1][y]) e.push_back({{x, y}, {x, y + 1}});
      if (!s.in[x][y + 1]) e.push_back({{x, y + 1}, {x + 1, y + 1}});
      if (!s.in[x + 1][y]) e.push_back({{x + 1, y + 1}, {x + 1, y}});
      if (!s.in[x][y - 1]) e.push_back({{x + 1, y}, {x, y}});
    }
  return e;
}

// The boundary ring through every corner of its sides, from corner `from`.
std::vector<Corner> boundary(const std::vector<Side>& e, size_t from) {
  std::vector<Corner> v{e[0].first};
  for (Corner at = e[0].second; at != e[0].first;) {
    v.push_back(at);
    for (const Side& d : e)
      if (d.first == at) {
        at = d.second;
        break;
      }
  }
  std::rotate(v.begin(), v.begin() + static_cast<long>(from % v.size()), v.end());
  return v;
}

}  // namespace

// Random pairs of polyominoes overlapping, sharing sides and touching at
// corners in every way: the intersection's and the difference's areas are
// the numbers of cells in both and in A only. Every ring of the result is
// walked clockwise, holes counter-clockwise; only the intersection keeps a
// side A and B run in opposite directions, once, with no area (left out of
// the sum). At the origin and at national-grid coordinates.
TEST(ContourBooleans, PolyominoAreasAreTheirCellCounts) {
  std::mt19937 rng(4646);
  std::uniform_int_distribution<i32> size(2, 14);
  for (i32 round = 0; round < 400; ++round) {
    const Cells ca = polyomino(rng, size(rng)), cb = polyomino(rng, size(rng));
    const std::vector<Side> ea = sides(ca), eb = sides(cb);
    const std::vector<Corner> ra = boundary(ea, rng() % 97), rb = boundary(eb, rng() % 97);
    i32 both = 0, only_a = 0;
    for (i32 x = 1; x <= kGrid; ++x)
      for (i32 y = 1; y <= kGrid; ++y) {
        both += ca.in[x][y] && cb.in[x][y];
        only_a += ca.in[x][y] && !cb.in[x][y];
      }
    const std::set<Side> sa(ea.begin(), ea.end()), sb(eb.begin(), eb.end());
    for (const bool intersect : {true, false}) {
      for (const f64 x0 : {0.0, 5e5}) {
        const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
        Table t(600);
        auto ring = [&](const std::vector<Corner>& v) {
          std::vector<i32> out;
          for (const Corner& c : v) out.push_back(t.add(x0 + c.first, y0 + c.second));
          out.push_back(out.front());
          return out;
        };
        List a(ring(ra), 300), b(ring(rb), 300), r({}, 600);
        std::vector<i32> pairs(1200);
        ASSERT_EQ(run(intersect ? CB_INTERSECT : CB_DIFFERENCE, t, a, b, r, pairs, 600, 1e-4), 0);
        auto corner = [&](i32 p) {
          return Corner{static_cast<i32>(std::lround(t.x(p) - x0)),
                        static_cast<i32>(std::lround(t.y(p) - y0))};
        };
        f64 twice = 0.0;
        const std::vector<i32> out = r.used();
        for (size_t k = 0; k + 1 < out.size(); ++k) {
          if (out[k] == 0 || out[k + 1] == 0) continue;
          const Corner p = corner(out[k]), q = corner(out[k + 1]);
          if (intersect &&
              ((sa.count({q, p}) && sb.count({p, q})) || (sa.count({p, q}) && sb.count({q, p}))))
            continue;
          twice += static_cast<f64>(p.first) * q.second - static_cast<f64>(q.first) * p.second;
        }
        EXPECT_EQ(-0.5 * twice, intersect ? both : only_a) << round << " " << x0;
      }
    }
  }
}

TEST(ContourBooleans, FullTables) {
  std::vector<i32> pairs(2 * kCap);
  // Pair table smaller than the kept edges: 5.
  for (auto op : {CB_INTERSECT, CB_DIFFERENCE, CB_OVERLAY_S}) {
    Table t(40);
    List a(rect(t, 0, 0, 10, 10), kCap), b(rect(t, 5, 5, 15, 15), kCap), r({}, kCap);
    EXPECT_EQ(run(op, t, a, b, r, pairs, 3), 5);
  }
  // Result list too small: 4.
  for (auto op : {CB_INTERSECT, CB_DIFFERENCE, CB_OVERLAY_S}) {
    Table t(40);
    List a(rect(t, 0, 0, 10, 10), kCap), b(rect(t, 5, 5, 15, 15), kCap), r({}, 3);
    EXPECT_EQ(run(op, t, a, b, r, pairs, kCap), 4);
  }
  // Point table full at the first crossing: 3.
  for (auto op : {CB_INTERSECT, CB_DIFFERENCE, CB_OVERLAY_S}) {
    Table t(40);
    List a(rect(t, 0, 0, 10, 10), kCap), b(rect(t, 5, 5, 15, 15), kCap), r({}, kCap);
    t.nmax = t.n;
    EXPECT_EQ(run(op, t, a, b, r, pairs, kCap), 3);
  }
  // A's list full while noding: 1; B's: 2.
  for (auto op : {CB_INTERSECT, CB_DIFFERENCE, CB_OVERLAY_S}) {
    Table t(40);
    List a(rect(t, 0, 0, 10, 10), 5), b(rect(t, 5, 5, 15, 15), kCap), r({}, kCap);
    EXPECT_EQ(run(op, t, a, b, r, pairs, kCap), 1);
    Table u(40);
    List c(rect(u, 0, 0, 10, 10), kCap), d(rect(u, 5, 5, 15, 15), 5);
    EXPECT_EQ(run(op, u, c, d, r, pairs, kCap), 2);
  }
}

TEST(ContourBooleans, CleanUpLeavesOutPartsWithoutArea) {
  // A clockwise square, then what a snapping collapse leaves: a loop of one
  // point (5 5, one entry once its repeat is dropped), an edge there and
  // back; and a result of one or two entries alone. None closes an area:
  // only the square remains.
  struct Case {
    std::vector<i32> r;
    f64 area;
  };
  Table t(40);
  const auto sq = rect(t, 0, 0, 10, 10);
  const i32 p = t.add(20, 20), q = t.add(30, 20);
  std::vector<i32> with_point = sq, with_edge = sq;
  with_point.insert(with_point.end(), {0, p, p});
  with_edge.insert(with_edge.end(), {0, p, q, p});
  const std::vector<Case> cases{{with_point, 100.0}, {with_edge, 100.0}, {{p}, 0.0}, {{p, q}, 0.0}};
  for (const Case& c : cases) {
    Table u = t;
    List r(c.r, kCap);
    std::vector<i32> pairs(2 * kCap);
    i32 status = -7;
    CB_CLEAN_RESULT(u.pt.data(), kLd, kIx, kIy, 0, u.n, u.nmax, r.v.data(), r.n, r.cap,
                    pairs.data(), kCap, kTol, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(result_area(u, r), c.area);
    EXPECT_EQ(rings(r).size(), c.area > 0.0 ? 1u : 0u);
  }
}

}  // namespace tarvik::test_overlay_contours_booleans
