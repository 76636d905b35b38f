// Noding and rings family: polylines noded against themselves and each other
// (QX_JJ_SLJ, QX_JJ_CRLI, QX_JJ_SLI), ring orientation by nesting
// (QX_JJ_CRI), contour Booleans (QX_JJ_CR1X, QX_JJ_CR4X, QX_JJ_CR1S), simple
// loops of a self-crossing contour (QX_JJ_CR29), region splits (QX_JJ_CR5R,
// QX_JJ_CR5P), lines clipped by rings (QX_J_CLP3), loops and simple rings
// (QX_J_DLOO, QX_J_DLOO5), the boundary and structural-line preparation of
// the triangulation (QX_J_DLOO6, QX_J_STRL), the rectangle test
// (QX_MM_KA4), the crossings of a line with a polyline (QX_JM_LINP,
// QX_JM_LJNP), the segment clip by a rectangle (QX_J_CLP1) and degrees,
// minutes and seconds (QX_JM_GRMS). After each call: the inputs as they
// were, nothing written on an argument error, counts within their
// capacities, and for valid contours (closed clockwise rings on a lattice,
// sharing edges and corners) results of closed rings where the header
// promises rings.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;

// An index list of `parts` parts over points 1..n, separated by zeros: each
// part a run of point numbers, closed (first repeated) or open, with the
// zigzag shapes of the point table giving hundreds of crossings. Entries
// beyond n (or marks) only when `outside` allows them. Returns the count.
int32_t fill_list(Input& in, Array<int32_t>& list, int32_t n, bool hostile, bool outside) {
  const int32_t cap = static_cast<int32_t>(list.size());
  int32_t c = 0;
  if (n < 1) return 0;
  const int32_t parts = in.range(1, in.one_in(8) ? 60 : 3);
  for (int32_t p = 0; p < parts && c < cap; ++p) {
    if (p > 0) list[c++] = 0;
    const bool run = in.coin();  // consecutive numbers: the zigzags
    const int32_t len = in.range(1, run ? n : 12);
    const int32_t start = in.range(1, n);
    const int32_t first_at = c;
    for (int32_t k = 0; k < len && c < cap; ++k) {
      int32_t e = run ? (start - 1 + k) % n + 1 : in.range(1, n);
      if (hostile && in.one_in(64)) e = -e;  // a mark
      if (outside && hostile && in.one_in(64))
        e = in.pick<int32_t>({n + 1, -n - 1, INT32_MIN, INT32_MAX});
      list[c++] = e;
    }
    if (in.coin() && c < cap && c > first_at) list[c++] = list[first_at];
  }
  return c;
}

// A point table of `n` points with room for `nmax` (the noding appends).
struct Table {
  Input::Rows r;
  int32_t n, nmax;
  Array<double> pt;
  Table(Input& in, bool z, bool hostile, int32_t most)
      : r(in.rows(z, hostile)),
        n(in.range(0, most)),
        nmax(in.capacity(n + in.range(0, 600), hostile)),
        pt(0) {
    if (n > nmax) n = nmax > 0 ? nmax : 0;
    pt = Array<double>(static_cast<int64_t>(r.stride) * (nmax > 0 ? nmax : 0));
    fuzz::fill_points(in, pt, r, 1, n, hostile);
  }
};

void node_self(Input& in, bool hostile, bool rename) {
  Table tb(in, in.coin(), hostile, in.one_in(4) ? 160 : 16);
  const int32_t cap = in.room(in.range(0, 1000), hostile);
  Array<int32_t> list(cap);
  int32_t count = fill_list(in, list, tb.n, hostile, true);
  if (hostile && in.one_in(24)) count = in.pick<int32_t>({-1, cap + 1, INT32_MIN});
  int32_t n = tb.n;
  if (hostile && in.one_in(24)) n = in.pick<int32_t>({-1, tb.nmax + 1});
  const double tol = in.real(0.0, 0.01, hostile);
  const char* name = rename ? "QX_JJ_CRLI" : "QX_JJ_SLJ";
  fuzz::Watch watch;
  watch.outputs(tb.pt, n, list, count);
  const int32_t rc = rename ? QX_JJ_CRLI(tb.pt.data(), &tb.r.ld, &tb.r.ix, &tb.r.iy, &tb.r.iz, &n,
                                         &tb.nmax, list.data(), &count, &cap, &tol)
                            : QX_JJ_SLJ(tb.pt.data(), &tb.r.ld, &tb.r.ix, &tb.r.iy, &tb.r.iz, &n,
                                        &tb.nmax, list.data(), &count, &cap, &tol);
  watch.check(rc, name);
  if (rc >= 0) {
    fuzz::in_range(count, 0, cap, name, "count within 0..cap");
    fuzz::in_range(n, 0, tb.nmax, name, "n within 0..nmax");
  }
}

