// Determinants, Cramer solvers and affine / projective maps.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "planar/geometry/linsys.hpp"
#include "planar/planar.hpp"

namespace tarvik::test_planar_geometry_linsys {

namespace {
constexpr f64 kInf = std::numeric_limits<f64>::infinity();

// The affine fit of the source points a (x1, y1 .. x3, y3) onto the target
// points b into fast[6] and its flag, checked for the same flag and bits as
// the general chain's.
::testing::AssertionResult fit_as_the_chain(const f64* a, const f64* b, f64 (&fast)[6], i32& ff) {
  f64 plain[6];
  for (int k = 0; k < 6; ++k) fast[k] = plain[k] = -7.0 * k;
  ff = -1;
  i32 fp = -1;
  LIN_AFFINE_FROM_3PT(a[0], a[1], a[2], a[3], a[4], a[5], b[0], b[1], b[2], b[3], b[4], b[5],
                      fast[0], fast[1], fast[2], fast[3], fast[4], fast[5], ff);
  LIN_AFFINE_FROM_3PT_plain(a[0], a[1], a[2], a[3], a[4], a[5], b[0], b[1], b[2], b[3], b[4], b[5],
                            plain[0], plain[1], plain[2], plain[3], plain[4], plain[5], fp);
  if (ff != fp) return ::testing::AssertionFailure() << "flag " << ff << " against " << fp;
  if (std::memcmp(fast, plain, sizeof fast) != 0) return ::testing::AssertionFailure() << "bits";
  return ::testing::AssertionSuccess();
}
}  // namespace

TEST(LinDet, ThreeByThree) {
  EXPECT_EQ(LIN_DET3(1, 0, 0, 0, 1, 0, 0, 0, 1), 1.0);
  EXPECT_EQ(LIN_DET3(1, 2, 3, 4, 5, 6, 1, 2, 3), 0.0);  // two equal rows
  // 2(3*1 - 0*4) - 0 + 1(1*4 - 3*0) = 10, checked by hand; the second chain agrees.
  EXPECT_EQ(LIN_DET3(2, 0, 1, 1, 3, 0, 0, 4, 1), 10.0);
  EXPECT_EQ(LIN_DET3_B(2, 0, 1, 1, 3, 0, 0, 4, 1), 10.0);
}

TEST(LinDet, ExpansionSignsAndBothChains) {
  // A permutation matrix of four rows with one transposition (rows 1 and 2
  // swapped) has determinant -1; the cyclic shift of five rows has +1.
  EXPECT_EQ(LIN_DET4(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), -1.0);
  EXPECT_EQ(LIN_DET4_B(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), -1.0);
  EXPECT_EQ(LIN_DET5(0, 0, 0, 0, 1,  //
                     1, 0, 0, 0, 0,  //
                     0, 1, 0, 0, 0,  //
                     0, 0, 1, 0, 0,  //
                     0, 0, 0, 1, 0),
            1.0);
  // Lower triangular 6-by-6 with diagonal 1..6: 720, through both chains.
  const f64 d6 = LIN_DET6(1, 0, 0, 0, 0, 0,  //
                          7, 2, 0, 0, 0, 0,  //
                          8, 9, 3, 0, 0, 0,  //
                          1, 2, 3, 4, 0, 0,  //
                          5, 6, 7, 8, 5, 0,  //
                          9, 8, 7, 6, 5, 6);
  const f64 d6b = LIN_DET6_B(1, 0, 0, 0, 0, 0,  //
                             7, 2, 0, 0, 0, 0,  //
                             8, 9, 3, 0, 0, 0,  //
                             1, 2, 3, 4, 0, 0,  //
                             5, 6, 7, 8, 5, 0,  //
                             9, 8, 7, 6, 5, 6);
  EXPECT_EQ(d6, 720.0);
  EXPECT_EQ(d6b, 720.0);
  // The 7-by-7 matrix 2I plus a 1 in the top-right corner: 2^7 = 128.
  EXPECT_EQ(LIN_DET7(2, 0, 0, 0, 0, 0, 1,  //
                     0, 2, 0, 0, 0, 0, 0,  //
                     0, 0, 2, 0, 0, 0, 0,  //
                     0, 0, 0, 2, 0, 0, 0,  //
                     0, 0, 0, 0, 2, 0, 0,  //
                     0, 0, 0, 0, 0, 2, 0,  //
                     0, 0, 0, 0, 0, 0, 2),
            128.0);
}

TEST(LinDet, ZeroFirstColumnEntriesSkipTheirMinors) {
  // A minor that is computed here would contain an infinite entry and turn
  // the result into NaN (0 * inf); skipped minors leave the exact value.
  EXPECT_EQ(LIN_DET4(0, kInf, 1, 2,  //
                     0, 3, kInf, 4,  //
                     0, 5, 6, kInf,  //
                     0, 1, 1, 1),
            0.0);
  EXPECT_EQ(LIN_DET4(1, kInf, kInf, kInf,  //
                     0, 1, 0, 0,           //
                     0, 0, 1, 0,           //
                     0, 0, 0, 1),
            1.0);
  // The identity of order 8 with infinite entries right of the diagonal in
  // rows 1 to 5: only the leading minor is expanded at the levels 8 to 4.
  EXPECT_EQ(LIN_DET8(1, kInf, kInf, kInf, kInf, kInf, kInf, kInf,  //
                     0, 1, kInf, kInf, kInf, kInf, kInf, kInf,     //
                     0, 0, 1, kInf, kInf, kInf, kInf, kInf,        //
                     0, 0, 0, 1, kInf, kInf, kInf, kInf,           //
                     0, 0, 0, 0, 1, kInf, kInf, kInf,              //
                     0, 0, 0, 0, 0, 1, 0, 0,                       //
                     0, 0, 0, 0, 0, 0, 1, 0,                       //
                     0, 0, 0, 0, 0, 0, 0, 1),
            1.0);
}

TEST(LinSolve, SixUnknowns) {
  // Diagonal system 2 x_j = 2 j plus a coupling x1 + x6 = 7 in the last row:
  // x = (1, 2, 3, 4, 5, 6).
  f64 x[6] = {-1, -1, -1, -1, -1, -1};
  i32 flag = -1;
  LIN_SOLVE6(2, 0, 0, 0, 0, 0, 2,   //
             0, 2, 0, 0, 0, 0, 4,   //
             0, 0, 2, 0, 0, 0, 6,   //
             0, 0, 0, 2, 0, 0, 8,   //
             0, 0, 0, 0, 2, 0, 10,  //
             1, 0, 0, 0, 0, 1, 7,   //
             x[0], x[1], x[2], x[3], x[4], x[5], flag);
  EXPECT_EQ(flag, 0);
  for (int j = 0; j < 6; ++j) EXPECT_DOUBLE_EQ(x[j], j + 1.0) << j;
}

TEST(LinSolve, SingularWithinAbsoluteToleranceLeavesSolution) {
  // det = 5e-8: well conditioned after scaling, but below the absolute 1e-7.
  const f64 e = std::pow(5e-8, 1.0 / 6.0);
  f64 x[6] = {9, 9, 9, 9, 9, 9};
  i32 flag = -1;
  LIN_SOLVE6(e, 0, 0, 0, 0, 0, 1,  //
             0, e, 0, 0, 0, 0, 1,  //
             0, 0, e, 0, 0, 0, 1,  //
             0, 0, 0, e, 0, 0, 1,  //
             0, 0, 0, 0, e, 0, 1,  //
             0, 0, 0, 0, 0, e, 1,  //
             x[0], x[1], x[2], x[3], x[4], x[5], flag);
  EXPECT_EQ(flag, 1);
  for (f64 v : x) EXPECT_EQ(v, 9.0);

  // The same for eight unknowns: a zero row is singular; 1e-7 itself, given
  // in double precision, lies below the single-precision tolerance too.
  f64 y[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  const f64 t = std::pow(1e-7, 1.0 / 8.0);
  LIN_SOLVE8(t, 0, 0, 0, 0, 0, 0, 0, 1,  //
             0, t, 0, 0, 0, 0, 0, 0, 1,  //
             0, 0, t, 0, 0, 0, 0, 0, 1,  //
             0, 0, 0, t, 0, 0, 0, 0, 1,  //
             0, 0, 0, 0, t, 0, 0, 0, 1,  //
             0, 0, 0, 0, 0, t, 0, 0, 1,  //
             0, 0, 0, 0, 0, 0, t, 0, 1,  //
             0, 0, 0, 0, 0, 0, 0, t, 1,  //
             y[0], y[1], y[2], y[3], y[4], y[5], y[6], y[7], flag);
  EXPECT_LT(LIN_DET8(t, 0, 0, 0, 0, 0, 0, 0,  //
                     0, t, 0, 0, 0, 0, 0, 0,  //
                     0, 0, t, 0, 0, 0, 0, 0,  //
                     0, 0, 0, t, 0, 0, 0, 0,  //
                     0, 0, 0, 0, t, 0, 0, 0,  //
                     0, 0, 0, 0, 0, t, 0, 0,  //
                     0, 0, 0, 0, 0, 0, t, 0,  //
                     0, 0, 0, 0, 0, 0, 0, t),
            kTol1e7f);
  EXPECT_EQ(flag, 1);
  for (f64 v : y) EXPECT_EQ(v, 9.0);
}

TEST(LinSolve, EightUnknownsProjectiveFromFourPoints) {
  // The projective map X = (x + 1) / w, Y = (2y) / w with w = 0.1 x + 1,
  // i.e. a = (1, 0, 1), b = (0, 2, 0), c = (0.1, 0): from four point pairs
  // the system X (c1 x + c2 y + 1) = a1 x + a2 y + a3 and the same for Y.
  const f64 px[4] = {0, 1, 0, 1};
  const f64 py[4] = {0, 0, 1, 1};
  f64 PX[4], PY[4];
  for (int i = 0; i < 4; ++i) {
    const f64 w = 0.1 * px[i] + 1.0;
    PX[i] = (px[i] + 1.0) / w;
    PY[i] = (2.0 * py[i]) / w;
  }
  f64 s[8] = {};
  i32 flag = -1;
  // Unknowns (a1, a2, a3, b1, b2, b3, c1, c2).
#define ROWX(i) px[i], py[i], 1, 0, 0, 0, -px[i] * PX[i], -py[i] * PX[i], PX[i]
#define ROWY(i) 0, 0, 0, px[i], py[i], 1, -px[i] * PY[i], -py[i] * PY[i], PY[i]
  LIN_SOLVE8(ROWX(0), ROWX(1), ROWX(2), ROWX(3), ROWY(0), ROWY(1), ROWY(2), ROWY(3), s[0], s[1],
             s[2], s[3], s[4], s[5], s[6], s[7], flag);
#undef ROWX
#undef ROWY
  ASSERT_EQ(flag, 0);
  const f64 want[8] = {1, 0, 1, 0, 2, 0, 0.1, 0};
  for (int j = 0; j < 8; ++j) EXPECT_NEAR(s[j], want[j], 1e-12) << j;
  f64 X = 0, Y = 0;
  LIN_PROJECTIVE_APPLY(3, 5, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], X, Y);
  EXPECT_NEAR(X, 4.0 / 1.3, 1e-12);
  EXPECT_NEAR(Y, 10.0 / 1.3, 1e-12);
}

TEST(LinAffine, FromThreePointPairs) {
  f64 a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0;
  i32 flag = -1;
  LIN_AFFINE_FROM_3PT(0, 0, 1, 0, 0, 1, 10, 20, 12, 20, 10, 23, a1, a2, a3, b1, b2, b3, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_DOUBLE_EQ(a1, 2);
  EXPECT_DOUBLE_EQ(a2, 0);
  EXPECT_DOUBLE_EQ(a3, 10);
  EXPECT_DOUBLE_EQ(b1, 0);
  EXPECT_DOUBLE_EQ(b2, 3);
  EXPECT_DOUBLE_EQ(b3, 20);

  // Collinear source points: flag 1, coefficients as they were.
  a1 = a2 = a3 = b1 = b2 = b3 = 7;
  LIN_AFFINE_FROM_3PT(0, 0, 1, 1, 2, 2, 10, 20, 12, 20, 10, 23, a1, a2, a3, b1, b2, b3, flag);
  EXPECT_EQ(flag, 1);
  for (f64 v : {a1, a2, a3, b1, b2, b3}) EXPECT_EQ(v, 7.0);
}

TEST(LinAffine, BothWaysRoundTrip) {
  // A rotation by 30 degrees, scaled by 2, moved to (1000, 2000).
  const f64 c = 2 * std::cos(kPi / 6), s = 2 * std::sin(kPi / 6);
  const f64 src[6] = {3, 4, 10, -2, -5, 7};
  f64 dst[6];
  for (int i = 0; i < 3; ++i) {
    dst[2 * i] = c * src[2 * i] - s * src[2 * i + 1] + 1000;
    dst[2 * i + 1] = s * src[2 * i] + c * src[2 * i + 1] + 2000;
  }
  f64 a[6], b[6];
  LIN_AFFINE_BOTH_WAYS(src[0], src[1], src[2], src[3], src[4], src[5], a[0], a[1], a[2], a[3], a[4],
                       a[5], dst[0], dst[1], dst[2], dst[3], dst[4], dst[5], b[0], b[1], b[2], b[3],
                       b[4], b[5]);
  EXPECT_NEAR(a[0], c, 1e-12);
  EXPECT_NEAR(a[1], -s, 1e-12);
  EXPECT_NEAR(a[2], 1000, 1e-9);
  f64 X, Y, x, y;
  LIN_AFFINE_APPLY(a[0], a[1], a[2], a[3], a[4], a[5], 1.5, -2.5, X, Y);
  EXPECT_NEAR(X, c * 1.5 + s * 2.5 + 1000, 1e-9);
  EXPECT_NEAR(Y, s * 1.5 - c * 2.5 + 2000, 1e-9);
  LIN_AFFINE_APPLY(b[0], b[1], b[2], b[3], b[4], b[5], X, Y, x, y);
  EXPECT_NEAR(x, 1.5, 1e-9);
  EXPECT_NEAR(y, -2.5, 1e-9);
}

// A rotation by 30 degrees about a point at national-grid coordinates,
// fitted from three points 100 m around it: a similarity within what the
// rounding of the points (1e-9 at 5e6) allows over 100 m (products of the
// absolute coordinates would leave it off by parts in 1e7), which carries
// further points of the figure to their images.
TEST(LinAffine, RotationAtNationalGridCoordinates) {
  const f64 ox = 5e5 + 0.25, oy = 5e6 - 0.75;
  const f64 c = std::cos(kPi / 6), s = std::sin(kPi / 6);
  const f64 src[6] = {0, 0, 100, 0, 30, 80};
  f64 p[6], q[6];
  for (int i = 0; i < 3; ++i) {
    p[2 * i] = ox + src[2 * i];
    p[2 * i + 1] = oy + src[2 * i + 1];
    q[2 * i] = ox + (c * src[2 * i] - s * src[2 * i + 1]);
    q[2 * i + 1] = oy + (s * src[2 * i] + c * src[2 * i + 1]);
  }
  f64 a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0;
  i32 flag = -1;
  LIN_AFFINE_FROM_3PT(p[0], p[1], p[2], p[3], p[4], p[5], q[0], q[1], q[2], q[3], q[4], q[5], a1,
                      a2, a3, b1, b2, b3, flag);
  ASSERT_EQ(flag, 0);
  EXPECT_NEAR(a1, c, 1e-10);
  EXPECT_NEAR(a2, -s, 1e-10);
  EXPECT_NEAR(b1, s, 1e-10);
  EXPECT_NEAR(b2, c, 1e-10);
  f64 X = 0, Y = 0;
  LIN_AFFINE_APPLY(a1, a2, a3, b1, b2, b3, ox - 40, oy + 70, X, Y);
  EXPECT_NEAR(X, ox + (c * -40 - s * 70), 1e-8);
  EXPECT_NEAR(Y, oy + (s * -40 + c * 70), 1e-8);
  // The reference chain gives the same bits.
  f64 r[6];
  LIN_AFFINE_FROM_3PT_plain(p[0], p[1], p[2], p[3], p[4], p[5], q[0], q[1], q[2], q[3], q[4], q[5],
                            r[0], r[1], r[2], r[3], r[4], r[5], flag);
  const f64 got[6] = {a1, a2, a3, b1, b2, b3};
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(std::bit_cast<uint64_t>(r[k]), std::bit_cast<uint64_t>(got[k]));
}

TEST(LinAffine, BothWaysDegenerateSideGivesZeroMap) {
  // The targets are collinear: the forward map exists (it flattens the
  // triangle onto a line), the map back does not and comes out as zeros.
  f64 a[6] = {9, 9, 9, 9, 9, 9}, b[6] = {9, 9, 9, 9, 9, 9};
  LIN_AFFINE_BOTH_WAYS(0, 0, 1, 0, 0, 1, a[0], a[1], a[2], a[3], a[4], a[5], 0, 0, 1, 1, 2, 2, b[0],
                       b[1], b[2], b[3], b[4], b[5]);
  EXPECT_DOUBLE_EQ(a[0], 1);
  EXPECT_DOUBLE_EQ(a[1], 2);
  EXPECT_DOUBLE_EQ(a[3], 1);
  EXPECT_DOUBLE_EQ(a[4], 2);
  for (f64 v : b) EXPECT_EQ(v, 0.0);
}

TEST(LinProjective, ZeroPerspectiveTermsGiveTheAffineMap) {
  f64 X1, Y1, X2, Y2;
  LIN_PROJECTIVE_APPLY(3, -4, 2, 0.5, 7, -1, 3, 11, 0, 0, X1, Y1);
  LIN_AFFINE_APPLY(2, 0.5, 7, -1, 3, 11, 3, -4, X2, Y2);
  EXPECT_EQ(X1, X2);
  EXPECT_EQ(Y1, Y2);
  EXPECT_EQ(X1, 11.0);
  EXPECT_EQ(Y1, -4.0);
}

// The affine fit written out for its pattern gives the bits of the general
// determinant chain: on random points, on points with coordinates exactly 0
// or -0 (whose minors are skipped), on collinear and nearly collinear
// points, on survey-sized coordinates and on infinite and NaN ones.
TEST(LinAffine, WrittenOutEqualsGeneralChain) {
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<f64> u(-100.0, 100.0);
  std::uniform_int_distribution<int> pick(0, 9);
  const f64 special[] = {
      0.0, -0.0, 1.0, -1.0, 2500000.123, 1e-300, kInf, -kInf, std::numeric_limits<f64>::quiet_NaN(),
      3.0};
  auto coord = [&]() { return pick(gen) < 3 ? special[pick(gen)] : u(gen); };
  for (int trial = 0; trial < 20000; ++trial) {
    f64 c[12];
    for (f64& v : c) v = coord();
    if (trial % 7 == 0) {  // collinear sources: the third on the line of the first two
      c[4] = c[0] + 0.5 * (c[2] - c[0]);
      c[5] = c[1] + 0.5 * (c[3] - c[1]);
    }
    f64 fast[6];
    i32 ff = 0;
    ASSERT_TRUE(fit_as_the_chain(c, c + 6, fast, ff)) << "trial " << trial;
  }
}

// The fits the element evaluator makes: a local chord and the point beside
// it onto the same figure turned, moved to national-grid coordinates and
// perhaps mirrored, both ways. Turns by multiples of 90 degrees and chords
// along an axis put exact zeros into the differences (each such zero is
// answered by the full expansion); every fit the same bits as the general
// chain.
TEST(LinAffine, RigidFitsEqualTheGeneralChain) {
  std::mt19937_64 gen(46);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  for (int trial = 0; trial < 20000; ++trial) {
    const int kind = trial % 5;
    const f64 len = 1000.0 * u(gen) + 0.5;
    const f64 phi = kind == 1 ? 0.0 : 6.283185307179586 * u(gen);
    f64 p[6] = {0.0, 0.0, len * std::cos(phi), len * std::sin(phi), 0.0, 0.0};
    if (kind == 2) p[3] = 0.0;  // a chord along the x axis
    if (kind == 3) p[2] = 0.0;  // along the y axis
    p[0] = kind == 4 ? 0.0 : 300.0 * (u(gen) - 0.5);
    p[1] = kind == 4 ? 0.0 : 300.0 * (u(gen) - 0.5);
    p[2] += p[0];
    p[3] += p[1];
    p[4] = p[0] - (p[3] - p[1]);  // left of the chord by its length
    p[5] = p[1] + (p[2] - p[0]);
    const f64 th = kind == 1 ? 1.5707963267948966 * static_cast<int>(4.0 * u(gen))
                             : 6.283185307179586 * u(gen);
    const f64 c = kind == 1 ? std::round(std::cos(th)) : std::cos(th);
    const f64 s = kind == 1 ? std::round(std::sin(th)) : std::sin(th);
    const f64 ox = 5e5 + 1e4 * u(gen), oy = 5e6 + 1e4 * u(gen);
    const bool mirror = u(gen) < 0.5;
    f64 q[6];
    for (int k = 0; k < 3; ++k) {
      const f64 x = p[2 * k], y = mirror ? -p[2 * k + 1] : p[2 * k + 1];
      q[2 * k] = x * c - y * s + ox;
      q[2 * k + 1] = x * s + y * c + oy;
    }
    for (int way = 0; way < 2; ++way) {
      const f64* a = way == 0 ? p : q;
      const f64* b = way == 0 ? q : p;
      f64 fast[6];
      i32 ff = 0;
      ASSERT_TRUE(fit_as_the_chain(a, b, fast, ff)) << "trial " << trial << " way " << way;
      // The map takes the third point onto its image within rounding.
      if (ff != 0) continue;
      f64 X = 0.0, Y = 0.0;
      LIN_AFFINE_APPLY(fast[0], fast[1], fast[2], fast[3], fast[4], fast[5], a[4], a[5], X, Y);
      ASSERT_NEAR(X, b[4], 1e-6) << "trial " << trial;
      ASSERT_NEAR(Y, b[5], 1e-6) << "trial " << trial;
    }
  }
}

}  // namespace tarvik::test_planar_geometry_linsys
