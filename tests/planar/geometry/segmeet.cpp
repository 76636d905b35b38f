// How two segments meet: codes and meeting points.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "planar/planar.hpp"

namespace tarvik::test_planar_geometry_segmeet {

namespace {

struct Meet {
  i32 code;
  f64 x, y;
};

// The segment meet with the slope/intercept forms built as callers build them.
Meet meet(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 tol) {
  f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k1, b1);
  PLN_LINE_KB(x3, y3, x4, y4, k2, b2);
  Meet m{-99, 1234.0, 5678.0};
  OVL_SEG_SEG(x1, y1, x2, y2, k1, b1, x3, y3, x4, y4, k2, b2, tol, m.code, m.x, m.y);
  return m;
}

struct Case {
  const char* what;
  f64 s[8];
  i32 code;
  f64 x, y;  // checked when the code writes a point
};

}  // namespace

TEST(SegmentMeet, CodesAndPoints) {
  const f64 t = 0.001;
  const Case cases[] = {
      {"X crossing", {0, 0, 10, 10, 0, 10, 10, 0}, 10, 5, 5},
      {"T on a vertical", {0, 0, 10, 0, 5, 0, 5, 5}, 3, 5, 0},
      {"T within tol", {0, 0, 10, 0, 5, 0.0005, 8, 5}, 3, 5, 0.0005},
      {"shared end gives P2", {0, 0, 10, 0, 10 + 5e-4, 0, 12, 3}, 23, 10, 0},
      {"P1 = P3", {0, 0, 10, 0, 0, 0, 5, 5}, 13, 0, 0},
      {"P1 = P4", {0, 0, 10, 0, 5, 5, 0, 0}, 14, 0, 0},
      {"P2 = P4", {0, 0, 10, 0, 5, 5, 10, 0}, 24, 10, 0},
      {"P1 on segment 2", {5, 0, 10, 5, 0, 0, 10, 0}, 1, 5, 0},
      {"P2 on segment 2", {10, 5, 5, 0, 0, 0, 10, 0}, 2, 5, 0},
      {"P4 on segment 1", {0, 0, 10, 0, 3, 5, 5, 0}, 4, 5, 0},
  };
  for (const Case& c : cases) {
    const Meet m = meet(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6], c.s[7], t);
    EXPECT_EQ(m.code, c.code) << c.what;
    EXPECT_NEAR(m.x, c.x, 1e-12) << c.what;
    EXPECT_NEAR(m.y, c.y, 1e-12) << c.what;
  }
}

TEST(SegmentMeet, ApartAndCollinear) {
  const f64 t = 0.001;
  struct Plain {
    const char* what;
    f64 s[8];
    i32 code;
  };
  const Plain cases[] = {
      {"collinear overlapping", {0, 0, 10, 0, 5, 0, 15, 0}, -1},
      {"collinear disjoint (box)", {0, 0, 10, 0, 20, 0, 30, 0}, 0},
      {"collinear within reach", {0, 0, 10, 0, 10 + 1e-3, 0, 30, 0}, -1},
      {"lines meet outside segment 2", {0, 0, 10, 10, 6, 4, 9, 2}, 0},
      {"parallel, boxes apart", {0, 0, 10, 0, 0, 1, 10, 1}, 0},
      {"parallel inside the grown box", {0, 0, 10, 10, 1, 0, 11, 10}, 0},
  };
  for (const Plain& c : cases) {
    const Meet m = meet(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6], c.s[7], t);
    EXPECT_EQ(m.code, c.code) << c.what;
  }
  // Rejected before any line is met: the point is left as it was.
  const Meet far = meet(0, 0, 10, 0, 20, 0, 30, 0, t);
  EXPECT_EQ(far.x, 1234.0);
  EXPECT_EQ(far.y, 5678.0);
}

TEST(SegmentMeet, LinesMeetBeyondASegmentKeepTheMeetingPoint) {
  // Segment 2 straddles segment 1's line, but y = -4x + 43 meets y = 0 at
  // x = 10.75, past the end of segment 1: no common point.
  const Meet m = meet(0, 0, 10, 0, 11, -1, 9.5, 5, 0.001);
  EXPECT_EQ(m.code, 0);
  EXPECT_NEAR(m.x, 10.75, 1e-12);
  EXPECT_NEAR(m.y, 0.0, 1e-12);
}

