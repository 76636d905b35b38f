// Surface comparison family: regions, areas and volumes between two
// surfaces by their intersection line (QX_JJ_BR30), by the difference of
// their heights (QX_JJ_BR03) and section areas between two surfaces
// (QX_JJ_SECA), on two TINs made by the library from
// byte-derived points (heights of all kinds, coplanar patches
// common), with or without a region polyline, capacities that are tight or
// short, and now and then corrupted tables, counts and hostile reals. After
// each call: the inputs (outlines, region polyline, section, and for the
// section areas the triangles) as they were, nothing written on an argument
// error, counts within their capacities whatever the status, and regions of
// closed rings.
#include <algorithm>
#include <cstdint>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "fuzz_tin.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;

// One surface with room to grow: the TIN's table copied into arrays of the
// capacities passed, and its outline.
// With extra rows, each point gets that many more rows after the TIN's own
// (a difference row), and ld grows with them.
struct Side {
  fuzz::Tin tin;
  int32_t n = 0, nmax = 0, nt = 0, ntmax = 0, nol = 0, nout = 0, capout = 0, ld = 0, olcap = 0;
  Array<double> pt{0};
  Array<int32_t> t{0}, nb{0}, ol{0}, out{0};
  Side(Input& in, bool hostile, int32_t extra = 0) {
    tin = fuzz::make_tin(in, true, 30);
    if (hostile && in.one_in(4)) fuzz::corrupt(in, tin, false);
    corrupted = tin.corrupted;
    n = tin.n;
    nmax = n + in.range(0, 200);
    const int32_t stride = tin.r.stride + extra;
    ld = tin.r.ld >= 1 && tin.r.ld <= (1 << 20) ? tin.r.ld + extra : tin.r.ld;
    pt = Array<double>(static_cast<int64_t>(stride) * std::max(nmax, 1));
    for (int32_t j = 0; j < n; ++j)
      for (int32_t k = 0; k < tin.r.stride; ++k)
        pt[static_cast<size_t>(j) * stride + k] = tin.pt[static_cast<size_t>(j) * tin.r.stride + k];
    if (hostile && in.one_in(16) && n > 0) pt[in.range(0, n - 1) * stride] = in.hostile_real();
    nt = tin.nt;
    ntmax = nt + in.range(0, 400);
    t = Array<int32_t>(3 * static_cast<int64_t>(std::max(ntmax, 1)));
    nb = Array<int32_t>(3 * static_cast<int64_t>(std::max(ntmax, 1)));
    for (size_t i = 0; i < tin.t.size(); ++i) t[i] = tin.t[i], nb[i] = tin.nb[i];
    const int32_t cap = 4 * nt + 8;
    olcap = cap;
    ol = Array<int32_t>(cap);
    Array<int32_t> pairs(2 * static_cast<int64_t>(cap));
    if (QX_J_LIMMI(t.data(), nb.data(), &nt, ol.data(), &nol, &cap, pairs.data()) != 0) nol = 0;
    capout = in.room(2 * static_cast<int64_t>(cap) + 16, hostile);
    out = Array<int32_t>(std::max(capout, 0));
    if (hostile && in.one_in(16)) nmax = in.pick<int32_t>({n - 1, -1, INT32_MIN});
  }
  bool corrupted = false;
  // What a comparison writes of this side.
  void watch(fuzz::Watch& w) const { w.outputs(pt, n, t, nb, nt, out, nout); }
  // Counts within their capacities, whatever the status.
  void check(const char* name) const {
    fuzz::in_range(n, 0, nmax, name, "n within 0..nmax");
    fuzz::in_range(nt, 0, ntmax, name, "nt within 0..ntmax");
    fuzz::in_range(nout, 0, std::max(capout, 0), name, "an outline count within its capacity");
  }
};

// The regions of a comparison that answered 0: counts within their
// capacities, rings closed (for surfaces that were not corrupted), each
// region's positions within the list, and its `per` values (area, volumes)
// numbers.
void regions_ok(const char* name, const Side& a, const Side& b, bool hostile,
                const Array<int32_t>& rl, int32_t nrl, int32_t caprl, Array<int32_t>& rt,
                int32_t nr, int32_t caprt, const Array<double>& values, int32_t per) {
  fuzz::in_range(nr, 0, caprt, name, "region count within its capacity");
  fuzz::in_range(nrl, 0, caprl, name, "region list within its capacity");
  if (!a.corrupted && !b.corrupted) fuzz::rings_closed(rl, nrl, name);
  for (int32_t k = 1; k <= nr; ++k)
    fuzz::require(fuzz::at(rt, 2, 1, k) >= 1 && fuzz::at(rt, 2, 2, k) <= nrl, name,
                  "regions within the list");
  if (!hostile)
    fuzz::finite(values.data(), static_cast<int64_t>(per) * nr, name,
                 "areas and volumes of numbers");
}

