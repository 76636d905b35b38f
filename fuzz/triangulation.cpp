// Triangulation family: point sets to TINs (QX_JZ_TRI in its three boundary
// modes, QX_J_TRP2 inside a polygon, QX_J_TRP on the active points,
// QX_JZ_STRI with structural lines), duplicates (QX_II_DENT), removal of
// flagged points (QX_J_CLNT), the bucket index (QX_JI_NDX), face and segment
// soups to tables and triangle tables to edges (QX_IX_D3TR, QX_IX_D2TR,
// QX_IX_TRD2), polyline thinning (QX_JJ_GEN0), station bands (QX_NN_XYW),
// and on a TIN trimming long edges (QX_JZ_TRIG), the nearest border triangle
// (QX_JZ_NTR) and forcing an edge by swaps (QX_JI_FLPG). After each call:
// the inputs as they were and nothing written on an argument error, counts
// within their capacities, and on success triangles naming their points and
// outlines of closed rings.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "fuzz_tin.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;

// Point flags: mostly 0, some not to be inserted; when hostile any byte.
void fill_flags(Input& in, Array<int8_t>& fl, bool hostile) {
  // The hostile draw comes second and overrides the first, so a flag may then be a byte outside
  // the short list, 0 included.
  for (size_t i = 0; i < fl.size(); ++i) {
    int8_t f = 0;
    if (in.one_in(10)) f = in.pick<int8_t>({-1, -9, 10, -2});
    if (hostile && in.one_in(20)) f = static_cast<int8_t>(in.range(-128, 127));
    fl[i] = f;
  }
}

