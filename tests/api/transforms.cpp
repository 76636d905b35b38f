// Point transformations through the public header: exact control pairs at
// national-grid coordinates, the rubber sheet of one affine map, and the
// argument checks.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_transforms {

namespace {

using V = std::vector<double>;

constexpr double kX0 = 512345.67;  // a corner on a national grid
constexpr double kY0 = 5412345.89;

// Four source points about 120 m apart near (kX0, kY0), and where a slightly
// bent, turned and shifted map puts them.
V grid_controls() {
  const double src[8] = {0, 0, 114.53, 5.21, 110.13, 124.66, -7.62, 116.86};
  V cp;
  for (int i = 0; i < 4; ++i) {
    const double u = src[2 * i], v = src[2 * i + 1];
    const double w = 1.0 + 1.0e-6 * u - 2.0e-6 * v;
    cp.insert(cp.end(), {kX0 + u, kY0 + v, kX0 + 54.45 + (0.9998 * u - 0.0213 * v) / w,
                         kY0 - 55.55 + (0.0211 * u + 1.0003 * v) / w});
  }
  return cp;
}

TEST(TransformsApi, ControlPairsLandOnTheirTargetsAtGridCoordinates) {
  const V cp = grid_controls();
  // Projective map of four pairs: each source point onto its target.
  V pt;
  for (int i = 0; i < 4; ++i) pt.insert(pt.end(), {cp[4 * i], cp[4 * i + 1], 7.0});
  V w(16, 0.0);
  const int32_t ld = 3, ix = 1, iy = 2, n_pts = 4, n = 4;
  ASSERT_EQ(QX_J_VTRP(pt.data(), &ld, &ix, &iy, &n_pts, cp.data(), &n, w.data()), 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(pt[3 * i], cp[4 * i + 2], 1e-6) << i;
    EXPECT_NEAR(pt[3 * i + 1], cp[4 * i + 3], 1e-6) << i;
    EXPECT_EQ(pt[3 * i + 2], 7.0);
  }
  // Chained with itself the map brings every point back.
  V back = {kX0 + 30, kY0 + 40, 7.0, kX0 - 500, kY0 + 900, 7.0};
  const V before = back;
  V w1(16), w2(16), w3(16);
  const int32_t two = 2;
  ASSERT_EQ(QX_J_VTRC(back.data(), &ld, &ix, &iy, &two, cp.data(), &n, w1.data(), w2.data(),
                      cp.data(), &n, w3.data()),
            0);
  for (size_t i = 0; i < back.size(); ++i) EXPECT_NEAR(back[i], before[i], 1e-6) << i;
  // The affine map of the first three pairs: exact at each of them.
  for (int i = 0; i < 3; ++i) {
    double X = 0, Y = 0;
    ASSERT_EQ(QX_J_AFFTR(&cp[0], &cp[1], &cp[4], &cp[5], &cp[8], &cp[9], &cp[4 * i], &cp[4 * i + 1],
                         &cp[2], &cp[3], &cp[6], &cp[7], &cp[10], &cp[11], &X, &Y),
              0);
    EXPECT_NEAR(X, cp[4 * i + 2], 1e-7) << i;
    EXPECT_NEAR(Y, cp[4 * i + 3], 1e-7) << i;
  }
  // Three source points on one line: 1, nothing written.
  double a = 0, b = 1, c = 2, X = -7, Y = -7;
  EXPECT_EQ(QX_J_AFFTR(&a, &a, &b, &b, &c, &c, &a, &b, &a, &a, &b, &a, &c, &a, &X, &Y), 1);
  EXPECT_EQ(X, -7);
  EXPECT_EQ(Y, -7);
}

TEST(TransformsApi, RubberSheetOfOneAffineMapAppliesItsInverse) {
  // 25 controls on a national grid whose (X, Y) positions are one affine
  // map A of their (x, y) positions: every point, inside the controls' hull
  // or outside it, goes to A^-1 of itself.
  const double a = 1.0004, b = -0.0125, c = 0.0131, d = 0.9991, tx = 20.5, ty = -12.25;
  auto A = [&](double x, double y, double& X, double& Y) {
    X = kX0 + tx + a * (x - kX0) + b * (y - kY0);
    Y = kY0 + ty + c * (x - kX0) + d * (y - kY0);
  };
  auto A_inv = [&](double X, double Y, double& x, double& y) {
    const double u = X - kX0 - tx, v = Y - kY0 - ty, det = a * d - b * c;
    x = kX0 + (d * u - b * v) / det;
    y = kY0 + (a * v - c * u) / det;
  };
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> in(0.0, 500.0), out(-400.0, 900.0);
  const int32_t n = 25;
  V cp;
  for (int i = 0; i < n; ++i) {
    const double x = kX0 + in(gen), y = kY0 + in(gen);
    double X = 0, Y = 0;
    A(x, y, X, Y);
    cp.insert(cp.end(), {x, y, X, Y});
  }
  V pt;
  for (int i = 0; i < 40; ++i) pt.insert(pt.end(), {kX0 + out(gen), kY0 + out(gen)});
  const V before = pt;
  V pairs(4 * (n + 4)), aff(6 * (2 * n - 4));
  std::vector<int32_t> tri(3 * (2 * n + 2)), nb(3 * (2 * n + 2));
  std::vector<int8_t> flags(n + 4, 0);
  const int32_t ld = 2, ix = 1, iy = 2, n_pts = 40;
  ASSERT_EQ(QX_J_VTRA(pt.data(), &ld, &ix, &iy, &n_pts, cp.data(), &n, pairs.data(), tri.data(),
                      nb.data(), aff.data(), flags.data()),
            0);
  for (size_t i = 0; i < pt.size(); i += 2) {
    double x = 0, y = 0;
    A_inv(before[i], before[i + 1], x, y);
    EXPECT_NEAR(pt[i], x, 1e-6) << i / 2;
    EXPECT_NEAR(pt[i + 1], y, 1e-6) << i / 2;
  }
}

TEST(TransformsApi, TablesThatCannotBeIndexedAreRefused) {
  // ld, ix, iy, n_pts that cannot index pt; and a rubber sheet too large for
  // its table sizes. Nothing is read or written.
  const V cp = {0, 0, 1, 1, 10, 0, 11, 1, 10, 10, 11, 11, 0, 10, 1, 11};
  struct Case {
    int32_t ld, ix, iy, n_pts, n;
  };
  const Case cases[] = {{0, 1, 1, 1, 4},  {3, 4, 2, 1, 4}, {3, 1, 0, 1, 4},
                        {3, 1, 2, -1, 4}, {2, 2, 3, 1, 4}, {3, 1, 2, 1, 1073741822}};
  for (const Case& k : cases) {
    V pt = {5, 5, 5}, w(32, -7.0), pairs(32, -7.0), aff(32, -7.0);
    std::vector<int32_t> tri(64, -7), nb(64, -7);
    std::vector<int8_t> flags(16, 9);
    const V pt0 = pt, w0 = w;
    if (k.n < 100) {
      EXPECT_EQ(QX_J_VTRP(pt.data(), &k.ld, &k.ix, &k.iy, &k.n_pts, cp.data(), &k.n, w.data()),
                QX_ARGUMENT_ERROR);
      EXPECT_EQ(QX_J_VTRC(pt.data(), &k.ld, &k.ix, &k.iy, &k.n_pts, cp.data(), &k.n, w.data(),
                          w.data(), cp.data(), &k.n, w.data()),
                QX_ARGUMENT_ERROR);
    }
    EXPECT_EQ(QX_J_VTRA(pt.data(), &k.ld, &k.ix, &k.iy, &k.n_pts, cp.data(), &k.n, pairs.data(),
                        tri.data(), nb.data(), aff.data(), flags.data()),
              QX_ARGUMENT_ERROR);
    EXPECT_EQ(pt, pt0);
    EXPECT_EQ(w, w0);
    EXPECT_EQ(pairs, V(32, -7.0));
    EXPECT_EQ(flags, std::vector<int8_t>(16, 9));
  }
}

}  // namespace

}  // namespace tarvik::test_api_transforms
