// Route stationing and point chains family: the stations of a route's
// vertices, points at stations and offsets (QX_NJ_OSJ, QX_NJ_MC1,
// QX_NJ_MC), stations and offsets of points (QX_NJ_LC), the chainage along
// a point list (QX_JV_SS) and the length of a three-point element list
// (QX_SS_PRFC); the point chains: ordering (QX_NJ_SRTL), corners
// (QX_NJ_ANCR), merged range lists (QX_NJ_LTS), gap clothoids and their
// refit (QX_NJ_CLO, QX_NJ_CL1), fillets (QX_NJ_BI) and offset points
// (QX_NJ_SORT). Routes are short chains of straights, arcs (bulges from 0
// to beyond a half circle) and clothoids on a lattice, now and then with
// hostile reals, markers and counts. After each call: the route, stations
// and point tables as they were (the rows a call only reads included),
// nothing written on an argument error, results of numbers from input of
// numbers (stations rising from 0).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;

// The marker passed to the fillet call and written into row 3 of four-row chain tables; marker()
// holds it three times among its six choices.
constexpr double kNull = -999999.0;

// Rows first..first + 1 of a table of rows[4, n], kept to compare after a
// call that only reads them.
class Rows4 {
 public:
  // Must run before the call under test, with the real number of columns. All four rows are kept
  // although same() compares two, so one index formula serves both tables.
  Rows4(const Array<double>& rows, int32_t n) : copy_(4 * static_cast<int64_t>(n)), n_(n) {
    // The test on n keeps memcpy away from the pointers of empty arrays.
    if (n > 0) std::memcpy(copy_.data(), rows.data(), 4 * static_cast<size_t>(n) * sizeof(double));
  }
  // Compares bytes, not values, so a NaN that was left alone still counts as equal, and a 0.0
  // turned into -0.0 counts as a change. With first = 3 the second column (j = 1) compares values
  // 6 and 7 of the table, its rows 3 and 4.
  void same(const Array<double>& rows, int32_t first, const char* name, const char* what) const {
    // Runs over the real columns, not the count given to the call, so the rows are compared even
    // when that count was negative.
    for (int32_t j = 0; j < n_; ++j)
      fuzz::require(std::memcmp(&copy_[4 * j + first - 1], &rows[4 * j + first - 1],
                                2 * sizeof(double)) == 0,
                    name, what);
  }

 private:
  Array<double> copy_;
  int32_t n_;
};

// Vertices, tangent points and table points all use this one lattice, so they can coincide
// exactly.
double coord(Input& in, bool hostile) { return in.lattice(12, 10.0, -60.0, hostile); }

// A null marker: mostly the library's own, sometimes another.
double marker(Input& in, bool hostile) {
  if (hostile && in.one_in(8)) return in.hostile_real();
  // A marker of 0.0 is also a value of ordinary data: route() can draw a bulge of 0.0, which then
  // cannot be told from a null.
  return in.pick<double>({kNull, kNull, kNull, 999999.0, 0.0, -1e9});
}

