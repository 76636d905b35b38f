// Intersection lines of two surfaces (QX_J_CRTR4) on two TINs of the
// library's own making, their tables and arguments corrupted now and then.
// After each call: both TINs and surface 2's points as they were, nothing
// written on an argument error, counts within their capacities, lines of
// the points added, of numbers.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "fuzz_tin.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;
using fuzz::Tin;

void intersect(Input& in, Tin& a, Tin& b, bool hostile) {
  // Surface 1's table with room for the intersection points.
  const int32_t room = in.room(4 * static_cast<int64_t>(a.nt + b.nt) + 8, hostile);
  const int32_t nmax1 = a.n + (room > 0 ? room : 0);
  Array<double> pt1(static_cast<int64_t>(a.r.stride) * nmax1, -5.0);
  for (size_t i = 0; i < a.pt.size(); ++i) pt1[i] = a.pt[i];
  int32_t n1 = a.n;
  if (hostile && in.one_in(8)) n1 = in.pick<int32_t>({-1, nmax1 + 1, INT32_MIN, 0});
  Input::Rows r1 = a.r, r2 = b.r;
  if (hostile && in.one_in(8)) r1.iz = in.pick<int32_t>({0, -1, r1.ld + 1});
  if (hostile && in.one_in(8)) r2.iz = in.pick<int32_t>({0, -1, r2.ld + 1});
  if (hostile && in.one_in(8)) r2.ld = in.pick<int32_t>({0, -1, INT32_MIN});
  // Pairs and lines for every cut, or fewer.
  const int32_t cap = in.room(2 * static_cast<int64_t>(a.nt + b.nt) + 8, hostile);
  Array<int32_t> lines(cap > 0 ? cap : 0, -5),
      pairs(2 * static_cast<int64_t>(cap > 0 ? cap : 0), -5);
  double tol = in.pick<double>({0.001, 0.0, 1e-9, 0.5, 2.0});
  if (hostile && in.one_in(8)) tol = in.hostile_real();
  int32_t nlines = -7;
  const int32_t n_before = n1;
  fuzz::Watch watch;
  watch.inputs(a.t, b.pt, b.t).outputs(pt1, n1, lines, nlines);
  const int32_t rc = QX_J_CRTR4(pt1.data(), &r1.ld, &r1.ix, &r1.iy, &r1.iz, &n1, &nmax1, a.t.data(),
                                &a.nt, b.pt.data(), &r2.ld, &r2.ix, &r2.iy, &r2.iz, b.t.data(),
                                &b.nt, lines.data(), &nlines, &cap, pairs.data(), &tol);
  watch.check(rc, "QX_J_CRTR4");
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= 0 && rc <= 2, "QX_J_CRTR4", "status 0, 1 or 2");
  fuzz::in_range(n1, n_before, nmax1, "QX_J_CRTR4", "points only added, within nmax1");
  fuzz::in_range(nlines, 0, cap > 0 ? cap : 0, "QX_J_CRTR4", "nlines within cap");
  // The points before are as they were.
  for (int64_t i = 0; i < static_cast<int64_t>(a.r.stride) * n_before; ++i)
    fuzz::require(std::memcmp(&pt1[i], &a.pt[i], sizeof(double)) == 0, "QX_J_CRTR4",
                  "surface 1's points as they were");
  if (rc != 0) return;
  for (int32_t i = 0; i < nlines; ++i) {
    const int32_t p = lines[i];
    fuzz::require(p == 0 || (p > n_before && p <= n1), "QX_J_CRTR4", "lines name added points");
  }
  if (!hostile && a.r.z_row != 0)
    for (int32_t p = n_before + 1; p <= n1; ++p)
      fuzz::require(std::isfinite(fuzz::px(pt1, a.r, p)) && std::isfinite(fuzz::py(pt1, a.r, p)),
                    "QX_J_CRTR4", "points of numbers");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  Tin a = fuzz::make_tin(in, true, in.one_in(6) ? 200 : 24);
  Tin b = fuzz::make_tin(in, true, in.one_in(6) ? 200 : 24);
  if (hostile && in.coin()) fuzz::corrupt(in, a, false);
  if (hostile && in.coin()) fuzz::corrupt(in, b, false);
  intersect(in, a, b, hostile);
  return 0;
}
