// Affine and projective transformations by control pairs: the completion of
// one to three pairs, the least-squares projective fit, chained maps, the
// singular cases, and coordinates of national grids.
#include "surface/transforms.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "surface/surface.hpp"

namespace tarvik::test_surface_transforms {

namespace {

using tarvik::f64;
using tarvik::i32;
using V = std::vector<f64>;

// A projective map written out: X = (a1 x + a2 y + a3) / w, Y = (b1 x + b2 y
// + b3) / w, w = c1 x + c2 y + 1, taken in offsets from (x0, y0) to offsets
// from (X0, Y0) (all zero for maps near the origin).
struct Proj {
  f64 a1, a2, a3, b1, b2, b3, c1, c2;
  f64 x0 = 0, y0 = 0, X0 = 0, Y0 = 0;
  void at(f64 x, f64 y, f64& X, f64& Y) const {
    const f64 u = x - x0, v = y - y0;
    const f64 w = c1 * u + c2 * v + 1.0;
    X = X0 + (a1 * u + a2 * v + a3) / w;
    Y = Y0 + (b1 * u + b2 * v + b3) / w;
  }
};

// A map with a visible perspective part: the unit square's neighbourhood
// is stretched, sheared and bent, its vanishing line far away.
const Proj kBent{1.2, 0.1, 5.0, -0.2, 0.9, 3.0, 0.002, -0.001};

// Control set [4, n] of the sources through m.
V controls_of(const Proj& m, const V& xy) {
  V cp;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    f64 X = 0, Y = 0;
    m.at(xy[i], xy[i + 1], X, Y);
    cp.insert(cp.end(), {xy[i], xy[i + 1], X, Y});
  }
  return cp;
}

// Points [3, n] (x, y and a third row that must stay as it is).
V points(const V& xy) {
  V pt;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) pt.insert(pt.end(), {xy[i], xy[i + 1], 42.0});
  return pt;
}

i32 apply_all(V& pt, const V& cp, V& w) {
  const i32 n = static_cast<i32>(cp.size() / 4);
  const i32 N = static_cast<i32>(pt.size() / 3);
  return tarvik::XFM_PROJECTIVE_APPLY_ALL(pt.data(), 3, 1, 2, N, cp.data(), n, w.data());
}

// Every point of `before`, moved by `expect`, is where `after` holds it.
template <class F>
void expect_moved(const V& before, const V& after, F expect, f64 tol, const char* what) {
  for (size_t i = 0; i < before.size(); i += 3) {
    f64 X = 0, Y = 0;
    expect(before[i], before[i + 1], X, Y);
    EXPECT_NEAR(after[i], X, tol) << what << " point " << i / 3 + 1;
    EXPECT_NEAR(after[i + 1], Y, tol) << what << " point " << i / 3 + 1;
    EXPECT_EQ(after[i + 2], 42.0) << what;
  }
}

const V kProbe = {0, 0, 3.5, -2, 17, 11, -40, 25, 8, 8, 100, -60};

TEST(ProjectiveFit, OneToFourPairsGiveTranslationSimilarityAffineAndExactMap) {
  // One pair: every point moves by (X - x, Y - y).
  {
    const V cp = {10, 20, 13, 16};
    V pt = points(kProbe), w(16, 0.0);
    ASSERT_EQ(apply_all(pt, cp, w), 0);
    expect_moved(
        points(kProbe), pt,
        [](f64 x, f64 y, f64& X, f64& Y) {
          X = x + 3;
          Y = y - 4;
        },
        1e-9, "one pair");
    // The completion: a square of side 10 at the pair, in both frames.
    const V square = {10, 20, 13, 16, 20, 20, 23, 16, 20, 10, 23, 6, 10, 10, 13, 6};
    EXPECT_EQ(w, square);
  }
  // Two pairs, the target segment twice as long and turned by 90 degrees
  // counter-clockwise: scaled by 2 about P1, turned, moved to P1'.
  {
    const V cp = {10, 20, 100, 50, 13, 24, 92, 56};
    V pt = points(kProbe), w(16, 0.0);
    ASSERT_EQ(apply_all(pt, cp, w), 0);
    expect_moved(
        points(kProbe), pt,
        [](f64 x, f64 y, f64& X, f64& Y) {
          X = 100 - 2 * (y - 20);
          Y = 50 + 2 * (x - 10);
        },
        1e-9, "two pairs");
  }
  // Three pairs of one affine map: the fit is that map everywhere, and the
  // single-point affine entry agrees.
  {
    auto affine = [](f64 x, f64 y, f64& X, f64& Y) {
      X = 2 * x + 0.5 * y + 7;
      Y = -0.3 * x + 1.5 * y - 4;
    };
    const V src = {0, 0, 30, 5, 4, 25};
    V cp;
    for (size_t i = 0; i < src.size(); i += 2) {
      f64 X = 0, Y = 0;
      affine(src[i], src[i + 1], X, Y);
      cp.insert(cp.end(), {src[i], src[i + 1], X, Y});
    }
    V pt = points(kProbe), w(16, 0.0);
    ASSERT_EQ(apply_all(pt, cp, w), 0);
    expect_moved(points(kProbe), pt, affine, 1e-8, "three pairs");
    // The fourth pair is the mean of the three.
    EXPECT_DOUBLE_EQ(w[12], 34.0 / 3.0);
    EXPECT_DOUBLE_EQ(w[13], 10.0);
    for (size_t i = 0; i < kProbe.size(); i += 2) {
      f64 X = 0, Y = 0, eX = 0, eY = 0;
      ASSERT_EQ(
          tarvik::XFM_AFFINE_3PT(cp[0], cp[1], cp[4], cp[5], cp[8], cp[9], kProbe[i], kProbe[i + 1],
                                 cp[2], cp[3], cp[6], cp[7], cp[10], cp[11], X, Y),
          0);
      affine(kProbe[i], kProbe[i + 1], eX, eY);
      EXPECT_NEAR(X, eX, 1e-9);
      EXPECT_NEAR(Y, eY, 1e-9);
    }
  }
  // Four pairs: a square onto a trapezoid. The controls land on their
  // targets and every other point follows the one projective map through
  // them.
  {
    const V cp = controls_of(kBent, {0, 0, 10, 0, 10, 10, 0, 10});
    V pt = points(kProbe), w(16, 0.0);
    ASSERT_EQ(apply_all(pt, cp, w), 0);
    expect_moved(
        points(kProbe), pt, [](f64 x, f64 y, f64& X, f64& Y) { kBent.at(x, y, X, Y); }, 1e-9,
        "four pairs");
  }
}

