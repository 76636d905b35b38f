// Tangents from a point to one element's offset curve.
#include "alignment/kernel/queries/tangents.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/queries/elements.hpp"
#include "support/clothoid_oracle.hpp"
#include "support/fast_plain.hpp"

namespace tarvik::test_alignment_kernel_queries_tangents {

namespace {

using fixtures::Element;
using fixtures::elements_with_offsets;
using fixtures::kK;

constexpr f64 kU = 12345.0;

struct Contacts {
  i32 n;
  f64 c[4] = {kU, kU, kU, kU};
};

Contacts tangents(const Element& e, f64 px, f64 py) {
  Contacts t{};
  t.n = ELM_TANGENTS_FROM_POINT(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, px, py, t.c);
  return t;
}

TEST(Tangents, FiguresOfTheStraightToRadiusClothoid) {
  const oracle::Curve c = kK.curve();
  f64 ex = 0, ey = 0;
  c.point(50.0, ex, ey);
  Contacts t = tangents(kK, ex, ey);  // a point of the curve
  ASSERT_EQ(t.n, 1);
  EXPECT_NEAR(t.c[0], ex, 1e-9);
  EXPECT_NEAR(t.c[1], ey, 1e-9);
  EXPECT_EQ(t.c[2], kU);
  EXPECT_EQ(tangents(kK, 25.0, -10.0).n, 0);  // below both end tangents
  t = tangents(kK, 25.0, -1.0);               // between them: the backward walk
  ASSERT_EQ(t.n, 1);
  EXPECT_NEAR(t.c[0], 44.6, 0.05);
  EXPECT_NEAR(t.c[1], 2.99, 0.005);
  t = tangents(kK, 60.0, 1.0);  // the forward walk
  ASSERT_EQ(t.n, 1);
  EXPECT_NEAR(t.c[0], 14.1, 0.05);
  EXPECT_NEAR(t.c[1], 0.093, 0.0005);
  t = tangents(kK, 25.0, 0.0);  // on the start tangent: the start, and one more
  ASSERT_EQ(t.n, 2);
  EXPECT_NEAR(t.c[0], 0.0, 1e-9);
  EXPECT_NEAR(t.c[1], 0.0, 1e-9);
  EXPECT_NEAR(t.c[2], 37.4, 0.05);
  EXPECT_NEAR(t.c[3], 1.75, 0.005);
  EXPECT_EQ(tangents(kK, 10.0, 50.0).n, 0);  // on the concave side
}

// Points around every element on its convex side: each contact lies on the
// curve and its tangent passes through the point; their number is that of
// the changes of side along the curve itself.
TEST(Tangents, ContactsTouchTheCurve) {
  for (const Element& e : elements_with_offsets()) {
    const oracle::Curve c = e.curve();
    // Points on the convex side: off the curve at its middle, and beyond
    // either end along the end tangents, pushed outwards.
    const f64 um = 0.5 * e.L;
    const f64 out = c.kappa(um) > 0.0 ? -1.0 : 1.0;  // to the right when turning left
    f64 mx = 0, my = 0, sx = 0, sy = 0, ex = 0, ey = 0;
    c.point(um, mx, my);
    c.point(0.0, sx, sy);
    c.point(e.L, ex, ey);
    const f64 th0 = c.heading(0.0), th1 = c.heading(e.L), thm = c.heading(um);
    const f64 points[][2] = {
        {mx - out * 4.0 * std::sin(thm), my + out * 4.0 * std::cos(thm)},
        {ex + 15.0 * std::cos(th1) - out * 2.0 * std::sin(th1),
         ey + 15.0 * std::sin(th1) + out * 2.0 * std::cos(th1)},
        {sx - 15.0 * std::cos(th0) - out * 2.0 * std::sin(th0),
         sy - 15.0 * std::sin(th0) + out * 2.0 * std::cos(th0)},
    };
    for (const auto& p : points) {
      // The contacts of the curve itself: where the tangent line swings
      // across the point.
      i32 want = 0;
      f64 prev = 0.0;
      for (i32 i = 0; i <= 500; ++i) {
        const f64 u = e.L * i / 500.0;
        f64 x = 0, y = 0;
        c.point(u, x, y);
        const f64 th = c.heading(u);
        const f64 g = std::cos(th) * (p[1] - y) - std::sin(th) * (p[0] - x);
        if (i > 0 && (g > 0.0) != (prev > 0.0)) ++want;
        prev = g;
      }
      const Contacts t = tangents(e, p[0], p[1]);
      EXPECT_EQ(t.n, want) << e.name() << " P=" << p[0] << "," << p[1];
      for (i32 k = 0; k < t.n; ++k) {
        const f64 x = t.c[2 * k], y = t.c[2 * k + 1];
        const f64 u = c.nearest(x, y, 0.0, e.L);
        EXPECT_LT(c.distance(x, y, 0.0, e.L), 1e-8) << e.name();
        const f64 th = c.heading(u);
        // P lies on the tangent at the contact (side tolerance 1e-4).
        EXPECT_LT(std::fabs(std::cos(th) * (p[1] - y) - std::sin(th) * (p[0] - x)), 2e-3)
            << e.name() << " P=" << p[0] << "," << p[1];
      }
    }
  }
}

// A point on the concave side of every tangent line, farther from the curve
// than its class looks: no tangent passes through it, and the walks that
// find no change of side add no contact.
TEST(Tangents, NoContactWithoutAChangeOfSide) {
  const oracle::Curve c = kK.curve();
  f64 x = 0, y = 0;
  c.point(25.0, x, y);
  const f64 th = c.heading(25.0), R = c.radius(25.0);
  const Contacts t = tangents(kK, x - 5.0 * R * std::sin(th), y + 5.0 * R * std::cos(th));
  EXPECT_EQ(t.n, 0);
  EXPECT_EQ(t.c[0], kU);
}

// A range shorter than one walk step (0.1): the backward walk still
// evaluates the range's start and brackets the contact there; and walks
// along which the point never changes side end on the far end of the range
// with flag 3.
TEST(Tangents, ShortRanges) {
  const Element sharp{-1e20, 0.1, 0.05, 0.0, 0.0, 1.0, 0.0, 0.0};  // turns 0.25 rad
  const oracle::Curve c = sharp.curve();
  const f64 px = -5.0, py = -0.5;  // below the start tangent, above the end tangent
  const Contacts t = tangents(sharp, px, py);
  ASSERT_EQ(t.n, 1);
  const f64 u = c.nearest(t.c[0], t.c[1], 0.0, sharp.L);
  EXPECT_LT(c.distance(t.c[0], t.c[1], 0.0, sharp.L), 1e-9);
  const f64 th = c.heading(u);
  EXPECT_LT(std::fabs(std::cos(th) * (py - t.c[1]) - std::sin(th) * (px - t.c[0])), 2e-3);

  f64 ev[ev::kSize];
  CLO_ELEMENT(kK.R1, kK.R2, kK.L, kK.X, kK.Y, kK.X + kK.DX, kK.Y + kK.DY, 0.0, ev);
  f64 a = 0, b = 0, x = 0, y = 0;
  i32 flag = -1;
  // (25, 1) lies right of every tangent line of [0, 0.05] (on the concave
  // side).
  CLO_TANGENT_WALK_BACK(ev, 0.0, 0.05, 1e-4, 0.1, 25.0, 1.0, a, b, flag, x, y);
  EXPECT_EQ(flag, 3);
  CLO_TANGENT_WALK_FORWARD(ev, 0.0, 0.05, 1e-4, 0.1, 25.0, 1.0, a, b, flag, x, y);
  EXPECT_EQ(flag, 3);
  EXPECT_EQ(b, 0.05);
}

TEST(Tangents, RejectedElements) {
  Contacts t = tangents({-1e20, 10.0, 63.0, 0.0, 0.0, 1.0, 0.0, 0.0}, 5.0, -5.0);
  EXPECT_EQ(t.n, -1);
  t = tangents({-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, -150.0}, 5.0, -5.0);
  EXPECT_EQ(t.n, -2);
  EXPECT_EQ(t.c[0], kU);
}

// The walks pass over the stations where the side cannot change; they find
// the same brackets, flags and points as the walks that test every station,
// for points all round every element.
TEST(Tangents, WalksEqualTheirPlainReferences) {
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<f64> u(-1.0, 1.0);
  i32 changes = 0;
  for (const Element& e : elements_with_offsets()) {
    f64 ev[ev::kSize];
    CLO_ELEMENT(e.R1, e.R2, e.L, e.X, e.Y, e.X + e.DX, e.Y + e.DY, e.D, ev);
    const f64 lo = ev[ev::kOffsetStationLs - 1], hi = ev[ev::kOffsetStationLe - 1];
    for (i32 i = 0; i < 60; ++i) {
      // Local points around the curve, some close to it, and points on or
      // within a few tolerances of a tangent line.
      const f64 scale = i < 20 ? 0.6 * e.L : 0.05 * e.L;
      f64 bx = 0, by = 0;
      const f64 s = lo + (hi - lo) * 0.5 * (1.0 + u(gen));
      f64 x = 0, y = 0, cx = 0, cy = 0, R = 0;
      CLO_POINT_AT(ev[ev::kA - 1], s, ev[ev::kOffset - 1], bx, by, x, y, cx, cy, R);
      f64 px = x + scale * u(gen), py = y + scale * u(gen);
      if (i >= 40) {
        const f64 nx = (x - cx) / std::hypot(x - cx, y - cy),
                  ny = (y - cy) / std::hypot(x - cx, y - cy);
        const f64 along = e.L * u(gen), off = 1e-4 * (i % 5 - 2) * 0.75;
        px = x - ny * along + nx * off;
        py = y + nx * along + ny * off;
      }
      for (const bool back : {true, false}) {
        f64 a1 = 0, b1 = 0, x1 = 0, y1 = 0, a2 = 0, b2 = 0, x2 = 0, y2 = 0;
        i32 f1 = -1, f2 = -2;
        if (back) {
          CLO_TANGENT_WALK_BACK(ev, lo, hi, 1e-4, 0.1, px, py, a1, b1, f1, x1, y1);
          CLO_TANGENT_WALK_BACK_plain(ev, lo, hi, 1e-4, 0.1, px, py, a2, b2, f2, x2, y2);
        } else {
          CLO_TANGENT_WALK_FORWARD(ev, lo, hi, 1e-4, 0.1, px, py, a1, b1, f1, x1, y1);
          CLO_TANGENT_WALK_FORWARD_plain(ev, lo, hi, 1e-4, 0.1, px, py, a2, b2, f2, x2, y2);
        }
        ASSERT_EQ(f1, f2) << e.name() << " P=" << px << "," << py;
        std::vector<f64> fast{a1, b1}, plain{a2, b2};
        if (f1 != 3) {
          fast.insert(fast.end(), {x1, y1});
          plain.insert(plain.end(), {x2, y2});
          ++changes;
        }
        EXPECT_TRUE(support::same_bits(fast, plain)) << e.name() << " P=" << px << "," << py;
      }
    }
  }
  EXPECT_GT(changes, 100);  // the table reaches contacts, not only empty walks
}

}  // namespace

}  // namespace tarvik::test_alignment_kernel_queries_tangents
