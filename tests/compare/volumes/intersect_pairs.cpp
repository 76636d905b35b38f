// Intersection segments of two surfaces: single triangle pairs against the
// geometry of their planes, the zero run along the overlap ring, the
// statuses, and the indexed loops against the plain ones.
#include "compare/volumes/intersect_pairs.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "support/fast_plain.hpp"
#include "support/terrain.hpp"
#include "support/tin.hpp"

namespace tarvik::test_compare_volumes_intersect_pairs {

using namespace support;

namespace {

const f64 kTol = f32(0.0001f);

// Two surfaces and their pair lists, room for `room` more points each.
struct Pair {
  Tin a, b;
  i32 na = 0, nb = 0, nmaxa = 0, nmaxb = 0;
  std::vector<i32> pa, pb;
  i32 npa = -1, npb = -1, capa = 0, capb = 0, status = -1;
  Pair(Tin a_, Tin b_, i32 room = 200, i32 cap = 400) : a(std::move(a_)), b(std::move(b_)) {
    na = a.npoints(), nb = b.npoints();
    nmaxa = na + room, nmaxb = nb + room;
    a.pt.resize(3 * static_cast<size_t>(nmaxa), 0.0);
    b.pt.resize(3 * static_cast<size_t>(nmaxb), 0.0);
    capa = capb = cap;
    pa.assign(2 * static_cast<size_t>(cap), 0);
    pb.assign(2 * static_cast<size_t>(cap), 0);
  }
  void run(bool plain = false) {
    auto f = plain ? SJ_INTERSECT_TRIANGLE_PAIRS_plain : SJ_INTERSECT_TRIANGLE_PAIRS;
    f(a.pt.data(), 3, 1, 2, 3, na, nmaxa, a.t.data(), a.nt, b.pt.data(), 3, 1, 2, 3, nb, nmaxb,
      b.t.data(), b.nt, pa.data(), npa, capa, pb.data(), npb, capb, kTol, kTol, status);
  }
};

Tin one(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3) {
  Tin t;
  t.add_point(x1, y1, z1);
  t.add_point(x2, y2, z2);
  t.add_point(x3, y3, z3);
  t.add_tri(1, 2, 3);
  return t;
}

// A: z = 0 over (0,0) (0,10) (10,0); B: z = x - 4 over the same plan.
TEST(IntersectPairs, CrossingPlanesGiveOneSegmentOnTheirCommonLine) {
  Pair p(one(0, 0, 0, 0, 10, 0, 10, 0, 0), one(0, 0, -4, 0, 10, -4, 10, 0, 6));
  p.run();
  ASSERT_EQ(p.status, 0);
  ASSERT_EQ(p.npa, 1);
  ASSERT_EQ(p.npb, 1);
  // The line x = 4 crosses the triangle from (4, 0) to (4, 6), height 0.
  for (const Tin* s : {&p.a, &p.b}) {
    const std::vector<i32>& pr = s == &p.a ? p.pa : p.pb;
    f64 ymin = 1e9, ymax = -1e9;
    for (i32 e = 0; e < 2; ++e) {
      const i32 v = pr[e];
      EXPECT_GT(v, 3);
      EXPECT_NEAR(s->x(v), 4.0, 1e-12);
      EXPECT_NEAR(s->z(v), 0.0, 1e-12);
      ymin = std::min(ymin, s->y(v)), ymax = std::max(ymax, s->y(v));
    }
    EXPECT_NEAR(ymin, 0.0, 1e-12);
    EXPECT_NEAR(ymax, 6.0, 1e-12);
  }
}

struct Case {
  const char* name;
  Tin a, b;
  i32 segments;  // in each list
};

TEST(IntersectPairs, TrianglePairs) {
  const Case cases[] = {
      // Boxes overlap, plans apart: (0,0) (0,10) (10,0) and the far corner.
      {"plans apart", one(0, 0, 0, 0, 10, 0, 10, 0, 0), one(6, 10, -5, 10, 10, 5, 10, 6, 5), 0},
      // B in A's plane over the whole overlap: the overlap ring, three edges.
      {"coplanar", one(0, 0, 1, 0, 10, 1, 10, 0, 1), one(0, 0, 1, 0, 10, 1, 10, 0, 1), 3},
      // The planes meet only at the corner (0, 0).
      {"one corner", one(0, 0, 0, 0, 10, 0, 10, 0, 0), one(0, 0, 0, 0, 10, 5, 10, 0, 5), 0},
      // B above A everywhere.
      {"apart in height", one(0, 0, 0, 0, 10, 0, 10, 0, 0), one(1, 1, 2, 1, 8, 3, 8, 1, 4), 0},
      // Boxes that only touch at x = 10: the triangles share the corner (10, 0)
      // where the planes meet, nothing more.
      {"touching boxes", one(0, 0, 0, 0, 10, 0, 10, 0, 0), one(10, 0, 0, 10, 5, 1, 15, 0, 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pair p(c.a, c.b);
    p.run();
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.npa, c.segments);
    EXPECT_EQ(p.npb, c.segments);
  }
}

// Where the planes agree only along part of the overlap ring (three of its
// four corners within the tolerance of each other), the chain is that run
// alone: two segments along the ring, none to the fourth corner.
TEST(IntersectPairs, ZeroRunAlongTheRingEndsWithTheRun) {
  // A: z = 0 over (0,0) (0,10) (10,0). B over a larger triangle whose edge
  // cuts A's corner (10, 0): the overlap is (0,0) (0,10) (5.75,4.25)
  // (7.5714..,0). B: z = -1.5e-5 x, so A - B = 1.5e-5 x is below the
  // tolerance at the first three corners and 1.14e-4 at the last.
  const f64 s = 1.5e-5;
  Pair p(one(0, 0, 0, 0, 10, 0, 10, 0, 0), one(-1, -1, s, -1, 20, s, 8, -1, -8 * s));
  p.run();
  ASSERT_EQ(p.status, 0);
  ASSERT_EQ(p.npa, 2);
  ASSERT_EQ(p.npb, 2);
  for (i32 k = 0; k < 4; ++k) {
    const i32 v = p.pa[k];
    EXPECT_LT(p.a.x(v), 5.75 + 1e-9) << "a segment reaches the corner off the zero line";
  }
  // The two segments join at one point and cover (0,0)-(0,10)-(5.75,4.25).
  f64 len = 0.0;
  for (i32 k = 0; k < 2; ++k) {
    const i32 u = p.pa[2 * k], v = p.pa[2 * k + 1];
    len += std::hypot(p.a.x(u) - p.a.x(v), p.a.y(u) - p.a.y(v));
  }
  EXPECT_NEAR(len, 10.0 + std::hypot(5.75, 5.75), 1e-9);
}

// A point of the intersection that lies on an existing point of a surface
// (per axis within the tolerance) is that point, its height kept.
TEST(IntersectPairs, ExistingPointsAreReusedWithTheirHeights) {
  Tin a = one(0, 0, 0, 0, 10, 0, 10, 0, 0);
  a.add_point(4.00005, 0.0, 7.0);  // point 4: on the line x = 4 within 1e-4
  Pair p(a, one(0, 0, -4, 0, 10, -4, 10, 0, 6));
  p.run();
  ASSERT_EQ(p.status, 0);
  ASSERT_EQ(p.npa, 1);
  EXPECT_TRUE(p.pa[0] == 4 || p.pa[1] == 4);
  EXPECT_EQ(p.a.z(4), 7.0);
  EXPECT_EQ(p.na, 5);  // one point added: (4, 6)
}

TEST(IntersectPairs, Statuses) {
  struct S {
    const char* name;
    i32 rooma, roomb, capa, capb, status;
  };
  const S cases[] = {
      {"A's point table", 1, 10, 10, 10, 1},
      {"B's point table", 10, 1, 10, 10, 2},
      {"pair list A", 10, 10, 0, 10, 3},
      {"pair list B", 10, 10, 10, 0, 4},
  };
  for (const S& c : cases) {
    SCOPED_TRACE(c.name);
    Pair p(one(0, 0, 0, 0, 10, 0, 10, 0, 0), one(0, 0, -4, 0, 10, -4, 10, 0, 6), 10, 10);
    p.nmaxa = p.na + c.rooma, p.nmaxb = p.nb + c.roomb, p.capa = c.capa, p.capb = c.capb;
    p.run();
    EXPECT_EQ(p.status, c.status);
    EXPECT_LE(p.na, p.nmaxa);
    EXPECT_LE(p.nb, p.nmaxb);
    EXPECT_LE(p.npa, p.capa);
    EXPECT_LE(p.npb, p.capb);
  }
}

// Two rough surfaces crossing along many segments, and two that hug each
// other within a few tolerances (most pairs near the zero band, runs of
// zero entries), at the origin and at national-grid coordinates: every
// segment end lies on both surfaces' planes at its height (A's points on A,
// B's on B), and the indexed loops, which pass over the pairs whose planes
// stay apart, write exactly what the plain ones write.
TEST(IntersectPairs, IndexedLoopsEqualThePlainOnes) {
  struct Heights {
    f64 (*za)(f64, f64);
    f64 (*zb)(f64, f64);
  };
  // Both read in the frame of the lattices' first corner, so that the
  // frames get the same surfaces: rough heights, and a plane with B within
  // 2.5 tolerances of it.
  static f64 fx = 0.0, fy = 0.0;
  const Heights rough{
      [](f64 x, f64 y) { return std::sin(0.3 * (x - fx)) + 0.2 * (y - fy); },
      [](f64 x, f64 y) { return std::cos(0.25 * (y - fy)) + 0.1 * (x - fx) + 0.5; }};
  const Heights hugging{[](f64 x, f64 y) { return 0.2 * (x - fx) - 0.1 * (y - fy) + 3.0; },
                        [](f64 x, f64 y) {
                          return 0.2 * (x - fx) - 0.1 * (y - fy) + 3.0 +
                                 2.5e-4 * std::sin(1.7 * (x - fx) + (y - fy));
                        }};
  const f64 frames[2][2] = {{0.0, 0.0}, {500000.0, 5000000.0}};
  for (const Heights* h : {&rough, &hugging})
    for (const auto& fr : frames)
      for (unsigned seed : {1u, 2u, 3u}) {
        fx = fr[0], fy = fr[1];
        Pair in(lattice(12, 10, fr[0], fr[1], 2.0, 0.25, seed, h->za),
                lattice(9, 11, fr[0] + 0.7, fr[1] - 1.3, 2.5, 0.25, seed + 10, h->zb), 4000, 4000);
        SCOPED_TRACE(testing::Message() << (h == &rough ? "rough" : "hugging") << " at x " << fr[0]
                                        << ", seed " << seed);
        Pair f = in, g = in;
        f.run(false);
        g.run(true);
        ASSERT_EQ(g.status, 0);
        EXPECT_GT(g.npa, 20);
        EXPECT_EQ(f.status, g.status);
        EXPECT_EQ(f.npa, g.npa);
        EXPECT_EQ(f.npb, g.npb);
        EXPECT_EQ(f.na, g.na);
        EXPECT_EQ(f.nb, g.nb);
        EXPECT_TRUE(same_bits(f.pa, g.pa));
        EXPECT_TRUE(same_bits(f.pb, g.pb));
        EXPECT_TRUE(same_bits(f.a.pt, g.a.pt));
        EXPECT_TRUE(same_bits(f.b.pt, g.b.pt));
        // New points of B lie where the two surfaces' heights agree: B's
        // point at its height, and A's point at the same place with the
        // same height.
        for (i32 k = 0; k < 2 * g.npa; ++k) {
          const i32 u = g.pa[k], v = g.pb[k];
          EXPECT_NEAR(g.a.x(u), g.b.x(v), 1e-3);
          EXPECT_NEAR(g.a.y(u), g.b.y(v), 1e-3);
          if (u > in.na && v > in.nb) {
            EXPECT_NEAR(g.a.z(u), g.b.z(v), 1e-3);
          }
        }
      }
}

// The screen that passes over a pair: wherever it says the planes stay
// apart, the pair has no zero line. Random clockwise triangle pairs of a
// few metres whose boxes overlap (some of them slivers), B's plane A's
// plane shifted by amounts on both sides of the zero band and tilted a
// little, at the origin and at national-grid coordinates. Parallel planes
// a centimetre apart are always screened.
TEST(IntersectPairs, PlanesApartOnlyWherePairsHaveNoZeroLine) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  std::vector<f64> table(kPairTableLd * kPairTableCap);
  std::vector<i32> chain(kPairTableCap);
  const f64 shifts[] = {0.0, 0.5 * kTol, kTol, 1.5 * kTol, 3.0 * kTol, 1e-3, 0.01, 0.3, 2.0};
  const f64 tilts[] = {0.0, 1e-6, 1e-4, 1e-2, 0.3};
  i32 screened = 0, lines = 0;
  for (const f64 x0 : {0.0, 500000.0})
    for (i32 trial = 0; trial < 10000; ++trial) {
      const f64 y0 = x0 * 10.0;
      f64 a[9], b[9];
      // Corners within 4 m of the frame's point; B near A. Clockwise in
      // plan: the second and third corners swapped where needed.
      const auto triangle = [&](f64* c, f64 cx, f64 cy, bool sliver) {
        for (i32 k = 0; k < 3; ++k) c[3 * k] = cx + 4.0 * u(gen), c[3 * k + 1] = cy + 4.0 * u(gen);
        if (sliver) {  // the third corner near the middle of the first two
          c[6] = 0.5 * (c[0] + c[3]) + 1e-6 * u(gen);
          c[7] = 0.5 * (c[1] + c[4]) + 1e-6 * u(gen);
        }
        const f64 cross = (c[3] - c[0]) * (c[7] - c[1]) - (c[6] - c[0]) * (c[4] - c[1]);
        if (cross > 0.0)
          for (i32 r = 0; r < 3; ++r) std::swap(c[3 + r], c[6 + r]);
      };
      triangle(a, x0, y0, trial % 50 == 0);
      triangle(b, x0 + 2.0 * u(gen), y0 + 2.0 * u(gen), trial % 50 == 25);
      const f64 gx = u(gen) - 0.5, gy = u(gen) - 0.5, z0 = 100.0 * u(gen);
      const f64 shift = shifts[trial % 9] * (trial % 2 == 0 ? 1.0 : -1.0);
      const f64 tx = tilts[(trial / 9) % 5] * (u(gen) - 0.5), ty = tilts[(trial / 9) % 5] * u(gen);
      for (i32 k = 0; k < 3; ++k) {
        const f64 dx = a[3 * k] - x0, dy = a[3 * k + 1] - y0;
        a[3 * k + 2] = z0 + gx * dx + gy * dy;
        const f64 ex = b[3 * k] - x0, ey = b[3 * k + 1] - y0;
        b[3 * k + 2] = z0 + gx * ex + gy * ey + shift + tx * ex + ty * ey;
      }
      const bool apart = SJ_PAIR_PLANES_APART(a, b, kTol, kTol);
      i32 n = -1;
      SJ_TRIANGLE_PAIR_ZERO_LINE(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], b[0], b[1],
                                 b[2], b[3], b[4], b[5], b[6], b[7], b[8], kTol, kTol, table.data(),
                                 chain.data(), n);
      if (n > 0) ++lines;
      if (!apart) continue;
      ++screened;
      EXPECT_EQ(n, 0) << "trial " << trial << " at x " << x0;
      if (tx == 0.0 && ty == 0.0 && std::fabs(shift) >= 0.01) {
        EXPECT_TRUE(apart) << "parallel planes " << shift << " apart, trial " << trial;
      }
    }
  // Both kinds occur in numbers.
  EXPECT_GT(screened, 10000);
  EXPECT_GT(lines, 1000);
}

// A far corner (x = -2^31 - 1) makes the overlap of this pair come back as
// several chains: the first is taken and nothing is read outside the pair
// table (found by the fuzz target).
TEST(IntersectPairs, OverlapOfSeveralChains) {
  std::vector<f64> table(kPairTableLd * kPairTableCap);
  std::vector<i32> chain(kPairTableCap);
  i32 n = -1;
  SJ_TRIANGLE_PAIR_ZERO_LINE(58.229349178414402, -148.32072520180586, 0.0, -150.82072520180589,
                             60.729349178414381, 1.0, -116.13708498984759, 112.63708498984761, 2.0,
                             0.022222222222222223, -0.51000000000000001, 0.5, -0.010000000000000002,
                             -0.48888888888888887, -0.5, -2147483649.0, -0.46666666666666667, 0.0,
                             kTol, kTol, table.data(), chain.data(), n);
  EXPECT_GE(n, 0);
  EXPECT_LE(n, kPairTableCap);
  for (i32 k = 0; k < n; ++k) {
    EXPECT_GE(chain[k], 1);
    EXPECT_LE(chain[k], kPairTableCap);
  }
}

}  // namespace

}  // namespace tarvik::test_compare_volumes_intersect_pairs
