// Surface comparison and template family: the common areas (QX_JJ_BR01,
// QX_JJ_BR10), the template insertions (QX_IN_MTR1, QX_IN_MTR3,
// QX_IN_MTR2) and the joins of a second surface (QX_JN_MTR3, QX_JN_MTR2).
// Both surfaces are the library's own TINs, now and then corrupted, with
// their outlines or hostile lists; the placements and tolerances are small
// values, now and then hostile reals. The arrays the library cannot measure
// (marks, copies, maps, work) have the sizes the header asks for. After
// each call: the inputs as they were, nothing written on an argument error,
// the counts of both surfaces (the template's and the second surface's
// too) within their capacities whatever the status, and on success outlines
// of closed rings.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "fuzz_tin.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;
using fuzz::Tin;

// A surface with room to grow and its outline.
struct Surf {
  Input::Rows r{};
  int32_t n = 0, nmax = 0, nt = 0, ntmax = 0, nol = 0, olcap = 0;
  Array<double> pt{0};
  Array<int32_t> t{0}, nb{0}, ol{0};

  bool listed = false;  // ol is the TIN's outline as QX_J_LIMMI gives it

  Surf(Input& in, bool hostile, bool with_z, int32_t most) {
    Tin tin = fuzz::make_tin(in, with_z, most);
    if (hostile && in.coin()) fuzz::corrupt(in, tin, false);
    listed = !tin.corrupted;
    r = tin.r;
    n = tin.n;
    nmax = in.capacity(static_cast<int64_t>(n) + in.range(0, 300), false);
    if (nmax < n) nmax = n;
    pt = Array<double>(static_cast<int64_t>(r.stride) * (nmax > 0 ? nmax : 1));
    std::memcpy(pt.data(), tin.pt.data(), tin.pt.size() * sizeof(double));
    nt = tin.nt;
    ntmax = in.capacity(static_cast<int64_t>(nt) + in.range(0, 600), false);
    if (ntmax < nt) ntmax = nt;
    t = Array<int32_t>(3 * static_cast<int64_t>(ntmax));
    nb = Array<int32_t>(3 * static_cast<int64_t>(ntmax));
    for (size_t i = 0; i < tin.t.size(); ++i) {
      t[i] = tin.t[i];
      nb[i] = tin.nb[i];
    }
    olcap = in.room(2 * static_cast<int64_t>(nt) + 16 + in.range(0, 100), hostile);
    ol = Array<int32_t>(olcap > 0 ? olcap : 0);
    if (olcap <= 0) listed = false;
    if (olcap > 0 && (!hostile || in.coin())) {
      Array<int32_t> pairs(2 * static_cast<int64_t>(olcap));
      int32_t cnt = 0;
      if (QX_J_LIMMI(t.data(), nb.data(), &nt, ol.data(), &cnt, &olcap, pairs.data()) == 0)
        nol = cnt;
      else
        listed = false;
    } else if (olcap > 0 && n > 0) {
      listed = false;
      const int32_t len = in.range(0, olcap < 40 ? olcap : 40);
      for (int32_t k = 0; k < len; ++k) ol[k] = in.one_in(8) ? 0 : in.range(1, n);
      nol = len;
      if (in.one_in(32)) nol = in.hostile_int();
    }
  }

  // With FUZZ_TRACE: the surface's tables and outline.
  void trace(const char* what) const {
    if (!fuzz::tracing()) return;
    std::fprintf(stderr, "%s: n %d nmax %d nt %d ntmax %d nol %d olcap %d%s\n", what, n, nmax, nt,
                 ntmax, nol, olcap, listed ? "" : " (not the listed outline)");
    if (r.ld != r.stride || r.ix != r.x_row || r.iy != r.y_row || r.iz != r.z_row) return;
    for (int32_t p = 1; p <= n && p <= nmax; ++p)
      std::fprintf(stderr, "  %d: %.17g %.17g %.17g\n", p,
                   pt[static_cast<size_t>(p - 1) * r.stride + r.x_row - 1],
                   pt[static_cast<size_t>(p - 1) * r.stride + r.y_row - 1],
                   r.z_row ? pt[static_cast<size_t>(p - 1) * r.stride + r.z_row - 1] : 0.0);
    for (int32_t j = 1; j <= nt && j <= ntmax; ++j)
      std::fprintf(stderr, "  T%d %d %d %d  NB %d %d %d\n", j, t[3 * (j - 1)], t[3 * (j - 1) + 1],
                   t[3 * (j - 1) + 2], nb[3 * (j - 1)], nb[3 * (j - 1) + 1], nb[3 * (j - 1) + 2]);
    std::fprintf(stderr, "  ol:");
    for (int32_t i = 0; i < nol && i < olcap; ++i) std::fprintf(stderr, " %d", ol[i]);
    std::fprintf(stderr, "\n");
  }

