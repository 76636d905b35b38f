// Alignment elements family: reversal of an element (QX_JCL_F1A), the
// transition limits (QX_JCL_F17, F18, F21, F22, F40), point queries on lines
// and arcs (QX_JCL_F27, F46, F47), the circle-to-circle transitions
// (QX_JCL_A1, A2, A2F, A3, A10, FA2), the U and S connections (U1, U2,
// U4, U5, S1, S2, S4, S5), the clothoid pairs and arc routes (A4 to A6,
// E4 to E6, A8, E8, A80, A81, E80, E81), their ranges (AF01, AF02, EF02),
// the U and S length windows (UF0, SF0, U3, S3, U7, S7), the ratio
// connections and windows (A7, E7, AF03, EF03) and the ranges of their
// radius (EF01, AF04 to AF06, EF04 to EF06), the clothoids between two
// points (A9, A11), the U and S connections with both lengths (U6, UF1 to
// UF3, S6, SF1 to SF3) and through an intermediate circle (UU1, SS1, UUF2,
// SSF2), the lists of clothoid-arc solutions (QX_JCL_A83), the limits of
// single transitions (QX_JCL_FA1), the single
// transitions and spiral chains of the vertex constructions (QX_JCL_R1 to
// R13, R40, QX_JC_RA41, QX_JCL_RA3 to RA4B), the vertex curves (QX_JCL_B5,
// B7 to B9, FB2, C5, C5S, C6, D1 to D4P), the angle units (QX_FM_GRRD,
// QX_FM_RDGR) and the queries on one element and its offset curve
// (QX_JCL_F0A, F0D, F2A to F7, F9 to F16, F31, F48 to F50). Elements are
// mostly plausible (straights, arcs and clothoids of survey sizes, radii
// near the straight marker, lengths near a half turn), now and then hostile
// reals anywhere.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fuzz_input.hpp"
#include "tarvik.h"

namespace {

using fuzz::Input;

// Gives a signed radius for the groups below. The list puts 999995 and 999996 on the straight
// marker that arcs() compares with, and 999999 and 1e20 beyond it. In a hostile run one draw in
// eight comes back raw instead, and may be NaN, infinite or of either sign. Callers that need a
// size wrap the result in std::fabs, which still leaves NaN and infinity.
double radius(Input& in, bool hostile) {
  if (hostile && in.one_in(8)) return in.hostile_real();
  const double r =
      in.pick<double>({50.0, 250.0, 1000.0, 999995.0, 999996.0, 999999.0, 1e20, 1e-3, 0.0, 3.0});
  // The sign is drawn after the size, so each listed radius occurs both ways round. For the entry
  // 0.0 the negative branch yields -0.0, which equals zero in comparisons but gives the opposite
  // infinity when divided into a number.
  return in.coin() ? r : -r;
}

// Reverses one element through QX_JCL_F1A and checks two promises: the code is 0, 1 or 2, and a
// non-zero code leaves the eight outputs as they were. The values that come with code 0 are not
// compared with anything here.
void reverse(Input& in, bool hostile) {
  const double r1 = radius(in, hostile), r2 = radius(in, hostile);
  // The plain lengths include no length at all, a vanishing 1e-9 and a negative one, so degenerate
  // elements turn up without a hostile run. 3000 exceeds a full turn on the radii 50 and 250.
  const double l = hostile && in.one_in(8)
                       ? in.hostile_real()
                       : in.pick<double>({0.0, 1.0, 40.0, 120.0, 400.0, 3000.0, 1e-9, -10.0});
  const double x = in.real(-1e6, 1e6, hostile), y = in.real(-1e6, 1e6, hostile);
  double dx = in.real(-1.0, 1.0, hostile), dy = in.real(-1.0, 1.0, hostile);
  // Without this branch dx and dy are two independent numbers up to 1 in size, seldom of unit
  // length and possibly both zero. Here they are replaced by the cosine and sine of one angle. The
  // range of 4 either side of zero is wider than pi, so directions near the half turn are reached
  // from both signs.
  if (in.coin()) {  // a unit tangent, as callers pass it
    const double a = in.real(-4.0, 4.0, false);
    dx = std::cos(a);
    dy = std::sin(a);
  }
  // Half of the runs use no offset at all, so that the plain element is tried as often as the
  // offset one.
  const double d = in.coin() ? 0.0 : in.real(-300.0, 300.0, hostile);
  double o[8];
  // -5.0 marks an output as unwritten throughout the groups below. It is an exact double, so a
  // plain comparison finds it again. The price is that a genuine result of exactly -5.0 looks like
  // an unwritten slot, which matters to checks that expect a value to have been written.
  for (double& v : o) v = -5.0;
  const int32_t rc = QX_JCL_F1A(&r1, &r2, &l, &x, &y, &dx, &dy, &d, &o[0], &o[1], &o[2], &o[3],
                                &o[4], &o[5], &o[6], &o[7]);
  fuzz::require(rc == 0 || rc == 1 || rc == 2, "QX_JCL_F1A: 0, 1 or 2");
  if (rc != 0) {
    for (double v : o) fuzz::require(v == -5.0, "QX_JCL_F1A: outputs unwritten on failure");
  }
}

// A point near the others: survey-sized coordinates, repeated points and
// hostile reals now and then.
double coord(Input& in, bool hostile) { return in.lattice(8, 25.0, -100.0, hostile); }

// Transition limits: the vertex test, the radii of an intermediate circle,
// egg windows and the brackets of clothoid lengths.
void limits(Input& in, bool hostile) {
  // One of five limit routines is chosen, and each branch draws just the values its own call
  // needs. F17 and F18 have a return code to check. F21, F22 and F40 are called for their own
  // sake: their outputs get a place to go but no condition.
  switch (in.range(0, 4)) {
    case 0: {
      const double x1 = coord(in, hostile), y1 = coord(in, hostile), xv = coord(in, hostile),
                   yv = coord(in, hostile), x2 = coord(in, hostile), y2 = coord(in, hostile);
      const double l1 = in.real(0.0, 300.0, hostile), l2 = in.real(0.0, 300.0, hostile);
      const double r = radius(in, hostile);
      double w = -5.0;
      const int32_t rc = QX_JCL_F17(&x1, &y1, &xv, &yv, &x2, &y2, &l1, &l2, &r, &w);
      fuzz::require(rc == 0 || rc == 1, "QX_JCL_F17: 0 or 1");
      break;
    }
    // The array of six takes up to three ranges of two ends, which is why 3 is the highest code
    // accepted: 3 times 2 fills it exactly. A fourth range would need a longer array as well as a
    // wider check.
    case 1: {
      const double x1 = coord(in, hostile), y1 = coord(in, hostile), r1 = radius(in, hostile);
      const double x2 = coord(in, hostile), y2 = coord(in, hostile), r2 = radius(in, hostile);
      double ranges[6];
      for (double& v : ranges) v = -5.0;
      const int32_t rc = QX_JCL_F18(&x1, &y1, &r1, &x2, &y2, &r2, ranges);
      fuzz::require(rc >= 0 && rc <= 3, "QX_JCL_F18: 0 to 3 ranges");
      break;
    }
    case 2: {
      const double r1 = radius(in, hostile), r2 = radius(in, hostile);
      double hi = -5.0, lo = -5.0;
      QX_JCL_F21(&r1, &r2, &hi, &lo);
      break;
    }
    case 3: {
      const double ra = radius(in, hostile), rb = radius(in, hostile);
      double lmin = -5.0, lmax = -5.0;
      QX_JCL_F22(&ra, &rb, &lmin, &lmax);
      break;
    }
    default: {
      const double r = radius(in, hostile), q = in.real(0.0, 500.0, hostile);
      double lo = -5.0, hi = -5.0;
      QX_JCL_F40(&r, &q, &lo, &hi);
      break;
    }
  }
}

// Point queries on lines, segments and arcs given by chord and bulge.
void point_queries(Input& in, bool hostile) {
  // The six coordinates are drawn before the choice, so the three queries see the same kind of
  // points. They come from the lattice of coord(), where repeated values are frequent, so the two
  // ends may coincide or the query point may lie on an end.
  const double x1 = coord(in, hostile), y1 = coord(in, hostile), x2 = coord(in, hostile),
               y2 = coord(in, hostile), px = coord(in, hostile), py = coord(in, hostile);
  switch (in.range(0, 2)) {
    case 0: {
      const double r = in.real(0.0, 500.0, hostile);
      double lo = -5.0, hi = -5.0;
      QX_JCL_F27(&x1, &y1, &x2, &y2, &px, &py, &r, &lo, &hi);
      break;
    }
    // The bulge list holds both signs, zero, an almost flat 1e-9 and an extreme 1e6. With
    // coinciding chord ends from the lattice, it also yields arcs without any chord. The code must
    // be 0 or 1 in each of these cases, and the nearest point and distance are not examined.
    case 1: {
      const double b = hostile && in.one_in(8)
                           ? in.hostile_real()
                           : in.pick<double>({0.0, 0.5, -0.5, 1.0, -1.0, 1e-9, 2.0, 1e6});
      double xn = -5.0, yn = -5.0, dist = -5.0;
      const int32_t rc = QX_JCL_F46(&x1, &y1, &x2, &y2, &b, &px, &py, &xn, &yn, &dist);
      fuzz::require(rc == 0 || rc == 1, "QX_JCL_F46: 0 or 1");
      break;
    }
    default: {
      double fx = -5.0, fy = -5.0, dist = -5.0;
      const int32_t rc = QX_JCL_F47(&x1, &y1, &x2, &y2, &px, &py, &fx, &fy, &dist);
      fuzz::require(rc == 0 || rc == 1, "QX_JCL_F47: 0 or 1");
      break;
    }
  }
}

// Circle-to-circle transitions: the clothoid leaving or reaching a circle
// (QX_JCL_A2, A3), the clothoid of a tangent triangle (A10), the egg (A1),
// the clothoid by shift (A2F) and the length for a shift (FA2). Circles of
// survey sizes with the start on them, radius ratios up to beyond 25000,
// lengths around the limit, centre distances around the egg window; hostile
// reals and turn codes now and then.
double positive_radius(Input& in, bool hostile) {
  // The promise of a positive value holds for the list below but not for this line, whose result
  // may be negative, zero or NaN. Code that builds on it in a hostile run must cope with that, as
  // the fmin and fmax calls in transitions() do.
  if (hostile && in.one_in(8)) return in.hostile_real();
  // 100 and 100.0001 stand side by side to produce two circles that are almost equal but not
  // quite, a ratio of 1.000001. The entries 1e-3 and 1e20 lie at the far ends of the scale.
  return in.pick<double>({30.0, 50.0, 100.0, 250.0, 1000.0, 999999.0, 1e20, 1e-3, 9e5, 100.0001});
}

int32_t turn_code(Input& in, bool hostile) {
  if (hostile && in.one_in(8)) return in.hostile_int();
  // Besides two codes of each sign the list holds 0 and 3, so the callees also meet values outside
  // those four pairs of size and sign in ordinary runs.
  return in.pick<int32_t>({1, 2, -1, -2, 0, 3});
}

// Tells whether n slots still hold the -5.0 they were filled with. NaN differs from -5.0, so a NaN
// result counts as written. For n = 0 the answer is true and nothing is read, which the checks
// past the last record rely on: there v may point just behind the array.
bool untouched(const double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (v[i] != -5.0) return false;
  return true;
}

// Sets up a circle, a second radius, a start point near the circle and a turn code, then hands
// them to one of four kinds of call. The draws are shared, though some branches use few of them:
// A10 takes just the centre as its first point, and FA2 just the two radii.
void transitions(Input& in, bool hostile) {
  const double xc = coord(in, hostile), yc = coord(in, hostile);
  const double rc = positive_radius(in, hostile), r2 = positive_radius(in, hostile);
  const double a = in.real(-4.0, 4.0, hostile);
  // More than half of the start points lie on the circle up to rounding. The others miss it by a
  // set distance, on the outside for positive values and the inside for -0.5. With a radius of 50
  // that last one puts the start 49.5 from the centre.
  const double off = in.coin() ? 0.0 : in.pick<double>({0.0005, 0.002, -0.5, 1e-7});
  const double xs = xc + (rc + off) * std::cos(a), ys = yc + (rc + off) * std::sin(a);
  const int32_t t = turn_code(in, hostile);
  switch (in.range(0, 4)) {
    // Two selector values lead here, so the A2 and A3 pair gets twice the share of each other
    // branch.
    case 0:
    case 1: {
      // The smaller and larger radius are sorted out first because the limit below is not
      // symmetric in them. When one of the two is NaN, fmin and fmax return the other, so a single
      // NaN radius does not spoil the length as well.
      const double rs = std::fmin(rc, r2), rb = std::fmax(rc, r2);
      // The limit grows with the smaller radius and shrinks to zero as the two radii become equal.
      // For 50 and 100 it is 6.2825 * 50 * 0.5, about 157.06. The factors 0.9999 and 1.0001 below
      // then try lengths of about 157.05 and 157.08, just either side of it. With equal radii the
      // limit is 0 and so is each length from the list.
      const double lmax = 2.5065 * 2.5065 * rs * (1.0 - rs / rb);
      const double l = hostile && in.one_in(8)
                           ? in.hostile_real()
                           : lmax * in.pick<double>({0.0, 0.5, 0.9999, 1.0, 1.0001, 0.02, -0.01});
      double o[10];
      for (double& v : o) v = -5.0;
      // The leaving and the arriving clothoid take the same argument list, so one draw decides
      // between them and the checks after the call serve both.
      const bool arrive = in.coin();
      const int32_t rc2 = arrive
                              ? QX_JCL_A3(&xc, &yc, &rc, &xs, &ys, &t, &r2, &l, &o[0], &o[1], &o[2],
                                          &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9])
                              : QX_JCL_A2(&xc, &yc, &rc, &xs, &ys, &t, &r2, &l, &o[0], &o[1], &o[2],
                                          &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9]);
      fuzz::require(rc2 >= -1 && rc2 <= 4, "QX_JCL_A2/A3: -1 to 4");
      // The code determines how much may have been written. -1 and 4 leave the ten slots alone. 1
      // may fill o[0], the limit length. 2 leaves o[1] and o[2] alone but may fill the rest. Codes
      // 0 and 3 carry no condition on the outputs here.
      if (rc2 == -1 || rc2 == 4) fuzz::require(untouched(o, 10), "QX_JCL_A2/A3: nothing written");
      if (rc2 == 1) fuzz::require(untouched(o + 1, 9), "QX_JCL_A2/A3: only LMAX on 1");
      if (rc2 == 2) fuzz::require(untouched(o + 1, 2), "QX_JCL_A2/A3: no end centre on 2");
      break;
    }
    // The triangle uses the first circle's centre as one corner and draws the other two from the
    // same lattice, so two or three corners may coincide or lie on one line.
    case 2: {
      const double x2 = coord(in, hostile), y2 = coord(in, hostile);
      const double x3 = coord(in, hostile), y3 = coord(in, hostile);
      double o[7];
      for (double& v : o) v = -5.0;
      const int32_t r =
          QX_JCL_A10(&xc, &yc, &x2, &y2, &x3, &y3, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6]);
      fuzz::require(r == 0 || r == 1, "QX_JCL_A10: 0 or 1");
      if (r == 1) fuzz::require(untouched(o, 7), "QX_JCL_A10: nothing written on 1");
      break;
    }
    case 3: {
      // Circle 2 inside circle 1 about the egg window (q(k) near 1 - 2.158/k
      // for large k), or anywhere.
      const double rs = std::fmin(rc, r2), rb = std::fmax(rc, r2);
      // With factor f the distance is rb - rs - rs * f. For radii 250 and 100, f = 0 gives 150,
      // where the circles touch from inside, and f = 1.15 gives 35. f = 2 gives -50, which puts
      // the second centre on the opposite side. Divided by rb this is 1 - (1 + f) / k, so 1.15 and
      // 1.16 bracket the 2.158 named above.
      const double d =
          hostile && in.one_in(4)
              ? in.real(0.0, 2.0, hostile) * rb
              : (rb - rs) - rs * in.pick<double>({0.0, 1e-9, 0.5, 1.0, 1.15, 1.16, 2.0});
      const double x2 = xc + d * std::cos(a), y2 = yc + d * std::sin(a);
      double o[16];
      for (double& v : o) v = -5.0;
      const int32_t r =
          QX_JCL_A1(&xc, &yc, &rc, &x2, &y2, &r2, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
                    &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14], &o[15]);
      fuzz::require(r >= 0 && r <= 2, "QX_JCL_A1: 0 to 2");
      // o[0] and o[1] are kept apart from the 14 element values: code 1 may still fill those two,
      // while code 2 must leave all 16 alone. The two checks together say this, the second one
      // adding the first pair.
      if (r != 0) fuzz::require(untouched(o + 2, 14), "QX_JCL_A1: no elements on failure");
      if (r == 2) fuzz::require(untouched(o, 2), "QX_JCL_A1: nothing written on 2");
      break;
    }
    default: {
      // The entry 0.9 * rc follows the circle drawn above, so that a shift close to the whole
      // radius occurs for each size. The other entries are absolute and range from below rounding
      // size to far larger than most of the circles.
      const double p = hostile && in.one_in(8)
                           ? in.hostile_real()
                           : in.pick<double>({0.0, 1e-7, 3.0, 20.0, 0.9 * rc, -1.0, 1e6});
      // The shift goes to both calls by address through pp, and pp is set back to p before the
      // second one. A2F therefore starts from the shift that was drawn, whatever FA2 may have left
      // in the variable.
      double pp = p, l = -5.0;
      const int32_t r = QX_JCL_FA2(&rc, &r2, &l, &pp);
      fuzz::require(r >= 0 && r <= 2, "QX_JCL_FA2: 0 to 2");
      if (r != 0) fuzz::require(l == -5.0, "QX_JCL_FA2: length untouched on failure");
      double o[9];
      for (double& v : o) v = -5.0;
      pp = p;
      const int32_t s = QX_JCL_A2F(&xc, &yc, &rc, &xs, &ys, &t, &r2, &pp, &o[0], &o[1], &o[2],
                                   &o[3], &o[4], &o[5], &o[6], &o[7], &o[8]);
      fuzz::require(s >= -1 && s <= 1, "QX_JCL_A2F: -1 to 1");
      if (s != 0) fuzz::require(untouched(o, 9), "QX_JCL_A2F: nothing written on failure");
      break;
    }
  }
}

