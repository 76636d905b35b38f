// Ring areas, vertex means, orientation by nesting, holes and sense tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "planar/lists/rings.hpp"
#include "planar/planar.hpp"
#include "support/tables.hpp"

namespace tarvik::test_planar_lists_rings {

using support::area;
using Points = support::PlanePoints;

namespace {

// A closed axis-parallel square ring, counter-clockwise unless cw.
std::vector<i32> square(Points& pt, f64 x0, f64 y0, f64 side, bool cw = false) {
  const i32 a = pt.add(x0, y0), b = pt.add(x0 + side, y0), c = pt.add(x0 + side, y0 + side),
            d = pt.add(x0, y0 + side);
  return cw ? std::vector<i32>{a, d, c, b, a} : std::vector<i32>{a, b, c, d, a};
}

std::vector<i32> join(std::initializer_list<std::vector<i32>> parts) {
  std::vector<i32> out;
  for (const auto& p : parts) {
    if (!out.empty()) out.push_back(0);
    out.insert(out.end(), p.begin(), p.end());
  }
  return out;
}

i32 n_of(const std::vector<i32>& l) { return static_cast<i32>(l.size()); }

}  // namespace

TEST(RingArea, SignedAreaOfOnePartAndOfAllParts) {
  Points pt;
  const auto ccw = square(pt, 0, 0, 1);
  const auto cw = square(pt, 5, 5, 2, true);
  EXPECT_EQ(area(pt, ccw, 1, 5), 1.0);
  EXPECT_EQ(area(pt, cw, 1, 5), -4.0);
  EXPECT_EQ(area(pt, ccw, 3, 3), 0.0);
  const auto both = join({ccw, cw});
  EXPECT_EQ(RING_AREA_B(pt.p(), 2, 1, 2, both.data(), n_of(both)), -3.0);
  EXPECT_EQ(RING_AREA_PARTS(pt.p(), 2, 1, 2, both.data(), 1, n_of(both)), -3.0);
  EXPECT_EQ(RING_PAIR_AREA_MEAN(pt.p(), 2, 1, 2, both.data(), 1, 5, 7, 11), -1.5);
}

// Entries marked negative count by their point; edges at a 0 add nothing, a
// range may start or end at one, and the heights are taken over the first
// point's. Closed rings: their areas by hand (the square of side 2 at
// national-grid coordinates, 4 exactly).
TEST(RingArea, MarkedEntriesSeparatorsAndFarCoordinates) {
  Points pt;
  const auto ccw = square(pt, 0, 0, 1);
  const auto cw = square(pt, 5, 5, 2, true);
  const auto far = square(pt, 5e5 + 0.5, 5e6 + 0.25, 2);
  std::vector<i32> marked = ccw;
  marked[1] = -marked[1];
  marked[4] = -marked[4];
  const std::vector<i32> lead = {0, ccw[0], ccw[1], ccw[2], ccw[3], ccw[4], 0};
  const auto both = join({marked, cw});
  struct Case {
    const char* what;
    std::vector<i32> list;
    i32 first, last;
    f64 want;
  };
  const Case cases[] = {
      {"marked", marked, 1, 5, 1.0},
      {"leading and trailing 0", lead, 1, 7, 1.0},
      {"from the 0 on", lead, 1, 6, 1.0},
      {"two parts", both, 1, 11, -3.0},
      {"second part from its 0", both, 6, 11, -4.0},
      {"far from the origin", far, 1, 5, 4.0},
      {"one edge", ccw, 1, 2, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RING_AREA(pt.p(), 2, 1, 2, c.list.data(), c.first, c.last), c.want) << c.what;
}

// The ring area is summed run by run, two edges a step (the runs between 0
// entries); its twin sums edge by edge through the general point view. The
// two agree bit for bit on every list of up to 7 entries made of 0s, points
// and marked points, over every range of it (runs of every length and
// parity, ending at the range's end or before a 0, ranges starting and
// ending at 0s), and on long lists with scattered 0s, in the table of pairs
// and in a 3-row table (y in row 1, x in row 3), at the origin and at
// national-grid coordinates, with a NaN, an infinity or a huge coordinate
// among the points.
TEST(RingArea, RunWiseSumIsTheEdgeByEdgeSum) {
  auto bits = [](f64 v) {
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return u;
  };
  std::mt19937 rng(4713);
  std::uniform_real_distribution<f64> u(-1.0, 1.0);
  const f64 nan = std::numeric_limits<f64>::quiet_NaN(), inf = HUGE_VAL;
  for (const f64 x0 : {0.0, 5e5}) {
    for (const i32 odd : {0, 1, 2, 3}) {
      // Points 1..9 (odd 1..3: point 4 gets a NaN y, an infinite x, a huge y).
      Points pt;
      for (i32 k = 0; k < 9; ++k) pt.add(x0 + 100.0 * u(rng), 10.0 * x0 + 100.0 * u(rng));
      if (odd == 1) pt.xy[7] = nan;
      if (odd == 2) pt.xy[6] = -inf;
      if (odd == 3) pt.xy[7] = 1e300;
      const i32 n = static_cast<i32>(pt.xy.size() / 2);
      std::vector<f64> rows(3 * static_cast<size_t>(n), -7.0);
      for (i32 k = 0; k < n; ++k) {
        rows[3 * static_cast<size_t>(k)] = pt.xy[2 * static_cast<size_t>(k) + 1];
        rows[3 * static_cast<size_t>(k) + 2] = pt.xy[2 * static_cast<size_t>(k)];
      }
      auto same = [&](const std::vector<i32>& l, i32 first, i32 last, const std::string& what) {
        const f64 want = RING_AREA_plain(pt.p(), 2, 1, 2, l.data(), first, last);
        const f64 runs = RING_AREA(pt.p(), 2, 1, 2, l.data(), first, last);
        const f64 runs3 = RING_AREA(rows.data(), 3, 3, 1, l.data(), first, last);
        const f64 want3 = RING_AREA_plain(rows.data(), 3, 3, 1, l.data(), first, last);
        ASSERT_EQ(bits(runs), bits(want)) << what << " " << first << " " << last;
        ASSERT_EQ(bits(runs3), bits(want3)) << what << " " << first << " " << last;
        ASSERT_EQ(bits(want3), bits(want)) << what << " " << first << " " << last;
      };
      // Every list of up to 7 entries from {0, a point, a marked point}.
      for (i32 len = 1; len <= 7; ++len) {
        i32 total = 1;
        for (i32 k = 0; k < len; ++k) total *= 3;
        for (i32 code = 0; code < total; ++code) {
          std::vector<i32> l(static_cast<size_t>(len));
          for (i32 k = 0, c = code; k < len; ++k, c /= 3) {
            const i32 v = 1 + (k * 5 + code) % n;
            l[static_cast<size_t>(k)] = c % 3 == 0 ? 0 : c % 3 == 1 ? v : -v;
          }
          for (i32 first = 1; first <= len; ++first)
            for (i32 last = first - 1; last <= len; ++last)
              same(l, first, last, "list " + std::to_string(len) + " " + std::to_string(code));
        }
      }
      // Long lists, a 0 one entry in twelve (now and then two in a row).
      std::uniform_int_distribution<i32> pick(1, n), z(0, 11);
      for (i32 round = 0; round < 40; ++round) {
        std::vector<i32> l;
        const i32 len = 50 + round * 7;
        for (i32 k = 0; k < len; ++k)
          l.push_back(z(rng) == 0 ? 0 : z(rng) == 1 ? -pick(rng) : pick(rng));
        same(l, 1, len, "long " + std::to_string(round));
        same(l, 1 + round % 5, len - round % 3, "long part " + std::to_string(round));
      }
    }
  }
}

TEST(RingArea, RangeOfPartsHasNoSizeLimit) {
  // A 10 x 5 rectangle whose bottom side carries 1997 extra vertices: 2002
  // entries, area 50 (only the top side contributes: 0.5 * 10 * (5 + 5)).
  Points pt;
  std::vector<i32> ring;
  for (i32 i = 0; i < 1998; ++i) ring.push_back(pt.add(i * 0.005, 0));
  ring.push_back(pt.add(10, 0));
  ring.push_back(pt.add(10, 5));
  ring.push_back(pt.add(0, 5));
  ring.push_back(ring.front());
  ASSERT_GE(n_of(ring), 1500);
  EXPECT_EQ(RING_AREA_PARTS(pt.p(), 2, 1, 2, ring.data(), 1, n_of(ring)), 50.0);
  EXPECT_EQ(RING_AREA_PARTS(pt.p(), 2, 1, 2, ring.data(), 1, n_of(ring)),
            area(pt, ring, 1, n_of(ring)));

  // Sixty unit squares: more than fifty parts still add up.
  std::vector<i32> many;
  for (i32 k = 0; k < 60; ++k) {
    const auto s = square(pt, 3.0 * k, 20, 1);
    if (!many.empty()) many.push_back(0);
    many.insert(many.end(), s.begin(), s.end());
  }
  EXPECT_EQ(RING_AREA_PARTS(pt.p(), 2, 1, 2, many.data(), 1, n_of(many)), 60.0);
}

TEST(RingArea, VertexMeanAndMeanSpacing) {
  Points pt;
  const auto sq = square(pt, 0, 0, 1);
  f64 x = -1, y = -1;
  RING_SAMPLE_POINT(pt.p(), 2, 1, 2, sq.data(), 1, 5, x, y);
  EXPECT_EQ(x, 0.5);
  EXPECT_EQ(y, 0.5);

  // A 30 x 30 boundary of ten entries: m = 91 + 4.5 = 95.5, truncated to 95.
  Points big;
  const std::vector<i32> b = {
      big.add(0, 0),   big.add(10, 0),  big.add(15, 0), big.add(30, 0), big.add(30, 15),
      big.add(30, 30), big.add(15, 30), big.add(0, 30), big.add(0, 15), 1};
  f64 h = 0;
  PTB_MEAN_SPACING(big.p(), 2, 1, 2, 100, b.data(), 10, h);
  EXPECT_DOUBLE_EQ(h, std::sqrt(900.0 / 95.0));
  // A boundary with more points than the whole set counts one point.
  PTB_MEAN_SPACING(big.p(), 2, 1, 2, 5, b.data(), 10, h);
  EXPECT_DOUBLE_EQ(h, 30.0);
}

TEST(RingOrient, NestingDecidesTheSense) {
  Points pt;
  // Outer, hole, island, all counter-clockwise on entry, and a disjoint
  // square given clockwise.
  auto list = join(
      {square(pt, 0, 0, 10), square(pt, 2, 2, 6), square(pt, 4, 4, 2), square(pt, 20, 0, 5, true)});
  EXPECT_EQ(RING_ORIENT_NESTED(pt.p(), 2, 1, 2, list.data(), n_of(list)), 0);
  EXPECT_LT(area(pt, list, 1, 5), 0.0);    // outer clockwise
  EXPECT_GT(area(pt, list, 7, 11), 0.0);   // hole counter-clockwise
  EXPECT_LT(area(pt, list, 13, 17), 0.0);  // island clockwise
  EXPECT_LT(area(pt, list, 19, 23), 0.0);  // disjoint, clockwise

  auto one = square(pt, 0, 0, 10);
  EXPECT_EQ(RING_ORIENT_NESTED(pt.p(), 2, 1, 2, one.data(), 5), 0);
  EXPECT_LT(area(pt, one, 1, 5), 0.0);

  // The same square twice: every midpoint lies on the other's boundary, so
  // neither gets depth from the other.
  const auto s = square(pt, 0, 0, 10);
  auto twice = join({s, s});
  EXPECT_EQ(RING_ORIENT_NESTED(pt.p(), 2, 1, 2, twice.data(), n_of(twice)), 0);
  EXPECT_LT(area(pt, twice, 1, 5), 0.0);
  EXPECT_LT(area(pt, twice, 7, 11), 0.0);
}

TEST(RingOrient, TooManyPartsChangeNothing) {
  Points pt;
  std::vector<i32> list = square(pt, 0, 0, 10);
  for (i32 k = 0; k < 500; ++k) {
    list.push_back(0);
    list.push_back(1);
  }
  const auto before = list;
  EXPECT_EQ(RING_ORIENT_NESTED(pt.p(), 2, 1, 2, list.data(), n_of(list)), 1);
  EXPECT_EQ(list, before);
}

TEST(RingHoles, HoleCheckBothWaysAndListKept) {
  Points pt;
  // Parts: 1 large (ccw), 2 small inside it (ccw), 3 disjoint (cw).
  auto list = join({square(pt, 0, 0, 10), square(pt, 2, 2, 3), square(pt, 30, 0, 3, true)});
  const std::vector<i32> pairs = {1, 5, 7, 11, 13, 17};
  const auto before = list;
  i32 flag = -1;
  RING_HOLE_CHECK(pt.p(), 2, 1, 2, list.data(), pairs.data(), 2, 1, 0.0001, flag);
  EXPECT_EQ(flag, 1);
  RING_HOLE_CHECK(pt.p(), 2, 1, 2, list.data(), pairs.data(), 1, 2, 0.0001, flag);
  EXPECT_EQ(flag, 2);
  RING_HOLE_CHECK(pt.p(), 2, 1, 2, list.data(), pairs.data(), 3, 1, 0.0001, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(list, before);
  // An outer part of one entry cannot decide.
  const std::vector<i32> tiny = {1, 5, 7, 7};
  RING_HOLE_CHECK(pt.p(), 2, 1, 2, list.data(), tiny.data(), 1, 2, 0.0001, flag);
  EXPECT_EQ(flag, 3);
}

TEST(RingHoles, LostHolesAreRemoved) {
  Points pt;
  const auto outer = square(pt, 0, 0, 10, true);
  const auto lost = square(pt, 20, 0, 3);
  const auto hole = square(pt, 2, 2, 3);
  auto list = join({outer, lost, hole});
  i32 count = n_of(list);
  std::vector<i32> pairs(6);
  i32 nparts = 0, flag = 0;
  LST_SPLIT_PARTS(list.data(), count, pairs.data(), nparts, 3, flag);
  ASSERT_EQ(nparts, 3);
  RING_MARK_HOLES(pt.p(), 2, 1, 2, list.data(), count, pairs.data(), nparts, 0.0001);
  EXPECT_EQ(std::vector<i32>(list.begin(), list.begin() + count), join({outer, hole}));
  ASSERT_EQ(nparts, 2);
  EXPECT_EQ(pairs[0], 1);
  EXPECT_EQ(pairs[1], 5);
  EXPECT_EQ(pairs[2], 7);
  EXPECT_EQ(pairs[3], 11);
}

TEST(RingDrop, ByOrientationKeepsTheSeparators) {
  Points pt;
  const auto a = square(pt, 0, 0, 1, true);
  const auto b = square(pt, 5, 0, 1);
  const auto c = square(pt, 10, 0, 1, true);
  auto list = join({a, b, c});
  i32 count = n_of(list);
  RING_DROP_CCW_PARTS(pt.p(), 2, 1, 2, list.data(), count);
  std::vector<i32> want = a;
  want.push_back(0);
  want.push_back(0);
  want.insert(want.end(), c.begin(), c.end());
  EXPECT_EQ(std::vector<i32>(list.begin(), list.begin() + count), want);

  list = join({a, b, c});
  count = n_of(list);
  RING_DROP_CW_PARTS(pt.p(), 2, 1, 2, list.data(), count);
  EXPECT_EQ(std::vector<i32>(list.begin(), list.begin() + count), b);
}

TEST(RingSense, OpenChordsByAngle) {
  Points pt;
  const i32 o = pt.add(0, 0), e = pt.add(10, 0);
  const i32 a = pt.add(0, 1), b = pt.add(10, 1), up = pt.add(0, 11), back = pt.add(-10, 2);
  const std::vector<i32> l1 = {o, e};
  struct Case {
    std::vector<i32> l2;
    i32 want;
    const char* what;
  };
  const Case cases[] = {
      {{a, b}, 1, "parallel, same way"},
      {{a, up}, 1, "exactly 90 degrees"},
      {{up, a}, 1, "exactly 270 degrees, read as 90"},
      {{b, back}, 2, "nearly opposite"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RING_SAME_SENSE(pt.p(), 2, 1, 2, l1.data(), 2, c.l2.data(), 2), c.want) << c.what;
}

TEST(RingSense, ClosedListsByAreaWithoutWritingPastTheCount) {
  Points pt;
  const auto ccw = square(pt, 0, 0, 4);
  const auto cw = square(pt, 10, 0, 4, true);
  EXPECT_EQ(RING_SAME_SENSE(pt.p(), 2, 1, 2, ccw.data(), 5, ccw.data(), 5), 1);
  EXPECT_EQ(RING_SAME_SENSE(pt.p(), 2, 1, 2, ccw.data(), 5, cw.data(), 5), 2);
  // Open lists are measured as if closed; the entry past the count stays.
  constexpr i32 kSentinel = 777;
  std::vector<i32> open_ccw = {ccw[0], ccw[1], ccw[2], ccw[3], kSentinel};
  std::vector<i32> open_cw = {cw[0], cw[1], cw[2], cw[3], kSentinel};
  EXPECT_EQ(RING_SAME_SENSE(pt.p(), 2, 1, 2, ccw.data(), 5, open_cw.data(), 4), 2);
  EXPECT_EQ(RING_SAME_SENSE(pt.p(), 2, 1, 2, open_ccw.data(), 4, ccw.data(), 5), 1);
  EXPECT_EQ(RING_SAME_SENSE(pt.p(), 2, 1, 2, open_cw.data(), 4, ccw.data(), 5), 2);
  EXPECT_EQ(open_ccw[4], kSentinel);
  EXPECT_EQ(open_cw[4], kSentinel);
}

}  // namespace tarvik::test_planar_lists_rings
