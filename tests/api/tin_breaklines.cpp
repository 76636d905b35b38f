// Embedding breaklines, adding points, cutting along a polygon, structure
// lines from coordinates and the point utilities, through the public header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_tin_breaklines {

namespace {

// Row numbers are 1-based and the tables are column-major, so coordinate r of point p sits at
// pt[kLd * (p - 1) + r - 1]. They are named constants because the calls take them by address.
const int32_t kLd = 3, kIx = 1, kIy = 2, kIz = 3;

// The 4 x 4 grid of side 10 (points 1..25 on the plane z = 2x + 3y + 1),
// two clockwise triangles per square along its rising diagonal, with room
// for 200 points and 300 triangles, its neighbour table and its outline.
struct Surface {
  // The tables get their full capacity at once, since the calls receive bare pointers and append
  // in place. The sizes here must agree with nmax, ntmax and capa below.
  std::vector<double> pt = std::vector<double>(3 * 200, 0.0);
  std::vector<int32_t> t = std::vector<int32_t>(3 * 300, 0), nb = std::vector<int32_t>(3 * 300, 0);
  std::vector<int8_t> fl = std::vector<int8_t>(200, 0);
  std::vector<int32_t> a = std::vector<int32_t>(200, 0);
  int32_t n = 25, nmax = 200, nt = 0, ntmax = 300, na = 0, capa = 200;
  // The order matters: points and triangles first, then the links from QX_J_TS2, which QX_J_LIMMI
  // reads to collect the outline.
  Surface() {
    for (int j = 0; j <= 4; ++j)
      for (int i = 0; i <= 4; ++i) {
        // p counts from 0 as a table index, while the triangles name points from 1, so this is
        // point p + 1.
        const int32_t p = j * 5 + i;
        pt[3 * p] = 10.0 * i;
        pt[3 * p + 1] = 10.0 * j;
        pt[3 * p + 2] = z(10.0 * i, 10.0 * j);
      }
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) {
        // Corners are lower left a1, lower right b1, upper left d1 and upper right c1. For i = 1,
        // j = 0 they are 2, 3, 7 and 8, giving triangles (2, 8, 3) and (2, 7, 8). The diagonal
        // runs 2-8 in one and 8-2 in the other, and QX_J_TS2 links an edge only when its two sides
        // run in opposite directions.
        const int32_t a1 = j * 5 + i + 1, b1 = a1 + 1, d1 = a1 + 5, c1 = d1 + 1;
        tri(a1, c1, b1);
        tri(a1, d1, c1);
      }
    QX_J_TS2(t.data(), &nt, nb.data());
    std::vector<int32_t> pairs(2 * 200, 0);
    EXPECT_EQ(QX_J_LIMMI(t.data(), nb.data(), &nt, a.data(), &na, &capa, pairs.data()), 0);
  }
  static double z(double x, double y) { return 2.0 * x + 3.0 * y + 1.0; }
  // Appends a column to t alone: the caller supplies clockwise order, and nb is out of date until
  // QX_J_TS2 runs again.
  void tri(int32_t p, int32_t q, int32_t r) {
    t[3 * nt] = p;
    t[3 * nt + 1] = q;
    t[3 * nt + 2] = r;
    ++nt;
  }
  // Stores at the 0-based column n and returns the raised count, which is the new point's 1-based
  // number: the first call gives 26. No triangle uses the point yet.
  int32_t add(double x, double y, double zz) {
    pt[3 * n] = x;
    pt[3 * n + 1] = y;
    pt[3 * n + 2] = zz;
    return ++n;
  }
  // Scans every triangle side in either direction; the % 3 closes the triangle from its third
  // vertex back to its first.
  bool edge(int32_t p, int32_t q) const {
    for (int32_t j = 0; j < nt; ++j)
      for (int k = 0; k < 3; ++k) {
        const int32_t u = t[3 * j + k], v = t[3 * j + (k + 1) % 3];
        if ((u == p && v == q) || (u == q && v == p)) return true;
      }
    return false;
  }
  // The cross product is negative for clockwise triangles, so subtracting it makes their area
  // positive, while a counter-clockwise one would lower the sum. The untouched grid gives 32 * 50
  // = 1600.
  double area() const {
    double s = 0.0;
    for (int32_t j = 0; j < nt; ++j) {
      const double* A = &pt[3 * (t[3 * j] - 1)];
      const double* B = &pt[3 * (t[3 * j + 1] - 1)];
      const double* C = &pt[3 * (t[3 * j + 2] - 1)];
      s -= ((B[0] - A[0]) * (C[1] - A[1]) - (B[1] - A[1]) * (C[0] - A[0])) / 2.0;
    }
    return s;
  }
  bool all_clockwise() const {
    for (int32_t j = 0; j < nt; ++j) {
      const double* A = &pt[3 * (t[3 * j] - 1)];
      const double* B = &pt[3 * (t[3 * j + 1] - 1)];
      const double* C = &pt[3 * (t[3 * j + 2] - 1)];
      // Written as a negated "less than" so that a triangle of zero area or with a NaN coordinate
      // fails too.
      if (!((B[0] - A[0]) * (C[1] - A[1]) - (B[1] - A[1]) * (C[0] - A[0]) < 0.0)) return false;
    }
    return true;
  }
  // nb is what QX_J_TS2 gives for t.
  bool links_current() const {
    std::vector<int32_t> fresh(nb.size(), 0);
    QX_J_TS2(t.data(), &nt, fresh.data());
    // Only the first nt columns belong to the TIN; whatever lies behind them in nb is not
    // compared.
    return std::equal(fresh.begin(), fresh.begin() + 3 * nt, nb.begin());
  }
};

}  // namespace