// Two circles joined by U and S connections (QX_JCL_U1, U2, U4, U5 and the
// S twins), by clothoid pairs and by arc routes. Circles of survey sizes at centre distances around
// their radii (nested, touching, apart, coincident), lengths and straights around the 6.28 R limit,
// every side flag; hostile reals now and then. Every call ends (bounded halvings), answers one of
// its codes and writes nothing unless it answers 0; a solution of finite input is finite.
double gap_of(Input& in, bool hostile, double r1, double r2) {
  if (hostile && in.one_in(8)) return in.hostile_real();
  // The factor counts half sums of the radii, so 2.0 makes the distance r1 + r2, where the circles
  // touch from outside, whatever the radii are. For two radii of 100, 1.0 gives 100, overlapping
  // circles, and 1e4 gives a million. 0.0 puts both centres on one point.
  return in.pick<double>({0.0, 1e-9, 0.5, 1.0, 2.0, 3.0, 5.0, 20.0, 1e4}) * (r1 + r2) / 2.0;
}

// True when none of the n values is NaN or infinite. An empty range counts as finite, which
// solution_lists() needs when no record was found.
bool all_finite(const double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// The clothoid pairs through an intermediate radius (QX_JCL_A4, E4, A5,
// E5, A6, E6) and the arc routes (A8, E8, A80, E80, A81, E81) on the same
// circles: their codes, nothing written unless 0, finite solutions.
void pairs_and_arcs(Input& in, double x1, double y1, double r1, double x2, double y2, double r2,
                    double l, double l2, double rm, int32_t side, bool finite_in) {
  // The array is longer than the 20 values of the largest family so that one buffer serves all
  // twelve entry points. On failure all 30 slots are compared, which also catches a write behind
  // the family's own outputs. On success the first n are examined.
  double o[30];
  for (double& v : o) v = -5.0;
  int32_t r = 0, top = 0;
  int n = 14;
  // Even numbers choose an A routine and odd ones its E twin. The switch below relies on that
  // pairing when it groups the cases, and sets n and top for the final checks. A new routine needs
  // its own n, the number of outputs, and top, the highest code it may return.
  const int which = in.range(0, 11);
  switch (which) {
    case 0:
    case 1:
    case 2:
    case 3: {
      // One pointer can hold any of the four because their parameter lists are the same. The other
      // families pass a second length or more outputs and have to be called in branches of their
      // own.
      auto f = which == 0 ? QX_JCL_A5 : which == 1 ? QX_JCL_E5 : which == 2 ? QX_JCL_A6 : QX_JCL_E6;
      r = f(&x1, &y1, &r1, &x2, &y2, &r2, &l, &rm, &side, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5],
            &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13]);
      top = 5;
      break;
    }
    case 4:
    case 5:
      r = (which == 4 ? QX_JCL_A4 : QX_JCL_E4)(&x1, &y1, &r1, &x2, &y2, &r2, &l, &l2, &side, &o[0],
                                               &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7],
                                               &o[8], &o[9], &o[10], &o[11], &o[12], &o[13]);
      // The twins differ in their highest code here, 3 for A4 against 8 for E4, while the other
      // pairs share one bound.
      top = which == 4 ? 3 : 8;
      break;
    case 6:
    case 7:
      n = 20;
      r = (which == 6 ? QX_JCL_A8 : QX_JCL_E8)(&x1, &y1, &r1, &x2, &y2, &r2, &l, &l2, &rm, &side,
                                               &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
                                               &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13],
                                               &o[14], &o[15], &o[16], &o[17], &o[18], &o[19]);
      top = 7;
      break;
    case 8:
    case 9:
      n = 15;
      r = (which == 8 ? QX_JCL_A80 : QX_JCL_E80)(
          &x1, &y1, &r1, &x2, &y2, &r2, &l, &rm, &side, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5],
          &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14]);
      top = 7;
      break;
    default:
      n = 13;
      r = (which == 10 ? QX_JCL_A81 : QX_JCL_E81)(&x1, &y1, &r1, &x2, &y2, &r2, &l, &rm, &side,
                                                  &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
                                                  &o[7], &o[8], &o[9], &o[10], &o[11], &o[12]);
      top = 8;
      break;
  }
  fuzz::require(r >= 0 && r <= top, "QX_JCL_A4 to E81: a code of the family");
  if (r != 0) fuzz::require(untouched(o, 30), "QX_JCL_A4 to E81: nothing written unless 0");
  // finite_in from two_circles() does not cover rm and l2, so they are tested here before finite
  // results are demanded. Routes that take no second length skip this check too when l2 is not
  // finite, which loses a little checking but cannot raise a false alarm.
  if (r == 0 && finite_in && std::isfinite(rm) && std::isfinite(l2))
    fuzz::require(all_finite(o, n), "QX_JCL_A4 to E81: finite solution");
}

