// Trimming a surface to a region and cutting it out, in place and into a
// copy, through the public header: areas, heights, the untouched source of
// the copies, and the argument checks.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_trimming {

namespace {

// Builds a small triangulated plane whose areas can be worked out by hand, runs the trimming calls
// on it and measures what comes back. A Surface owns the arrays and passes them by pointer, so a
// call may change its counts as well as its contents; the copying calls also fill the triangle,
// neighbour and outline arrays of a Copy. Vertex numbers are 1-based throughout, so a lookup in pt
// subtracts 1 first. The tests compare areas, heights and statuses, and start from a fresh Surface
// for each call because the arrays are modified in place.
const int32_t kLd = 3, kIx = 1, kIy = 2, kIz = 3;
const double kTol = 0.0001;
const double kClosed = -999999998.0;

double plane(double x, double y) { return 2.0 * x + 3.0 * y + 1.0; }

// The 4 x 4 grid of side 10 on the plane, with its links and outline, and
// the arrays of a trim.
struct Surface {
  // The vector sizes must follow the capacities below: pt has 3 values for each of nmax points, t
  // and nb 3 for each of ntmax triangles, w 2 for each of wcap. Raising a capacity alone would let
  // a call write past its array.
  std::vector<double> pt = std::vector<double>(3 * 200, 0.0);
  std::vector<int32_t> t = std::vector<int32_t>(3 * 300, 0), nb = std::vector<int32_t>(3 * 300, 0);
  std::vector<int32_t> ol = std::vector<int32_t>(200, 0), w = std::vector<int32_t>(2 * 400, 0);
  std::vector<int32_t> c = std::vector<int32_t>(100, 0), order = std::vector<int32_t>(200, 0);
  int32_t n = 25, nmax = 200, nt = 0, ntmax = 300, nol = 0, olmax = 200, wcap = 400, nc = 0,
          ccap = 100, dim = 2, mode = 2, ld = kLd;
  double tol = kTol;
  // The square [15, 35] x [5, 25], partly over the grid's right side.
  std::vector<double> r = {15, 5, 15, 25, 35, 25, 35, 5, kClosed, 0};
  int32_t ncol = 5;
  Surface() {
    for (int j = 0; j <= 4; ++j)
      for (int i = 0; i <= 4; ++i) {
        // Zero-based here, while the triangles below use p + 1: the corner (40, 40) has p = 24 and
        // is vertex 25, which is n.
        const int32_t p = j * 5 + i;
        pt[3 * p] = 10.0 * i;
        pt[3 * p + 1] = 10.0 * j;
        pt[3 * p + 2] = plane(10.0 * i, 10.0 * j);
      }
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) {
        // Corners of one cell: a lower left, b lower right, d upper left, e upper right. The first
        // cell gives a = 1, b = 2, d = 6, e = 7 and the clockwise triangles (1, 7, 2) and (1, 6,
        // 7); 16 cells make nt = 32.
        const int32_t a = j * 5 + i + 1, b = a + 1, d = a + 5, e = d + 1;
        tri(a, e, b);
        tri(a, d, e);
      }
    // The links come first because the outline call takes nb as input.
    QX_J_TS2(t.data(), &nt, nb.data());
    std::vector<int32_t> pairs(2 * 200, 0);
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a constructor.
    EXPECT_EQ(QX_J_LIMMI(t.data(), nb.data(), &nt, ol.data(), &nol, &olmax, pairs.data()), 0);
  }
  void tri(int32_t p, int32_t q, int32_t s) {
    t[3 * nt] = p;
    t[3 * nt + 1] = q;
    t[3 * nt + 2] = s;
    ++nt;
  }
  int32_t mtr5() {
    return QX_JN_MTR5(pt.data(), &ld, &kIx, &kIy, &kIz, &n, &nmax, t.data(), nb.data(), &nt, &ntmax,
                      ol.data(), &nol, &olmax, w.data(), &wcap, r.data(), &dim, &ncol, c.data(),
                      &nc, &ccap, order.data(), &tol, &mode);
  }
  int32_t mtv5() {
    return QX_JN_MTV5(pt.data(), &ld, &kIx, &kIy, &kIz, &n, &nmax, t.data(), nb.data(), &nt, &ntmax,
                      ol.data(), &nol, &olmax, w.data(), &wcap, r.data(), &dim, &ncol, c.data(),
                      &nc, &ccap, order.data(), &tol, &mode);
  }
  // Takes the triangle list as an argument so that a copy's triangles can be measured too; their
  // vertex numbers refer to this surface's pt.
  double area(const std::vector<int32_t>& tt, int32_t count) const {
    double s = 0.0;
    for (int32_t k = 0; k < count; ++k) {
      const double* a = &pt[3 * (tt[3 * k] - 1)];
      const double* b = &pt[3 * (tt[3 * k + 1] - 1)];
      const double* e = &pt[3 * (tt[3 * k + 2] - 1)];
      // The cross product is negative for a clockwise triangle, so subtracting makes its area
      // positive: (1, 7, 2) gives -100 / 2 and adds 50. A triangle turned the other way would
      // lower the sum.
      s -= ((b[0] - a[0]) * (e[1] - a[1]) - (b[1] - a[1]) * (e[0] - a[0])) / 2.0;
    }
    return s;
  }
};