TEST(ProjectiveFit, LargeSetsUseEveryPair) {
  // 120 pairs of one map (more than the design matrix holds at once): the
  // least-squares fit of consistent pairs is that map.
  std::mt19937 gen(7);
  std::uniform_real_distribution<f64> u(-50.0, 150.0);
  V src;
  for (int i = 0; i < 120; ++i) src.insert(src.end(), {u(gen), u(gen)});
  {
    const V cp = controls_of(kBent, src);
    V pt = points(kProbe), w(4 * 120, 0.0);
    ASSERT_EQ(apply_all(pt, cp, w), 0);
    expect_moved(
        points(kProbe), pt, [](f64 x, f64 y, f64& X, f64& Y) { kBent.at(x, y, X, Y); }, 1e-7,
        "120 pairs");
  }
  // 100 copies of one pair cannot fix a map; four more pairs beyond them
  // can, so the fit must reach the pairs after the hundredth.
  {
    V xy;
    for (int i = 0; i < 100; ++i) xy.insert(xy.end(), {5.0, 5.0});
    xy.insert(xy.end(), {0, 0, 10, 0, 10, 10, 0, 10});
    const V cp = controls_of(kBent, xy);
    V pt = points(kProbe), w(4 * 104, 0.0);
    ASSERT_EQ(apply_all(pt, cp, w), 0);
    expect_moved(
        points(kProbe), pt, [](f64 x, f64 y, f64& X, f64& Y) { kBent.at(x, y, X, Y); }, 1e-8,
        "100 copies and four pairs");
    V only_copies(cp.begin(), cp.begin() + 400);
    V pt2 = points(kProbe);
    EXPECT_EQ(apply_all(pt2, only_copies, w), 1);
  }
}

TEST(ProjectiveFit, MapCoordinatesKeepTheirDigits) {
  // Four pairs about 100 m apart on a national grid; the map bends them
  // slightly. In absolute coordinates the cofactor expansions lose every
  // digit (a fit that missed its own targets by 3e7 m); in offsets from the
  // first pair the controls land on their targets.
  Proj m{0.9998, -0.0213, 0.0, 0.0211, 1.0003, 0.0, 1.0e-6, -2.0e-6};
  m.x0 = 512345.67;
  m.y0 = 5412345.89;
  m.X0 = 512400.12;
  m.Y0 = 5412290.34;
  const V src = {512345.67, 5412345.89, 512460.20, 5412351.10,
                 512455.80, 5412470.55, 512338.05, 5412462.75};
  const V cp = controls_of(m, src);
  V pt = points(src), w(16, 0.0);
  ASSERT_EQ(apply_all(pt, cp, w), 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(pt[3 * i], cp[4 * i + 2], 1e-6) << i;
    EXPECT_NEAR(pt[3 * i + 1], cp[4 * i + 3], 1e-6) << i;
  }
  // A point between the controls follows the map.
  V mid = points({512400.0, 5412400.0});
  ASSERT_EQ(apply_all(mid, cp, w), 0);
  expect_moved(
      points({512400.0, 5412400.0}), mid, [&m](f64 x, f64 y, f64& X, f64& Y) { m.at(x, y, X, Y); },
      1e-6, "between");

  // Three pairs: the affine map through them is exact at its controls
  // (absolute Cramer's rule misses by 0.13 m here).
  for (int i = 0; i < 3; ++i) {
    f64 X = 0, Y = 0;
    ASSERT_EQ(
        tarvik::XFM_AFFINE_3PT(cp[0], cp[1], cp[4], cp[5], cp[8], cp[9], cp[4 * i], cp[4 * i + 1],
                               cp[2], cp[3], cp[6], cp[7], cp[10], cp[11], X, Y),
        0);
    EXPECT_NEAR(X, cp[4 * i + 2], 1e-7) << i;
    EXPECT_NEAR(Y, cp[4 * i + 3], 1e-7) << i;
  }
}

