// Side slopes family: slope bodies to limit levels (QX_JS_D03W) and against
// a terrain TIN (QX_JS_D02W, the TIN made by QX_JZ_TRI and now and then
// corrupted), with edge lines on a small lattice (repeated, collinear,
// closed and zigzag runs, arcs, transitions, corner flags of every kind);
// slope zones (QX_JS_F05W) between top and bottom edge lines on a small
// lattice or as offset pairs (straights, arcs up to near-full circles,
// transitions, no-value bulges, closed lines, repeated vertices) with
// corner flags, and the hachures of the zones they give (QX_JS_F9FS);
// hostile reals and counts, and every caller array of exactly the size the
// header gives. After each call of QX_JS_D03W: the edge line and the points
// already in the table as they were, nothing written on an argument error,
// counts within their capacities, closed polygons naming points of the
// table, new points and levels of numbers from input of numbers. After each
// call of QX_JS_F05W: nothing written on an argument error, counts within
// their capacities, zones naming points of the table, points of numbers from
// input of numbers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "fuzz_tin.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;

// An edge line of ne vertices: x, y, z, two slope angles, a bulge.
Array<double> edge_line(Input& in, int32_t ne, bool hostile, double ox, double oy) {
  Array<double> e(6 * static_cast<int64_t>(ne));
  const double step = in.pick<double>({10.0, 1.0, 0.01, 100.0});
  const int32_t shape = in.range(0, 3);
  for (int32_t c = 1; c <= ne; ++c) {
    double x = 0.0, y = 0.0;
    switch (shape) {
      case 0:  // a lattice walk
        x = in.lattice(6, step, ox, hostile);
        y = in.lattice(6, step, oy, hostile);
        break;
      case 1:  // a zigzag with sharp concave corners
        x = ox + step * c;
        y = oy + (c % 2 == 0 ? step * in.range(0, 4) : 0.0);
        break;
      case 2: {  // a polygon about the origin (either way round)
        const double a = (in.coin() ? 1.0 : -1.0) * 6.283185307179586 * c / std::max(ne, 1);
        x = ox + 5.0 * step * std::cos(a);
        y = oy + 5.0 * step * std::sin(a);
        break;
      }
      default:  // on a line
        x = ox + step * in.range(0, 20);
        y = oy;
        break;
    }
    fuzz::at(e, 6, 1, c) = x;
    fuzz::at(e, 6, 2, c) = y;
    fuzz::at(e, 6, 3, c) = in.range(0, 20) * 0.5;
    fuzz::at(e, 6, 4, c) = in.pick<double>({45.0, 30.0, 60.0, 0.0, 89.0, -20.0});
    fuzz::at(e, 6, 5, c) = in.pick<double>({45.0, 33.7, 0.0, 80.0});
    fuzz::at(e, 6, 6, c) =
        in.pick<double>({0.0, 0.0, 0.0, 1.0, -0.4, 0.2, 999999.0, -999999.0, 0.0005, 3.0});
    for (int32_t r = 3; r <= 6; ++r)
      if (hostile && in.one_in(64)) fuzz::at(e, 6, r, c) = in.hostile_real();
  }
  // Closed now and then: the last vertex repeats the first.
  if (ne >= 3 && in.one_in(3)) {
    fuzz::at(e, 6, 1, ne) = fuzz::at(e, 6, 1, 1);
    fuzz::at(e, 6, 2, ne) = fuzz::at(e, 6, 2, 1);
  }
  return e;
}

// The list, parts and codes of one pass keep what the header promises.
void check_pass(const Array<int32_t>& parts, int32_t np, int32_t pcap, const Array<int32_t>& list,
                int32_t nl, int32_t lcap, int32_t n, const char* what) {
  if (fuzz::tracing()) {
    std::fprintf(stderr, "np %d pcap %d nl %d lcap %d n %d\n", np, pcap, nl, lcap, n);
    for (int32_t k = 0; k < np; ++k)
      std::fprintf(stderr, " (%d %d)", parts[2 * k], parts[2 * k + 1]);
    std::fprintf(stderr, "\n");
    for (int32_t i = 0; i < nl; ++i) std::fprintf(stderr, " %d", list[i]);
    std::fprintf(stderr, "\n");
  }
  fuzz::require(np >= 0 && np <= pcap && nl >= 0 && (nl == 0 || nl < lcap), what);
  for (int32_t i = 0; i < nl; ++i) fuzz::require(list[i] >= 0 && list[i] <= n, what);
  for (int32_t k = 0; k < np; ++k) {
    const int32_t f = std::abs(parts[2 * k]), l = std::abs(parts[2 * k + 1]);
    fuzz::require(f >= 1 && f <= l && l <= nl, what);
    // Each ring of the polygon (rings split by 0) is closed.
    int32_t start = f;
    for (int32_t i = f; i <= l; ++i) {
      if (i < l && list[i] != 0) continue;
      fuzz::require(list[start - 1] == list[i - 1], what);
      start = i + 2;
      ++i;
    }
  }
}

