// Contour smoothing by parabolas and by corner curves: the input points kept,
// straight input kept straight, closed lines, small outputs and bad
// arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "surface/smoothing.hpp"

namespace tarvik::test_surface_smoothing {

namespace {

using tarvik::f64;
using tarvik::i32;
using V = std::vector<f64>;

constexpr f64 kUnwritten = -77.0;

struct Smoothed {
  i32 code;
  i32 n;  // N after the call
  V p;    // P after the call (with room for three more points)
  V out;  // all CAP columns
  i32 nout;
  f64 x(i32 i) const { return out[2 * (i - 1)]; }
  f64 y(i32 i) const { return out[2 * (i - 1) + 1]; }
};

Smoothed smooth(V pts, i32 method, f64 h, bool closed = false, f64 k = 2.0, i32 cap = 2000) {
  Smoothed s{0, static_cast<i32>(pts.size() / 2), {}, {}, -1};
  pts.resize(pts.size() + 6, kUnwritten);
  s.p = pts;
  V set(9, 0.0);
  set[8] = h;
  s.out.assign(2 * static_cast<size_t>(cap > 0 ? cap : 0), kUnwritten);
  s.code = tarvik::CNT_SMOOTH_POLYLINE(s.p.data(), s.n, set.data(), closed ? 1 : 0, method, k,
                                       s.out.data(), s.nout, cap);
  return s;
}

// Position in OUT (1-based) of the exact point (x, y) at or after `from`; 0
// when it does not occur.
i32 find(const Smoothed& s, f64 x, f64 y, i32 from = 1) {
  for (i32 i = from; i <= s.nout; ++i)
    if (s.x(i) == x && s.y(i) == y) return i;
  return 0;
}

}  // namespace

TEST(SmoothParabolas, TwoPointsAreCopied) {
  for (bool closed : {false, true}) {
    const Smoothed s = smooth({1, 2, 5, 7}, 1, 0.5, closed);
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(s.n, 2);  // too short to be closed: N is not raised
    ASSERT_EQ(s.nout, 2);
    EXPECT_EQ(V(s.out.begin(), s.out.begin() + 4), (V{1, 2, 5, 7}));
  }
}

TEST(SmoothParabolas, CollinearPointsStayOnTheirLine) {
  // (0,0), (3,4), (9,12) on y = 4x/3: spans 5 and 10 long, step
  // max(0.5, 10 / 10) = 1: 5 + 1 and 10 + 1 samples after the first point.
  const Smoothed s = smooth({0, 0, 3, 4, 9, 12}, 1, 0.5);
  EXPECT_EQ(s.code, 0);
  ASSERT_EQ(s.nout, 18);
  EXPECT_EQ(find(s, 0, 0), 1);
  EXPECT_EQ(find(s, 3, 4), 7);
  EXPECT_EQ(find(s, 9, 12), 18);
  for (i32 i = 1; i <= s.nout; ++i) {
    EXPECT_NEAR(s.y(i), 4.0 / 3.0 * s.x(i), 1e-12) << i;
    if (i > 1) {
      EXPECT_GT(s.x(i), s.x(i - 1));
    }
  }
}

TEST(SmoothParabolas, PassesThroughEveryPointInOrder) {
  std::mt19937_64 g(5);
  std::uniform_real_distribution<f64> u(-1.0, 1.0);
  for (bool closed : {false, true}) {
    // A wavy line of 12 points.
    V pts;
    for (int i = 0; i < 12; ++i) pts.insert(pts.end(), {10.0 * i + u(g), 8.0 * std::sin(i) + u(g)});
    const Smoothed s = smooth(pts, 1, 0.3, closed);
    EXPECT_EQ(s.code, 0);
    // Closed: the output starts at the second point, runs round through the
    // first and on along the span back towards the second, without repeating
    // it.
    i32 at = 0;
    std::vector<i32> where;
    for (int k = 0; k < 12; ++k) {
      const int i = closed ? (k + 1) % 12 : k;
      at = find(s, pts[2 * i], pts[2 * i + 1], at + 1);
      ASSERT_GT(at, 0) << "point " << i;
      where.push_back(at);
    }
    if (closed) {
      where.push_back(s.nout + 1);  // where the second point would come again
      EXPECT_EQ(where[0], 1);
      EXPECT_EQ(s.n, 15);  // N raised by 3, the first three points repeated
      EXPECT_EQ(V(s.p.begin() + 24, s.p.begin() + 30), V(pts.begin(), pts.begin() + 6));
    } else {
      EXPECT_EQ(where.front(), 1);
      EXPECT_EQ(where.back(), s.nout);
    }
    // A step of at least a tenth of the longer segment at the span's far
    // end: at most 11 samples per span.
    for (size_t k = 1; k < where.size(); ++k) EXPECT_LE(where[k] - where[k - 1], 11);
    EXPECT_GT(s.nout, 60);
  }
}

TEST(SmoothParabolas, SymmetricTripleFollowsItsParabola) {
  // (-10, 0), (0, 5), (10, 0): the bisector's foot and the chord's midpoint
  // are the origin, so the frame is the plan itself and the parabola through
  // the three points is y = 5 - 0.05 x^2. Step 2: 6 samples per span.
  const Smoothed s = smooth({-10, 0, 0, 5, 10, 0}, 1, 2.0);
  EXPECT_EQ(s.code, 0);
  ASSERT_EQ(s.nout, 13);
  for (i32 i = 1; i <= s.nout; ++i) {
    EXPECT_NEAR(s.x(i), -10.0 + 20.0 * (i - 1) / 12, 1e-12) << i;
    EXPECT_NEAR(s.y(i), 5.0 - 0.05 * s.x(i) * s.x(i), 1e-12) << i;
  }
}

TEST(SmoothParabolas, SpansShorterThanTheStepAreChords) {
  // Step 5 against spans of 1.4: one sample per span, the end point.
  const Smoothed s = smooth({0, 0, 1, 1, 2, 0, 3, 1}, 1, 5.0);
  EXPECT_EQ(s.code, 0);
  ASSERT_EQ(s.nout, 4);
  EXPECT_EQ(V(s.out.begin(), s.out.begin() + 8), (V{0, 0, 1, 1, 2, 0, 3, 1}));
}

TEST(SmoothCorners, OpenThreePoints) {
  // P1 (0,0), P2 (10,0), P3 (10,10): P1, the midpoint (5,0), the corner from
  // (5,0) to (10,5) on B + (A - B)(1 - v)^2 + (C - B) v^2, i.e. x = 10 -
  // 5 (1 - v)^2, y = 5 v^2, then P3.
  const Smoothed s = smooth({0, 0, 10, 0, 10, 10}, 2, 0.5);
  EXPECT_EQ(s.code, 0);
  ASSERT_GT(s.nout, 6);
  EXPECT_EQ(s.x(1), 0);
  EXPECT_EQ(s.x(2), 5);
  EXPECT_EQ(s.y(2), 0);
  EXPECT_EQ(s.x(s.nout - 1), 10);
  EXPECT_EQ(s.y(s.nout - 1), 5);
  EXPECT_EQ(s.x(s.nout), 10);
  EXPECT_EQ(s.y(s.nout), 10);
  f64 last_v = 0.0;
  for (i32 i = 3; i <= s.nout - 1; ++i) {
    const f64 v = std::sqrt(s.y(i) / 5.0);
    EXPECT_NEAR(s.x(i), 10.0 - 5.0 * (1 - v) * (1 - v), 1e-12) << i;
    EXPECT_GE(v, last_v - 1e-12);  // ends of the two halves may meet
    last_v = v;
  }
}

TEST(SmoothCorners, ExponentOneGivesStraightCornersAndNonPositiveCopies) {
  const V pts = {0, 0, 10, 0, 10, 10, 0, 10};
  const Smoothed s = smooth(pts, 2, 0.5, false, 1.0);
  EXPECT_EQ(s.code, 0);
  // Every corner sample lies on the chord between its two midpoints: the
  // first corner on x + ... from (5,0) to (10,5), i.e. y = x - 5, the second
  // from (10,5) to (5,10), i.e. y = 15 - x.
  for (i32 i = 3; i <= s.nout - 1; ++i) {
    const bool first = s.y(i) < 5 || (s.y(i) == 5 && s.x(i) == 10);
    EXPECT_NEAR(s.y(i), first ? s.x(i) - 5 : 15 - s.x(i), 1e-12) << i;
  }
  for (f64 k : {0.0, -1.0}) {
    for (bool closed : {false, true}) {
      const Smoothed c = smooth(pts, 2, 0.5, closed, k);
      EXPECT_EQ(c.code, 0);
      ASSERT_EQ(c.nout, 4);
      EXPECT_EQ(V(c.out.begin(), c.out.begin() + 8), pts);
    }
  }
}

TEST(SmoothCorners, ClosedLinesRunRoundOnce) {
  for (const V& pts : {V{0, 0, 10, 0, 10, 10}, V{0, 0, 10, 0, 10, 10, 0, 10}}) {
    const Smoothed s = smooth(pts, 2, 0.5, true);
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(s.n, static_cast<i32>(pts.size() / 2));
    // From the midpoint of P1P2 round to just before it again, through every
    // other midpoint.
    EXPECT_EQ(s.x(1), 5);
    EXPECT_EQ(s.y(1), 0);
    EXPECT_FALSE(s.x(s.nout) == 5 && s.y(s.nout) == 0);
    const size_t n = pts.size() / 2;
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      EXPECT_GT(find(s, (pts[2 * i] + pts[2 * j]) * 0.5, (pts[2 * i + 1] + pts[2 * j + 1]) * 0.5),
                0)
          << i;
    }
  }
}