void regions(Input& in, bool hostile) {
  Side a(in, hostile), b(in, hostile);
  int32_t ncol = in.coin() ? 0 : in.range(1, 8);
  Array<double> r(2 * static_cast<int64_t>(std::max(ncol, 1)));
  for (int32_t k = 1; k <= ncol; ++k) {
    fuzz::at(r, 2, 1, k) = in.lattice(5, 2.0, 0.0, hostile);
    fuzz::at(r, 2, 2, k) = in.lattice(5, 2.0, 0.0, hostile);
  }
  if (ncol > 0 && in.coin()) fuzz::at(r, 2, 1, ncol) = in.coin() ? -999998.0 : -999999.0;
  if (hostile && in.one_in(16)) ncol = in.pick<int32_t>({-1, INT32_MIN});
  int32_t cap = in.room(256, hostile);
  const int64_t pairs_a = std::max<int64_t>(std::max(cap, a.ntmax), 1);
  const int64_t pairs_b = std::max<int64_t>(std::max(cap, b.ntmax), 1);
  Array<int32_t> c(std::max(cap, 1)), scratch(std::max(cap, 1)), pa(2 * pairs_a), pb(2 * pairs_b);
  int32_t caprl = in.room(in.range(0, 400), hostile), caprt = in.room(in.range(0, 60), hostile);
  Array<int32_t> rl(std::max(caprl, 1)), il(std::max(caprl, 1)), rt(2 * std::max(caprt, 1));
  Array<double> av(2 * std::max(caprt, 1));
  int32_t unused = 0, nrl = -7, nr = -7, nil = -7;
  const double tol = hostile && in.one_in(16) ? in.hostile_real() : 0.001;
  fuzz::Watch watch;
  a.watch(watch);
  b.watch(watch);
  watch.inputs(a.ol, b.ol, r).outputs(rl, nrl, rt, nr, av, il, nil);
  const int32_t rc =
      QX_JJ_BR30(a.pt.data(), &a.tin.r.ld, &a.tin.r.ix, &a.tin.r.iy, &a.tin.r.iz, &a.n, &a.nmax,
                 &unused, a.t.data(), a.nb.data(), &a.nt, &a.ntmax, a.ol.data(), &a.nol, &unused,
                 b.pt.data(), &b.tin.r.ld, &b.tin.r.ix, &b.tin.r.iy, &b.tin.r.iz, &b.n, &b.nmax,
                 c.data(), b.t.data(), b.nb.data(), &b.nt, &b.ntmax, b.ol.data(), &b.nol, &unused,
                 &tol, scratch.data(), pa.data(), &cap, pb.data(), &unused, r.data(), &ncol,
                 a.out.data(), &a.nout, &a.capout, b.out.data(), &b.nout, &b.capout, rl.data(),
                 &nrl, &caprl, rt.data(), &nr, &caprt, av.data(), il.data(), &nil);
  watch.check(rc, "QX_JJ_BR30");
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= 0 && rc <= 14 && rc != 7 && rc != 10, "QX_JJ_BR30", "a documented status");
  a.check("QX_JJ_BR30");
  b.check("QX_JJ_BR30");
  if (rc == 0) regions_ok("QX_JJ_BR30", a, b, hostile, rl, nrl, caprl, rt, nr, caprt, av, 2);
}