void bodies_to_levels(Input& in, bool hostile) {
  const double ox = in.pick<double>({0.0, 500000.0}), oy = in.pick<double>({0.0, 5000000.0});
  const int32_t ne = in.range(0, 40);
  const Array<double> edge = edge_line(in, ne, hostile, ox, oy);
  int32_t hne = ne;
  if (hostile && in.one_in(16)) hne = in.pick<int32_t>({-1, INT32_MIN, 2001, INT32_MAX});
  Array<int8_t> flags(ne);
  for (int32_t k = 0; k < ne; ++k)
    flags[k] = static_cast<int8_t>(in.one_in(3) ? in.pick<int32_t>({1, 2, 3, -1, 127}) : 0);
  Array<double> values(std::max(ne, 500));
  Array<int32_t> vlist(static_cast<int64_t>(ne) + 1);
  int32_t nmax = in.room(in.pick<int64_t>({8 * ne + 16, 4, 40, 2000}), hostile);
  const auto sz = [](int32_t c) { return static_cast<int64_t>(std::max(c, 0)); };
  Array<double> pt(3 * sz(nmax));
  // Points already in the table, now and then the edge's own.
  int32_t n = nmax > 0 ? in.range(0, std::min(nmax, 20)) : 0;
  for (int32_t p = 1; p <= n; ++p) {
    fuzz::at(pt, 3, 1, p) = in.lattice(6, 10.0, ox, hostile);
    fuzz::at(pt, 3, 2, p) = in.lattice(6, 10.0, oy, hostile);
    fuzz::at(pt, 3, 3, p) = in.range(0, 20) * 0.5;
  }
  if (hostile && in.one_in(24)) n = in.pick<int32_t>({-1, nmax + 1, INT32_MIN});
  int32_t pcap1 = in.room(2 * ne + 8, hostile), lcap1 = in.room(60 * ne + 16, hostile);
  int32_t pcap2 = in.room(2 * ne + 8, hostile), lcap2 = in.room(60 * ne + 16, hostile);
  Array<int32_t> parts1(2 * sz(pcap1)), list1(sz(lcap1)), parts2(2 * sz(pcap2)), list2(sz(lcap2));
  Array<int8_t> codes1(sz(lcap1)), codes2(sz(lcap2));
  double lo = in.pick<double>({0.0, -5.0, 3.0, 50.0}), hi = in.pick<double>({20.0, -5.0, 8.0});
  if (hostile && in.one_in(16)) lo = in.hostile_real();
  if (hostile && in.one_in(16)) hi = in.hostile_real();
  int32_t nv = -1, np1 = -1, nl1 = -1, np2 = -1, nl2 = -1;
  const char* name = "QX_JS_D03W";
  const int32_t n0 = n;
  fuzz::Watch watch;
  watch.inputs(edge).input(pt.data(), 3 * static_cast<int64_t>(std::clamp(n0, 0, nmax)));
  watch.outputs(pt, n, flags, values, vlist, nv, parts1, np1, list1, nl1, codes1, parts2, np2,
                list2, nl2, codes2, lo, hi);
  const int32_t rc =
      QX_JS_D03W(pt.data(), &n, &nmax, edge.data(), &hne, flags.data(), values.data(), vlist.data(),
                 &nv, parts1.data(), &np1, &pcap1, list1.data(), &nl1, &lcap1, codes1.data(),
                 parts2.data(), &np2, &pcap2, list2.data(), &nl2, &lcap2, codes2.data(), &lo, &hi);
  if (fuzz::tracing()) {
    std::fprintf(stderr, "D03W rc %d ne %d lo %g hi %g\n", rc, hne, lo, hi);
    for (int32_t c = 1; c <= ne; ++c)
      std::fprintf(stderr, "  %.17g %.17g %.17g %g %g %g flag %d\n", edge[6 * (c - 1)],
                   edge[6 * (c - 1) + 1], edge[6 * (c - 1) + 2], edge[6 * (c - 1) + 3],
                   edge[6 * (c - 1) + 4], edge[6 * (c - 1) + 5], flags[c - 1]);
  }
  watch.check(rc, name);
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(n >= 0 && n <= nmax, "D03W: point count within nmax");
  fuzz::require(n >= n0, name, "the points already in the table kept");
  if (!hostile) {
    fuzz::finite_rows(pt.data(), 3, 1, 3, n, name, "points of numbers");
    fuzz::require(std::isfinite(lo) && std::isfinite(hi), name, "levels of numbers");
  }
  if (rc == 0 || rc == 1) {
    check_pass(parts1, np1, pcap1, list1, nl1, lcap1, n, "D03W: pass 1 outputs consistent");
    check_pass(parts2, np2, pcap2, list2, nl2, lcap2, n, "D03W: pass 2 outputs consistent");
  }
}