TEST(ApiBreaklines, StrpMakesEveryInsideSegmentAnEdge) {
  Surface s;
  const double area = s.area();
  // A zig-zag line of new points reaching out of the surface on the left.
  std::vector<int32_t> l = {s.add(-8, 13, 0), s.add(14, 26, 0), s.add(27, 6, 0), s.add(36, 33, 0)};
  // Room for the points the call inserts into the line; the size must match capl.
  l.resize(40, 0);
  int32_t nl = 4, capl = 40;
  const double tol = 0.0001;
  EXPECT_EQ(QX_J_STRP(s.pt.data(), &kLd, &kIx, &kIy, &kIz, s.fl.data(), &s.n, &s.nmax, s.t.data(),
                      s.nb.data(), &s.nt, &s.ntmax, s.a.data(), &s.na, &s.capa, l.data(), &nl,
                      &capl, &tol),
            0);
  ASSERT_GE(nl, 5);  // the crossing with the outline was added
  // The part outside is no edge; every other one is.
  for (int32_t j = 1; j + 1 < nl; ++j) EXPECT_TRUE(s.edge(l[j], l[j + 1])) << j;
  EXPECT_TRUE(s.all_clockwise());
  // Embedding only re-divides the surface; the outside point must not extend it.
  EXPECT_NEAR(s.area(), area, 1e-9 * area);
  EXPECT_TRUE(s.links_current());
  // Inserted points on the plane take its height; the crossing with the
  // outline takes the outline's.
  for (int32_t j = 1; j < nl; ++j) {
    const double* p = &s.pt[3 * (l[j] - 1)];
    EXPECT_NEAR(p[2], Surface::z(p[0], p[1]), 1e-9) << j;
  }
}

TEST(ApiBreaklines, StrpArgumentErrors) {
  Surface s;
  std::vector<int32_t> l = {1, 7, 0};
  int32_t nl = 2, capl = 3, bad = 0;
  const double tol = 0.0001;
  EXPECT_EQ(QX_J_STRP(s.pt.data(), &kLd, &kIx, &bad, &kIz, s.fl.data(), &s.n, &s.nmax, s.t.data(),
                      s.nb.data(), &s.nt, &s.ntmax, s.a.data(), &s.na, &s.capa, l.data(), &nl,
                      &capl, &tol),
            QX_ARGUMENT_ERROR);
  l[1] = 26;  // no such point
  EXPECT_EQ(QX_J_STRP(s.pt.data(), &kLd, &kIx, &kIy, &kIz, s.fl.data(), &s.n, &s.nmax, s.t.data(),
                      s.nb.data(), &s.nt, &s.ntmax, s.a.data(), &s.na, &s.capa, l.data(), &nl,
                      &capl, &tol),
            QX_ARGUMENT_ERROR);
  // The valid point is put back so that the count is the only wrong argument: 4 entries against a
  // capacity of 3.
  l[1] = 7;
  int32_t big = 4;
  EXPECT_EQ(QX_J_STRP(s.pt.data(), &kLd, &kIx, &kIy, &kIz, s.fl.data(), &s.n, &s.nmax, s.t.data(),
                      s.nb.data(), &s.nt, &s.ntmax, s.a.data(), &s.na, &s.capa, l.data(), &big,
                      &capl, &tol),
            QX_ARGUMENT_ERROR);
}

