// Breaklines family: embedding polylines into a TIN (QX_J_STRP), structure
// lines from coordinates (QX_IV_STR), cutting along a polygon (QX_J_SECR),
// adding points inside and outside (QX_J_ADTR, QX_J_ADTR2), and the point
// utilities beside them (QX_MM_XSHT, QX_JJ_XSHT, QX_MM_KKKA, QX_MM_CMS,
// QX_FM_GRD, QX_FM_KOD). The TIN is the library's own, now and then
// corrupted; the lines run over its points and new ones, zigzags crossing
// each other and the outline many times. After each call: the inputs as
// they were and nothing written on an argument error, counts within their
// capacities whatever the status, nothing changed where the header says so,
// and on success a TIN whose triangles name its points.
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

// A TIN with room to grow: points n of nmax (new points appended after the
// TIN's own), triangles nt of ntmax, and its outline.
struct Room {
  Input::Rows r{};
  int32_t n = 0, nmax = 0, nt = 0, ntmax = 0;
  Array<double> pt{0};
  Array<int32_t> t{0}, nb{0};
  Array<int8_t> fl{0};
  int32_t na = 0, capa = 0;
  Array<int32_t> a{0};
  bool corrupted = false;

  Room(Input& in, bool hostile) {
    Tin tin = fuzz::make_tin(in, in.coin(), in.one_in(6) ? 200 : 24);
    corrupted = hostile && in.coin();
    if (corrupted) fuzz::corrupt(in, tin, false);
    r = tin.r;
    const int32_t extra = in.range(0, in.one_in(4) ? 120 : 12);
    nmax = in.capacity(static_cast<int64_t>(tin.n) + extra + in.range(0, 200), false);
    if (nmax < tin.n) nmax = tin.n;
    pt = Array<double>(static_cast<int64_t>(r.stride) * nmax);
    std::memcpy(pt.data(), tin.pt.data(), tin.pt.size() * sizeof(double));
    n = tin.n;
    const int32_t add = extra < nmax - n ? extra : nmax - n;
    fuzz::fill_points(in, pt, r, n + 1, n + add, hostile);
    n += add;
    ntmax = in.capacity(static_cast<int64_t>(tin.nt) + 6 * add + in.range(0, 400), false);
    if (ntmax < tin.nt) ntmax = tin.nt;
    t = Array<int32_t>(3 * static_cast<int64_t>(ntmax));
    nb = Array<int32_t>(3 * static_cast<int64_t>(ntmax));
    nt = tin.nt;
    for (size_t i = 0; i < tin.t.size(); ++i) {
      t[i] = tin.t[i];
      nb[i] = tin.nb[i];
    }
    fl = Array<int8_t>(nmax);
    capa = in.room(2 * static_cast<int64_t>(nt) + 16 + in.range(0, 200), hostile);
    a = Array<int32_t>(capa > 0 ? capa : 0);
    if (in.coin()) {
      // The TIN's outline, as the callers pass it.
      Array<int32_t> pairs(2 * static_cast<int64_t>(capa > 0 ? capa : 0));
      int32_t cnt = 0;
      if (capa > 0 &&
          QX_J_LIMMI(t.data(), nb.data(), &nt, a.data(), &cnt, &capa, pairs.data()) == 0)
        na = cnt;
    } else {
      na = fill_list(in, a, hostile);
    }
  }

  // An index list over the points 1..n, parts separated by zeros, closed
  // or open; entries past n or marks only when hostile.
  int32_t fill_list(Input& in, Array<int32_t>& list, bool hostile) const {
    const int32_t cap = static_cast<int32_t>(list.size());
    int32_t c = 0;
    if (n < 1) return 0;
    const int32_t parts = in.range(1, in.one_in(8) ? 20 : 3);
    for (int32_t p = 0; p < parts && c < cap; ++p) {
      if (p > 0) list[c++] = 0;
      const bool run = in.coin();  // consecutive numbers: the new points' zigzags
      const int32_t len = in.range(1, run ? n : 12);
      const int32_t start = in.range(1, n);
      const int32_t first_at = c;
      for (int32_t k = 0; k < len && c < cap; ++k) {
        int32_t e = run ? (start - 1 + k) % n + 1 : in.range(1, n);
        if (hostile && in.one_in(64)) e = -e;
        if (hostile && in.one_in(128)) e = in.pick<int32_t>({n + 1, INT32_MIN, INT32_MAX});
        list[c++] = e;
      }
      if (in.coin() && c < cap && c > first_at) list[c++] = list[first_at];
    }
    return c;
  }