// A route of nv vertices: x, y, then a null, a bulge or a tangent point.
Array<double> route(Input& in, int32_t nv, double nullv, bool hostile) {
  // The count is widened before the multiplication; nv = 0 gives an empty table and the loop below
  // does nothing.
  Array<double> v(4 * static_cast<int64_t>(nv));
  // One route in four lies far from the origin, where fewer digits are left for the shape: near
  // 5e6 neighbouring doubles are about 9.3e-10 apart. oy follows ox, so either both are shifted or
  // neither is.
  const double ox = in.one_in(4) ? 5e5 : 0.0, oy = ox > 0.0 ? 5e6 : 0.0;
  for (int32_t i = 1; i <= nv; ++i) {
    double& x = fuzz::at(v, 4, 1, i);
    double& y = fuzz::at(v, 4, 2, i);
    double& a3 = fuzz::at(v, 4, 3, i);
    double& a4 = fuzz::at(v, 4, 4, i);
    x = ox + coord(in, hostile);
    y = oy + coord(in, hostile);
    // Both extra rows start as null, so each case below writes what its element needs; a straight
    // leaves the two nulls standing.
    a3 = nullv;
    a4 = nullv;
    // 0 and 3 both end in the default case, so two of the four values give a straight.
    switch (in.range(0, 3)) {
      case 1:
        // A bulge sits in row 3 with row 4 left null, which sets it apart from a tangent point.
        // Taking a bulge as the tangent of a quarter of the included angle, 0.4142135623730951 is
        // a quarter circle, 1.0 a half circle and 2.414 about three quarters. The tiny values are
        // almost straight without being zero.
        a3 = in.pick<double>({0.4142135623730951, -0.4142135623730951, 0.1, -1.0, 1.0, 2.414, -3.0,
                              0.0, 1e-12, 1e-300, 1e3});
        if (hostile && in.one_in(8)) a3 = in.hostile_real();
        break;
      case 2:
        // The tangent point gets the same shift as the vertices, so it stays near them on a route
        // far from the origin.
        a3 = ox + coord(in, hostile);
        a4 = oy + coord(in, hostile);
        break;
      default:
        break;
    }
  }
  return v;
}

