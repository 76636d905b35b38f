// Element entry points through the public header.
#include <gtest/gtest.h>

#include "tarvik.h"

namespace tarvik::test_api_clothoid {

namespace {

// The initialisers below are positional, so the member order must stay as it is.
struct Element {
  double r1, r2, l, x, y, dx, dy, d;
};

int reverse(const Element& e, Element& r) {
  return QX_JCL_F1A(&e.r1, &e.r2, &e.l, &e.x, &e.y, &e.dx, &e.dy, &e.d, &r.r1, &r.r2, &r.l, &r.x,
                    &r.y, &r.dx, &r.dy, &r.d);
}

TEST(ApiElementReverse, ReversesAndKeepsTheOffset) {
  const Element e{-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 2.0};
  Element r{};
  ASSERT_EQ(reverse(e, r), 0);
  EXPECT_EQ(r.r1, 100.0);
  // The straight end is written -1e20 in r1 but 1e20 in r2, while the radius 100 keeps its sign
  // when it changes place.
  EXPECT_EQ(r.r2, 1e20);
  EXPECT_EQ(r.l, 50.0);
  EXPECT_EQ(r.d, 2.0);
  EXPECT_NEAR(r.x, 49.7, 0.05);
  EXPECT_NEAR(r.y, 4.15, 0.05);
  // The returned direction is not a unit vector: added to the end point it reaches the start
  // tangent y = 0, where the two end tangents meet.
  EXPECT_NEAR(r.x + r.dx, 33.4, 0.05);
  EXPECT_NEAR(r.y + r.dy, 0.0, 1e-9);
  // And back again.
  Element b{};
  ASSERT_EQ(reverse(r, b), 0);
  EXPECT_EQ(b.r1, -1e20);
  EXPECT_NEAR(b.x, 0.0, 1e-9);
  EXPECT_NEAR(b.y, 0.0, 1e-9);
  EXPECT_NEAR(b.dy, 0.0, 1e-9);
  // Only the heading is compared, because the length of (1, 0) need not come back.
  EXPECT_GT(b.dx, 0.0);
}

TEST(ApiElementReverse, RejectedElementsLeaveTheOutputs) {
  // First case: the turn is l / (2 r2) = 63 / 20 = 3.15, just over pi.
  const struct {
    Element e;
    int code;
  } cases[] = {{{-1e20, 10.0, 63.0, 0.0, 0.0, 1.0, 0.0, 0.0}, 1},       // turns 3.15 rad
               {{-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, -150.0}, 2}};  // offset past the centre
  for (const auto& c : cases) {
    // No input holds a 9, so a copied or computed output would show.
    Element r{9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(reverse(c.e, r), c.code);
    for (double v : {r.r1, r.r2, r.l, r.x, r.y, r.dx, r.dy, r.d}) EXPECT_EQ(v, 9.0);
  }
}

}  // namespace

}  // namespace tarvik::test_api_clothoid
