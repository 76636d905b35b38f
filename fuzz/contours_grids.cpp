// Contours and grids family: contour lines of one level (QX_ISO_2SD,
// QX_ISO_2SU) and grids sampled from a TIN (QX_J_GRTR, QX_J_TRGR) with the
// node query (QX_J_G1OUT), on a TIN of the library's own making, corrupted
// now and then; the bands, step contours and fall line of one triangle
// (QX_ISO_TR2, QX_ISO_TRZ, QX_ISO_TR4) and contour smoothing (QX_ISO_X3).
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "fuzz_input.hpp"
#include "fuzz_tin.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;
using fuzz::Tin;

void contours(Input& in, Tin& tin, bool hostile) {
  const double level = in.coin() ? in.range(0, 20) * 0.5 : in.real(-1.0, 11.0, hostile);
  const double eps =
      in.pick<double>({0.0, 1e-6, 0.01, 0.5}) * (hostile && in.one_in(8) ? -1.0 : 1.0);
  const double e = hostile && in.one_in(16) ? in.hostile_real() : eps;
  // Enough room for every crossing of every triangle, or less.
  const int32_t cap = in.room(8 * static_cast<int64_t>(tin.nt) + 16, hostile);
  Array<double> out(2 * static_cast<int64_t>(cap > 0 ? cap : 0), -5.0);
  int32_t nt = tin.nt;
  const int32_t rc =
      in.coin() ? QX_ISO_2SD(tin.pt.data(), &tin.r.ld, &tin.r.ix, &tin.r.iy, &tin.r.iz, &level, &e,
                             tin.t.data(), tin.nb.data(), &nt, out.data(), &cap)
                : QX_ISO_2SU(tin.pt.data(), &tin.r.ld, &tin.r.ix, &tin.r.iy, &tin.r.iz, &level, &e,
                             tin.t.data(), tin.nb.data(), &nt, out.data(), &cap);
  if (rc != INT32_MIN) {
    const int32_t written = rc < 0 ? -rc : rc;
    fuzz::require(written <= (cap > 0 ? cap : 0), "contours: no more positions than cap");
  }
}

void grid(Input& in, Tin& tin, bool hostile) {
  // Corners, angle and steps: a box around the lattice of the points most of
  // the time; tiny, negative and non-finite steps when hostile.
  double x0 = in.lattice(8, 1.0, -2.0, hostile), y0 = in.lattice(8, 1.0, -2.0, hostile);
  double x1 = in.lattice(8, 1.0, 2.0, hostile), y1 = in.lattice(8, 1.0, 2.0, hostile);
  const double a = in.coin() ? 0.0 : in.real(-180.0, 180.0, hostile);
  const double novalue = -999999.0;
  double dx = in.pick<double>({1.0, 0.5, 0.25, 0.1, 3.0});
  double dy = in.pick<double>({1.0, 0.5, 0.25, 0.1, 3.0});
  if (hostile && in.one_in(4)) dx = in.pick<double>({-1.0, 0.0, -0.0, 1e-300, -1e-300});
  if (hostile && in.one_in(4)) dy = in.pick<double>({-1.0, 0.0, 1e-300, -1e-300, 1e-12});
  if (hostile && in.one_in(8)) dx = in.hostile_real();
  if (hostile && in.one_in(8)) dy = in.hostile_real();
  const int32_t cap = in.room(in.range(0, 2000), hostile);
  Array<double> z(cap > 0 ? cap : 0, -5.0);
  int32_t nx = -7, ny = -7;
  int32_t nt = tin.nt;
  Input::Rows r = tin.r;
  if (r.iz == 0) r.iz = in.pick<int32_t>({0, 1});
  const int32_t rc =
      in.coin() ? QX_J_GRTR(tin.pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, tin.t.data(), &nt, &x0, &y0,
                            &x1, &y1, &a, &novalue, &dx, &dy, z.data(), &nx, &ny, &cap)
                : QX_J_TRGR(tin.pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, tin.t.data(), &nt, &x0, &y0,
                            &x1, &y1, &a, &novalue, &dx, &dy, z.data(), &nx, &ny, &cap);
  if (rc == 0) {
    fuzz::require(nx >= 1 && ny >= 1, "grid: at least one node each way");
    fuzz::require(static_cast<int64_t>(nx) * ny <= cap, "grid: nx * ny within cap");
    // Query a few nodes, inside and just outside the grid.
    for (int32_t q = 0; q < 3; ++q) {
      const int32_t i = in.range(-1, nx + 1), j = in.range(-1, ny + 1);
      double gx = 0.0, gy = 0.0, gz = 0.0;
      QX_J_G1OUT(&x0, &y0, &dx, &dy, &a, z.data(), &nx, &ny, &i, &j, &gx, &gy, &gz);
    }
  }
}

