// Point transformations family: the affine map of three pairs (QX_J_AFFTR),
// the projective fit (QX_J_VTRP), two projective maps chained (QX_J_VTRC)
// and the rubber sheet (QX_J_VTRA), with control pairs on small lattices
// (collinear and coincident ones common), survey-sized offsets and hostile
// reals, and work arrays of exactly the size the header gives. After each
// call: the control pairs as they were, no point changed on a failure or an
// argument error, results of numbers where the maps are affine.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;

// n control pairs (x, y, X, Y): the target a turned, scaled and shifted copy
// of the source, with a little disorder, folds and hostile values now and
// then.
Array<double> control_pairs(Input& in, int32_t n, bool hostile) {
  Array<double> cp(4 * static_cast<int64_t>(n));
  const double ox = in.pick<double>({0.0, 500000.0, -3.0});
  const double oy = in.pick<double>({0.0, 5000000.0, 7.0});
  const double a = in.pick<double>({0.0, 0.3, 1.0, -2.0}), s = in.pick<double>({1.0, 0.5, 2.0});
  for (int32_t k = 1; k <= n; ++k) {
    const double x = in.lattice(6, 10.0, ox, hostile), y = in.lattice(6, 10.0, oy, hostile);
    double X = s * (std::cos(a) * (x - ox) - std::sin(a) * (y - oy)) + 100.0;
    double Y = s * (std::sin(a) * (x - ox) + std::cos(a) * (y - oy)) - 50.0;
    if (in.one_in(6)) X += in.range(-3, 3);
    if (hostile && in.one_in(24)) Y = in.hostile_real();
    fuzz::at(cp, 4, 1, k) = x;
    fuzz::at(cp, 4, 2, k) = y;
    fuzz::at(cp, 4, 3, k) = X;
    fuzz::at(cp, 4, 4, k) = Y;
  }
  return cp;
}

void affine(Input& in, bool hostile) {
  double v[16];
  for (double& x : v) x = in.lattice(4, 1.0, 0.0, hostile);
  double X = -5.0, Y = -5.0;
  const int32_t rc = QX_J_AFFTR(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                                &v[9], &v[10], &v[11], &v[12], &v[13], &X, &Y);
  fuzz::require(rc == 0 || rc == 1, "QX_J_AFFTR", "0 or 1");
  if (rc == 1) fuzz::require(X == -5.0 && Y == -5.0, "QX_J_AFFTR", "nothing written on 1");
  if (rc == 0 && !hostile)
    fuzz::require(std::isfinite(X) && std::isfinite(Y), "QX_J_AFFTR", "a point of numbers");
}

void projective(Input& in, bool hostile, bool chained) {
  const Input::Rows r = in.rows(false, hostile);
  int32_t npts = in.range(0, 30);
  Array<double> pt(static_cast<int64_t>(r.stride) * npts);
  fuzz::fill_points(in, pt, r, 1, npts, hostile);
  if (hostile && in.one_in(16)) npts = in.pick<int32_t>({-1, INT32_MIN});
  int32_t m1 = in.range(0, in.one_in(8) ? 60 : 7);
  const Array<double> cp1 = control_pairs(in, m1, hostile);
  if (hostile && in.one_in(16)) m1 = in.pick<int32_t>({0, -1, INT32_MIN});
  const int64_t c1 = std::max(m1, 0), c1w = std::max(m1, 4);
  if (!chained) {
    Array<double> w(4 * c1w);
    fuzz::Watch watch, points;
    watch.inputs(cp1).outputs(pt, w);
    points.outputs(pt);
    const int32_t rc = QX_J_VTRP(pt.data(), &r.ld, &r.ix, &r.iy, &npts, cp1.data(), &m1, w.data());
    watch.check(rc, "QX_J_VTRP");
    if (rc == QX_ARGUMENT_ERROR) return;
    fuzz::require(rc == 0 || rc == 1, "QX_J_VTRP", "0 or 1");
    if (rc == 1) points.check_untouched("QX_J_VTRP");
    return;
  }
  int32_t m2 = in.range(0, 7);
  const Array<double> cp2 = control_pairs(in, m2, hostile);
  Array<double> w1(4 * c1), w2(4 * c1w), w3(4 * static_cast<int64_t>(std::max(m2, 4)));
  fuzz::Watch watch, points;
  watch.inputs(cp1, cp2).outputs(pt, w1, w2, w3);
  points.outputs(pt);
  const int32_t rc = QX_J_VTRC(pt.data(), &r.ld, &r.ix, &r.iy, &npts, cp1.data(), &m1, w1.data(),
                               w2.data(), cp2.data(), &m2, w3.data());
  watch.check(rc, "QX_J_VTRC");
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= 0 && rc <= 2, "QX_J_VTRC", "0, 1 or 2");
  if (rc != 0) points.check_untouched("QX_J_VTRC");
}

void rubber_sheet(Input& in, bool hostile) {
  const Input::Rows r = in.rows(false, hostile);
  int32_t npts = in.range(0, 30);
  Array<double> pt(static_cast<int64_t>(r.stride) * npts);
  fuzz::fill_points(in, pt, r, 1, npts, hostile);
  int32_t n = in.range(0, in.one_in(8) ? 80 : 8);
  const Array<double> cp = control_pairs(in, n, hostile);
  const int64_t c = n;
  Array<double> pairs(4 * std::max<int64_t>(3, c + 4)), aff(6 * std::max<int64_t>(2, 2 * c - 4));
  Array<int32_t> tri(3 * (2 * c + 2)), nb(3 * (2 * c + 2));
  Array<int8_t> flags(c + 4);
  for (size_t i = 0; i < flags.size(); ++i) flags[i] = in.one_in(8) ? int8_t{-1} : int8_t{0};
  if (hostile && in.one_in(16)) n = in.pick<int32_t>({0, -1, INT32_MIN});
  if (hostile && in.one_in(16)) npts = in.pick<int32_t>({-1, INT32_MIN});
  fuzz::Watch watch, points;
  watch.inputs(cp).outputs(pt, pairs, tri, nb, aff, flags);
  points.outputs(pt);
  const int32_t rc = QX_J_VTRA(pt.data(), &r.ld, &r.ix, &r.iy, &npts, cp.data(), &n, pairs.data(),
                               tri.data(), nb.data(), aff.data(), flags.data());
  watch.check(rc, "QX_J_VTRA");
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc == 0 || rc == 1, "QX_J_VTRA", "0 or 1");
  if (rc == 1) points.check_untouched("QX_J_VTRA");
  if (rc == 0 && !hostile && r.ld == r.stride && npts > 0)
    for (int32_t p = 1; p <= npts; ++p)
      fuzz::require(std::isfinite(fuzz::px(pt, r, p)) && std::isfinite(fuzz::py(pt, r, p)),
                    "QX_J_VTRA", "points of numbers");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  switch (in.range(0, 3)) {
    case 0:
      affine(in, hostile);
      break;
    case 1:
      projective(in, hostile, false);
      break;
    case 2:
      projective(in, hostile, true);
      break;
    default:
      rubber_sheet(in, hostile);
      break;
  }
  return 0;
}
