// Splitting triangles and edges at a new vertex, the swap test, edge swaps
// and Delaunay legalisation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "support/tin.hpp"
#include "tin/construct/insert.hpp"
#include "tin/construct/swap_test.hpp"
#include "tin/query/links.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_construct_insert {

using support::grid3;
using support::kGrid3Nb;
using support::Tin;

namespace {

using V = std::vector<i32>;

// The 3 x 3 grid (side 10) with its links and room for `extra` more triangles.
Tin linked_grid3(i32 extra) {
  Tin g = grid3();
  g.nb = kGrid3Nb;
  g.reserve_tris(extra);
  return g;
}

i32 swap_test(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4) {
  i32 s = -1;
  TIN_SWAP_TEST(x1, y1, x2, y2, x3, y3, x4, y4, s);
  return s;
}

// Swap test of a convex quadrilateral q0..q3 (clockwise) for its diagonal
// q0-q2 (d = 0) or q1-q3 (d = 1): t = (q[d+1], q[d+2], q[d]) and the apex of
// its neighbour is q[d+3].
i32 quad_swap(const f64 (&q)[4][2], int d) {
  const f64* p1 = q[(d + 1) % 4];
  const f64* p2 = q[(d + 2) % 4];
  const f64* p3 = q[d];
  const f64* p4 = q[(d + 3) % 4];
  return swap_test(p1[0], p1[1], p2[0], p2[1], p3[0], p3[1], p4[0], p4[1]);
}

// A diamond 1 (0,1), 2 (3,0), 3 (0,-1), 4 (-3,0) split along its long
// diagonal 2-4 into T1 (3,4,2) and T2 (1,2,4), with one outer triangle on each
// side: T3 (5,2,1), T4 (6,3,2), T5 (7,4,3), T6 (8,1,4).
Tin diamond() {
  Tin g;
  const f64 xy[8][2] = {{0, 1}, {3, 0}, {0, -1}, {-3, 0}, {3, 3}, {3, -3}, {-3, -3}, {-3, 3}};
  for (const auto& p : xy) g.add_point(p[0], p[1]);
  g.add_tri(3, 4, 2);
  g.add_tri(1, 2, 4);
  g.add_tri(5, 2, 1);
  g.add_tri(6, 3, 2);
  g.add_tri(7, 4, 3);
  g.add_tri(8, 1, 4);
  g.nb = {2, 4, 5, 1, 6, 3, 2, 0, 0, 1, 0, 0, 1, 0, 0, 2, 0, 0};
  return g;
}


// The quadrilateral a (0, 0), c (2, 0), d (1, -2), e (1, 2) as (e, c, a) and
// (d, a, c), split at p = (1, py) as if p lay inside (e, c, a).
Tin split_quad_at(f64 py, f64 dx, f64 dy) {
  Tin g;
  g.add_point(0.0, 0.0);  // 1 a
  g.add_point(2.0, 0.0);  // 2 c
  g.add_point(dx, dy);    // 3 d
  g.add_point(1.0, 2.0);  // 4 e
  g.add_point(1.0, py);   // 5 p
  g.add_tri(4, 2, 1);
  g.add_tri(3, 1, 2);
  g.link();
  g.reserve_tris(2);
  i32 nt = g.nt, tri[3];
  TIN_SPLIT_TRIANGLE(g.t.data(), nt, g.nb.data(), 1, 5, g.capacity(), tri);
  g.nt = nt;
  return g;
}

i32 settle(Tin& g, i32 t = 1, i32 p = 5) {
  return detail::settle_around_point(t, p, g.t.data(), g.nb.data(), g.pt.data(), Tin::LD, Tin::IX,
                                     Tin::IY);
}

i32 exact_sign(const Tin& g, i32 k) {
  const i32 a = g.T(1, k), b = g.T(2, k), c = g.T(3, k);
  return detail::area2_exact_sign(g.x(a), g.y(a), g.x(b), g.y(b), g.x(c), g.y(c));
}

// After a mend around p (from t): every triangle exactly clockwise, their
// areas summing to area, the links valid, and nothing left to mend (a
// second call changes nothing).
void expect_mended(Tin& g, f64 area, i32 t = 1, i32 p = 5) {
  f64 sum = 0.0;
  for (i32 k = 1; k <= g.nt; ++k) {
    EXPECT_EQ(exact_sign(g, k), -1) << "triangle " << k;
    sum -= support::area2(g, k) / 2.0;
  }
  EXPECT_DOUBLE_EQ(sum, area);
  support::expect_valid_tin(g);
  const Tin after = g;
  EXPECT_EQ(settle(g, t, p), 0);
  EXPECT_EQ(g.t, after.t);
  EXPECT_EQ(g.nb, after.nb);
}

}  // namespace