// A section of a few vertices, near surface 1's points or on a lattice
// around them, measured between the two surfaces with lists of tight or
// short capacity; RANGES and AREAS hold exactly 100 parts.
void sections(Input& in, bool hostile) {
  Side a(in, hostile), b(in, hostile);
  int32_t n = in.range(0, 10);
  Array<double> sec(2 * static_cast<int64_t>(std::max(n, 1)));
  for (int32_t k = 1; k <= n; ++k) {
    double x = in.lattice(12, 1.0, -2.0, hostile), y = in.lattice(12, 1.0, -2.0, hostile);
    if (a.n > 0 && a.tin.r.ld == a.tin.r.stride && in.coin()) {
      const int32_t p = in.range(1, a.n);
      x = fuzz::px(a.pt, a.tin.r, p) + in.lattice(4, 0.25, -0.5, false);
      y = fuzz::py(a.pt, a.tin.r, p) + in.lattice(4, 0.25, -0.5, false);
    }
    fuzz::at(sec, 2, 1, k) = x;
    fuzz::at(sec, 2, 2, k) = y;
  }
  if (hostile && in.one_in(16)) n = in.pick<int32_t>({-1, INT32_MIN});
  int32_t cmap = in.room(std::max(a.nol, b.nol) + 6 * static_cast<int64_t>(a.nt + b.nt), hostile);
  int32_t csl1 = in.room(4 * static_cast<int64_t>(std::max(n, 0)) + 64, hostile);
  int32_t csl2 = in.room(4 * static_cast<int64_t>(std::max(n, 0)) + 64, hostile);
  int32_t cpf = in.room(static_cast<int64_t>(csl1 > 0 ? csl1 : 0) + 64, hostile);
  int32_t cpl1 = in.room(csl1 > 0 ? csl1 : 0, hostile),
          cpl2 = in.room(csl2 > 0 ? csl2 : 0, hostile);
  Array<int32_t> map(2 * static_cast<int64_t>(std::max(cmap, 1))), sl1(std::max(csl1, 1)),
      sl2(std::max(csl2, 1)), pl1(std::max(cpl1, 1)), pl2(std::max(cpl2, 1)), ranges(4 * 100);
  Array<double> pf(2 * static_cast<int64_t>(std::max(cpf, 1))), areas(100);
  int32_t nsl1 = -7, nsl2 = -7, npf = -7, npl1 = -7, npl2 = -7, nparts = -7;
  const double tol =
      hostile && in.one_in(16) ? in.hostile_real() : in.pick<double>({0.001, 1e-6, 0.1});
  fuzz::Watch watch;
  // The triangles are never changed; the points and lists may be.
  watch.inputs(a.t, a.nb, a.ol, b.t, b.nb, b.ol, sec)
      .outputs(a.pt, a.n, b.pt, b.n, sl1, nsl1, sl2, nsl2, pf, npf, pl1, npl1, pl2, npl2, nparts,
               ranges, areas);
  const int32_t rc =
      QX_JJ_SECA(a.pt.data(), &a.tin.r.ld, &a.tin.r.ix, &a.tin.r.iy, &a.tin.r.iz, &a.n, &a.nmax,
                 a.t.data(), a.nb.data(), &a.nt, a.ol.data(), &a.nol, b.pt.data(), &b.tin.r.ld,
                 &b.tin.r.ix, &b.tin.r.iy, &b.tin.r.iz, &b.n, &b.nmax, b.t.data(), b.nb.data(),
                 &b.nt, b.ol.data(), &b.nol, sec.data(), &n, map.data(), &cmap, sl1.data(), &nsl1,
                 &csl1, sl2.data(), &nsl2, &csl2, pf.data(), &npf, &cpf, pl1.data(), &npl1, &cpl1,
                 pl2.data(), &npl2, &cpl2, &nparts, ranges.data(), areas.data(), &tol);
  watch.check(rc, "QX_JJ_SECA");
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= 0 && rc <= 9, "QX_JJ_SECA", "a documented code");
  fuzz::in_range(nparts, 0, 100, "QX_JJ_SECA", "at most 100 parts");
  fuzz::require(rc == 0 || nparts == 0, "QX_JJ_SECA", "no part on failure");
  fuzz::in_range(a.n, 0, a.nmax, "QX_JJ_SECA", "n1 within 0..nmax1");
  fuzz::in_range(b.n, 0, b.nmax, "QX_JJ_SECA", "n2 within 0..nmax2");
  fuzz::require(nsl1 >= 0 && nsl1 <= csl1 && nsl2 >= 0 && nsl2 <= csl2, "QX_JJ_SECA",
                "section lists within capacity");
  fuzz::require(npf >= 0 && npf <= cpf && npl1 >= 0 && npl1 <= cpl1 && npl2 >= 0 && npl2 <= cpl2,
                "QX_JJ_SECA", "profile lists within capacity");
  for (int32_t p = 1; p <= nparts; ++p)
    fuzz::require(fuzz::at(ranges, 4, 2, p) <= npl1 && fuzz::at(ranges, 4, 4, p) <= npl2,
                  "QX_JJ_SECA", "ranges within the profile lists");
  if (rc == 0 && !hostile) fuzz::finite(areas.data(), nparts, "QX_JJ_SECA", "areas of numbers");
}

