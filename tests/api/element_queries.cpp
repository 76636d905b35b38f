// The queries on one element through the public header: every status of
// each entry, with what stays unwritten, and the argument checks.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_element_queries {

namespace {

// Outputs are filled with this value before a call and compared with exact equality afterwards,
// which works because 12345 has an exact double representation.
constexpr double kU = 12345.0;  // an output the entry must not write

// Radii at start and end, length, start point, start direction and sideways offset. The sign of r1
// carries the side of the bend: arc_like below pairs -100.00001 with +100 and still counts as
// nearly an arc.
struct Element {
  double r1, r2, l, x, y, dx, dy, d;
};

// The radius runs from practically straight down to 100 over a length of 50, so the element turns
// 50 / (2 * 100) = 0.25 rad. Close to the start it follows y = x^3 / 30000, which gives most of
// the expected numbers below.
const Element kK{-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0};         // the reference clothoid
// 63 / (2 * 10) = 3.15 rad is just above pi, so this element draws the "turning" status from the
// entries.
const Element kTurning{-1e20, 10.0, 63.0, 0.0, 0.0, 1.0, 0.0, 0.0};    // turns 3.15 rad
// Differs from kK in the offset alone. 150 towards the inside exceeds the end radius of 100, so
// the offset curve would pass the centre of curvature.
const Element kInner{-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, -150.0};  // offset past the centre

// Expands to the eight addresses in the order the entries take them. The argument is evaluated
// eight times, so it must be an lvalue without side effects, and the parentheses are needed for
// arguments such as *c.e.
#define ELEMENT(e) &(e).r1, &(e).r2, &(e).l, &(e).x, &(e).y, &(e).dx, &(e).dy, &(e).d
#define ELEMENT7(e) &(e).r1, &(e).r2, &(e).l, &(e).x, &(e).y, &(e).dx, &(e).dy

TEST(ApiElementQueries, PointsAndStations) {
  double o[8];
  auto reset = [&] {
    for (double& v : o) v = kU;
  };
  // s_out lies 2e-5 beyond the end of a 50 long element, enough for F3, F5 and F5A to refuse it.
  const double s50 = 50.0, s_out = 50.0 + 2e-5, r100 = 100.0, r50 = 50.0;
  // F2A: 0, 1, 2.
  reset();
  EXPECT_EQ(QX_JCL_F2A(ELEMENT(kK), &o[0], &o[1]), 0);
  // Distance from the start to where the end tangents meet: the element ends near (49.69, 4.15)
  // turned by 0.25 rad, and 49.69 - 4.15 / tan(0.25) is about 33.4.
  EXPECT_NEAR(o[0], 33.4, 0.05);
  EXPECT_EQ(QX_JCL_F2A(ELEMENT(kTurning), &o[2], &o[3]), 1);
  EXPECT_EQ(QX_JCL_F2A(ELEMENT(kInner), &o[2], &o[3]), 2);
  // F3, F5, F5A: 0, 1, 2, 3.
  const struct {
    const Element* e;
    const double* s;
    int code;
  } at[] = {{&kK, &s50, 0}, {&kK, &s_out, 1}, {&kTurning, &s50, 2}, {&kInner, &s50, 3}};
  // The three entries must agree on the status for the same element and station, so one expected
  // code serves them all.
  for (const auto& c : at) {
    reset();
    EXPECT_EQ(QX_JCL_F3(ELEMENT(*c.e), c.s, &o[0], &o[1]), c.code);
    EXPECT_EQ(QX_JCL_F5(ELEMENT(*c.e), c.s, &o[2], &o[3], &o[4]), c.code);
    // Writes over the slots F5 has just filled, so the check of o[4] below sees the value from
    // F5A.
    EXPECT_EQ(QX_JCL_F5A(ELEMENT(*c.e), c.s, &o[2], &o[3], &o[4], &o[5], &o[6]), c.code);
    if (c.code == 0) {
      // The bend shortens the reach along x by about L^3 / (40 R^2) = 125000 / 400000 = 0.31,
      // hence 49.69 at station 50.
      EXPECT_NEAR(o[0], 49.7, 0.05);
      EXPECT_NEAR(o[4], -100.0, 1e-9);
    } else {
      for (const double v : o) EXPECT_EQ(v, kU);
    }
  }
  // An element from a straight into radius 0 (or out of it) turns through
  // L / (2 * 0), infinitely far: every query answers "turning" and writes
  // nothing, at every station along it.
  const Element into_zero{-999999.0, 0.0,    3000.0, -75.0, -75.0, -0.29157248175182582,
                          0.95654873785138683, 0.0};
  const Element out_of_zero{0.0, 1e20, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  // Start, an inner station and the end of into_zero. For out_of_zero, only 50 long, the last two
  // lie past its end, and the status is still "turning" rather than "out of range".
  for (const double s : {0.0, 444.59286204711202, 3000.0}) {
    for (const Element* z : {&into_zero, &out_of_zero}) {
      reset();
      EXPECT_EQ(QX_JCL_F3(ELEMENT(*z), &s, &o[0], &o[1]), 2) << s;
      EXPECT_EQ(QX_JCL_F5(ELEMENT(*z), &s, &o[2], &o[3], &o[4]), 2) << s;
      EXPECT_EQ(QX_JCL_F5A(ELEMENT(*z), &s, &o[2], &o[3], &o[4], &o[5], &o[6]), 2) << s;
      EXPECT_EQ(QX_JCL_F6(ELEMENT(*z), &s, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5]), 2) << s;
      EXPECT_EQ(QX_JCL_F2A(ELEMENT(*z), &o[0], &o[1]), 1);
      EXPECT_EQ(QX_JCL_F12(ELEMENT(*z), &o[0]), 1);
      EXPECT_EQ(QX_JCL_F13(ELEMENT(*z), &r100, &o[0]), 2);
      for (const double v : o) EXPECT_EQ(v, kU);
    }
  }
  // F6: 0, 2, 3 (no range).
  reset();
  // The station that F3 refuses is accepted here, and the tangent vector comes back with length
  // 10.
  EXPECT_EQ(QX_JCL_F6(ELEMENT(kK), &s_out, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5]), 0);
  EXPECT_NEAR(std::hypot(o[4], o[5]), 10.0, 1e-12);
  reset();
  EXPECT_EQ(QX_JCL_F6(ELEMENT(kTurning), &s50, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5]), 2);
  EXPECT_EQ(QX_JCL_F6(ELEMENT(kInner), &s50, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5]), 3);
  EXPECT_EQ(o[0], kU);
  // F12: 0, 1, 2.
  EXPECT_EQ(QX_JCL_F12(ELEMENT(kK), &o[0]), 0);
  EXPECT_EQ(o[0], 50.0);
  EXPECT_EQ(QX_JCL_F12(ELEMENT(kTurning), &o[1]), 1);
  EXPECT_EQ(QX_JCL_F12(ELEMENT(kInner), &o[1]), 2);
  EXPECT_EQ(o[1], kU);
  // F13: 0, 1, 2, 3.
  EXPECT_EQ(QX_JCL_F13(ELEMENT(kK), &r100, &o[2]), 0);
  EXPECT_EQ(o[2], 50.0);
  // The radius falls from 1e20 to 100 along the element, so a radius of 50 occurs nowhere on it.
  EXPECT_EQ(QX_JCL_F13(ELEMENT(kK), &r50, &o[3]), 1);
  EXPECT_EQ(QX_JCL_F13(ELEMENT(kTurning), &r100, &o[3]), 2);
  EXPECT_EQ(QX_JCL_F13(ELEMENT(kInner), &r100, &o[3]), 3);
  EXPECT_EQ(o[3], kU);
  // F15: 0, 1, 2, 3.
  const Element zero_radius{0.0, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  EXPECT_EQ(QX_JCL_F15(ELEMENT(kK)), 0);
  EXPECT_EQ(QX_JCL_F15(ELEMENT(kTurning)), 1);
  // A zero radius has a status of its own here, while the other queries above report it as
  // "turning".
  EXPECT_EQ(QX_JCL_F15(ELEMENT(zero_radius)), 2);
  EXPECT_EQ(QX_JCL_F15(ELEMENT(kInner)), 3);
}