// A copy's arrays.
struct Copy {
  std::vector<int32_t> tn = std::vector<int32_t>(3 * 300, 0),
                       nbn = std::vector<int32_t>(3 * 300, 0);
  std::vector<int32_t> ol = std::vector<int32_t>(200, 0);
  int32_t ntn = 0, capn = 300, nol = 0, olmax = 200;
};

}  // namespace

TEST(Trimming, InPlace) {
  // The square covers 20 x 20 = 400 of the grid's 1600.
  Surface trim, cut;
  ASSERT_EQ(trim.mtr5(), 0);
  EXPECT_NEAR(trim.area(trim.t, trim.nt), 400.0, 1e-9);
  ASSERT_EQ(cut.mtv5(), 0);
  EXPECT_NEAR(cut.area(cut.t, cut.nt), 1200.0, 1e-9);
  for (const Surface* s : {&trim, &cut})
    for (int32_t k = 0; k < 3 * s->nt; ++k) {
      const double* p = &s->pt[3 * (s->t[k] - 1)];
      // Points added along the cut must have heights interpolated on the plane, so comparing with
      // plane() covers them as well as the grid points.
      EXPECT_NEAR(p[2], plane(p[0], p[1]), 1e-9);
    }
  // The trimmed outline is one clockwise ring around the square.
  ASSERT_GE(trim.nol, 5);
  EXPECT_EQ(trim.ol[0], trim.ol[trim.nol - 1]);
  double ring = 0.0;
  for (int32_t i = 0; i + 1 < trim.nol; ++i) {
    // A 0 inside the list would mean it is not a single ring, and would index before the start of
    // pt.
    ASSERT_NE(trim.ol[i + 1], 0);
    const double* a = &trim.pt[3 * (trim.ol[i] - 1)];
    const double* b = &trim.pt[3 * (trim.ol[i + 1] - 1)];
    // Shoelace sum over consecutive entries; the repeated first vertex supplies the closing edge,
    // and clockwise order makes the result negative.
    ring += (a[0] * b[1] - b[0] * a[1]) / 2.0;
  }
  EXPECT_NEAR(ring, -400.0, 1e-9);
}

TEST(Trimming, CopiesLeaveTheSourceUntouched) {
  for (const bool keep_inside : {true, false}) {
    Surface s;
    Copy k;
    const std::vector<int32_t> src = s.t, nb0 = s.nb;
    // The two exports share one signature, so a single call serves both.
    auto f = keep_inside ? QX_JN_MTR7 : QX_JN_MTV7;
    ASSERT_EQ(
        f(s.pt.data(), &kLd, &kIx, &kIy, &kIz, &s.n, &s.nmax, s.t.data(), &s.nt, s.w.data(),
          &s.wcap, s.r.data(), &s.dim, &s.ncol, s.c.data(), &s.nc, &s.ccap, s.order.data(), &s.tol,
          &s.mode, k.tn.data(), k.nbn.data(), &k.ntn, &k.capn, k.ol.data(), &k.nol, &k.olmax),
        0);
    EXPECT_EQ(s.t, src);
    EXPECT_EQ(s.nb, nb0);
    // The copy held the squares of the box [15, 35] x [5, 25]: x from 10 to
    // 40, y from 0 to 30, 900; the region takes 400 of it.
    EXPECT_NEAR(s.area(k.tn, k.ntn), keep_inside ? 400.0 : 500.0, 1e-9);
  }
}