TEST(SmoothPolyline, OutputTooSmall) {
  const V pts = {0, 0, 10, 0, 10, 10, 0, 10, -5, 3};
  for (i32 method : {1, 2}) {
    for (bool closed : {false, true}) {
      SCOPED_TRACE(method * 10 + closed);
      const Smoothed s = smooth(pts, method, 0.5, closed, 2.0, 7);
      EXPECT_EQ(s.code, tarvik::kSmoothOutFull);
      EXPECT_EQ(s.nout, 7);  // the points that fitted stay, closed or not
      const Smoothed z = smooth(pts, method, 0.5, closed, 2.0, 0);
      EXPECT_EQ(z.code, tarvik::kSmoothOutFull);
      EXPECT_EQ(z.nout, 0);
      // Exactly enough room is enough.
      const Smoothed all = smooth(pts, method, 0.5, closed);
      const Smoothed fit = smooth(pts, method, 0.5, closed, 2.0, all.nout + (closed ? 1 : 0));
      EXPECT_EQ(fit.code, 0);
      EXPECT_EQ(fit.nout, all.nout);
    }
  }
}

TEST(SmoothPolyline, BadMethodAndDegenerateLines) {
  const Smoothed bad = smooth({0, 0, 10, 0, 10, 10}, 3, 0.5, true);
  EXPECT_EQ(bad.code, tarvik::kSmoothBadMethod);
  EXPECT_EQ(bad.nout, 0);
  EXPECT_EQ(bad.n, 3);
  for (i32 method : {1, 2}) {
    for (bool closed : {false, true}) {
      const Smoothed one = smooth({4, 5}, method, 0.5, closed);
      EXPECT_EQ(one.code, 0);
      EXPECT_EQ(one.nout, 0);
      const Smoothed none = smooth({}, method, 0.5, closed);
      EXPECT_EQ(none.nout, 0);
    }
  }
}