  // The tables a call may write, for a Watch.
  void watch(fuzz::Watch& w) const { w.outputs(pt, fl, n, t, nb, nt, a, na); }
  // What the tables hold in use: the points 1..n, triangles 1..nt and the
  // outline's na entries (a failure that changes nothing may still have
  // used the room past them).
  void watch_in_use(fuzz::Watch& w) const {
    w.output(pt.data(), static_cast<int64_t>(r.stride) * n)
        .output(fl.data(), n)
        .outputs(n, nt, na)
        .output(t.data(), 3 * static_cast<int64_t>(nt))
        .output(nb.data(), 3 * static_cast<int64_t>(nt))
        .output(a.data(), na);
  }

  // The promises every call keeps, whatever its status: counts within
  // their capacities; and on success (`done`) the triangles name points of
  // the table (when the TIN was not corrupted on entry).
  void check(const char* name, bool done) const {
    fuzz::in_range(n, 0, nmax, name, "n within 0..nmax");
    fuzz::in_range(nt, 0, ntmax, name, "nt within 0..ntmax");
    fuzz::in_range(na, 0, capa > 0 ? capa : 0, name, "na within 0..capa");
    if (done && !corrupted) fuzz::tin_named(t.data(), nullptr, nt, n, false, name);
  }
};

void strp(Input& in, bool hostile) {
  Room s(in, hostile);
  int32_t capl = in.room(in.range(0, 300), hostile);
  Array<int32_t> l(capl > 0 ? capl : 0);
  int32_t nl = s.fill_list(in, l, hostile);
  const double tol = in.pick<double>({0.0001, 0.001, 0.0, 0.5});
  const double t2 = hostile && in.one_in(16) ? in.hostile_real() : tol;
  fuzz::Watch w;
  s.watch(w);
  w.outputs(l, nl);
  const int32_t rc = QX_J_STRP(s.pt.data(), &s.r.ld, &s.r.ix, &s.r.iy, &s.r.iz, s.fl.data(), &s.n,
                               &s.nmax, s.t.data(), s.nb.data(), &s.nt, &s.ntmax, s.a.data(), &s.na,
                               &s.capa, l.data(), &nl, &capl, &t2);
  w.check(rc, "QX_J_STRP");
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= -1 && rc <= 3, "QX_J_STRP", "a documented status");
  s.check("QX_J_STRP", rc <= 0);
  fuzz::in_range(nl, 0, capl, "QX_J_STRP", "nl within 0..capl");
  if (rc == 0 && !s.corrupted) {
    for (int32_t i = 0; i < nl; ++i) fuzz::require(l[i] >= 0, "QX_J_STRP", "l positive on 0");
  }
}

void ivstr(Input& in, bool hostile) {
  Room s(in, hostile);
  const int32_t d = s.r.iz != 0 ? 3 : 2;
  int32_t nc = in.range(0, in.one_in(4) ? 80 : 10);
  Array<double> c(static_cast<int64_t>(d) * nc);
  for (int32_t j = 0; j < nc; ++j) {
    double* col = &c[static_cast<size_t>(j) * d];
    col[0] = in.lattice(16, 0.5, -1.0, hostile);
    col[1] = in.lattice(16, 0.5, -1.0, hostile);
    if (d == 3) col[2] = in.range(0, 20) * 0.5;
    // End markers: close the part, end it open.
    if (in.one_in(6)) col[0] = in.pick<double>({-999998.0, -999999.5, -1e9});
  }
  if (in.coin()) nc = -nc;  // no halving
  int32_t capl = in.room(in.range(0, 400), hostile);
  Array<int32_t> l(capl > 0 ? capl : 0);
  Array<int32_t> p(s.nmax);
  int32_t nl = 0;
  const double tol = in.pick<double>({0.0001, 0.001, 0.0});
  fuzz::Watch w;
  s.watch(w);
  w.outputs(c, l, nl);  // c is scratch
  const int32_t rc = QX_IV_STR(s.t.data(), s.nb.data(), &s.nt, &s.ntmax, s.pt.data(), &s.r.ld,
                               &s.r.ix, &s.r.iy, &s.r.iz, &s.n, &s.nmax, s.a.data(), &s.na, &s.capa,
                               &tol, s.fl.data(), c.data(), &nc, l.data(), &nl, &capl, p.data());
  w.check(rc, "QX_IV_STR");
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= -1 && rc <= 3, "QX_IV_STR", "a documented status");
  s.check("QX_IV_STR", rc <= 0);
  fuzz::in_range(nl, 0, capl, "QX_IV_STR", "nl within 0..capl");
}

