// Alignment elements family: reversal of an element (QX_JCL_F1A) and the
// angle units (QX_FM_GRRD, QX_FM_RDGR). Elements are mostly plausible
// (straights, arcs and clothoids of survey sizes, radii near the straight
// marker, lengths near a half turn), now and then hostile reals anywhere.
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

void angles(Input& in, bool hostile) {
  const double a = in.real(-1e4, 1e4, hostile);
  QX_FM_GRRD(&a);
  QX_FM_RDGR(&a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  if (in.range(0, 7) == 0) {
    angles(in, hostile);
  } else {
    reverse(in, hostile);
  }
  return 0;
}