void node_two(Input& in, bool hostile) {
  Table tb(in, in.coin(), hostile, in.one_in(4) ? 160 : 16);
  const int32_t capa = in.room(in.range(0, 800), hostile);
  const int32_t capb = in.room(in.range(0, 800), hostile);
  Array<int32_t> a(capa), b(capb);
  int32_t na = fill_list(in, a, tb.n, hostile, true);
  int32_t nb = fill_list(in, b, tb.n, hostile, true);
  if (hostile && in.one_in(24)) na = in.pick<int32_t>({-1, capa + 1});
  if (hostile && in.one_in(24)) nb = in.pick<int32_t>({-1, capb + 1});
  int32_t n = tb.n;
  const double tol = in.real(0.0, 0.01, hostile);
  fuzz::Watch watch;
  watch.outputs(tb.pt, n, a, na, b, nb);
  const int32_t rc = QX_JJ_SLI(tb.pt.data(), &tb.r.ld, &tb.r.ix, &tb.r.iy, &tb.r.iz, &n, &tb.nmax,
                               a.data(), &na, &capa, b.data(), &nb, &capb, &tol);
  watch.check(rc, "QX_JJ_SLI");
  if (rc >= 0) {
    fuzz::require(na >= 0 && na <= capa && nb >= 0 && nb <= capb, "QX_JJ_SLI",
                  "counts within caps");
    fuzz::in_range(n, 0, tb.nmax, "QX_JJ_SLI", "n within 0..nmax");
  }
}

void clip_by_rings(Input& in, bool hostile) {
  Table tb(in, in.coin(), hostile, in.one_in(4) ? 160 : 16);
  Array<int32_t> a(in.range(0, 600)), b(in.range(0, 600));
  int32_t na = fill_list(in, a, tb.n, hostile, true);
  int32_t nb = fill_list(in, b, tb.n, hostile, true);
  if (hostile && in.one_in(24)) na = in.pick<int32_t>({-1, INT32_MIN});
  const int32_t cap1 = in.room(in.range(0, 1200), hostile);
  const int32_t cap2 = in.room(in.range(0, 1200), hostile);
  Array<int32_t> r1(cap1), r2(cap2);
  int32_t n = tb.n, nr1 = 0, nr2 = 0;
  fuzz::Watch watch;
  watch.inputs(a, b).outputs(tb.pt, n, r1, nr1, r2, nr2);
  const int32_t rc =
      QX_J_CLP3(tb.pt.data(), &tb.r.ld, &tb.r.ix, &tb.r.iy, &tb.r.iz, &n, &tb.nmax, a.data(), &na,
                b.data(), &nb, r1.data(), &nr1, &cap1, r2.data(), &nr2, &cap2);
  watch.check(rc, "QX_J_CLP3");
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= 0 && rc <= 4, "QX_J_CLP3: status 0..4");
  fuzz::require(n >= tb.n && n <= tb.nmax, "QX_J_CLP3: n grows within nmax");
  fuzz::require(nr1 >= 0 && nr1 <= cap1 && nr2 >= 0 && nr2 <= cap2,
                "QX_J_CLP3: counts within their capacities");
  if (rc != 0) return;
  for (int32_t i = 0; i < nr1; ++i)
    fuzz::require(r1[i] >= 0 && r1[i] <= n, "QX_J_CLP3: inside pieces name points");
  for (int32_t i = 0; i < nr2; ++i)
    fuzz::require(r2[i] >= 0 && r2[i] <= n, "QX_J_CLP3: outside pieces name points");
}

