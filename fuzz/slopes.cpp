// Side slopes family: slope bodies to limit levels (QX_JS_D03W) and against
// a terrain TIN (QX_JS_D02W, the TIN made by QX_JZ_TRI and now and then
// corrupted), with edge lines on a small lattice (repeated, collinear,
// closed and zigzag runs, arcs, transitions, corner flags of every kind),
// hostile reals and counts, and every caller array of exactly the size the
// header gives. After each call of QX_JS_D03W: the edge line and the points
// already in the table as they were, nothing written on an argument error,
// counts within their capacities, closed polygons naming points of the
// table, new points and levels of numbers from input of numbers.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  switch (in.range(0, 1)) {
    case 0:
      bodies_to_levels(in, hostile);
      break;
    default:
      bodies_to_terrain(in, hostile);
      break;
  }
  return 0;
}