TEST(SwapTest, CircleConvexityAndAngles) {
  // Four points on one circle: no swap for either diagonal.
  const f64 square[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const f64 circle5[4][2] = {{-3, 4}, {3, 4}, {5, 0}, {-4, -3}};
  for (int d = 0; d < 2; ++d) {
    EXPECT_EQ(quad_swap(square, d), 0) << d;
    EXPECT_EQ(quad_swap(circle5, d), 0) << d;
  }
  // A flat diamond: the long diagonal (opposite angles of about 143 degrees)
  // is swapped, the short one kept.
  const f64 diamond[4][2] = {{0, 1}, {3, 0}, {0, -1}, {-3, 0}};
  EXPECT_EQ(quad_swap(diamond, 1), 1);
  EXPECT_EQ(quad_swap(diamond, 0), 0);
  // Non-convex: P4 lies beyond the line P1-P2. Its angle over P1-P2 (about
  // 144 degrees) far exceeds that of P3 (about 6), yet nothing is swapped.
  EXPECT_EQ(swap_test(0, 0, 10, 1, 20, 0, 9, 1.5), 0);
  // P4 on the line P1-P2: the new triangle would be flat.
  EXPECT_EQ(swap_test(0, 0, 10, 1, 20, 0, 5, 0.5), 0);
}

TEST(SwapTest, JoinedAnswerIsTheTestsOwn) {
  // The insertion's hot loop computes every part of the test and joins
  // them without a branch; its answer must be swap_test's in every case.
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  struct Case {
    f64 p[8];  // P1, P2, P3, P4 as x, y pairs
    i32 swap;
  };
  const Case cases[] = {
      // On one circle (the unit square): no swap.
      {{1, 1, 1, 0, 0, 1, 0, 0}, 0},
      // The flat diamond of CircleConvexityAndAngles: long diagonal
      // swapped, short one kept; the same at national-grid coordinates.
      {{0, -1, -3, 0, 3, 0, 0, 1}, 1},
      {{3, 0, 0, -1, 0, 1, -3, 0}, 0},
      {{5e5, 5e6 - 1, 5e5 - 3, 5e6, 5e5 + 3, 5e6, 5e5, 5e6 + 1}, 1},
      {{5e5 + 3, 5e6, 5e5, 5e6 - 1, 5e5, 5e6 + 1, 5e5 - 3, 5e6}, 0},
      // P4 beyond the line P1-P2 (angle at P4 about 144 degrees against 6
      // at P3: the cosines alone would swap), and P4 on that line.
      {{0, 0, 10, 1, 20, 0, 9, 1.5}, 0},
      {{0, 0, 10, 1, 20, 0, 5, 0.5}, 0},
      // P4 beyond the line P1-P3: (P1, P4, P3) would turn anticlockwise,
      // though the angle at P4 over P1-P2 (about 110 degrees) exceeds the
      // right angle at P3.
      {{0, 0, 10, 0, 5, -5, 0.5, -1}, 0},
      // Not numbers: no swap.
      {{0, -1, -3, 0, 3, 0, nan, 1}, 0},
      {{nan, -1, -3, 0, 3, 0, 0, 1}, 0},
      {{0, -1, -3, 0, 3, 0, inf, 1}, 0},
      {{0, -1, -3, 0, 3, 0, 0, inf}, 0},
  };
  for (const Case& c : cases) {
    const f64* p = c.p;
    EXPECT_EQ(swap_test(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), c.swap) << p[6];
    EXPECT_EQ(detail::swap_test_joined(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), c.swap)
        << p[0] << " " << p[6] << " " << p[7];
    EXPECT_EQ(detail::swap_test_paired(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), c.swap)
        << p[0] << " " << p[6] << " " << p[7];
  }
  // Random quadrilaterals against the plain test: P4 anywhere (many not
  // convex), and P4 within a few rounding steps of the circle through P1,
  // P2, P3 (the close calls), at the origin and at national-grid
  // coordinates.
  std::mt19937_64 gen(46);
  std::uniform_real_distribution<f64> u(-1.0, 1.0);
  i32 swaps = 0;
  i32 total = 0;
  for (const f64 ox : {0.0, 5e5})
    for (i32 k = 0; k < 20000; ++k) {
      const f64 oy = ox * 10;
      f64 p[8];
      for (f64& v : p) v = u(gen);
      if (k % 2 == 1) {
        // On the circumcircle of P1, P2, P3, moved by a few ulps.
        const f64 ax = p[0], ay = p[1], bx = p[2], by = p[3], cx = p[4], cy = p[5];
        const f64 d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
        if (std::fabs(d) < 1e-3) continue;
        const f64 ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) +
                        (cx * cx + cy * cy) * (ay - by)) /
                       d;
        const f64 uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) +
                        (cx * cx + cy * cy) * (bx - ax)) /
                       d;
        const f64 rad = std::hypot(ax - ux, ay - uy) * (1 + (k % 7 - 3) * 1e-15);
        const f64 a = u(gen) * 3.14159;
        p[6] = ux + rad * std::cos(a);
        p[7] = uy + rad * std::sin(a);
      }
      for (i32 i = 0; i < 8; i += 2) {
        p[i] += ox;
        p[i + 1] += oy;
      }
      const i32 plain = swap_test(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
      ASSERT_EQ(detail::swap_test_joined(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), plain)
          << k << " " << ox;
      ASSERT_EQ(detail::swap_test_paired(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), plain)
          << k << " " << ox;
      swaps += plain;
      ++total;
    }
  // Both answers are well represented.
  EXPECT_GT(swaps, total / 10);
  EXPECT_LT(swaps, total - total / 10);
  // P4 on the line P1-P3 beyond P3 as the rounding puts it (P3 and P4 at
  // steps of 0.0001 or 0.1 from P1), P2 anywhere: the areas are then
  // negative only within rounding now and then, and the joined test must
  // hand those to the plain one. Some swaps the rounded areas would make
  // are refused.
  i32 refused = 0;
  for (const f64 ox : {0.0, 5e5})
    for (i32 k = 0; k < 20000; ++k) {
      const f64 oy = ox * 10;
      const f64 step = k % 2 == 0 ? 0.0001 : 0.1;
      const f64 dx = step * static_cast<f64>(1 + k % 5), dy = -step * static_cast<f64>(k % 3);
      const f64 x1 = ox + u(gen), y1 = oy + u(gen);
      const f64 x3 = x1 + dx, y3 = y1 + dy, x4 = x1 + 2 * dx, y4 = y1 + 2 * dy;
      const f64 x2 = x1 + 1e3 * u(gen), y2 = y1 + 1e3 * u(gen);
      const i32 plain = swap_test(x1, y1, x2, y2, x3, y3, x4, y4);
      ASSERT_EQ(detail::swap_test_joined(x1, y1, x2, y2, x3, y3, x4, y4), plain) << k << " " << ox;
      ASSERT_EQ(detail::swap_test_paired(x1, y1, x2, y2, x3, y3, x4, y4), plain) << k << " " << ox;
      f64 cos3 = 0.0, cos4 = 0.0;
      detail::swap_cosines(x1, y1, x2, y2, x3, y3, x4, y4, cos3, cos4);
      const i32 rounded = detail::swap_decision(detail::area2(x1, y1, x2, y2, x4, y4),
                                                detail::area2(x1, y1, x4, y4, x3, y3), cos3, cos4);
      ASSERT_LE(plain, rounded);  // only ever refuses
      refused += rounded - plain;
      // Where a negative area lies beyond the rounding bound, its exact sign
      // is negative too: the bound is wide enough.
      const f64 tri[2][6] = {{x1, y1, x2, y2, x4, y4}, {x1, y1, x4, y4, x3, y3}};
      for (const auto& t : tri) {
        const f64 s = detail::area2(t[0], t[1], t[2], t[3], t[4], t[5]);
        if (s < 0.0 && !detail::area2_near_zero(s, t[0], t[1], t[2], t[3], t[4], t[5])) {
          ASSERT_EQ(detail::area2_exact_sign(t[0], t[1], t[2], t[3], t[4], t[5]), -1) << k;
        }
      }
    }
  EXPECT_GT(refused, 0);
}