TEST(ProjectiveFit, SingularSetsChangeNoPoint) {
  const f64 nan = std::nan("");
  struct Case {
    const char* what;
    V cp;
  };
  const Case cases[] = {
      {"no pair", {}},
      {"two pairs, one source point", {5, 5, 0, 0, 5, 5, 10, 0}},
      {"two pairs, one source point and one target", {5, 5, 1, 1, 5, 5, 1, 1}},
      {"three collinear sources", {0, 0, 0, 0, 1, 1, 5, 0, 2, 2, 0, 5}},
      {"four collinear sources", {0, 0, 0, 0, 1, 0, 1, 0, 2, 0, 2, 1, 3, 0, 3, 0}},
      {"a target not a number", {0, 0, 0, 0, 10, 0, 10, 0, 10, 10, nan, 10, 0, 10, 0, 10}},
  };
  for (const Case& c : cases) {
    const V before = points(kProbe);
    V pt = before, w(4 * 8, -7.0);
    EXPECT_EQ(apply_all(pt, c.cp, w), 1) << c.what;
    EXPECT_EQ(pt, before) << c.what;
    // No point at all: the failure is still reported.
    V none;
    EXPECT_EQ(apply_all(none, c.cp, w), 1) << c.what;
  }
  // A triangle with |2 area| = 1e-4 is refused, one with 1e-3 is not.
  f64 X = -7, Y = -7;
  EXPECT_EQ(tarvik::XFM_AFFINE_3PT(0, 0, 1, 0, 0, 1e-4, 0.5, 0.5, 0, 0, 1, 0, 0, 1, X, Y), 1);
  EXPECT_EQ(X, -7);
  EXPECT_EQ(Y, -7);
  EXPECT_EQ(tarvik::XFM_AFFINE_3PT(0, 0, 1, 0, 0, 1e-3, 0.5, 0.5, 0, 0, 1, 0, 0, 1, X, Y), 0);
  EXPECT_NEAR(X, 0.5, 1e-9);
  EXPECT_NEAR(Y, 500.0, 1e-6);
}

TEST(ProjectiveChain, FirstSetBackwardsThenSecond) {
  // Set 1 moves by (100, 200); set 2 is the bent map. Chained: the bent map
  // of each point moved back by (100, 200).
  const V sq = {0, 0, 10, 0, 10, 10, 0, 10};
  const Proj shift{1, 0, 100, 0, 1, 200, 0, 0};
  const V cp1 = controls_of(shift, sq);
  const V cp2 = controls_of(kBent, sq);
  auto chain = [](V& pt, const V& c1, const V& c2, V& w1, V& w2, V& w3) {
    return tarvik::XFM_PROJECTIVE_CHAIN(pt.data(), 3, 1, 2, static_cast<i32>(pt.size() / 3),
                                        c1.data(), static_cast<i32>(c1.size() / 4), w1.data(),
                                        w2.data(), c2.data(), static_cast<i32>(c2.size() / 4),
                                        w3.data());
  };
  V w1(16), w2(16), w3(16);
  V pt = points(kProbe);
  ASSERT_EQ(chain(pt, cp1, cp2, w1, w2, w3), 0);
  expect_moved(
      points(kProbe), pt, [](f64 x, f64 y, f64& X, f64& Y) { kBent.at(x - 100, y - 200, X, Y); },
      1e-8, "chain");
  // W1 is set 1 with source and target exchanged.
  EXPECT_EQ(w1[0], cp1[2]);
  EXPECT_EQ(w1[2], cp1[0]);

  // The same set twice brings every point back.
  pt = points(kProbe);
  ASSERT_EQ(chain(pt, cp2, cp2, w1, w2, w3), 0);
  expect_moved(
      points(kProbe), pt,
      [](f64 x, f64 y, f64& X, f64& Y) {
        X = x;
        Y = y;
      },
      1e-8, "there and back");

  // Singular first set: 1, the second set's work table untouched; singular
  // second set: 2. No point moves.
  const V line = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
  const V before = points(kProbe);
  pt = before;
  V w3_fresh(16, -7.0);
  EXPECT_EQ(chain(pt, line, cp2, w1, w2, w3_fresh), 1);
  EXPECT_EQ(w3_fresh, V(16, -7.0));
  EXPECT_EQ(chain(pt, cp2, line, w1, w2, w3), 2);
  EXPECT_EQ(pt, before);
}

}  // namespace

}  // namespace tarvik::test_surface_transforms
