// Route stationing and point chains family: the stations of a route's
// vertices, points at stations and offsets (QX_NJ_OSJ, QX_NJ_MC1,
// QX_NJ_MC), stations and offsets of points (QX_NJ_LC), the chainage along
// a point list (QX_JV_SS) and the length of a three-point element list
// (QX_SS_PRFC). Routes are short chains of straights, arcs (bulges from 0
// to beyond a half circle) and clothoids on a lattice, now and then with
// hostile reals, markers and counts.
#include <cmath>
#include <cstdint>

#include "fuzz_input.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;

constexpr double kNull = -999999.0;

double coord(Input& in, bool hostile) { return in.lattice(12, 10.0, -60.0, hostile); }

// A null marker: mostly the library's own, sometimes another.
double marker(Input& in, bool hostile) {
  if (hostile && in.one_in(8)) return in.hostile_real();
  return in.pick<double>({kNull, kNull, kNull, 999999.0, 0.0, -1e9});
}

// A route of nv vertices: x, y, then a null, a bulge or a tangent point.
Array<double> route(Input& in, int32_t nv, double nullv, bool hostile) {
  Array<double> v(4 * static_cast<int64_t>(nv));
  const double ox = in.one_in(4) ? 5e5 : 0.0, oy = ox > 0.0 ? 5e6 : 0.0;
  for (int32_t i = 1; i <= nv; ++i) {
    double& x = fuzz::at(v, 4, 1, i);
    double& y = fuzz::at(v, 4, 2, i);
    double& a3 = fuzz::at(v, 4, 3, i);
    double& a4 = fuzz::at(v, 4, 4, i);
    x = ox + coord(in, hostile);
    y = oy + coord(in, hostile);
    a3 = nullv;
    a4 = nullv;
    switch (in.range(0, 3)) {
      case 1:
        a3 = in.pick<double>({0.4142135623730951, -0.4142135623730951, 0.1, -1.0, 1.0, 2.414, -3.0,
                              0.0, 1e-12, 1e-300, 1e3});
        if (hostile && in.one_in(8)) a3 = in.hostile_real();
        break;
      case 2:
        a3 = ox + coord(in, hostile);
        a4 = oy + coord(in, hostile);
        break;
      default:
        break;
    }
  }
  return v;
}

void stationing(Input& in, bool hostile) {
  const double nullv = marker(in, hostile);
  const double tol = hostile && in.one_in(8) ? in.hostile_real()
                                             : in.pick<double>({1e-6, 0.001, 0.0, 1.0});
  const int32_t nv_real = in.range(0, 24);
  Array<double> v = route(in, nv_real, nullv, hostile);
  int32_t nv = nv_real;
  if (hostile && in.one_in(16)) nv = in.pick<int32_t>({-1, INT32_MIN});
  Array<double> st(nv_real);
  const int32_t which = in.range(0, 3);
  if (which == 0) {
    const int32_t rc = QX_NJ_OSJ(v.data(), &nv, st.data(), &nullv);
    fuzz::require(rc == 0 || (nv < 0 && rc == QX_ARGUMENT_ERROR), "QX_NJ_OSJ: 0 or argument error");
    return;
  }
  if (QX_NJ_OSJ(v.data(), &nv_real, st.data(), &nullv) != 0) fuzz::require(false, "QX_NJ_OSJ");
  if (nv_real > 2 && in.one_in(6)) fuzz::at(st, 1, 1, in.range(1, nv_real)) = in.hostile_real();
  const double last = nv_real > 0 ? fuzz::at(st, 1, 1, nv_real) : 0.0;
  const int32_t nrows_real = in.range(0, 40);
  Array<double> rows(4 * static_cast<int64_t>(nrows_real));
  for (int32_t j = 1; j <= nrows_real; ++j) {
    fuzz::at(rows, 4, 1, j) = (nv_real > 0 ? fuzz::at(v, 4, 1, 1) : 0.0) + coord(in, hostile);
    fuzz::at(rows, 4, 2, j) = (nv_real > 0 ? fuzz::at(v, 4, 2, 1) : 0.0) + coord(in, hostile);
    fuzz::at(rows, 4, 3, j) = in.real(-5.0, std::isfinite(last) && last > 0.0 && last < 1e12 ? last + 5.0 : 100.0, hostile);
    fuzz::at(rows, 4, 4, j) = in.real(-50.0, 50.0, hostile);
  }
  int32_t nrows = nrows_real;
  if (hostile && in.one_in(16)) nrows = in.pick<int32_t>({-1, INT32_MIN});
  switch (which) {
    case 1: {
      const double s = in.real(-5.0, 200.0, hostile), off = in.real(-50.0, 50.0, hostile);
      double x = 0.0, y = 0.0;
      const int32_t rc = QX_NJ_MC1(v.data(), &nv, st.data(), &s, &off, &x, &y, &nullv, &tol);
      fuzz::require(rc == 0 || (nv < 0 && rc == QX_ARGUMENT_ERROR), "QX_NJ_MC1: 0 or argument error");
      break;
    }
    case 2: {
      const int32_t rc = QX_NJ_MC(v.data(), &nv, st.data(), rows.data(), &nrows, &nullv, &tol);
      fuzz::require(rc == 0 || ((nv < 0 || nrows < 0) && rc == QX_ARGUMENT_ERROR),
                    "QX_NJ_MC: 0 or argument error");
      break;
    }
    default: {
      const int32_t rc = QX_NJ_LC(v.data(), &nv, rows.data(), &nrows, &nullv, &tol);
      fuzz::require(rc == 0 || ((nv < 0 || nrows < 0) && rc == QX_ARGUMENT_ERROR),
                    "QX_NJ_LC: 0 or argument error");
      // A row no element takes reads station nullv, offset -1000000
      // (stations are not negative).
      if (rc == 0 && nullv < 0.0)
        for (int32_t j = 1; j <= nrows; ++j)
          if (fuzz::at(rows, 4, 3, j) == nullv)
            fuzz::require(fuzz::at(rows, 4, 4, j) == -1000000.0, "QX_NJ_LC: an untaken row");
      break;
    }
  }
}

