// Tangent-node splines through the public header: the builders, the chain,
// the argument checks, and the same answers at national-grid coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_splines {

namespace {

// Marks an absent value in a record. An inner node is absent when its x holds it, and a point
// without a tangent has it in tx.
constexpr double kNull = QX_NO_VALUE;
// Fill value for output buffers: a slot that still holds it after a call was not written.
constexpr double kU = 12345.0;
constexpr double kGx = 5e5, kGy = 5e6;  // a national-grid origin

// Two end nodes: position, tangent direction and handle length for each. The member order matters
// because the tests fill it with plain brace lists.
struct Two {
  double x1, y1, tx1, ty1, l1, x2, y2, tx2, ty2, l2;
};

// Builds the 22-value record of t with its points moved by (dx, dy). Tangents and handle lengths
// do not depend on position, so they go in unchanged. The one end value e lands in both r[20] and
// r[21].
void spl0(const Two& t, double dx, double dy, double e, double* r) {
  const double x1 = t.x1 + dx, y1 = t.y1 + dy, x2 = t.x2 + dx, y2 = t.y2 + dy;
  ASSERT_EQ(QX_NJ_SPL0(&x1, &y1, &t.tx1, &t.ty1, &t.l1, &x2, &y2, &t.tx2, &t.ty2, &t.l2, r, &e), 0);
}

// Points of present nodes moved by (dx, dy), everything else equal.
void expect_moved(const double* a, const double* b, double dx, double dy, double tol) {
  // A record is five nodes of four values (x, y, tx, ty): the start, the end, then up to three
  // inner nodes, followed by the two end values. The ends, k < 2, always count as present.
  for (int k = 0; k < 5; ++k) {
    const bool present = k < 2 || a[4 * k] != kNull;
    EXPECT_EQ(present, k < 2 || b[4 * k] != kNull) << k;
    if (!present) continue;
    EXPECT_NEAR(b[4 * k] - dx, a[4 * k], tol) << k;
    EXPECT_NEAR(b[4 * k + 1] - dy, a[4 * k + 1], tol) << k;
    // A point may have no tangent. Then ty carries nothing to compare, and only the marker in tx
    // has to match.
    if (a[4 * k + 2] == kNull) {
      EXPECT_EQ(b[4 * k + 2], kNull) << k;
      continue;
    }
    EXPECT_NEAR(b[4 * k + 2], a[4 * k + 2], tol) << k;
    EXPECT_NEAR(b[4 * k + 3], a[4 * k + 3], tol) << k;
  }
  // End values hold no coordinates, so the move must leave them exactly equal.
  EXPECT_EQ(a[20], b[20]);
  EXPECT_EQ(a[21], b[21]);
}

TEST(ApiSplines, TwoPointRecords) {
  // One bend: the figures of a record whose first handle is capped at 0.9
  // of the chord; end values land in 21 and 22.
  double r[22];
  spl0({0, 0, 1, 0.1, 200, 100, 0, -1, 1, 5}, 0, 0, 250.0, r);
  // The chord is 100, so the length of 200 is cut to 90. Scaled to 90, the direction (1, 0.1)
  // gives (89.553, 8.955): the record stores the tangent as the handle vector, not as a unit
  // vector.
  EXPECT_NEAR(r[2], 89.553345, 1e-6);
  EXPECT_NEAR(r[3], 8.955334, 1e-6);
  // The second handle ends at (96.464, 3.536). The inner node divides the line between the two
  // handle ends in the ratio 90 : 5, hence x = 89.553 + 90/95 * 6.911 = 96.101.
  EXPECT_NEAR(r[8], 96.100723, 1e-6);
  EXPECT_NEAR(r[9], 3.820787, 1e-6);
  // The inner node's tangent reaches to the second handle's end: 96.464 - 96.101 = 0.364.
  EXPECT_NEAR(r[10], 0.363743, 1e-6);
  EXPECT_NEAR(r[11], -0.285253, 1e-6);
  // One bend needs a single inner node, so the next slot stays absent.
  EXPECT_EQ(r[12], kNull);
  EXPECT_EQ(r[20], 250.0);
  EXPECT_EQ(r[21], 250.0);
  // Separate end values, also on a straight.
  const double x1 = 0, y1 = 0, tx1 = 1, ty1 = 0, e1 = -80, x2 = 50, y2 = 0, tx2 = -1, ty2 = 0,
               e2 = kNull, l = 10;
  EXPECT_EQ(QX_NJ_SP00(&x1, &y1, &tx1, &ty1, &e1, &x2, &y2, &tx2, &ty2, &e2, &l, &l, r), 0);
  EXPECT_EQ(r[8], kNull);
  EXPECT_EQ(r[20], -80.0);
  // The marker is accepted as an end value and is passed through as it is.
  EXPECT_EQ(r[21], kNull);
}

TEST(ApiSplines, RecordsMoveWithTheirNodes) {
  const Two cases[] = {
      {0, 0, 1, 0.1, 200, 100, 0, -1, 1, 5},   // one bend
      {0, 0, 1, 0.1, 200, 100, 0, -1, 1, 30},  // one bend, second handle capped
      {0, 0, 1, 0, 20, 100, 10, -1, 0, 30},    // S (lane shift)
      {0, 0, 1, 1, 20, 100, 0, -1, -2, 20},    // S, meeting tangents
      {0, 0, 1, 0, 10, 100, 0, -1, 0, 10},     // straight
  };
  for (const Two& t : cases) {
    double a[22], b[22];
    spl0(t, 0, 0, 9.0, a);
    spl0(t, kGx, kGy, 9.0, b);
    expect_moved(a, b, kGx, kGy, 1e-6);
  }
  // A chain moved: its records move with it.
  std::vector<double> n0 = {0,   0,  1,  0, 20, 20,  100, 100, 0, 1, 30, 30,
                            200, 60, kNull, 0, 10, 10, 260, 0, 0, -1, 5, 5};
  std::vector<double> n1 = n0;
  // A chain node takes six values, of which only the first two are coordinates. The tangent and
  // the two lengths stay.
  for (int k = 0; k < 4; ++k) n1[6 * k] += kGx, n1[6 * k + 1] += kGy;
  // Room for four records of 16 values, prefilled so that the checks after the loop can tell
  // written slots from untouched ones.
  std::vector<double> r0(64, kU), r1(64, kU);
  const int32_t n = 4;
  ASSERT_EQ(QX_NJ_SPL5(n0.data(), &n, r0.data()), 0);
  ASSERT_EQ(QX_NJ_SPL5(n1.data(), &n, r1.data()), 0);
  for (int k = 0; k < 3; ++k) {
    double a[22], b[22];
    // A chain record has no end values, so slots 20 and 21 stay 0 on both sides and compare equal
    // in expect_moved.
    for (int v = 0; v < 22; ++v) a[v] = b[v] = 0.0;
    // Span k as a record of points (the chain's end node is the next start).
    for (int v = 0; v < 4; ++v) a[v] = r0[16 * k + v], b[v] = r1[16 * k + v];
    for (int v = 0; v < 4; ++v) a[4 + v] = r0[16 * (k + 1) + v], b[4 + v] = r1[16 * (k + 1) + v];
    // In a chain the three inner nodes follow the start node directly. In a single record the end
    // node sits between them, so they shift up by four.
    for (int v = 4; v < 16; ++v) a[v + 4] = r0[16 * k + v], b[v + 4] = r1[16 * k + v];
    expect_moved(a, b, kGx, kGy, 1e-6);
  }
  for (int v = 0; v < 4; ++v) EXPECT_NE(r0[48 + v], kU);  // record n's node
  EXPECT_EQ(r0[52], kU);
}

TEST(ApiSplines, ChainArgumentChecks) {
  double nodes[12] = {0, 0, 1, 0, 5, 5, 10, 0, 1, 0, 5, 5};
  double rec[32];
  for (double& v : rec) v = kU;
  const int32_t bad[] = {-1, INT32_MIN};
  for (const int32_t n : bad) EXPECT_EQ(QX_NJ_SPL5(nodes, &n, rec), QX_ARGUMENT_ERROR);
  const int32_t one = 1;
  // One node makes no span: the call succeeds and writes nothing, not even that node.
  EXPECT_EQ(QX_NJ_SPL5(nodes, &one, rec), 0);
  for (double v : rec) EXPECT_EQ(v, kU);
  const int32_t two = 2;
  EXPECT_EQ(QX_NJ_SPL5(nodes, &two, rec), 0);
  EXPECT_EQ(rec[4], kNull);  // a straight span
  // The second record begins with the chain's last node, here x = 10.
  EXPECT_EQ(rec[16], 10.0);
}

}  // namespace