// Builds two circles, two lengths, a straight, a side flag and an intermediate radius. Half of the
// runs go on to pairs_and_arcs(), and the others call one of the eight U and S routines here.
// Everything is drawn before that choice, so both halves work on the same kind of circles.
void two_circles(Input& in, bool hostile) {
  const double x1 = coord(in, hostile), y1 = coord(in, hostile);
  const double r1 = positive_radius(in, hostile), r2 = positive_radius(in, hostile);
  const double a = in.real(-4.0, 4.0, hostile);
  const double d = gap_of(in, hostile, r1, r2);
  const double x2 = x1 + d * std::cos(a), y2 = y1 + d * std::sin(a);
  // The length is a multiple of one of the two radii, picked at random, because the limit is
  // relative to a radius. For a radius of 100 the last two entries give 628 and 700, at and beyond
  // the limit. If the other circle is the one that counts, the same length may be far inside or
  // far outside.
  const double l =
      hostile && in.one_in(8)
          ? in.hostile_real()
          : in.pick<double>({0.0005, 0.5, 1.0, 0.3, 2.0, 6.0, 6.28, 7.0}) * (in.coin() ? r1 : r2);
  const double t =
      hostile && in.one_in(8) ? in.hostile_real() : in.pick<double>({0.0, -5.0, 20.0, 500.0});
  const int32_t side = hostile && in.one_in(8) ? in.hostile_int() : in.pick<int32_t>({1, 2, 0});
  // A finite solution can be asked for only when what goes in is finite. The computed x2 and y2
  // are tested instead of the distance and angle, which also covers an infinity or NaN arising in
  // the product. rm and l2 are left to pairs_and_arcs(), as the U and S calls do not take them.
  const bool finite_in = std::isfinite(x1) && std::isfinite(y1) && std::isfinite(r1) &&
                         std::isfinite(r2) && std::isfinite(x2) && std::isfinite(y2) &&
                         std::isfinite(l) && std::isfinite(t);
  // The scale is half of distance plus both radii, which is the radius of the smallest circle
  // around two circles that lie apart. For two radii of 100 at distance 200 it is 200, so 0.9 and
  // 1.2 give 180 and 240, just too small and large enough to enclose both.
  const double rm =
      hostile && in.one_in(8)
          ? in.hostile_real()
          : in.pick<double>({0.1, 0.5, 0.9, 1.2, 3.0, 10.0, 1e6}) * (std::fabs(d) + r1 + r2) / 2.0;
  const double l2 = hostile && in.one_in(8)
                        ? in.hostile_real()
                        : in.pick<double>({0.0, 0.5, 1.0, 0.3, 2.0, 6.28, 7.0}) * r2;
  if (in.coin()) {
    pairs_and_arcs(in, x1, y1, r1, x2, y2, r2, l, l2, rm, side, finite_in);
    return;
  }
  double o[18];
  for (double& v : o) v = -5.0;
  const int which = in.range(0, 7);
  int32_t r = 0;
  int n = 14;
  // The position of the length and the straight differs between the routines: after the first
  // radius in U1, S1, U4 and S4, after the second circle in U2, S2, U5 and S5, where the straight
  // comes first in the last two. All of these are pointers to double, so the compiler does not
  // notice an exchange.
  switch (which) {
    case 0:
      r = QX_JCL_U1(&x1, &y1, &r1, &l, &x2, &y2, &r2, &side, &o[0], &o[1], &o[2], &o[3], &o[4],
                    &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13]);
      break;
    case 1:
      r = QX_JCL_S1(&x1, &y1, &r1, &l, &x2, &y2, &r2, &side, &o[0], &o[1], &o[2], &o[3], &o[4],
                    &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13]);
      break;
    case 2:
      r = QX_JCL_U2(&x1, &y1, &r1, &x2, &y2, &r2, &l, &side, &o[0], &o[1], &o[2], &o[3], &o[4],
                    &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13]);
      break;
    case 3:
      r = QX_JCL_S2(&x1, &y1, &r1, &x2, &y2, &r2, &l, &side, &o[0], &o[1], &o[2], &o[3], &o[4],
                    &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13]);
      break;
    case 4:
      n = 18;
      r = QX_JCL_U4(&x1, &y1, &r1, &l, &t, &x2, &y2, &r2, &side, &o[0], &o[1], &o[2], &o[3], &o[4],
                    &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14],
                    &o[15], &o[16], &o[17]);
      break;
    case 5:
      n = 18;
      r = QX_JCL_S4(&x1, &y1, &r1, &l, &t, &x2, &y2, &r2, &side, &o[0], &o[1], &o[2], &o[3], &o[4],
                    &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14],
                    &o[15], &o[16], &o[17]);
      break;
    case 6:
      n = 18;
      r = QX_JCL_U5(&x1, &y1, &r1, &x2, &y2, &r2, &t, &l, &side, &o[0], &o[1], &o[2], &o[3], &o[4],
                    &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14],
                    &o[15], &o[16], &o[17]);
      break;
    default:
      n = 18;
      r = QX_JCL_S5(&x1, &y1, &r1, &x2, &y2, &r2, &t, &l, &side, &o[0], &o[1], &o[2], &o[3], &o[4],
                    &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14],
                    &o[15], &o[16], &o[17]);
      break;
  }
  fuzz::require(r == 0 || r == 1 || r == 2 || r == 5 || r == 6, "QX_JCL_U/S: 0, 1, 2, 5 or 6");
  // n is 14 for the connections without a straight and 18 for those with one, so the comparison
  // covers exactly the outputs that were passed. In the first case the last four slots of the
  // array were never handed out.
  if (r != 0) fuzz::require(untouched(o, n), "QX_JCL_U/S: nothing written unless 0");
  if (r == 0 && finite_in) fuzz::require(all_finite(o, n), "QX_JCL_U/S: finite solution");
}

// Single transitions from a straight (QX_JCL_R1 to R13), through a point or
// from a circle (R7, R11, R12), the clothoid and arc touching a circle (R40,
// QX_JC_RA41) and the spiral chains placed on a line (RA3, RA3A, RA3B, RA3V,
// RA3W, RA3R, RA4, RA4A, RA4B). Lines and points on the lattice (a line of
// no length now and then), radii of survey sizes, lengths, shifts and angles
// about their limits; hostile reals, counts and capacities now and then.
// The same value, NaN included (a length slot must stay as it was given).
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

double length_of(Input& in, bool hostile, double r) {
  if (hostile && in.one_in(8)) return in.hostile_real();
  // The factors 6.18, 6.26 and 6.3 lie close to a full turn of 2 pi, about 6.283. A radius of 100
  // gives 618, 626 and 630, two below and one above. The absolute value keeps a negative radius
  // from turning these around, so a negative length comes from the -0.5 entry. Radius 0 makes
  // every listed length zero.
  return std::fabs(r) * in.pick<double>({0.0, 0.05, 0.5, 1.0, 2.0, 6.18, 6.26, 6.3, -0.5});
}

// Draws one line, one further point, a radius, a length, an angle and a shift, and passes the
// subset each routine takes. The conditions concern mainly the return code. Each routine has its
// own set of codes, so a branch cannot borrow the check of its neighbour.
void single_transitions(Input& in, bool hostile) {
  const double x1 = coord(in, hostile), y1 = coord(in, hostile), x2 = coord(in, hostile),
               y2 = coord(in, hostile), cx = coord(in, hostile), cy = coord(in, hostile);
  const double r = radius(in, hostile), l = length_of(in, hostile, r);
  const double ang = hostile && in.one_in(8)
                         ? in.hostile_real()
                         : in.pick<double>({0.0, 1.0, 45.0, 90.0, 178.0, 179.0, -3.0});
  const double p0 =
      hostile && in.one_in(8) ? in.hostile_real() : in.pick<double>({0.0, 0.5, 20.0, 1e4, -1.0});
  double o[16];
  for (double& v : o) v = -5.0;
  // R2, R5, R8 and R13 take the shift by address among their output arguments, so it is passed as
  // a variable that may change and not as the constant p0.
  double p = p0;
  int32_t rc = 0;
  switch (in.range(0, 10)) {
    // The first three cases pass x1, y1 a second time as the point after the line, so the
    // transition is asked for at the line's own first point. A line whose two points coincide
    // leaves it without a direction, and the lattice produces such lines now and then.
    case 0:
      rc = QX_JCL_R1(&x1, &y1, &x2, &y2, &x1, &y1, &l, &r, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5],
                     &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12]);
      fuzz::require(rc == 0 || rc == 1, "QX_JCL_R1: 0 or 1");
      break;
    case 1:
      rc = QX_JCL_R2(&x1, &y1, &x2, &y2, &x1, &y1, &r, &o[0], &o[1], &o[2], &o[3], &p, &o[4], &o[5],
                     &o[6], &o[7], &o[8], &o[9], &o[10], &o[11]);
      fuzz::require(rc == 0 || rc == 1, "QX_JCL_R2: 0 or 1");
      break;
    case 2:
      rc = QX_JCL_R3(&x1, &y1, &x2, &y2, &x1, &y1, &ang, &r, &o[0], &o[1], &o[2], &o[3], &o[4],
                     &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12]);
      fuzz::require(rc == 0 || rc == 1, "QX_JCL_R3: 0 or 1");
      break;
    case 3:
      rc = QX_JCL_R4(&x1, &y1, &x2, &y2, &l, &r, &cx, &cy, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5],
                     &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14]);
      // Not a plain range: R4 may answer 0, 2 or 3 but not 1, while R5 and R6 below may answer 1
      // but not 2.
      fuzz::require(rc >= 0 && rc <= 3 && rc != 1, "QX_JCL_R4: 0, 2 or 3");
      break;
    case 4:
      rc = QX_JCL_R5(&x1, &y1, &x2, &y2, &r, &cx, &cy, &o[0], &o[1], &p, &o[2], &o[3], &o[4], &o[5],
                     &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13]);
      fuzz::require(rc == 0 || rc == 1 || rc == 3, "QX_JCL_R5: 0, 1 or 3");
      break;
    case 5:
      rc = QX_JCL_R6(&x1, &y1, &x2, &y2, &ang, &r, &cx, &cy, &o[0], &o[1], &o[2], &o[3], &o[4],
                     &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14]);
      fuzz::require(rc == 0 || rc == 1 || rc == 3, "QX_JCL_R6: 0, 1 or 3");
      break;
    case 6:
      rc = QX_JCL_R8(&cx, &cy, &r, &x1, &y1, &x2, &y2, &o[0], &o[1], &p, &o[2], &o[3], &o[4], &o[5],
                     &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13]);
      fuzz::require(rc == 0 || rc == 1, "QX_JCL_R8: 0 or 1");
      break;
    case 7:
      rc = QX_JCL_R9(&cx, &cy, &r, &x1, &y1, &x2, &y2, &ang, &o[0], &o[1], &o[2], &o[3], &o[4],
                     &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14]);
      fuzz::require(rc == 0 || rc == 1, "QX_JCL_R9: 0 or 1");
      break;
    case 8:
      rc = QX_JCL_R10(&cx, &cy, &l, &r, &x1, &y1, &x2, &y2, &o[0], &o[1], &o[2], &o[3], &o[4],
                      &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14]);
      // 21 is the one failure code of R10, unlike the small numbers of its neighbours.
      fuzz::require(rc == 0 || rc == 21, "QX_JCL_R10: 0 or 21");
      break;
    case 9:
      rc = QX_JCL_R13(&x1, &y1, &x2, &y2, &r, &cx, &cy, &o[0], &o[1], &p, &o[2], &o[3], &o[4],
                      &o[5], &o[6], &o[7], &o[8], &o[9]);
      fuzz::require(rc >= 0 && rc <= 2, "QX_JCL_R13: 0 to 2");
      break;
    default: {
      // Through a point or from a circle: the start direction and the end
      // point, the point of the circle where the clothoid starts.
      const double dxs = in.real(-1.0, 1.0, hostile), dys = in.real(-1.0, 1.0, hostile);
      // The point xp, yp is placed on the circle around cx, cy by angle, using the absolute
      // radius, so that R7 gets a start that lies on the circle up to rounding. R11 and R12 ignore
      // it and use the start direction drawn above, which need not have unit length and may be
      // zero.
      const double a = in.real(-4.0, 4.0, hostile), ar = std::fabs(r);
      const double xp = cx + ar * std::cos(a), yp = cy + ar * std::sin(a);
      double xc = cx, yc = cy;
      switch (in.range(0, 2)) {
        case 0:
          rc = QX_JCL_R11(&x1, &y1, &dxs, &dys, &x2, &y2, &ang, &o[0], &o[1], &o[2], &o[3], &o[4],
                          &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13]);
          fuzz::require(rc >= 0 && rc <= 2, "QX_JCL_R11: 0 to 2");
          break;
        case 1:
          rc = QX_JCL_R12(&x1, &y1, &dxs, &dys, &x2, &y2, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5],
                          &o[6]);
          fuzz::require(rc == 0 || rc == 1, "QX_JCL_R12: 0 or 1");
          break;
        default:
          rc = QX_JCL_R7(&xc, &yc, &ar, &xp, &yp, &x1, &y1, &x2, &y2, &o[0], &o[1], &o[2], &o[3],
                         &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13],
                         &o[14]);
          fuzz::require(rc == 0 || rc == 1, "QX_JCL_R7: 0 or 1");
          // The one call in this function whose outputs are compared after a failure. It hands out
          // 15 of the 16 slots, hence the count.
          if (rc == 1) fuzz::require(untouched(o, 15), "QX_JCL_R7: nothing written on 1");
          break;
      }
      break;
    }
  }
}