TEST(SegmentMeet, SteepSegmentsHandOverByRelativeXExtent) {
  // Length about 2000: an x extent of 0.0009 is below 5e-7 of the length and
  // goes to the general-form path, 0.0011 stays on the slope path. Each path
  // leaves its own meeting point, bit for bit.
  const f64 t = 0.001;
  {
    const Meet m = meet(100, 0, 100 + 0.0009, 2000, 99, 1000, 101, 1000, t);
    i32 code = 0;
    f64 x = 0, y = 0;
    OVL_NEAR_VERTICAL(100, 0, 100 + 0.0009, 2000, 99, 1000, 101, 1000, t, code, x, y);
    EXPECT_EQ(m.code, 10);
    EXPECT_EQ(code, 10);
    EXPECT_EQ(m.x, x);
    EXPECT_EQ(m.y, y);
    EXPECT_NEAR(m.x, 100.00045, 1e-9);
  }
  {
    const Meet m = meet(100, 0, 100 + 0.0011, 2000, 99, 1000, 101, 1000, t);
    f64 k1 = 0, b1 = 0, k2 = 0, b2 = 0, x = 0, y = 0;
    i32 flag = 0;
    PLN_LINE_KB(100, 0, 100 + 0.0011, 2000, k1, b1);
    PLN_LINE_KB(99, 1000, 101, 1000, k2, b2);
    PLN_LINES_MEET_KB(k1, b1, k2, b2, flag, x, y);
    EXPECT_EQ(m.code, 10);
    EXPECT_EQ(m.x, x);
    EXPECT_EQ(m.y, y);
    EXPECT_NEAR(m.x, 100.00055, 1e-6);
  }
}

TEST(SegmentMeet, ZeroLengthSegmentIsAPoint) {
  // A point has no direction: it is not handed to the general-form path
  // (where its line would be 0 = 0, "the same line" as anything).
  const f64 t = 0.001;
  // (5, 1) lies below y = 0.4x within the other segment's box.
  EXPECT_EQ(meet(5, 1, 5, 1, 0, 0, 10, 4, t).code, 0);   // off the segment
  EXPECT_EQ(meet(0, 0, 10, 4, 5, 1, 5, 1, t).code, 0);   // as segment 2
  EXPECT_EQ(meet(5, 0, 5, 0, 0, 0, 10, 0, t).code, -1);  // on it: collinear
}

TEST(SegmentMeet, NearVerticalDirectly) {
  const f64 t = 0.001;
  i32 code = -99;
  f64 x = 0, y = 0;
  // The T-junction on a vertical, worked in the general form.
  OVL_NEAR_VERTICAL(0, 0, 10, 0, 5, 0, 5, 5, t, code, x, y);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(x, 5.0);
  EXPECT_EQ(y, 0.0);
  // Parallel verticals: 0; one vertical line: -1.
  OVL_NEAR_VERTICAL(0, 0, 0, 10, 1, 0, 1, 10, t, code, x, y);
  EXPECT_EQ(code, 0);
  OVL_NEAR_VERTICAL(0, 0, 0, 10, 0, 5, 0, 20, t, code, x, y);
  EXPECT_EQ(code, -1);
  // The lines meet at (0, 12), above the vertical segment: outside its disc.
  OVL_NEAR_VERTICAL(0, 0, 0, 10, -1, 11, 1, 13, t, code, x, y);
  EXPECT_EQ(code, 0);
  EXPECT_NEAR(x, 0.0, 1e-12);
  EXPECT_NEAR(y, 12.0, 1e-12);
}

// A steep segment (slope 1e5) crossing a flat one, at the origin and at
// national-grid coordinates: the crossing moves with the figure. Line 1 is
// x = 1e-5 y, line 2 y = 50.25 + 0.025 x, so x = 5.025e-4 / (1 - 2.5e-7).
// A near-vertical pair (ratio below 5e-7) takes the general line form.
TEST(SegmentMeet, CrossingsAtNationalGridCoordinates) {
  const f64 x = 5.025e-4 / (1.0 - 2.5e-7), y = 50.25 + 0.025 * x;
  const f64 frames[][2] = {{0, 0}, {5e5, 5e6}, {3.5e6, 5.8e6}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f[0]);
    const f64 sx = f[0], sy = f[1];
    const Meet m = meet(sx, sy, sx + 0.001, sy + 100, sx - 10, sy + 50, sx + 10, sy + 50.5, 1e-4);
    EXPECT_EQ(m.code, 10);
    EXPECT_NEAR(m.x - sx, x, 1e-8);
    EXPECT_NEAR(m.y - sy, y, 1e-8);
    const Meet v = meet(sx, sy, sx + 1e-5, sy + 100, sx - 10, sy + 50, sx + 10, sy + 50.5, 1e-4);
    EXPECT_EQ(v.code, 10);
    EXPECT_NEAR(v.y - sy, 50.25 + 0.025 * 5e-6, 1e-8);
  }
}