// Builds points, boundary, flags and tables for one QX_JZ_TRI call, makes the call under a watch,
// then checks by status: the range of n on an accepted status, n unchanged on -1, and tables and
// outlines only on 0.
void main_triangulation(Input& in, bool hostile) {
  const Input::Rows r = in.rows(in.coin(), hostile);
  // Now and then a lattice long enough for the hull's block tree, in the
  // hull mode.
  const bool grid = in.one_in(32);
  const int32_t npts = grid ? in.range(4200, 5200) : in.range(0, in.one_in(8) ? 700 : 40);
  // The boundary: none, the hull, or rings of coordinates closed or left
  // open by their end markers.
  int32_t mode = grid ? -1 : in.pick<int32_t>({0, -1, 1});
  const int32_t d = r.iz != 0 ? 3 : 2;  // rows of a boundary column
  // nbxy carries the boundary mode as well as a count: positive is a number of columns in bxy, 0
  // asks for no boundary and -1 for the hull.
  int32_t nbxy = 0;
  Array<double> bxy(0);
  bool parts_closed = true;  // every boundary part ends with the closing marker
  if (mode == 1) {
    const int32_t parts = in.range(1, in.one_in(16) ? 40 : 3);
    const int32_t per = in.range(0, in.one_in(8) ? 60 : 6);
    // A part takes per coordinate columns and one marker column, so 3 parts of 6 points make 3 * 7
    // = 21 columns.
    nbxy = parts * (per + 1);
    bxy = Array<double>(static_cast<int64_t>(d) * nbxy);
    // c counts columns from 1 and runs on across the parts; the inner loop advances it past the
    // coordinates and the line after the marker past the marker.
    int32_t c = 1;
    const int32_t cells = in.pick<int32_t>({2, 4, 10});
    for (int32_t p = 0; p < parts; ++p) {
      for (int32_t k = 0; k < per; ++k, ++c) {
        fuzz::at(bxy, d, 1, c) = in.lattice(cells, 1.0, -1.0, hostile);
        fuzz::at(bxy, d, 2, c) = in.lattice(cells, 1.0, -1.0, hostile);
        if (d == 3) fuzz::at(bxy, d, 3, c) = in.coin() ? 1.5 : -999999.0;
      }
      // The marker sits in row 1 of its own column: -999998 closes the part, -999999 leaves it
      // open. One open part is enough to switch off the closing check after the call.
      fuzz::at(bxy, d, 1, c) = in.one_in(6) ? -999999.0 : -999998.0;
      parts_closed = parts_closed && fuzz::at(bxy, d, 1, c) == -999998.0;
      ++c;
    }
    if (hostile && in.one_in(8)) {
      // Only the count is cut, bxy keeps its full length. The cut may still fall right behind a
      // marker; parts_closed goes false all the same, which merely skips the closing check. A cut
      // to 0 turns the call into one without a boundary.
      nbxy = in.range(0, nbxy);  // ends without a marker
      parts_closed = false;
    }
  } else {
    nbxy = mode;
    // Negative values other than -1 name neither the hull nor a count of columns.
    if (hostile && in.one_in(16)) nbxy = in.pick<int32_t>({-2, INT32_MIN});
  }
  // The room asked for is the points, four corners and one point per boundary column: 40 points
  // with 21 columns ask for 65. The capacity drawn may be smaller, or not positive, hence the
  // guards on the next lines.
  const int32_t nmax = in.capacity(npts + 4 + (nbxy > 0 ? nbxy : 0), hostile);
  Array<double> pt(static_cast<int64_t>(r.stride) * (nmax > 0 ? nmax : 0));
  // Clamped to the capacity so that filling the points stays inside pt.
  int32_t n = npts <= nmax ? npts : (nmax > 0 ? nmax : 0);
  fuzz::fill_points(in, pt, r, 1, n, hostile);
  if (grid) {
    // Rows or columns, forwards or backwards, some points nudged by about
    // the vertical step of the wrapping or repeated.
    const int32_t side = in.range(40, 90);
    const bool by_rows = in.coin(), backwards = in.coin();
    const double step = in.pick<double>({1.0, 0.25, 0.00001, 3.0});
    for (int32_t p = 1; p <= n; ++p) {
      // k is the point's place in the lattice counted from 0; backwards starts from the far end,
      // so p = 1 gets k = n - 1.
      const int32_t k = backwards ? n - p : p - 1;
      // k wraps after side points. With side 40, step 0.25 and k = 44, a = 0.25 * 4 = 1.0 and b =
      // 0.25 * 1 = 0.25; by rows that is the point (1.0, 0.25), by columns (0.25, 1.0).
      const double a = step * (k % side), b = step * (k / side);
      // References into pt, so the assignments below change the table itself.
      double& x = fuzz::px(pt, r, p);
      double& y = fuzz::py(pt, r, p);
      if (in.one_in(64)) continue;  // the point fill_points gave
      x = by_rows ? a : b;
      y = by_rows ? b : a;
      if (in.one_in(48)) x += in.pick<double>({0.000003, -0.000011, 0.00001});
      if (in.one_in(48)) y += in.pick<double>({0.000003, -0.000011, 0.00001});
    }
  }
  // Falsified only after the points are in place: pt keeps nmax columns while the count says too
  // few, one too many or an extreme. Loops below that run to n therefore also stop at nmax.
  if (hostile && in.one_in(16)) n = in.pick<int32_t>({-1, nmax + 1, INT32_MIN, INT32_MAX});
  Array<int8_t> fl(nmax);
  fill_flags(in, fl, hostile);
  // Room for two entries per point and boundary column and 8 more: 40 points and 21 columns ask
  // for 2 * 61 + 8 = 130. The work table w gets twice what bnd gets.
  const int32_t nbmax = in.room(2 * (npts + (nbxy > 0 ? nbxy : 0)) + 8, hostile);
  const int32_t ncell = in.room(npts / 5 + 4, hostile);
  const int32_t ntmax = in.room(2 * (nmax > 0 ? nmax : 0) + 8, hostile);
  Array<int32_t> bnd(nbmax, -5), cell(ncell, 0), next(nmax, -5), w(2 * static_cast<int64_t>(nbmax));
  Array<int32_t> t(3 * static_cast<int64_t>(ntmax), -5), nb(3 * static_cast<int64_t>(ntmax), -5);
  Array<double> g(12);
  const double tol = in.real(0.0, 0.01, hostile);
  // Neither start value is a possible count, so a call that returns 0 without setting them fails
  // the range checks below.
  int32_t nbnd = -7, nt = -7;
  // n is read and written by the call; this copy is what a status of -1 is compared with.
  const int32_t n_in = n;
  // The arguments are printed before the call, so they are on record even if the call never
  // returns.
  if (fuzz::tracing()) {
    std::fprintf(stderr,
                 "QX_JZ_TRI ld %d ix %d iy %d iz %d n %d nmax %d nbxy %d nbmax %d ncell %d "
                 "ntmax %d tol %.17g\n",
                 r.ld, r.ix, r.iy, r.iz, n, nmax, nbxy, nbmax, ncell, ntmax, tol);
    // The second bound matters when n was falsified: with n = INT32_MAX the loop still ends at
    // nmax.
    for (int32_t p = 1; p <= n && p <= nmax; ++p)
      std::fprintf(stderr, "  %d: %.17g %.17g %.17g flag %d\n", p, fuzz::px(pt, r, p),
                   fuzz::py(pt, r, p), r.z_row ? fuzz::at(pt, r.stride, r.z_row, p) : 0.0,
                   fl[p - 1]);
    for (int32_t c = 1; c <= nbxy; ++c)
      std::fprintf(stderr, "  b%d: %.17g %.17g\n", c, fuzz::at(bxy, d, 1, c),
                   fuzz::at(bxy, d, 2, c));
  }
  // cell, next and w are scratch tables and are not registered, so the watch asks nothing of their
  // contents.
  fuzz::Watch watch;
  watch.inputs(bxy).outputs(pt, n, fl, bnd, nbnd, g, t, nb, nt);
  const int32_t rc =
      QX_JZ_TRI(pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, &n, &nmax, fl.data(), bxy.data(), &nbxy,
                bnd.data(), &nbnd, &nbmax, cell.data(), &ncell, next.data(), g.data(), &tol,
                nullptr, t.data(), nb.data(), &nt, &ntmax, w.data());
  if (fuzz::tracing()) {
    std::fprintf(stderr, "QX_JZ_TRI rc %d n %d nt %d nbnd %d:", rc, n, nt, nbnd);
    for (int32_t i = 0; i < nbnd && i < nbmax; ++i) std::fprintf(stderr, " %d", bnd[i]);
    std::fprintf(stderr, "\n");
    for (int32_t p = 1; p <= n && p <= nmax; ++p)
      std::fprintf(stderr, "  %d: %.17g %.17g flag %d\n", p, fuzz::px(pt, r, p), fuzz::py(pt, r, p),
                   fl[p - 1]);
    for (int32_t j = 0; j < nt && j < ntmax; ++j)
      std::fprintf(stderr, "  T %d %d %d\n", t[3 * j], t[3 * j + 1], t[3 * j + 2]);
  }
  // Has to come before the return on an argument error, because that is the case in which the
  // outputs must be found untouched.
  watch.check(rc, "QX_JZ_TRI");
  // A refused call may have been given a false n such as -1, which the range check on n below
  // would wrongly report.
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= -1 && rc <= 4, "QX_JZ_TRI", "a documented status");
  fuzz::in_range(n, 0, nmax, "QX_JZ_TRI", "n within 0..nmax");
  if (rc == -1) fuzz::require(n == n_in, "QX_JZ_TRI", "nothing changed on -1");
  if (rc != 0) return;
  // The counts are checked before the tables are read, since the checks that follow use nt and
  // nbnd as lengths of t and bnd.
  fuzz::in_range(nt, 0, ntmax, "QX_JZ_TRI", "nt within 0..ntmax");
  fuzz::in_range(nbnd, 0, nbmax, "QX_JZ_TRI", "nbnd within 0..nbmax");
  // The triangles use the points and the corners written after them.
  fuzz::tin_named(t.data(), nb.data(), nt, n + 4 <= nmax ? n + 4 : nmax, false, "QX_JZ_TRI");
  // The hull comes back as a closed ring; boundary parts closed by their
  // markers come back closed back to their first point (a part ended open
  // stays open; a part the caller gave with fewer than three distinct
  // points comes back as degenerate as it was given).
  if (nt > 0 && nbxy == -1) fuzz::rings_closed(bnd, nbnd, "QX_JZ_TRI");
  if (nt > 0 && nbxy > 0 && parts_closed && nbnd <= nbmax) {
    // Splits bnd into parts at the zeros. The loop runs on to i == nbnd so that a last part with
    // no zero behind it is handled too. For 4 7 9 4 0 2 5 2 the first part has three distinct
    // points and must start and end with 4; the second has two and is passed over.
    int32_t first = 0;
    for (int32_t i = 0; i <= nbnd; ++i) {
      if (i < nbnd && bnd[i] != 0) continue;
      int32_t distinct = 0;
      // Counts a point only at its first appearance in the part and stops at three, which is all
      // the test below needs to know.
      for (int32_t k = first; k < i && distinct < 3; ++k) {
        bool seen = false;
        for (int32_t j = first; j < k && !seen; ++j) seen = bnd[j] == bnd[k];
        if (!seen) ++distinct;
      }
      // Three distinct points also mean the part has at least three entries, so bnd[i - 1] lies
      // inside it; an empty part, as between two zeros, counts 0 and is skipped.
      if (distinct >= 3)
        fuzz::require(bnd[first] == bnd[i - 1], "QX_JZ_TRI", "boundary parts closed");
      first = i + 1;
    }
  }
}

