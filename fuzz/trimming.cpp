// Trimming family: a TIN trimmed to a region or with the region cut out, in
// place (QX_JN_MTR5, QX_JN_MTV5) and into a copy (QX_JN_MTR7, QX_JN_MTV7).
// The TIN is the library's own, now and then corrupted; the region polyline
// runs over lattice points (the TIN's and new ones) with both end markers
// anywhere, the first column and doubled markers included, and every mode.
// After each call: the region polyline (and the copies' source triangles)
// as they were, nothing written on an argument error or on -1 and 8,
// counts within their capacities whatever the status, and on success an
// outline of closed rings and triangles naming their points.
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

constexpr double kEndOpen = -999999999.0;
constexpr double kEndClosed = -999999998.0;

// A TIN with room to grow, its outline, the region polyline and the arrays
// of a call.
struct Call {
  Input::Rows r{};
  int32_t n = 0, nmax = 0, nt = 0, ntmax = 0;
  Array<double> pt{0};
  Array<int32_t> t{0}, nb{0};
  int32_t nol = 0, olmax = 0;
  Array<int32_t> ol{0};
  int32_t wcap = 0;
  Array<int32_t> w{0};
  int32_t dim = 2, ncol = 0;
  Array<double> poly{0};
  int32_t nc = 0, ccap = 0;
  Array<int32_t> c{0}, order{0};
  double tol = 0.0001;
  int32_t mode = 2;
  bool corrupted = false;

  Call(Input& in, bool hostile) {
    Tin tin = fuzz::make_tin(in, in.coin(), in.one_in(6) ? 200 : 24);
    if (hostile && in.coin()) fuzz::corrupt(in, tin, false);
    corrupted = tin.corrupted;
    r = tin.r;
    nmax = in.capacity(static_cast<int64_t>(tin.n) + in.range(0, 200), false);
    if (nmax < tin.n) nmax = tin.n;
    pt = Array<double>(static_cast<int64_t>(r.stride) * nmax);
    std::memcpy(pt.data(), tin.pt.data(), tin.pt.size() * sizeof(double));
    n = tin.n;
    ntmax = in.capacity(static_cast<int64_t>(tin.nt) + in.range(0, 600), false);
    if (ntmax < tin.nt) ntmax = tin.nt;
    t = Array<int32_t>(3 * static_cast<int64_t>(ntmax));
    nb = Array<int32_t>(3 * static_cast<int64_t>(ntmax));
    nt = tin.nt;
    for (size_t i = 0; i < tin.t.size(); ++i) {
      t[i] = tin.t[i];
      nb[i] = tin.nb[i];
    }
    olmax = in.room(2 * static_cast<int64_t>(nt) + 16 + in.range(0, 100), hostile);
    ol = Array<int32_t>(olmax > 0 ? olmax : 0);
    if (olmax > 0) {
      Array<int32_t> pairs(2 * static_cast<int64_t>(olmax));
      int32_t cnt = 0;
      if (QX_J_LIMMI(t.data(), nb.data(), &nt, ol.data(), &cnt, &olmax, pairs.data()) == 0)
        nol = cnt;
    }
    // The work: mostly enough for the marks and the outline, sometimes not.
    const int64_t need = (nmax + 1) / 2 > olmax ? (nmax + 1) / 2 : olmax;
    wcap = in.room(need + 3 * static_cast<int64_t>(nt) + in.range(0, 200), hostile);
    if (in.one_in(8)) wcap = in.range(0, static_cast<int32_t>(need));
    w = Array<int32_t>(2 * static_cast<int64_t>(wcap > 0 ? wcap : 0));
    dim = in.one_in(16) ? in.pick<int32_t>({1, 4, 0}) : in.range(2, 3);
    ncol = in.range(0, in.one_in(4) ? 60 : 12);
    const int32_t rows = dim >= 1 ? dim : 1;
    poly = Array<double>(static_cast<int64_t>(rows) * ncol);
    for (int32_t j = 0; j < ncol; ++j) {
      double* col = &poly[static_cast<size_t>(j) * rows];
      col[0] = in.lattice(16, 0.5, -1.0, hostile);
      if (rows >= 2) col[1] = in.lattice(16, 0.5, -1.0, hostile);
      if (rows >= 3) col[2] = in.range(0, 20) * 0.5;
      if (in.one_in(5)) col[0] = in.pick<double>({kEndOpen, kEndClosed});
    }
    if (hostile && in.one_in(16)) ncol = in.pick<int32_t>({-1, INT32_MIN});
    ccap = in.room(in.range(0, 200), hostile);
    c = Array<int32_t>(ccap > 0 ? ccap : 0);
    order = Array<int32_t>(n);
    tol = in.pick<double>({0.0001, 0.001, 0.0, 0.5});
    if (hostile && in.one_in(16)) tol = in.hostile_real();
    mode = in.pick<int32_t>({2, -2, 0, 1, 3, 4, -1, -3});
    if (hostile && in.one_in(32)) mode = INT32_MIN;
  }

