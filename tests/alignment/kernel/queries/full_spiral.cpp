// The complete spiral of an element, its reach, and elements cut from it,
// against the element's clothoid continued by its own definition.
#include "alignment/kernel/queries/full_spiral.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/queries/elements.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_kernel_queries_full_spiral {

namespace {

using fixtures::base_elements;
using fixtures::Element;
using fixtures::kK;

constexpr f64 kU = 12345.0;

Element spiral_of(const Element& e) {
  Element s{kU, kU, kU, kU, kU, kU, kU, 0.0};
  EXPECT_EQ(
      ELM_FULL_SPIRAL(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, s.R1, s.R2, s.L, s.X, s.Y, s.DX, s.DY),
      0);
  return s;
}

Element cut(const Element& e, f64 lnew, f64& reach) {
  Element n{kU, kU, kU, kU, kU, kU, kU, 0.0};
  EXPECT_EQ(ELM_LENGTH_ON_SPIRAL(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, lnew, n.R1, n.R2, n.L, n.X,
                                 n.Y, n.DX, n.DY, reach),
            0);
  return n;
}

// Clothoid parameter and the end of the complete spiral: 0.99 of 2.5065 A,
// the constants in single precision as the element evaluator holds them.
f64 lmax_of(f64 a2) {
  const f64 s4 = f32(2.5065f) * std::sqrt(a2);
  return s4 - f32(0.01f) * s4;
}

TEST(FullSpiral, FiguresOfTheStraightToRadiusClothoid) {
  const f64 lmax = lmax_of(5000.0);
  EXPECT_NEAR(lmax, 175.0, 0.5);
  const Element s = spiral_of(kK);
  EXPECT_EQ(s.R1, -999999.0);
  EXPECT_NEAR(s.R2, 5000.0 / lmax, 1e-9);
  EXPECT_NEAR(s.R2, 28.5, 0.05);
  EXPECT_NEAR(s.L, lmax, 1e-9);
  EXPECT_NEAR(s.X, 0.0, 1e-9);
  EXPECT_NEAR(s.Y, 0.0, 1e-9);
  EXPECT_NEAR(s.DX, 10.0, 1e-9);
  EXPECT_NEAR(s.DY, 0.0, 1e-9);
  f64 a = kU, b = kU;
  EXPECT_EQ(ELM_FULL_SPIRAL_REACH(kK.R1, kK.R2, kK.L, kK.X, kK.Y, kK.DX, kK.DY, a, b), 0);
  EXPECT_NEAR(a, lmax, 1e-9);
  EXPECT_NEAR(b, -50.0, 1e-12);

  f64 reach = kU;
  Element n = cut(kK, 30.0, reach);
  EXPECT_EQ(n.R1, -1e20);
  EXPECT_NEAR(n.R2, 5000.0 / 30.0, 1e-7);
  EXPECT_NEAR(n.L, 30.0, 1e-9);
  EXPECT_EQ(n.X, 0.0);
  EXPECT_EQ(n.DX, 1.0);
  EXPECT_NEAR(reach, lmax, 1e-9);
  n = cut(kK, -30.0, reach);
  EXPECT_NEAR(n.R1, -250.0, 1e-7);  // 5000/20, signed like R1
  EXPECT_EQ(n.R2, 100.0);
  EXPECT_NEAR(n.L, 30.0, 1e-9);
  f64 x = 0, y = 0;
  oracle::clothoid_xy(std::sqrt(5000.0), 20.0, x, y);
  EXPECT_NEAR(n.X, x, 1e-9);
  EXPECT_NEAR(n.Y, y, 1e-9);
  EXPECT_NEAR(reach, -50.0, 1e-12);
  n = cut(kK, 500.0, reach);  // cut at the spiral's end
  EXPECT_NEAR(n.L, lmax, 1e-9);
  n = cut(kK, 0.0, reach);
  EXPECT_EQ(n.L, 0.0);
  EXPECT_EQ(n.R1, kK.R1);
  EXPECT_EQ(reach, 50.0);
}

// Leaving radius 100 for a straight, turning clockwise: the spiral starts at
// its sharp end, turns clockwise and ends at the straight end, where the
// element ends too.
TEST(FullSpiral, ElementRunningTowardsTheStraight) {
  const Element e{100.0, 1e20, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  const Element s = spiral_of(e);
  EXPECT_NEAR(s.R1, 5000.0 / lmax_of(5000.0), 1e-9);
  EXPECT_EQ(s.R2, 999999.0);
  f64 ex = 0, ey = 0, the = 0, sx = 0, sy = 0, sthe = 0;
  oracle::element_end(e.R1, e.R2, e.L, e.X, e.Y, 0.0, ex, ey, the);
  oracle::element_end(s.R1, s.R2, s.L, s.X, s.Y, std::atan2(s.DY, s.DX), sx, sy, sthe);
  EXPECT_NEAR(sx, ex, 1e-7);
  EXPECT_NEAR(sy, ey, 1e-7);
  EXPECT_NEAR(sthe, the, 1e-9);
}

// Every element lies on its complete spiral, which runs in the element's
// direction: the spiral computed from its own record passes through the
// element's start and end with the element's headings there. Elements cut
// from it keep the element's start (or end) and follow the continued curve.
TEST(FullSpiral, TheElementLiesOnItsSpiral) {
  for (const Element& e : base_elements()) {
    const oracle::Curve c = e.curve();
    const Element s = spiral_of(e);
    const oracle::Curve sc = s.curve();
    // The element's clothoid: A^2 and its stations.
    const f64 r1 = std::fabs(e.R1) > 999995.0 ? 0.0 : 1.0 / std::fabs(e.R1);
    const f64 r2 = e.R2 > 999995.0 ? 0.0 : 1.0 / e.R2;
    const f64 a2 = e.L / std::fabs(r2 - r1);
    const f64 ls = a2 * std::fmin(r1, r2), le = a2 * std::fmax(r1, r2);
    const f64 lmax = lmax_of(a2);
    EXPECT_NEAR(s.L, lmax, 1e-9 * lmax) << e.name();
    const bool from_origin = std::fabs(e.R1) > e.R2;
    const f64 at_start = from_origin ? ls : lmax - le;
    for (const f64 u : {0.0, e.L}) {
      f64 px = 0, py = 0, qx = 0, qy = 0;
      c.base(u, px, py);
      sc.base(at_start + u, qx, qy);
      EXPECT_NEAR(qx, px, 1e-6) << e.name() << " u=" << u;
      EXPECT_NEAR(qy, py, 1e-6) << e.name() << " u=" << u;
      EXPECT_NEAR(std::remainder(sc.heading(at_start + u) - c.heading(u), 2.0 * M_PI), 0.0, 1e-9)
          << e.name();
    }
    f64 a = 0, b = 0;
    ELM_FULL_SPIRAL_REACH(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, a, b);
    EXPECT_NEAR(a, lmax - at_start, 1e-9 * lmax) << e.name();
    EXPECT_NEAR(b, -(at_start + e.L), 1e-9 * lmax) << e.name();
    // Cut keeping the start: the new element follows the continued curve.
    f64 reach = 0;
    Element n = cut(e, 0.4 * e.L, reach);
    EXPECT_NEAR(n.L, 0.4 * e.L, 1e-9 * e.L) << e.name();
    EXPECT_NEAR(reach, a, 1e-9 * lmax) << e.name();
    f64 nx = 0, ny = 0, nthe = 0, wx = 0, wy = 0;
    oracle::element_end(n.R1, n.R2, n.L, n.X, n.Y, std::atan2(n.DY, n.DX), nx, ny, nthe);
    c.base(0.4 * e.L, wx, wy);
    EXPECT_NEAR(nx, wx, 1e-6) << e.name();
    EXPECT_NEAR(ny, wy, 1e-6) << e.name();
    // Cut keeping the end, reaching back past the element's start.
    n = cut(e, -1.2 * e.L, reach);
    const f64 back = std::fmin(1.2 * e.L, at_start + e.L);
    EXPECT_NEAR(n.L, back, 1e-9 * lmax) << e.name();
    EXPECT_NEAR(reach, b, 1e-9 * lmax) << e.name();
    c.base(e.L - back, wx, wy);
    EXPECT_NEAR(n.X, wx, 1e-6) << e.name();
    EXPECT_NEAR(n.Y, wy, 1e-6) << e.name();
    f64 ex = 0, ey = 0;
    c.base(e.L, ex, ey);
    oracle::element_end(n.R1, n.R2, n.L, n.X, n.Y, std::atan2(n.DY, n.DX), nx, ny, nthe);
    EXPECT_NEAR(nx, ex, 1e-6) << e.name();
    EXPECT_NEAR(ny, ey, 1e-6) << e.name();
  }
}

TEST(FullSpiral, RejectedElement) {
  const Element t{-1e20, 10.0, 63.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  f64 o[8] = {kU, kU, kU, kU, kU, kU, kU, kU};
  EXPECT_EQ(ELM_FULL_SPIRAL(t.R1, t.R2, t.L, t.X, t.Y, t.DX, t.DY, o[0], o[1], o[2], o[3], o[4],
                            o[5], o[6]),
            1);
  EXPECT_EQ(ELM_FULL_SPIRAL_REACH(t.R1, t.R2, t.L, t.X, t.Y, t.DX, t.DY, o[0], o[1]), 1);
  EXPECT_EQ(ELM_LENGTH_ON_SPIRAL(t.R1, t.R2, t.L, t.X, t.Y, t.DX, t.DY, 5.0, o[0], o[1], o[2], o[3],
                                 o[4], o[5], o[6], o[7]),
            1);
  for (const f64 v : o) EXPECT_EQ(v, kU);
}

}  // namespace

}  // namespace tarvik::test_alignment_kernel_queries_full_spiral
