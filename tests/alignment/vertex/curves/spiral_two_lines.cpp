// Clothoid pairs between two lines: the lengths, radii and end points the
// routine writes are checked by laying the pair from its start on line 1
// with clothoids integrated from their definition
// (support/clothoid_oracle.hpp): it must arrive on line 2 at the written
// start point there, heading along line 2.
#include "alignment/vertex/curves/spiral_two_lines.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alignment/vertex/figures.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_vertex_curves_spiral_two_lines {

namespace {

constexpr f64 kU = 12345.0;
const f64 kPi = std::acos(-1.0);

struct Lines {
  f64 x1, y1, x2, y2, x3, y3, x4, y4;
};

struct Out {
  f64 l1a = kU, l2a = kU, l1b = kU, l2b = kU, ra = kU, rb = kU;
  f64 e1x = kU, e1y = kU, e2x = kU, e2y = kU, ax = kU, ay = kU, bx = kU, by = kU;
};

i32 two_lines(const Lines& g, f64 K, Out& o) {
  return VTX_SPIRALS_TWO_LINES(g.x1, g.y1, g.x2, g.y2, g.x3, g.y3, g.x4, g.y4, K, o.l1a, o.l2a,
                               o.l1b, o.l2b, o.ra, o.rb, o.e1x, o.e1y, o.e2x, o.e2y, o.ax, o.ay,
                               o.bx, o.by);
}

// Lays the pair from S on line 1 (heading h0 towards V): L1 into the radius
// R, then L2 back to a straight, turning clockwise for turn > 0.
void lay(f64 sx, f64 sy, f64 h0, f64 L1, f64 L2, f64 R, f64 turn, f64& ex, f64& ey, f64& he) {
  f64 ax = sx, ay = sy, ha = h0;
  if (L1 > 0.0) oracle::element_end(turn * 1e20, R, L1, sx, sy, h0, ax, ay, ha);
  ex = ax;
  ey = ay;
  he = ha;
  if (L2 > 0.0) oracle::element_end(turn * R, 1e20, L2, ax, ay, ha, ex, ey, he);
}

// The pair (L1, L2, R) from E on line 1 arrives at (bx, by) heading along
// line 2 towards its point P4, and splits its turn by K.
void expect_pair(const Lines& g, f64 ex0, f64 ey0, f64 L1, f64 L2, f64 R, f64 bx, f64 by, f64 K) {
  const f64 tol = 1e-7 * (1.0 + R);
  EXPECT_NEAR(fig::line_offset(g.x1, g.y1, g.x2, g.y2, ex0, ey0), 0.0, tol);
  EXPECT_NEAR(fig::line_offset(g.x3, g.y3, g.x4, g.y4, bx, by), 0.0, tol);
  const f64 h1 = std::atan2(g.y2 - g.y1, g.x2 - g.x1);
  const f64 h2 = std::atan2(g.y4 - g.y3, g.x4 - g.x3);
  const f64 turn = fig::angle_diff(h2, h1) < 0.0 ? 1.0 : -1.0;
  f64 ex = 0.0, ey = 0.0, he = 0.0;
  lay(ex0, ey0, h1, L1, L2, R, turn, ex, ey, he);
  EXPECT_NEAR(ex, bx, tol);
  EXPECT_NEAR(ey, by, tol);
  EXPECT_NEAR(fig::angle_diff(he, h2), 0.0, 1e-9);
  if (L2 > 0.0 && std::isfinite(K)) {
    EXPECT_NEAR(L1 / L2, K, 1e-9 * K);
  }
}

// Line 1 runs along +x to V = (100, 0), line 2 down through V.
const Lines kRight{0.0, 0.0, 40.0, 0.0, 100.0, 10.0, 100.0, -500.0};

TEST(SpiralTwoLines, TwoPairsBothWays) {
  for (const f64 K : {1.5, 1.0, 0.6}) {
    SCOPED_TRACE(K);
    Out o;
    ASSERT_EQ(two_lines(kRight, K, o), 0);
    // Built back from line 2, the pairs end where they started: P1 and P2.
    EXPECT_NEAR(o.e1x, 0.0, 1e-8);
    EXPECT_NEAR(o.e1y, 0.0, 1e-8);
    EXPECT_NEAR(o.e2x, 40.0, 1e-8);
    EXPECT_NEAR(o.e2y, 0.0, 1e-8);
    expect_pair(kRight, o.e1x, o.e1y, o.l1a, o.l2a, o.ra, o.bx, o.by, K);
    expect_pair(kRight, o.e2x, o.e2y, o.l1b, o.l2b, o.rb, o.ax, o.ay, K);
    // The pair from P1 is the larger: it ends further down line 2.
    EXPECT_LT(o.by, o.ay);
    EXPECT_GT(o.ra, o.rb);
    if (K == 1.0) {
      EXPECT_NEAR(o.l1a, o.l2a, 1e-9);
      EXPECT_NEAR(o.l1b, o.l2b, 1e-9);
    }
  }
}

// The same figure turned, mirrored and moved, with line 1 vertical in one of
// them.
TEST(SpiralTwoLines, MovedFigures) {
  for (const fig::Map& m : fig::maps()) {
    for (const f64 extra : {0.0, kPi / 2}) {
      fig::Map mm = m;
      mm.angle += extra;
      const fig::Point a = mm.pt(kRight.x1, kRight.y1), b = mm.pt(kRight.x2, kRight.y2),
                       c = mm.pt(kRight.x3, kRight.y3), d = mm.pt(kRight.x4, kRight.y4);
      const Lines g{a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y};
      SCOPED_TRACE(m.name + (extra > 0.0 ? " and turned upright" : ""));
      Out o;
      ASSERT_EQ(two_lines(g, 1.7, o), 0);
      EXPECT_NEAR(o.e1x, a.x, 1e-7);
      EXPECT_NEAR(o.e1y, a.y, 1e-7);
      EXPECT_NEAR(o.e2x, b.x, 1e-7);
      EXPECT_NEAR(o.e2y, b.y, 1e-7);
      expect_pair(g, o.e1x, o.e1y, o.l1a, o.l2a, o.ra, o.bx, o.by, 1.7);
      expect_pair(g, o.e2x, o.e2y, o.l1b, o.l2b, o.rb, o.ax, o.ay, 1.7);
    }
  }
}

// P2 beyond V: no second pair. Its stand-in end lies on line 2, so the pass
// back from line 2 runs on line 2 itself and its pair ends at P1; the
// second pair reads 0.01, its end 0.01 from V towards P1.
TEST(SpiralTwoLines, NoSecondPair) {
  const Lines g{0.0, 0.0, 150.0, 0.0, 100.0, 50.0, 100.0, -100.0};
  for (const f64 K : {1.0, 1.3}) {
    SCOPED_TRACE(K);
    Out o;
    ASSERT_EQ(two_lines(g, K, o), 0);
    EXPECT_NEAR(o.e1x, 0.0, 1e-8);
    EXPECT_NEAR(o.e1y, 0.0, 1e-8);
    expect_pair(g, o.e1x, o.e1y, o.l1a, o.l2a, o.ra, o.bx, o.by, K);
    const f64 marker = static_cast<f64>(0.01f);
    EXPECT_EQ(o.l1b, marker);
    EXPECT_EQ(o.l2b, marker);
    EXPECT_EQ(o.rb, marker);
    EXPECT_NEAR(o.e2x, 100.0 - marker, 1e-12);
    EXPECT_NEAR(o.e2y, 0.0, 1e-12);
    // A: the stand-in on line 2, 0.01 below V.
    EXPECT_NEAR(o.ax, 100.0, 1e-12);
    EXPECT_NEAR(o.ay, -marker, 1e-12);
  }
}

// An end on line 2 beyond the segment P3-P4 is replaced by P3 or P4; the
// pairs are then built from there.
TEST(SpiralTwoLines, EndsClippedToTheSegment) {
  Out o;
  ASSERT_EQ(two_lines(kRight, 1.5, o), 0);
  const f64 mid = 0.5 * (o.ay + o.by);  // between the two ends on line 2
  {
    const Lines g{0.0, 0.0, 40.0, 0.0, 100.0, 10.0, 100.0, mid};  // P4 between A and B
    Out p;
    ASSERT_EQ(two_lines(g, 1.5, p), 0);
    EXPECT_EQ(p.bx, 100.0);
    EXPECT_EQ(p.by, mid);
    EXPECT_NEAR(p.ay, o.ay, 1e-9);
    expect_pair(g, p.e1x, p.e1y, p.l1a, p.l2a, p.ra, p.bx, p.by, 1.5);
    EXPECT_GT(p.e1x, 0.0);  // the pair from P4 starts nearer V than P1
    EXPECT_NEAR(p.e2x, 40.0, 1e-8);
  }
  {
    const Lines g{0.0, 0.0, 40.0, 0.0, 100.0, mid, 100.0, -500.0};  // P3 between A and B
    Out p;
    ASSERT_EQ(two_lines(g, 1.5, p), 0);
    EXPECT_EQ(p.ay, mid);
    expect_pair(g, p.e2x, p.e2y, p.l1b, p.l2b, p.rb, p.ax, p.ay, 1.5);
    EXPECT_LT(p.e2x, 40.0);
    EXPECT_NEAR(p.e1x, 0.0, 1e-8);
  }
  {
    // The segment lies wholly beyond both ends: 2, with A and B written.
    const Lines g{0.0, 0.0, 40.0, 0.0, 100.0, -900.0, 100.0, -1000.0};
    Out p;
    EXPECT_EQ(two_lines(g, 1.5, p), 2);
    EXPECT_NEAR(p.by, o.by, 1e-9);
    EXPECT_NEAR(p.ay, o.ay, 1e-9);
    EXPECT_EQ(p.l1a, kU);
    EXPECT_EQ(p.e1x, kU);
  }
}

TEST(SpiralTwoLines, Codes) {
  // A deflection of 120 degrees: K = 3 asks for 90 degrees on line 1 (the
  // pair's 5, answered 1), K = 1/3 on line 2 (4).
  const f64 h = -2.0 * kPi / 3.0;
  const Lines g{0.0, 0.0, 40.0, 0.0, 100.0, 0.0, 100.0 + 300.0 * std::cos(h), 300.0 * std::sin(h)};
  Out o;
  EXPECT_EQ(two_lines(g, 3.0, o), 1);
  EXPECT_EQ(two_lines(g, 1.0 / 3.0, o), 4);
  EXPECT_EQ(o.ax, kU);
  ASSERT_EQ(two_lines(g, 2.0, o), 0);
  expect_pair(g, o.e1x, o.e1y, o.l1a, o.l2a, o.ra, o.bx, o.by, 2.0);
  // Parallel lines, the same line, K not a ratio.
  Out p;
  EXPECT_EQ(two_lines({0, 0, 40, 0, 0, 10, 50, 10}, 1.2, p), 1);
  EXPECT_EQ(two_lines({0, 0, 40, 0, 60, 0, 90, 0}, 1.2, p), 1);
  EXPECT_EQ(two_lines(kRight, -1.0, p), 1);
  EXPECT_EQ(two_lines(kRight, std::numeric_limits<f64>::quiet_NaN(), p), 1);
  EXPECT_EQ(p.ax, kU);
  EXPECT_EQ(p.l1a, kU);
}

// K = 0 puts the whole turn into the clothoid on line 2: from line 1 the
// pair is a point element at its start, from line 2 (1/K infinite) the
// same single clothoid.
TEST(SpiralTwoLines, OneClothoid) {
  const f64 h = -kPi / 3.0;  // a deflection of 60 degrees
  const Lines g{0.0, 0.0, 40.0, 0.0, 100.0, 0.0, 100.0 + 400.0 * std::cos(h), 400.0 * std::sin(h)};
  Out o;
  ASSERT_EQ(two_lines(g, 0.0, o), 0);
  EXPECT_EQ(o.l1a, 0.0);
  EXPECT_GT(o.l2a, 0.0);
  EXPECT_NEAR(o.l2a, 2.0 * (kPi / 3.0) * o.ra, 1e-9);
  EXPECT_NEAR(o.e1x, 0.0, 1e-8);
  expect_pair(g, o.e1x, o.e1y, o.l1a, o.l2a, o.ra, o.bx, o.by, 0.0);
}

}  // namespace

}  // namespace tarvik::test_alignment_vertex_curves_spiral_two_lines