TEST(SwapTest, PairedAnswerIsTheJoinedOne) {
  // The packed legalisation works the twin parts of the test side by side
  // in two lanes; its answer must be the joined test's for any doubles:
  // coordinates made of random bits (NaN, infinities, subnormals and huge
  // values among them), small integers (cocircular and collinear sets by
  // the thousand), and random coordinates over 400 binary orders of size
  // with zeros, infinities and NaN mixed in.
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  const f64 specials[] = {nan, inf, -inf, 0.0, -0.0, 4.9e-324, 1e300, -1e300, 1e-160};
  std::mt19937_64 gen(4623);
  std::uniform_real_distribution<f64> u(-1.0, 1.0);
  i32 swaps[3] = {0, 0, 0};
  for (i32 k = 0; k < 400000; ++k) {
    const i32 kind = k % 3;
    f64 p[8];
    for (f64& v : p) {
      if (kind == 0) {
        const std::uint64_t bits = gen();
        std::memcpy(&v, &bits, sizeof v);
      } else if (kind == 1) {
        v = static_cast<f64>(gen() % 5);
      } else {
        const std::uint64_t pick = gen() % 24;
        v = pick < 9 ? specials[pick] : std::ldexp(u(gen), static_cast<i32>(gen() % 400) - 200);
      }
    }
    const i32 joined = detail::swap_test_joined(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    ASSERT_EQ(detail::swap_test_paired(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), joined)
        << k;
    swaps[kind] += joined;
  }
  // Swaps and refusals both occur in every kind of input.
  for (const i32 s : swaps) {
    EXPECT_GT(s, 20);
    EXPECT_LT(s, 400000 / 3 - 20);
  }
  // Convex quadrilaterals on one circle (P1, P2, P4, P3 clockwise round
  // it, both new triangles clockwise), P4 then moved by up to four steps:
  // the cosines at P3 and P4 equal within a few units, where a rounding
  // of the paired form that differs from the scalar one shows. Circles of
  // radius 2^-20 to 2^20 about the origin and about a national-grid point.
  std::uniform_real_distribution<f64> angle(0.0, 6.283185307179586);
  i32 close = 0, swapped = 0;
  for (i32 k = 0; k < 200000; ++k) {
    const f64 cx = k % 2 == 0 ? 0.0 : 5e5, cy = k % 2 == 0 ? 0.0 : 5e6;
    const f64 rad = std::ldexp(0.5 + 0.5 * (u(gen) + 1.0), static_cast<i32>(gen() % 41) - 20);
    f64 a[4];
    for (f64& t : a) t = angle(gen);
    std::sort(a, a + 4);  // anticlockwise order; read back as P1, P2, P4, P3 clockwise
    const f64 order[4] = {a[3], a[2], a[0], a[1]};
    f64 p[8];
    for (i32 i = 0; i < 4; ++i) {
      p[2 * i] = cx + rad * std::cos(order[i]);
      p[2 * i + 1] = cy + rad * std::sin(order[i]);
    }
    const i32 steps = static_cast<i32>(gen() % 9) - 4;
    for (i32 i = 0; i < std::abs(steps); ++i)
      p[6 + (i & 1)] = std::nextafter(p[6 + (i & 1)], steps > 0 ? inf : -inf);
    f64 cos3 = 0.0, cos4 = 0.0;
    detail::swap_cosines(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], cos3, cos4);
    close += std::fabs(cos3 - cos4) <= 8 * std::numeric_limits<f64>::epsilon() * std::fabs(cos3);
    const i32 joined = detail::swap_test_joined(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    ASSERT_EQ(detail::swap_test_paired(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), joined)
        << k;
    swapped += joined;
  }
  // Close calls by the tens of thousands, decided both ways.
  EXPECT_GT(close, 200000 / 4);
  EXPECT_GT(swapped, 200000 / 10);
  EXPECT_LT(swapped, 200000 - 200000 / 10);
}

// The exact sign of the area form against hand values: the sign of
// xa yb - xb ya + xb yc - xc yb + xc ya - xa yc, negative for a clockwise
// triple; 2 where coordinates are not finite or out of the exact range.
TEST(SwapTest, ExactSignOfTheAreaForm) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  const f64 g = 0x1p-30;  // the spacing of doubles at 5e6
  struct Case {
    f64 p[6];
    i32 sign;
  };
  const Case cases[] = {
      {{0, 0, 0, 1, 1, 0}, -1},                            // clockwise
      {{0, 0, 1, 0, 0, 1}, 1},                             // anticlockwise
      {{0, -0.5, 0.00032, -0.5, 0.0001, -0.5}, 0},         // one y: one line
      {{5e5, 5e6, 5e5 + 1, 5e6 + 1, 5e5 + 2, 5e6 + 2}, 0},  // whole numbers on y = x + c
      {{5e5, 5e6, 5e5 + 1, 5e6 + 1, 5e5 + 2, 5e6 + 2 + g}, 1},   // c one step above the line
      {{5e5, 5e6, 5e5 + 1, 5e6 + 1, 5e5 + 2, 5e6 + 2 - g}, -1},  // one step below
      {{0, 0, 0x1p-300, 0, 0, 0x1p-300}, 1},               // tiny, still exact
      {{0, 0, 0x1p-300, 0x1p-300, 0x1p-299, 0x1p-299}, 0},
      {{0, 0, 0, 1, nan, 0}, 2},
      {{0, 0, 0, 1, inf, 0}, 2},
      {{0, 0, 0, 1, 0x1p500, 0}, 2},
      {{0, 0, 0, 1, 0x1p-450, 0}, 2},
  };
  for (const Case& c : cases) {
    const f64* p = c.p;
    EXPECT_EQ(detail::area2_exact_sign(p[0], p[1], p[2], p[3], p[4], p[5]), c.sign)
        << p[2] << " " << p[4] << " " << p[5];
  }
  // The rounded form puts the points of one line a little below zero, as
  // if clockwise (it is -1.36e-20); the exact sign takes that back.
  const f64 s = detail::area2(0, -0.5, 0.00032, -0.5, 0.0001, -0.5);
  EXPECT_LT(s, 0.0);
  EXPECT_FALSE(detail::area2_clockwise(s, 0, -0.5, 0.00032, -0.5, 0.0001, -0.5));
  EXPECT_TRUE(detail::area2_clockwise(-1.0, 0, 0, 0, 1, 1, 0));
  EXPECT_FALSE(detail::area2_clockwise(1.0, 0, 0, 1, 0, 0, 1));
  EXPECT_TRUE(detail::area2_clockwise(nan, 0, 0, 0, 1, nan, 0));  // as !(s >= 0)
}