// Puts a clothoid and arc between a line and a circle, either as one solution through R40 or as a
// list through QX_JC_RA41. Both radii are made non-negative, and the length is scaled by the arc
// radius r and not by the circle's rm.
void line_circle(Input& in, bool hostile) {
  const double x1 = coord(in, hostile), y1 = coord(in, hostile), x2 = coord(in, hostile),
               y2 = coord(in, hostile), xm = coord(in, hostile), ym = coord(in, hostile);
  const double rm = std::fabs(radius(in, hostile)), r = std::fabs(radius(in, hostile));
  const double l = length_of(in, hostile, r);
  if (in.coin()) {
    double o[15];
    for (double& v : o) v = -5.0;
    // The length stands among the outputs, between o[1] and o[2], but it is an input: l is
    // constant here. The numbering of the slots simply skips it, so 14 of the 15 are used.
    const int32_t rc =
        QX_JCL_R40(&x1, &y1, &x2, &y2, &xm, &ym, &rm, &r, &o[0], &o[1], &l, &o[2], &o[3], &o[4],
                   &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13]);
    fuzz::require(rc == 0 || rc == -1 || rc == 1 || rc == 5, "QX_JCL_R40: -1, 0, 1 or 5");
    return;
  }
  // Zero is a valid capacity and belongs to the ordinary range, so the case in which no record
  // fits is tried without a hostile run.
  const int32_t nmax = hostile && in.one_in(8) ? in.hostile_int() : in.range(0, 9);
  const double tol =
      hostile && in.one_in(8) ? in.hostile_real() : in.pick<double>({1e-9, 1e-3, 0.0, 1.0});
  // Each record has 15 doubles. The clamp keeps a huge or negative hostile capacity from deciding
  // the allocation: a negative one gives an empty list, and one above 16 still gets 16 records, or
  // 240 doubles. That is enough as long as no more than 16 solutions exist for one set of inputs.
  fuzz::Array<double> list(15 * static_cast<int64_t>(std::clamp(nmax, 0, 16)), -5.0);
  int32_t n = -7;
  const int32_t rc =
      QX_JC_RA41(&x1, &y1, &x2, &y2, &xm, &ym, &rm, &r, &l, list.data(), &n, &nmax, &tol);
  // A negative capacity must be refused before anything is written, so the count still has to hold
  // its starting value -7, which no valid answer can equal. The return here keeps such a run from
  // the ordinary checks, where n = -7 would fail.
  if (nmax < 0) {
    fuzz::require(rc == QX_ARGUMENT_ERROR && n == -7, "QX_JC_RA41: NMAX < 0 refused");
    return;
  }
  fuzz::require(rc == 0 || rc == 1, "QX_JC_RA41: 0 or 1");
  fuzz::require(n >= 0 && n <= nmax, "QX_JC_RA41: 0 <= N <= NMAX");
}

// Arc radii of survey sizes: below the straight marker (999995), where an
// arc's centre lies 1e6 and more away and no construction keeps its digits.
// Results of numbers are promised for these.
bool arcs(bool hostile, double r, double r2) {
  // Callers with two radii pass both, and callers with one pass it twice. NaN fails the
  // comparison, so it counts as outside, while a radius of zero counts as an ordinary arc. Hostile
  // runs are left out altogether, since any other input may then be out of range too.
  return !hostile && std::fabs(r) < 999995.0 && std::fabs(r2) < 999995.0;
}

// Places chains of clothoids and arcs on a line and tries four shapes of interface: three elements
// in single outputs, fixed lists of both senses, a list that grows, and two elements in single
// outputs. The first two lengths go with the signed radius r and the third with r2.
void spiral_chains(Input& in, bool hostile) {
  const double x1 = coord(in, hostile), y1 = coord(in, hostile), x2 = coord(in, hostile),
               y2 = coord(in, hostile), px = coord(in, hostile), py = coord(in, hostile);
  const double r = radius(in, hostile), r2 = std::fabs(radius(in, hostile));
  const double l1 = length_of(in, hostile, r), l2 = length_of(in, hostile, r),
               l3 = length_of(in, hostile, r2);
  const int32_t flag = in.pick<int32_t>({1, 0, 2, -1});
  switch (in.range(0, 3)) {
    case 0: {
      // The 27 slots are three elements of seven values at 0, 7 and 14, followed by six common
      // values from 21 on. Slot 2 of each element is its length, which is an input although it
      // sits among the outputs. It must be set after the fill with -5.0, or the fill would wipe it
      // out.
      double o[7 * 3 + 6];
      for (double& v : o) v = -5.0;
      double* a = o;
      double* b = o + 7;
      double* c = o + 14;
      a[2] = l1;
      b[2] = l2;
      c[2] = l3;
      const int which = in.range(0, 2);
      // The first routine takes the flag as an extra argument and the other two do not, so they
      // cannot share one call. The 27 slots go in the same order in both forms.
      const int32_t rc =
          which == 0
              ? QX_JCL_RA3(&x1, &y1, &x2, &y2, &px, &py, &r2, &r, &flag, &a[0], &a[1], &a[2], &a[3],
                           &a[4], &a[5], &a[6], &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6],
                           &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &o[21], &o[22], &o[23],
                           &o[24], &o[25], &o[26])
              : (which == 1 ? QX_JCL_RA3A : QX_JCL_RA3B)(
                    &x1, &y1, &x2, &y2, &px, &py, &r2, &r, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5],
                    &a[6], &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &c[0], &c[1], &c[2],
                    &c[3], &c[4], &c[5], &c[6], &o[21], &o[22], &o[23], &o[24], &o[25], &o[26]);
      fuzz::require(rc >= -1 && rc <= 5 && rc != 4, "QX_JCL_RA3/RA3A/RA3B: -1 to 5");
      // The lengths may be NaN in a hostile run and NaN never equals itself, so same() is needed
      // here. A plain comparison would report a change where there was none.
      fuzz::require(same(a[2], l1) && same(b[2], l2) && same(c[2], l3),
                    "QX_JCL_RA3/RA3A/RA3B: lengths are inputs");
      if (rc > 0) {
        // Spirals, arc end and arc length unwritten; only the radius is.
        bool kept = untouched(o + 23, 2) && o[26] == -5.0;
        // Each element is compared in two pieces around its length: slots 0 and 1, then 3 to 6.
        // Slot 2 holds the given length and would fail a test for -5.0.
        for (const double* e : {a, b, c}) kept = kept && untouched(e, 2) && untouched(e + 3, 4);
        fuzz::require(kept, "QX_JCL_RA3/RA3A/RA3B: no chain written on failure");
      }
      // Zero and -1 both count as a chain found, so both must come with 27 finite numbers. The
      // demand is limited to radii below the straight marker by arcs().
      if (rc <= 0 && arcs(hostile, r, r2))
        fuzz::require(all_finite(o, 27), "QX_JCL_RA3*: a chain of numbers");
      break;
    }
    case 1: {
      // Exactly the 8 entries the two-sense lists may write.
      fuzz::Array<double> list(27 * 8, -5.0);
      // The count starts at -7, an odd negative number, so a routine that returned without setting
      // it would fail the check on an even count from 0 to 8.
      int32_t n = -7;
      const int32_t rc =
          in.coin()
              ? QX_JCL_RA3V(&x1, &y1, &x2, &y2, &px, &py, &r2, &r, &l1, &l2, &l3, list.data(), &n)
              : QX_JCL_RA3W(&x1, &y1, &x2, &y2, &px, &py, &r2, &r, &l1, &l2, &l3, list.data(), &n);
      fuzz::require(rc == 0, "QX_JCL_RA3V/W: 0");
      fuzz::require(n >= 0 && n <= 8 && n % 2 == 0, "QX_JCL_RA3V/W: an even N up to 8");
      break;
    }
    case 2: {
      // This routine adds to a list that already has n0 entries. The ordinary counts 0 to 3
      // include the empty list, and a hostile count may be negative or close to the largest
      // int32_t.
      const int32_t n0 = hostile && in.one_in(8) ? in.hostile_int() : in.range(0, 3);
      const double t =
          hostile && in.one_in(8) ? in.hostile_real() : in.pick<double>({0.0, 0.0005, 20.0, -20.0});
      // Room for N + 2 entries, as the header asks.
      // A count past the room given here is a caller's fault the library
      // cannot see, unless it is one it refuses (N < 0, N + 2 past INT32_MAX).
      const bool refused = n0 < 0 || n0 > INT32_MAX - 2;
      if (!refused && n0 > 6) break;
      // For n0 = 3 there are 5 rows, which makes 135 doubles in one list and 20 in the other. A
      // count that will be refused gets no rows at all, so any write to the lists would fall
      // outside them. The sum is formed in 64 bits.
      const int64_t rows = refused ? 0 : static_cast<int64_t>(n0) + 2;
      fuzz::Array<double> list(27 * rows, -5.0), slist(4 * rows, -5.0);
      int32_t n = n0;
      const int32_t rc = QX_JCL_RA3R(&x1, &y1, &x2, &y2, &px, &py, &r2, &r, list.data(),
                                     slist.data(), &n, &l1, &l2, &l3, &t);
      // A refused count must come back unchanged with the argument error. The branch ends here
      // because n0 + 2 in the check below could overflow for such a count.
      if (refused) {
        fuzz::require(rc == QX_ARGUMENT_ERROR && n == n0, "QX_JCL_RA3R: N refused");
        break;
      }
      fuzz::require(rc == 0 || rc == 1 || rc == 2 || rc == 3 || rc == 5, "QX_JCL_RA3R: codes");
      fuzz::require(n == (rc == 0 ? n0 + 2 : n0), "QX_JCL_RA3R: N + 2 on 0, else unchanged");
      break;
    }
    default: {
      // The layout follows the three-element case with one element less: elements at 0 and 7,
      // common values from 14 to 19. Here the second length is scaled by r2, where the
      // three-element chains scale their second one by r.
      double o[7 * 2 + 6];
      for (double& v : o) v = -5.0;
      double* a = o;
      double* b = o + 7;
      a[2] = l1;
      b[2] = length_of(in, hostile, r2);
      // The second length was drawn straight into its slot, so a copy is kept for the comparison
      // after the call.
      const double lb = b[2];
      const int which = in.range(0, 2);
      const int32_t rc =
          which == 0 ? QX_JCL_RA4(&x1, &y1, &x2, &y2, &px, &py, &r2, &r, &flag, &a[0], &a[1], &a[2],
                                  &a[3], &a[4], &a[5], &a[6], &b[0], &b[1], &b[2], &b[3], &b[4],
                                  &b[5], &b[6], &o[14], &o[15], &o[16], &o[17], &o[18], &o[19])
                     : (which == 1 ? QX_JCL_RA4A : QX_JCL_RA4B)(
                           &x1, &y1, &x2, &y2, &px, &py, &r2, &r, &a[0], &a[1], &a[2], &a[3], &a[4],
                           &a[5], &a[6], &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &o[14],
                           &o[15], &o[16], &o[17], &o[18], &o[19]);
      fuzz::require(rc == -1 || rc == 0 || rc == 1 || rc == 2 || rc == 5,
                    "QX_JCL_RA4/RA4A/RA4B: codes");
      fuzz::require(same(a[2], l1) && same(b[2], lb), "QX_JCL_RA4/RA4A/RA4B: lengths are inputs");
      if (rc > 0) {
        // Elements, arc end and arc length unwritten; the start is line 1's.
        const bool kept = untouched(a, 2) && untouched(a + 3, 4) && untouched(b, 2) &&
                          untouched(b + 3, 4) && untouched(o + 16, 2) && o[19] == -5.0;
        fuzz::require(kept && same(o[14], x1) && same(o[15], y1),
                      "QX_JCL_RA4/RA4A/RA4B: no chain written on failure");
      }
      if (rc <= 0 && arcs(hostile, r, r2))
        fuzz::require(all_finite(o, 20), "QX_JCL_RA4*: a chain of numbers");
      break;
    }
  }
}

// Ranges of the connections through an intermediate radius: the outer
// range's smallest radius and the distances one radius bridges.
void radius_ranges(Input& in, bool hostile) {
  // Runs two independent checks on the same two radii. The first needs no positions, while the
  // second places the circles and may be skipped, so the order lets the cheap check happen in
  // every run.
  const double r1 = std::fabs(radius(in, hostile)), r2 = std::fabs(radius(in, hostile));
  const double rm = hostile && in.one_in(8)
                        ? in.hostile_real()
                        : in.pick<double>({10.0, 60.0, 300.0, 2000.0, 999999.0, 1e20, 0.5});
  double o[2] = {-5.0, -5.0};
  const int32_t a = in.coin() ? QX_JCL_AF02(&r1, &r2, &rm, &o[0], &o[1])
                              : QX_JCL_EF02(&r1, &r2, &rm, &o[0], &o[1]);
  fuzz::require(a == 0 || a == 1, "QX_JCL_AF02/EF02: 0 or 1");
  if (a == 1) fuzz::require(untouched(o, 2), "QX_JCL_AF02/EF02: nothing written on 1");
  // Written as a negation so that NaN passes: with a hostile radius the two distances may be NaN,
  // and o[0] <= o[1] would then be false although no order was broken.
  if (a == 0) fuzz::require(!(o[0] > o[1]), "QX_JCL_AF02/EF02: dmin <= dmax");
  // The outer range's lower radius, for circles about as far apart as the
  // longest chains reach (its search runs up to 1e6 steps beyond that).
  const double x1 = coord(in, hostile), y1 = coord(in, hostile);
  // The distance goes up to 1.3 times the sum of the radii. Radii of 100 and 250 give up to 455,
  // which covers circles inside each other, crossing, touching at 350 and a little apart.
  const double d = in.real(0.0, 1.3, hostile) * (r1 + r2), t = in.real(0.0, 6.3, false);
  const double x2 = x1 + d * std::cos(t), y2 = y1 + d * std::sin(t);
  // Finite radii or distances of a hundred million and more can keep the
  // search from ending early, so that it runs its whole million steps
  // (seconds in this build); NaN and infinities still come through.
  auto absurd = [](double v) { return std::fabs(v) >= 1e8 && std::isfinite(v); };
  // The entry 1e20 in the list of radius() falls under this rule, so AF01 is left out for it in
  // ordinary runs as well. The coordinate differences are tested and not d, since they are what
  // the call receives after rounding.
  if (absurd(r1) || absurd(r2) || absurd(x2 - x1) || absurd(y2 - y1)) return;
  double p[2] = {-5.0, -5.0};
  const int32_t b = QX_JCL_AF01(&x1, &y1, &r1, &x2, &y2, &r2, &p[0], &p[1]);
  fuzz::require(b >= 0 && b <= 2, "QX_JCL_AF01: 0 to 2");
  if (b != 0) fuzz::require(untouched(p, 2), "QX_JCL_AF01: nothing written on failure");
}