TEST(ApiElementQueries, Projection) {
  double s = kU, x = kU, y = kU;
  double feet[6] = {kU, kU, kU, kU, kU, kU};
  const double px = 20.0, py = -5.0, bx = -10.0, by = 0.0;
  EXPECT_EQ(QX_JCL_F4(ELEMENT(kK), &px, &py, &s), 0);
  // The foot lies slightly before x = 20 because the curve climbs: the slope there is about 0.04
  // and the point is 5.26 below, so 20 - 5.26 * 0.04 = 19.8.
  EXPECT_NEAR(s, 19.8, 0.05);
  s = kU;
  // The point lies behind the start, so no perpendicular foot exists. F4 reports that, F7 falls
  // back to the nearest end, and F16 counts zero feet.
  EXPECT_EQ(QX_JCL_F4(ELEMENT(kK), &bx, &by, &s), 1);
  EXPECT_EQ(QX_JCL_F4(ELEMENT(kTurning), &px, &py, &s), 2);
  EXPECT_EQ(QX_JCL_F4(ELEMENT(kInner), &px, &py, &s), 3);
  EXPECT_EQ(s, kU);
  EXPECT_EQ(QX_JCL_F7(ELEMENT(kK), &bx, &by, &x, &y), 0);  // the start is nearest
  EXPECT_NEAR(x, 0.0, 1e-12);
  x = kU;
  EXPECT_EQ(QX_JCL_F7(ELEMENT(kTurning), &px, &py, &x, &y), -1);
  EXPECT_EQ(QX_JCL_F7(ELEMENT(kInner), &px, &py, &x, &y), -2);
  EXPECT_EQ(x, kU);
  // The result is the number of feet, two values per foot. One foot fills feet[0] and feet[1],
  // with height 19.8^3 / 30000 = 0.26, and leaves the rest alone.
  EXPECT_EQ(QX_JCL_F16(ELEMENT(kK), &px, &py, feet), 1);
  EXPECT_NEAR(feet[1], 0.26, 0.005);
  EXPECT_EQ(feet[2], kU);
  EXPECT_EQ(QX_JCL_F16(ELEMENT(kK), &bx, &by, feet), 0);
  EXPECT_EQ(QX_JCL_F16(ELEMENT(kTurning), &px, &py, feet), -1);
  EXPECT_EQ(QX_JCL_F16(ELEMENT(kInner), &px, &py, feet), -2);
}

