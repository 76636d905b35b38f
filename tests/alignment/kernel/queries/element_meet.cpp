// Crossings of two elements.
#include "alignment/kernel/queries/element_meet.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/queries/elements.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_kernel_queries_element_meet {

namespace {

using fixtures::Element;
using fixtures::elements_with_offsets;
using fixtures::kK;

constexpr f64 kU = 12345.0;

struct Found {
  i32 n;
  std::vector<f64> p;
};

Found meet(const Element& a, const Element& b, i32 capacity) {
  Found f;
  f.p.assign(3 * (capacity > 0 ? capacity : 1) + 3, kU);
  f.n = ELM_X_ELEMENT(a.R1, a.R2, a.L, a.X, a.Y, a.DX, a.DY, a.D, b.R1, b.R2, b.L, b.X, b.Y, b.DX,
                      b.DY, b.D, f.p.data(), capacity);
  return f;
}

// Local offset station on an element's clothoid of its station s, from the
// element's definition: the clothoid's parameter and the stations of the
// larger-radius (Ls) and smaller-radius (Le) ends.
f64 clothoid_station(const Element& e, f64 s) {
  const f64 k1 = std::fabs(e.R1) > 999995.0 ? 0.0 : 1.0 / std::fabs(e.R1);
  const f64 k2 = e.R2 > 999995.0 ? 0.0 : 1.0 / e.R2;
  const f64 a2 = e.L / std::fabs(k2 - k1);
  const f64 ls = a2 * std::fmin(k1, k2), le = a2 * std::fmax(k1, k2);
  const f64 off = e.R1 > 0.0 ? -e.D : e.D;  // away from the centre of curvature
  auto station = [&](f64 t) { return t + off * t * t / (2.0 * a2); };
  return k1 < k2 ? station(ls) + s : station(le) - s;
}

TEST(ElementMeet, FiguresOfTheStraightToRadiusClothoid) {
  Found f = meet(kK, kK, 10);  // the same element
  EXPECT_EQ(f.n, 0);
  const Element mirror{1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  f = meet(kK, mirror, 10);  // its mirror image in the x axis: the common start
  ASSERT_EQ(f.n, 1);
  EXPECT_NEAR(f.p[0], 0.0, 1e-9);
  EXPECT_NEAR(f.p[1], 0.0, 1e-9);
  EXPECT_NEAR(f.p[2], 0.0, 1e-9);
  EXPECT_EQ(f.p[3], kU);
  const Element turning{-1e20, 10.0, 63.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  const Element inner{-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, -150.0};
  EXPECT_EQ(meet(turning, kK, 10).n, -1);
  EXPECT_EQ(meet(inner, kK, 10).n, -2);
  EXPECT_EQ(meet(kK, turning, 10).n, -3);
  f = meet(kK, inner, 10);
  EXPECT_EQ(f.n, -4);
  EXPECT_EQ(f.p[0], kU);
}

// A nearly straight element across every element once, and one along a
// secant across it twice: the points lie on both offset curves, with the
// station on the second element's clothoid; capacity 1 keeps the first.
TEST(ElementMeet, CrossingsLieOnBothCurves) {
  for (const Element& e : elements_with_offsets()) {
    const oracle::Curve c = e.curve();
    f64 mx = 0, my = 0, ax = 0, ay = 0, bx = 0, by = 0;
    c.point(0.5 * e.L, mx, my);
    c.point(0.2 * e.L, ax, ay);
    c.point(0.8 * e.L, bx, by);
    const f64 th = c.heading(0.5 * e.L);
    const Element across{
        -1e20,         1e5,          60.0, mx + 30.0 * std::sin(th), my - 30.0 * std::cos(th),
        -std::sin(th), std::cos(th), 0.0};
    const f64 ux = (bx - ax) / std::hypot(bx - ax, by - ay),
              uy = (by - ay) / std::hypot(bx - ax, by - ay);
    // Offset 1 to the right of a base line 1 to the left of the secant.
    const Element secant{1e5, 1e20, 1.6 * e.L, ax - 0.3 * e.L * ux - uy, ay - 0.3 * e.L * uy + ux,
                         ux,  uy,   1.0};
    const struct {
      Element other;
      i32 n;
    } cases[] = {{across, 1}, {secant, 2}};
    for (const auto& cs : cases) {
      const oracle::Curve o = cs.other.curve();
      const Found f = meet(e, cs.other, 10);
      ASSERT_EQ(f.n, cs.n) << e.name();
      for (i32 i = 0; i < f.n; ++i) {
        const f64 x = f.p[3 * i], y = f.p[3 * i + 1];
        EXPECT_LT(c.distance(x, y, 0.0, e.L), 1e-3) << e.name();
        const f64 u = o.nearest(x, y, 0.0, cs.other.L);
        EXPECT_LT(o.distance(x, y, 0.0, cs.other.L), 1e-3) << e.name();
        EXPECT_NEAR(f.p[3 * i + 2], clothoid_station(cs.other, o.station(u)), 1e-3) << e.name();
      }
      if (cs.n == 2) {
        const Found one = meet(e, cs.other, 1);
        EXPECT_EQ(one.n, 1);
        EXPECT_EQ(one.p[0], f.p[0]);
        EXPECT_EQ(one.p[3], kU);
      }
    }
  }
}

// A curve that passes round the end of the first element, from its centre
// side to its outer side, without crossing it: the bisection between the two
// sides meets samples beyond the end (no class) and must end without a
// point.
TEST(ElementMeet, RoundTheEndWithoutACrossing) {
  const Element round{3.05, 3.0, 9.4, 47.0, 7.0, 1.0, 0.0, 0.0};  // a half turn about (47, 4)
  const oracle::Curve c = kK.curve();
  const oracle::Curve r = round.curve();
  for (i32 i = 0; i <= 40; ++i) {
    f64 x = 0, y = 0;
    r.point(round.L * i / 40.0, x, y);
    EXPECT_GT(c.distance(x, y, 0.0, kK.L), 0.1);
  }
  EXPECT_EQ(meet(kK, round, 10).n, 0);
}

TEST(ElementMeet, TriangleRelation) {
  const f64 t = f32(1e-4f);
  const struct {
    f64 s2x, s2y, e2x, e2y, t2x, t2y;
    i32 code;
  } cases[] = {
      // Triangle 1: S (0, 0), E (10, 0), T (5, -5).
      {0.0, 0.0, 10.0, 0.0, 5.0, -5.0, 3},      // the same
      {10.0, 0.0, 0.0, 0.0, 5.0, 5.0, 2},       // the same ends, reversed
      {5.0, -1.0, 20.0, 0.0, 20.0, -5.0, 1},    // a corner inside
      {-5.0, -2.0, 15.0, -2.0, 5.0, -20.0, 1},  // edges crossing
      {0.0, 0.0, -10.0, 0.0, -5.0, 5.0, 11},    // the start shared
      {20.0, 0.0, 10.0, 0.0, 15.0, 5.0, 22},    // the end shared... as its end
      {30.0, 0.0, 40.0, 0.0, 35.0, -5.0, 0},    // apart
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ELM_X_TRIANGLES(0.0, 0.0, 10.0, 0.0, 5.0, -5.0, c.s2x, c.s2y, c.e2x, c.e2y, c.t2x,
                              c.t2y, t),
              c.code)
        << c.s2x << " " << c.s2y;
  }
}

TEST(ElementMeet, StoreAndMerge) {
  f64 list[3 * 3];
  for (f64& v : list) v = kU;
  i32 n = 0, overflow = -1;
  ELM_X_STORE(list, n, 3, 1.0, 2.0, 10.0, 1e-4, overflow);
  ELM_X_STORE(list, n, 3, 1.00005, 2.0, 11.0, 1e-4, overflow);  // the same point
  EXPECT_EQ(n, 1);
  EXPECT_EQ(overflow, 0);
  EXPECT_EQ(list[2], 10.0);
  ELM_X_STORE(list, n, 3, 3.0, 4.0, 20.0, 1e-4, overflow);
  ELM_X_STORE(list, n, 3, 5.0, 6.0, 30.0, 1e-4, overflow);
  ELM_X_STORE(list, n, 3, 7.0, 8.0, 40.0, 1e-4, overflow);  // full
  EXPECT_EQ(n, 3);
  EXPECT_EQ(overflow, 1);
  ELM_X_STORE(list, n, 3, 5.0, 6.0, 30.0, 1e-4, overflow);  // already there
  EXPECT_EQ(overflow, 0);

  // Stations 10, 12 and 30: the first two are one point, element 2's point
  // at station 11.
  f64 ev[ev::kSize];
  CLO_ELEMENT(kK.R1, kK.R2, kK.L, kK.X, kK.Y, kK.X + kK.DX, kK.Y + kK.DY, 0.0, ev);
  f64 m[9] = {0.0, 0.0, 10.0, 1.0, 1.0, 12.0, 7.0, 7.0, 30.0};
  n = 3;
  ELM_X_MERGE(ev, ev, m, n);
  ASSERT_EQ(n, 2);
  f64 x = 0, y = 0;
  oracle::clothoid_xy(std::sqrt(5000.0), 11.0, x, y);
  EXPECT_NEAR(m[0], x, 1e-9);
  EXPECT_NEAR(m[1], y, 1e-9);
  EXPECT_EQ(m[2], 11.0);
  EXPECT_EQ(m[3], 7.0);
  EXPECT_EQ(m[5], 30.0);
}

}  // namespace

}  // namespace tarvik::test_alignment_kernel_queries_element_meet