// Runs QX_J_TRP2 with a polygon given as point numbers rather than coordinates. The points are a
// pure input here, unlike in main_triangulation, so they must come back unchanged whatever the
// status.
void polygon_triangulation(Input& in, bool hostile) {
  const Input::Rows r = in.rows(false, hostile);
  int32_t n = in.range(0, in.one_in(8) ? 120 : 24);  // a search over all triangles per point
  Array<double> pt(static_cast<int64_t>(r.stride) * n);
  fuzz::fill_points(in, pt, r, 1, n, hostile);
  // The polygon: closed rings of point numbers, or none (the hull).
  const int32_t parts = in.range(0, in.one_in(8) ? 120 : 2);
  const int32_t per = in.range(2, 8);
  // A ring needs per points, the repeated first point and a separating 0, hence per + 2. Two rings
  // of 3 over 24 points ask for 2 * 5 + 24 + 8 = 42 entries.
  const int32_t need = parts * (per + 2) + n + 8;
  const int32_t bndmax = in.room(need, hostile);
  Array<int32_t> bnd(bndmax, 0);
  int32_t nbnd = 0;
  // With no points there is nothing a ring could name, so the polygon stays empty.
  for (int32_t p = 0; p < parts && n >= 1; ++p) {
    const int32_t first = in.index(n, hostile);
    // bndmax may be smaller than need; the table is then filled to its end and the last ring may
    // stop before it is closed.
    if (nbnd >= bndmax) break;
    bnd[nbnd++] = first;
    for (int32_t k = 1; k < per && nbnd < bndmax; ++k) bnd[nbnd++] = in.index(n, false);
    // Repeats the very number the ring began with, even a hostile one, so the ring is closed by
    // equality whatever that number is.
    if (nbnd < bndmax) bnd[nbnd++] = first;
    // Zeros stand between rings only; the last ring has none behind it.
    if (nbnd < bndmax && p + 1 < parts) bnd[nbnd++] = 0;
  }
  // Overwrites one entry after the rings are laid down, which can break a ring's closing, remove a
  // separator or name a point that does not exist.
  if (hostile && nbnd > 0 && in.one_in(8)) bnd[in.range(0, nbnd - 1)] = in.hostile_int();
  if (hostile && in.one_in(24)) nbnd = in.pick<int32_t>({-1, bndmax + 1, INT32_MIN});
  const int32_t ntmax = in.room(2 * n + 8, hostile);
  Array<int8_t> fl(n);
  fill_flags(in, fl, hostile);
  Array<int32_t> t(3 * static_cast<int64_t>(ntmax), -5), nb(3 * static_cast<int64_t>(ntmax), -5);
  Array<int32_t> pw(2 * static_cast<int64_t>(bndmax));
  // A tolerance of 0 (what the bytes give when they run out) is refused:
  // kept for hostile calls, a small one for the others.
  double tol = in.real(0.0, 0.01, hostile);
  if (tol == 0.0 && !hostile) tol = 0.001;
  int32_t nt = -7;
  // Only the count handed over is falsified. The arrays and the loops here keep using n.
  const int32_t np = hostile && in.one_in(24) ? in.pick<int32_t>({-1, INT32_MIN}) : n;
  if (fuzz::tracing()) {
    std::fprintf(stderr, "TRP2 n %d ld %d ix %d iy %d tol %.17g nbnd %d bndmax %d ntmax %d\n", np,
                 r.ld, r.ix, r.iy, tol, nbnd, bndmax, ntmax);
    for (int32_t p = 1; p <= n; ++p)
      std::fprintf(stderr, "  %d: %.17g %.17g fl %d\n", p, fuzz::px(pt, r, p), fuzz::py(pt, r, p),
                   fl[p - 1]);
    for (int32_t i = 0; i < nbnd && i < bndmax; ++i) std::fprintf(stderr, " %d", bnd[i]);
    std::fprintf(stderr, "\n");
  }
  // bnd and nbnd are listed as outputs because the call takes the polygon in them and returns the
  // outline in them; pw is scratch and unwatched.
  fuzz::Watch watch;
  watch.inputs(pt).outputs(fl, t, nb, nt, bnd, nbnd);
  const int32_t rc = QX_J_TRP2(pt.data(), &r.ld, &r.ix, &r.iy, &np, fl.data(), t.data(), nb.data(),
                               &nt, &ntmax, bnd.data(), &nbnd, &bndmax, pw.data(), &tol);
  if (fuzz::tracing()) {
    std::fprintf(stderr, "TRP2 rc %d nt %d nbnd %d:", rc, nt, nbnd);
    for (int32_t i = 0; i < nbnd && i < bndmax; ++i) std::fprintf(stderr, " %d", bnd[i]);
    std::fprintf(stderr, "\n");
    for (int32_t j = 0; j < nt && j < ntmax; ++j)
      std::fprintf(stderr, "  T %d %d %d  NB %d %d %d\n", t[3 * j], t[3 * j + 1], t[3 * j + 2],
                   nb[3 * j], nb[3 * j + 1], nb[3 * j + 2]);
  }
  watch.check(rc, "QX_J_TRP2");
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= 0 && rc <= 3, "QX_J_TRP2", "a documented status");
  // Other statuses promise nothing about the triangles or the outline that is checked here.
  if (rc != 0) return;
  fuzz::in_range(nt, 0, ntmax, "QX_J_TRP2", "nt within 0..ntmax");
  fuzz::in_range(nbnd, 0, bndmax, "QX_J_TRP2", "nbnd within 0..bndmax");
  // The limit is n itself, with no four extra corners as in main_triangulation: triangles may name
  // only points the caller gave.
  fuzz::tin_named(t.data(), nb.data(), nt, n, false, "QX_J_TRP2");
  fuzz::rings_closed(bnd, nbnd, "QX_J_TRP2");
}

