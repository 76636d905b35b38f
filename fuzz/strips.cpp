// Strip surfaces family: the strips from facing stretches (QX_J_TRS4S,
// QX_J_TRS5S) and as polygons (QX_J_TRS4T, QX_J_TRS5T), with two lines on a
// small lattice (touching, crossing, overlapping and closed ones common),
// groups split by markers, extra points and lines, hostile reals, and every
// caller array of exactly the size the header gives. After each call: the
// lines as they were, nothing written on an argument error, counts within
// their capacities on success, triangles naming their points.
#include <algorithm>
#include <cstdint>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;

// A coordinate polyline of up to `most` columns: lattice points, now and
// then a marker column (-999999) ending a group, a group closed on its first
// point, or a hostile value.
Array<double> polyline(Input& in, int32_t& ncols, int32_t most, double ox, double oy,
                       bool hostile) {
  ncols = in.range(0, most);
  Array<double> l(3 * static_cast<int64_t>(ncols));
  const double step = in.pick<double>({1.0, 10.0, 0.3, 1e-4});
  // Half the lines run on in x (as slope edges do), so that the two lines
  // often face each other without crossing.
  const bool onward = in.coin();
  int32_t group_start = 1;
  for (int32_t c = 1; c <= ncols; ++c) {
    double x = onward ? ox + step * c : in.lattice(8, step, ox, hostile);
    double y = onward ? oy + step * 0.25 * in.range(0, 3) : in.lattice(8, step, oy, hostile);
    if (c > group_start + 2 && in.one_in(6)) {  // close the group
      x = fuzz::at(l, 3, 1, group_start);
      y = fuzz::at(l, 3, 2, group_start);
    }
    if (c > 1 && in.one_in(10)) {
      x = in.pick<double>({-999999.0, -999991.0, -1e9});
      group_start = c + 1;
    }
    fuzz::at(l, 3, 1, c) = x;
    fuzz::at(l, 3, 2, c) = y;
    fuzz::at(l, 3, 3, c) = hostile && in.one_in(32) ? in.hostile_real() : in.range(0, 5);
  }
  return l;
}