TEST(Trimming, Statuses) {
  {
    Surface s;
    s.dim = 4;
    EXPECT_EQ(s.mtr5(), -1);
    EXPECT_EQ(s.n, 25);
  }
  {
    Surface s;
    // 2 x 99 = 198 falls short of nmax = 200. The call must report this before changing triangles
    // or points.
    s.wcap = 99;  // 2 wcap < nmax
    const std::vector<int32_t> t0 = s.t;
    EXPECT_EQ(s.mtv5(), 8);
    EXPECT_EQ(s.t, t0);
    EXPECT_EQ(s.n, 25);
  }
  {
    Surface s;
    // The edges (11, 11)-(31, 31) and (31, 11)-(11, 31) cross at (21, 21).
    s.r = {11, 11, 31, 31, 31, 11, 11, 31, kClosed, 0};  // crossing itself
    EXPECT_EQ(s.mtr5(), 7);
  }
  {
    Surface s;
    Copy k;
    k.capn = 3;
    EXPECT_EQ(QX_JN_MTR7(s.pt.data(), &kLd, &kIx, &kIy, &kIz, &s.n, &s.nmax, s.t.data(), &s.nt,
                         s.w.data(), &s.wcap, s.r.data(), &s.dim, &s.ncol, s.c.data(), &s.nc,
                         &s.ccap, s.order.data(), &s.tol, &s.mode, k.tn.data(), k.nbn.data(),
                         &k.ntn, &k.capn, k.ol.data(), &k.nol, &k.olmax),
              7);
    // The count stops at capn, even though the status reports failure.
    EXPECT_EQ(k.ntn, 3);
  }
}

TEST(Trimming, ArgumentErrors) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*spoil)(Surface&, Copy&);
    bool in_place;  // the in-place exports see it (the copies the rest)
  };
  // Each entry spoils one value of an otherwise valid set. Counts such as nmax + 1 exceed the
  // arrays' real size, so they have to be refused before they are used to index.
  const Case cases[] = {
      {"ld 0", [](Surface& s, Copy&) { s.ld = 0; }, true},
      {"iz past ld", [](Surface& s, Copy&) { s.ld = 2; }, true},
      {"n above nmax", [](Surface& s, Copy&) { s.n = s.nmax + 1; }, true},
      {"nt above ntmax", [](Surface& s, Copy&) { s.nt = s.ntmax + 1; }, true},
      {"a vertex past n", [](Surface& s, Copy&) { s.t[4] = 26; }, true},
      {"a neighbour past nt", [](Surface& s, Copy&) { s.nb[2] = s.nt + 1; }, true},
      {"nol above olmax", [](Surface& s, Copy&) { s.nol = s.olmax + 1; }, true},
      {"an outline entry past n", [](Surface& s, Copy&) { s.ol[1] = 99; }, true},
      {"wcap negative", [](Surface& s, Copy&) { s.wcap = -1; }, true},
      {"ncol negative", [](Surface& s, Copy&) { s.ncol = -1; }, true},
      {"ccap negative", [](Surface& s, Copy&) { s.ccap = -1; }, true},
      {"mode INT32_MIN", [](Surface& s, Copy&) { s.mode = INT32_MIN; }, true},
      {"copy: ld 0", [](Surface& s, Copy&) { s.ld = 0; }, false},
      {"copy: ns negative", [](Surface& s, Copy&) { s.nt = -1; }, false},
      {"copy: a source vertex 0", [](Surface& s, Copy&) { s.t[5] = 0; }, false},
      {"copy: a source vertex past n", [](Surface& s, Copy&) { s.t[5] = 26; }, false},
      {"copy: capn negative", [](Surface&, Copy& c) { c.capn = -1; }, false},
      {"copy: olmax negative", [](Surface&, Copy& c) { c.olmax = -1; }, false},
      {"copy: wcap negative", [](Surface& s, Copy&) { s.wcap = -1; }, false},
  };
  for (const Case& k : cases) {
    for (const bool keep_inside : {true, false}) {
      Surface s;
      Copy c;
      k.spoil(s, c);
      // Taken after spoiling, so the checks below compare with the spoiled input the call
      // received, not with the valid one.
      const int32_t n0 = s.n;
      const std::vector<int32_t> t0 = s.t;
      int32_t st = 0;
      if (k.in_place) {
        st = keep_inside ? s.mtr5() : s.mtv5();
      } else {
        auto f = keep_inside ? QX_JN_MTR7 : QX_JN_MTV7;
        // Passes s.ld, not kLd as in the tests above, so that the spoiled ld reaches the call.
        st = f(s.pt.data(), &s.ld, &kIx, &kIy, &kIz, &s.n, &s.nmax, s.t.data(), &s.nt, s.w.data(),
               &s.wcap, s.r.data(), &s.dim, &s.ncol, s.c.data(), &s.nc, &s.ccap, s.order.data(),
               &s.tol, &s.mode, c.tn.data(), c.nbn.data(), &c.ntn, &c.capn, c.ol.data(), &c.nol,
               &c.olmax);
      }
      EXPECT_EQ(st, QX_ARGUMENT_ERROR) << k.what;
      EXPECT_EQ(s.n, n0) << k.what;
      EXPECT_EQ(s.t, t0) << k.what;
    }
  }
}

}  // namespace tarvik::test_api_trimming
