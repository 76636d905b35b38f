// Ground profiles, draping and zoning family: the route profile (QX_NJ_PRF2),
// the draping of plan polylines (QX_JV_PRFM), the profile along three-point
// elements (QX_JV_PRFC) and the zoning of design outlines (QX_JV_PRZM, and
// QX_JV_PRZZ through a bucket index of the points, now and then corrupted) on
// the library's own TINs, now and then corrupted, with routes of straights,
// arcs and clothoids, element lists, rings of table points and lines and
// outlines with their part markers; counts, capacities and reals now and
// then hostile. Arrays the library cannot measure (the work
// tables, the point table of the profile) have the sizes the header asks for.
#include <cmath>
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

// The bucket index of the table's points 1..n that QX_JI_NDX makes, its
// cells cut to exactly nx * ny entries, now and then corrupted: entries
// past n or negative, chains that loop, a record with other cell sizes,
// counts or extent (the cell table then sized to the counts it gives, as
// the header asks).
struct BucketIndex {
  Array<int32_t> cells{0}, links{0};
  Array<double> g{12};
};

// The cells the record counts, as the library reads them (rounded, 0 below
// 1 or not a number, at most INT32_MAX each).
int64_t cell_count(const Array<double>& g) {
  auto count = [](double v) -> int64_t {
    const double r = std::trunc(v + 0.5);
    if (!(r >= 1.0)) return 0;
    return r >= 2147483647.0 ? INT32_MAX : static_cast<int64_t>(r);
  };
  return count(g[6]) * count(g[7]);
}

BucketIndex make_index(Input& in, Tin& tin, Array<double>& pt, int32_t n, bool hostile) {
  BucketIndex b;
  const int32_t ncell = in.range(1, 64);
  Array<int32_t> cells(ncell);
  b.links = Array<int32_t>(n > 0 ? n : 0);
  Array<int8_t> fl(n > 0 ? n : 0);
  QX_JI_NDX(pt.data(), &tin.r.ld, &tin.r.ix, &tin.r.iy, &tin.r.iz, &n, fl.data(), cells.data(),
            &ncell, b.links.data(), b.g.data());
  if (hostile && in.one_in(4)) {
    const int32_t slot = in.range(0, 7);
    const double was = b.g[slot];
    b.g[slot] = in.coin() ? in.hostile_real() : was * in.pick<double>({0.5, 2.0, -1.0, 3.0});
    // A cell table the counts would make too large to hold here: the
    // record keeps its counts (a count past the integers is refused).
    const int64_t want = cell_count(b.g);
    if (want > 65536 && want <= INT32_MAX) b.g[slot] = was;
  }
  int64_t nc = cell_count(b.g);
  if (nc > INT32_MAX) nc = 0;
  b.cells = Array<int32_t>(nc);
  for (int64_t k = 0; k < nc; ++k) b.cells[k] = k < ncell ? cells[k] : in.range(0, n > 0 ? n : 0);
  if (hostile && nc > 0 && in.one_in(3))
    b.cells[in.range(0, static_cast<int32_t>(nc - 1))] =
        in.coin() ? in.hostile_int() : in.range(0, n > 0 ? n : 0);
  if (hostile && n > 0 && in.one_in(3)) {
    const int32_t k = in.range(0, n - 1);
    // A chain that loops back, or an entry that names no point.
    b.links[k] = in.coin() ? in.range(1, n) : in.hostile_int();
  }
  return b;
}