void strip(Input& in, bool hostile, int32_t which) {
  int32_t nl1 = 0, nl2 = 0, nxp = 0;
  const double ox = in.pick<double>({0.0, 500000.0}), oy = in.pick<double>({0.0, 5000000.0});
  const Array<double> l1 = polyline(in, nl1, 24, ox, oy, hostile);
  const Array<double> l2 = polyline(in, nl2, 24, ox + in.pick<double>({0.0, 2.0}),
                                    oy + in.pick<double>({0.0, 5.0, 40.0}), hostile);
  const bool extra = which == 0 || which == 2;
  const Array<double> xp = extra ? polyline(in, nxp, 8, ox, oy, hostile) : Array<double>(0);
  double tol = in.pick<double>({0.001, 0.0001, 0.5});
  if (hostile && in.one_in(16)) tol = in.hostile_real();

  Input::Rows r = in.rows(true, hostile);
  if (in.coin()) r.iz = 0;
  const int64_t lines = static_cast<int64_t>(nl1) + nl2 + nxp;
  int32_t nmax = in.one_in(3) ? in.pick<int32_t>({10000, 10050}) : in.room(4 * lines + 8, hostile);
  int32_t mil1 = in.room(3 * lines + 4, hostile), mil2 = in.room(3 * lines + 4, hostile);
  int32_t mixp = in.room(4 * nxp + 4, hostile), mib = in.room(6 * lines + 8, hostile);
  int32_t ntmax = in.room(6 * lines + 8, hostile);
  int32_t hl1 = nl1, hl2 = nl2, hxp = nxp;
  if (hostile && in.one_in(24)) hl1 = in.hostile_int();
  if (hostile && in.one_in(24)) hl2 = in.hostile_int();
  if (hostile && in.one_in(24)) hxp = in.hostile_int();
  if (hl1 > nl1) hl1 = -1;  // a count past the table cannot be checked
  if (hl2 > nl2) hl2 = -1;
  if (hxp > nxp) hxp = -1;

  const auto sz = [](int32_t c) { return static_cast<int64_t>(std::max(c, 0)); };
  Array<double> pt(static_cast<int64_t>(r.stride) * sz(nmax));
  Array<int32_t> il1(sz(mil1)), il2(sz(mil2)), ixp(sz(mixp)), ib(sz(mib));
  Array<int32_t> t(3 * sz(ntmax)), nb(3 * sz(ntmax));
  Array<int32_t> w(std::max({sz(nmax), 2 * sz(mib), sz(mixp) + 2, int64_t{12}}));
  int32_t n = -1, nil1 = -1, nil2 = -1, nixp = -1, nt = -1, nib = -1;
  int32_t rc = 0;
  fuzz::Watch watch;
  watch.inputs(l1, l2, xp).outputs(pt, n, il1, nil1, il2, nil2, ixp, nixp, t, nb, nt, ib, nib);
  const char* name = which == 0   ? "QX_J_TRS4S"
                     : which == 1 ? "QX_J_TRS5S"
                     : which == 2 ? "QX_J_TRS4T"
                                  : "QX_J_TRS5T";
  switch (which) {
    case 0:
      rc = QX_J_TRS4S(l1.data(), &hl1, l2.data(), &hl2, xp.data(), &hxp, &tol, pt.data(), &r.ld,
                      &r.ix, &r.iy, &r.iz, &n, &nmax, il1.data(), &nil1, &mil1, il2.data(), &nil2,
                      &mil2, ixp.data(), &nixp, &mixp, t.data(), nb.data(), &nt, &ntmax, ib.data(),
                      &nib, &mib, w.data());
      break;
    case 1:
      rc = QX_J_TRS5S(l1.data(), &hl1, l2.data(), &hl2, &tol, pt.data(), &r.ld, &r.ix, &r.iy, &r.iz,
                      &n, &nmax, il1.data(), &nil1, &mil1, il2.data(), &nil2, &mil2, t.data(),
                      nb.data(), &nt, &ntmax, ib.data(), &nib, &mib, w.data(), nullptr);
      break;
    case 2:
      rc = QX_J_TRS4T(l1.data(), &hl1, l2.data(), &hl2, xp.data(), &hxp, &tol, pt.data(), &r.ld,
                      &r.ix, &r.iy, &r.iz, &n, &nmax, il1.data(), &nil1, &mil1, il2.data(), &nil2,
                      &mil2, ixp.data(), &nixp, &mixp, t.data(), nb.data(), &nt, &ntmax, ib.data(),
                      &nib, &mib, w.data());
      break;
    default:
      rc = QX_J_TRS5T(l1.data(), &hl1, l2.data(), &hl2, &tol, pt.data(), &r.ld, &r.ix, &r.iy, &r.iz,
                      &n, &nmax, il1.data(), &nil1, &mil1, il2.data(), &nil2, &mil2, t.data(),
                      nb.data(), &nt, &ntmax, ib.data(), &nib, &mib, w.data());
      break;
  }
  watch.check(rc, name);
  if (rc == 0 || rc == -5) {
    fuzz::in_range(n, 0, nmax, name, "point count within nmax");
    fuzz::require(nil1 >= 0 && nil1 <= mil1 && nil2 >= 0 && nil2 <= mil2, name,
                  "line counts within their capacities");
    fuzz::in_range(nt, 0, ntmax, name, "triangle count within ntmax");
    fuzz::in_range(nib, 0, mib, name, "outline count within mib");
    if (extra && nxp > 0) fuzz::in_range(nixp, 0, mixp, name, "extra count within mixp");
    fuzz::tin_named(t.data(), nb.data(), nt, n, false, name);
    fuzz::entries_within(il1.data(), nil1, n, name);
    fuzz::entries_within(il2.data(), nil2, n, name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  strip(in, hostile, in.range(0, 3));
  return 0;
}