// Segments so long that the squares of their sides overflow (coordinates
// beyond about 1e154). Read plainly, both tests took the infinite squared
// length at face value: the level segment (1, 0)-(1e300, 0) counted as
// vertical, and every point lay on its disc, so a meeting point far behind
// its start came out as a crossing.
TEST(SegmentMeet, SegmentsWhoseSquaredLengthOverflows) {
  const f64 t = 0.001;
  // A steep segment 2 whose box reaches segment 1's start; the lines meet at
  // (0.5, 0), behind that start: no common point.
  EXPECT_EQ(meet(1, 0, 1e300, 0, -1, -1, 2, 1, t).code, 0);
  i32 code = -99;
  f64 x = 0, y = 0;
  // A vertical at x = -1e299 meets the line of segment 1 far behind its
  // start; one at x = 3 crosses it at (3, 0).
  OVL_NEAR_VERTICAL(1, 0, 1e300, 0, -1e299, -1, -1e299, 1, t, code, x, y);
  EXPECT_EQ(code, 0);
  OVL_NEAR_VERTICAL(1, 0, 1e300, 0, 3, -1, 3, 1, t, code, x, y);
  EXPECT_EQ(code, 10);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(y, 0.0);
  // A vertical segment of such length is still vertical and crossed.
  OVL_NEAR_VERTICAL(0, 0, 0, 1e300, -1, 1e299, 1, 1e299, t, code, x, y);
  EXPECT_EQ(code, 10);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 1e299);
  EXPECT_EQ(meet(0, 0, 0, 1e300, -1, 1e299, 1, 1e299, t).code, 10);
}