// A quadrilateral met by the triangulation of points on one line: P4, P3
// and P1 lie on one line (P1 - P4 = 2 (P3 - P4), each difference exact as
// its operands lie within a factor two of each other or one is zero), P2 is
// far off. The rounded form calls (P1, P4, P3) clockwise and the angles ask
// for the swap, which would leave a triangle of no area: no swap, in the
// plain test and in the joined one.
TEST(SwapTest, NoSwapToATriangleOfPointsOnOneLine) {
  const f64 x1 = 0.0041999999999999997, y1 = -0.50140000000000007;
  const f64 x2 = -3179349.5549759995, y2 = -4381940.8941776827;
  const f64 x3 = 0.0020999999999999999, y3 = -0.50070000000000003;
  const f64 x4 = 0.0, y4 = -0.5;
  ASSERT_EQ(x1 - x4, 2 * (x3 - x4));
  ASSERT_EQ(y1 - y4, 2 * (y3 - y4));
  const f64 s124 = detail::area2(x1, y1, x2, y2, x4, y4);
  const f64 s143 = detail::area2(x1, y1, x4, y4, x3, y3);
  ASSERT_LT(s124, 0.0);
  ASSERT_LT(s143, 0.0);  // a flat triangle the rounded form passes
  f64 cos3 = 0.0, cos4 = 0.0;
  detail::swap_cosines(x1, y1, x2, y2, x3, y3, x4, y4, cos3, cos4);
  ASSERT_EQ(detail::swap_decision(s124, s143, cos3, cos4), 1);  // the rounded answer
  EXPECT_EQ(swap_test(x1, y1, x2, y2, x3, y3, x4, y4), 0);
  EXPECT_EQ(detail::swap_test_joined(x1, y1, x2, y2, x3, y3, x4, y4), 0);
}

TEST(SwapIfNeeded, SwapsOnceAndRelinks) {
  Tin g = diamond();
  i32 r = -9;
  TIN_SWAP_IF_NEEDED(1, 2, g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nb.data(), r);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(g.tri(1), (V{3, 1, 2}));
  EXPECT_EQ(g.tri(2), (V{1, 3, 4}));
  EXPECT_EQ(g.nb, (V{3, 4, 2, 5, 6, 1, 1, 0, 0, 1, 0, 0, 2, 0, 0, 2, 0, 0}));
  EXPECT_TRUE(support::valid_tin(g));

  // The short diagonal stays, from either side.
  TIN_SWAP_IF_NEEDED(1, 2, g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nb.data(), r);
  EXPECT_EQ(r, 0);
  TIN_SWAP_IF_NEEDED(2, 1, g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nb.data(), r);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g.tri(1), (V{3, 1, 2}));

  // Triangles that are not linked both ways.
  TIN_SWAP_IF_NEEDED(3, 4, g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nb.data(), r);
  EXPECT_EQ(r, -1);
  g.NB(3, 2) = 0;  // T2 no longer names T1
  TIN_SWAP_IF_NEEDED(1, 2, g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nb.data(), r);
  EXPECT_EQ(r, -1);
}

TEST(SwapIfNeeded, MarkedVerticesMoveWithTheSwap) {
  Tin g = diamond();
  g.T(1, 1) = -3;  // the apexes of both triangles carry a mark
  g.T(1, 2) = -1;
  i32 r = -9;
  TIN_SWAP_IF_NEEDED_B(1, 2, g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nb.data(), r);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(g.tri(1), (V{-3, -1, 2}));
  EXPECT_EQ(g.tri(2), (V{-1, -3, 4}));
  EXPECT_EQ(g.nb, (V{3, 4, 2, 5, 6, 1, 1, 0, 0, 1, 0, 0, 2, 0, 0, 2, 0, 0}));
}

TEST(SplitTriangle, ThreePiecesAndOverflow) {
  // T4 (2,5,6) = (10,0), (10,10), (20,10) split at point 10 = (15, 7).
  Tin g = linked_grid3(2);
  const i32 p = g.add_point(15, 7);
  i32 nt = g.nt;
  V tri(3, 0);
  TIN_SPLIT_TRIANGLE(g.t.data(), nt, g.nb.data(), 4, p, 10, tri.data());
  EXPECT_EQ(nt, 10);
  EXPECT_EQ(tri, (V{4, 9, 10}));
  g.nt = nt;
  EXPECT_EQ(g.tri(4), (V{10, 5, 6}));
  EXPECT_EQ(g.tri(9), (V{2, 10, 6}));
  EXPECT_EQ(g.tri(10), (V{2, 5, 10}));
  EXPECT_EQ(g.nb, (V{10, 0, 2, 5, 1, 0, 0, 0, 9, 7, 9, 10, 8, 2, 6,
                     0,  5, 0, 0, 4, 8, 0, 7, 5, 4, 3, 10, 4, 9, 1}));
  EXPECT_TRUE(support::valid_tin(g));

  // One slot short: NT = -1 and nothing else is written.
  g = linked_grid3(2);
  g.add_point(15, 7);
  const Tin before = g;
  nt = g.nt;
  TIN_SPLIT_TRIANGLE(g.t.data(), nt, g.nb.data(), 4, p, 9, tri.data());
  EXPECT_EQ(nt, -1);
  EXPECT_EQ(tri, (V{4, 9, 10}));
  EXPECT_EQ(g.t, before.t);
  EXPECT_EQ(g.nb, before.nb);
}