TEST(ApiElementQueries, LineCrossings) {
  // The tangent at station 25, from the point and tangent vector there.
  const double s25 = 25.0;
  double tx = 0, ty = 0, bx = 0, by = 0, vx = 0, vy = 0;
  // The touching case is built from these values, so a failure here has to stop the test.
  ASSERT_EQ(QX_JCL_F6(ELEMENT(kK), &s25, &tx, &ty, &bx, &by, &vx, &vy), 0);
  // For the secant, the curve is above the line at x = 5 (0.004 against 0) and at x = 45 (3.04
  // against 3) but below it at x = 25 (0.52 against 1.5), hence two crossings.
  const struct {
    const Element* e;
    double ax, ay, bx, by;
    int code;
  } cases[] = {
      {&kK, -10.0, 20.0, 60.0, 20.0, 0},             // above the curve
      {&kK, 30.0, -10.0, 30.0, 10.0, 2},             // one crossing, reported twice
      {&kK, tx - vx, ty - vy, tx + vx, ty + vy, 1},  // touching
      {&kK, 5.0, 0.0, 45.0, 3.0, 3},                 // a secant: two crossings
      {&kTurning, 30.0, -10.0, 30.0, 10.0, -1},
      {&kInner, 30.0, -10.0, 30.0, 10.0, -2},
  };
  for (const auto& c : cases) {
    double x1 = kU, y1 = kU, x2 = kU, y2 = kU;
    int in1 = -7, in2 = -7;
    EXPECT_EQ(QX_JCL_F9(ELEMENT(*c.e), &c.ax, &c.ay, &c.bx, &c.by, &x1, &y1, &in1, &x2, &y2, &in2),
              c.code)
        << c.ax << " " << c.ay;
    if (c.code <= 0) {
      EXPECT_EQ(x1, kU);
      EXPECT_EQ(in1, -7);
    }
  }
}

