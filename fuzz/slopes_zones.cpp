// Side slopes family, slope zones (QX_JS_F05W): top and bottom edge lines on
// a small lattice or as offset pairs (straights, arcs up to near-full
// circles, transitions, no-value bulges, closed lines, repeated vertices),
// corner flags, hostile reals and counts, and every caller array of
// exactly the size the header gives. (To be folded into the slopes target.)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "fuzz_input.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;

// A line of n vertices (x, y, bulge); `base` (may be null) gives a line to
// offset by d to its left.
Array<double> zone_line(Input& in, int32_t n, bool hostile, double ox, double oy, double step,
                        Array<double>* base, double d) {
  Array<double> l(3 * static_cast<int64_t>(n));
  for (int32_t c = 1; c <= n; ++c) {
    double x = 0.0, y = 0.0;
    if (base != nullptr && static_cast<int64_t>(base->size()) >= 3 * static_cast<int64_t>(c)) {
      x = fuzz::at(*base, 3, 1, c);
      y = fuzz::at(*base, 3, 2, c) + d;
    } else if (in.coin()) {
      x = ox + step * c;
      y = oy + step * in.range(-2, 2);
    } else {
      x = in.lattice(8, step, ox, hostile);
      y = in.lattice(8, step, oy, hostile);
    }
    fuzz::at(l, 3, 1, c) = x;
    fuzz::at(l, 3, 2, c) = y;
    fuzz::at(l, 3, 3, c) = in.pick<double>(
        {0.0, 0.0, 0.0, 0.2, -0.2, 1.0, 3.0, -0.7, 1e6, -999999.0, 0.0005, 50.0});
    if (hostile && in.one_in(64)) fuzz::at(l, 3, 1 + in.range(0, 2), c) = in.hostile_real();
  }
  if (n >= 3 && in.one_in(4)) {
    fuzz::at(l, 3, 1, n) = fuzz::at(l, 3, 1, 1);
    fuzz::at(l, 3, 2, n) = fuzz::at(l, 3, 2, 1);
  }
  return l;
}

void call_f05w(Input& in, bool hostile) {
  // A count past its table cannot be checked; a negative one must be refused.
  const auto count = [&] {
    return hostile && in.one_in(32) ? in.pick<int32_t>({-1, -7, INT32_MIN}) : in.range(0, 14);
  };
  const int32_t na = count();
  const int32_t nb = count();
  const double step = in.pick<double>({10.0, 1.0, 0.05, 100.0});
  const double ox = in.pick<double>({0.0, 500000.0, -3.0});
  const double oy = in.pick<double>({0.0, 5000000.0, 2.0});
  Array<double> a = zone_line(in, std::max(na, 0), hostile, ox, oy, step, nullptr, 0.0);
  const bool offset = in.coin();
  Array<double> b = zone_line(in, std::max(nb, 0), hostile, ox, oy, step, offset ? &a : nullptr,
                              step * in.range(1, 4));
  const int32_t nmax = in.capacity(60 * (std::max(na, 0) + std::max(nb, 0)) + 200, hostile);
  const int32_t cap = in.capacity(2 * std::max(na, 0) + 4, hostile);
  const int32_t capb = in.capacity(40 * std::max(nb, 0) + 4, hostile);
  const int32_t zcap = in.capacity(200 * (std::max(na, 0) + std::max(nb, 0)) + 20, hostile);
  const int32_t ztcap = in.capacity(2 * std::max(na, 0) + 4, hostile);
  const int32_t dcap = in.capacity(4 * std::max(na, 0) + 4, hostile);
  const double tol = hostile && in.one_in(16) ? in.hostile_real()
                                              : in.pick<double>({0.001, 0.0001, 0.01, 0.0});
  const auto sz = [](int32_t m, int64_t k) { return std::max<int64_t>(m, 0) * k; };
  Array<int32_t> av(sz(cap, 1)), ab(sz(cap, 1)), bb(sz(capb, 1)), zl(sz(zcap, 1)),
      zt(sz(ztcap, 2)), w(sz(zcap, 1)), wt(sz(ztcap, 2)), dv(sz(dcap, 2));
  Array<double> pt(sz(nmax, 3)), sb(sz(cap, 1)), zf(sz(ztcap, 4));
  Array<int8_t> fl(sz(cap, 1));
  for (size_t i = 0; i < fl.size(); ++i) fl[i] = static_cast<int8_t>(in.range(0, 3) % 3);
  int32_t nav = 0, n = 0, nab = 0, nbb = 0, nzl = 0, nz = 0, ndv = 0;
  const int32_t r = QX_JS_F05W(a.data(), &na, b.data(), &nb, av.data(), &nav, pt.data(), &n,
                               &nmax, ab.data(), &nab, &cap, sb.data(), bb.data(), &nbb, &capb,
                               &tol, zl.data(), &nzl, &zcap, zt.data(), &nz, &ztcap, zf.data(),
                               w.data(), wt.data(), fl.data(), dv.data(), &ndv, &dcap);
  if (r == QX_ARGUMENT_ERROR) return;
  fuzz::require(r >= -1 && r <= 8, "F05W status");
  fuzz::require(n >= 0 && n <= nmax, "F05W point count");
  fuzz::require(nav >= 0 && nav <= cap && nab >= 0 && nab <= cap, "F05W vertex counts");
  fuzz::require(nbb >= 0 && nbb <= std::min(capb, 2000), "F05W bottom count");
  fuzz::require(nzl >= 0 && nzl <= zcap && nz >= 0 && nz <= ztcap, "F05W zone counts");
  fuzz::require(ndv >= 0 && ndv <= dcap, "F05W dividing edges");
  if (r > 0) return;
  for (int32_t k = 0; k < nz; ++k) {
    const int32_t f = std::abs(zt[2 * k]), l = std::abs(zt[2 * k + 1]);
    fuzz::require(f >= 1 && f <= l && l <= nzl, "F05W zone range");
  }
  for (int32_t i = 0; i < nzl; ++i) fuzz::require(zl[i] >= 0 && zl[i] <= n, "F05W zone entries");
  for (int32_t i = 0; i < 2 * ndv; ++i) fuzz::require(dv[i] >= 1 && dv[i] <= n, "F05W edges");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.one_in(4);
  call_f05w(in, hostile);
  return 0;
}