// Draws one route and tests one of four calls on it. Choice 0 tests the stations themselves; the
// other choices first compute the stations of the whole route, then test a call on points or rows
// built from them.
void stationing(Input& in, bool hostile) {
  const double nullv = marker(in, hostile);
  const double tol = hostile && in.one_in(8) ? in.hostile_real()
                                             : in.pick<double>({1e-6, 0.001, 0.0, 1.0});
  // nv_real stays the true number of vertices and sizes the arrays; nv is what the tested call is
  // told. Keep the two apart when changing this function.
  const int32_t nv_real = in.range(0, 24);
  Array<double> v = route(in, nv_real, nullv, hostile);
  int32_t nv = nv_real;
  if (hostile && in.one_in(16)) nv = in.pick<int32_t>({-1, INT32_MIN});
  // Filled with -5.0, which no good station can be, so an entry the call leaves unwritten fails
  // the checks for a first station of 0 and rising values.
  Array<double> st(nv_real, -5.0);
  const int32_t which = in.range(0, 3);
  if (which == 0) {
    fuzz::Watch watch;
    // Registered before the call, since check() needs the state from before it to see what
    // changed.
    watch.inputs(v, nullv).outputs(st);
    const int32_t rc = QX_NJ_OSJ(v.data(), &nv, st.data(), &nullv);
    watch.check(rc, "QX_NJ_OSJ");
    // An argument error is accepted only together with a negative count; for a real count the
    // status must be 0.
    fuzz::require(rc == 0 || (nv < 0 && rc == QX_ARGUMENT_ERROR), "QX_NJ_OSJ: 0 or argument error");
    // An empty route has no st[0] to look at, and hostile reals may rightly give stations that are
    // not numbers.
    if (rc == 0 && !hostile && nv > 0) {
      fuzz::require(st[0] == 0.0, "QX_NJ_OSJ", "the first station 0");
      for (int32_t i = 1; i < nv; ++i)
        fuzz::require(std::isfinite(st[static_cast<size_t>(i)]) &&
                          st[static_cast<size_t>(i)] >= st[static_cast<size_t>(i - 1)],
                      "QX_NJ_OSJ", "stations of numbers, rising");
    }
    return;
  }
  // Uses nv_real, not nv, so the calls below get a complete station table even when they are then
  // given a negative count. The count here is never negative, so any status but 0 is a failure.
  if (QX_NJ_OSJ(v.data(), &nv_real, st.data(), &nullv) != 0) fuzz::require(false, "QX_NJ_OSJ");
  bool numbers = !hostile;  // every input a number, results must be too
  // Spoils one station even when the run is not hostile, so the station table cannot be relied on
  // to rise; the checks for finite results are then switched off.
  if (nv_real > 2 && in.one_in(6)) {
    fuzz::at(st, 1, 1, in.range(1, nv_real)) = in.hostile_real();
    numbers = false;
  }
  // May be the spoiled station, so it can be infinite, NaN or negative; line by line use below has
  // to allow for that.
  const double last = nv_real > 0 ? fuzz::at(st, 1, 1, nv_real) : 0.0;
  const int32_t nrows_real = in.range(0, 40);
  Array<double> rows(4 * static_cast<int64_t>(nrows_real));
  for (int32_t j = 1; j <= nrows_real; ++j) {
    // Points are placed around the first vertex, so they lie near the route when it is shifted far
    // from the origin. QX_NJ_LC reads these two rows, while QX_NJ_MC writes them.
    fuzz::at(rows, 4, 1, j) = (nv_real > 0 ? fuzz::at(v, 4, 1, 1) : 0.0) + coord(in, hostile);
    fuzz::at(rows, 4, 2, j) = (nv_real > 0 ? fuzz::at(v, 4, 2, 1) : 0.0) + coord(in, hostile);
    // Stations run from 5 before the start to 5 past the end, so both overruns occur: last = 120
    // gives -5 to 125. Without a usable positive length the upper bound is 100.
    fuzz::at(rows, 4, 3, j) = in.real(-5.0, std::isfinite(last) && last > 0.0 && last < 1e12 ? last + 5.0 : 100.0, hostile);
    fuzz::at(rows, 4, 4, j) = in.real(-50.0, 50.0, hostile);
  }
  int32_t nrows = nrows_real;
  if (hostile && in.one_in(16)) nrows = in.pick<int32_t>({-1, INT32_MIN});
  switch (which) {
    case 1: {
      const double s = in.real(-5.0, 200.0, hostile), off = in.real(-50.0, 50.0, hostile);
      double x = -5.0, y = -5.0;
      fuzz::Watch watch;
      watch.inputs(v, st, s, off, nullv, tol).outputs(x, y);
      const int32_t rc = QX_NJ_MC1(v.data(), &nv, st.data(), &s, &off, &x, &y, &nullv, &tol);
      watch.check(rc, "QX_NJ_MC1");
      fuzz::require(rc == 0 || (nv < 0 && rc == QX_ARGUMENT_ERROR), "QX_NJ_MC1: 0 or argument error");
      if (rc == 0 && numbers)
        fuzz::require(std::isfinite(x) && std::isfinite(y), "QX_NJ_MC1", "a point of numbers");
      break;
    }
    case 2: {
      fuzz::Watch watch;
      watch.inputs(v, st, nullv, tol).outputs(rows);
      // The table is registered as an output because the call writes rows 1 and 2, so the rows it
      // merely reads need a copy of their own. The copy spans nrows_real columns, whatever nrows
      // says.
      const Rows4 before(rows, nrows_real);
      const int32_t rc = QX_NJ_MC(v.data(), &nv, st.data(), rows.data(), &nrows, &nullv, &tol);
      watch.check(rc, "QX_NJ_MC");
      fuzz::require(rc == 0 || ((nv < 0 || nrows < 0) && rc == QX_ARGUMENT_ERROR),
                    "QX_NJ_MC: 0 or argument error");
      before.same(rows, 3, "QX_NJ_MC", "stations and offsets as they were");
      // May look at the whole table: numbers implies a run that is not hostile, and then nrows
      // equals nrows_real.
      if (rc == 0 && numbers)
        fuzz::finite(rows.data(), static_cast<int64_t>(rows.size()), "QX_NJ_MC", "points of numbers");
      break;
    }
    default: {
      fuzz::Watch watch;
      // The stations are not passed here: QX_NJ_LC gets the route alone. Rows 1 and 2 are now the
      // ones read and rows 3 and 4 the result, the reverse of QX_NJ_MC.
      watch.inputs(v, nullv, tol).outputs(rows);
      const Rows4 before(rows, nrows_real);
      const int32_t rc = QX_NJ_LC(v.data(), &nv, rows.data(), &nrows, &nullv, &tol);
      watch.check(rc, "QX_NJ_LC");
      fuzz::require(rc == 0 || ((nv < 0 || nrows < 0) && rc == QX_ARGUMENT_ERROR),
                    "QX_NJ_LC: 0 or argument error");
      before.same(rows, 1, "QX_NJ_LC", "the points as they were");
      if (rc == 0 && numbers)
        fuzz::finite(rows.data(), static_cast<int64_t>(rows.size()), "QX_NJ_LC",
                     "stations and offsets of numbers");
      // A row no element takes reads station nullv, offset -1000000
      // (stations are not negative).
      if (rc == 0 && nullv < 0.0)
        for (int32_t j = 1; j <= nrows; ++j)
          if (fuzz::at(rows, 4, 3, j) == nullv)
            fuzz::require(fuzz::at(rows, 4, 4, j) == -1000000.0, "QX_NJ_LC: an untaken row");
      break;
    }
  }
}