TEST(ApiElementQueries, CompleteSpiral) {
  double o[8] = {kU, kU, kU, kU, kU, kU, kU, kU};
  const double lnew = 30.0;
  // These three entries take no offset, and without it kInner equals kK, so "turning" is the only
  // refusal tested.
  EXPECT_EQ(QX_JCL_F50(ELEMENT7(kK), &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6]), 0);
  EXPECT_EQ(o[0], -999999.0);
  EXPECT_EQ(QX_JCL_F49(ELEMENT7(kK), &o[0], &o[1]), 0);
  EXPECT_EQ(o[1], -50.0);
  EXPECT_EQ(QX_JCL_F48(ELEMENT7(kK), &lnew, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]),
            0);
  EXPECT_NEAR(o[2], 30.0, 1e-9);
  for (double& v : o) v = kU;
  EXPECT_EQ(QX_JCL_F50(ELEMENT7(kTurning), &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6]), 1);
  EXPECT_EQ(QX_JCL_F49(ELEMENT7(kTurning), &o[0], &o[1]), 1);
  EXPECT_EQ(
      QX_JCL_F48(ELEMENT7(kTurning), &lnew, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]),
      1);
  for (const double v : o) EXPECT_EQ(v, kU);
}

TEST(ApiElementQueries, SamplingAndFit) {
  std::vector<double> rows(3 * 11, kU);
  int n = -1;
  const double step = 20.0;
  int cap = 10;
  EXPECT_EQ(QX_JCL_F0A(ELEMENT(kK), &step, rows.data(), &n, &cap), 0);
  // Stations 0, 20, 40 and the end at 50 make four rows.
  EXPECT_EQ(n, 4);
  cap = 1;
  // Capacity 1 leaves room for two rows; the status reports the cut and n the rows that were
  // stored.
  EXPECT_EQ(QX_JCL_F0A(ELEMENT(kK), &step, rows.data(), &n, &cap), 1);
  EXPECT_EQ(n, 2);
  n = -1;
  EXPECT_EQ(QX_JCL_F0A(ELEMENT(kTurning), &step, rows.data(), &n, &cap), -1);
  EXPECT_EQ(QX_JCL_F0A(ELEMENT(kInner), &step, rows.data(), &n, &cap), -2);
  EXPECT_EQ(n, -1);
  // The table holds capacity + 1 rows: a negative capacity has none.
  std::vector<double> none(3, kU);
  cap = -1;
  EXPECT_EQ(QX_JCL_F0A(ELEMENT(kK), &step, none.data(), &n, &cap), QX_ARGUMENT_ERROR);
  cap = INT32_MAX;  // capacity + 1 rows would not have an int32_t count
  EXPECT_EQ(QX_JCL_F0A(ELEMENT(kK), &step, none.data(), &n, &cap), QX_ARGUMENT_ERROR);
  EXPECT_EQ(none[0], kU);
  EXPECT_EQ(n, -1);

  double f[7] = {kU, kU, kU, kU, kU, kU, kU};
  EXPECT_EQ(QX_JCL_F0D(ELEMENT(kK), &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6]), 0);
  EXPECT_EQ(f[0], -1e20);
  EXPECT_NEAR(f[2], 50.0, 1e-7);
  for (double& v : f) v = kU;
  // Radii equal to 1e-7: the end tangents are as long as an arc's.
  const Element arc_like{-100.00001, 100.0, 10.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  EXPECT_EQ(QX_JCL_F0D(ELEMENT(arc_like), &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6]), 1);
  EXPECT_EQ(QX_JCL_F0D(ELEMENT(kTurning), &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6]), 2);
  EXPECT_EQ(QX_JCL_F0D(ELEMENT(kInner), &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6]), 3);
  for (const double v : f) EXPECT_EQ(v, kU);
}