  // What a call may write of this surface.
  void watch(fuzz::Watch& w) const { w.outputs(pt, n, t, nb, nt, ol, nol); }

  // The promises of a call that was not refused, whatever its status:
  // counts within their capacities (an outline count the call left
  // untouched stays as given); on success (`done`) an outline of closed
  // rings where it was one.
  void check(const char* name, int32_t nol_before, bool done) const {
    if (fuzz::tracing())
      fprintf(stderr, "n %d/%d nt %d/%d nol %d/%d (before %d)\n", n, nmax, nt, ntmax, nol, olcap,
              nol_before);
    fuzz::in_range(n, 0, nmax, name, "n within 0..nmax");
    fuzz::in_range(nt, 0, ntmax, name, "nt within 0..ntmax");
    fuzz::require(nol == nol_before || (nol >= 0 && nol <= olcap), name, "nol within 0..olcap");
    if (done && listed) fuzz::rings_closed(ol, nol, name);
  }
};

struct Placement {
  double tx, ty, x0, y0, a, s;
  Placement(Input& in, bool hostile) {
    tx = in.real(-5.0, 30.0, hostile);
    ty = in.real(-5.0, 30.0, hostile);
    x0 = in.real(-5.0, 5.0, hostile);
    y0 = in.real(-5.0, 5.0, hostile);
    a = in.real(-360.0, 360.0, hostile);
    s = in.real(0.1, 3.0, hostile);
  }
};

int32_t larger(int32_t a, int32_t b) { return a > b ? a : b; }

void common_area(Input& in, bool hostile, bool exchanged) {
  Surf a(in, hostile, in.coin(), 40), b(in, hostile, in.coin(), 40);
  const int32_t nola = a.nol, nolb = b.nol;
  const int32_t workcap = in.room(4 * static_cast<int64_t>(larger(a.olcap, b.olcap)) + 64, hostile);
  Array<int32_t> work(2 * static_cast<int64_t>(workcap > 0 ? workcap : 0));
  Array<int8_t> marks(larger(larger(a.nmax, b.nmax), 1));
  Array<int32_t> copya(larger(a.olcap, 0)), copyb(larger(b.olcap, 0)), result(larger(b.olcap, 0));
  const double tol = in.pick<double>({0.001, 0.0001, 0.5, 0.0});
  int32_t unused = 0;
  int32_t rc = 0;
  fuzz::Watch watch;
  a.watch(watch);
  b.watch(watch);
  if (exchanged) {
    rc = QX_JJ_BR01(a.pt.data(), &a.r.ld, &a.r.ix, &a.r.iy, &a.r.iz, &a.n, &a.nmax, a.t.data(),
                    a.nb.data(), &a.nt, &a.ntmax, a.ol.data(), &a.nol, &a.olcap, b.pt.data(),
                    &b.r.ld, &b.r.ix, &b.r.iy, &b.r.iz, &b.n, &b.nmax, &unused, copya.data(),
                    b.t.data(), b.nb.data(), &b.nt, &b.ntmax, b.ol.data(), &b.nol, &b.olcap, &tol,
                    result.data(), work.data(), &workcap);
  } else {
    rc = QX_JJ_BR10(a.pt.data(), &a.r.ld, &a.r.ix, &a.r.iy, &a.r.iz, &a.n, &a.nmax, a.t.data(),
                    a.nb.data(), &a.nt, &a.ntmax, a.ol.data(), &a.nol, &a.olcap, b.pt.data(),
                    &b.r.ld, &b.r.ix, &b.r.iy, &b.r.iz, &b.n, &b.nmax, marks.data(), copya.data(),
                    copyb.data(), b.t.data(), b.nb.data(), &b.nt, &b.ntmax, b.ol.data(), &b.nol,
                    &b.olcap, &tol, result.data(), work.data(), &workcap);
  }
  const char* name = exchanged ? "QX_JJ_BR01" : "QX_JJ_BR10";
  watch.check(rc, name);
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= 0 && rc <= 9, name, "a documented status");
  // Rings promised for clean surfaces and placements.
  a.check(name, nola, rc == 0 && !hostile);
  b.check(name, nolb, rc == 0 && !hostile);
}