// Vertex curves: asymmetric clothoid pairs (QX_JCL_B5, B7, B8, B9), pairs
// between two lines (FB2), circles through a point (C5, C5S, C6),
// clothoid-arc-clothoid through a circle (D2, D2S, D2P) and scaled onto a
// tangent point (D3, D3S, D3P, D4, D4S, D4P).
void vertex_curves(Input& in, bool hostile) {
  // The first six values are a start point, a vertex and an end point, the next two a further
  // point and k a ratio. The branches use them in that order. As the points come from a coarse
  // lattice, a vertex on one of its neighbours or three points on one line are frequent.
  const double x1 = coord(in, hostile), y1 = coord(in, hostile), xv = coord(in, hostile),
               yv = coord(in, hostile), x2 = coord(in, hostile), y2 = coord(in, hostile);
  const double px = coord(in, hostile), py = coord(in, hostile);
  const double k = hostile && in.one_in(8)
                       ? in.hostile_real()
                       : in.pick<double>({1.0, 1.0007, 1.3, 0.6, 2.0, 0.0, 1e4, -1.0, 1e-4});
  switch (in.range(0, 5)) {
    case 0: {  // pairs at a vertex
      // Slots 0 to 5 are common values, and e points at the 14 that follow, two elements of seven.
      // The lengths of the elements are therefore e[2] and e[9], which are o[8] and o[15].
      double o[20];
      for (double& v : o) v = -5.0;
      const double r = radius(in, hostile);
      const int which = in.range(0, 3);
      double rr = -5.0;
      // B8 alone works from two given lengths and reports a radius in rr, so it finds its lengths
      // in the two slots. The other three compute them, and for those the slots keep the unwritten
      // mark.
      if (which == 2) {
        o[8] = length_of(in, hostile, 50.0);
        o[15] = length_of(in, hostile, 50.0);
      }
      // The two slots are saved after the step above, so they hold either the given lengths or
      // -5.0. The check on failure can then compare with the saved values and needs no distinction
      // between the routines. rr stays -5.0 by itself for the three that do not receive it.
      const double l1 = o[8], l2 = o[15];
      int32_t rc = 0;
      double* e = o + 6;
      switch (which) {
        case 0:
          rc = QX_JCL_B7(&x1, &y1, &xv, &yv, &x2, &y2, &r, &k, &o[0], &o[1], &o[2], &o[3], &o[4],
                         &o[5], &e[0], &e[1], &e[2], &e[3], &e[4], &e[5], &e[6], &e[7], &e[8],
                         &e[9], &e[10], &e[11], &e[12], &e[13]);
          break;
        case 1:
          rc = QX_JCL_B5(&x1, &y1, &xv, &yv, &x2, &y2, &px, &py, &k, &o[0], &o[1], &o[2], &o[3],
                         &o[4], &o[5], &e[0], &e[1], &e[2], &e[3], &e[4], &e[5], &e[6], &e[7],
                         &e[8], &e[9], &e[10], &e[11], &e[12], &e[13]);
          break;
        case 2:
          rc = QX_JCL_B8(&x1, &y1, &xv, &yv, &x2, &y2, &rr, &o[0], &o[1], &o[2], &o[3], &o[4],
                         &o[5], &e[0], &e[1], &e[2], &e[3], &e[4], &e[5], &e[6], &e[7], &e[8],
                         &e[9], &e[10], &e[11], &e[12], &e[13]);
          break;
        default:
          rc = QX_JCL_B9(&x1, &y1, &xv, &yv, &x2, &y2, &px, &py, &k, &o[0], &o[1], &o[2], &o[3],
                         &o[4], &o[5], &e[0], &e[1], &e[2], &e[3], &e[4], &e[5], &e[6], &e[7],
                         &e[8], &e[9], &e[10], &e[11], &e[12], &e[13]);
          break;
      }
      fuzz::require(rc >= 0 && rc <= 7, "QX_JCL_B5/B7/B8/B9: 0 to 7");
      // Codes 0 to 3 come with a written pair and 4 to 7 without one. The comparison goes around
      // the slots 8 and 15, which may hold given lengths, and tests those two against their saved
      // values.
      if (rc > 3) {
        fuzz::require(untouched(o, 8) && untouched(o + 9, 6) && untouched(o + 16, 4) &&
                          rr == -5.0 && same(o[8], l1) && same(o[15], l2),
                      "QX_JCL_B5/B7/B8/B9: nothing written on failure");
      }
      break;
    }
    case 1: {  // pairs between two lines
      const double x3 = coord(in, hostile), y3 = coord(in, hostile);
      double o[14];
      for (double& v : o) v = -5.0;
      const int32_t rc =
          QX_JCL_FB2(&x1, &y1, &xv, &yv, &x2, &y2, &x3, &y3, &k, &o[0], &o[1], &o[2], &o[3], &o[4],
                     &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13]);
      fuzz::require(rc == 0 || rc == 1 || rc == 2 || rc == 4, "QX_JCL_FB2: 0, 1, 2 or 4");
      // Ten of the 14 outputs make up the pair. The last four are left out because nothing is
      // asked about them after a failure.
      if (rc != 0) fuzz::require(untouched(o, 10), "QX_JCL_FB2: no pair written on failure");
      break;
    }
    // Three routines are called one after the other with the same points. Each one has its own
    // meaning of the codes, so code 2 goes with a count of 0 for C5S and for C6, while C5 returns
    // no count at all.
    case 2: {  // circles through a point
      double rec[14], one[8];
      for (double& v : rec) v = -5.0;
      for (double& v : one) v = -5.0;
      int32_t n = -7;
      const double tol = hostile && in.one_in(8)
                             ? in.hostile_real()
                             : in.pick<double>({0.001, 1e-9, 0.5, 0.0, -0.001, 1e-300});
      int32_t rc = QX_JCL_C5S(&x1, &y1, &xv, &yv, &x2, &y2, &px, &py, rec, &n, &tol);
      fuzz::require(rc == 0 || rc == 2, "QX_JCL_C5S: 0 or 2");
      fuzz::require(n >= 0 && n <= 2 && (rc == 0 || n == 0), "QX_JCL_C5S: count 0 to 2");
      // Two circles found may be one (centres within tol): the second record
      // then stays written past the count of 1.
      if (n == 0) fuzz::require(untouched(rec, 14), "QX_JCL_C5S: no record for count 0");
      // C6 writes into the same records as C5S, so both the marks and the count have to be
      // restored. Otherwise a record left by the first call would fail the check on slots past the
      // count.
      for (double& v : rec) v = -5.0;
      n = -7;
      rc = QX_JCL_C6(&x1, &y1, &xv, &yv, &x2, &y2, &px, &py, rec, &n);
      fuzz::require(rc >= 0 && rc <= 2, "QX_JCL_C6: 0 to 2");
      fuzz::require(rc == 0 ? n == 1 || n == 2 : n == 0, "QX_JCL_C6: count 1 or 2 on 0, else 0");
      // The count is 0, 1 or 2 by the check above, so the remainder is 14, 7 or 0 slots. With two
      // circles the pointer stands just behind the array and nothing is read.
      fuzz::require(untouched(rec + 7 * n, 14 - 7 * n), "QX_JCL_C6: no record past the count");
      rc = QX_JCL_C5(&x1, &y1, &xv, &yv, &x2, &y2, &px, &py, &one[0], &one[1], &one[2], &one[3],
                     &one[4], &one[5], &one[6], &one[7]);
      fuzz::require(rc >= 0 && rc <= 5, "QX_JCL_C5: 0 to 5");
      if (rc == 1 || rc == 2) fuzz::require(untouched(one, 8), "QX_JCL_C5: nothing written");
      break;
    }
    case 3: {  // through a given circle
      double o[22];
      for (double& v : o) v = -5.0;
      const double r0 = radius(in, hostile);
      double r = r0;
      const int which = in.range(0, 2);
      // The three routines have one signature, so the choice is made by pointer and the long call
      // is written once. Code 5 belongs to the first of them alone, which is why the check below
      // looks at which.
      auto* entry = which == 0 ? QX_JCL_D2 : which == 1 ? QX_JCL_D2S : QX_JCL_D2P;
      const int32_t rc =
          entry(&x1, &y1, &xv, &yv, &x2, &y2, &r, &px, &py, &o[0], &o[1], &o[2], &o[3], &o[4],
                &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14], &o[15],
                &o[16], &o[17], &o[18], &o[19], &o[20]);
      fuzz::require(rc >= 0 && rc <= 7 && (which == 0 || rc != 5), "QX_JCL_D2*: codes");
      // The radius is passed by address and may come back changed on success, so r0 keeps the
      // given one. After a failure it must still be the same, NaN included.
      if (rc > 3) fuzz::require(untouched(o, 21) && same(r, r0), "QX_JCL_D2*: nothing written");
      break;
    }
    case 4: {  // clothoid-arc-clothoid by lengths
      double o[23];
      for (double& v : o) v = -5.0;
      const double r0 = radius(in, hostile);
      // Both lengths are scaled by the given radius, so the list of length_of() reaches lengths
      // around a full turn of this very arc.
      const double l1 = length_of(in, hostile, r0), l2 = length_of(in, hostile, r0);
      double r = r0;
      const int which = in.range(0, 2);
      auto* entry = which == 0 ? QX_JCL_D1 : which == 1 ? QX_JCL_D1S : QX_JCL_D1P;
      const int32_t rc =
          entry(&x1, &y1, &xv, &yv, &x2, &y2, &l1, &l2, &r, &o[0], &o[1], &o[2], &o[3], &o[4],
                &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14], &o[15],
                &o[16], &o[17], &o[18], &o[19], &o[20], &o[21], &o[22]);
      fuzz::require(rc >= 0 && rc <= 7 && (which == 0 || rc != 5), "QX_JCL_D1*: codes");
      if (rc >= 4) fuzz::require(untouched(o, 23) && same(r, r0), "QX_JCL_D1*: nothing written");
      // There is one radius here, so it is given to arcs() twice. r itself is tested as well as
      // the 23 outputs because the routine may have replaced it.
      if (rc <= 3 && arcs(hostile, r0, r0))
        fuzz::require(all_finite(o, 23) && std::isfinite(r), "QX_JCL_D1*: a curve of numbers");
      break;
    }
    default: {  // scaled onto a tangent point
      double o[24];
      for (double& v : o) v = -5.0;
      const double r = radius(in, hostile);
      const double l1 = length_of(in, hostile, r), l2 = length_of(in, hostile, r);
      const int which = in.range(0, 5);
      auto* entry = which == 0   ? QX_JCL_D3
                    : which == 1 ? QX_JCL_D3S
                    : which == 2 ? QX_JCL_D3P
                    : which == 3 ? QX_JCL_D4
                    : which == 4 ? QX_JCL_D4S
                                 : QX_JCL_D4P;
      const int32_t rc =
          entry(&x1, &y1, &xv, &yv, &x2, &y2, &px, &py, &l1, &l2, &r, &o[0], &o[1], &o[2], &o[3],
                &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14],
                &o[15], &o[16], &o[17], &o[18], &o[19], &o[20], &o[21], &o[22], &o[23]);
      // The two groups report the same kind of partial answer under different codes, 2 for the D3
      // routines and 1 for the D4 ones. The other group's code is not accepted. Whether the
      // outputs are written in that case is not examined.
      const int32_t beyond = which < 3 ? 2 : 1;
      fuzz::require(rc == 0 || rc == beyond || (rc >= 4 && rc <= 7), "QX_JCL_D3*/D4*: codes");
      if (rc >= 4) fuzz::require(untouched(o, 24), "QX_JCL_D3*/D4*: nothing written on failure");
      break;
    }
  }
}