TEST(ApiElementQueries, Tangents) {
  // Positive codes count the contacts, two values each. From (25, 0) the start tangent along x is
  // one, and the other touches near x = 37.5, where y = 1.76 equals 12.5 times the slope 0.141.
  // The end tangent passes x = 25 at about y = -2, so (25, -10) is out of reach.
  const struct {
    const Element* e;
    double px, py;
    int code;
  } cases[] = {{&kK, 25.0, -10.0, 0},
               {&kK, 25.0, -1.0, 1},
               {&kK, 25.0, 0.0, 2},
               {&kTurning, 25.0, -1.0, -1},
               {&kInner, 25.0, -1.0, -2}};
  for (const auto& c : cases) {
    double contacts[4] = {kU, kU, kU, kU};
    EXPECT_EQ(QX_JCL_F14(ELEMENT(*c.e), &c.px, &c.py, contacts), c.code) << c.px << " " << c.py;
    for (int i = 2 * (c.code > 0 ? c.code : 0); i < 4; ++i) EXPECT_EQ(contacts[i], kU);
  }
}

TEST(ApiElementQueries, CirclesAndElements) {
  std::vector<double> pts(3 * 600, kU);
  std::vector<int32_t> flags(600, -7);
  const double cx = 20.0, cy = 20.0, r = 20.5, xs = 40.0, ys = 20.0, xe = 0.0, ye = 20.0;
  // The circle reaches down to y = -0.5 at x = 20, where the curve is at 0.26, so it is cut twice.
  // The arc limits, (40, 20) and (0, 20), are the ends of a diameter.
  EXPECT_EQ(QX_JCL_F10(ELEMENT(kK), &cx, &cy, &r, &xs, &ys, &xe, &ye, pts.data(), flags.data()), 2);
  EXPECT_EQ(flags[0], 0);  // below the centre: off the upper half
  EXPECT_EQ(flags[2], -7);
  EXPECT_EQ(
      QX_JCL_F10(ELEMENT(kTurning), &cx, &cy, &r, &xs, &ys, &xe, &ye, pts.data(), flags.data()),
      -1);
  EXPECT_EQ(QX_JCL_F10(ELEMENT(kInner), &cx, &cy, &r, &xs, &ys, &xe, &ye, pts.data(), flags.data()),
            -2);

  double lo1 = kU, hi1 = kU, lo2 = kU, hi2 = kU;
  const double x1 = 0.0, y1 = 0.0, x2 = 10.0, y2 = 0.0, c5 = 5.0;
  const double touch = 5.05, apart = 20.0, cut = 2.0;
  // Only the sixth argument changes between these calls, and it alone selects the status.
  EXPECT_EQ(QX_JCL_F31(&x1, &y1, &x2, &y2, &c5, &touch, &c5, &lo1, &hi1, &lo2, &hi2), 1);
  EXPECT_EQ(QX_JCL_F31(&x1, &y1, &x2, &y2, &c5, &apart, &c5, &lo1, &hi1, &lo2, &hi2), 2);
  EXPECT_EQ(QX_JCL_F31(&x1, &y1, &x2, &y2, &c5, &cut, &c5, &lo1, &hi1, &lo2, &hi2), 3);

  const Element mirror{1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  std::vector<double> p(3 * 4, kU);
  int cap = 4;
  // Flipping the sign of r1 bends the copy to the other side, so the two share just the start
  // point. An element against itself, next, yields no crossing.
  EXPECT_EQ(QX_JCL_F11(ELEMENT(kK), ELEMENT(mirror), p.data(), &cap), 1);
  EXPECT_EQ(QX_JCL_F11(ELEMENT(kK), ELEMENT(kK), p.data(), &cap), 0);
  EXPECT_EQ(QX_JCL_F11(ELEMENT(kTurning), ELEMENT(kK), p.data(), &cap), -1);
  EXPECT_EQ(QX_JCL_F11(ELEMENT(kInner), ELEMENT(kK), p.data(), &cap), -2);
  // Refusals of the second element use -3 and -4, so the caller can tell which of the two was at
  // fault.
  EXPECT_EQ(QX_JCL_F11(ELEMENT(kK), ELEMENT(kTurning), p.data(), &cap), -3);
  EXPECT_EQ(QX_JCL_F11(ELEMENT(kK), ELEMENT(kInner), p.data(), &cap), -4);
  cap = -1;
  // The successful call above has written into p, so the fill value must be restored before
  // checking that nothing is written.
  std::fill(p.begin(), p.end(), kU);
  EXPECT_EQ(QX_JCL_F11(ELEMENT(kK), ELEMENT(mirror), p.data(), &cap), QX_ARGUMENT_ERROR);
  EXPECT_EQ(p[0], kU);
  cap = 0;  // no room: the point is dropped
  EXPECT_EQ(QX_JCL_F11(ELEMENT(kK), ELEMENT(mirror), p.data(), &cap), 0);
  EXPECT_EQ(p[0], kU);
}

TEST(ApiElementQueries, CrossingsOfElementsOfSurveyAbsurdLength) {
  // Straights (radii 1e20) far longer than any survey element. The scan
  // along element 2 takes at most 4000 steps however long it is (a straight
  // of 1e9 used to take minutes).
  struct Case {
    Element e1, e2;
    double x, y, slack;  // the crossing, and how far along it may lie
  } cases[] = {
      // Two straights from x = 0 and x = 10 meeting at a grazing angle
      // (direction (1, 0.001)) at (3010, 0): within the tolerance 1e-4
      // across, 1e-4 / 0.001 along.
      {{1e20, 1e20, 1e7, 0.0, 0.0, 1.0, 0.0, 0.0},
       {1e20, 1e20, 1e7, 10.0, -3.0, 1.0, 0.001, 0.0},
       3010.0,
       0.0,
       0.1},
      {{1e20, 1e20, 1e9, 0.0, 0.0, 1.0, 0.0, 0.0},
       {1e20, 1e20, 1e9, 10.0, -3.0, 1.0, 0.001, 0.0},
       3010.0,
       0.0,
       0.1},
      // A short straight along x crossed square by a straight of 2e6 from
      // (50, -1e6) heading up: at (50, 0).
      {{1e20, 1e20, 100.0, 0.0, 0.0, 1.0, 0.0, 0.0},
       {1e20, 1e20, 2e6, 50.0, -1e6, 0.0, 1.0, 0.0},
       50.0,
       0.0,
       1e-4},
  };
  // A monotonic clock, so a change of system time cannot disturb the limit, which covers all three
  // cases together.
  const auto start = std::chrono::steady_clock::now();
  for (const Case& c : cases) {
    std::vector<double> p(3 * 4, kU);
    const int32_t cap = 4;
    // Must stop on failure, since p holds a crossing only if one was found; the length of element
    // 2 names the failing case.
    ASSERT_EQ(QX_JCL_F11(ELEMENT(c.e1), ELEMENT(c.e2), p.data(), &cap), 1) << c.e2.l;
    EXPECT_NEAR(p[0], c.x, c.slack) << c.e2.l;
    EXPECT_NEAR(p[1], c.y, 1e-4) << c.e2.l;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 10.0);
}

}  // namespace

#undef ELEMENT
#undef ELEMENT7

}  // namespace tarvik::test_api_element_queries
