// End point, reversal, mirror and similarity transform of whole elements.
#include <gtest/gtest.h>

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_kernel_transforms {

namespace {

struct Element {
  f64 R1, R2, L, X, Y, DX, DY, D;
};

void end_point(const Element& e, f64& x, f64& y) {
  CLO_END_POINT(e.R1, e.R2, e.L, e.X, e.Y, e.X + e.DX, e.Y + e.DY, e.D, x, y);
}

Element reversed(const Element& e) {
  Element r{};
  EXPECT_EQ(CLO_REVERSE(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, r.R1, r.R2, r.L, r.X, r.Y, r.DX,
                        r.DY, r.D),
            0);
  return r;
}

TEST(ElementEndPoint, AgainstTheIntegratedCurve) {
  const Element cases[] = {
      {-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0},
      {100.0, 1e20, 50.0, 3.0, 4.0, 0.0, -1.0, 0.0},  // orientation 2
      {11.0, 10.0, 10.0, 0.0, 0.0, 1.0, 0.0, 0.0},    // local angle 5.5 rad
      {-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 7.0},  // the offset does not move it
  };
  for (const Element& c : cases) {
    f64 x = 0, y = 0, xe = 0, ye = 0, the = 0;
    end_point(c, x, y);
    oracle::element_end(c.R1, c.R2, c.L, c.X, c.Y, std::atan2(c.DY, c.DX), xe, ye, the);
    EXPECT_NEAR(x, xe, 1e-9) << c.R1 << " " << c.R2;
    EXPECT_NEAR(y, ye, 1e-9) << c.R1 << " " << c.R2;
  }
  f64 x = 0, y = 0;
  end_point(cases[0], x, y);
  EXPECT_NEAR(x, 49.7, 0.05);
  EXPECT_NEAR(y, 4.15, 0.05);
}

TEST(ElementEndPoint, ZeroLengthAndRejectedElements) {
  f64 x = 0, y = 0;
  end_point({-1e20, 100.0, 5e-5, 2.0, 3.0, 1.0, 0.0, 0.0}, x, y);
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(y, 3.0);
  // An offset past the centre does not change the base curve's end.
  f64 xb = 0, yb = 0;
  end_point({-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, -150.0}, x, y);
  end_point({-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0}, xb, yb);
  EXPECT_EQ(x, xb);
  EXPECT_EQ(y, yb);
  // Turning through 3.15 rad: no end point.
  end_point({-1e20, 10.0, 63.0, 0.0, 0.0, 1.0, 0.0, 0.0}, x, y);
  EXPECT_EQ(x, -999999.0);
  EXPECT_EQ(y, -999999.0);
}

TEST(ElementReverse, FiguresAndRoundTrip) {
  const Element e{-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 1.5};
  const Element r = reversed(e);
  EXPECT_EQ(r.R1, 100.0);  // turns clockwise seen the other way
  EXPECT_EQ(r.R2, 1e20);
  EXPECT_EQ(r.L, 50.0);
  EXPECT_EQ(r.D, -1.5);
  EXPECT_NEAR(r.X, 49.7, 0.05);
  EXPECT_NEAR(r.Y, 4.15, 0.05);
  EXPECT_NEAR(r.X + r.DX, 33.4, 0.05);  // towards the tangent-intersection point
  EXPECT_NEAR(r.Y + r.DY, 0.0, 1e-9);
  // The reversed element ends at the old start.
  f64 x = 0, y = 0;
  end_point(r, x, y);
  EXPECT_NEAR(x, 0.0, 1e-9);
  EXPECT_NEAR(y, 0.0, 1e-9);
  // Reversing again gives the first element back.
  const Element b = reversed(r);
  EXPECT_EQ(b.R1, -1e20);
  EXPECT_EQ(b.R2, 100.0);
  EXPECT_EQ(b.D, 1.5);
  EXPECT_NEAR(b.X, 0.0, 1e-9);
  EXPECT_NEAR(b.Y, 0.0, 1e-9);
  EXPECT_NEAR(b.DX, r.X + r.DX, 1e-9);  // length |V| along +x
  EXPECT_NEAR(b.DY, 0.0, 1e-9);
}

// Between two finite radii and far beyond the series boundary: the reversed
// element starts at the end, heads back along the end tangent and ends at
// the start.
TEST(ElementReverse, StartsAtTheEndAlongTheEndTangent) {
  const Element cases[] = {{200.0, 100.0, 50.0, 0.0, 0.0, 0.0, 1.0, 0.0},
                           {-10.0, 11.0, 10.0, 5.0, 5.0, 1.0, 1.0, 0.0}};
  for (const Element& c : cases) {
    const Element r = reversed(c);
    f64 xe = 0, ye = 0, the = 0;
    oracle::element_end(c.R1, c.R2, c.L, c.X, c.Y, std::atan2(c.DY, c.DX), xe, ye, the);
    EXPECT_NEAR(r.X, xe, 1e-9);
    EXPECT_NEAR(r.Y, ye, 1e-9);
    const f64 h = std::atan2(r.DY, r.DX);
    EXPECT_NEAR(std::remainder(h - (the + M_PI), 2.0 * M_PI), 0.0, 1e-9);
    f64 x = 0, y = 0;
    end_point(r, x, y);
    EXPECT_NEAR(x, c.X, 1e-9);
    EXPECT_NEAR(y, c.Y, 1e-9);
  }
}

TEST(ElementReverse, ShortElementOnlyTurnsRound) {
  for (f64 R1 : {150.0, -150.0}) {
    const Element r = reversed({R1, 100.0, 0.05, 2.0, 3.0, 1.0, -2.0, 0.5});
    EXPECT_EQ(r.R1, R1 > 0 ? -100.0 : 100.0);
    EXPECT_EQ(r.R2, 150.0);
    EXPECT_EQ(r.L, 0.05);
    EXPECT_EQ(r.X, 2.0);
    EXPECT_EQ(r.Y, 3.0);
    EXPECT_EQ(r.DX, -1.0);
    EXPECT_EQ(r.DY, 2.0);
    EXPECT_EQ(r.D, -0.5);
  }
}

TEST(ElementReverse, RejectedElements) {
  // Offset past the centre: the base curve is reversed all the same.
  const Element good = reversed({-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0});
  const Element off = reversed({-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, -150.0});
  EXPECT_EQ(off.X, good.X);
  EXPECT_EQ(off.DY, good.DY);
  EXPECT_EQ(off.D, 150.0);
  // Turning too far: no start or direction.
  const Element far = reversed({-1e20, 10.0, 63.0, 0.0, 0.0, 1.0, 0.0, 0.0});
  EXPECT_EQ(far.X, -999999.0);
  EXPECT_EQ(far.DX, -999999.0);
  EXPECT_EQ(far.R1, 10.0);
  EXPECT_EQ(far.R2, 1e20);
}

TEST(ElementReverse, CheckedReversalKeepsTheOffset) {
  struct Case {
    Element e;
    i32 code;
  };
  const Case cases[] = {{{-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 1.5}, 0},
                        {{-1e20, 10.0, 63.0, 0.0, 0.0, 1.0, 0.0, 0.0}, 1},
                        {{-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, -150.0}, 2},
                        {{-1e20, 10.0, 63.0, 0.0, 0.0, 1.0, 0.0, -150.0}, 2}};
  for (const Case& c : cases) {
    const Element& e = c.e;
    Element r{7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_EQ(ELM_REVERSE(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, r.R1, r.R2, r.L, r.X, r.Y,
                          r.DX, r.DY, r.D),
              c.code);
    if (c.code == 0) {
      const Element u = reversed(e);
      EXPECT_EQ(r.D, e.D);
      EXPECT_EQ(r.R1, u.R1);
      EXPECT_EQ(r.X, u.X);
      EXPECT_EQ(r.DY, u.DY);
    } else {
      for (f64 v : {r.R1, r.R2, r.L, r.X, r.Y, r.DX, r.DY, r.D}) EXPECT_EQ(v, 7.0);
    }
  }
}

TEST(ElementMirror, AcrossLines) {
  f64 R1 = 0, R2 = 0, L = 0, X = 0, Y = 0, DX = 0, DY = 0;
  ELM_MIRROR(100.0, 50.0, 30.0, 0.0, 1.0, 1.0, 1.0, 0.0, 0.0, 1.0, 0.0, R1, R2, L, X, Y, DX, DY);
  EXPECT_EQ(R1, -100.0);
  EXPECT_EQ(R2, 50.0);
  EXPECT_EQ(L, 30.0);
  EXPECT_NEAR(X, 0.0, 1e-12);
  EXPECT_NEAR(Y, -1.0, 1e-12);
  EXPECT_NEAR(DX, 1.0, 1e-12);
  EXPECT_NEAR(DY, -1.0, 1e-12);
  // Across y = x: coordinates exchange.
  ELM_MIRROR(-1e20, 80.0, 30.0, 5.0, 2.0, 3.0, -1.0, 1.0, 1.0, 4.0, 4.0, R1, R2, L, X, Y, DX, DY);
  EXPECT_EQ(R1, 1e20);
  EXPECT_NEAR(X, 2.0, 1e-12);
  EXPECT_NEAR(Y, 5.0, 1e-12);
  EXPECT_NEAR(DX, -1.0, 1e-12);
  EXPECT_NEAR(DY, 3.0, 1e-12);
}

TEST(ElementTransform, SegmentOntoSegment) {
  for (i32 mirror : {0, 1}) {
    f64 c[6] = {};
    Element t{};
    CRV_ELEMENT_TRANSFORM(-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 10.0, 10.0,
                          10.0, 12.0, mirror, c[0], c[1], c[2], c[3], c[4], c[5], t.R1, t.R2, t.L,
                          t.X, t.Y, t.DX, t.DY);
    EXPECT_EQ(t.R1, mirror == 0 ? -1e20 : 1e20);  // straight ends are not scaled
    EXPECT_NEAR(t.R2, 200.0, 1e-12);
    EXPECT_NEAR(t.L, 100.0, 1e-12);
    EXPECT_NEAR(t.X, 10.0, 1e-12);
    EXPECT_NEAR(t.Y, 10.0, 1e-12);
    EXPECT_NEAR(t.DX, 0.0, 1e-12);
    EXPECT_NEAR(t.DY, 2.0, 1e-12);
    const f64 expect[6] = {0.0, mirror == 0 ? -2.0 : 2.0, 10.0, 2.0, 0.0, 10.0};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(c[k], expect[k], 1e-12) << "c" << k + 1;
  }
}

// A similarity maps a clothoid onto a clothoid: the transformed element ends
// where the map takes the old end, with or without a reflection.
TEST(ElementTransform, EndPointFollowsTheMap) {
  const Element e{150.0, 60.0, 40.0, 1.0, 2.0, 2.0, 1.0, 0.0};
  f64 x = 0, y = 0;
  end_point(e, x, y);
  for (i32 mirror : {0, 1}) {
    f64 c[6] = {};
    Element t{};
    CRV_ELEMENT_TRANSFORM(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, -3.0, 1.0, 2.0, 4.0, 7.0, -2.0,
                          4.0, 5.0, mirror, c[0], c[1], c[2], c[3], c[4], c[5], t.R1, t.R2, t.L,
                          t.X, t.Y, t.DX, t.DY);
    const f64 k = std::hypot(-3.0, 7.0) / std::hypot(5.0, 3.0);
    EXPECT_NEAR(t.R1, (mirror == 0 ? 150.0 : -150.0) * k, 1e-9);
    EXPECT_NEAR(t.R2, 60.0 * k, 1e-9);
    EXPECT_NEAR(t.L, 40.0 * k, 1e-9);
    f64 tx = 0, ty = 0;
    end_point(t, tx, ty);
    EXPECT_NEAR(tx, c[0] * x + c[1] * y + c[2], 1e-9) << "mirror " << mirror;
    EXPECT_NEAR(ty, c[3] * x + c[4] * y + c[5], 1e-9) << "mirror " << mirror;
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_kernel_transforms