void bodies_to_terrain(Input& in, bool hostile) {
  fuzz::Tin tin = fuzz::make_tin(in, in.one_in(8) ? false : true, 60);
  if (hostile && in.one_in(4)) fuzz::corrupt(in, tin, false);
  // The edge about the terrain's first point.
  double ox = 0.0, oy = 0.0;
  if (tin.n >= 1) {
    ox = fuzz::px(tin.pt, tin.r, 1);
    oy = fuzz::py(tin.pt, tin.r, 1);
  }
  const int32_t ne = in.range(0, 24);
  const Array<double> edge = edge_line(in, ne, hostile, ox, oy);
  int32_t hne = ne;
  if (hostile && in.one_in(16)) hne = in.pick<int32_t>({-1, INT32_MIN, 2001});
  Array<int8_t> flags(ne);
  for (int32_t k = 0; k < ne; ++k)
    flags[k] = static_cast<int8_t>(in.one_in(3) ? in.pick<int32_t>({1, 2, 3, -1}) : 0);
  Array<double> values(std::max(ne, 500));
  Array<int32_t> vlist(static_cast<int64_t>(ne) + 1);
  int32_t nmax = in.room(in.pick<int64_t>({40 * ne + 64, 8, 400, 4000}), hostile);
  const auto sz = [](int32_t c) { return static_cast<int64_t>(std::max(c, 0)); };
  Array<double> pt(3 * sz(nmax));
  int32_t n = 0;
  if (hostile && in.one_in(24)) n = in.pick<int32_t>({-1, nmax + 1});
  int32_t pcap1 = in.room(2 * ne + 8, hostile), lcap1 = in.room(200 * ne + 16, hostile);
  int32_t pcap2 = in.room(2 * ne + 8, hostile), lcap2 = in.room(200 * ne + 16, hostile);
  int32_t dcap1 = in.room(100 * ne + 8, hostile), dcap2 = in.room(100 * ne + 8, hostile);
  Array<int32_t> parts1(2 * sz(pcap1)), list1(sz(lcap1)), parts2(2 * sz(pcap2)), list2(sz(lcap2));
  Array<int8_t> codes1(sz(lcap1)), codes2(sz(lcap2));
  Array<int32_t> day1(sz(dcap1)), day2(sz(dcap2));
  Input::Rows r = tin.r;
  int32_t np = tin.n, tnt = tin.nt;
  if (hostile && in.one_in(24)) r.iz = in.pick<int32_t>({-1, r.ld + 1});
  if (hostile && in.one_in(24)) np = in.pick<int32_t>({-1, tin.n - 1});
  if (hostile && in.one_in(24)) tnt = -1;
  int32_t nv = -1, np1 = -1, nl1 = -1, np2 = -1, nl2 = -1, nd1 = -1, nd2 = -1;
  if (fuzz::tracing()) {
    std::fprintf(stderr, "D02W ne %d np %d tnt %d rows %d %d %d %d\n", hne, np, tnt, r.ld, r.ix,
                 r.iy, r.iz);
    for (int32_t p = 1; p <= tin.n; ++p) {
      std::fprintf(stderr, "  point");
      for (int32_t k = 1; k <= tin.r.stride; ++k)
        std::fprintf(stderr, " %.17g", fuzz::at(tin.pt, tin.r.stride, k, p));
      std::fprintf(stderr, "\n");
    }
    for (int32_t j = 1; j <= tin.nt; ++j)
      std::fprintf(stderr, "  tri %d %d %d nb %d %d %d\n", tin.v(1, j), tin.v(2, j), tin.v(3, j),
                   tin.link(1, j), tin.link(2, j), tin.link(3, j));
    for (int32_t c = 1; c <= ne; ++c)
      std::fprintf(stderr, "  %.17g %.17g %.17g %g %g %g flag %d\n", edge[6 * (c - 1)],
                   edge[6 * (c - 1) + 1], edge[6 * (c - 1) + 2], edge[6 * (c - 1) + 3],
                   edge[6 * (c - 1) + 4], edge[6 * (c - 1) + 5], flags[c - 1]);
  }
  const int32_t rc =
      QX_JS_D02W(pt.data(), &n, &nmax, edge.data(), &hne, flags.data(), values.data(), vlist.data(),
                 &nv, parts1.data(), &np1, &pcap1, list1.data(), &nl1, &lcap1, codes1.data(),
                 day1.data(), &nd1, &dcap1, parts2.data(), &np2, &pcap2, list2.data(), &nl2, &lcap2,
                 codes2.data(), day2.data(), &nd2, &dcap2, tin.pt.data(), &r.ld, &r.ix, &r.iy,
                 &r.iz, &np, tin.t.data(), tin.nb.data(), &tnt);
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(n >= 0 && n <= nmax, "D02W: point count within nmax");
  if (rc == 0) {
    check_pass(parts1, np1, pcap1, list1, nl1, lcap1, n, "D02W: pass 1 outputs consistent");
    check_pass(parts2, np2, pcap2, list2, nl2, lcap2, n, "D02W: pass 2 outputs consistent");
    fuzz::require(nd1 >= 0 && nd1 <= dcap1 && nd2 >= 0 && nd2 <= dcap2,
                  "D02W: daylight counts within their capacities");
    for (int32_t i = 0; i < nd1; ++i) fuzz::require(day1[i] >= 0 && day1[i] <= n, "D02W: day1");
    for (int32_t i = 0; i < nd2; ++i) fuzz::require(day2[i] >= 0 && day2[i] <= n, "D02W: day2");
  }
}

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