// Runs QX_II_DENT, whose return value is a count of flagged points and not a status, so the check
// on it is a range.
void duplicates(Input& in, bool hostile) {
  const Input::Rows r = in.rows(false, hostile);
  const int32_t n = in.range(0, in.one_in(8) ? 2000 : 40);
  Array<double> pt(static_cast<int64_t>(r.stride) * n);
  fuzz::fill_points(in, pt, r, 1, n, hostile);
  Array<int8_t> fl(n);
  fill_flags(in, fl, hostile);
  Array<int32_t> w(n, -5);
  const double tol = in.real(0.0, 0.5, hostile);
  const int32_t np = hostile && in.one_in(24) ? in.pick<int32_t>({-1, INT32_MIN}) : n;
  fuzz::Watch watch;
  watch.inputs(pt).outputs(fl, w);
  const int32_t rc = QX_II_DENT(pt.data(), &r.ld, &r.ix, &r.iy, &np, &tol, fl.data(), w.data());
  watch.check(rc, "QX_II_DENT");
  if (rc == QX_ARGUMENT_ERROR) return;
  // For a negative count the upper limit becomes 0, so a call that accepts it may flag nothing.
  fuzz::in_range(rc, 0, np > 0 ? np : 0, "QX_II_DENT", "no more flags than points");
}

// Runs QX_J_CLNT, which removes the points flagged v in place: points, flags and n all change, and
// the return value is the number removed.
void drop_flagged(Input& in, bool hostile) {
  const Input::Rows r = in.rows(false, hostile);
  int32_t n = in.range(0, 60);
  Array<double> pt(static_cast<int64_t>(r.stride) * n);
  fuzz::fill_points(in, pt, r, 1, n, hostile);
  Array<int8_t> fl(n);
  fill_flags(in, fl, hostile);
  // -9 is one of the values fill_flags deals out, so half of the draws ask for a flag likely to be
  // present; the others take any value a flag byte can hold.
  const int32_t v = in.coin() ? -9 : in.range(-128, 127);
  // Takes the true column length, not r.ld, so the row length is false only when the next line
  // makes it so.
  int32_t ld = r.stride;
  if (hostile && in.one_in(16)) ld = in.pick<int32_t>({0, -1, INT32_MIN});
  if (hostile && in.one_in(16)) n = in.pick<int32_t>({-1, INT32_MIN});
  const int32_t n_in = n;
  fuzz::Watch watch;
  watch.outputs(pt, n, fl);
  const int32_t rc = QX_J_CLNT(pt.data(), &ld, &n, &v, fl.data());
  watch.check(rc, "QX_J_CLNT");
  if (rc == QX_ARGUMENT_ERROR) return;
  // The count returned and the new n must agree: 10 points with 3 removed leave n = 7.
  fuzz::require(rc >= 0 && n == n_in - rc && n >= 0, "QX_J_CLNT", "n shrinks by the count");
  // Only the first n flags are looked at; entries past the new count are leftovers.
  for (int32_t i = 0; i < n; ++i) fuzz::require(fl[i] != v, "QX_J_CLNT", "no flag v is left");
}

// Runs QX_JI_NDX, which sorts points into grid cells. Points and flags are inputs here; the cell
// table, the next table and the grid values in g are the result.
void bucket_index(Input& in, bool hostile) {
  const Input::Rows r = in.rows(in.coin(), hostile);
  const int32_t n = in.range(0, in.one_in(8) ? 1000 : 40);
  Array<double> pt(static_cast<int64_t>(r.stride) * n);
  fuzz::fill_points(in, pt, r, 1, n, hostile);
  Array<int8_t> fl(n);
  fill_flags(in, fl, hostile);
  // The room asked for grows with a tenth of the points: 40 points ask for 6 cells.
  const int32_t ncell = in.room(n / 10 + 2, hostile);
  Array<int32_t> cell(ncell, 0), next(n, -5);
  Array<double> g(12);
  const int32_t np = hostile && in.one_in(24) ? in.pick<int32_t>({-1, INT32_MIN}) : n;
  fuzz::Watch watch;
  watch.inputs(pt, fl).outputs(cell, next, g);
  const int32_t rc = QX_JI_NDX(pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, &np, fl.data(), cell.data(),
                               &ncell, next.data(), g.data());
  watch.check(rc, "QX_JI_NDX");
  if (rc == 0 && ncell >= 1) {
    // g[6] and g[7] are the grid's two cell counts, and their product must fit the table: with
    // ncell = 6, a grid of 2 by 3 passes and one of 3 by 3 does not.
    fuzz::require(g[6] >= 1.0 && g[7] >= 1.0 && g[6] * g[7] <= ncell, "QX_JI_NDX",
                  "the grid fits the cell table");
    // Cells name points 1..n or stay 0 (every cell stays 0 for n <= 0).
    for (int32_t c = 0; c < ncell; ++c)
      fuzz::require(cell[c] >= 0 && cell[c] <= std::max(np, 0), "QX_JI_NDX", "cells name points");
  }
}

// Closed rings of point numbers 1..n (0 between them), or point lists
// ("lines") when closed is false, written into list[0..cap).
int32_t fill_rings(Input& in, Array<int32_t>& list, int32_t n, bool closed, bool hostile) {
  // The capacity is the list's own length, so the count returned can't exceed it and the caller
  // need not pass it.
  const int32_t cap = static_cast<int32_t>(list.size());
  const int32_t parts = in.range(0, in.one_in(8) ? 40 : 3);
  int32_t count = 0;
  for (int32_t p = 0; p < parts && n >= 1; ++p) {
    const int32_t per = in.range(1, in.one_in(8) ? 30 : 6);
    // Only the first number of a ring may be hostile; those after it are drawn as proper point
    // numbers.
    const int32_t first = in.index(n, hostile);
    if (count >= cap) break;
    list[count++] = first;
    for (int32_t k = 1; k < per && count < cap; ++k) list[count++] = in.index(n, false);
    // With the numbers 5 7 9 and then 2 4 6, closed rings read 5 7 9 5 0 2 4 6 2, and lines read 5
    // 7 9 0 2 4 6.
    if (closed && count < cap) list[count++] = first;
    // If this zero takes the last free place, the next part finds the list full and the list ends
    // in a 0.
    if (count < cap && p + 1 < parts) list[count++] = 0;
  }
  if (hostile && count > 0 && in.one_in(8)) list[in.range(0, count - 1)] = in.hostile_int();
  return count;
}