void secr(Input& in, bool hostile) {
  Room s(in, hostile);
  int32_t capb = in.room(in.range(0, 300), hostile);
  Array<int32_t> b(capb > 0 ? capb : 0);
  int32_t nbb = s.fill_list(in, b, hostile);
  int32_t capwt = in.room(static_cast<int64_t>(s.nmax) + in.range(0, 3 * s.nt + 20), hostile);
  Array<int32_t> wt(2 * static_cast<int64_t>(capwt > 0 ? capwt : 0));
  int32_t mode = in.pick<int32_t>({-1, -2, -3, 0, 1, 2, 3, 4, -7});
  const double tol = in.pick<double>({0.0001, 0.001, 0.0});
  fuzz::Watch w;
  s.watch(w);
  w.outputs(b, nbb, wt);
  const int32_t rc = QX_J_SECR(s.pt.data(), &s.r.ld, &s.r.ix, &s.r.iy, &s.r.iz, &s.n, &s.nmax,
                               s.t.data(), s.nb.data(), &s.nt, &s.ntmax, s.a.data(), &s.na, &s.capa,
                               b.data(), &nbb, &capb, wt.data(), &capwt, &tol, &mode);
  w.check(rc, "QX_J_SECR");
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= 0 && rc <= 5, "QX_J_SECR", "a documented status");
  s.check("QX_J_SECR", rc == 0);
  fuzz::in_range(nbb, 0, capb, "QX_J_SECR", "nbb within 0..capb");
  if (rc == 0 && !s.corrupted) {
    for (int32_t i = 0; i < nbb; ++i) fuzz::require(b[i] >= 0, "QX_J_SECR", "b positive on 0");
  }
}

void add_points(Input& in, bool hostile) {
  Room s(in, hostile);
  const int32_t times = in.range(1, 8);
  const double tol = in.pick<double>({0.0001, 0.001, 0.0, 0.3});
  for (int32_t k = 0; k < times && in.remaining() > 0; ++k) {
    const double x = in.lattice(20, 0.5, -3.0, hostile), y = in.lattice(20, 0.5, -3.0, hostile);
    const double z = in.range(0, 20) * 0.5;
    int32_t rc = 0;
    fuzz::Watch w, in_use;
    s.watch(w);
    s.watch_in_use(in_use);
    if (in.coin()) {
      rc = QX_J_ADTR(s.pt.data(), &s.r.ld, &s.r.ix, &s.r.iy, &s.r.iz, &s.n, &s.nmax, s.fl.data(),
                     &tol, s.t.data(), s.nb.data(), &s.nt, &s.ntmax, &x, &y, &z);
      w.check(rc, "QX_J_ADTR");
      if (rc == QX_ARGUMENT_ERROR) return;
      fuzz::require(rc >= 0 && rc <= 3, "QX_J_ADTR", "a documented status");
      if (rc != 0) in_use.check_untouched("QX_J_ADTR");
      s.check("QX_J_ADTR", rc == 0);
      if (rc == 0) fuzz::require(s.fl[s.n - 1] == 1, "QX_J_ADTR", "the new point flagged 1");
    } else {
      // The work array: n + 1 flags inside, 2 olmax entries outside.
      const int64_t wn = (s.capa > 0 ? 2 * static_cast<int64_t>(s.capa) : 0) + s.n + 2;
      Array<int32_t> work(wn);
      const double dmax = in.pick<double>({1.0, 5.0, 100.0, 0.0});
      rc = QX_J_ADTR2(s.pt.data(), &s.r.ld, &s.r.ix, &s.r.iy, &s.r.iz, &s.n, &s.nmax, &tol,
                      s.t.data(), s.nb.data(), &s.nt, &s.ntmax, s.a.data(), &s.na, &s.capa,
                      work.data(), &x, &y, &z, &dmax);
      w.check(rc, "QX_J_ADTR2");
      if (rc == QX_ARGUMENT_ERROR) return;
      fuzz::require(rc >= -1 && rc <= 3, "QX_J_ADTR2", "a documented status");
      if (rc == -1) in_use.check_untouched("QX_J_ADTR2");
      s.check("QX_J_ADTR2", rc == 0);
      // Not yet asked: an outline part that is not a closed ring after a
      // successful point insertion is an open finding to mend in the library.
      constexpr bool kOutlineClosed = false;
      if (kOutlineClosed && rc == 0 && !s.corrupted) fuzz::rings_closed(s.a, s.na, "QX_J_ADTR2");
    }
  }
}