// Length windows of the U and S connections, the connection by a length
// ratio and the one leaving towards a point: circles of survey sizes about
// as far apart as the routes reach, ratios and directions anywhere.
void us_windows(Input& in, bool hostile) {
  // Draws two circles, a straight and a side, and lets s choose between the U routine and its S
  // twin in each of the three branches. The distance reaches four times the sum of the radii, so
  // up to 800 for two radii of 100, to leave room for connections that need the circles well
  // apart.
  const double r1 = std::fabs(radius(in, hostile)), r2 = std::fabs(radius(in, hostile));
  const double x1 = coord(in, hostile), y1 = coord(in, hostile);
  const double d = in.real(0.0, 4.0, hostile) * (r1 + r2), a = in.real(0.0, 6.3, false);
  const double x2 = x1 + d * std::cos(a), y2 = y1 + d * std::sin(a);
  const double t = in.pick<double>({0.0, 30.0, -5.0, 200.0});
  // 0 and 7 are not sides. The routines do not have to refuse them, but they must then leave
  // certain outputs alone, which the branches below check even when the code is 0.
  const int32_t side = in.pick<int32_t>({1, 2, 0, 7});
  const bool s = in.coin();
  switch (in.range(0, 2)) {
    case 0: {
      double o[14];
      for (double& v : o) v = -5.0;
      const int32_t r = (s ? QX_JCL_SF0 : QX_JCL_UF0)(
          &x1, &y1, &r1, &x2, &y2, &r2, &t, &side, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
          &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13]);
      fuzz::require(r == 0 || r == 1 || r == 2 || r == 4 || r == 8, "QX_JCL_UF0/SF0: codes");
      if (r != 0) fuzz::require(untouched(o, 14), "QX_JCL_UF0/SF0: nothing written on failure");
      // A window can be found without a valid side, but its points cannot. Slots 0 to 3 and 6 to 9
      // must then keep their marks, while 4, 5 and 10 to 13 may be filled.
      if (r == 0 && side != 1 && side != 2) {
        fuzz::require(untouched(o, 4) && untouched(o + 6, 4), "QX_JCL_UF0/SF0: no points");
      }
      break;
    }
    case 1: {
      const double q = hostile && in.one_in(8) ? in.hostile_real()
                                               : in.pick<double>({0.01, 0.5, 1.0, 2.0, 30.0, 1e4});
      double o[14];
      for (double& v : o) v = -5.0;
      const int32_t r = (s ? QX_JCL_S3 : QX_JCL_U3)(&x1, &y1, &r1, &x2, &y2, &r2, &q, &side, &o[0],
                                                    &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7],
                                                    &o[8], &o[9], &o[10], &o[11], &o[12], &o[13]);
      fuzz::require(r >= 0 && r <= 8 && r != 7, "QX_JCL_U3/S3: codes");
      // Unlike the window routines above, these two write nothing at all for a side other than 1
      // or 2, whatever the code says.
      if (r != 0 || (side != 1 && side != 2)) {
        fuzz::require(untouched(o, 14), "QX_JCL_U3/S3: nothing written");
      }
      break;
    }
    default: {
      const double px = coord(in, hostile), py = coord(in, hostile);
      double o[18];
      for (double& v : o) v = -5.0;
      const int32_t r = (s ? QX_JCL_S7 : QX_JCL_U7)(&x1, &y1, &r1, &x2, &y2, &r2, &px, &py, &t,
                                                    &side, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5],
                                                    &o[6], &o[7], &o[8], &o[9], &o[10], &o[11],
                                                    &o[12], &o[13], &o[14], &o[15], &o[16], &o[17]);
      // The accepted set differs from the one for U3 and S3: code 7 is possible here and code 3 is
      // not.
      fuzz::require(r >= 0 && r <= 8 && r != 3, "QX_JCL_U7/S7: codes");
      if (r != 0 || (side != 1 && side != 2)) {
        fuzz::require(untouched(o, 18), "QX_JCL_U7/S7: nothing written");
      }
      break;
    }
  }
}

// Connections by a length ratio through an intermediate radius and the
// window of one radius: circles about as far apart as the chains reach, the
// radius and the ratio anywhere.
void ratio_windows(Input& in, bool hostile) {
  const double r1 = std::fabs(radius(in, hostile)), r2 = std::fabs(radius(in, hostile));
  const double x1 = coord(in, hostile), y1 = coord(in, hostile);
  const double d = in.real(0.0, 2.0, hostile) * (r1 + r2), a = in.real(0.0, 6.3, false);
  const double x2 = x1 + d * std::cos(a), y2 = y1 + d * std::sin(a);
  // The radius runs from a twentieth to three times half the sum of distance and radii. Two radii
  // of 100 at distance 200 give a span from 10 to 600, which includes 200, where a circle just
  // encloses both.
  const double rm =
      hostile && in.one_in(8) ? in.hostile_real() : in.real(0.05, 3.0, false) * (r1 + r2 + d) / 2.0;
  const bool inner = in.coin();
  // Half of the runs ask for the window of this radius and end there. The others ask for the
  // connection itself, for which a ratio and a side are drawn as well.
  if (in.coin()) {
    double w[6];
    for (double& v : w) v = -5.0;
    const int32_t r = (inner ? QX_JCL_EF03 : QX_JCL_AF03)(&x1, &y1, &r1, &x2, &y2, &r2, &rm, &w[0],
                                                          &w[1], &w[2], &w[3], &w[4], &w[5]);
    // Codes 4 and 5 belong to the inner routine alone in this pair. In the connections further
    // down both twins may return them.
    fuzz::require(r == 0 || r == 1 || (inner && (r == 4 || r == 5)), "QX_JCL_AF03/EF03: codes");
    if (r != 0) fuzz::require(untouched(w, 6), "QX_JCL_AF03/EF03: nothing written on failure");
    return;
  }
  const double q =
      hostile && in.one_in(8) ? in.hostile_real() : in.pick<double>({0.05, 0.5, 1.0, 2.0, 20.0});
  const int32_t side = in.pick<int32_t>({1, 2, 0});
  double o[14];
  for (double& v : o) v = -5.0;
  const int32_t r = (inner ? QX_JCL_E7 : QX_JCL_A7)(
      &x1, &y1, &r1, &x2, &y2, &r2, &q, &rm, &side, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
      &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13]);
  fuzz::require(r == 0 || r == 1 || r == 2 || r == 4 || r == 5, "QX_JCL_A7/E7: codes");
  if (r != 0) fuzz::require(untouched(o, 14), "QX_JCL_A7/E7: nothing written on failure");
}

// Ranges of the intermediate radius of the ratio connections and their
// windows over a range (QX_JCL_EF01, AF04, EF04, AF05, AF06, EF05, EF06):
// the codes stated, nothing written where the header says so, ordered and
// finite ends of a range found.
void ratio_ranges(Input& in, bool hostile) {
  // Draws two circles and an interval of intermediate radii, then calls one of four groups of
  // range routines. Here l follows one of the two given radii and not the interval.
  const double r1 = std::fabs(radius(in, hostile)), r2 = std::fabs(radius(in, hostile));
  const double x1 = coord(in, hostile), y1 = coord(in, hostile);
  const double d = in.real(0.0, 2.0, hostile) * (r1 + r2), a = in.real(0.0, 6.3, false);
  const double x2 = x1 + d * std::cos(a), y2 = y1 + d * std::sin(a);
  const double span = (r1 + r2 + d) / 2.0;
  const double rma = hostile && in.one_in(8) ? in.hostile_real() : in.real(0.05, 2.0, false) * span;
  // The upper end is the lower end plus something not negative, so the interval is in order as
  // long as no hostile value comes in. With a span of 200 and rma = 100 it ends between 100 and
  // 700. A hostile rma carries over into rmb too.
  const double rmb =
      hostile && in.one_in(8) ? in.hostile_real() : rma + in.real(0.0, 3.0, false) * span;
  const double l = length_of(in, hostile, in.coin() ? r1 : r2);
  // Simpler than the test in two_circles(): the whole hostile run is excused from the finite
  // checks, even when the values drawn happen to be finite.
  const bool finite_in = !hostile;
  switch (in.range(0, 3)) {
    case 0: {
      double o[2] = {-5.0, -5.0};
      const int32_t rc = QX_JCL_EF01(&x1, &y1, &r1, &x2, &y2, &r2, &o[0], &o[1]);
      fuzz::require(rc == 0 || rc == 1, "QX_JCL_EF01: 0 or 1");
      if (rc != 0) fuzz::require(untouched(o, 2), "QX_JCL_EF01: nothing written on 1");
      if (rc == 0 && finite_in)
        fuzz::require(all_finite(o, 2) && o[0] <= o[1], "QX_JCL_EF01: a range of numbers");
      break;
    }
    case 1: {
      const bool inner = in.coin();
      fuzz::Array<double> table(7 * 11, -5.0);
      double o[6];
      for (double& v : o) v = -5.0;
      // The inner routine has two outputs more than the outer one, o[4] and o[5], which hold the
      // ends of a range. They are the ones checked for order below, and the outer call never
      // receives them. Both write to the same table of 77 values.
      const int32_t rc = inner ? QX_JCL_EF04(&x1, &y1, &r1, &x2, &y2, &r2, &rma, &rmb, table.data(),
                                             &o[0], &o[1], &o[2], &o[3], &o[4], &o[5])
                               : QX_JCL_AF04(&x1, &y1, &r1, &x2, &y2, &r2, &rma, &rmb, table.data(),
                                             &o[0], &o[1], &o[2], &o[3]);
      fuzz::require(rc == 0 || rc == 1 || (inner && (rc == 4 || rc == 5)),
                    "QX_JCL_AF04/EF04: a window's code");
      if (inner && rc == 0 && finite_in)
        fuzz::require(all_finite(o + 4, 2) && o[4] <= o[5], "QX_JCL_EF04: a range of numbers");
      break;
    }
    case 2: {
      // For these two routines the ends of the interval are passed by address as variables, so
      // they are put into the first two slots. After code 1 they must still be the given values
      // and the other two slots must keep their marks.
      double o[4] = {rma, rmb, -5.0, -5.0};
      const int32_t rc = (in.coin() ? QX_JCL_AF05 : QX_JCL_AF06)(&x1, &y1, &r1, &x2, &y2, &r2,
                                                                 &o[0], &o[1], &l, &o[2], &o[3]);
      fuzz::require(rc == 0 || rc == 1, "QX_JCL_AF05/AF06: 0 or 1");
      if (rc != 0)
        fuzz::require(same(o[0], rma) && same(o[1], rmb) && untouched(o + 2, 2),
                      "QX_JCL_AF05/AF06: nothing written on 1");
      break;
    }
    default: {
      double o[2] = {-5.0, -5.0};
      // Here the interval is passed as constants and the two slots hold results alone, so they
      // start with the mark and a plain untouched() suffices.
      const int32_t rc = (in.coin() ? QX_JCL_EF05 : QX_JCL_EF06)(&x1, &y1, &r1, &x2, &y2, &r2, &rma,
                                                                 &rmb, &l, &o[0], &o[1]);
      fuzz::require(rc == 0 || rc == 1, "QX_JCL_EF05/EF06: 0 or 1");
      if (rc != 0) fuzz::require(untouched(o, 2), "QX_JCL_EF05/EF06: nothing written on 1");
      if (rc == 0 && finite_in)
        fuzz::require(all_finite(o, 2) && o[0] <= o[1], "QX_JCL_EF05/EF06: lengths of numbers");
      break;
    }
  }
}

// Clothoids fitted between two points: a shape carried onto a chord, and
// the clothoid with a given start radius along a given tangent.
void point_fits(Input& in, bool hostile) {
  const double x1 = coord(in, hostile), y1 = coord(in, hostile);
  const double x2 = coord(in, hostile), y2 = coord(in, hostile);
  if (in.coin()) {
    // A quarter of the draws use 2e9, far past the straight marker and a size the list of radius()
    // lacks. Both ends are drawn separately, so one or both of them may be that large.
    const double r1 = in.one_in(4) ? 2e9 : radius(in, hostile);
    const double r2 = in.one_in(4) ? 2e9 : radius(in, hostile);
    const double l = in.real(0.0, 400.0, hostile);
    const int32_t t = in.pick<int32_t>({1, 2, 0, -1});
    double o[12];
    for (double& v : o) v = -5.0;
    const int32_t r = QX_JCL_A9(&r1, &x1, &y1, &r2, &x2, &y2, &t, &l, &o[0], &o[1], &o[2], &o[3],
                                &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11]);
    fuzz::require(r >= 0 && r <= 4, "QX_JCL_A9: codes");
    // The first slot is left out because the limit length may be reported together with a failure.
    // The remaining eleven must keep their marks.
    if (r != 0) fuzz::require(untouched(o + 1, 11), "QX_JCL_A9: only lmax written on failure");
  } else {
    // The direction is deliberately any vector up to 2 in each component, zero included, so the
    // routine sees tangents that are not of unit length.
    const double dx = in.real(-2.0, 2.0, hostile), dy = in.real(-2.0, 2.0, hostile);
    const double v = in.real(0.0, 2000.0, hostile);
    double o[7];
    for (double& e : o) e = -5.0;
    const int32_t r = QX_JCL_A11(&x1, &y1, &x2, &y2, &dx, &dy, &v, &o[0], &o[1], &o[2], &o[3],
                                 &o[4], &o[5], &o[6]);
    fuzz::require(r >= 0 && r <= 2, "QX_JCL_A11: codes");
    if (r != 0) fuzz::require(untouched(o, 7), "QX_JCL_A11: nothing written on failure");
  }
}

