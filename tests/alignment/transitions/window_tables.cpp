// Tables and ranges of intermediate radii built on the window of one RM:
// every row is the window at its radius, the scans and bisections end where
// the windows say they must.
#include "alignment/transitions/window_tables.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/radius_ratio.hpp"
#include "alignment/transitions/records.hpp"
#include "base/table_view.hpp"

namespace tarvik::test_alignment_transitions_window_tables {

namespace {

using transitions_test::kU;

struct Win {
  f64 qa = kU, qb = kU, l1a = kU, l1b = kU, l2b = kU, l2a = kU;
};

i32 window(bool inner, f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 rm, Win& w) {
  return (inner ? CCT_AUX_LIMITS_IN : CCT_AUX_LIMITS)(x1, y1, r1, x2, y2, r2, rm, w.qa, w.qb, w.l1a,
                                                      w.l1b, w.l2b, w.l2a);
}

void expect_row(const Mat<f64>& t, i32 k, f64 rm, const Win& w) {
  EXPECT_DOUBLE_EQ(t(1, k), rm) << k;
  EXPECT_EQ(t(2, k), w.l1a);
  EXPECT_EQ(t(3, k), w.l1b);
  EXPECT_EQ(t(4, k), w.l2b);
  EXPECT_EQ(t(5, k), w.l2a);
  EXPECT_EQ(t(6, k), w.qa);
  EXPECT_EQ(t(7, k), w.qb);
}

// Circles apart: the outer range starts at (d + R1 + R2) / 2 + margin = 160.075.
constexpr f64 kX1 = 0, kY1 = 0, kR1 = 100, kX2 = 170, kY2 = 0, kR2 = 50;

TEST(WindowTables, OuterRowsFromRma) {
  struct Case {
    f64 rma, rmb, first, step;
  } cases[] = {{1000, 1020, 1000, 2}, {1000, 30000, 1000, 1000}};
  for (const Case& c : cases) {
    f64 table[7 * 11];
    for (f64& v : table) v = kU;
    f64 a = kU, b = kU, d = kU, e = kU;
    ASSERT_EQ(CCT_AUX_TABLE(kX1, kY1, kR1, kX2, kY2, kR2, c.rma, c.rmb, table, a, b, d, e), 0);
    Mat<f64> t(table, 7, 11);
    f64 l1amin = 1e6, l1bmax = -1e6, l2bmin = 1e6, l2amax = -1e6;
    for (i32 k = 1; k <= 11; ++k) {
      const f64 rm = c.first + (k - 1) * c.step;
      Win w;
      ASSERT_EQ(window(false, kX1, kY1, kR1, kX2, kY2, kR2, rm, w), 0);
      expect_row(t, k, rm, w);
      l1amin = std::fmin(l1amin, w.l1a);
      l1bmax = std::fmax(l1bmax, w.l1b);
      l2bmin = std::fmin(l2bmin, w.l2b);
      l2amax = std::fmax(l2amax, w.l2a);
    }
    EXPECT_EQ(a, l1amin);
    EXPECT_EQ(b, l1bmax);
    EXPECT_EQ(d, l2bmin);
    EXPECT_EQ(e, l2amax);
  }
  // From RMA 1 the first window already fails (RM below the range): no
  // row, the empty extremes (rows 1 to 11 would have been RM 1, 2, ..., 11).
  f64 table[7 * 11];
  for (f64& v : table) v = kU;
  f64 a = kU, b = kU, d = kU, e = kU;
  EXPECT_EQ(CCT_AUX_TABLE(kX1, kY1, kR1, kX2, kY2, kR2, 1.0, 100.0, table, a, b, d, e), 1);
  EXPECT_EQ(table[0], kU);
  EXPECT_EQ(a, 1e6);
  EXPECT_EQ(b, -1e6);
}

// Crossing circles: range 2 = [a, (R1 + R2 - d) / 2 - a].
constexpr f64 kIx1 = 0, kIy1 = 0, kIr1 = 200, kIx2 = 150, kIy2 = 0, kIr2 = 120;

TEST(WindowTables, InnerScanAndRows) {
  const f64 rma = 20.0, rmb = 80.0, s = (rmb - rma) / 100.0;
  // The scan's grid, by the windows themselves.
  i32 first = -1, last = -1;
  {
    f64 rm = rma;
    for (i32 k = 0; k <= 100; ++k) {
      if (k > 0) rm = rm + s;
      Win w;
      const bool ok = window(true, kIx1, kIy1, kIr1, kIx2, kIy2, kIr2, rm, w) == 0;
      if (first < 0 && ok) first = k;
      if (first >= 0 && last < 0 && !ok) last = k - 1;
    }
    if (first >= 0 && last < 0) last = 100;
  }
  ASSERT_GE(first, 0);
  f64 table[7 * 11];
  f64 a = kU, b = kU, d = kU, e = kU, lo = kU, hi = kU;
  const i32 c =
      CCT_AUX_TABLE_IN(kIx1, kIy1, kIr1, kIx2, kIy2, kIr2, rma, rmb, table, a, b, d, e, lo, hi);
  EXPECT_NEAR(lo, rma + first * s, 1e-9);
  EXPECT_NEAR(hi, rma + last * s, 1e-9);
  Mat<f64> t(table, 7, 11);
  i32 code = 0;
  for (i32 k = 1; k <= 11; ++k) {
    const f64 rm = lo + (k - 1) * (hi - lo) / 10.0;
    Win w;
    code = window(true, kIx1, kIy1, kIr1, kIx2, kIy2, kIr2, rm, w);
    if (code == 0) {
      expect_row(t, k, rm, w);
    } else {
      EXPECT_EQ(t(2, k), -999999.0);
    }
  }
  EXPECT_EQ(c, code);

  // The inner range of the circles: range 2 shrunk by 0.1 and scanned.
  f64 rmmin = kU, rmmax = kU;
  ASSERT_EQ(CCT_LIMITS_IN(kIx1, kIy1, kIr1, kIx2, kIy2, kIr2, rmmin, rmmax), 0);
  const f64 top = (kIr1 + kIr2 - 150.0) / 2.0 - (kIr1 + kIr2) * f32(0.001f) * 0.5;
  EXPECT_GE(rmmin, (kIr1 + kIr2) * f32(0.001f) * 0.5);
  EXPECT_LE(rmmax, top);
  Win w;
  EXPECT_EQ(window(true, kIx1, kIy1, kIr1, kIx2, kIy2, kIr2, rmmin, w), 0);
  EXPECT_EQ(window(true, kIx1, kIy1, kIr1, kIx2, kIy2, kIr2, rmmax, w), 0);
  // Circles apart have no inner range.
  EXPECT_EQ(CCT_LIMITS_IN(kX1, kY1, kR1, kX2, kY2, kR2, rmmin, rmmax), 1);
}

// Small crossing circles whose range 2 is narrower than the 0.1 taken off
// each end: nothing is left to scan, so there is no inner range (a scan
// from the shrunk low end down to the shrunk high end gave the two ends the
// wrong way round).
TEST(WindowTables, InnerRangeNarrowerThanTheShrinkIsNone) {
  const f64 x1 = 0, y1 = 0, r1 = 0.46707134078943296, r2 = 0.48087830241902901;
  const f64 x2 = 0.66526748352608178, y2 = 0;
  f64 ranges[6] = {};
  ASSERT_EQ(ELM_CIRCLE_PAIR_RANGES(x1, y1, r1, x2, y2, r2, ranges), 2);
  ASSERT_LT(ranges[3] - ranges[2], 0.2);
  f64 rmmin = kU, rmmax = kU;
  EXPECT_EQ(CCT_LIMITS_IN(x1, y1, r1, x2, y2, r2, rmmin, rmmax), 1);
  EXPECT_EQ(rmmin, kU);
  EXPECT_EQ(rmmax, kU);
}

TEST(WindowTables, RangeOfRadiiForALength) {
  const f64 rma0 = 1000.0;
  Win wa;
  ASSERT_EQ(window(false, kX1, kY1, kR1, kX2, kY2, kR2, rma0, wa), 0);
  // L inside at RMA and at the cap: RMA unchanged, RMB (1e20) too.
  {
    Win wc;
    ASSERT_EQ(window(false, kX1, kY1, kR1, kX2, kY2, kR2, 999999.0, wc), 0);
    const f64 l = 0.5 * (std::fmax(wa.l1a, wc.l1a) + std::fmin(wa.l1b, wc.l1b));
    if (wa.l1a <= l && l <= wa.l1b && wc.l1a <= l && l <= wc.l1b) {
      f64 rma = rma0, rmb = 1e20, l2b = kU, l2a = kU;
      ASSERT_EQ(CCT_AUX_ITERATE(kX1, kY1, kR1, kX2, kY2, kR2, rma, rmb, l, l2b, l2a), 0);
      EXPECT_EQ(rma, rma0);
      EXPECT_EQ(rmb, 1e20);
      EXPECT_EQ(l2b, std::fmax(wa.l2b, wc.l2b));
      EXPECT_EQ(l2a, std::fmax(wa.l2a, wc.l2a));
    }
  }
  // L below the window at RMA: the lower end is a radius whose window
  // starts within 1 of L.
  {
    const f64 l = wa.l1a - 3.0;
    f64 rma = rma0, rmb = 50000.0, l2b = kU, l2a = kU;
    const i32 c = CCT_AUX_ITERATE(kX1, kY1, kR1, kX2, kY2, kR2, rma, rmb, l, l2b, l2a);
    if (c == 0) {
      Win w;
      ASSERT_EQ(window(false, kX1, kY1, kR1, kX2, kY2, kR2, rma, w), 0);
      EXPECT_LT(std::fabs(w.l1a - l), 1.0);
    } else {
      EXPECT_EQ(rma, rma0);  // nothing written
      EXPECT_EQ(l2b, kU);
    }
  }
  // A window that fails on the way (RMA below the range): 1, nothing written.
  f64 rma = 10.0, rmb = 500.0, l2b = kU, l2a = kU;
  EXPECT_EQ(CCT_AUX_ITERATE(kX1, kY1, kR1, kX2, kY2, kR2, rma, rmb, 20.0, l2b, l2a), 1);
  EXPECT_EQ(CCT_AUX_ITERATE_REV(kX1, kY1, kR1, kX2, kY2, kR2, rma, rmb, 20.0, l2b, l2a), 1);
  EXPECT_EQ(rma, 10.0);
  EXPECT_EQ(l2b, kU);
}

TEST(WindowTables, SecondLengthsAtTwoInnerRadii) {
  const f64 l = 60.0;
  for (const bool rev : {false, true}) {
    f64 lens[2];
    for (i32 k = 0; k < 2; ++k) {
      f64 e[14];
      const f64 rm = k == 0 ? 30.0 : 45.0;
      if (rev) {
        ASSERT_EQ(
            CCT_VIA_RADIUS_IN(kIx2, kIy2, kIr2, kIx1, kIy1, kIr1, l, rm, 1, e[0], e[1], e[2], e[3],
                              e[4], e[5], e[6], e[7], e[8], e[9], e[10], e[11], e[12], e[13]),
            0);
      } else {
        ASSERT_EQ(
            CCT_VIA_RADIUS_IN(kIx1, kIy1, kIr1, kIx2, kIy2, kIr2, l, rm, 1, e[0], e[1], e[2], e[3],
                              e[4], e[5], e[6], e[7], e[8], e[9], e[10], e[11], e[12], e[13]),
            0);
      }
      lens[k] = e[9];
    }
    f64 lo = kU, hi = kU;
    ASSERT_EQ((rev ? CCT_AUX_ITERATE_IN_REV : CCT_AUX_ITERATE_IN)(kIx1, kIy1, kIr1, kIx2, kIy2,
                                                                  kIr2, 30.0, 45.0, l, lo, hi),
              0);
    EXPECT_EQ(lo, std::fmin(lens[0], lens[1]));
    EXPECT_EQ(hi, std::fmax(lens[0], lens[1]));
  }
  f64 lo = kU, hi = kU;
  EXPECT_EQ(CCT_AUX_ITERATE_IN(kX1, kY1, kR1, kX2, kY2, kR2, 30.0, 45.0, l, lo, hi), 1);
  EXPECT_EQ(lo, kU);
}

}  // namespace

}  // namespace tarvik::test_alignment_transitions_window_tables