// The node query alone, on a grid of the caller's own.
void node_query(Input& in, bool hostile) {
  int32_t nx = in.range(0, 30), ny = in.range(0, 30);
  Array<double> z(static_cast<int64_t>(nx) * ny, 1.0);
  if (hostile && in.one_in(4)) nx = in.pick<int32_t>({-1, INT32_MIN, 0});
  if (hostile && in.one_in(4)) ny = in.pick<int32_t>({-1, INT32_MIN, 0});
  const int32_t i =
      hostile ? in.pick<int32_t>({0, 1, nx, nx + 1, INT32_MIN, INT32_MAX}) : in.range(0, nx + 1);
  const int32_t j =
      hostile ? in.pick<int32_t>({0, 1, ny, ny + 1, INT32_MIN, INT32_MAX}) : in.range(0, ny + 1);
  const double x0 = in.real(-10.0, 10.0, hostile), y0 = in.real(-10.0, 10.0, hostile);
  const double dx = in.real(0.0, 5.0, hostile), dy = in.real(0.0, 5.0, hostile);
  const double a = in.real(-360.0, 360.0, hostile);
  double gx = 0.0, gy = 0.0, gz = 0.0;
  QX_J_G1OUT(&x0, &y0, &dx, &dy, &a, z.data(), &nx, &ny, &i, &j, &gx, &gy, &gz);
}