// The crossings of a line with the polyline of a table's points, straight
// (QX_JM_LINP, in its three modes) and with the bulges of another row as
// arcs (QX_JM_LJNP).
void line_crossings(Input& in, bool hostile) {
  Table tb(in, in.coin(), hostile, in.one_in(4) ? 300 : 20);
  int32_t np = tb.n;
  if (hostile && in.one_in(24)) np = in.pick<int32_t>({-1, 0, 1, INT32_MIN});
  double v[4];
  for (double& x : v) x = in.lattice(8, in.pick<double>({1.0, 0.5, 1e-6}), -2.0, hostile);
  const int32_t cap = in.room(in.range(0, 1100), hostile);
  int32_t count = -1;
  const double tol = in.real(0.0, 0.01, hostile);
  if (in.coin()) {
    const int32_t mode = in.pick<int32_t>({0, 1, 2, 3, -1});
    Array<double> r(3 * static_cast<int64_t>(cap));
    fuzz::Watch watch;
    watch.inputs(tb.pt).outputs(r, count);
    const int32_t rc = QX_JM_LINP(tb.pt.data(), &tb.r.ld, &tb.r.ix, &tb.r.iy, &tb.r.iz, &np, &v[0],
                                  &v[1], &v[2], &v[3], &mode, r.data(), &count, &cap, &tol);
    watch.check(rc, "QX_JM_LINP");
    if (rc == QX_ARGUMENT_ERROR) return;
    fuzz::require(rc >= 0 && rc <= 3, "QX_JM_LINP: status 0..3");
    fuzz::require(count >= 0 && count <= cap, "QX_JM_LINP: count within 0..capacity");
  } else {
    // Bulges from the z row, or from the x row when there is none.
    const int32_t ib = tb.r.iz > 0 ? tb.r.iz : tb.r.ix;
    Array<double> r(2 * static_cast<int64_t>(cap));
    fuzz::Watch watch;
    watch.inputs(tb.pt).outputs(r, count);
    const int32_t rc = QX_JM_LJNP(tb.pt.data(), &tb.r.ld, &tb.r.ix, &tb.r.iy, &ib, &np, &v[0],
                                  &v[1], &v[2], &v[3], r.data(), &count, &cap);
    watch.check(rc, "QX_JM_LJNP");
    if (rc == QX_ARGUMENT_ERROR) return;
    fuzz::require(rc >= 0 && rc <= 3, "QX_JM_LJNP: status 0..3");
    fuzz::require(count >= 0 && count <= cap, "QX_JM_LJNP: count within 0..capacity");
  }
}

// A segment split by a rectangle (QX_J_CLP1) and decimal degrees to
// degrees, minutes and seconds (QX_JM_GRMS).
void segment_and_degrees(Input& in, bool hostile) {
  double v[8];
  for (double& x : v) x = in.lattice(6, in.pick<double>({1.0, 0.5, 1e-6}), -1.0, hostile);
  int32_t f[3] = {-1, -1, -1};
  double w[12];
  const int32_t rc =
      QX_J_CLP1(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &f[0], &w[0], &w[1], &w[2],
                &w[3], &f[1], &w[4], &w[5], &w[6], &w[7], &f[2], &w[8], &w[9], &w[10], &w[11]);
  fuzz::require(rc == 0, "QX_J_CLP1: 0");
  for (const int32_t flag : f) fuzz::require(flag == 0 || flag == 1, "QX_J_CLP1: flags 0 or 1");
  const double a = in.real(-400.0, 400.0, true);
  int32_t d = 0, m = 0;
  double sec = 0.0;
  const int32_t code = QX_JM_GRMS(&a, &d, &m, &sec);
  fuzz::require(code == 0 || code == 1, "QX_JM_GRMS: 0 or 1");
  if (code == 0)
    fuzz::require(m >= -59 && m <= 59 && std::fabs(sec) < 60.0,
                  "QX_JM_GRMS: minutes and seconds below 60");
}

void orient_rings(Input& in, bool hostile) {
  Table tb(in, false, hostile, in.one_in(4) ? 200 : 20);
  Array<int32_t> list(in.range(0, 1200));
  // The rings' entries are point numbers of the table (the export has no
  // point count to check them against).
  const int32_t count = fill_list(in, list, tb.n, hostile, false);
  Array<int32_t> exact(count);
  for (int32_t i = 0; i < count; ++i) exact[i] = list[i] < 0 ? -list[i] : list[i];
  fuzz::Watch watch;
  watch.inputs(tb.pt).outputs(exact);
  const int32_t rc = QX_JJ_CRI(tb.pt.data(), &tb.r.ld, &tb.r.ix, &tb.r.iy, exact.data(), &count);
  watch.check(rc, "QX_JJ_CRI");
}

