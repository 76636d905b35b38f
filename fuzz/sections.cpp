// Geological sections family (QX_IG_*): the simple section (QX_IG_H3S) over
// boreholes with random layer codes and elevations, its gathering steps
// (QX_IG_H8, QX_IG_H9) and borehole points from layer logs (QX_IG_H1), with
// tight capacities, hostile reals and counts, and every caller array of
// exactly the size the header gives.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz_input.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;

int64_t sz(int32_t c) { return std::max<int64_t>(c, 0); }

// Borehole input: points, attributes and the borehole table.
struct Holes {
  int32_t n = 0, nb = 0;
  Array<double> pts{0};
  Array<int32_t> attr{0}, tab{0};
};

Holes holes(Input& in, bool hostile) {
  Holes h;
  h.nb = in.range(0, 8);
  std::vector<int32_t> sizes(static_cast<size_t>(h.nb));
  for (int32_t& s : sizes) {
    s = in.pick<int32_t>({1, 2, 3, 5, 8, 12, 30});
    h.n += s;
  }
  h.pts = Array<double>(3 * sz(h.n));
  h.attr = Array<int32_t>(5 * sz(h.n));
  h.tab = Array<int32_t>(3 * sz(h.nb));
  const double ox = in.pick<double>({0.0, 500000.0}), oy = in.pick<double>({0.0, 5000000.0});
  const bool ordered = in.coin();  // elevations falling down each borehole
  const int32_t codes = in.pick<int32_t>({2, 4, 9});
  int32_t p = 0;
  for (int32_t k = 1; k <= h.nb; ++k) {
    fuzz::at(h.tab, 3, 1, k) = in.range(1, 10);
    fuzz::at(h.tab, 3, 2, k) = p + 1;
    fuzz::at(h.tab, 3, 3, k) = p + sizes[static_cast<size_t>(k - 1)];
    const double x = in.lattice(6, in.pick<double>({10.0, 0.5, 100.0}), ox, hostile);
    const double y = in.lattice(6, 10.0, oy, hostile);
    double z = in.lattice(10, 1.0, 100.0, hostile);
    int32_t above = 0;
    for (int32_t i = 0; i < sizes[static_cast<size_t>(k - 1)]; ++i) {
      ++p;
      fuzz::at(h.pts, 3, 1, p) = x;
      fuzz::at(h.pts, 3, 2, p) = y;
      fuzz::at(h.pts, 3, 3, p) = z;
      z = ordered ? z - in.range(0, 3) : in.lattice(10, 1.0, 90.0, hostile);
      if (hostile && in.one_in(40)) z = -999999.0;
      const int32_t below = in.range(0, codes);
      int32_t f3 = above * 1000 + below;
      if (hostile && in.one_in(40)) f3 = in.hostile_int();
      above = in.coin() ? below : in.range(0, codes);
      for (int32_t f = 1; f <= 5; ++f) fuzz::at(h.attr, 5, f, p) = f == 3 ? f3 : in.range(-2, 9);
    }
  }
  // Rows the export must refuse.
  if (hostile && h.nb > 0 && in.one_in(16)) {
    const int32_t k = in.range(1, h.nb);
    fuzz::at(h.tab, 3, in.range(2, 3), k) = in.pick<int32_t>({0, -1, INT32_MIN});
  }
  return h;
}

// A section built by the simple build, for the gathering steps.
struct Built {
  int32_t pcap = 0, bcap = 0, ecap = 0;
  Array<int32_t> attr{0}, stab{0}, edges{0}, codes{0};
  Array<double> pts{0}, tops{0};
  int32_t npoints = -1, total = -1, nsb = -1, ecount = -1;
};

void simple(Input& in, bool hostile, const Holes& h, Built& s) {
  int32_t k = in.range(0, 10);
  Array<int32_t> ids(sz(k));
  for (int32_t j = 0; j < k; ++j) {
    ids[static_cast<size_t>(j)] = in.range(-10, 10);
    if (hostile && in.one_in(24)) ids[static_cast<size_t>(j)] = in.hostile_int();
  }
  int32_t nb = h.nb;
  if (hostile && in.one_in(24)) nb = in.pick<int32_t>({-1, INT32_MIN});
  const int32_t kk = hostile && in.one_in(24) ? -1 : k;
  const int64_t need = 2 * static_cast<int64_t>(h.n) + 8;
  s.pcap = in.room(in.coin() ? need : 4 * need, hostile);
  s.bcap = in.room(k + 1, hostile);
  s.ecap = in.room(in.coin() ? need : 6 * need, hostile);
  s.attr = Array<int32_t>(5 * sz(s.pcap));
  s.pts = Array<double>(2 * sz(s.pcap));
  s.codes = Array<int32_t>(sz(s.pcap));
  s.stab = Array<int32_t>(3 * sz(s.bcap));
  s.tops = Array<double>(2 * sz(s.bcap));
  s.edges = Array<int32_t>(2 * sz(s.ecap));
  int32_t mode = in.pick<int32_t>({2, 2, 1, 0});
  const int32_t rc = QX_IG_H3S(h.attr.data(), h.pts.data(), h.tab.data(), &nb, ids.data(), &kk,
                               s.attr.data(), s.pts.data(), &s.npoints, &s.total, &s.pcap,
                               s.stab.data(), &s.nsb, &s.bcap, s.edges.data(), &s.ecount, &s.ecap,
                               &mode, s.tops.data(), s.codes.data());
  if (rc == 0 || rc == 4) {
    fuzz::require(s.npoints >= 0 && s.npoints <= s.total && s.total <= s.pcap,
                  "H3S: point counts within pcap");
    fuzz::require(s.nsb >= 0 && s.nsb <= s.bcap, "H3S: boreholes within bcap");
    fuzz::require(s.ecount >= 0 && s.ecount <= s.ecap, "H3S: edges within ecap");
    for (int32_t e = 1; e <= s.ecount; ++e)
      for (int32_t r = 1; r <= 2; ++r) {
        const int32_t v = fuzz::at(s.edges, 2, r, e);
        fuzz::require(v >= 1 && v <= s.total, "H3S: edges name points of the section");
      }
  } else {
    s.nsb = 0;
    s.total = 0;
  }
}