void insertion(Input& in, bool hostile, int32_t variant) {
  Surf base(in, hostile, in.coin(), 40), tpl(in, hostile, true, 16);
  const int32_t nol0 = base.nol;
  // The template outline's length is its array's: it has no capacity the
  // library could check against.
  if (tpl.nol > tpl.olcap) tpl.nol = tpl.olcap;
  const Placement p(in, hostile);
  const int32_t wcap = in.room(larger(base.nmax, 2 * larger(base.olcap, 0)) + 64, hostile);
  Array<int32_t> w(2 * static_cast<int64_t>(wcap > 0 ? wcap : 0));
  int32_t rc = 0;
  const char* name = variant == 2 ? "QX_IN_MTR2" : variant == 1 ? "QX_IN_MTR1" : "QX_IN_MTR3";
  fuzz::Watch watch;
  base.watch(watch);
  // The template's points are placed, its triangles renumbered; its
  // outline is read only (rewritten to base numbers by the band insertion).
  watch.outputs(tpl.pt, tpl.t, tpl.nb, tpl.nt);
  if (variant == 2)
    watch.outputs(tpl.ol);
  else
    watch.inputs(tpl.ol);
  const int32_t nt2 = tpl.nt;
  if (fuzz::tracing())
    std::fprintf(stderr, "%s wcap %d place %.17g %.17g %.17g %.17g %.17g %.17g\n", name, wcap,
                 p.tx, p.ty, p.x0, p.y0, p.a, p.s);
  base.trace("base before");
  tpl.trace("template before");
  if (variant == 2) {
    const double d = in.pick<double>({0.5, 1.0, 0.0, 0.01, -1.0});
    rc = QX_IN_MTR2(base.pt.data(), &base.r.ld, &base.r.ix, &base.r.iy, &base.r.iz, &base.n,
                    &base.nmax, base.t.data(), base.nb.data(), &base.nt, &base.ntmax, w.data(),
                    &wcap, base.ol.data(), &base.nol, &base.olcap, &d, tpl.pt.data(), &tpl.r.ld,
                    &tpl.r.ix, &tpl.r.iy, &tpl.r.iz, &tpl.n, tpl.t.data(), tpl.nb.data(), &tpl.nt,
                    &tpl.ntmax, tpl.ol.data(), &tpl.nol, &p.tx, &p.ty, &p.x0, &p.y0, &p.a, &p.s);
  } else {
    auto f = variant == 1 ? &QX_IN_MTR1 : &QX_IN_MTR3;
    rc = f(base.pt.data(), &base.r.ld, &base.r.ix, &base.r.iy, &base.r.iz, &base.n, &base.nmax,
           base.t.data(), base.nb.data(), &base.nt, &base.ntmax, w.data(), &wcap, base.ol.data(),
           &base.nol, &base.olcap, tpl.pt.data(), &tpl.r.ld, &tpl.r.ix, &tpl.r.iy, &tpl.r.iz,
           &tpl.n, tpl.t.data(), tpl.nb.data(), &tpl.nt, &tpl.ntmax, tpl.ol.data(), &tpl.nol, &p.tx,
           &p.ty, &p.x0, &p.y0, &p.a, &p.s);
  }
  if (fuzz::tracing()) std::fprintf(stderr, "%s -> %d\n", name, rc);
  base.trace("base after");
  tpl.trace("template after");
  watch.check(rc, name);
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= 0 && rc <= 6, name, "a documented status");
  base.check(name, nol0, rc == 0 && !hostile);
  // The template's triangle count is the caller's: never lost, whatever
  // the status (the seam points go into it first).
  fuzz::in_range(tpl.nt, nt2, tpl.ntmax, name, "nt2 kept within nt2..ntmax2");
}