void loops(Input& in, bool hostile) {
  Array<int32_t> list(in.range(0, 300));
  int32_t count = fill_list(in, list, in.range(1, 30), hostile, true);
  if (hostile && in.one_in(16)) count = in.pick<int32_t>({-1, INT32_MIN});
  const int32_t before = count;
  QX_J_DLOO(list.data(), &count);
  fuzz::require(count <= before || before < 0, "QX_J_DLOO: a list only shrinks");
}

void simple_ring(Input& in, bool hostile) {
  Table tb(in, false, hostile, in.one_in(4) ? 200 : 20);
  const int32_t cap = in.room(in.range(0, 1200), hostile);
  Array<int32_t> list(cap);
  int32_t count = fill_list(in, list, tb.n, false, false);
  if (hostile && in.one_in(24)) count = in.pick<int32_t>({-1, cap + 1, INT32_MIN});
  const int32_t mode = in.pick<int32_t>({1, 2, 0, 3});
  fuzz::Watch watch;
  watch.inputs(tb.pt).outputs(list, count);
  const int32_t rc =
      QX_J_DLOO5(tb.pt.data(), &tb.r.ld, &tb.r.ix, &tb.r.iy, list.data(), &count, &cap, &mode);
  watch.check(rc, "QX_J_DLOO5");
  if (rc >= 0) fuzz::in_range(count, 0, cap, "QX_J_DLOO5", "count within 0..cap");
}

void prepare_boundary(Input& in, bool hostile) {
  Table tb(in, in.coin(), hostile, in.one_in(4) ? 200 : 20);
  const int32_t bndmax = in.room(in.range(0, 1200), hostile);
  Array<int32_t> bnd(bndmax);
  int32_t nbnd = fill_list(in, bnd, tb.n, hostile, true);
  if (hostile && in.one_in(24)) nbnd = in.pick<int32_t>({-1, bndmax + 1});
  int32_t n = tb.n;
  const int32_t mode = in.pick<int32_t>({1, 2, 0});
  fuzz::Watch watch;
  watch.outputs(tb.pt, n, bnd, nbnd);
  const int32_t rc = QX_J_DLOO6(tb.pt.data(), &tb.r.ld, &tb.r.ix, &tb.r.iy, &tb.r.iz, &n, &tb.nmax,
                                bnd.data(), &nbnd, &bndmax, &mode);
  watch.check(rc, "QX_J_DLOO6");
  if (rc >= 0) {
    fuzz::in_range(nbnd, 0, bndmax, "QX_J_DLOO6", "nbnd within 0..bndmax");
    fuzz::in_range(n, 0, tb.nmax, "QX_J_DLOO6", "n within 0..nmax");
  }
}

void structural_lines(Input& in, bool hostile) {
  Table tb(in, in.coin(), hostile, in.one_in(4) ? 200 : 20);
  Array<int8_t> fl(tb.nmax);
  for (size_t i = 0; i < fl.size(); ++i) fl[i] = in.one_in(8) ? int8_t{-1} : int8_t{0};
  const int32_t bmax = in.room(in.range(0, 600), hostile);
  const int32_t slmax = in.room(in.range(0, 1200), hostile);
  Array<int32_t> b(bmax), sl(slmax);
  int32_t nb = in.one_in(6) ? in.pick<int32_t>({0, -1}) : fill_list(in, b, tb.n, hostile, true);
  int32_t nsl = fill_list(in, sl, tb.n, hostile, true);
  if (hostile && in.one_in(24)) nsl = in.pick<int32_t>({-1, slmax + 1});
  int32_t n = tb.n;
  const double tol = in.real(0.0, 0.05, hostile);
  fuzz::Watch watch;
  watch.outputs(tb.pt, n, fl, b, nb, sl, nsl);
  const int32_t rc = QX_J_STRL(tb.pt.data(), &tb.r.ld, &tb.r.ix, &tb.r.iy, &tb.r.iz, &n, &tb.nmax,
                               fl.data(), &tol, b.data(), &nb, &bmax, sl.data(), &nsl, &slmax);
  watch.check(rc, "QX_J_STRL");
  if (rc >= 0) {
    fuzz::require(nsl >= 0 && nsl <= slmax, "QX_J_STRL: nsl within 0..slmax");
    fuzz::require(nb <= bmax, "QX_J_STRL: nb at most bmax");
    fuzz::require(n >= 0 && n <= tb.nmax, "QX_J_STRL: n within 0..nmax");
  }
}

