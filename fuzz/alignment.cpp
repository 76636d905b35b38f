// Alignment elements family: reversal of an element (QX_JCL_F1A), the
// transition limits (QX_JCL_F17, F18, F21, F22, F40), point queries on lines
// and arcs (QX_JCL_F27, F46, F47), the circle-to-circle transitions
// (QX_JCL_A1, A2, A2F, A3, A10, FA2) and the angle units (QX_FM_GRRD,
// QX_FM_RDGR). Elements are mostly plausible (straights, arcs and clothoids
// of survey sizes, radii near the straight marker, lengths near a half
// turn), now and then hostile reals anywhere.
#include <cmath>
#include <cstdint>

#include "fuzz_input.hpp"
#include "tarvik.h"

namespace {

using fuzz::Input;

double radius(Input& in, bool hostile) {
  if (hostile && in.one_in(8)) return in.hostile_real();
  const double r =
      in.pick<double>({50.0, 250.0, 1000.0, 999995.0, 999996.0, 999999.0, 1e20, 1e-3, 0.0, 3.0});
  return in.coin() ? r : -r;
}

void reverse(Input& in, bool hostile) {
  const double r1 = radius(in, hostile), r2 = radius(in, hostile);
  const double l = hostile && in.one_in(8)
                       ? in.hostile_real()
                       : in.pick<double>({0.0, 1.0, 40.0, 120.0, 400.0, 3000.0, 1e-9, -10.0});
  const double x = in.real(-1e6, 1e6, hostile), y = in.real(-1e6, 1e6, hostile);
  double dx = in.real(-1.0, 1.0, hostile), dy = in.real(-1.0, 1.0, hostile);
  if (in.coin()) {  // a unit tangent, as callers pass it
    const double a = in.real(-4.0, 4.0, false);
    dx = std::cos(a);
    dy = std::sin(a);
  }
  const double d = in.coin() ? 0.0 : in.real(-300.0, 300.0, hostile);
  double o[8];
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
  const double x1 = coord(in, hostile), y1 = coord(in, hostile), x2 = coord(in, hostile),
               y2 = coord(in, hostile), px = coord(in, hostile), py = coord(in, hostile);
  switch (in.range(0, 2)) {
    case 0: {
      const double r = in.real(0.0, 500.0, hostile);
      double lo = -5.0, hi = -5.0;
      QX_JCL_F27(&x1, &y1, &x2, &y2, &px, &py, &r, &lo, &hi);
      break;
    }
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
  if (hostile && in.one_in(8)) return in.hostile_real();
  return in.pick<double>({30.0, 50.0, 100.0, 250.0, 1000.0, 999999.0, 1e20, 1e-3, 9e5, 100.0001});
}

int32_t turn_code(Input& in, bool hostile) {
  if (hostile && in.one_in(8)) return in.hostile_int();
  return in.pick<int32_t>({1, 2, -1, -2, 0, 3});
}

bool untouched(const double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (v[i] != -5.0) return false;
  return true;
}

void transitions(Input& in, bool hostile) {
  const double xc = coord(in, hostile), yc = coord(in, hostile);
  const double rc = positive_radius(in, hostile), r2 = positive_radius(in, hostile);
  const double a = in.real(-4.0, 4.0, hostile);
  const double off = in.coin() ? 0.0 : in.pick<double>({0.0005, 0.002, -0.5, 1e-7});
  const double xs = xc + (rc + off) * std::cos(a), ys = yc + (rc + off) * std::sin(a);
  const int32_t t = turn_code(in, hostile);
  switch (in.range(0, 4)) {
    case 0:
    case 1: {
      const double rs = std::fmin(rc, r2), rb = std::fmax(rc, r2);
      const double lmax = 2.5065 * 2.5065 * rs * (1.0 - rs / rb);
      const double l = hostile && in.one_in(8)
                           ? in.hostile_real()
                           : lmax * in.pick<double>({0.0, 0.5, 0.9999, 1.0, 1.0001, 0.02, -0.01});
      double o[10];
      for (double& v : o) v = -5.0;
      const bool arrive = in.coin();
      const int32_t rc2 = arrive
                              ? QX_JCL_A3(&xc, &yc, &rc, &xs, &ys, &t, &r2, &l, &o[0], &o[1], &o[2],
                                          &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9])
                              : QX_JCL_A2(&xc, &yc, &rc, &xs, &ys, &t, &r2, &l, &o[0], &o[1], &o[2],
                                          &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9]);
      fuzz::require(rc2 >= -1 && rc2 <= 4, "QX_JCL_A2/A3: -1 to 4");
      if (rc2 == -1 || rc2 == 4) fuzz::require(untouched(o, 10), "QX_JCL_A2/A3: nothing written");
      if (rc2 == 1) fuzz::require(untouched(o + 1, 9), "QX_JCL_A2/A3: only LMAX on 1");
      if (rc2 == 2) fuzz::require(untouched(o + 1, 2), "QX_JCL_A2/A3: no end centre on 2");
      break;
    }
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
      if (r != 0) fuzz::require(untouched(o + 2, 14), "QX_JCL_A1: no elements on failure");
      if (r == 2) fuzz::require(untouched(o, 2), "QX_JCL_A1: nothing written on 2");
      break;
    }
    default: {
      const double p = hostile && in.one_in(8)
                           ? in.hostile_real()
                           : in.pick<double>({0.0, 1e-7, 3.0, 20.0, 0.9 * rc, -1.0, 1e6});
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

void angles(Input& in, bool hostile) {
  const double a = in.real(-1e4, 1e4, hostile);
  QX_FM_GRRD(&a);
  QX_FM_RDGR(&a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  switch (in.range(0, 10)) {
    case 0:
      angles(in, hostile);
      break;
    case 8:
    case 9:
    case 10:
      transitions(in, hostile);
      break;
    case 1:
    case 2:
      limits(in, hostile);
      break;
    case 3:
    case 4:
      point_queries(in, hostile);
      break;
    default:
      reverse(in, hostile);
      break;
  }
  return 0;
}