// The hachures of one zone of the set F05W just built (its outputs passed
// as tarvik.h says, straight segments coded 1e6), in a mode, lengths and
// kinds picked by the fuzzer; now and then a hostile argument.
void hachures_of(Input& in, bool hostile, const Array<double>& pt0, int32_t n, const Array<int32_t>& zl,
                 const Array<int32_t>& zt, const Array<double>& zf, int32_t nz,
                 const Array<int32_t>& av, int32_t nav, const Array<double>& sb,
                 Array<int32_t>& bb, int32_t nbb) {
  if (nz < 1 || n < 1) return;
  int32_t room = in.pick<int32_t>({2000, 40, 5, 0});
  int32_t nmax = n + room, ld = 3, ix = 1, iy = 2;
  Array<double> pt(3 * static_cast<int64_t>(nmax));
  for (int64_t i = 0; i < 3 * static_cast<int64_t>(n); ++i) pt[i] = pt0[i];
  // The vertex list and its codes as tarvik.h says: straight segments 1e6
  // (now and then left 0), padded with zeros to the zone count so that the
  // fans' zone numbers reach their codes (now and then not).
  const int32_t nvert = in.coin() ? std::max(nav, nz) : nav;
  Array<int32_t> vlist(nvert);
  Array<double> codes(nvert);
  for (int32_t k = 0; k < nvert; ++k) {
    vlist[k] = k < nav ? av[k] : 0;
    codes[k] = k >= nav ? 0.0 : sb[k] == 0.0 && !in.one_in(4) ? 1e6 : sb[k];
  }
  Array<double> frames(4 * static_cast<int64_t>(nz));
  for (int64_t i = 0; i < 4 * static_cast<int64_t>(nz); ++i) frames[i] = zf[i];
  int32_t z = in.range(1, nz), nzz = nz;
  double step = in.pick<double>({3.0, 1.0, 0.5, 10.0, 0.01}), scale = in.pick<double>({1.0, 2.0, 0.5});
  int32_t mode = in.pick<int32_t>({0, 1, 2, 3, 4, -1, -2, -3, 20, -20, 7});
  double l1 = in.pick<double>({2.0, -50.0, 0.0, -150.0, 100.0});
  double l2 = in.pick<double>({1.0, -30.0, 0.0, -50.0});
  int32_t kind1 = in.pick<int32_t>({0, 1, 2, 3, 4, -1, -3}), kind2 = in.pick<int32_t>({0, 1, 2, 3, 4});
  int32_t endh = in.range(0, 2), endstrokes = in.range(0, 1);
  int32_t cap1 = in.pick<int32_t>({200, 3, 0, -200, -2}), cap2 = in.pick<int32_t>({200, 3, 0, -200});
  int32_t ntop = nav, nv = nvert;
  if (hostile && in.one_in(8)) z = in.pick<int32_t>({0, nz + 1, -1});
  if (hostile && in.one_in(8)) step = in.hostile_real();
  if (hostile && in.one_in(8)) l1 = in.hostile_real();
  if (hostile && in.one_in(8)) ix = in.pick<int32_t>({0, 4});
  if (hostile && in.one_in(8)) nzz = in.pick<int32_t>({0, -1});
  Array<double> s1(4 * static_cast<int64_t>(std::abs(cap1))), s2(4 * static_cast<int64_t>(std::abs(cap2)));
  int32_t n1 = -1, n2 = -1;
  // The zone set and the table's points come back bit for bit; the bottom
  // list (rotated when closed), the scratch columns and the lists are
  // written only when the arguments are taken.
  fuzz::Watch watch;
  watch.inputs(zl, zt, av, vlist, codes, frames).input(pt.data(), 3 * static_cast<int64_t>(n));
  watch.outputs(pt, bb, s1, n1, s2, n2);
  const int32_t r = QX_JS_F9FS(pt.data(), &ld, &ix, &iy, &n, &nmax, &step, &mode, &l1, &kind1,
                               &l2, &kind2, &endh, &scale, &endstrokes, zl.data(), zt.data(),
                               frames.data(), &z, &nzz, av.data(), &ntop, bb.data(), &nbb,
                               vlist.data(), &nv, codes.data(), s1.data(), &n1, &cap1, s2.data(),
                               &n2, &cap2);
  if (fuzz::tracing())
    std::fprintf(stderr, "F9FS rc %d z %d/%d mode %d step %g l1 %g l2 %g kinds %d %d caps %d %d -> %d %d\n",
                 r, z, nzz, mode, step, l1, l2, kind1, kind2, cap1, cap2, n1, n2);
  watch.check(r, "QX_JS_F9FS");
  if (r == QX_ARGUMENT_ERROR) return;
  fuzz::require(r == 0 || r == 4, "QX_JS_F9FS", "status 0 or 4");
  fuzz::require(n1 >= 0 && n1 <= std::abs(cap1) && n2 >= 0 && n2 <= std::abs(cap2), "QX_JS_F9FS",
                "stroke counts within their capacities");
  if (r == 4) fuzz::require(n1 == 0 && n2 == 0, "QX_JS_F9FS", "no strokes when the zone cannot be measured");
  // Strokes of numbers from a table of numbers.
  if (!hostile) {
    fuzz::finite(s1.data(), 4 * static_cast<int64_t>(n1), "QX_JS_F9FS", "list 1 of numbers");
    fuzz::finite(s2.data(), 4 * static_cast<int64_t>(n2), "QX_JS_F9FS", "list 2 of numbers");
  }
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
  fuzz::Watch watch;
  watch.outputs(a, b, av, nav, pt, n, ab, nab, sb, bb, nbb, zl, nzl, zt, nz, zf, w, wt, fl, dv, ndv);
  const int32_t r = QX_JS_F05W(a.data(), &na, b.data(), &nb, av.data(), &nav, pt.data(), &n,
                               &nmax, ab.data(), &nab, &cap, sb.data(), bb.data(), &nbb, &capb,
                               &tol, zl.data(), &nzl, &zcap, zt.data(), &nz, &ztcap, zf.data(),
                               w.data(), wt.data(), fl.data(), dv.data(), &ndv, &dcap);
  watch.check(r, "QX_JS_F05W");
  if (r == QX_ARGUMENT_ERROR) return;
  fuzz::require(r >= -1 && r <= 8, "F05W status");
  if (!hostile) fuzz::finite(pt.data(), 3 * static_cast<int64_t>(n), "QX_JS_F05W", "points of numbers");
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
  // The zones drawn one by one.
  for (int32_t k = 0, draws = in.range(0, 3); k < draws; ++k)
    hachures_of(in, hostile, pt, n, zl, zt, zf, nz, av, nav, sb, bb, nbb);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  switch (in.range(0, 2)) {
    case 0:
      bodies_to_levels(in, hostile);
      break;
    case 1:
      bodies_to_terrain(in, hostile);
      break;
    default:
      call_f05w(in, in.one_in(2) && hostile);
      break;
  }
  return 0;
}