// Runs QX_J_TRP, which gets the boundary either as a mode in nbnd (0 or negative) or as rings of
// point numbers in bnd, and returns the outline through the same two arguments.
void active_points(Input& in, bool hostile) {
  const Input::Rows r = in.rows(false, hostile);
  const int32_t npts = in.range(0, in.one_in(8) ? 400 : 30);
  const int32_t nmax = in.capacity(npts + 4, hostile);
  Array<double> pt(static_cast<int64_t>(r.stride) * (nmax > 0 ? nmax : 0));
  int32_t n = npts <= nmax ? npts : (nmax > 0 ? nmax : 0);
  fuzz::fill_points(in, pt, r, 1, n, hostile);
  Array<int8_t> fl(nmax);
  fill_flags(in, fl, hostile);
  const int32_t bndmax = in.room(3 * npts + 60, hostile);
  Array<int32_t> bnd(bndmax, 0), pw(2 * static_cast<int64_t>(bndmax > 0 ? bndmax : 0));
  int32_t nbnd = in.pick<int32_t>({0, -1, 1, -2});
  if (nbnd == 1) nbnd = fill_rings(in, bnd, n, true, hostile);
  if (hostile && in.one_in(24)) nbnd = in.pick<int32_t>({bndmax + 1, INT32_MIN});
  const int32_t ntmax = in.room(2 * (nmax > 0 ? nmax : 0) + 8, hostile);
  Array<int32_t> t(3 * static_cast<int64_t>(ntmax), -5), nb(3 * static_cast<int64_t>(ntmax), -5);
  const double tol = in.real(0.0, 0.01, hostile);
  int32_t nt = -7;
  if (hostile && in.one_in(24)) n = in.pick<int32_t>({-1, nmax + 1, INT32_MIN});
  // Taken after n may have been falsified, so the comparison below is with what the call was
  // really given.
  const int32_t n_in = n;
  fuzz::Watch watch;
  watch.outputs(pt, n, fl, t, nb, nt, bnd, nbnd);
  const int32_t rc = QX_J_TRP(pt.data(), &r.ld, &r.ix, &r.iy, &n, &nmax, fl.data(), t.data(),
                              nb.data(), &nt, &ntmax, bnd.data(), &nbnd, &bndmax, pw.data(), &tol);
  watch.check(rc, "QX_J_TRP");
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= 0 && rc <= 2, "QX_J_TRP", "a documented status");
  // Corners written after the points are not counted in n, which must come back as it went in;
  // that is why the naming check below allows n + 4, or nmax if smaller.
  fuzz::require(n == n_in, "QX_J_TRP", "n unchanged");
  if (rc == 0) {
    fuzz::in_range(nt, 0, ntmax, "QX_J_TRP", "nt within 0..ntmax");
    // Without triangles (fewer than three active points, nbnd < -1) the
    // boundary stays as given.
    if (nt > 0) {
      fuzz::in_range(nbnd, 0, bndmax, "QX_J_TRP", "nbnd within 0..bndmax");
      fuzz::tin_named(t.data(), nb.data(), nt, n + 4 <= nmax ? n + 4 : nmax, false, "QX_J_TRP");
      fuzz::rings_closed(bnd, nbnd, "QX_J_TRP");
    }
  }
}

