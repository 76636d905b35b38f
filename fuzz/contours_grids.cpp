// Contours and grids family: contour lines of one level (QX_ISO_2SD,
// QX_ISO_2SU) and grids sampled from a TIN (QX_J_GRTR, QX_J_TRGR) with the
// node query (QX_J_G1OUT), on a TIN of the library's own making, corrupted
// now and then.
#include <cstdint>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  const int32_t op = in.range(0, 2);
  if (op == 2) {
    node_query(in, hostile);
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