void chainage(Input& in, bool hostile) {
  const Input::Rows r = in.rows(false, hostile);
  // At least one point, so that every number drawn from 1..npts names one.
  const int32_t npts = in.range(1, 12);
  Array<double> p(static_cast<int64_t>(r.stride) * npts);
  fuzz::fill_points(in, p, r, 1, npts, hostile);
  const int32_t n_real = in.range(0, 16);
  Array<int32_t> list(n_real);
  for (int32_t i = 0; i < n_real; ++i) {
    int32_t k = in.range(1, npts);
    // Negated point numbers are ordinary input, not hostile: they occur in plain runs too, where
    // the chainages must still be finite.
    if (in.one_in(4)) k = -k;
    // 0 names no point, and INT32_MIN has no positive counterpart in 32 bits, so it cannot simply
    // be negated.
    if (hostile && in.one_in(16)) k = in.pick<int32_t>({0, INT32_MIN, -1});
    list[static_cast<size_t>(i)] = k;
  }
  int32_t n = n_real;
  if (hostile && in.one_in(16)) n = in.pick<int32_t>({-1, INT32_MIN});
  Array<double> ch(n_real);
  const double nullv = marker(in, hostile);
  fuzz::Watch watch;
  watch.inputs(p, list, nullv).outputs(ch);
  const int32_t rc = QX_JV_SS(p.data(), &r.ld, &r.ix, &r.iy, list.data(), &n, ch.data(), &nullv);
  watch.check(rc, "QX_JV_SS");
  // The error is accepted for any count, unlike in stationing(), because a list entry can be wrong
  // as well.
  fuzz::require(rc == 0 || rc == QX_ARGUMENT_ERROR, "QX_JV_SS: 0 or argument error");
  if (rc == 0 && !hostile) fuzz::finite(ch.data(), n, "QX_JV_SS", "chainages of numbers");
}

void element_list(Input& in, bool hostile) {
  const int32_t n_real = in.range(0, 12);
  Array<double> e(6 * static_cast<int64_t>(n_real));
  Array<int32_t> kind(n_real);
  for (int32_t k = 1; k <= n_real; ++k) {
    for (int32_t r = 1; r <= 6; ++r) fuzz::at(e, 6, r, k) = coord(in, hostile);
    kind[static_cast<size_t>(k - 1)] = hostile && in.one_in(16) ? in.hostile_int() : in.range(1, 3);
  }
  int32_t n = n_real;
  if (hostile && in.one_in(16)) n = in.pick<int32_t>({-1, INT32_MIN});
  const double nullv = marker(in, hostile);
  fuzz::Watch watch;
  // There are no outputs to register: the length comes back as the return value, which is also why
  // a refused count shows as NaN and not as a status.
  watch.inputs(e, kind, nullv);
  const double len = QX_SS_PRFC(e.data(), kind.data(), &n, &nullv);
  watch.check_real(len, "QX_SS_PRFC");
  if (n < 0) fuzz::require(std::isnan(len), "QX_SS_PRFC: NaN for a negative count");
  if (!hostile) fuzz::require(std::isfinite(len) && len >= 0.0, "QX_SS_PRFC", "a length");
}