TEST(ApiBreaklines, AdtrSplitsAndRefuses) {
  Surface s;
  // (13, 14) lies strictly inside triangle (7, 12, 13). Splitting it replaces one triangle by
  // three, hence 32 + 2 = 34 below.
  const double tol = 0.0001, x = 13, y = 14, z = 99;
  EXPECT_EQ(QX_J_ADTR(s.pt.data(), &kLd, &kIx, &kIy, &kIz, &s.n, &s.nmax, s.fl.data(), &tol,
                      s.t.data(), s.nb.data(), &s.nt, &s.ntmax, &x, &y, &z),
            0);
  EXPECT_EQ(s.n, 26);
  EXPECT_EQ(s.nt, 34);
  // All flags were 0 before the call, so both values are written by it; index 25 is the new point
  // 26.
  EXPECT_EQ(s.fl[0], -1);
  EXPECT_EQ(s.fl[25], 1);
  EXPECT_TRUE(s.links_current());
  // x = 100 is beyond the grid's right side at 40: status 3, and no point is appended.
  const double far = 100;
  EXPECT_EQ(QX_J_ADTR(s.pt.data(), &kLd, &kIx, &kIy, &kIz, &s.n, &s.nmax, s.fl.data(), &tol,
                      s.t.data(), s.nb.data(), &s.nt, &s.ntmax, &far, &y, &z),
            3);
  EXPECT_EQ(s.n, 26);
}

TEST(ApiBreaklines, Adtr2ExtendsOutward) {
  Surface s;
  std::vector<int32_t> w(2 * 200, 0);
  const double tol = 0.0001, x = 15, y = -4, z = 5, dmax = 12;
  EXPECT_EQ(
      QX_J_ADTR2(s.pt.data(), &kLd, &kIx, &kIy, &kIz, &s.n, &s.nmax, &tol, s.t.data(), s.nb.data(),
                 &s.nt, &s.ntmax, s.a.data(), &s.na, &s.capa, w.data(), &x, &y, &z, &dmax),
      0);
  // The point lies below the outline edge between (10, 0) and (20, 0). One triangle of base 10 and
  // height 4 is added, which is the 20 in the area below.
  EXPECT_EQ(s.nt, 33);
  EXPECT_TRUE(s.all_clockwise());
  EXPECT_TRUE(s.links_current());
  EXPECT_DOUBLE_EQ(s.area(), 1600.0 + 20.0);
}

TEST(ApiBreaklines, Adtr2OutlineStaysClosedOrIsReported) {
  // The new point (15, -4) joins the outline between points 3 and 2: the
  // outline of 17 entries gains it, one closed ring of 18.
  {
    Surface s;
    std::vector<int32_t> w(2 * 200, 0);
    const double tol = 0.0001, x = 15, y = -4, z = 5, dmax = 12;
    ASSERT_EQ(QX_J_ADTR2(s.pt.data(), &kLd, &kIx, &kIy, &kIz, &s.n, &s.nmax, &tol, s.t.data(),
                         s.nb.data(), &s.nt, &s.ntmax, s.a.data(), &s.na, &s.capa, w.data(), &x, &y,
                         &z, &dmax),
              0);
    ASSERT_EQ(s.na, 18);
    EXPECT_EQ(s.a[0], s.a[17]);
    // A count of one also shows that the ring does not start at point 26, since the starting point
    // is listed twice.
    EXPECT_EQ(std::count(s.a.begin(), s.a.begin() + 18, 26), 1);
  }
  // An outline that is not the TIN's: the ring of its first square only.
  // (15, 5) lies outside that ring but on the TIN, so the fan over the
  // ring's edge 7-2 overlaps the TIN and its hull edges close no ring:
  // status 3, the extension stays (point 26 appended).
  Surface s;
  std::vector<int32_t> w(2 * 200, 0);
  s.a = {1, 6, 7, 2, 1};
  // The assignment above shrank the vector to five entries; capa still promises 200.
  s.a.resize(200, 0);
  s.na = 5;
  const double tol = 0.0001, x = 15, y = 5, z = 5, dmax = 12;
  EXPECT_EQ(
      QX_J_ADTR2(s.pt.data(), &kLd, &kIx, &kIy, &kIz, &s.n, &s.nmax, &tol, s.t.data(), s.nb.data(),
                 &s.nt, &s.ntmax, s.a.data(), &s.na, &s.capa, w.data(), &x, &y, &z, &dmax),
      3);
  EXPECT_EQ(s.n, 26);
}