void chainage(Input& in, bool hostile) {
  const Input::Rows r = in.rows(false, hostile);
  const int32_t npts = in.range(1, 12);
  Array<double> p(static_cast<int64_t>(r.stride) * npts);
  fuzz::fill_points(in, p, r, 1, npts, hostile);
  const int32_t n_real = in.range(0, 16);
  Array<int32_t> list(n_real);
  for (int32_t i = 0; i < n_real; ++i) {
    int32_t k = in.range(1, npts);
    if (in.one_in(4)) k = -k;
    if (hostile && in.one_in(16)) k = in.pick<int32_t>({0, INT32_MIN, -1});
    list[static_cast<size_t>(i)] = k;
  }
  int32_t n = n_real;
  if (hostile && in.one_in(16)) n = in.pick<int32_t>({-1, INT32_MIN});
  Array<double> ch(n_real);
  const double nullv = marker(in, hostile);
  const int32_t rc = QX_JV_SS(p.data(), &r.ld, &r.ix, &r.iy, list.data(), &n, ch.data(), &nullv);
  fuzz::require(rc == 0 || rc == QX_ARGUMENT_ERROR, "QX_JV_SS: 0 or argument error");
}

void element_list(Input& in, bool hostile) {
  const int32_t n_real = in.range(0, 12);
  Array<double> e(6 * static_cast<int64_t>(n_real));
  Array<int32_t> kind(n_real);
  for (int32_t k = 1; k <= n_real; ++k) {
    for (int32_t r = 1; r <= 6; ++r) fuzz::at(e, 6, r, k) = coord(in, hostile);
    kind[static_cast<size_t>(k - 1)] = hostile && in.one_in(16) ? in.hostile_int() : in.range(1, 3);
  }
  int32_t n = n_real;
  if (hostile && in.one_in(16)) n = in.pick<int32_t>({-1, INT32_MIN});
  const double nullv = marker(in, hostile);
  const double len = QX_SS_PRFC(e.data(), kind.data(), &n, &nullv);
  if (n < 0) fuzz::require(std::isnan(len), "QX_SS_PRFC: NaN for a negative count");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  switch (in.range(0, 2)) {
    case 0:
      stationing(in, hostile);
      break;
    case 1:
      chainage(in, hostile);
      break;
    default:
      element_list(in, hostile);
      break;
  }
  return 0;
}