// A chain table of n columns of `rows` values: x, y on a lattice (rows 1, 2;
// rows 3, 4 too for the corner table), now and then a null row 3.
Array<double> chain_table(Input& in, int32_t n, int32_t rows, bool hostile) {
  Array<double> t(static_cast<int64_t>(rows) * n);
  const double ox = in.one_in(4) ? 5e5 : 0.0, oy = ox > 0.0 ? 5e6 : 0.0;
  for (int32_t k = 1; k <= n; ++k)
    for (int32_t r = 1; r <= rows; ++r) {
      // Odd rows take the x shift and even rows the y shift, so row 3 is an x and row 4 a y.
      double v = (r % 2 == 1 ? ox : oy) + in.lattice(10, 3.0, 0.0, hostile);
      // Nulls go into four-row tables alone, in plain runs too; row 3 of a three-row table stays a
      // number.
      if (r == 3 && rows == 4 && in.one_in(8)) v = kNull;
      fuzz::at(t, rows, r, k) = v;
    }
  return t;
}

// A list of n ranges (first, last) of point numbers in 1..npoints, in chain
// order, now and then a number outside.
Array<int32_t> range_list(Input& in, int32_t n, int32_t npoints, bool hostile) {
  Array<int32_t> r(2 * static_cast<int64_t>(n));
  // Carries the last number of one range to the next, which starts 0 to 3 further on, so ranges
  // may share a point or leave a gap. With 20 points, draws of 2 and 5 give (3, 8), then 0 and 8
  // give (8, 16).
  int32_t at = 1;
  for (int32_t k = 1; k <= n; ++k) {
    // Once the end is reached, all further ranges shrink to (npoints, npoints) instead of running
    // past it.
    const int32_t f = std::min(npoints, at + in.range(0, 3));
    const int32_t t = std::min(npoints, f + in.range(0, 8));
    fuzz::at(r, 2, 1, k) = hostile && in.one_in(16) ? in.hostile_int() : std::max(1, f);
    fuzz::at(r, 2, 2, k) = hostile && in.one_in(16) ? in.hostile_int() : std::max(1, t);
    // Follows the drawn value, not a hostile one written to the table, so one bad entry does not
    // spoil the ranges after it.
    at = t;
  }
  return r;
}

