// Thinning of a polyline to a minimum vertex spacing.
#include "tin/edit/thin_polyline.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace tarvik::test_tin_edit_thin_polyline {

namespace {

using tarvik::f64;
using tarvik::i32;

struct Line {
  std::vector<f64> xy;
  i32 n = 0;
  Line& add(f64 x, f64 y) {
    xy.push_back(x);
    xy.push_back(y);
    ++n;
    return *this;
  }
  std::vector<f64> used() const { return std::vector<f64>(xy.begin(), xy.begin() + 2 * n); }
};

Line thinned(Line l, i32 closed, f64 tol) {
  EXPECT_EQ(tarvik::UT_THIN_POLYLINE(l.xy.data(), l.n, closed, tol), 0);
  return l;
}

}  // namespace

TEST(ThinPolyline, EvenlySpacedPointsKeepEveryThird) {
  // tol 2.5: the point at 5 lies within 1.25 of the end and goes, the last
  // point takes its place; 1 goes at the start; 2 gathers 3 and 4 and moves
  // to their middle, 3.
  Line l;
  for (i32 x = 0; x <= 6; ++x) l.add(x, 0);
  EXPECT_EQ(thinned(l, 0, 2.5).used(), (std::vector<f64>{0, 0, 3, 0, 6, 0}));
}

TEST(ThinPolyline, ShortLinesAndRings) {
  Line two;
  two.add(0, 0).add(0.1, 0);
  EXPECT_EQ(thinned(two, 0, 5).used(), two.used());
  // A line no longer than tol keeps its two ends.
  Line shortl;
  shortl.add(0, 0).add(1, 1).add(2, 0).add(2, 0.5);
  EXPECT_EQ(thinned(shortl, 0, 10).used(), (std::vector<f64>{0, 0, 2, 0.5}));
  // A closed square whose last point lies 0.0001 from the first: with
  // closed set the last point goes, without it stays.
  Line ring;
  ring.add(0, 0).add(10, 0).add(10, 10).add(0, 10).add(0, 0.0001);
  EXPECT_EQ(thinned(ring, 1, 1).n, 4);
  EXPECT_EQ(thinned(ring, 0, 1).n, 5);
  // The middle of an even gathering is the midpoint of its middle two.
  Line even;
  even.add(0, 0).add(10, 0).add(11, 0).add(12, 0).add(13, 0).add(30, 0).add(40, 0);
  EXPECT_EQ(thinned(even, 0, 3.5).used(), (std::vector<f64>{0, 0, 11.5, 0, 30, 0, 40, 0}));
}

TEST(ThinPolyline, OnePassEqualsDeletingOneByOne) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<f64> step(0.0, 2.0), turn(-1.0, 1.0);
  for (i32 c = 0; c < 60; ++c) {
    Line l;
    f64 x = 0, y = 0, a = 0;
    const i32 n = 2 + c * 5;
    for (i32 i = 0; i < n; ++i) {
      l.add(x, y);
      a += turn(rng);
      const f64 s = rng() % 4 == 0 ? 0.0 : step(rng);  // repeated points too
      x += s * std::cos(a);
      y += s * std::sin(a);
    }
    for (const f64 tol : {0.3, 1.0, 4.0, 500.0}) {
      for (const i32 closed : {0, 1}) {
        Line fast = l, plain = l;
        tarvik::UT_THIN_POLYLINE(fast.xy.data(), fast.n, closed, tol);
        tarvik::UT_THIN_POLYLINE_plain(plain.xy.data(), plain.n, closed, tol);
        ASSERT_EQ(fast.used(), plain.used()) << c << " " << tol;
      }
    }
  }
  // A gathering of more than 100 points: its middle comes from the first 100.
  Line many;
  many.add(-50, 0);
  for (i32 i = 0; i < 300; ++i) many.add(i * 0.001, 0);
  many.add(100, 0);
  Line fast = many, plain = many;
  tarvik::UT_THIN_POLYLINE(fast.xy.data(), fast.n, 0, 1.0);
  tarvik::UT_THIN_POLYLINE_plain(plain.xy.data(), plain.n, 0, 1.0);
  EXPECT_EQ(fast.used(), plain.used());
  ASSERT_EQ(fast.n, 3);
  EXPECT_DOUBLE_EQ(fast.xy[2], (49 * 0.001 + 50 * 0.001) / 2);  // points 50 and 51 of 100
}

}  // namespace tarvik::test_tin_edit_thin_polyline
