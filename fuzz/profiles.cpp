// Ground profiles, draping and zoning family: the route profile (QX_NJ_PRF2)
// and the draping of plan polylines (QX_JV_PRFM) on the library's own TINs,
// now and then corrupted, with routes of straights, arcs and clothoids, rings
// of table points and lines with their part markers; counts, capacities and
// reals now and then hostile. Arrays the library cannot measure (the work
// tables, the point table of the profile) have the sizes the header asks for.
#include <cstdint>
#include <cstring>

#include "fuzz_input.hpp"
#include "fuzz_tin.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;
using fuzz::Tin;

constexpr double kNull = -999999.0;

// A ring list over the table's points: closed parts, now and then open ones
// or hostile entries.
Array<int32_t> make_rings(Input& in, const Tin& tin, bool hostile, int32_t& nring) {
  const int32_t len = tin.n >= 1 ? in.range(0, 24) : 0;
  // A step writes at most two entries (a closing entry and a 0), the end one.
  Array<int32_t> ring(2 * static_cast<int64_t>(len) + 1);
  nring = 0;
  int32_t first = 0;
  for (int32_t k = 0; k < len; ++k) {
    if (in.one_in(6)) {
      if (first != 0 && in.coin()) ring[nring++] = first;
      ring[nring++] = 0;
      first = 0;
      continue;
    }
    const int32_t p = hostile && in.one_in(24) ? in.hostile_int() : in.range(1, tin.n);
    if (first == 0) first = p;
    ring[nring++] = p;
  }
  if (first != 0) ring[nring++] = first;
  return ring;
}

void profile(Input& in, bool hostile) {
  Tin tin = fuzz::make_tin(in, true, 60);
  // Vertex numbers past the table cannot be checked here: none is made.
  if (hostile && in.coin()) fuzz::corrupt(in, tin, false);
  int32_t nring = 0;
  Array<int32_t> ring = make_rings(in, tin, false, nring);
  const int32_t nv = in.range(0, 8);
  Array<double> v(4 * static_cast<int64_t>(nv));
  for (int32_t i = 1; i <= nv; ++i) {
    fuzz::at(v, 4, 1, i) = in.lattice(16, 1.0, -2.0, hostile);
    fuzz::at(v, 4, 2, i) = in.lattice(16, 1.0, -2.0, hostile);
    switch (in.range(0, 2)) {
      case 0:
        fuzz::at(v, 4, 3, i) = kNull, fuzz::at(v, 4, 4, i) = kNull;
        break;
      case 1:
        fuzz::at(v, 4, 3, i) = in.real(-3.0, 3.0, hostile), fuzz::at(v, 4, 4, i) = kNull;
        break;
      default:
        fuzz::at(v, 4, 3, i) = in.lattice(16, 1.0, -2.0, hostile);
        fuzz::at(v, 4, 4, i) = in.lattice(16, 1.0, -2.0, hostile);
        break;
    }
  }
  int32_t ewcap = in.room(3 * static_cast<int64_t>(tin.nt) + 8, hostile);
  Array<int32_t> ew(2 * static_cast<int64_t>(ewcap > 0 ? ewcap : 0));
  int32_t cap = in.room(4 * static_cast<int64_t>(tin.nt) + 4 * nv + 8, hostile);
  Array<double> rows(4 * static_cast<int64_t>(cap > 0 ? cap : 0));
  Array<int8_t> flag(cap > 0 ? cap : 0);
  Array<double> mid(2 * static_cast<int64_t>(cap > 1 ? cap - 1 : 0));
  int32_t nt = tin.nt;
  if (hostile && in.one_in(16)) nt = in.hostile_int();
  if (nt > tin.nt) nt = tin.nt;  // the triangle table's length is not given
  if (nring > static_cast<int32_t>(ring.size())) nring = static_cast<int32_t>(ring.size());
  const double nullv = in.pick<double>({kNull, kNull, 0.0, 1e20});
  const double tol = hostile && in.one_in(8) ? in.hostile_real() : in.pick<double>({0.001, 0.0001, 0.1});
  int32_t nprof = -1;
  const int32_t rc =
      QX_NJ_PRF2(tin.pt.data(), &tin.r.ld, &tin.r.ix, &tin.r.iy, &tin.r.iz, tin.t.data(), &nt,
                 ew.data(), &ewcap, v.data(), &nv, &nullv, ring.data(), &nring, mid.data(),
                 rows.data(), flag.data(), &nprof, &cap, &tol);
  if (rc != QX_ARGUMENT_ERROR) fuzz::require(nprof >= 0 && nprof <= cap, "profile: rows within cap");
}