TEST(ApiBreaklines, SecrNodingOnlyKeepsTheCallersMarks) {
  // mode 0 nodes a and b and does nothing more: a segment marked by a
  // negated first entry (as QX_J_STRP leaves one) keeps its mark, and the
  // TIN stays as it was.
  Surface s;
  std::vector<int32_t> b = {s.add(3, 4, 0), s.add(33, 7, 0), s.add(14, 36, 0)};
  b.push_back(b[0]);
  b[1] = -b[1];
  // Copied before the resize, so it holds just the four entries; the comparison below then catches
  // a changed nbb as well as a changed entry.
  const std::vector<int32_t> given = b;
  b.resize(100, 0);
  const std::vector<int32_t> t = s.t;
  std::vector<int32_t> wt(2 * 500, 0);
  int32_t nbb = 4, capb = 100, capwt = 500, mode = 0;
  const double tol = 0.0001;
  EXPECT_EQ(QX_J_SECR(s.pt.data(), &kLd, &kIx, &kIy, &kIz, &s.n, &s.nmax, s.t.data(), s.nb.data(),
                      &s.nt, &s.ntmax, s.a.data(), &s.na, &s.capa, b.data(), &nbb, &capb, wt.data(),
                      &capwt, &tol, &mode),
            0);
  EXPECT_EQ(std::vector<int32_t>(b.begin(), b.begin() + nbb), given);
  EXPECT_EQ(s.t, t);
}

TEST(ApiBreaklines, SecrCutsAlongAPolygon) {
  Surface s;
  std::vector<int32_t> b = {s.add(3, 4, 0), s.add(33, 7, 0), s.add(14, 36, 0)};
  b.push_back(b[0]);
  b.resize(100, 0);
  std::vector<int32_t> wt(2 * 500, 0);
  int32_t nbb = 4, capb = 100, capwt = 500, mode = -2;
  const double tol = 0.0001;
  EXPECT_EQ(QX_J_SECR(s.pt.data(), &kLd, &kIx, &kIy, &kIz, &s.n, &s.nmax, s.t.data(), s.nb.data(),
                      &s.nt, &s.ntmax, s.a.data(), &s.na, &s.capa, b.data(), &nbb, &capb, wt.data(),
                      &capwt, &tol, &mode),
            0);
  // The ring repeats its first point, so the closing side is checked too, and reading up to the
  // returned nbb covers any points the call inserted.
  for (int32_t i = 0; i + 1 < nbb; ++i) EXPECT_TRUE(s.edge(b[i], b[i + 1]));
  EXPECT_TRUE(s.all_clockwise());
  // The full area remains: in this mode the triangles on both sides of the polygon are kept.
  EXPECT_DOUBLE_EQ(s.area(), 1600.0);
  int32_t negative = -1;
  EXPECT_EQ(QX_J_SECR(s.pt.data(), &kLd, &kIx, &kIy, &kIz, &s.n, &s.nmax, s.t.data(), s.nb.data(),
                      &s.nt, &s.ntmax, s.a.data(), &s.na, &s.capa, b.data(), &nbb, &capb, wt.data(),
                      &negative, &tol, &mode),
            QX_ARGUMENT_ERROR);
}

TEST(ApiBreaklines, IvStrEmbedsCoordinateLines) {
  Surface s;
  // Two points as x, y, z triples, then a third triple whose x holds the end mark. nc below is
  // minus the number of triples, the mark included.
  std::vector<double> c = {3, 4, 50, 33, 27, 60, QX_BOUNDARY_END_OPEN, 0, 0};
  std::vector<int32_t> l(50, 0), p(200, 0);
  int32_t nc = -3, nl = 0, capl = 50;
  const double tol = 0.0001;
  EXPECT_EQ(QX_IV_STR(s.t.data(), s.nb.data(), &s.nt, &s.ntmax, s.pt.data(), &kLd, &kIx, &kIy, &kIz,
                      &s.n, &s.nmax, s.a.data(), &s.na, &s.capa, &tol, s.fl.data(), c.data(), &nc,
                      l.data(), &nl, &capl, p.data()),
            0);
  // The line gains no points on its way through the grid, so its two ends must be joined by a
  // single edge. ASSERT guards the reads of l[0] and l[1].
  ASSERT_EQ(nl, 2);
  EXPECT_TRUE(s.edge(l[0], l[1]));
  EXPECT_TRUE(s.links_current());
}