// Runs QX_JZ_STRI in one of two set-ups. Modes 1 to 4 start from fresh points and empty triangle
// tables; modes 0 and 5 hand over the points and triangles of a ready TIN. Rings, structural lines
// and the record tables are then drawn alike for both.
void structural(Input& in, bool hostile) {
  const Input::Rows r = in.rows(true, hostile);
  const int32_t mode = in.pick<int32_t>({1, 2, 3, 4, 0, 5});
  // Modes outside 1..4 work on a TIN the caller has: one of the library's.
  fuzz::Tin given;
  if (mode == 0 || mode == 5) given = fuzz::make_tin(in, true, in.one_in(8) ? 200 : 30);
  const int32_t npts = mode == 0 || mode == 5 ? given.n : in.range(0, in.one_in(8) ? 400 : 40);
  const int32_t nmax = in.capacity(npts + 4 + in.range(0, 60), hostile);
  Array<double> pt(static_cast<int64_t>(r.stride) * (nmax > 0 ? nmax : 0));
  int32_t n = npts <= nmax ? npts : (nmax > 0 ? nmax : 0);
  if (mode == 0 || mode == 5) {
    // Carries over x and y only, from the rows of the given TIN to the rows of this table, as the
    // two may be laid out differently. The height is drawn anew.
    for (int32_t p = 1; p <= n; ++p) {
      fuzz::px(pt, r, p) = fuzz::px(given.pt, given.r, p);
      fuzz::py(pt, r, p) = fuzz::py(given.pt, given.r, p);
      fuzz::at(pt, r.stride, r.z_row, p) = in.coin() ? 1.0 : -999999.0;
    }
  } else {
    fuzz::fill_points(in, pt, r, 1, n, hostile);
  }
  Array<int8_t> fl(nmax);
  fill_flags(in, fl, hostile);
  const int32_t bndmax = in.room(3 * npts + 80, hostile);
  Array<int32_t> bnd(bndmax, 0), pw(2 * static_cast<int64_t>(bndmax > 0 ? bndmax : 0));
  // Modes 3 and 4 get rings every time, though fill_rings may draw none; the other modes get them
  // only now and then and otherwise start with an empty boundary.
  int32_t nbnd = mode == 3 || mode == 4 || in.one_in(8) ? fill_rings(in, bnd, n, true, hostile) : 0;
  const int32_t slmax = in.room(npts + 80, hostile);
  Array<int32_t> sl(slmax, 0);
  // Lines are point lists and are not closed back to their first point, hence the false.
  int32_t nsl = fill_rings(in, sl, n, false, hostile);
  // For a ready TIN the tables have exactly as many columns as it has triangles, so there is no
  // free column.
  const int32_t ntmax =
      mode == 0 || mode == 5 ? given.nt : in.room(2 * (nmax > 0 ? nmax : 0) + 8, hostile);
  Array<int32_t> t(3 * static_cast<int64_t>(ntmax > 0 ? ntmax : 0), -5);
  Array<int32_t> nb(3 * static_cast<int64_t>(ntmax > 0 ? ntmax : 0), -5);
  int32_t nt = -7;
  if (mode == 0 || mode == 5) {
    // The corruption has to come before the copy below, or t and nb would not show it.
    if (hostile && in.one_in(4)) fuzz::corrupt(in, given, false);
    // Needs given.t to be no longer than 3 * given.nt, the length of t and nb, and given.nb to be
    // at least as long as given.t.
    for (size_t i = 0; i < given.t.size(); ++i) {
      t[i] = given.t[i];
      nb[i] = given.nb[i];
    }
    nt = given.nt;
  }
  const int32_t ncell = in.room(npts / 5 + 4, hostile);
  Array<int32_t> cell(ncell, 0), next(nmax, -5), w(nmax, -5);
  Array<double> g(12);
  // Drawn small, 0 included, so both tables may fill up during a call. A record takes six
  // integers, a point of xp two reals.
  const int32_t rmax = in.room(in.range(0, 8), hostile), xpmax = in.room(in.range(0, 8), hostile);
  Array<int32_t> rec(6 * static_cast<int64_t>(rmax > 0 ? rmax : 0), 0);
  Array<double> xp(2 * static_cast<int64_t>(xpmax > 0 ? xpmax : 0), 0.0);
  int32_t nrec = 0, nxp = 0;
  const int32_t xmode = in.coin() ? 1 : 0;
  const int32_t trim = in.pick<int32_t>({0, 1, 2});
  const double lmax = in.real(0.0, 20.0, hostile),
               dens = in.coin() ? 0.0 : in.real(0.0, 2.0, hostile);
  // A second point count passed beside n. It normally equals n at the start and, unlike n, is not
  // changed by the call.
  const int32_t n0 = hostile && in.one_in(16) ? in.hostile_int() : n;
  if (hostile && in.one_in(24)) nsl = in.pick<int32_t>({-1, slmax + 1, INT32_MIN});
  fuzz::Watch watch;
  // No inputs are registered: points, flags, lines, boundary and triangles may all be changed by a
  // call that is not refused.
  watch.outputs(pt, n, fl, bnd, nbnd, g, t, nb, nt, sl, nsl, rec, nrec, xp, nxp);
  const int32_t rc =
      QX_JZ_STRI(pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, &n0, &n, &nmax, fl.data(), bnd.data(),
                 &nbnd, &bndmax, &trim, &lmax, cell.data(), &ncell, next.data(), g.data(), w.data(),
                 &dens, t.data(), nb.data(), &nt, &ntmax, pw.data(), sl.data(), &nsl, &slmax, &mode,
                 &xmode, rec.data(), &nrec, &rmax, xp.data(), &nxp, &xpmax);
  watch.check(rc, "QX_JZ_STRI");
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= 0 && rc <= 6, "QX_JZ_STRI", "a documented status");
  // Counts stay within their capacities whatever the status.
  fuzz::in_range(n, 0, nmax, "QX_JZ_STRI", "n within 0..nmax");
  fuzz::in_range(nsl, 0, slmax, "QX_JZ_STRI", "nsl within 0..slmax");
  fuzz::in_range(nrec, 0, rmax, "QX_JZ_STRI", "nrec within 0..rmax");
  fuzz::in_range(nxp, 0, xpmax, "QX_JZ_STRI", "nxp within 0..xpmax");
  // nbnd may come back negative here, so its size is limited on both sides of 0.
  fuzz::in_range(nbnd, -bndmax, bndmax, "QX_JZ_STRI", "|nbnd| within bndmax");
  // On the other statuses nt is not checked and may still be the -7 it started with.
  if (rc == 0 || rc == 6) fuzz::in_range(nt, 0, ntmax, "QX_JZ_STRI", "nt within 0..ntmax");
  // A segment joins two points, so a line list with fewer than two entries can't contain one.
  if (rc == 6) fuzz::require(nsl >= 2, "QX_JZ_STRI", "6 only with a segment");
}

// Trimming, the nearest border triangle and forcing an edge by swaps on a
// TIN of the library's, now and then with corrupted tables.
void on_a_tin(Input& in, bool hostile) {
  fuzz::Tin tin = fuzz::make_tin(in, false, in.one_in(8) ? 300 : 40);
  // Remembered because a TIN with corrupted tables can't be held to closed outlines or proper
  // point names afterwards; the range checks still apply.
  const bool corrupted = hostile && in.one_in(3);
  if (corrupted) fuzz::corrupt(in, tin, false);
  // The calls get this copy, while tin.nt keeps the former count as the upper limit for the
  // trimmed table.
  int32_t nt = tin.nt;
  switch (in.range(0, 2)) {
    case 0: {
      const int32_t bndmax = in.room(2 * tin.n + 16, hostile);
      Array<int32_t> bnd(bndmax, 0), pw(2 * static_cast<int64_t>(bndmax > 0 ? bndmax : 0));
      const double l = in.real(0.0, 20.0, hostile);
      const int32_t mode = in.pick<int32_t>({0, 1, 2, -3});
      int32_t nbnd = -7;
      fuzz::Watch watch;
      watch.inputs(tin.pt).outputs(tin.t, tin.nb, nt, bnd, nbnd);
      const int32_t rc =
          QX_JZ_TRIG(tin.pt.data(), &tin.r.ld, &tin.r.ix, &tin.r.iy, tin.t.data(), tin.nb.data(),
                     &nt, &l, bnd.data(), &nbnd, &bndmax, pw.data(), &mode);
      watch.check(rc, "QX_JZ_TRIG");
      if (rc == QX_ARGUMENT_ERROR) break;
      fuzz::require(rc >= 0 && rc <= 2, "QX_JZ_TRIG", "a documented status");
      // The trimmed tables are valid whatever the status.
      fuzz::in_range(nt, 0, tin.nt, "QX_JZ_TRIG", "nt within 0..nt");
      // With mode 0 the outline is not checked at all, so nbnd may still be -7 there.
      if (rc == 0 && mode != 0) {
        fuzz::in_range(nbnd, 0, bndmax, "QX_JZ_TRIG", "nbnd within 0..bndmax");
        if (!corrupted) fuzz::rings_closed(bnd, nbnd, "QX_JZ_TRIG");
      }
      // Stands outside the test for rc == 0, so the table must name proper points on statuses 1
      // and 2 as well.
      if (!corrupted) fuzz::tin_named(tin.t.data(), tin.nb.data(), nt, tin.n, false, "QX_JZ_TRIG");
      break;
    }
    case 1: {
      const double x = in.real(-5.0, 20.0, hostile), y = in.real(-5.0, 20.0, hostile);
      fuzz::Watch watch;
      watch.inputs(tin.pt, tin.t, tin.nb);
      const int32_t rc = QX_JZ_NTR(tin.pt.data(), &tin.r.ld, &tin.r.ix, &tin.r.iy, tin.t.data(),
                                   tin.nb.data(), &nt, &x, &y);
      watch.check(rc, "QX_JZ_NTR");
      // The return value is a triangle number that may carry a minus sign; 0 is accepted too.
      if (rc != QX_ARGUMENT_ERROR) fuzz::in_range(rc, -nt, nt, "QX_JZ_NTR", "a triangle");
      break;
    }
    default: {
      const int32_t a = in.index(tin.n, hostile), b = in.index(tin.n, hostile);
      // The call is given no capacity for these. They hold 500 triangles, with three numbers per
      // triangle in before and after, and m is held to the same 500 below.
      Array<int32_t> tris(500, 0), before(1500, 0), after(1500, 0);
      int32_t m = -7;
      fuzz::Watch watch;
      watch.inputs(tin.pt).outputs(tin.t, tin.nb, tris, m, before, after);
      const int32_t rc =
          QX_JI_FLPG(tin.t.data(), tin.nb.data(), &nt, tin.pt.data(), &tin.r.ld, &tin.r.ix,
                     &tin.r.iy, &a, &b, tris.data(), &m, before.data(), after.data());
      watch.check(rc, "QX_JI_FLPG");
      if (rc == QX_ARGUMENT_ERROR) break;
      fuzz::require(rc >= 0 && rc <= 3, "QX_JI_FLPG", "a documented code");
      fuzz::in_range(m, 0, 500, "QX_JI_FLPG", "n within 0..500");
      // Safe to read only after m was found within 0..500, the length of tris.
      for (int32_t i = 0; i < m; ++i)
        fuzz::in_range(tris[i], 1, nt, "QX_JI_FLPG", "changed triangles of the table");
      break;
    }
  }
}

}  // namespace

