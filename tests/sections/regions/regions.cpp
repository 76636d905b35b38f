// Region routines of a section against their plain twins, and the nesting
// test of two loops.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sections/regions/outline.hpp"
#include "sections/regions/queries.hpp"
#include "support/fast_plain.hpp"

namespace tarvik::test_sections_regions_regions {

namespace {

using tarvik::f64;
using tarvik::i32;
using I = std::vector<i32>;
using D = std::vector<f64>;

// A random network: boreholes at stations 0, 10, .. with layers joined
// between neighbours (now and then a layer missing, a branch ending inside,
// a crossing pair), or edges between random lattice points.
struct Net {
  D pts;
  // Point numbers counted from 1, two an edge: point p has its station at pts[2 * (p - 1)] and its
  // elevation right after it.
  I edges;
};

Net random_net(std::mt19937& rng) {
  Net n;
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  if (pick(0, 1) == 0) {
    const int nb = pick(2, 12), layers = pick(1, 6);
    for (int b = 0; b < nb; ++b)
      for (int l = 0; l <= layers; ++l) {
        // Boundaries lie 5 apart and are lowered by at most 3, so elevations fall strictly down a
        // borehole: the first is at 97 or above, the second at 95 or below.
        n.pts.push_back(10.0 * b);
        n.pts.push_back(100.0 - 5.0 * l - pick(0, 3));
      }
    // Points were pushed borehole by borehole, top down. With 3 layers a borehole has 4 points, so
    // id(1, 2) is 1 * 4 + 2 + 1 = 7.
    auto id = [&](int b, int l) { return b * (layers + 1) + l + 1; };
    for (int b = 0; b + 1 < nb; ++b)
      for (int l = 0; l <= layers; ++l) {
        // The first and last boundary are neither dropped nor bent, so the outline stays joined
        // along top and bottom whatever is drawn.
        if (l > 0 && l < layers && pick(0, 5) == 0) continue;
        // Leaving out l == layers also keeps l + 1 within the borehole; there it would name the
        // next borehole's top point.
        const int m = l > 0 && l < layers && pick(0, 7) == 0 ? l + 1 : l;
        n.edges.insert(n.edges.end(), {id(b, l), id(b + 1, m)});
      }
    for (int l = 0; l < layers; ++l)
      n.edges.insert(n.edges.end(), {id(0, l), id(0, l + 1), id(nb - 1, l), id(nb - 1, l + 1)});
    if (pick(0, 2) == 0) {
      n.pts.insert(n.pts.end(), {5.0, 90.0});
      // Read after the push, the size gives the new point's own number. No other edge uses that
      // point, so the branch ends at station 5, between the first two boreholes.
      n.edges.insert(n.edges.end(), {id(0, 1), static_cast<i32>(n.pts.size() / 2)});
    }
  } else {
    const int np = pick(2, 20), ne = pick(1, 30);
    for (int p = 0; p < np; ++p) {
      n.pts.push_back(pick(0, 6));
      n.pts.push_back(pick(0, 6));
    }
    for (int e = 0; e < ne; ++e) {
      i32 u = pick(1, np), v = pick(1, np);
      if (n.pts[2 * (u - 1)] > n.pts[2 * (v - 1)]) std::swap(u, v);
      n.edges.insert(n.edges.end(), {u, v});
    }
  }
  return n;
}

TEST(SectionRegions, PruningAndEnvelopeAgreeWithTheirPlainTwins) {
  std::mt19937 rng(64);
  for (int round = 0; round < 300; ++round) {
    const Net n = random_net(rng);
    const i32 ne = static_cast<i32>(n.edges.size() / 2);
    I a = n.edges, b = n.edges;
    tarvik::COL_PRUNE_DANGLING(n.pts.data(), a.data(), ne);
    tarvik::COL_PRUNE_DANGLING_plain(n.pts.data(), b.data(), ne);
    ASSERT_TRUE(support::same_bits(a, b)) << "prune, round " << round;
    for (i32 beats : {1, 2}) {
      // The envelope starts from the pruned edges; a and b are equal by now, so either would do.
      I c = a, d = a;
      tarvik::COL_ENVELOPE(n.pts.data(), c.data(), ne, beats);
      tarvik::COL_ENVELOPE_plain(n.pts.data(), d.data(), ne, beats);
      ASSERT_TRUE(support::same_bits(c, d)) << "envelope " << beats << ", round " << round;
    }
  }
}

// Squares placed by subdivision: each square an outer loop (clockwise) and,
// inside its parent, a hole (counter-clockwise) over the same points.
struct Loops {
  D pts;
  I list, table;
  i32 nloops = 0;
  // Appends one closed ring and its table row: code, then first and last list position counted
  // from 1. The 0 behind the ring is outside that range, so two rings of 5 entries take positions
  // 1 to 5 and 7 to 11.
  void add(const I& ring, i32 code) {
    const i32 first = static_cast<i32>(list.size()) + 1;
    list.insert(list.end(), ring.begin(), ring.end());
    table.insert(table.end(), {code, first, static_cast<i32>(list.size())});
    list.push_back(0);
    ++nloops;
  }
  void square(std::mt19937& rng, f64 x, f64 y, f64 s, int depth, bool hole) {
    const i32 p = static_cast<i32>(pts.size() / 2);
    pts.insert(pts.end(), {x, y, x, y + s, x + s, y + s, x + s, y});
    const i32 code = std::uniform_int_distribution<int>(1, 5)(rng);
    add({p + 1, p + 2, p + 3, p + 4, p + 1}, code);
    if (hole) add({p + 1, p + 4, p + 3, p + 2, p + 1}, code);
    if (depth == 0) return;
    // A child sits in a quarter of side h with h / 8 free all round, so no two outlines touch: for
    // s = 64, h is 32 and the first child spans 4 to 28 on both axes.
    const f64 h = s / 2;
    for (int k = 0; k < 4; ++k)
      if (std::uniform_int_distribution<int>(0, 2)(rng) != 0)
        square(rng, x + (k % 2) * h + h / 8, y + (k / 2) * h + h / 8, h * 0.75, depth - 1, true);
  }
};

TEST(SectionRegions, HoleGatheringAndQueriesAgreeWithTheirPlainTwins) {
  std::mt19937 rng(6400);
  for (int round = 0; round < 60; ++round) {
    Loops l;
    // Odd rounds lie at survey coordinates. The outermost square has no parent and so no hole.
    l.square(rng, 5e5 * (round % 2), 5e6 * (round % 2), 64, 3, false);
    // Shuffle the rows: table order decides ties.
    for (i32 r = l.nloops; r > 1; --r) {
      const i32 k = std::uniform_int_distribution<i32>(1, r)(rng);
      // Whole rows move; the list stays as it is, since each row carries its own positions.
      for (i32 f = 0; f < 3; ++f) std::swap(l.table[3 * (r - 1) + f], l.table[3 * (k - 1) + f]);
    }
    for (i32 a = 1; a <= l.nloops; ++a)
      for (i32 b = 1; b <= l.nloops; ++b) {
        // Different start values: if neither routine wrote its answer, the comparison would fail.
        i32 fast = -1, plain = -2;
        tarvik::EDT_LOOP_INSIDE_LOOP(l.pts.data(), 2, 1, 2, l.list.data(), l.table.data(), a, b,
                                     tarvik::kRegionTol, fast);
        tarvik::EDT_LOOP_INSIDE_LOOP_plain(l.pts.data(), 2, 1, 2, l.list.data(), l.table.data(), a,
                                           b, tarvik::kRegionTol, plain);
        ASSERT_EQ(fast, plain) << a << " against " << b;
      }
    for (i32 row = 1; row <= l.nloops; ++row) {
      I a(l.nloops), b(l.nloops);
      i32 na = 0, nb = 0;
      tarvik::EDT_GATHER_HOLES(l.pts.data(), 2, 1, 2, l.list.data(), l.table.data(), l.nloops, row,
                               a.data(), na, tarvik::kRegionTol);
      tarvik::EDT_GATHER_HOLES_plain(l.pts.data(), 2, 1, 2, l.list.data(), l.table.data(), l.nloops,
                                     row, b.data(), nb, tarvik::kRegionTol);
      ASSERT_EQ(na, nb);
      ASSERT_TRUE(support::same_bits(a, b));
    }
    // The corners of a square are stored before those of its children, so this is the outermost
    // square's lower left corner; the shuffle moved no points.
    const f64 ox = l.pts[0], oy = l.pts[1];
    for (int q = 0; q < 20; ++q) {
      // Offsets run from -1 to 65 in steps of 0.25, so a query can fall outside, inside or right
      // on a side of the 64 wide square.
      const f64 x = ox + std::uniform_int_distribution<int>(-4, 260)(rng) * 0.25;
      const f64 y = oy + std::uniform_int_distribution<int>(-4, 260)(rng) * 0.25;
      I a(l.nloops), b(l.nloops), ra(l.list.size() + l.nloops), rb(ra.size());
      i32 na = 0, nb = 0, ca = -1, cb = -1;
      tarvik::EDT_REGION_AT_POINT_HOLES(l.pts.data(), l.list.data(), l.table.data(), l.nloops, x, y,
                                        a.data(), na, ra.data(), ca);
      tarvik::EDT_REGION_AT_POINT_HOLES_plain(l.pts.data(), l.list.data(), l.table.data(), l.nloops,
                                              x, y, b.data(), nb, rb.data(), cb);
      ASSERT_EQ(na, nb) << x << ", " << y;
      ASSERT_EQ(ca, cb);
      a.resize(na);
      b.resize(nb);
      ASSERT_EQ(a, b);
    }
  }
}

TEST(SectionRegions, WhereOneLoopLiesAgainstAnother) {
  // 1: big square (clockwise), 2: small square inside (counter-clockwise),
  // 3: a square apart, 4: the big square again.
  const D pts = {0, 0, 0, 10, 10, 10, 10, 0, 4, 4, 6, 4, 6, 6, 4, 6, 20, 0, 20, 2, 22, 2, 22, 0};
  const I list = {1, 2, 3, 4, 1, 0, 5, 6, 7, 8, 5, 0, 9, 10, 11, 12, 9, 0, 1, 2, 3, 4, 1, 0, 1};
  const I table = {0, 1, 5, 0, 7, 11, 0, 13, 17, 0, 19, 23, 0, 25, 25};
  struct Case {
    // In the cases below 1 means a lies in b, 2 means b lies in a, 0 means apart, and 3 is the
    // answer for the same outline twice or for row 5, a single point.
    i32 a, b, answer;
  };
  for (const Case c :
       {Case{1, 2, 2}, Case{2, 1, 1}, Case{1, 3, 0}, Case{3, 1, 0}, Case{1, 4, 3}, Case{1, 5, 3}}) {
    i32 answer = -1;
    tarvik::EDT_LOOP_INSIDE_LOOP(pts.data(), 2, 1, 2, list.data(), table.data(), c.a, c.b,
                                 tarvik::kRegionTol, answer);
    EXPECT_EQ(answer, c.answer) << c.a << " against " << c.b;
  }
}

}  // namespace

}  // namespace tarvik::test_sections_regions_regions