// Lists of clothoid-arc solutions (QX_JCL_A83): circles of survey sizes
// around each other, arc radii about circle 2's, lengths around the limit,
// capacities from none to more than enough and now and then negative. The
// count stays within the capacity and at most 4, a failure writes nothing,
// every record written is finite, and rm changes only with a record.
void solution_lists(Input& in, bool hostile) {
  const double x1 = coord(in, hostile), y1 = coord(in, hostile);
  const double r1 = positive_radius(in, hostile);
  const double x2 = coord(in, hostile), y2 = coord(in, hostile);
  // Half of the runs shrink the second circle to almost a point or to exactly zero. The other half
  // use a signed radius, unlike r1, which is positive in ordinary runs.
  const double r2 = in.coin() ? radius(in, hostile) : in.pick<double>({1e-4, 0.0, 0.001, 25.0});
  const double l = length_of(in, hostile, r1);
  // The arc radius is often tied to circle 2: equal to it, half, double, or larger by one part in
  // ten thousand. For r2 = 25 that last one is 25.0025. With r2 = 0 all four give zero.
  const double rm0 = in.coin() ? positive_radius(in, hostile)
                               : std::fabs(r2) * in.pick<double>({1.0, 0.5, 2.0, 1.0001});
  const int32_t cap = hostile && in.one_in(8) ? in.hostile_int() : in.range(0, 5);
  // Room for at most 8 records of 15 doubles, so a hostile capacity of a thousand gets 120
  // doubles. That suffices because the count is never to exceed 4, or 60 doubles. The ordinary
  // capacities reach 5, one more than can be used.
  fuzz::Array<double> list(15 * static_cast<int64_t>(std::clamp(cap, 0, 8)), -5.0);
  double rm = rm0;
  int32_t n = -7;
  const int32_t rc = QX_JCL_A83(&x1, &y1, &r1, &x2, &y2, &r2, &l, &rm, list.data(), &n, &cap);
  if (cap < 0) {
    fuzz::require(rc == QX_ARGUMENT_ERROR && n == -7, "QX_JCL_A83: cap < 0 refused");
    return;
  }
  fuzz::require(rc == 0 || rc == 1 || rc == 2, "QX_JCL_A83: codes");
  fuzz::require(n >= 0 && n <= cap && n <= 4, "QX_JCL_A83: 0 <= n <= min(cap, 4)");
  if (rc == 1) fuzz::require(n == 0, "QX_JCL_A83: nothing on 1");
  // rm is passed by address and may change, but only when at least one record is returned. An
  // empty result must leave it as given, and the extra condition treats two NaN values as equal.
  fuzz::require(n > 0 || rm == rm0 || (std::isnan(rm) && std::isnan(rm0)),
                "QX_JCL_A83: rm written only with a record");
  // This holds in hostile runs too: a solution that is not finite must not enter the list at all,
  // whatever the input was.
  fuzz::require(all_finite(list.data(), 15 * n), "QX_JCL_A83: finite records");
  // The rest of the list is compared as well, so a record written but not counted is noticed. When
  // n fills the list the remaining length is 0 and the check holds without reading.
  fuzz::require(untouched(list.data() + 15 * n, static_cast<int>(list.size()) - 15 * n),
                "QX_JCL_A83: nothing past n");
}

// U and S connections with both lengths given (QX_JCL_U6, UF1 to UF3 and
// their S twins): codes, and nothing written on failure.
void us_both_lengths(Input& in, bool hostile) {
  // s chooses the S twin in each of the four branches. The radii, lengths and straight are drawn
  // for all of them, although the last routine needs just the radii and the straight. Lengths
  // start at -10, so negative ones occur in ordinary runs.
  const bool s = in.coin();
  const double x1 = coord(in, hostile), y1 = coord(in, hostile);
  const double x2 = coord(in, hostile), y2 = coord(in, hostile);
  const double r1 = std::fabs(radius(in, hostile)), r2 = std::fabs(radius(in, hostile));
  const double l1 = in.real(-10.0, 700.0, hostile), l2 = in.real(-10.0, 700.0, hostile);
  const double t = in.real(-50.0, 500.0, hostile);
  switch (in.range(0, 3)) {
    case 0: {
      const int32_t side = in.pick<int32_t>({1, 2, 0, -7});
      double o[18];
      for (double& v : o) v = -5.0;
      const int32_t r = (s ? QX_JCL_S6 : QX_JCL_U6)(&x1, &y1, &r1, &l1, &x2, &y2, &r2, &l2, &side,
                                                    &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
                                                    &o[7], &o[8], &o[9], &o[10], &o[11], &o[12],
                                                    &o[13], &o[14], &o[15], &o[16], &o[17]);
      fuzz::require(r == 0 || r == 1 || r == 2 || r == 3 || r == 5, "QX_JCL_U6/S6: codes");
      if (r != 0) fuzz::require(untouched(o, 18), "QX_JCL_U6/S6: nothing written on failure");
      // Code 0 promises finite numbers here without any condition on the input, unlike the
      // connections in two_circles(), which are excused when something given was not finite.
      if (r == 0) {
        for (double v : o) fuzz::require(std::isfinite(v), "QX_JCL_U6/S6: finite results");
      }
      break;
    }
    case 1: {
      double d = -5.0;
      const int32_t r = (s ? QX_JCL_SF1 : QX_JCL_UF1)(&r1, &r2, &l1, &l2, &t, &d);
      fuzz::require(r >= 0 && r <= 3, "QX_JCL_UF1/SF1: codes");
      // One check covers both directions: with code 0 the distance must be finite, and with any
      // other code it must still be the mark.
      fuzz::require(r == 0 ? std::isfinite(d) : d == -5.0, "QX_JCL_UF1/SF1: d on 0 only");
      break;
    }
    case 2: {
      // The first slot is both an input and an output. It is set to the second length plus
      // something not negative, so a length of 100 gives an upper value from 100 to 500. The
      // original is kept in l2long because the slot may be changed on success.
      double o[3] = {l2 + in.real(0.0, 400.0, hostile), -5.0, -5.0};
      const double l2long = o[0];
      const int32_t r = (s ? QX_JCL_SF2 : QX_JCL_UF2)(&x1, &y1, &r1, &l1, &x2, &y2, &r2, &l2, &o[0],
                                                      &o[1], &o[2]);
      fuzz::require(r >= 0 && r <= 3, "QX_JCL_UF2/SF2: codes");
      if (r != 0) {
        fuzz::require((o[0] == l2long || (std::isnan(o[0]) && std::isnan(l2long))) &&
                          o[1] == -5.0 && o[2] == -5.0,
                      "QX_JCL_UF2/SF2: nothing written on failure");
      }
      break;
    }
    default: {
      double o[2] = {-5.0, -5.0};
      const int32_t r = (s ? QX_JCL_SF3 : QX_JCL_UF3)(&r1, &r2, &t, &o[0], &o[1]);
      fuzz::require(r == 0 || r == 4, "QX_JCL_UF3/SF3: codes");
      if (r != 0) fuzz::require(untouched(o, 2), "QX_JCL_UF3/SF3: nothing written on failure");
      break;
    }
  }
}

// Double U and S connections and their bounds (QX_JCL_UU1, SS1, UUF2,
// SSF2): codes, nothing written on failure, finite results.
void double_connections(Input& in, bool hostile) {
  const bool s = in.coin();
  const double r1 = std::fabs(radius(in, hostile)), r2 = std::fabs(radius(in, hostile));
  const double rm = std::fabs(radius(in, hostile));
  // The bounds depend on the three radii alone, so this branch ends before any point, length or
  // side is drawn.
  if (in.coin()) {
    double o[9];
    for (double& v : o) v = -5.0;
    const int32_t r = (s ? QX_JCL_SSF2 : QX_JCL_UUF2)(&r1, &r2, &rm, &o[0], &o[1], &o[2], &o[3],
                                                      &o[4], &o[5], &o[6], &o[7], &o[8]);
    fuzz::require(r == 0 || r == 4, "QX_JCL_UUF2/SSF2: codes");
    if (r != 0) fuzz::require(untouched(o, 9), "QX_JCL_UUF2/SSF2: nothing written on failure");
    return;
  }
  const double x1 = coord(in, hostile), y1 = coord(in, hostile);
  const double x2 = coord(in, hostile), y2 = coord(in, hostile);
  // The four lengths are passed in two pairs, l[0] and l[1] before the intermediate radius and
  // l[2] and l[3] after it.
  double l[4];
  for (double& v : l) v = in.real(-10.0, 700.0, hostile);
  const int32_t side = in.pick<int32_t>({1, 2, 0, -7});
  double o[34];
  for (double& v : o) v = -5.0;
  const int32_t r = (s ? QX_JCL_SS1 : QX_JCL_UU1)(
      &x1, &y1, &r1, &x2, &y2, &r2, &l[0], &l[1], &rm, &l[2], &l[3], &side, &o[0], &o[1], &o[2],
      &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14],
      &o[15], &o[16], &o[17], &o[18], &o[19], &o[20], &o[21], &o[22], &o[23], &o[24], &o[25],
      &o[26], &o[27], &o[28], &o[29], &o[30], &o[31], &o[32], &o[33]);
  fuzz::require(r >= 0 && r <= 4, "QX_JCL_UU1/SS1: codes");
  if (r != 0) fuzz::require(untouched(o, 34), "QX_JCL_UU1/SS1: nothing written on failure");
  if (r == 0) {
    for (double v : o) fuzz::require(std::isfinite(v), "QX_JCL_UU1/SS1: finite results");
  }
}

void angles(Input& in, bool hostile) {
  // Both conversions get the same number, and their results are dropped. Nothing is required of
  // them beyond returning.
  const double a = in.real(-1e4, 1e4, hostile);
  QX_FM_GRRD(&a);
  QX_FM_RDGR(&a);
}

// Limits of single transitions (QX_JCL_FA1, FRA1, FRA2): the codes stated,
// outputs written only with 0 and numbers then.
void single_limits(Input& in, bool hostile) {
  // Checks one shift limit and then one of two related routines for the largest clothoids. The
  // numbers r2 and l serve both parts, while a further radius is drawn in between.
  const double r1 = std::fabs(radius(in, hostile)), r2 = std::fabs(radius(in, hostile));
  const double l = hostile && in.one_in(8)
                       ? in.hostile_real()
                       : in.pick<double>({0.0, 0.05, 0.1, 10.0, 60.0, 300.0, 626.0, 2000.0, -1.0});
  double p = -5.0;
  const int32_t r = QX_JCL_FA1(&r1, &r2, &l, &p);
  fuzz::require(r == 0 || r == 1 || r == 2 || r == 4, "QX_JCL_FA1: 0, 1, 2 or 4");
  if (r != 0) fuzz::require(p == -5.0, "QX_JCL_FA1: p untouched on failure");
  if (r == 0 && !hostile) fuzz::require(std::isfinite(p), "QX_JCL_FA1: a shift of numbers");
  // The turns of maximal clothoids: 0 with every output written, or 1 with
  // nothing written.
  const double ra = std::fabs(radius(in, hostile));
  // rr and ll are copies because the routines below take addresses, and the comparison afterwards
  // needs the given radius.
  double rr = r2, ll = l, o[4];
  for (double& v : o) v = -5.0;
  const bool by_radius = in.coin();
  if (by_radius) {
    const int32_t c = QX_JCL_FRA1(&ra, &rr, &o[0], &o[1], &o[2], &o[3]);
    fuzz::require(c == 0 || c == 1, "QX_JCL_FRA1: 0 or 1");
    // This demands both directions at once: with code 0 no output may still hold the mark, and
    // with code 1 each must hold it. A true result of exactly -5.0 would therefore be reported,
    // while NaN counts as written.
    for (const double v : o) fuzz::require((c == 0) == (v != -5.0), "QX_JCL_FRA1: outputs");
  } else {
    // In this form the radius stands in the first slot, where it must survive a failure. That
    // comparison is made NaN-proof by hand. o[3] is the one output looked at in both cases, and
    // o[1] and o[2] are left without a condition.
    o[0] = rr;
    const int32_t c = QX_JCL_FRA2(&ra, &o[0], &ll, &o[1], &o[2], &o[3]);
    fuzz::require(c == 0 || c == 1, "QX_JCL_FRA2: 0 or 1");
    const bool r_kept = o[0] == rr || (std::isnan(o[0]) && std::isnan(rr));
    if (c != 0) fuzz::require(r_kept && o[3] == -5.0, "QX_JCL_FRA2: nothing written");
    if (c == 0) fuzz::require(std::isfinite(o[3]), "QX_JCL_FRA2: a distance");
  }
}

