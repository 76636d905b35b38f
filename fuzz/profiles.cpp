// Ground profiles, draping and zoning family: the route profile (QX_NJ_PRF2),
// the draping of plan polylines (QX_JV_PRFM), the profile along three-point
// elements (QX_JV_PRFC) and the zoning of design outlines (QX_JV_PRZM) on
// the library's own TINs, now and then corrupted, with routes of straights,
// arcs and clothoids, element lists, rings of table points and lines and
// outlines with their part markers; counts, capacities and reals now and
// then hostile. Arrays the library cannot measure (the work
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


void element_profile(Input& in, bool hostile) {
  Tin tin = fuzz::make_tin(in, true, 60);
  if (hostile && in.coin()) fuzz::corrupt(in, tin, false);
  const int32_t n = in.range(0, 6);
  Array<double> e(6 * static_cast<int64_t>(n));
  Array<int32_t> kind(n);
  double x = in.lattice(16, 1.0, -2.0, hostile), y = in.lattice(16, 1.0, -2.0, hostile);
  for (int32_t k = 1; k <= n; ++k) {
    // Joined end to end, now and then not.
    if (in.one_in(6)) x = in.lattice(16, 1.0, -2.0, hostile), y = in.lattice(16, 1.0, -2.0, hostile);
    fuzz::at(e, 6, 1, k) = x, fuzz::at(e, 6, 2, k) = y;
    x = in.lattice(16, 1.0, -2.0, hostile), y = in.lattice(16, 1.0, -2.0, hostile);
    fuzz::at(e, 6, 3, k) = x, fuzz::at(e, 6, 4, k) = y;
    fuzz::at(e, 6, 5, k) = in.lattice(16, 1.0, -2.0, hostile);
    fuzz::at(e, 6, 6, k) = in.lattice(16, 1.0, -2.0, hostile);
    kind[k - 1] = hostile && in.one_in(16) ? in.hostile_int() : in.range(1, 3);
  }
  const int32_t ns = in.range(0, 8);
  Array<double> st(ns);
  for (int32_t j = 0; j < ns; ++j) st[j] = in.real(-5.0, 80.0, hostile);
  int32_t tlcap = in.room(static_cast<int64_t>(tin.nt) + 4, hostile);
  Array<int32_t> tl(tlcap > 0 ? tlcap : 0);
  int32_t elcap = in.room(3 * static_cast<int64_t>(tin.nt) + 4, hostile);
  Array<int32_t> el(2 * static_cast<int64_t>(elcap > 0 ? elcap : 0));
  int32_t cap = in.room(4 * static_cast<int64_t>(tin.nt) + 2 * n + ns + 8, hostile);
  Array<double> rows(4 * static_cast<int64_t>(cap > 0 ? cap : 0));
  Array<int8_t> flags(2 * static_cast<int64_t>(cap > 0 ? cap : 0));
  int32_t nprof = cap > 0 && in.one_in(6) ? in.range(0, cap) : 0;
  if (hostile && in.one_in(16)) nprof = in.hostile_int();
  for (int64_t k = 0; k < 4 * static_cast<int64_t>(nprof > 0 && nprof <= cap ? nprof : 0); ++k)
    rows[k] = in.lattice(16, 1.0, -2.0, hostile);
  int32_t nt = tin.nt;
  if (hostile && in.one_in(16)) nt = in.hostile_int();
  if (nt > tin.nt) nt = tin.nt;  // the triangle table's length is not given
  const double nullv = in.pick<double>({kNull, kNull, 0.0, 1e20});
  const double tol = hostile && in.one_in(8) ? in.hostile_real() : in.pick<double>({0.001, 0.0001, 0.1});
  const int32_t rc = QX_JV_PRFC(tin.pt.data(), &tin.r.ld, &tin.r.ix, &tin.r.iy, &tin.r.iz,
                                tin.t.data(), tin.nb.data(), &nt, tl.data(), &tlcap, el.data(),
                                &elcap, e.data(), kind.data(), &n, st.data(), &ns, rows.data(),
                                flags.data(), &nprof, &cap, &nullv, &tol);
  if (rc != QX_ARGUMENT_ERROR)
    fuzz::require(nprof >= 0 && nprof <= cap, "element profile: rows within cap");
}