using BooleanEntry = int32_t (*)(double*, const int32_t*, const int32_t*, const int32_t*, int32_t*,
                                 const int32_t*, int32_t*, int32_t*, const int32_t*, int32_t*,
                                 int32_t*, const int32_t*, int32_t*, int32_t*, const int32_t*,
                                 const double*, int32_t*, const int32_t*);

// A valid contour over a lattice of (k + 1)^2 points numbered row by row
// (point (i, j) is j (k + 1) + i + 1): a clockwise rectangle or right
// triangle between lattice lines, now and then with lattice points along
// its sides, and a counter-clockwise rectangular hole inside a large enough
// rectangle. Two such contours share corners, edges and sides often.
int32_t valid_contour(Input& in, Array<int32_t>& list, int32_t k) {
  const auto id = [k](int32_t i, int32_t j) { return j * (k + 1) + i + 1; };
  int32_t c = 0;
  const auto put = [&](int32_t v) {
    if (static_cast<size_t>(c) < list.size()) list[c++] = v;
  };
  // A side from (i0, j0) to (i1, j1) (one of them fixed), its inner lattice
  // points or not; the end is left to the next side.
  const bool dense = in.coin();
  const auto side = [&](int32_t i0, int32_t j0, int32_t i1, int32_t j1) {
    const int32_t steps = std::max(std::abs(i1 - i0), std::abs(j1 - j0));
    const int32_t di = (i1 > i0) - (i1 < i0), dj = (j1 > j0) - (j1 < j0);
    for (int32_t s = 0; s < steps; s += dense ? 1 : steps) put(id(i0 + s * di, j0 + s * dj));
  };
  int32_t i0 = in.range(0, k - 1), j0 = in.range(0, k - 1);
  int32_t i1 = in.range(i0 + 1, k), j1 = in.range(j0 + 1, k);
  if (in.one_in(4)) {
    // The triangle (i0, j0), (i0, j1), (i1, j0), clockwise; its hypotenuse
    // without inner points.
    put(id(i0, j0));
    put(id(i0, j1));
    put(id(i1, j0));
    put(id(i0, j0));
    return c;
  }
  side(i0, j0, i0, j1);  // up the left side
  side(i0, j1, i1, j1);  // right along the top
  side(i1, j1, i1, j0);  // down the right side
  side(i1, j0, i0, j0);  // left along the bottom
  put(id(i0, j0));
  if (i1 - i0 >= 3 && j1 - j0 >= 3 && in.coin()) {
    // A hole strictly inside, counter-clockwise.
    const int32_t hi0 = i0 + 1, hj0 = j0 + 1, hi1 = in.range(hi0 + 1, i1 - 1),
                  hj1 = in.range(hj0 + 1, j1 - 1);
    put(0);
    put(id(hi0, hj0));
    put(id(hi1, hj0));
    put(id(hi1, hj1));
    put(id(hi0, hj1));
    put(id(hi0, hj0));
  }
  return c;
}

