// Intersection lines of two surfaces (QX_J_CRTR4) on two TINs of the
// library's own making, their tables and arguments corrupted now and then.
#include <cstdint>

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
  const int32_t rc = QX_J_CRTR4(pt1.data(), &r1.ld, &r1.ix, &r1.iy, &r1.iz, &n1, &nmax1, a.t.data(),
                                &a.nt, b.pt.data(), &r2.ld, &r2.ix, &r2.iy, &r2.iz, b.t.data(),
                                &b.nt, lines.data(), &nlines, &cap, pairs.data(), &tol);
  if (rc == INT32_MIN) {
    fuzz::require(n1 == n_before && nlines == -7, "crtr4: a refused call writes nothing");
    return;
  }
  fuzz::require(rc >= 0 && rc <= 2, "crtr4: status 0, 1 or 2");
  fuzz::require(n1 >= n_before && n1 <= nmax1, "crtr4: points only added, within nmax1");
  fuzz::require(nlines >= 0 && nlines <= (cap > 0 ? cap : 0), "crtr4: nlines within cap");
  if (rc != 0) return;
  for (int32_t i = 0; i < nlines; ++i) {
    const int32_t p = lines[i];
    fuzz::require(p == 0 || (p > n_before && p <= n1), "crtr4: lines name added points");
  }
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