// Face and segment soups to indexed tables (QX_IX_D3TR, QX_IX_D2TR), then the
// edges of the triangles found with their coordinates (QX_IX_TRD2).
void soups(Input& in, bool hostile) {
  // d = 1 or 4 is refused with status 1 after the soup is copied.
  const int32_t d = in.one_in(16) ? in.pick<int32_t>({1, 4}) : in.range(2, 3);
  // nv need not divide evenly: 11 vertices make three triangles with two vertices left over, or
  // five segments with one left over.
  const int32_t nv = in.range(0, in.one_in(8) ? 900 : 30);
  const int32_t cells = in.pick<int32_t>({1, 2, 4, 10});
  Array<double> src(static_cast<int64_t>(d) * nv), p(static_cast<int64_t>(d) * nv);
  for (int32_t i = 1; i <= nv; ++i)
    for (int32_t row = 1; row <= d; ++row)
      fuzz::at(src, d, row, i) = in.lattice(cells, 1.0, 0.0, hostile);
  Array<int32_t> w1(nv), w2(nv);
  // count is what the calls are told; nv stays the true length, so a false count does not disturb
  // the sizes or the limits below.
  int32_t n = -1, nt = 0, count = nv;
  if (hostile && in.one_in(24)) count = in.pick<int32_t>({-1, INT32_MIN});
  const double tol = in.real(0.0, 0.1, hostile);
  // One half of the runs tries segments and ends there; the other half tries faces and goes on to
  // the edges.
  if (in.coin()) {
    const int32_t ntmax = in.room(in.range(0, 2 * nv), hostile);
    Array<int32_t> t(3 * static_cast<int64_t>(ntmax)), e(2 * static_cast<int64_t>(nv / 2));
    // Triangles the caller already holds: point numbers of the soup.
    nt = ntmax > 0 ? in.range(0, std::min(ntmax, 3)) : 0;
    // nv + 1 is one past the last vertex of the soup, so a triangle already held may name a point
    // that is not there. Those entries are left out of the naming check further down.
    for (int32_t k = 0; k < 3 * nt; ++k) t[static_cast<size_t>(k)] = in.range(1, nv + 1);
    if (hostile && in.one_in(24)) nt = in.pick<int32_t>({-1, ntmax + 1});
    // Marks where the new triangles begin. With nt0 = 2 the check of the new ones starts at entry
    // 6.
    const int32_t nt0 = nt;
    fuzz::Watch watch;
    watch.inputs(src).outputs(p, n, t, nt, e);
    const int32_t rc = QX_IX_D2TR(src.data(), &d, &count, p.data(), &n, t.data(), &nt, &ntmax,
                                  w1.data(), w2.data(), e.data(), &tol);
    watch.check(rc, "QX_IX_D2TR");
    if (rc == QX_ARGUMENT_ERROR) return;
    fuzz::require(rc >= 0 && rc <= 2, "QX_IX_D2TR", "status 0..2");
    fuzz::in_range(n, 0, nv, "QX_IX_D2TR", "n within 0..nv");
    fuzz::in_range(nt, nt0, ntmax, "QX_IX_D2TR", "nt grows within ntmax");
    // Status 1 includes the refusal of d, where the triangles say nothing; after 0 and 2 the
    // columns added must name points of the new table.
    if (rc != 1)
      for (int64_t k = 3 * static_cast<int64_t>(nt0); k < 3 * static_cast<int64_t>(nt); ++k)
        fuzz::in_range(t[static_cast<size_t>(k)], 1, n, "QX_IX_D2TR", "new triangles name points");
    return;
  }
  Array<int32_t> t(3 * static_cast<int64_t>(nv / 3));
  fuzz::Watch watch;
  watch.inputs(src).outputs(p, n, t, nt);
  const int32_t rc =
      QX_IX_D3TR(src.data(), &d, &count, p.data(), &n, t.data(), &nt, w1.data(), w2.data(), &tol);
  watch.check(rc, "QX_IX_D3TR");
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc == 0 || rc == 1, "QX_IX_D3TR", "0 or 1");
  fuzz::require(n >= 0 && n <= nv && nt >= 0 && nt <= nv / 3, "QX_IX_D3TR", "n and nt in range");
  // The edge call below works on the t and p produced here, so it only runs after a success.
  if (rc != 0) return;
  fuzz::tin_named(t.data(), nullptr, nt, n, false, "QX_IX_D3TR");
  // Now and then a triangle deleted, as a caller's edits leave it.
  if (nt > 0 && in.one_in(4)) {
    const size_t k = 3 * static_cast<size_t>(in.range(0, nt - 1));
    // A negated first vertex marks the triangle as deleted; the other two entries stay as they
    // are.
    t[k] = -t[k];
  }
  // Three edges per triangle is the most there can be, so 3 * nt is enough for any table and a
  // smaller draw may run out of room.
  const int32_t maxe = in.room(in.range(0, 3 * nt), hostile);
  const int32_t dim = in.one_in(16) ? 4 : in.range(2, 3);
  const int32_t ix = 1, iy = 2, iz = d == 3 && in.coin() ? 3 : 0;
  Array<int32_t> edges(2 * static_cast<int64_t>(maxe));
  // Two ends per edge with three values each, which is enough for dim 2 and 3.
  Array<double> xyz(3 * 2 * static_cast<int64_t>(maxe));
  int32_t ne = -1;
  fuzz::Watch edge_watch;
  edge_watch.inputs(t, p).outputs(edges, ne, xyz);
  const int32_t code = QX_IX_TRD2(t.data(), &nt, edges.data(), &ne, &maxe, p.data(), &d, &ix, &iy,
                                  &iz, xyz.data(), &dim);
  edge_watch.check(code, "QX_IX_TRD2");
  if (code == QX_ARGUMENT_ERROR) return;
  fuzz::require(code >= -1 && code <= 1, "QX_IX_TRD2", "status -1..1");
  if (code == -1) edge_watch.check_untouched("QX_IX_TRD2");
  // Status 1 is held to the same rules as 0: whatever edges were stored must fit the table and
  // name points. An edge has two ends, so 5 edges mean 10 entries.
  if (code >= 0) {
    fuzz::in_range(ne, 0, maxe, "QX_IX_TRD2", "ne within 0..maxe");
    fuzz::entries_within(edges.data(), 2 * ne, n, "QX_IX_TRD2");
  }
}