// The contour Booleans on two lists of closed or open parts over the table,
// or on two valid contours over a lattice (the results then closed rings:
// the difference and the cleaned intersection always, the intersection but
// for the edges two regions share without common area).
void boolean(Input& in, bool hostile) {
  const int32_t which = in.range(0, 2);
  const BooleanEntry op = which == 0 ? QX_JJ_CR1X : which == 1 ? QX_JJ_CR4X : QX_JJ_CR1S;
  const char* name = which == 0 ? "QX_JJ_CR1X" : which == 1 ? "QX_JJ_CR4X" : "QX_JJ_CR1S";
  const bool valid = in.coin();
  Table tb(in, false, valid ? false : hostile, in.one_in(4) ? 160 : 16);
  const int32_t k = in.range(1, 6);
  if (valid) {
    // The lattice, with room for the crossings.
    tb.n = (k + 1) * (k + 1);
    tb.nmax = tb.n + 400;
    tb.r = Input::Rows{2, 1, 2, 0, 2, 1, 2, 0};
    tb.pt = Array<double>(2 * static_cast<int64_t>(tb.nmax));
    // Steps far above the tolerance: features of the tolerance's size
    // give no closed results.
    const double step = in.pick<double>({1.0, 10.0, 0.5, 25.0});
    const double ox = in.pick<double>({0.0, 500000.0}), oy = in.pick<double>({0.0, 5000000.0});
    for (int32_t j = 0; j <= k; ++j)
      for (int32_t i = 0; i <= k; ++i) {
        fuzz::at(tb.pt, 2, 1, j * (k + 1) + i + 1) = ox + step * i;
        fuzz::at(tb.pt, 2, 2, j * (k + 1) + i + 1) = oy + step * j;
      }
  }
  const int32_t capa = valid ? 200 : in.room(in.range(0, 800), hostile);
  const int32_t capb = valid ? 200 : in.room(in.range(0, 800), hostile);
  const int32_t capr = valid ? 800 : in.room(in.range(0, 1600), hostile);
  const int32_t paircap = valid ? 800 : in.room(in.range(0, 1600), hostile);
  Array<int32_t> a(capa), b(capb), r(capr), pairs(2 * static_cast<int64_t>(paircap));
  int32_t na = valid ? valid_contour(in, a, k) : fill_list(in, a, tb.n, hostile, true);
  int32_t nb = valid ? valid_contour(in, b, k) : fill_list(in, b, tb.n, hostile, true);
  if (!valid && hostile && in.one_in(24)) na = in.pick<int32_t>({-1, capa + 1});
  if (!valid && hostile && in.one_in(24)) nb = in.pick<int32_t>({-1, capb + 1});
  int32_t n = tb.n, nr = in.range(-1, 3);
  // A valid contour with the tolerance the header asks for closed results
  // (or, for the cleaned intersection, one as large as the figure or
  // refused).
  double tol = valid ? in.pick<double>({0.0001, 0.001, 0.01}) : in.real(0.0, 0.01, hostile);
  if (valid && which == 2 && in.one_in(4)) tol = in.pick<double>({10.0, 1000.0, -1.0, -0.0001});
  fuzz::Watch watch;
  watch.outputs(tb.pt, n, a, na, b, nb, r, nr);
  const int32_t rc =
      op(tb.pt.data(), &tb.r.ld, &tb.r.ix, &tb.r.iy, &n, &tb.nmax, a.data(), &na, &capa, b.data(),
         &nb, &capb, r.data(), &nr, &capr, &tol, pairs.data(), &paircap);
  watch.check(rc, name);
  if (rc == QX_ARGUMENT_ERROR) {
    fuzz::require(valid || hostile || which == 2, name, "refused only hostile arguments");
    return;
  }
  fuzz::require(rc >= 0 && rc <= 5, name, "a documented status");
  fuzz::require(na >= 0 && na <= capa && nb >= 0 && nb <= capb, name, "counts within caps");
  fuzz::in_range(nr, 0, capr, name, "nr within 0..capr");
  fuzz::in_range(n, 0, tb.nmax, name, "n within 0..nmax");
  if (rc != 0) return;
  fuzz::entries_within(r.data(), nr, n, name);
  // The cleaned intersection: closed rings whatever the contours.
  if (which == 2 || (valid && which == 1)) fuzz::rings_closed(r, nr, name);
}

// A contour turned into simple loops.
void simple_loops(Input& in, bool hostile) {
  Table tb(in, in.coin(), hostile, in.one_in(4) ? 160 : 16);
  const int32_t cap = in.room(in.range(0, 1000), hostile);
  const int32_t paircap = in.room(in.range(0, 1000), hostile);
  Array<int32_t> list(cap), pairs(2 * static_cast<int64_t>(paircap));
  int32_t count = fill_list(in, list, tb.n, hostile, true);
  if (hostile && in.one_in(24)) count = in.pick<int32_t>({-1, cap + 1, INT32_MIN});
  int32_t n = tb.n;
  const double tol = in.real(0.0, 0.01, hostile);
  fuzz::Watch watch;
  watch.outputs(tb.pt, n, list, count);
  const int32_t rc = QX_JJ_CR29(tb.pt.data(), &tb.r.ld, &tb.r.ix, &tb.r.iy, &tb.r.iz, &n, &tb.nmax,
                                list.data(), &count, &cap, pairs.data(), &paircap, &tol);
  watch.check(rc, "QX_JJ_CR29");
  if (rc >= 0) {
    fuzz::in_range(count, 0, cap, "QX_JJ_CR29", "count within 0..cap");
    fuzz::in_range(n, 0, tb.nmax, "QX_JJ_CR29", "n within 0..nmax");
  }
}