// Queries on one element and its offset curve (QX_JCL_F2A to F16, F9, F0A,
// F0D, F14, F10, F11, F31, F48 to F50): elements of survey sizes (arcs,
// clothoids, straights, offsets near the centre of curvature), stations
// and points around them, and now and then hostile reals anywhere.
void element_queries(Input& in, bool hostile) {
  // The eight values follow the argument order the routines share: two radii, length, start point,
  // direction and offset. Most calls can therefore pass E to E + 7 in sequence, and the three that
  // take no offset stop at E + 6.
  double e[8];
  e[0] = radius(in, hostile);
  e[1] = std::fabs(radius(in, hostile));
  e[2] = hostile && in.one_in(8)
             ? in.hostile_real()
             : in.pick<double>({0.0, 1e-5, 1.0, 40.0, 120.0, 400.0, 3000.0, 1e5});
  e[3] = coord(in, hostile);
  e[4] = coord(in, hostile);
  const double a = in.real(-4.0, 4.0, hostile);
  e[5] = std::cos(a);
  e[6] = std::sin(a);
  // The direction built from an angle has unit length. Replacing one component afterwards is what
  // lets a broken direction through, which the cosine and sine could not produce from a finite
  // angle.
  if (hostile && in.one_in(8)) e[5] = in.hostile_real();
  // The offsets 49.9 and -49.9 belong to the radius 50 in the list: on one side the offset curve
  // is left with a radius of 0.1, on the other with 99.9. 250 meets the radius 250 exactly, so the
  // offset curve can shrink to its centre.
  e[7] = in.coin() ? 0.0 : in.pick<double>({1.0, -1.0, 49.9, -49.9, 250.0, 1e-4});
  if (hostile && in.one_in(8)) e[7] = in.hostile_real();
  // A pointer to constant data, so the routines cannot be given the element as something to write.
  // It still refers to e itself, which matters in the last case, where e[2] is changed before the
  // call.
  const double* E = e;
  const double px = coord(in, hostile), py = coord(in, hostile);
  const double s = hostile && in.one_in(8) ? in.hostile_real() : in.real(-10.0, 500.0, false);
  double o[16];
  for (double& v : o) v = -5.0;
  switch (in.range(0, 13)) {
    case 0:
      QX_JCL_F2A(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7, &o[0], &o[1]);
      QX_JCL_F15(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7);
      break;
    case 1: {
      // Written on 0 only.
      double w[3] = {-5.0, -5.0, -5.0};
      const int32_t rc =
          QX_JCL_F5(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7, &s, &w[0], &w[1], &w[2]);
      fuzz::require(rc >= 0 && rc <= 3, "QX_JCL_F5: 0 to 3");
      if (rc != 0) fuzz::require(untouched(w, 3), "QX_JCL_F5: nothing written unless 0");
      // The third output is not required to be finite. Only the first two, the point, are.
      if (rc == 0 && !hostile) fuzz::require(all_finite(w, 2), "QX_JCL_F5: a point of numbers");
      QX_JCL_F3(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7, &s, &o[0], &o[1]);
      QX_JCL_F5A(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7, &s, &o[0], &o[1], &o[2], &o[3],
                 &o[4]);
      QX_JCL_F6(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7, &s, &o[0], &o[1], &o[2], &o[3],
                &o[4], &o[5]);
      break;
    }
    case 2: {
      // Half of the runs ask for a radius that equals the station drawn above, mostly a moderate
      // number between the ends of the list. The others use the list of radius() with either sign.
      const double r = in.coin() ? s : radius(in, hostile);
      QX_JCL_F12(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7, &o[0]);
      QX_JCL_F13(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7, &r, &o[1]);
      break;
    }
    case 3:
      QX_JCL_F4(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7, &px, &py, &o[0]);
      QX_JCL_F7(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7, &px, &py, &o[0], &o[1]);
      break;
    case 4: {
      fuzz::Array<double> feet(6, -5.0);
      const int32_t rc =
          QX_JCL_F16(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7, &px, &py, feet.data());
      fuzz::require(rc >= -2 && rc <= 3, "QX_JCL_F16: codes");
      break;
    }
    case 5: {
      const double bx = coord(in, hostile), by = coord(in, hostile);
      int32_t i1 = -5, i2 = -5;
      const int32_t rc = QX_JCL_F9(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7, &px, &py,
                                   &bx, &by, &o[0], &o[1], &i1, &o[2], &o[3], &i2);
      fuzz::require(rc >= -2 && rc <= 3, "QX_JCL_F9: codes");
      break;
    }
    case 6: {
      QX_JCL_F50(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, &o[0], &o[1], &o[2], &o[3], &o[4],
                 &o[5], &o[6]);
      QX_JCL_F49(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, &o[7], &o[8]);
      QX_JCL_F48(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, &s, &o[0], &o[1], &o[2], &o[3], &o[4],
                 &o[5], &o[6], &o[7]);
      break;
    }
    case 7: {
      // The steps include zero and a negative one, which cannot advance along an element, and 1e9,
      // which is longer than any element from the list.
      const double step = hostile && in.one_in(8)
                              ? in.hostile_real()
                              : in.pick<double>({0.0, -1.0, 1e-3, 0.5, 10.0, 25.0, 1e9});
      const int32_t cap = std::min(in.room(in.range(0, 64), hostile), 4096);
      // One row more than the capacity is provided, since the count may reach cap + 1, as the
      // check below allows. Each row has three doubles.
      fuzz::Array<double> rows(3 * (static_cast<int64_t>(cap) + 1), -5.0);
      int32_t n = -5;
      const int32_t rc = QX_JCL_F0A(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7, &step,
                                    rows.data(), &n, &cap);
      if (rc >= 0) fuzz::require(n >= 1 && n <= cap + 1, "QX_JCL_F0A: rows within capacity");
      break;
    }
    case 8:
      QX_JCL_F0D(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7, &o[0], &o[1], &o[2], &o[3],
                 &o[4], &o[5], &o[6]);
      break;
    case 9: {
      fuzz::Array<double> c(4, -5.0);
      const int32_t rc =
          QX_JCL_F14(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7, &px, &py, c.data());
      fuzz::require(rc >= -2 && rc <= 2, "QX_JCL_F14: codes");
      break;
    }
    case 10: {
      double len = -5.0;
      // The length of the offset curve is needed first, because it decides the size of the
      // buffers. If it cannot be found there is nothing to allocate for, and the case ends.
      if (QX_JCL_F12(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7, &len) != 0) break;
      // Written as a negation so that NaN ends the case too. The upper bound keeps the buffers
      // below to about a million rows.
      if (!(len >= 0.0 && len <= 1e5)) break;
      // Room for one point per 0.1 of length and six more. A length of 40 gives 406 rows, so 1218
      // doubles for the points and 406 flags. The code returned may not exceed this number either.
      const int64_t m = static_cast<int64_t>(len / 0.1) + 6;
      const double r = in.real(0.0, 300.0, hostile);
      const double xs = coord(in, hostile), ys = coord(in, hostile), xe = coord(in, hostile),
                   ye = coord(in, hostile);
      fuzz::Array<double> pts(3 * m, -5.0);
      fuzz::Array<int32_t> fl(m, -5);
      const int32_t rc = QX_JCL_F10(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7, &px, &py,
                                    &r, &xs, &ys, &xe, &ye, pts.data(), fl.data());
      fuzz::require(rc >= -2 && rc <= m, "QX_JCL_F10: codes");
      break;
    }
    case 11: {
      const double r = in.real(0.0, 300.0, hostile);
      QX_JCL_F31(E + 3, E + 4, &px, &py, &s, &o[0], &r, &o[1], &o[2], &o[3], &o[4]);
      break;
    }
    default: {
      // A second element is built in the same layout as e, for the intersection of the two. Its
      // offset is drawn from a continuous range, and its direction comes from an angle of its own.
      double b[8];
      b[0] = radius(in, hostile);
      b[1] = std::fabs(radius(in, hostile));
      // Lengths of survey sizes, and now and then far beyond (the scan
      // along element 2 takes at most 4000 steps however long it is).
      b[2] = in.coin() ? e[2] : in.pick<double>({0.0, 1.0, 40.0, 120.0, 400.0, 1e7, 1e9, 1e300});
      b[3] = coord(in, hostile);
      b[4] = coord(in, hostile);
      const double ab = in.real(-4.0, 4.0, hostile);
      b[5] = std::cos(ab);
      b[6] = std::sin(ab);
      b[7] = in.coin() ? 0.0 : in.real(-50.0, 50.0, hostile);
      // In a quarter of the runs the second element is an exact copy of the first, so the two
      // coincide along their whole length and have no separate points of intersection.
      if (in.one_in(4)) std::copy(e, e + 8, b);
      // This must come after the copy: the first element becomes very long while its copy keeps
      // the former length, so two curves with one start but different ends arise. The call sees
      // the change through E.
      if (in.one_in(8)) e[2] = in.pick<double>({1e7, 1e9, 1e300});
      const int32_t cap = std::min(in.room(in.range(0, 12), hostile), 4096);
      // A negative capacity gets an empty list, so the allocation stays valid and the refusal can
      // be tested.
      fuzz::Array<double> pts(3 * static_cast<int64_t>(std::max(cap, 0)), -5.0);
      const int32_t rc = QX_JCL_F11(E, E + 1, E + 2, E + 3, E + 4, E + 5, E + 6, E + 7, b, b + 1,
                                    b + 2, b + 3, b + 4, b + 5, b + 6, b + 7, pts.data(), &cap);
      if (cap < 0) {
        fuzz::require(rc == QX_ARGUMENT_ERROR, "QX_JCL_F11: capacity < 0 refused");
        break;
      }
      fuzz::require(rc >= -4 && rc <= cap, "QX_JCL_F11: count within capacity");
      if (rc > 0 && !hostile)
        fuzz::require(all_finite(pts.data(), 3 * rc), "QX_JCL_F11: points of numbers");
      // Negative codes down to -4 report a failure and count as no points, hence the max: the
      // whole list must then hold its marks. With rc = 2 and a capacity of 5 the nine slots from 6
      // to 14 are compared.
      fuzz::require(untouched(pts.data() + 3 * std::max(rc, 0),
                              static_cast<int>(pts.size()) - 3 * std::max(rc, 0)),
                    "QX_JCL_F11: nothing past the count");
      break;
    }
  }
}

}  // namespace

// The entry point libFuzzer calls for each input. The first draw decides whether the run may use
// hostile values, the second which group of routines it tests. The group then draws what it needs
// from the same Input, so the order of draws fixes how the bytes are understood, and a change in
// it gives saved inputs another meaning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  // The order of the labels does not matter, but their numbers do: renumbering sends saved inputs
  // to a different group. element_queries, transitions, limits and point_queries have two numbers
  // each and so a double share. A new group needs a wider range here as well as a label, or it is
  // never reached.
  switch (in.range(0, 23)) {
    case 5:
    case 6:
      element_queries(in, hostile);
      break;
    case 0:
      angles(in, hostile);
      break;
    case 19:
      solution_lists(in, hostile);
      break;
    case 20:
      us_both_lengths(in, hostile);
      break;
    case 21:
      double_connections(in, hostile);
      break;
    case 22:
      single_limits(in, hostile);
      break;
    case 23:
      ratio_ranges(in, hostile);
      break;
    case 18:
      point_fits(in, hostile);
      break;
    case 14:
      radius_ranges(in, hostile);
      break;
    case 15:
      vertex_curves(in, hostile);
      break;
    case 16:
      us_windows(in, hostile);
      break;
    case 17:
      ratio_windows(in, hostile);
      break;
    case 11:
      single_transitions(in, hostile);
      break;
    case 12:
      line_circle(in, hostile);
      break;
    case 13:
      spiral_chains(in, hostile);
      break;
    case 8:
    case 9:
      transitions(in, hostile);
      break;
    case 10:
      two_circles(in, hostile);
      break;
    case 1:
    case 2:
      limits(in, hostile);
      break;
    case 3:
    case 4:
      point_queries(in, hostile);
      break;
    // Of the numbers 0 to 23 only 7 has no label of its own, so this branch is where reverse() is
    // reached.
    default:
      reverse(in, hostile);
      break;
  }
  // libFuzzer expects 0 from an ordinary run. A broken promise is reported through fuzz::require
  // inside the groups and not through this value.
  return 0;
}