TEST(ApiPointUtilities, SortSearchContourCentroid) {
  // Points 1 and 2 differ by 0.005 in x, within the tolerance of 0.01, so they count as equal
  // there and y decides: 2 comes before 1, although strict x order would give 3, 1, 2.
  const std::vector<double> pt = {1, 5, 0, 1.005, 2, 0, 0.5, 9, 0};
  std::vector<int32_t> perm(3, 0);
  int32_t n = 3, iz0 = 0;
  double tol = 0.01;
  EXPECT_EQ(QX_MM_XSHT(pt.data(), &kLd, &kIx, &kIy, &iz0, &n, &tol, perm.data()), 0);
  EXPECT_EQ(perm, (std::vector<int32_t>{3, 2, 1}));
  const double x = 1.004, y = 2.001, z = 0, tz = 1;
  EXPECT_EQ(QX_JJ_XSHT(pt.data(), &kLd, &kIx, &kIy, &iz0, &n, &tol, &tz, perm.data(), &x, &y, &z),
            2);
  // 4 exceeds the three points, so the permutation is refused instead of being used as an index.
  perm[0] = 4;
  EXPECT_EQ(QX_JJ_XSHT(pt.data(), &kLd, &kIx, &kIy, &iz0, &n, &tol, &tz, perm.data(), &x, &y, &z),
            QX_ARGUMENT_ERROR);
  // With no points the result is 0, and the permutation may be null.
  int32_t none = 0;
  EXPECT_EQ(QX_JJ_XSHT(pt.data(), &kLd, &kIx, &kIy, &iz0, &none, &tol, &tz, nullptr, &x, &y, &z),
            0);

  const std::vector<double> sq = {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0};
  // The fifth slot is needed: the call closes the ring there with point 1, as checked below.
  std::vector<int32_t> l = {1, 2, 3, 4, 0};
  int32_t four = 4;
  const double cx = 5, cy = 5, t4 = 0.0001;
  EXPECT_EQ(QX_MM_KKKA(l.data(), &four, sq.data(), &kLd, &kIx, &kIy, &cx, &cy, &t4), 1);
  EXPECT_EQ(l[4], 1);
  // (5, 0) lies on the side 1-2, which is told apart from inside (1) by the result 2.
  const double ex = 5, ey = 0;
  EXPECT_EQ(QX_MM_KKKA(l.data(), &four, sq.data(), &kLd, &kIx, &kIy, &ex, &ey, &t4), 2);

  const std::vector<double> xy = {0, 0, 2, 0, 2, 2};
  double xc = 0, yc = 0;
  // n is still 3 here. The result is the mean of the corners: (0 + 2 + 2) / 3 and (0 + 0 + 2) / 3.
  EXPECT_EQ(QX_MM_CMS(xy.data(), &n, &xc, &yc), 0);
  EXPECT_DOUBLE_EQ(xc, 4.0 / 3.0);
  EXPECT_DOUBLE_EQ(yc, 2.0 / 3.0);
}

TEST(ApiAngleUnits, DegreesMinutesSecondsAndPacking) {
  struct Case {
    int32_t d, m;
    double s, want;
  };
  // Negative degrees carry their sign over to the minutes (-10 and 30 give -10.5), while negative
  // minutes after degrees of 0 or more are subtracted (10 and -30 give 9.5). 36 seconds are 0.01
  // degrees.
  const Case cases[] = {
      {-10, 30, 0, -10.5}, {10, -30, 0, 9.5}, {0, -30, 0, -0.5}, {12, 30, 36, 12.0 + 0.5 + 0.01}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(QX_FM_GRD(&c.d, &c.m, &c.s), c.want);
  // The two integers are the low and high 32 bits of a double, low first. Swapped arguments would
  // show: a low word of 1 alone must give the smallest denormal.
  const int32_t lo = 0, hi = 1072693248, one = 1, zero = 0;
  EXPECT_EQ(QX_FM_KOD(&lo, &hi), 1.0);
  EXPECT_EQ(QX_FM_KOD(&one, &zero), std::numeric_limits<double>::denorm_min());
}

}  // namespace tarvik::test_api_tin_breaklines