void gather(Input& in, bool hostile, Built& s) {
  int32_t nb = s.nsb;
  if (hostile && in.one_in(8)) nb = in.hostile_int();
  if (nb > s.nsb) nb = s.nsb;  // rows past the table cannot be checked
  Array<double> tops(2 * sz(nb));
  QX_IG_H8(s.pts.data(), s.stab.data(), &nb, tops.data());
  int32_t total = s.total;
  if (hostile && in.one_in(8)) total = in.range(-2, s.total);
  Array<int32_t> codes(sz(total));
  int32_t written = -1;
  const int32_t rc = QX_IG_H9(s.attr.data(), &total, s.stab.data(), &nb, codes.data(), &written);
  if (rc == 0) fuzz::require(written == total, "H9: writes total codes");
}

void logs(Input& in, bool hostile) {
  const int32_t n = in.range(0, 40);
  const int32_t m = in.range(0, 8);
  // Room for a top row per borehole (a borehole at most per row).
  Array<int32_t> rows(3 * (2 * sz(n)));
  Array<double> thick(2 * sz(n));
  int32_t id = in.range(1, 6), runs = 0;
  for (int32_t r = 1; r <= n; ++r) {
    const int32_t prev = id;
    if (r == 1 || in.one_in(4)) id = in.range(1, 6);
    if (r == 1 || id != prev) ++runs;  // consecutive rows of one id are one borehole
    fuzz::at(rows, 3, 1, r) = id;
    fuzz::at(rows, 3, 2, r) = in.range(0, 5);
    fuzz::at(rows, 3, 3, r) = hostile && in.one_in(32) ? in.hostile_int() : in.range(0, 12);
    thick[static_cast<size_t>(r - 1)] = hostile && in.one_in(32) ? in.hostile_real() : in.range(0, 4);
  }
  Array<int32_t> ids(sz(m));
  Array<double> tops(3 * sz(m));
  for (int32_t j = 0; j < m; ++j) {
    ids[static_cast<size_t>(j)] = in.range(0, 7);
    for (int32_t f = 0; f < 3; ++f) tops[static_cast<size_t>(3 * j + f)] = in.lattice(5, 10.0, 0.0, hostile);
  }
  int32_t nn = n, mm = m;
  if (hostile && in.one_in(24)) nn = in.pick<int32_t>({-1, INT32_MIN, INT32_MAX});
  if (hostile && in.one_in(24)) mm = -1;
  int32_t cap = in.room(2 * n + 2, hostile), bcap = in.room(runs + 1, hostile);
  int32_t scap = in.room(13, hostile);
  Array<int32_t> attr(5 * sz(cap)), btab(3 * sz(bcap)), stats(2 * sz(scap));
  Array<double> bpts(3 * sz(cap));
  int32_t count = -1, nb = -1, greatest = -1;
  const int32_t rc = QX_IG_H1(rows.data(), thick.data(), &nn, ids.data(), tops.data(), &mm,
                              attr.data(), bpts.data(), &count, &cap, btab.data(), &nb, &bcap,
                              stats.data(), &greatest, &scap);
  if (rc == 0) {
    fuzz::require(count >= 0 && count <= cap, "H1: points within cap");
    fuzz::require(nb >= 0 && nb <= bcap, "H1: boreholes within bcap");
    fuzz::require(greatest >= 0 && greatest <= scap, "H1: codes within scap");
    fuzz::require(nn == n + runs, "H1: one top row per borehole");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  switch (in.range(0, 2)) {
    case 0: {
      const Holes h = holes(in, hostile);
      Built s;
      simple(in, hostile, h, s);
      gather(in, hostile, s);
      break;
    }
    default:
      logs(in, hostile);
      break;
  }
  return 0;
}