namespace {

// The one-bend record of the issue figures, moved by (dx, dy), with end
// values e1, e2.
void one_bend(double dx, double dy, double e1, double e2, double* r) {
  const double x1 = dx, y1 = dy, tx1 = 1, ty1 = 0.1, x2 = 100 + dx, y2 = dy, tx2 = -1, ty2 = 1,
               l1 = 200, l2 = 30;
  ASSERT_EQ(QX_NJ_SP00(&x1, &y1, &tx1, &ty1, &e1, &x2, &y2, &tx2, &ty2, &e2, &l1, &l2, r), 0);
}

TEST(ApiSplines, SamplingAndExtremesMoveWithTheRecord) {
  double a[22], b[22];
  one_bend(0, 0, -400, 250, a);
  one_bend(kGx, kGy, -400, 250, b);
  const int32_t cap = 60;
  double ra[180], rb[180], ta[60], tb[60];
  int32_t na = -1, nb = -1;
  const double step = 4, marker = QX_NO_VALUE;
  ASSERT_EQ(QX_NJ_SPLS(a, &step, ra, &na, &cap, ta, &marker), 0);
  ASSERT_EQ(QX_NJ_SPLS(b, &step, rb, &nb, &cap, tb, &marker), 0);
  ASSERT_EQ(na, nb);
  // The node shared by both arcs is counted once: 24 + 24 - 1 = 47.
  ASSERT_EQ(na, 47);  // two arcs of 24 points (0, 4, ..., 88 and 90)
  for (int i = 0; i < na; ++i) {
    EXPECT_NEAR(rb[3 * i] - kGx, ra[3 * i], 1e-6) << i;
    EXPECT_NEAR(rb[3 * i + 1] - kGy, ra[3 * i + 1], 1e-6) << i;
    // The third column is not a coordinate, so no shift is taken off. The absolute part of the
    // tolerance serves values near 0, the relative part large ones.
    EXPECT_NEAR(rb[3 * i + 2], ra[3 * i + 2], 1e-9 + 1e-6 * std::fabs(ra[3 * i + 2])) << i;
  }
  double ea[6], eb[6];
  // The outputs are two triples of x, y and a value. Only the coordinates follow the move, so
  // slots 2 and 5 are compared without a shift.
  ASSERT_EQ(QX_NJ_SPLM(a, &ea[0], &ea[1], &ea[2], &ea[3], &ea[4], &ea[5], &marker), 0);
  ASSERT_EQ(QX_NJ_SPLM(b, &eb[0], &eb[1], &eb[2], &eb[3], &eb[4], &eb[5], &marker), 0);
  EXPECT_NEAR(eb[0] - kGx, ea[0], 1e-6);
  EXPECT_NEAR(eb[4] - kGy, ea[4], 1e-6);
  EXPECT_NEAR(eb[2], ea[2], 1e-6 * std::fabs(ea[2]));
  EXPECT_NEAR(eb[5], ea[5], 1e-6 * std::fabs(ea[5]));
  // The chain of one span as that record: the same inner rows.
  double chain[32];
  for (int v = 0; v < 4; ++v) chain[v] = b[v], chain[16 + v] = b[4 + v];
  // A record's end tangent points back into the span, a chain's points forward along it, so the
  // sign is turned. This has to follow the plain copy above, which writes the same two slots.
  for (int v = 2; v < 4; ++v) chain[16 + v] = -b[4 + v];
  for (int v = 4; v < 16; ++v) chain[v] = b[v + 4], chain[16 + v] = kU;
  double rc[180];
  int32_t nc = -1;
  const int32_t two = 2;
  ASSERT_EQ(QX_NJ_SPLP(chain, &two, &step, rc, &nc, &cap), 0);
  ASSERT_EQ(nc, nb);
  for (int i = 0; i < 3 * nc; ++i) {
    if (i % 3 == 2 && (i == 2 || i == 3 * nc - 1)) continue;  // end rows: 0 in a chain
    // Both calls work from the same numbers, so the rows must agree exactly, not just within a
    // tolerance.
    EXPECT_EQ(rc[i], rb[i]) << i;
  }
}

TEST(ApiSplines, NodesMoveWithTheRecord) {
  double a[22], b[22];
  one_bend(0, 0, 0, 0, a);
  one_bend(kGx, kGy, 0, 0, b);
  const double len = 10, marker = QX_NO_VALUE;
  double pa[4], pb[4];
  ASSERT_EQ(QX_NJ_EXV3(a, &pa[0], &pa[1], &pa[2], &pa[3], &len, &marker), 0);
  ASSERT_EQ(QX_NJ_EXV3(b, &pb[0], &pb[1], &pb[2], &pb[3], &len, &marker), 0);
  EXPECT_NEAR(pb[0] - kGx, pa[0], 1e-6);
  EXPECT_NEAR(pb[3], pa[3], 1e-9);
  // The same move is accepted or rejected alike: N3 5 cm along its tangent
  // (the vertices stay), or with a tangent parallel to N1's.
  const double x = pa[0] + 0.005 * pa[2], y = pa[1] + 0.005 * pa[3], tx = pa[2], ty = pa[3];
  const double gx = x + kGx, gy = y + kGy, px = 1, py = 0.1;
  EXPECT_EQ(QX_NJ_INV3(a, &x, &y, &tx, &ty, &marker), 0);
  EXPECT_EQ(QX_NJ_INV3(b, &gx, &gy, &tx, &ty, &marker), 0);
  EXPECT_EQ(QX_NJ_INV3(a, &x, &y, &px, &py, &marker), 2);
  EXPECT_EQ(QX_NJ_INV3(b, &gx, &gy, &px, &py, &marker), 2);
}

TEST(ApiSplines, ArgumentChecks) {
  double rec[22];
  one_bend(0, 0, 0, 0, rec);
  double chain[48];
  for (double& v : chain) v = 0.0;
  double rows[30], table[10], o[6];
  int32_t count = -7;
  const double marker = QX_NO_VALUE, len = 1, x = 0;
  const int32_t cap = 10, neg = -1, k = 2, two = 2;
  const double zero = 0.0, nan = std::nan(""), step = 10;
  EXPECT_EQ(QX_NJ_SPLS(rec, &zero, rows, &count, &cap, table, &marker), QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_NJ_SPLS(rec, &nan, rows, &count, &cap, table, &marker), QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_NJ_SPLS(rec, &step, rows, &count, &neg, table, &marker), QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_NJ_SPLP(chain, &neg, &step, rows, &count, &cap), QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_NJ_SPLP(chain, &two, &step, rows, &count, &neg), QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_NJ_SPLP(chain, &two, &zero, rows, &count, &cap), QX_ARGUMENT_ERROR);
  // None of the refused calls may touch the row count.
  EXPECT_EQ(count, -7);
  // Sixteen values per record times INT32_MAX does not fit in 32 bits, so the index has to be
  // refused before an offset is formed from it.
  for (const int32_t j : {0, -1, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(QX_NJ_EXVS(chain, &j, &k, &o[0], &o[1], &o[2], &o[3], &len, &marker),
              QX_ARGUMENT_ERROR);
    EXPECT_EQ(QX_NJ_INVS(chain, &x, &x, &x, &x, &j, &k, &marker), QX_ARGUMENT_ERROR);
  }
  // The refused INVS calls must leave the chain as it was.
  for (double v : chain) EXPECT_EQ(v, 0.0);
}

}  // namespace

namespace {

// The quarter circle about (100, 0) from (0, 0) heading +y to (100, 100),
// moved by (dx, dy).
void quarter(double dx, double dy, double* r) {
  for (int i = 0; i < 22; ++i) r[i] = kNull;
  // The third node (0, 100) is where the end tangents x = 0 and y = 100 meet. It is a bare vertex,
  // so its tangent is the marker.
  const double v[11] = {dx, dy, 0, 1, 100 + dx, 100 + dy, -1, 0, dx, 100 + dy, kNull};
  for (int i = 0; i < 11; ++i) r[i] = v[i];
}

TEST(ApiSplines, PointQueriesAtTheOriginAndMoved) {
  for (const double g : {0.0, 1.0}) {
    const double dx = g * kGx, dy = g * kGy;
    double r[22];
    quarter(dx, dy, r);
    const double tol = 1e-7, x = 20 + dx, y = 20 + dy;
    double feet[20];
    int32_t count = -1;
    ASSERT_EQ(QX_NJ_SPNO(r, &x, &y, feet, &count, &tol), 0);
    ASSERT_EQ(count, 1);
    // From the centre, (20, 20) lies at (-80, 20), which is 82.462 away. Stretched to the radius
    // of 100, that gives x = 100 - 97.014 = 2.986 and y = 24.254.
    EXPECT_NEAR(feet[0] - dx, 2.9857500, 1e-6);
    EXPECT_NEAR(feet[1] - dy, 24.2535625, 1e-6);
    double fx = 0, fy = 0;
    ASSERT_EQ(QX_NJ_SPNX(r, &x, &y, &fx, &fy, &tol), 0);
    EXPECT_NEAR(fx - dx, 2.9857500, 1e-6);
    // The middle of the arc, at 45 degrees, where the curve heads along (1, 1).
    const double h = 100 / std::sqrt(2.0), px = 100 - h + dx, py = h + dy, len = 10;
    double t[4];
    ASSERT_EQ(QX_NJ_SPWW(r, &px, &py, &len, &t[0], &t[1], &t[2], &t[3]), 0);
    // Tangent first, then the normal to its left, both drawn with length 10: 10 / sqrt(2) = 7.071.
    EXPECT_NEAR(t[0], 7.0710678, 1e-6);
    EXPECT_NEAR(t[1], 7.0710678, 1e-6);
    EXPECT_NEAR(t[2], -7.0710678, 1e-6);
    EXPECT_NEAR(t[3], 7.0710678, 1e-6);
    const double ax = dx, ay = 50 + dy, bx = 100 + dx, by = 50 + dy;
    double pts[16];
    ASSERT_EQ(QX_NJ_SPR(r, &ax, &ay, &bx, &by, pts, &count, &tol), 0);
    ASSERT_EQ(count, 1);
    // At y = 50 the circle has x = 100 - sqrt(10000 - 2500) = 13.397. Its other crossing, at
    // 186.603, is on neither the quarter nor the segment.
    EXPECT_NEAR(pts[0] - dx, 13.397460, 1e-6);
    EXPECT_NEAR(pts[1] - dy, 50.0, 1e-6);
    double k = kU;
    const double on = 1e-6;
    ASSERT_EQ(QX_NJ_SPRC(r, &px, &py, &on, &k), 0);
    // 1 / 100, positive although the arc turns right, from +y to +x.
    EXPECT_NEAR(k, 0.01, 1e-9);
    const double off = py + 1;
    k = kU;
    // One unit higher the point is about 0.71 off the circle, far beyond the tolerance. The call
    // returns 1 and leaves k alone.
    EXPECT_EQ(QX_NJ_SPRC(r, &px, &off, &on, &k), 1);
    EXPECT_EQ(k, kU);
  }
}

TEST(ApiSplines, StraightQueries) {
  double r[22];
  for (double& v : r) v = kNull;
  const double v[8] = {0, 0, 1, 0, 10, 0, -1, 0};
  for (int i = 0; i < 8; ++i) r[i] = v[i];
  const double tol = 1e-6, x = 4, y = 3, bx = 12, by = 1;
  double feet[20];
  int32_t count = -1;
  ASSERT_EQ(QX_NJ_SPNO(r, &x, &y, feet, &count, &tol), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(feet[0], 4.0);
  EXPECT_EQ(feet[1], 0.0);
  ASSERT_EQ(QX_NJ_SPNO(r, &bx, &by, feet, &count, &tol), 0);
  // The perpendicular from (12, 1) meets the axis at x = 12, past the end at 10, so there is no
  // foot. The nearest-point query below falls back to the end node instead.
  EXPECT_EQ(count, 0);
  double fx = 0, fy = 0;
  ASSERT_EQ(QX_NJ_SPNX(r, &bx, &by, &fx, &fy, &tol), 0);
  EXPECT_EQ(fx, 10.0);
  EXPECT_EQ(fy, 0.0);
  // Tolerance 0 and a point that is not a number end, with no foot.
  const double zero = 0.0, nan = std::nan("");
  ASSERT_EQ(QX_NJ_SPNO(r, &nan, &y, feet, &count, &zero), 0);
  EXPECT_EQ(count, 0);
}

}  // namespace

}  // namespace tarvik::test_api_splines