  // The counts every call leaves within their capacities, whatever its
  // status: the points, the result's triangles and outline, the contour.
  void check(const char* name, int32_t nout, int32_t noutmax, int32_t nl, int32_t nlmax) const {
    fuzz::in_range(n, 0, nmax, name, "n within 0..nmax");
    fuzz::in_range(nout, 0, noutmax, name, "the triangle count within its capacity");
    fuzz::in_range(nl, 0, nlmax, name, "nol within 0..olmax");
    fuzz::in_range(nc, 0, ccap, name, "nc within 0..ccap");
  }
  // On success: the result's triangles name points, its outline is rings.
  void check_result(const char* name, const int32_t* tr, int32_t nout) const {
    if (corrupted) return;
    fuzz::tin_named(tr, nullptr, nout, n, false, name);
    fuzz::rings_closed(ol, nol, name);
  }
};

void in_place(Input& in, bool hostile, bool keep_inside) {
  Call s(in, hostile);
  auto f = keep_inside ? QX_JN_MTR5 : QX_JN_MTV5;
  const char* name = keep_inside ? "QX_JN_MTR5" : "QX_JN_MTV5";
  fuzz::Watch watch;
  watch.inputs(s.poly).outputs(s.pt, s.n, s.t, s.nb, s.nt, s.ol, s.nol, s.c, s.nc, s.order);
  const int32_t rc =
      f(s.pt.data(), &s.r.ld, &s.r.ix, &s.r.iy, &s.r.iz, &s.n, &s.nmax, s.t.data(), s.nb.data(),
        &s.nt, &s.ntmax, s.ol.data(), &s.nol, &s.olmax, s.w.data(), &s.wcap, s.poly.data(), &s.dim,
        &s.ncol, s.c.data(), &s.nc, &s.ccap, s.order.data(), &s.tol, &s.mode);
  watch.check(rc, name);
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= -1 && rc <= 8 && rc != 5, name, "a documented status");
  if (rc == -1 || rc == 8) watch.check_untouched(name);
  s.check(name, s.nt, s.ntmax, s.nol, s.olmax);
  if (rc == 0) s.check_result(name, s.t.data(), s.nt);
}

void copy(Input& in, bool hostile, bool keep_inside) {
  Call s(in, hostile);
  int32_t capn = in.room(static_cast<int64_t>(s.nt) + in.range(0, 300), hostile);
  Array<int32_t> tn(3 * static_cast<int64_t>(capn > 0 ? capn : 0));
  Array<int32_t> nbn(3 * static_cast<int64_t>(capn > 0 ? capn : 0));
  int32_t ntn = 0;
  const int32_t nt0 = s.nt;
  Array<int32_t> t0(3 * static_cast<int64_t>(nt0));
  for (size_t i = 0; i < t0.size(); ++i) t0[i] = s.t[i];
  auto f = keep_inside ? QX_JN_MTR7 : QX_JN_MTV7;
  const char* name = keep_inside ? "QX_JN_MTR7" : "QX_JN_MTV7";
  fuzz::Watch watch;
  watch.inputs(s.poly, s.t).outputs(s.pt, s.n, s.c, s.nc, s.order, tn, nbn, ntn, s.ol, s.nol);
  const int32_t rc = f(s.pt.data(), &s.r.ld, &s.r.ix, &s.r.iy, &s.r.iz, &s.n, &s.nmax, s.t.data(),
                       &s.nt, s.w.data(), &s.wcap, s.poly.data(), &s.dim, &s.ncol, s.c.data(),
                       &s.nc, &s.ccap, s.order.data(), &s.tol, &s.mode, tn.data(), nbn.data(), &ntn,
                       &capn, s.ol.data(), &s.nol, &s.olmax);
  watch.check(rc, name);
  for (size_t i = 0; i < t0.size(); ++i)
    fuzz::require(s.t[i] == t0[i], name, "the source triangles are untouched");
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= -1 && rc <= 8 && rc != 5, name, "a documented status");
  s.check(name, ntn, capn, s.nol, s.olmax);
  if (rc == 0) s.check_result(name, tn.data(), ntn);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const int32_t which = in.range(0, 3);
  const bool hostile = in.one_in(3);
  switch (which) {
    case 0:
      in_place(in, hostile, true);
      break;
    case 1:
      in_place(in, hostile, false);
      break;
    case 2:
      copy(in, hostile, true);
      break;
    default:
      copy(in, hostile, false);
      break;
  }
  return 0;
}