// With FUZZ_TRACE set: the arguments of a zoning call, for replaying a
// finding (the index only for QX_JV_PRZZ).
void trace_zone(const char* name, Tin& tin, Array<double>& pt, int32_t n, int32_t nmax, int32_t nt,
                Array<int32_t>& ring, int32_t nring, Array<double>& outline, int32_t nout,
                BucketIndex& index) {
  const Input::Rows& r = tin.r;
  std::fprintf(stderr, "%s: ld %d ix %d iy %d iz %d n %d nmax %d nt %d nring %d nout %d%s\n", name,
               r.ld, r.ix, r.iy, r.iz, n, nmax, nt, nring, nout, tin.corrupted ? " (corrupted)" : "");
  for (int32_t p = 1; p <= tin.n; ++p)
    std::fprintf(stderr, "  P%d %.17g %.17g %.17g\n", p, fuzz::px(pt, r, p), fuzz::py(pt, r, p),
                 r.z_row != 0 ? fuzz::at(pt, r.stride, r.z_row, p) : 0.0);
  for (int32_t j = 1; j <= tin.nt; ++j)
    std::fprintf(stderr, "  T%d %d %d %d  NB %d %d %d\n", j, fuzz::at(tin.t, 3, 1, j),
                 fuzz::at(tin.t, 3, 2, j), fuzz::at(tin.t, 3, 3, j), fuzz::at(tin.nb, 3, 1, j),
                 fuzz::at(tin.nb, 3, 2, j), fuzz::at(tin.nb, 3, 3, j));
  std::fprintf(stderr, "  rings:");
  for (int32_t k = 0; k < nring; ++k) std::fprintf(stderr, " %d", ring[k]);
  std::fprintf(stderr, "\n");
  for (int32_t j = 1; j <= nout; ++j)
    std::fprintf(stderr, "  O%d %.17g %.17g %.17g\n", j, fuzz::at(outline, 3, 1, j),
                 fuzz::at(outline, 3, 2, j), fuzz::at(outline, 3, 3, j));
  if (index.g.size() == 12 && index.cells.size() + index.links.size() > 0) {
    std::fprintf(stderr, "  grid:");
    for (int k = 0; k < 12; ++k) std::fprintf(stderr, " %.17g", index.g[k]);
    std::fprintf(stderr, "\n  cells:");
    for (size_t k = 0; k < index.cells.size(); ++k) std::fprintf(stderr, " %d", index.cells[k]);
    std::fprintf(stderr, "\n  links:");
    for (size_t k = 0; k < index.links.size(); ++k) std::fprintf(stderr, " %d", index.links[k]);
    std::fprintf(stderr, "\n");
  }
}

// The zoning of an outline against the TIN, by the edge table (QX_JV_PRZM)
// or through a bucket index of the points (QX_JV_PRZZ).
void zone(Input& in, bool hostile, bool indexed) {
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
  Array<int32_t> edges(indexed ? 0 : 2 * static_cast<int64_t>(cape > 0 ? cape : 0));
  BucketIndex index;
  if (indexed) index = make_index(in, tin, pt, n, hostile);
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
  // The links have one entry per point: a larger n would be read past them.
  if (hostile && in.one_in(16)) n = in.hostile_int();
  if (indexed && n > tin.n) n = tin.n;
  int32_t nset[3] = {-1, -1, -1};
  const int32_t n0 = n;
  const char* name = indexed ? "QX_JV_PRZZ" : "QX_JV_PRZM";
  if (fuzz::tracing()) trace_zone(name, tin, pt, n, nmax, nt, ring, nring, outline, nout, index);
  const int32_t rc =
      indexed
          ? QX_JV_PRZZ(tin.t.data(), tin.nb.data(), &nt, pt.data(), &tin.r.ld, &tin.r.ix,
                       &tin.r.iy, &tin.r.iz, &n, &nmax, ring.data(), &nring, outline.data(), &nout,
                       index.cells.data(), index.links.data(), index.g.data(), sets[0].data(),
                       &nset[0], &cap[0], sets[1].data(), &nset[1], &cap[1], sets[2].data(),
                       &nset[2], &cap[2])
          : QX_JV_PRZM(tin.t.data(), tin.nb.data(), &nt, pt.data(), &tin.r.ld, &tin.r.ix,
                       &tin.r.iy, &tin.r.iz, &n, &nmax, ring.data(), &nring, outline.data(), &nout,
                       edges.data(), &cape, sets[0].data(), &nset[0], &cap[0], sets[1].data(),
                       &nset[1], &cap[1], sets[2].data(), &nset[2], &cap[2]);
  if (rc != QX_ARGUMENT_ERROR) {
    fuzz::require(n >= n0 && n <= nmax, name, "points within nmax");
    for (int k = 0; k < 3; ++k)
      fuzz::require(nset[k] == -1 || (nset[k] >= 0 && nset[k] <= cap[k]), name, "rows within cap");
  } else {
    fuzz::require(n == n0 && nset[0] == -1 && nset[1] == -1 && nset[2] == -1, name,
                  "a refused call writes nothing");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const int32_t which = in.range(0, 4);
  const bool hostile = in.one_in(3);
  switch (which) {
    case 0: profile(in, hostile); break;
    case 1: drape(in, hostile); break;
    case 2: element_profile(in, hostile); break;
    case 3: zone(in, hostile, false); break;
    default: zone(in, hostile, true); break;
  }
  return 0;
}