void join(Input& in, bool hostile, bool band) {
  Surf base(in, hostile, in.coin(), 40), sec(in, hostile, in.coin(), 16);
  const int32_t nol0 = base.nol;
  const Placement p(in, hostile);
  const int32_t wcap = in.room(larger(base.nmax, 2 * larger(base.olcap, 0)) + 64, hostile);
  Array<int32_t> w(2 * static_cast<int64_t>(wcap > 0 ? wcap : 0));
  // The map is also the mark array and the outline's pair list.
  Array<int32_t> map(larger(larger(sec.n, base.nmax), 2 * larger(base.olcap, 0)) + 1);
  const double tol = in.pick<double>({0.5, 0.05, 0.001, 0.0});
  int32_t rc = 0;
  const char* name = band ? "QX_JN_MTR2" : "QX_JN_MTR3";
  fuzz::Watch watch;
  base.watch(watch);
  sec.watch(watch);
  const int32_t nol2 = sec.nol;
  if (fuzz::tracing())
    std::fprintf(stderr, "%s tol %.17g wcap %d place %.17g %.17g %.17g %.17g %.17g %.17g\n", name,
                 tol, wcap, p.tx, p.ty, p.x0, p.y0, p.a, p.s);
  base.trace("base before");
  sec.trace("second before");
  if (band) {
    const int32_t offcap = in.room(larger(sec.olcap, 0) + in.range(0, 50), hostile);
    const int32_t btcap = in.room(in.range(0, 400), hostile);
    Array<int32_t> off(offcap > 0 ? offcap : 0),
        bt(3 * static_cast<int64_t>(btcap > 0 ? btcap : 0));
    const double tol2 = in.pick<double>({1.0, 0.0001, 0.0});
    rc =
        QX_JN_MTR2(base.pt.data(), &base.r.ld, &base.r.ix, &base.r.iy, &base.r.iz, &base.n,
                   &base.nmax, base.t.data(), base.nb.data(), &base.nt, &base.ntmax, w.data(),
                   &wcap, base.ol.data(), &base.nol, &base.olcap, sec.pt.data(), &sec.r.ld,
                   &sec.r.ix, &sec.r.iy, &sec.r.iz, &sec.n, map.data(), sec.t.data(), sec.nb.data(),
                   &sec.nt, &sec.ntmax, sec.ol.data(), &sec.nol, &sec.olcap, off.data(), &offcap,
                   bt.data(), &btcap, &p.tx, &p.ty, &p.x0, &p.y0, &p.a, &p.s, &tol2, &tol);
  } else {
    rc = QX_JN_MTR3(base.pt.data(), &base.r.ld, &base.r.ix, &base.r.iy, &base.r.iz, &base.n,
                    &base.nmax, base.t.data(), base.nb.data(), &base.nt, &base.ntmax, w.data(),
                    &wcap, base.ol.data(), &base.nol, &base.olcap, sec.pt.data(), &sec.r.ld,
                    &sec.r.ix, &sec.r.iy, &sec.r.iz, &sec.n, map.data(), sec.t.data(),
                    sec.nb.data(), &sec.nt, &sec.ntmax, sec.ol.data(), &sec.nol, &sec.olcap, &p.tx,
                    &p.ty, &p.x0, &p.y0, &p.a, &p.s, &tol);
  }
  if (fuzz::tracing()) std::fprintf(stderr, "%s -> %d\n", name, rc);
  base.trace("base after");
  sec.trace("second after");
  watch.check(rc, name);
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= 0 && rc <= 6, name, "a documented status");
  base.check(name, nol0, rc == 0 && !hostile);
  // The second surface's counts, renumbered and noded, stay within theirs.
  fuzz::in_range(sec.nt, 0, sec.ntmax, name, "nt2 within 0..ntmax2");
  fuzz::require(sec.nol == nol2 || (sec.nol >= 0 && sec.nol <= sec.olcap), name,
                "nol2 within 0..olcap2");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const int32_t which = in.range(0, 6);
  const bool hostile = in.one_in(4);
  switch (which) {
    case 0:
      common_area(in, hostile, true);
      break;
    case 1:
      common_area(in, hostile, false);
      break;
    case 2:
    case 3:
    case 4:
      insertion(in, hostile, which - 1);
      break;
    case 5:
      join(in, hostile, false);
      break;
    default:
      join(in, hostile, true);
      break;
  }
  return 0;
}