void zone(Input& in, bool hostile) {
  Tin tin = fuzz::make_tin(in, true, 60);
  if (hostile && in.coin()) fuzz::corrupt(in, tin, true);
  int32_t nring = 0;
  Array<int32_t> ring = make_rings(in, tin, hostile, nring);
  const int32_t nout = in.range(0, 16);
  Array<double> outline(3 * static_cast<int64_t>(nout));
  for (int32_t j = 1; j <= nout; ++j) {
    if (in.one_in(5)) {
      fuzz::at(outline, 3, 1, j) = in.pick<double>({-999999.0, -999998.0, -999990.5});
      continue;
    }
    fuzz::at(outline, 3, 1, j) = in.lattice(16, 1.0, -2.0, hostile);
    fuzz::at(outline, 3, 2, j) = in.lattice(16, 1.0, -2.0, hostile);
    fuzz::at(outline, 3, 3, j) = in.real(-5.0, 5.0, hostile);
  }
  int32_t n = tin.n;
  int32_t nmax = in.capacity(static_cast<int64_t>(n) + 2 * nout + in.range(0, 200), false);
  if (nmax < n) nmax = n;
  Array<double> pt(static_cast<int64_t>(tin.r.stride) * (nmax > 0 ? nmax : 1));
  std::memcpy(pt.data(), tin.pt.data(), tin.pt.size() * sizeof(double));
  int32_t cape = in.room(3 * static_cast<int64_t>(tin.nt) + 8, hostile);
  Array<int32_t> edges(2 * static_cast<int64_t>(cape > 0 ? cape : 0));
  int32_t cap[3];
  Array<double> sets[3] = {Array<double>(0), Array<double>(0), Array<double>(0)};
  for (int k = 0; k < 3; ++k) {
    cap[k] = in.room(4 * static_cast<int64_t>(nout) + 16, hostile);
    sets[k] = Array<double>(3 * static_cast<int64_t>(cap[k] > 0 ? cap[k] : 0));
  }
  int32_t nt = tin.nt;
  if (hostile && in.one_in(16)) nt = in.hostile_int();
  if (nt > tin.nt) nt = tin.nt;
  if (nring > static_cast<int32_t>(ring.size())) nring = static_cast<int32_t>(ring.size());
  if (hostile && in.one_in(16)) n = in.hostile_int();
  int32_t nset[3] = {-1, -1, -1};
  const int32_t n0 = n;
  const int32_t rc =
      QX_JV_PRZM(tin.t.data(), tin.nb.data(), &nt, pt.data(), &tin.r.ld, &tin.r.ix, &tin.r.iy,
                 &tin.r.iz, &n, &nmax, ring.data(), &nring, outline.data(), &nout, edges.data(),
                 &cape, sets[0].data(), &nset[0], &cap[0], sets[1].data(), &nset[1], &cap[1],
                 sets[2].data(), &nset[2], &cap[2]);
  if (rc != QX_ARGUMENT_ERROR) {
    fuzz::require(n >= n0 && n <= nmax, "zone: points within nmax");
    for (int k = 0; k < 3; ++k)
      fuzz::require(nset[k] == -1 || (nset[k] >= 0 && nset[k] <= cap[k]), "zone: rows within cap");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const int32_t which = in.range(0, 3);
  const bool hostile = in.one_in(3);
  switch (which) {
    case 0: profile(in, hostile); break;
    case 1: drape(in, hostile); break;
    case 2: element_profile(in, hostile); break;
    default: zone(in, hostile); break;
  }
  return 0;
}