TEST(SmoothPolyline, RepeatedPointsWithoutAPositiveStep) {
  // All segments of zero length at a step of 0 (or less, or not a number):
  // one sample per span, no division of 0 by 0 reaching a count.
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const V pts = {3, 3, 3, 3, 3, 3, 3, 3, 8, 3};
  for (f64 h : {0.0, -1.0, nan}) {
    for (i32 method : {1, 2}) {
      for (bool closed : {false, true}) {
        const Smoothed s = smooth(pts, method, h, closed, 2.0, 200);
        EXPECT_EQ(s.code, 0);
        EXPECT_GE(s.nout, 4);
        EXPECT_LE(s.nout, 200);
        for (i32 i = 1; i <= s.nout; ++i) {
          EXPECT_TRUE(std::isfinite(s.x(i)) && std::isfinite(s.y(i))) << i;
        }
      }
    }
  }
}

TEST(SmoothParabolas, TinyTriplesAtASmallStepStayFinite) {
  // Triples a few micrometres across, too small for a frame direction, at a
  // step of 1e-6: a frame left unrotated puts the middle point of (-3e-6,
  // -3e-6), (0, 0), (x4, -3e-6) at or within 1e-10 of the abscissa of its
  // last point, where a parabola through the three would be infinite or
  // swing metres away. The output must still pass through every input
  // point in order, with the samples up to the fourth point within the box
  // of the first four; no sample may be a NaN or an infinity.
  for (f64 x4 : {0.0, 1e-15, 1e-12, 1e-10}) {
    const V pts = {-3e-6, -3e-6, -3e-6, -3e-6, 0, 0, x4, -3e-6, 50, 30, 50, 50,
                   39.999999, 0, 0, 30, 49.999997, 59.999997, 60.000003, 60.000003};
    for (f64 shift : {0.0, 1.0}) {
      V q = pts;
      for (size_t i = 0; i < q.size(); i += 2) q[i] += shift * 5e5, q[i + 1] += shift * 5e6;
      const Smoothed s = smooth(q, 1, 1e-6, false, 1.0, 521);
      ASSERT_EQ(s.code, 0);
      ASSERT_GT(s.nout, 10);
      for (i32 i = 1; i <= s.nout; ++i) {
        ASSERT_TRUE(std::isfinite(s.x(i)) && std::isfinite(s.y(i))) << i;
      }
      const i32 fourth = find(s, q[6], q[7]);
      ASSERT_NE(fourth, 0);
      for (i32 i = 1; i <= fourth; ++i) {
        EXPECT_GE(s.x(i) - shift * 5e5, -3e-6 - 2e-9) << x4 << " " << i;
        EXPECT_LE(s.x(i) - shift * 5e5, x4 + 2e-9) << x4 << " " << i;
        EXPECT_GE(s.y(i) - shift * 5e6, -3e-6 - 2e-9) << x4 << " " << i;
        EXPECT_LE(s.y(i) - shift * 5e6, 2e-9) << x4 << " " << i;
      }
      i32 at = 1;
      for (size_t k = 0; k < q.size(); k += 2) {
        at = find(s, q[k], q[k + 1], at);
        ASSERT_NE(at, 0) << k / 2;
      }
      // The three points alone: every sample within their box.
      const Smoothed t = smooth(V(q.begin() + 2, q.begin() + 8), 1, 1e-6, false, 1.0, 521);
      ASSERT_EQ(t.code, 0);
      for (i32 i = 1; i <= t.nout; ++i) {
        EXPECT_GE(t.x(i) - shift * 5e5, -3e-6 - 2e-9) << x4 << " " << i;
        EXPECT_LE(t.x(i) - shift * 5e5, x4 + 2e-9) << x4 << " " << i;
        EXPECT_GE(t.y(i) - shift * 5e6, -3e-6 - 2e-9) << x4 << " " << i;
        EXPECT_LE(t.y(i) - shift * 5e6, 2e-9) << x4 << " " << i;
      }
    }
  }
}

}  // namespace tarvik::test_surface_smoothing