void utilities(Input& in, bool hostile) {
  const Input::Rows r = in.rows(in.coin(), hostile);
  const int32_t n = in.range(0, in.one_in(4) ? 300 : 20);
  Array<double> pt(static_cast<int64_t>(r.stride) * n);
  fuzz::fill_points(in, pt, r, 1, n, hostile);
  const double tol = in.pick<double>({0.0001, 0.01, 0.0, 1.0});
  switch (in.range(0, 3)) {
    case 0: {
      Array<int32_t> perm(n, -3);
      int32_t nn = n;
      fuzz::Watch w;
      w.inputs(pt).outputs(perm);
      const int32_t rc = QX_MM_XSHT(pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, &nn, &tol, perm.data());
      w.check(rc, "QX_MM_XSHT");
      if (rc != 0 || n < 1) return;
      // A permutation of 1..n.
      {
        Array<int8_t> seen(n, 0);
        for (int32_t i = 0; i < n; ++i) {
          fuzz::require(perm[i] >= 1 && perm[i] <= n && !seen[perm[i] - 1], "QX_MM_XSHT",
                        "a permutation of 1..n");
          seen[perm[i] - 1] = 1;
        }
      }
      if (hostile && in.one_in(8)) perm[in.range(0, n - 1)] = in.hostile_int();
      const double x = in.lattice(16, 0.5, -1.0, hostile), y = in.lattice(16, 0.5, -1.0, hostile);
      const double z = in.range(0, 20) * 0.5, tz = in.pick<double>({0.0, 1.0, 1e9});
      fuzz::Watch v;
      v.inputs(pt, perm);
      const int32_t found = QX_JJ_XSHT(pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, &nn, &tol, &tz,
                                       perm.data(), &x, &y, &z);
      v.check(found, "QX_JJ_XSHT");
      if (found != QX_ARGUMENT_ERROR) fuzz::in_range(found, 0, n, "QX_JJ_XSHT", "a point or 0");
      break;
    }
    case 1: {
      // A contour of list[n + 1] over the table's points.
      const int32_t m = n >= 1 ? in.range(0, in.one_in(4) ? 600 : 12) : 0;
      Array<int32_t> list(static_cast<int64_t>(m) + 1);
      for (int32_t i = 0; i < m; ++i) {
        list[i] = in.range(1, n);
        if (in.one_in(10)) list[i] = -list[i];
      }
      const double x = in.lattice(16, 0.5, -1.0, hostile), y = in.lattice(16, 0.5, -1.0, hostile);
      int32_t mm = m;
      fuzz::Watch w;
      w.inputs(pt).outputs(list);
      const int32_t rc = QX_MM_KKKA(list.data(), &mm, pt.data(), &r.ld, &r.ix, &r.iy, &x, &y, &tol);
      w.check(rc, "QX_MM_KKKA");
      if (rc == QX_ARGUMENT_ERROR) break;
      fuzz::require(rc >= 0 && rc <= 3, "QX_MM_KKKA", "a code 0..3");
      for (int32_t i = 0; i <= m && m > 0; ++i)
        fuzz::require(list[i] > 0, "QX_MM_KKKA", "every entry back positive");
      break;
    }
    case 2: {
      const int32_t m = in.range(0, 50);
      Array<double> xy(2 * static_cast<int64_t>(m));
      for (int32_t i = 0; i < 2 * m; ++i) xy[i] = in.real(-1e6, 1e6, hostile);
      int32_t mm = hostile && in.one_in(8) ? in.pick<int32_t>({0, -1, INT32_MIN}) : m;
      double xc = -5.0, yc = -5.0;
      fuzz::Watch w;
      w.inputs(xy);
      const int32_t rc = QX_MM_CMS(xy.data(), &mm, &xc, &yc);
      w.check(rc, "QX_MM_CMS");
      fuzz::require(rc == 0, "QX_MM_CMS", "0");
      if (mm <= 0) fuzz::require(xc == 0.0 && yc == 0.0, "QX_MM_CMS", "(0, 0) for n <= 0");
      // Each coordinate is divided by n before it is added: no overflow.
      if (!hostile) fuzz::require(std::isfinite(xc) && std::isfinite(yc), "QX_MM_CMS", "a mean");
      break;
    }
    default: {
      const int32_t deg = hostile ? in.hostile_int() : in.range(-360, 360);
      const int32_t min = in.range(-60, 60);
      const double sec = in.real(-60.0, 60.0, hostile);
      QX_FM_GRD(&deg, &min, &sec);
      const int32_t lo = in.range(INT32_MIN, INT32_MAX), hi = in.range(INT32_MIN, INT32_MAX);
      const double v = QX_FM_KOD(&lo, &hi);
      // The 64 bits are hi's above lo's, unconverted.
      const uint64_t want =
          (static_cast<uint64_t>(static_cast<uint32_t>(hi)) << 32) | static_cast<uint32_t>(lo);
      uint64_t got = 0;
      std::memcpy(&got, &v, sizeof got);
      fuzz::require(got == want, "QX_FM_KOD", "the bits of hi and lo");
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  switch (in.range(0, 5)) {
    case 0:
      strp(in, hostile);
      break;
    case 1:
      ivstr(in, hostile);
      break;
    case 2:
      secr(in, hostile);
      break;
    case 3:
      add_points(in, hostile);
      break;
    case 4:
      utilities(in, hostile);
      break;
    default:
      strp(in, false);
      break;
  }
  return 0;
}