void difference(Input& in, bool hostile) {
  Side a(in, hostile), b(in, hostile, 1);
  int32_t idb = b.ld;
  if (hostile && in.one_in(16))
    idb = in.pick<int32_t>({b.tin.r.ix, b.tin.r.iz, 0, b.ld + 1, INT32_MIN});
  int32_t ncol = in.coin() ? 0 : in.range(1, 8);
  Array<double> r(2 * static_cast<int64_t>(std::max(ncol, 1)));
  for (int32_t k = 1; k <= ncol; ++k) {
    fuzz::at(r, 2, 1, k) = in.lattice(5, 2.0, 0.0, hostile);
    fuzz::at(r, 2, 2, k) = in.lattice(5, 2.0, 0.0, hostile);
  }
  if (ncol > 0 && in.coin()) fuzz::at(r, 2, 1, ncol) = in.coin() ? -999998.0 : -999999.0;
  if (hostile && in.one_in(16)) ncol = in.pick<int32_t>({-1, INT32_MIN});
  // The scratch lists hold the points of both tables and B's triangles
  // (with what the call adds) when the capacity is generous.
  int32_t cap = in.room(
      4 * (std::max<int64_t>(a.nmax, 0) + std::max<int64_t>(b.nmax, 0) + b.ntmax) + 64, hostile);
  int32_t capolb = in.coin() ? b.olcap : in.range(0, b.olcap);
  if (hostile && in.one_in(16)) capolb = in.pick<int32_t>({-1, INT32_MIN});
  const int64_t c1 = std::max(cap, 1);
  const int64_t pairs = std::max<int64_t>(2 * c1, std::max(capolb, 1));
  Array<int32_t> s24(c1), s33(c1), w34(2 * c1), pl(2 * pairs);
  Array<int8_t> fla(std::max(a.nmax, 1));
  int32_t caprl = in.room(in.range(0, 600), hostile), caprt = in.room(in.range(0, 60), hostile);
  Array<int32_t> rl(std::max(caprl, 1)), zl(std::max(caprl, 1)), rt(2 * std::max(caprt, 1));
  Array<double> rv(3 * std::max(caprt, 1));
  int32_t unused = 0, nrl = -7, nr = -7, nzl = -7;
  int32_t mode = in.pick<int32_t>({1, 0, 2, -5, -1});
  if (hostile && in.one_in(16)) mode = in.pick<int32_t>({INT32_MIN, INT32_MAX});
  const double tol = hostile && in.one_in(16) ? in.hostile_real() : 0.001;
  const int32_t nb_in = b.nt;
  fuzz::Watch watch;
  a.watch(watch);
  b.watch(watch);
  watch.inputs(a.ol, r).outputs(fla, b.ol, b.nol, rl, nrl, rt, nr, rv, zl, nzl);
  const int32_t rc =
      QX_JJ_BR03(a.pt.data(), &a.tin.r.ld, &a.tin.r.ix, &a.tin.r.iy, &a.tin.r.iz, &a.n, &a.nmax,
                 fla.data(), a.t.data(), a.nb.data(), &a.nt, &a.ntmax, a.ol.data(), &a.nol, &unused,
                 b.pt.data(), &b.ld, &b.tin.r.ix, &b.tin.r.iy, &b.tin.r.iz, &idb, &b.n, &b.nmax,
                 s24.data(), b.t.data(), b.nb.data(), &b.nt, &b.ntmax, b.ol.data(), &b.nol, &capolb,
                 &tol, s33.data(), w34.data(), &cap, pl.data(), &unused, r.data(), &ncol,
                 a.out.data(), &a.nout, &a.capout, b.out.data(), &b.nout, &b.capout, rl.data(),
                 &nrl, &caprl, rt.data(), &nr, &caprt, rv.data(), zl.data(), &nzl, &mode);
  watch.check(rc, "QX_JJ_BR03");
  if (rc == QX_ARGUMENT_ERROR) return;
  (void)nb_in;
  fuzz::require(rc >= 0 && rc <= 13, "QX_JJ_BR03", "a documented status");
  // A's triangle table is work on return; its count stays within it.
  fuzz::in_range(a.n, 0, a.nmax, "QX_JJ_BR03", "na within 0..nmaxa");
  fuzz::in_range(a.nt, 0, a.ntmax, "QX_JJ_BR03", "nta within 0..ntmaxa");
  b.check("QX_JJ_BR03");
  fuzz::in_range(b.nol, 0, std::max(capolb, 0), "QX_JJ_BR03", "B's outline within its capacity");
  if (rc == 0) regions_ok("QX_JJ_BR03", a, b, hostile, rl, nrl, caprl, rt, nr, caprt, rv, 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  switch (in.range(0, 2)) {
    case 0:
      regions(in, hostile);
      break;
    case 1:
      sections(in, hostile);
      break;
    default:
      difference(in, hostile);
      break;
  }
  return 0;
}