// Polyline thinning (QX_JJ_GEN0) and the station band of a point
// (QX_NN_XYW).
void thinning_and_bands(Input& in, bool hostile) {
  const int32_t n = in.range(0, in.one_in(8) ? 600 : 20);
  Array<double> xy(2 * static_cast<int64_t>(n));
  const int32_t cells = in.pick<int32_t>({1, 3, 10, 100});
  for (int32_t i = 1; i <= n; ++i) {
    // Half of the points take x from their own number, so stretches of the line move steadily
    // forward; the rest may turn back or coincide.
    fuzz::at(xy, 2, 1, i) = in.coin() ? i : in.lattice(cells, 1.0, 0.0, hostile);
    fuzz::at(xy, 2, 2, i) = in.lattice(cells, 0.5, 0.0, hostile);
  }
  int32_t count = n;
  const int32_t closed = in.range(0, 1);
  const double tol = in.real(0.0, 5.0, hostile);
  // Thins xy in place and lowers count, so only the first count points are looked at afterwards.
  const int32_t g0 = QX_JJ_GEN0(xy.data(), &count, &closed, &tol);
  fuzz::require(g0 == 0, "QX_JJ_GEN0", "0");
  fuzz::in_range(count, 0, n, "QX_JJ_GEN0", "n only shrinks");
  if (!hostile) fuzz::finite(xy.data(), 2 * static_cast<int64_t>(count), "QX_JJ_GEN0", "numbers");

  // Station records along a polyline: base point, direction, second point,
  // direction (8 values a record).
  const int32_t nr = in.range(0, in.one_in(8) ? 400 : 12);
  // One record more than the count handed over: 12 records have 13 in the table, or 104 values,
  // and the result may be as high as 13.
  Array<double> r(8 * (static_cast<int64_t>(nr) + 1));
  for (int32_t i = 1; i <= nr + 1; ++i) {
    const double x = 10.0 * i + in.lattice(4, 1.0, -2.0, hostile);
    const double y = in.lattice(cells, 1.0, 0.0, hostile);
    // The two parts of a direction are picked separately from these four, so a direction need not
    // have length 1 and may be (0, 0).
    const double dir[4] = {0.0, 1.0, in.real(-1.0, 1.0, hostile), in.real(-1.0, 1.0, hostile)};
    fuzz::at(r, 8, 1, i) = x;
    fuzz::at(r, 8, 2, i) = y;
    fuzz::at(r, 8, 3, i) = dir[in.range(0, 3)];
    fuzz::at(r, 8, 4, i) = dir[in.range(0, 3)];
    // The second point lies 10 behind the base point, and base points advance by 10 per record, so
    // for i = 3 it falls near x = 20, close to the base of record 2.
    fuzz::at(r, 8, 5, i) = x - 10.0;
    fuzz::at(r, 8, 6, i) = y;
    fuzz::at(r, 8, 7, i) = dir[in.range(0, 3)];
    fuzz::at(r, 8, 8, i) = dir[in.range(0, 3)];
  }
  int32_t records = nr;
  // The table keeps its nr + 1 records; only the count passed to the call is false.
  if (hostile && in.one_in(24)) records = in.pick<int32_t>({-1, INT32_MIN, INT32_MAX});
  // Reaches past both ends of the records: with nr = 12 the point lies in -20..140, while the base
  // points lie roughly between 10 and 130.
  const double px = in.real(-20.0, 10.0 * nr + 20.0, hostile);
  const double py = in.real(-20.0, 20.0, hostile);
  const double d = in.real(0.0, 30.0, hostile), t2 = in.real(0.0, 0.1, hostile);
  fuzz::Watch watch;
  watch.inputs(r);
  const int32_t rec = QX_NN_XYW(r.data(), &records, &px, &py, &d, &t2);
  watch.check(rec, "QX_NN_XYW");
  if (rec != QX_ARGUMENT_ERROR) fuzz::in_range(rec, 0, nr + 1, "QX_NN_XYW", "a record number or 0");
}

// Decodes the bytes in a fixed order: first the hostile switch, then the choice of routine, then
// whatever that routine draws. Changing the order or number of draws gives stored inputs another
// meaning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  // The draw is 0..9, and 9 is the one that reaches the default.
  switch (in.range(0, 9)) {
    case 0:
      main_triangulation(in, hostile);
      break;
    case 1:
      polygon_triangulation(in, hostile);
      break;
    case 2:
      duplicates(in, hostile);
      break;
    case 3:
      drop_flagged(in, hostile);
      break;
    case 4:
      bucket_index(in, hostile);
      break;
    case 5:
      active_points(in, hostile);
      break;
    case 6:
      structural(in, hostile);
      break;
    case 7:
      soups(in, hostile);
      break;
    case 8:
      thinning_and_bands(in, hostile);
      break;
    default:
      on_a_tin(in, hostile);
      break;
  }
  return 0;
}