void drape(Input& in, bool hostile) {
  Tin tin = fuzz::make_tin(in, in.coin(), 60);
  if (hostile && in.coin()) fuzz::corrupt(in, tin, true);
  int32_t nring = 0;
  Array<int32_t> ring = make_rings(in, tin, hostile, nring);
  const int32_t nline = in.range(0, 16);
  Array<double> line(2 * static_cast<int64_t>(nline));
  for (int32_t j = 1; j <= nline; ++j) {
    if (in.one_in(5)) {
      fuzz::at(line, 2, 1, j) = in.pick<double>({-999999999.0, -999999998.0, -999999990.5});
      fuzz::at(line, 2, 2, j) = 0.0;
      continue;
    }
    fuzz::at(line, 2, 1, j) = in.lattice(16, 1.0, -2.0, hostile);
    fuzz::at(line, 2, 2, j) = in.lattice(16, 1.0, -2.0, hostile);
  }
  int32_t n = tin.n;
  int32_t nmax = in.capacity(static_cast<int64_t>(n) + nline + in.range(0, 200), false);
  if (nmax < n) nmax = n;
  Array<double> pt(static_cast<int64_t>(tin.r.stride) * (nmax > 0 ? nmax : 1));
  std::memcpy(pt.data(), tin.pt.data(), tin.pt.size() * sizeof(double));
  if (tin.r.z_row != 0 && in.coin())
    for (int32_t p = n + 1; p <= nmax; ++p) fuzz::at(pt, tin.r.stride, tin.r.z_row, p) = kNull;
  int32_t cape = in.room(3 * static_cast<int64_t>(tin.nt) + 8, hostile);
  Array<int32_t> edges(2 * static_cast<int64_t>(cape > 0 ? cape : 0));
  int32_t capl = in.room(8 * static_cast<int64_t>(nline) + 64, hostile);
  Array<int32_t> list(capl > 0 ? capl : 0);
  Array<int8_t> flags(capl > 0 ? capl : 0);
  int32_t nt = tin.nt;
  if (hostile && in.one_in(16)) nt = in.hostile_int();
  if (nt > tin.nt) nt = tin.nt;
  if (nring > static_cast<int32_t>(ring.size())) nring = static_cast<int32_t>(ring.size());
  if (hostile && in.one_in(16)) n = in.hostile_int();
  const double tol = hostile && in.one_in(8) ? in.hostile_real() : in.pick<double>({0.001, 0.0001, 0.1});
  int32_t nlist = -1;
  const int32_t n0 = n;
  const int32_t rc = QX_JV_PRFM(tin.t.data(), tin.nb.data(), &nt, pt.data(), &tin.r.ld, &tin.r.ix,
                                &tin.r.iy, &tin.r.iz, &n, &nmax, ring.data(), &nring, edges.data(),
                                &cape, line.data(), &nline, list.data(), flags.data(), &nlist,
                                &capl, &tol);
  if (rc != QX_ARGUMENT_ERROR) {
    fuzz::require(n >= n0 && n <= nmax, "drape: points within nmax");
    fuzz::require(nlist == -1 || (nlist >= 0 && nlist <= capl), "drape: list within capl");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const int32_t which = in.range(0, 1);
  const bool hostile = in.one_in(3);
  if (which == 0) {
    profile(in, hostile);
  } else {
    drape(in, hostile);
  }
  return 0;
}