namespace {

// The segment meet asking every question in turn: the box, the sides of
// segment 2's ends, the sides of both ends of segment 1, the near-vertical
// hand-over, the meeting point in the frame of the first end, the four
// shared-end tests, the four end-on-segment tests, the two boxes.
Meet meet_every_question(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 tol) {
  f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k1, b1);
  PLN_LINE_KB(x3, y3, x4, y4, k2, b2);
  Meet m{-99, 1234.0, 5678.0};
  const f64 g = 2.0 * tol;
  if ((x1 < std::fmin(x3, x4) - g && x2 < std::fmin(x3, x4) - g) ||
      (x1 > std::fmax(x3, x4) + g && x2 > std::fmax(x3, x4) + g) ||
      (y1 < std::fmin(y3, y4) - g && y2 < std::fmin(y3, y4) - g) ||
      (y1 > std::fmax(y3, y4) + g && y2 > std::fmax(y3, y4) + g))
    return {0, m.x, m.y};
  const i32 s3 = PLN_SIDE_OF_SEG(x1, y1, x2, y2, k1, b1, x3, y3, tol);
  const i32 s4 = PLN_SIDE_OF_SEG(x1, y1, x2, y2, k1, b1, x4, y4, tol);
  if ((s3 == 1 && s4 == 1) || (s3 == 0 && s4 == 0)) return {0, m.x, m.y};
  if (s3 == 2 && s4 == 2) return {-1, m.x, m.y};
  const i32 t1 = PLN_SIDE_OF_SEG(x3, y3, x4, y4, k2, b2, x1, y1, tol);
  const i32 t2 = PLN_SIDE_OF_SEG(x3, y3, x4, y4, k2, b2, x2, y2, tol);
  if (t1 == 2 && t2 == 2) return {-1, m.x, m.y};
  // (Finite coordinates far below the overflow of the squares.)
  auto near_vertical = [](f64 xa, f64 ya, f64 xb, f64 yb) {
    const f64 len = PLN_DIST(xa, ya, xb, yb);
    return len > 0.0 && std::fabs(xa - xb) / len < 5e-7;
  };
  if (near_vertical(x1, y1, x2, y2) || near_vertical(x3, y3, x4, y4)) {
    OVL_NEAR_VERTICAL(x1, y1, x2, y2, x3, y3, x4, y4, tol, m.code, m.x, m.y);
    return m;
  }
  auto about = [](f64 k, f64 b, f64 xa, f64 ya, f64 x0, f64 y0) {
    return k == kVerticalSlope ? b - x0 : (ya - y0) - k * (xa - x0);
  };
  f64 xl = 0.0, yl = 0.0;
  PLN_LINES_MEET_KB(k1, about(k1, b1, x1, y1, x1, y1), k2, about(k2, b2, x3, y3, x1, y1), m.code,
                    xl, yl);
  if (m.code == 0) return m;
  if (m.code == 2) return {-1, m.x, m.y};
  m.x = x1 + xl;
  m.y = y1 + yl;
  const struct {
    bool holds;
    i32 code;
    f64 x, y;
  } ends[] = {{PLN_SAME_POINT(x1, y1, x3, y3, tol, tol) != 0, 13, x1, y1},
              {PLN_SAME_POINT(x1, y1, x4, y4, tol, tol) != 0, 14, x1, y1},
              {PLN_SAME_POINT(x2, y2, x3, y3, tol, tol) != 0, 23, x2, y2},
              {PLN_SAME_POINT(x2, y2, x4, y4, tol, tol) != 0, 24, x2, y2},
              {PLN_POINT_ON_SEG(x1, y1, x3, y3, x4, y4, tol) != 0, 1, x1, y1},
              {PLN_POINT_ON_SEG(x2, y2, x3, y3, x4, y4, tol) != 0, 2, x2, y2},
              {PLN_POINT_ON_SEG(x3, y3, x1, y1, x2, y2, tol) != 0, 3, x3, y3},
              {PLN_POINT_ON_SEG(x4, y4, x1, y1, x2, y2, tol) != 0, 4, x4, y4}};
  for (const auto& e : ends)
    if (e.holds) return {e.code, e.x, e.y};
  m.code = PLN_BBOX_TEST(x1, y1, x2, y2, m.x, m.y, tol) == 2 &&
                   PLN_BBOX_TEST(x3, y3, x4, y4, m.x, m.y, tol) == 2
               ? 10
               : 0;
  return m;
}

}  // namespace

// The meet asks whether an end lies on the other segment only where the
// side tests before it have not already told (they ask it first): its code
// and point are those of the meet that asks every question, on a lattice
// (ends on the other segment, on its line beyond it, shared ends,
// collinear pieces, verticals) and at random, with tolerances from none to
// coarse, in both frames.
TEST(SegmentMeet, EndsOnTheOtherSegmentAsWhenEveryQuestionIsAsked) {
  std::mt19937_64 rng(46);
  const f64 tols[] = {0.0, 1e-6, 1e-3, 0.05, 0.5};
  i64 ends_found = 0, crossings = 0;
  for (i32 trial = 0; trial < 200000; ++trial) {
    const bool lattice = trial % 2 == 0;
    const f64 x0 = trial % 3 == 0 ? 5e5 : 0.0, y0 = x0 == 0.0 ? 0.0 : 5e6;
    const f64 tol = tols[rng() % 5];
    f64 s[8];
    for (f64& v : s) {
      v = lattice ? static_cast<f64>(rng() % 7)
                  : std::uniform_real_distribution<f64>(0.0, 6.0)(rng);
    }
    for (i32 k = 0; k < 8; k += 2) {
      s[k] += x0;
      s[k + 1] += y0;
    }
    const Meet m = meet(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], tol);
    const Meet r = meet_every_question(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], tol);
    ASSERT_EQ(m.code, r.code) << trial;
    if (m.code != 0 && m.code != -1) {
      ASSERT_EQ(m.x, r.x) << trial;
      ASSERT_EQ(m.y, r.y) << trial;
    }
    ends_found += m.code >= 1 && m.code <= 4 ? 1 : 0;
    crossings += m.code == 10 ? 1 : 0;
  }
  EXPECT_GT(ends_found, 1000);
  EXPECT_GT(crossings, 1000);
}

}  // namespace tarvik::test_planar_geometry_segmeet