void chains(Input& in, bool hostile) {
  const int32_t n_real = in.range(0, 40);
  // n goes to the calls for ordering, corners and offset points; the other cases pass counts of
  // their own and never see a negative one from here.
  int32_t n = n_real;
  if (hostile && in.one_in(16)) n = in.pick<int32_t>({-1, INT32_MIN});
  const double x0 = in.real(-10.0, 40.0, hostile), y0 = in.real(-10.0, 40.0, hostile);
  switch (in.range(0, 6)) {
    case 0: {
      Array<double> t = chain_table(in, n_real, 3, hostile);
      Array<int32_t> id(n_real, 1);
      const double gap = hostile && in.one_in(8) ? in.hostile_real()
                                                 : in.pick<double>({2.0, 5.0, 0.5, -1.0, 1e9});
      const int32_t rc = QX_NJ_SRTL(t.data(), id.data(), &n, &x0, &y0, &gap);
      fuzz::require(rc == 0 || (n < 0 && rc == QX_ARGUMENT_ERROR), "QX_NJ_SRTL");
      break;
    }
    case 1: {
      Array<double> t = chain_table(in, n_real, 4, hostile);
      Array<int32_t> labels(n_real, 3);
      const int32_t cap_real = in.range(0, 8);
      Array<int32_t> corners(cap_real);
      int32_t cap = hostile && in.one_in(16) ? in.hostile_int() : cap_real;
      // A capacity larger than the array would be the caller's own error, so it is cut to the real
      // room; smaller and negative ones stay.
      if (cap > cap_real) cap = cap_real;
      const double angle = in.real(-10.0, 190.0, hostile);
      // Starts at -1, so a call that returns 0 or 1 without setting the count fails the check
      // count >= 0.
      int32_t count = -1;
      const int32_t rc = QX_NJ_ANCR(t.data(), labels.data(), &n, &angle, corners.data(), &count, &cap);
      fuzz::require(rc == QX_ARGUMENT_ERROR || ((rc == 0 || rc == 1) && count >= 0 && count <= cap),
                    "QX_NJ_ANCR: count within the capacity");
      break;
    }
    case 2: {
      const int32_t npts = std::max(1, n_real);
      Array<double> p = chain_table(in, npts, 2, hostile);
      const int32_t ns = in.range(0, 4), nc = in.range(0, 4), na = in.range(0, 4);
      Array<int32_t> s = range_list(in, ns, npts, hostile), c = range_list(in, nc, npts, hostile),
                     a = range_list(in, na, npts, hostile);
      // The straights' last points are read from a table whose length the
      // call does not give: only numbers below 1 may be wrong.
      for (int32_t k = 1; k <= ns; ++k)
        if (fuzz::at(s, 2, 2, k) > npts) fuzz::at(s, 2, 2, k) = npts;
      Array<double> cd(6 * static_cast<int64_t>(nc), 1.0), ad(6 * static_cast<int64_t>(na), 2.0);
      const int32_t cap_real = in.range(0, 14);
      Array<int32_t> el(3 * static_cast<int64_t>(cap_real));
      Array<double> ed(6 * static_cast<int64_t>(cap_real));
      const int32_t ld = 2, ix = 1, iy = 2;
      const double fill = -1.0;
      int32_t count = -1;
      const int32_t rc = QX_NJ_LTS(p.data(), &ld, &ix, &iy, s.data(), &ns, c.data(), cd.data(), &nc,
                                   a.data(), ad.data(), &na, el.data(), ed.data(), &count, &cap_real,
                                   &fill);
      fuzz::require(rc == QX_ARGUMENT_ERROR || ((rc == 0 || rc == 1) && count >= 0 && count <= cap_real),
                    "QX_NJ_LTS: count within the capacity");
      break;
    }
    case 3: {
      const int32_t npts = n_real;
      Array<double> p = chain_table(in, npts, 2, hostile);
      if (in.coin()) {  // points on a curve now and then
        for (int32_t k = 1; k <= npts; ++k) {
          const double s = 3.0 * k;
          fuzz::at(p, 2, 1, k) = s;
          // x moves 3 per point and y grows with its cube: k = 10 gives s = 30 and, with 900, y =
          // 27000 / 5400 = 5. Both rows are overwritten, so shifts and hostile values from
          // chain_table() are gone.
          fuzz::at(p, 2, 2, k) = s * s * s / (6.0 * in.pick<double>({900.0, 400.0, 2500.0}));
        }
      }
      // This case allows an empty point table, and then there must be no ranges, as each of them
      // would name a point.
      const int32_t nr = npts > 0 ? in.range(0, 3) : 0;
      Array<int32_t> r = range_list(in, nr, std::max(1, npts), hostile);
      // Three independent capacities, for the gaps, the candidates and the results, so each can
      // run out while the others still have room.
      const int32_t gapcap_real = in.range(0, 6), cap_real = in.range(0, 44), out_real = in.range(0, 4);
      Array<int32_t> gaps(2 * static_cast<int64_t>(gapcap_real)), labels(cap_real),
          cand(2 * static_cast<int64_t>(cap_real));
      Array<double> circles(3 * static_cast<int64_t>(cap_real)), cdata(6 * static_cast<int64_t>(out_real));
      const double r0 = in.pick<double>({999999.0, 1000.0, 0.0});
      const int32_t ld = 2, ix = 1, iy = 2;
      int32_t count = -1;
      const int32_t rc = QX_NJ_CLO(p.data(), &ld, &ix, &iy, &npts, r.data(), &nr, gaps.data(),
                                   &gapcap_real, circles.data(), labels.data(), cand.data(), &cap_real,
                                   &r0, cdata.data(), &count, &out_real);
      fuzz::require(rc == QX_ARGUMENT_ERROR || (rc >= 0 && rc <= 2 && count >= 0 && count <= out_real),
                    "QX_NJ_CLO: count within the output capacity");
      break;
    }
    case 4: {
      const int32_t npts = std::max(1, n_real);
      Array<double> p = chain_table(in, npts, 2, hostile);
      const int32_t ne = in.range(0, 6);
      // Drawn without hostile numbers; the only bad point number in this case is the 0 put into
      // the first column below.
      Array<int32_t> el = range_list(in, ne, npts, false);
      Array<int32_t> el3(3 * static_cast<int64_t>(ne));
      Array<double> d(6 * static_cast<int64_t>(ne));
      for (int32_t k = 1; k <= ne; ++k) {
        fuzz::at(el3, 3, 1, k) = hostile && in.one_in(16) ? 0 : fuzz::at(el, 2, 1, k);
        fuzz::at(el3, 3, 2, k) = fuzz::at(el, 2, 2, k);
        fuzz::at(el3, 3, 3, k) = in.range(1, 4);
        for (int32_t v = 1; v <= 6; ++v) fuzz::at(d, 6, v, k) = in.lattice(10, 3.0, 0.0, hostile);
      }
      const int32_t ld = 2, ix = 1, iy = 2;
      const double r0 = 999999.0;
      const int32_t rc = QX_NJ_CL1(p.data(), &ld, &ix, &iy, el3.data(), d.data(), &ne, &r0);
      fuzz::require(rc == 0 || rc == QX_ARGUMENT_ERROR, "QX_NJ_CL1");
      break;
    }
    case 5: {
      double v[10];
      for (int32_t k = 0; k < 6; ++k) v[k] = in.lattice(8, 10.0, -40.0, hostile);
      v[6] = in.pick<double>({0.0, 0.2, -0.2, 0.5, -1.5, 1e-5, kNull});
      v[7] = in.pick<double>({0.0, 0.2, -0.2, 0.4, -0.1, 3.0, kNull});
      if (hostile && in.one_in(8)) v[6 + in.range(0, 1)] = in.hostile_real();
      v[8] = 0.0;
      v[9] = in.real(-1.0, 30.0, hostile);
      double o[7];
      // A known fill, so that after status 1 or -1 the loop below can tell that no output was
      // touched.
      for (double& w : o) w = -5.0;
      // Hides the function marker() in this block; the call needs an address, hence the variable.
      const double marker = kNull;
      const int32_t rc = QX_NJ_BI(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                                  &v[9], &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &marker);
      fuzz::require(rc == 0 || rc == 1 || rc == -1, "QX_NJ_BI: 0, 1 or -1");
      if (rc != 0)
        for (const double w : o) fuzz::require(w == -5.0, "QX_NJ_BI: outputs unwritten on failure");
      break;
    }
    default: {
      Array<double> t = chain_table(in, n_real, 4, hostile);
      Array<int32_t> flags(n_real);
      for (int32_t k = 0; k < n_real; ++k)
        flags[static_cast<size_t>(k)] = in.pick<int32_t>({1, -1, 0, 1, -1, 5, -7});
      const int32_t cap_real = in.range(0, 12);
      Array<int32_t> close(cap_real);
      // Unlike the -1 used in the other cases, the count goes in with a drawn value, as if the
      // list already held entries, up to a full one.
      int32_t count = in.range(0, cap_real);
      if (hostile && in.one_in(16)) count = in.hostile_int();
      const double closeness = in.real(0.0, 5.0, hostile), radius = in.real(0.0, 20.0, hostile);
      const int32_t rc = QX_NJ_SORT(t.data(), flags.data(), &n, &x0, &y0, &closeness, &radius,
                                    close.data(), &count, &cap_real);
      fuzz::require(rc == QX_ARGUMENT_ERROR || ((rc == 0 || rc == 1) && count >= 0 && count <= cap_real),
                    "QX_NJ_SORT: count within the capacity");
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  // Drawn first and handed to every builder. All draws share one Input, so adding, removing or
  // moving one changes what stored inputs mean from that point on.
  const bool hostile = in.coin();
  switch (in.range(0, 3)) {
    case 0:
      stationing(in, hostile);
      break;
    case 1:
      chainage(in, hostile);
      break;
    case 2:
      element_list(in, hostile);
      break;
    default:
      chains(in, hostile);
      break;
  }
  // libFuzzer expects 0 here; failures are reported through the checks, not through this value.
  return 0;
}