// A region split by cut lines, traced in one step or through a segment table.
void region_split(Input& in, bool hostile, bool with_segs) {
  Table tb(in, in.coin(), hostile, in.one_in(4) ? 160 : 16);
  const int32_t capc = in.room(in.range(0, 800), hostile);
  const int32_t capl = in.room(in.range(0, 400), hostile);
  const int32_t capr = in.room(in.range(0, 1600), hostile);
  const int32_t partcap = in.room(in.range(0, 200), hostile);
  const int32_t segcap = in.room(in.range(0, 1200), hostile);
  Array<int32_t> c(capc), l(capl), r(capr), parts(2 * static_cast<int64_t>(partcap)),
      segs(2 * static_cast<int64_t>(segcap));
  int32_t nc = fill_list(in, c, tb.n, hostile, true);
  int32_t nl = fill_list(in, l, tb.n, hostile, true);
  if (hostile && in.one_in(24)) nc = in.pick<int32_t>({-1, capc + 1});
  if (hostile && in.one_in(24)) nl = in.pick<int32_t>({-1, capl + 1});
  int32_t n = tb.n, nr = 0, nparts = 0;
  const double tol = in.real(0.0, 0.01, hostile);
  const char* name = with_segs ? "QX_JJ_CR5P" : "QX_JJ_CR5R";
  fuzz::Watch watch;
  watch.outputs(tb.pt, n, c, nc, l, nl, r, nr, parts, nparts);
  const int32_t rc =
      with_segs ? QX_JJ_CR5P(tb.pt.data(), &tb.r.ld, &tb.r.ix, &tb.r.iy, &tb.r.iz, &n, &tb.nmax,
                             c.data(), &nc, &capc, l.data(), &nl, &capl, &tol, r.data(), &nr, &capr,
                             parts.data(), &nparts, &partcap, segs.data(), &segcap)
                : QX_JJ_CR5R(tb.pt.data(), &tb.r.ld, &tb.r.ix, &tb.r.iy, &tb.r.iz, &n, &tb.nmax,
                             c.data(), &nc, &capc, l.data(), &nl, &capl, &tol, r.data(), &nr, &capr,
                             parts.data(), &nparts, &partcap);
  watch.check(rc, name);
  if (rc >= 0) {
    fuzz::require(nc >= 0 && nc <= capc && nl >= 0 && nl <= capl,
                  "QX_JJ_CR5R/CR5P: counts within caps");
    fuzz::require(nr >= 0 && nr <= capr, "QX_JJ_CR5R/CR5P: nr within 0..capr");
    fuzz::require(n >= 0 && n <= tb.nmax, "QX_JJ_CR5R/CR5P: n within 0..nmax");
  }
  if (rc == 0) fuzz::require(nparts >= 0 && nparts <= partcap, "QX_JJ_CR5R/CR5P: nparts");
}

void rectangle(Input& in) {
  double v[6];
  for (double& x : v) x = in.real(-10.0, 10.0, true);
  const int32_t rc = QX_MM_KA4(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  fuzz::require(rc == 0 || rc == 1, "QX_MM_KA4: 0 or 1");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  switch (in.range(0, 14)) {
    case 0:
      node_self(in, hostile, false);
      break;
    case 1:
      node_self(in, hostile, true);
      break;
    case 2:
      node_two(in, hostile);
      break;
    case 3:
      orient_rings(in, hostile);
      break;
    case 4:
      loops(in, hostile);
      break;
    case 5:
      simple_ring(in, hostile);
      break;
    case 6:
      prepare_boundary(in, hostile);
      break;
    case 7:
      structural_lines(in, hostile);
      break;
    case 8:
      boolean(in, hostile);
      break;
    case 9:
      simple_loops(in, hostile);
      break;
    case 10:
      region_split(in, hostile, in.coin());
      break;
    case 11:
      clip_by_rings(in, hostile);
      break;
    case 12:
      line_crossings(in, hostile);
      break;
    case 13:
      segment_and_degrees(in, hostile);
      break;
    default:
      rectangle(in);
      break;
  }
  return 0;
}