// One triangle on a small lattice (flat, degenerate and vertical ones
// common): its bands by a list of levels, its step contours and its fall
// line.
void one_triangle(Input& in, bool hostile) {
  double v[9];
  for (int32_t k = 0; k < 9; ++k) {
    const bool height = k % 3 == 2;
    v[k] = height ? in.range(0, 8) * 0.5
                  : in.lattice(4, in.pick<double>({1.0, 1e-4, 1e4}), 0.0, hostile);
    if (hostile && in.one_in(24)) v[k] = in.hostile_real();
  }
  switch (in.range(0, 2)) {
    case 0: {
      int32_t nlev = in.range(0, in.one_in(8) ? 40 : 6);
      Array<double> lev(nlev);
      for (int32_t k = 0; k < nlev; ++k)
        lev[k] = hostile && in.one_in(16) ? in.hostile_real() : in.range(0, 16) * 0.25;
      const int32_t m = nlev;
      int32_t pmax = in.room(3 + 2 * static_cast<int64_t>(m), hostile);
      int32_t lmax = in.room(4 + 6 * static_cast<int64_t>(m), hostile);
      int32_t partmax = in.room(1 + static_cast<int64_t>(m), hostile);
      if (hostile && in.one_in(16)) nlev = in.pick<int32_t>({-1, INT32_MIN});
      Array<double> pts(3 * static_cast<int64_t>(std::max(pmax, 0)));
      Array<int32_t> l(std::max(lmax, 0)), parts(2 * static_cast<int64_t>(std::max(partmax, 0)));
      int32_t npts = -7, nl = -7, nparts = -7;
      const int32_t rc = QX_ISO_TR2(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                                    lev.data(), &nlev, pts.data(), &npts, &pmax, l.data(), &nl,
                                    &lmax, parts.data(), &nparts, &partmax);
      if (fuzz::tracing()) {
        std::fprintf(stderr,
                     "QX_ISO_TR2 (%.17g %.17g %.17g) (%.17g %.17g %.17g) (%.17g %.17g %.17g)\n",
                     v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
        for (int32_t i = 0; i < m; ++i) std::fprintf(stderr, " lev %.17g\n", lev[i]);
        std::fprintf(stderr, " pmax %d lmax %d partmax %d -> %d npts %d nl %d nparts %d\n", pmax,
                     lmax, partmax, rc, npts, nl, nparts);
      }
      if (rc == 0) {
        fuzz::require(npts >= 3 && npts <= pmax, "QX_ISO_TR2: points within pmax");
        // A sliver thinner than the point tolerance may leave no polygon.
        fuzz::require(nl >= 0 && nl <= lmax, "QX_ISO_TR2: entries within lmax");
        fuzz::require(nparts >= 0 && nparts <= partmax, "QX_ISO_TR2: parts within partmax");
      }
      break;
    }
    case 1: {
      double h = in.pick<double>({0.5, 0.25, 1.0, 1e-3, 3.0});
      if (hostile && in.one_in(4)) h = in.hostile_real();
      int32_t cap = in.room(in.range(0, 20), hostile);
      Array<double> seg(6 * static_cast<int64_t>(std::max(cap, 0)));
      int32_t n = -7;
      const int32_t rc = QX_ISO_TRZ(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                                    &h, &n, seg.data(), &cap);
      if (rc != QX_ARGUMENT_ERROR) fuzz::require(n >= 0 && n <= cap, "QX_ISO_TRZ: n within cap");
      break;
    }
    default: {
      double out[9];
      QX_ISO_TR4(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &out[0], &out[1],
                 &out[2], &out[3], &out[4], &out[5], &out[6], &out[7], &out[8]);
      break;
    }
  }
}

// A contour polyline of a few lattice points (repeated and collinear ones
// common), smoothed open or closed by either method into an output of tight
// or short capacity.
void smoothing(Input& in, bool hostile) {
  int32_t n = in.range(0, 12);
  Array<double> p(2 * (static_cast<int64_t>(n) + 3));
  const double step = in.pick<double>({1.0, 10.0, 1e-4, 0.3});
  for (int32_t k = 1; k <= n; ++k) {
    fuzz::at(p, 2, 1, k) = in.lattice(6, step, 0.0, hostile);
    fuzz::at(p, 2, 2, k) = in.lattice(6, step, 0.0, hostile);
  }
  double set[9] = {};
  set[8] = in.pick<double>({0.1, 1.0, 0.0, 1e-6, -1.0});
  if (hostile && in.one_in(8)) set[8] = in.hostile_real();
  int32_t closed = in.range(0, 1), method = in.range(1, 2);
  if (hostile && in.one_in(16)) method = in.pick<int32_t>({0, 3, INT32_MIN});
  double k = in.pick<double>({2.0, 1.0, 0.0, 3.5});
  if (hostile && in.one_in(8)) k = in.hostile_real();
  int32_t cap = in.room(in.range(0, 600), hostile);
  Array<double> out(2 * static_cast<int64_t>(std::max(cap, 0)));
  int32_t nout = -7;
  const int32_t rc = QX_ISO_X3(p.data(), &n, set, &closed, &method, &k, out.data(), &nout, &cap);
  if (rc == 0 || rc == 1) fuzz::require(nout >= 0 && nout <= cap, "QX_ISO_X3: nout within cap");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  const int32_t op = in.range(0, 4);
  if (op == 2) {
    node_query(in, hostile);
    return 0;
  }
  if (op == 3) {
    one_triangle(in, hostile);
    return 0;
  }
  if (op == 4) {
    smoothing(in, hostile);
    return 0;
  }
  Tin tin = fuzz::make_tin(in, true, in.one_in(6) ? 300 : 24);
  if (hostile) fuzz::corrupt(in, tin, false);
  if (op == 0) {
    contours(in, tin, hostile);
  } else {
    grid(in, tin, hostile);
  }
  return 0;
}