TEST(SplitEdge, InteriorHullBrokenAndOverflow) {
  // Interior edge 5-2 (edge 1 of T1, shared with T4) split at 10 = (10, 5).
  Tin g = linked_grid3(2);
  i32 p = g.add_point(10, 5);
  i32 nt = g.nt;
  V list(4, 0);
  i32 count = 0;
  TIN_SPLIT_EDGE(1, 1, p, g.t.data(), g.nb.data(), nt, 10, list.data(), count);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(list, (V{1, 9, 10, 4}));
  EXPECT_EQ(nt, 10);
  g.nt = nt;
  EXPECT_EQ(g.tri(1), (V{1, 5, 10}));
  EXPECT_EQ(g.tri(4), (V{10, 5, 6}));
  EXPECT_EQ(g.tri(9), (V{1, 10, 2}));
  EXPECT_EQ(g.tri(10), (V{10, 6, 2}));
  EXPECT_EQ(g.nb, (V{4, 9, 2, 5, 1, 0, 0, 0, 10, 7,  10, 1, 8, 2, 6,
                     0, 5, 0, 0, 4, 8, 0, 7, 5,  10, 0,  1, 3, 9, 4}));
  EXPECT_TRUE(support::valid_tin(g));

  // Hull edge 2-1 (edge 2 of T1) split at 10 = (5, 0): one new triangle.
  g = linked_grid3(1);
  p = g.add_point(5, 0);
  nt = g.nt;
  TIN_SPLIT_EDGE(1, 2, p, g.t.data(), g.nb.data(), nt, 9, list.data(), count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(list[1], 9);
  EXPECT_EQ(nt, 9);
  g.nt = nt;
  EXPECT_EQ(g.tri(1), (V{10, 5, 2}));
  EXPECT_EQ(g.tri(9), (V{5, 10, 1}));
  EXPECT_EQ(g.nbr(1), (V{4, 0, 9}));
  EXPECT_EQ(g.nbr(2), (V{5, 9, 0}));
  EXPECT_EQ(g.nbr(9), (V{0, 2, 1}));
  EXPECT_TRUE(support::valid_tin(g));

  // Links that do not answer back, around t or around the triangle across:
  // nothing changes and only t is listed.
  for (const auto& breaker : {std::pair<i32, i32>{2, 2}, std::pair<i32, i32>{7, 2}}) {
    g = linked_grid3(2);
    g.NB(breaker.second, breaker.first) = 0;  // T2 forgets T1, or T7 forgets T4
    const Tin before = g;
    nt = g.nt;
    TIN_SPLIT_EDGE(1, 1, 10, g.t.data(), g.nb.data(), nt, 10, list.data(), count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(nt, 8);
    EXPECT_EQ(g.t, before.t);
    EXPECT_EQ(g.nb, before.nb);
  }

  // Too little room: NT = -1 and the tables stay as they were.
  struct Overflow {
    i32 k, ntmax, count;
  };
  for (const Overflow& o : {Overflow{1, 9, 3}, Overflow{1, 8, 2}, Overflow{2, 8, 2}}) {
    g = linked_grid3(2);
    const Tin before = g;
    nt = g.nt;
    TIN_SPLIT_EDGE(1, o.k, 10, g.t.data(), g.nb.data(), nt, o.ntmax, list.data(), count);
    EXPECT_EQ(nt, -1) << o.k << " " << o.ntmax;
    EXPECT_EQ(count, o.count) << o.k << " " << o.ntmax;
    EXPECT_EQ(g.t, before.t);
    EXPECT_EQ(g.nb, before.nb);
  }
}

namespace {

// A fan of thin triangles: points q_i = (i, 0), i = 0..n, are points 1..n+1,
// the apex A = (ax, h) is point n+2, triangles (A, q_{i+1}, q_i). It is
// Delaunay. A new point just below A lies inside the circumcircle of every fan
// triangle, so its legalisation must swap every spoke A-q_i but the two on
// the hull.
Tin fan(i32 n, f64 ax, f64 h) {
  Tin g;
  for (i32 i = 0; i <= n; ++i) g.add_point(i, 0);
  const i32 a = g.add_point(ax, h);
  for (i32 i = 1; i <= n; ++i) g.add_tri(a, i + 1, i);
  g.reserve_tris(2);
  TIN_BUILD_NEIGHBOURS(g.t.data(), g.nt, g.nb.data());
  return g;
}

// Inserts p (inside some triangle) with a split and three legalisations.
V insert_inside(Tin& g, i32 p) {
  i32 t = 0;
  for (i32 k = 1; k <= g.nt && t == 0; ++k)
    if (TIN_POINT_IN_TRI(g.x(g.T(1, k)), g.y(g.T(1, k)), g.x(g.T(2, k)), g.y(g.T(2, k)),
                         g.x(g.T(3, k)), g.y(g.T(3, k)), g.x(p), g.y(p), 1e-6) == 7)
      t = k;
  EXPECT_NE(t, 0);
  V tri(3, 0);
  TIN_SPLIT_TRIANGLE(g.t.data(), g.nt, g.nb.data(), t, p, g.capacity(), tri.data());
  V flags;
  for (i32 k : tri) {
    i32 flag = -1;
    TIN_LEGALISE(k, p, g.t.data(), g.nb.data(), g.pt.data(), Tin::LD, Tin::IX, Tin::IY, flag);
    flags.push_back(flag);
  }
  return flags;
}

}  // namespace

TEST(Legalise, RestoresDelaunay) {
  Tin g = fan(20, 10, 100);
  ASSERT_FALSE(support::has_illegal_edge(g));
  const i32 p = g.add_point(10.25, 90);
  EXPECT_EQ(insert_inside(g, p), (V{0, 0, 0}));
  EXPECT_TRUE(support::valid_tin(g));
  EXPECT_FALSE(support::has_illegal_edge(g));
  // Every inner spoke went over to p: the apex keeps only its two hull triangles.
  V list(30);
  i32 count = 0;
  TIN_TRIS_OF_VERTEX(g.t.data(), g.nt, 22, list.data(), count, 30);
  EXPECT_EQ(count, 2);
}

TEST(Legalise, QueueLimitLeavesAValidTin) {
  // 144 spokes to the right of the new point need swapping: more than one
  // queue holds. The TIN stays valid but is not fully Delaunay.
  Tin g = fan(150, 5, 1000);
  const i32 p = g.add_point(5.005, 990);
  EXPECT_EQ(insert_inside(g, p), (V{0, 0, 2}));
  EXPECT_TRUE(support::valid_tin(g));
  EXPECT_TRUE(support::has_illegal_edge(g));
}

TEST(Legalise, Failures) {
  // A start triangle that does not hold the vertex.
  Tin g = linked_grid3(0);
  i32 flag = -1;
  TIN_LEGALISE(1, 9, g.t.data(), g.nb.data(), g.pt.data(), Tin::LD, Tin::IX, Tin::IY, flag);
  EXPECT_EQ(flag, 1);

  // A neighbour that does not name the triangle back is queued again and
  // again until the queue is full; no table changes.
  g.NB(3, 4) = 0;  // T4 forgets T1, which still names T4 across from vertex 1
  const Tin before = g;
  TIN_LEGALISE(1, 1, g.t.data(), g.nb.data(), g.pt.data(), Tin::LD, Tin::IX, Tin::IY, flag);
  EXPECT_EQ(flag, 2);
  EXPECT_EQ(g.t, before.t);
  EXPECT_EQ(g.nb, before.nb);
}

TEST(SettleAroundPoint, TurnedPieceBecomesTwoClockwiseTriangles) {
  // p a little below a-c (and exactly on it): the piece (p, c, a) is turned
  // (flat); the pair with (d, a, c) becomes (p, d, a) and (d, p, c), and the
  // four triangles tile the quadrilateral (area 4).
  for (const f64 py : {-1.0 / 1024.0, 0.0}) {
    Tin g = split_quad_at(py, 1.0, -2.0);
    EXPECT_NE(exact_sign(g, 1), -1);  // the piece (p, c, a)
    EXPECT_EQ(settle(g), 1);
    ASSERT_EQ(g.nt, 4);
    expect_mended(g, 4.0);
  }
}

TEST(SettleAroundPoint, PointBeyondTheTriangleAcrossIsFlippedOutward) {
  // a (0, 0), c (2, 0), e (1, 2) above, d (-1, -1/8) and f (1, -3) below;
  // (e, c, a), (d, a, c) and (f, c, d) tile area 2 + 1/8 + 71/16 = 105/16.
  // p (15/8, -1/64) lies inside (f, c, d): below a-c and below d-c. The
  // split of (e, c, a) at p leaves (p, c, a) turned, and its flip with
  // (d, a, c) would leave (p, d, c) turned as well; a second flip, with
  // (f, c, d), gives a star of five clockwise triangles.
  Tin g;
  g.add_point(0.0, 0.0);                 // 1 a
  g.add_point(2.0, 0.0);                 // 2 c
  g.add_point(-1.0, -0.125);             // 3 d
  g.add_point(1.0, 2.0);                 // 4 e
  g.add_point(15.0 / 8.0, -1.0 / 64.0);  // 5 p
  g.add_point(1.0, -3.0);                // 6 f
  g.add_tri(4, 2, 1);
  g.add_tri(3, 1, 2);
  g.add_tri(6, 3, 2);
  g.link();
  g.reserve_tris(2);
  i32 nt = g.nt, tri[3];
  TIN_SPLIT_TRIANGLE(g.t.data(), nt, g.nb.data(), 1, 5, g.capacity(), tri);
  g.nt = nt;
  ASSERT_EQ(g.nt, 5);
  i32 bad = 0;
  for (i32 k = 1; k <= g.nt; ++k) bad += exact_sign(g, k) != -1;
  EXPECT_EQ(bad, 1);
  EXPECT_EQ(settle(g), 1);
  ASSERT_EQ(g.nt, 5);
  i32 holds_p = 0;
  for (i32 k = 1; k <= g.nt; ++k) holds_p += g.T(1, k) == 5 || g.T(2, k) == 5 || g.T(3, k) == 5;
  EXPECT_EQ(holds_p, 5);
  expect_mended(g, 105.0 / 16.0);
}

TEST(SettleAroundPoint, FlatPieceWithAnotherPointInTheMiddleSplitsTheTriangleBeyond) {
  // a (0, 0), c (1, 0), p (2, 0) on one line, e (1, 1) above, x (1, -1)
  // below: (a, c, p) is flat with c in its middle, (a, p, x) lies across
  // its long edge. The flip of a-p splits (a, p, x) at c; the four
  // triangles tile the square of diagonals 2 (area 2). A flip of a-c
  // instead (with (a, e, c)) would turn (p, e, c).
  Tin g;
  g.add_point(0.0, 0.0);   // 1 a
  g.add_point(1.0, 0.0);   // 2 c
  g.add_point(2.0, 0.0);   // 3 p
  g.add_point(1.0, 1.0);   // 4 e
  g.add_point(1.0, -1.0);  // 5 x
  g.add_tri(1, 4, 2);
  g.add_tri(2, 4, 3);
  g.add_tri(1, 2, 3);
  g.add_tri(1, 3, 5);
  g.link();
  EXPECT_EQ(exact_sign(g, 3), 0);
  EXPECT_EQ(settle(g, 3, 3), 1);
  ASSERT_EQ(g.nt, 4);
  expect_mended(g, 2.0, 3, 3);
}

TEST(SettleAroundPoint, ClockwiseStarOrUnsoundRepairLeavesTheTables) {
  // p inside (e, c, a): nothing to mend. d (0.5, -1/2048) on the line a-p:
  // (p, d, a) would be flat and no triangle lies across d-a to flip it
  // with, so the turned piece stays and every row the trial touched is put
  // back; with no triangle across a-c (a hull edge) too.
  struct Case {
    f64 py, dx, dy;
    bool hull;
    i32 bad;  // pieces of the split not strictly clockwise
  };
  const Case cases[] = {{0.5, 1.0, -2.0, false, 0},
                        {-1.0 / 1024.0, 0.5, -1.0 / 2048.0, false, 1},
                        {-1.0 / 1024.0, 1.0, -2.0, true, 1}};
  for (const Case& k : cases) {
    Tin g = split_quad_at(k.py, k.dx, k.dy);
    if (k.hull) {
      // Unlink (d, a, c): a-c becomes a hull edge of the piece (p, c, a).
      for (i32 m = 1; m <= 3; ++m) {
        if (g.NB(m, 1) == 2) g.NB(m, 1) = 0;
        if (g.NB(m, 2) == 1) g.NB(m, 2) = 0;
      }
    }
    i32 bad = 0;
    for (i32 t : {1, 3, 4}) bad += exact_sign(g, t) != -1;
    EXPECT_EQ(bad, k.bad) << k.py << " " << k.dx;
    const Tin before = g;
    EXPECT_EQ(settle(g), 0);
    EXPECT_EQ(g.t, before.t);
    EXPECT_EQ(g.nb, before.nb);
  }
}

// The square a (0, 0), b (0, 4), c (4, 4), d (4, 0) moved by (ox, oy), an
// inner point q (ox + qx, oy + qy) as point 5, and the clockwise triangles
// (a, b, q), (b, c, q), (d, a, q): the rest of the square, right of q, is
// left to each test.
Tin square_about(f64 ox, f64 oy, f64 qx, f64 qy) {
  Tin g;
  g.add_point(ox + 0.0, oy + 0.0);  // 1 a
  g.add_point(ox + 0.0, oy + 4.0);  // 2 b
  g.add_point(ox + 4.0, oy + 4.0);  // 3 c
  g.add_point(ox + 4.0, oy + 0.0);  // 4 d
  g.add_point(ox + qx, oy + qy);    // 5 q
  g.add_tri(1, 2, 5);
  g.add_tri(2, 3, 5);
  g.add_tri(4, 1, 5);
  return g;
}

TEST(SettleAroundPoint, FoldedStarIsTakenOutAndPutBackWhereThePointLies) {
  // The square a (0, 0), b (0, 4), c (4, 4), d (4, 0) about q (2, 2), and
  // p (1, 2), which lies inside (a, b, q); but p's star is the one it would
  // have inside (c, d, q): (c, d, p) and the turned (d, q, p), (q, c, p).
  // Every flip there would make p's star larger, and no star of p without
  // (c, d, q) is exactly clockwise: p is taken out, the ring c, d, q gives
  // (c, d, q) back, and p goes into (a, b, q), whose three pieces need no
  // swap (c and a lie outside the circles of (b, q, p) and (q, a, p)).
  // At the origin and moved to (5e5, 5e6), where every coordinate is exact.
  for (const f64 ox : {0.0, 5e5}) {
    const f64 oy = ox == 0.0 ? 0.0 : 5e6;
    Tin g = square_about(ox, oy, 2.0, 2.0);
    g.add_point(ox + 1.0, oy + 2.0);  // 6 p
    g.add_tri(3, 4, 6);
    g.add_tri(4, 5, 6);
    g.add_tri(5, 3, 6);
    g.link();
    EXPECT_EQ(exact_sign(g, 5), 1);
    EXPECT_EQ(exact_sign(g, 6), 1);
    EXPECT_GE(settle(g, 5, 6), 1) << ox;
    ASSERT_EQ(g.nt, 6);
    std::set<i32> joined;
    i32 with_p = 0, cdq = 0;
    for (i32 k = 1; k <= g.nt; ++k) {
      std::set<i32> v = {g.T(1, k), g.T(2, k), g.T(3, k)};
      if (v.count(6) != 0) {
        with_p = k;
        joined.insert(v.begin(), v.end());
      }
      cdq += v == std::set<i32>{3, 4, 5};
    }
    EXPECT_EQ(joined, (std::set<i32>{1, 2, 5, 6})) << ox;
    EXPECT_EQ(cdq, 1) << ox;
    expect_mended(g, 16.0, with_p, 6);
  }
}


// The vertex sets of g's triangles.
std::set<std::set<i32>> triangle_sets(const Tin& g) {
  std::set<std::set<i32>> out;
  for (i32 k = 1; k <= g.nt; ++k) out.insert({g.T(1, k), g.T(2, k), g.T(3, k)});
  return out;
}

// The vertices joined to p.
std::set<i32> joined_to(const Tin& g, i32 p) {
  std::set<i32> out;
  for (i32 k = 1; k <= g.nt; ++k)
    if (g.T(1, k) == p || g.T(2, k) == p || g.T(3, k) == p)
      for (i32 m = 1; m <= 3; ++m)
        if (g.T(m, k) != p) out.insert(g.T(m, k));
  return out;
}

TEST(SettleAroundPoint, FoldedStarPutBackOnAnEdgeOrIntoARingOfFourOrLeftAtAVertex) {
  // The square a (0, 0), b (0, 4), c (4, 4), d (4, 0) with an inner point q
  // and p's star laid over the ring right of q, where p does not lie:
  // - on edge: q (2, 3), p (1, 3.5) exactly on b-q; p's star (c, d, p),
  //   (d, q, p), (q, c, p) with the last two turned. The ring c, d, q gives
  //   (c, d, q) back and p splits (a, b, q) and (b, c, q) along b-q into
  //   four. The six points' Delaunay triangulation is unique (checked with
  //   exact circle tests by hand): (a b p) (a d q) (a q p) (b c p) (c d q)
  //   (c q p); p is joined to a, b, c and q.
  // - ring of four: a pentagon with e (5, 2) right of c-d, q (2, 2),
  //   p (1, 2) inside (a, b, q); p's star (c, e, p), (e, d, p), (d, q, p),
  //   (q, c, p), the last two turned. The ring c, e, d, q is cut into two
  //   ears and p goes into (a, b, q), whose pieces need no swap (c and d lie
  //   outside the circles of (b, q, p) and (q, a, p), both of radius^2 2.5).
  // - at a vertex: q (2, 2), p at b's place; no star of p can be exactly
  //   clockwise, so nothing may change.
  // At the origin and moved to (5e5, 5e6), where every coordinate is exact.
  enum Kind { kOnEdge, kRingOfFour, kAtVertex };
  for (const Kind kind : {kOnEdge, kRingOfFour, kAtVertex})
    for (const f64 ox : {0.0, 5e5}) {
      const f64 oy = ox == 0.0 ? 0.0 : 5e6;
      Tin g = square_about(ox, oy, 2.0, kind == kOnEdge ? 3.0 : 2.0);
      if (kind == kOnEdge) g.add_point(ox + 1.0, oy + 3.5);  // 6 p
      if (kind == kRingOfFour) g.add_point(ox + 1.0, oy + 2.0);
      if (kind == kAtVertex) g.add_point(ox + 0.0, oy + 4.0);
      i32 turned = 0;
      if (kind == kRingOfFour) {
        g.add_point(ox + 5.0, oy + 2.0);  // 7 e
        g.add_tri(3, 7, 6);
        g.add_tri(7, 4, 6);
        turned = g.nt + 2;
      } else {
        g.add_tri(3, 4, 6);
        turned = g.nt + 2;
      }
      g.add_tri(4, 5, 6);
      g.add_tri(5, 3, 6);
      g.link();
      ASSERT_EQ(exact_sign(g, turned), 1) << kind << " " << ox;
      const i32 nt = g.nt;
      const Tin before = g;
      const i32 mended = settle(g, turned, 6);
      ASSERT_EQ(g.nt, nt);
      if (kind == kAtVertex) {
        EXPECT_EQ(mended, 0) << ox;
        EXPECT_EQ(g.t, before.t) << ox;
        EXPECT_EQ(g.nb, before.nb) << ox;
        continue;
      }
      EXPECT_GE(mended, 1) << kind << " " << ox;
      i32 with_p = 0;
      for (i32 k = 1; k <= g.nt; ++k)
        if (g.T(1, k) == 6 || g.T(2, k) == 6 || g.T(3, k) == 6) with_p = k;
      ASSERT_NE(with_p, 0);
      if (kind == kOnEdge) {
        EXPECT_EQ(joined_to(g, 6), (std::set<i32>{1, 2, 3, 5})) << ox;
        const std::set<std::set<i32>> delaunay = {{1, 2, 6}, {1, 4, 5}, {1, 5, 6},
                                                  {2, 3, 6}, {3, 4, 5}, {3, 5, 6}};
        EXPECT_EQ(triangle_sets(g), delaunay) << ox;
        expect_mended(g, 16.0, with_p, 6);
      } else {
        EXPECT_EQ(joined_to(g, 6), (std::set<i32>{1, 2, 5})) << ox;
        expect_mended(g, 18.0, with_p, 6);
      }
    }
}

// The vertex standing for a point: the point itself where a triangle names
// it, else the nearest vertex within the reach on both axes, ties to the
// lower x, then the lower y; 0 beyond the reach, for a point not finite or
// outside 1..N. Vertices 1 (0, 0), 2 (10, 0), 3 (0, 10), 4 (10, 10), 12
// (20, 0), 13 (20 + 2^-16, 0), 14 (30, 2^-17), 15 (30, -2^-17); both
// frames (the dyadic steps exact at national-grid coordinates too).
TEST(StandInVertices, NearestVertexWithinReachOnBothAxes) {
  const f64 h = std::ldexp(1.0, -17);
  for (const auto& [ox, oy] : std::vector<std::pair<f64, f64>>{{0, 0}, {5e5, 5e6}}) {
    SCOPED_TRACE(ox);
    const f64 P[15][2] = {
        {0, 0},          {10, 0},         {0, 10},  {10, 10},   {0, 0},      {10 + 4e-6, -3e-6},
        {5, 5},          {10, 10 + 2e-5}, {NAN, 0}, {5e-6, 10}, {20 + h, 0}, {20, 0},
        {20 + 2 * h, 0}, {30, h},         {30, -h}};
    std::vector<f64> pt;
    for (const auto& q : P) pt.insert(pt.end(), {ox + q[0], oy + q[1]});
    const V T = {1, 3, 2, 2, 3, 4, 12, 14, 13, 13, 14, 15};
    struct Case {
      i32 q;
      f64 reach;
      i32 want;
    };
    const Case cases[] = {{5, 1e-5, 1},  {6, 1e-5, 2},  {7, 1e-5, 0},   {8, 1e-5, 0},
                          {9, 1e-5, 0},  {10, 1e-5, 3}, {11, 1e-5, 12}, {2, 1e-5, 2},
                          {16, 1e-5, 0}, {5, 0.0, 1},   {6, 0.0, 0},    {0, 1e-5, 0}};
    V q, s(std::size(cases), -1);
    for (const Case& c : cases) q.push_back(c.q);
    detail::stand_in_vertices(T.data(), 4, 15, pt.data(), 2, 1, 2, q.data(),
                              static_cast<i32>(q.size()), 1e-5, s.data());
    for (size_t i = 0; i < std::size(cases); ++i) {
      if (cases[i].reach != 1e-5) continue;
      EXPECT_EQ(s[i], cases[i].want) << "point " << cases[i].q;
    }
    // Each asked alone with its own reach (the same answers one at a time).
    for (const Case& c : cases) {
      i32 v = -1;
      detail::stand_in_vertices(T.data(), 4, 15, pt.data(), 2, 1, 2, &c.q, 1, c.reach, &v);
      EXPECT_EQ(v, c.want) << "point " << c.q << " reach " << c.reach;
    }
    // (30, 0): as near to 14 as to 15, at the same x: the lower y.
    const i32 mid = 16;
    pt.insert(pt.end(), {ox + 30, oy});
    i32 v = -1;
    detail::stand_in_vertices(T.data(), 4, 16, pt.data(), 2, 1, 2, &mid, 1, 1e-5, &v);
    EXPECT_EQ(v, 15);
  }
}

}  // namespace tarvik::test_tin_construct_insert
