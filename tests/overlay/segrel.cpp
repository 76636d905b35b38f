// Segment relation codes, meeting points and pieces.
#include <gtest/gtest.h>

#include <vector>

#include "overlay/overlay.hpp"
#include "overlay/segrel.hpp"
#include "planar/planar.hpp"

namespace tarvik::test_overlay_segrel {

namespace {

constexpr f64 kTol = 0.001;

struct Case {
  const char* what;
  f64 x1, y1, x2, y2, x3, y3, x4, y4;
  i32 code;
  std::vector<i32> pieces;  // (start, end) label pairs
  bool has_point;           // (x, y) is the meeting point
  f64 x, y;
};

// Segment 1 is (0,0)-(10,0) unless the case says otherwise; tol 0.001. The
// expected pieces follow the order of the ends along the two segments.
const Case kCases[] = {
    // Not collinear.
    {"apart, both ends of 2 on one side", 0, 0, 10, 0, 3, 1, 5, 4, 0, {1, 2, 3, 4}, false, 0, 0},
    {"proper crossing", 0, 0, 10, 10, 0, 10, 10, 0, 10, {1, 5, 5, 2, 3, 5, 5, 4}, true, 5, 5},
    {"end 1 inside 2", 5, 0, 8, 5, 0, 0, 10, 0, 1, {1, 2, 3, 1, 1, 4}, true, 5, 0},
    {"end 2 inside 2", 8, 5, 5, 0, 0, 0, 10, 0, 2, {1, 2, 3, 2, 2, 4}, true, 5, 0},
    {"T-junction, end 3 inside 1", 0, 0, 10, 0, 5, 0, 8, 5, 3, {1, 3, 3, 2, 3, 4}, true, 5, 0},
    {"end 4 inside 1", 0, 0, 10, 0, 8, 5, 5, 0, 4, {1, 4, 4, 2, 3, 4}, true, 5, 0},
    {"1 = 3", 0, 0, 10, 0, 0, 0, 3, 4, 13, {1, 2, 1, 4}, true, 0, 0},
    {"1 = 4", 0, 0, 10, 0, 3, 4, 0, 0, 14, {1, 2, 3, 1}, true, 0, 0},
    {"2 = 3", 0, 0, 10, 0, 10, 0, 13, 4, 23, {1, 2, 2, 4}, true, 10, 0},
    {"2 = 4", 0, 0, 10, 0, 13, 4, 10, 0, 24, {1, 2, 3, 2}, true, 10, 0},
    {"2 = 3 within tol, not collinear: the point is P2",
     0,
     0,
     10,
     0,
     10 + 5e-4,
     0,
     12,
     3,
     23,
     {1, 2, 2, 4},
     true,
     10,
     0},
    // Collinear.
    {"collinear, far apart", 0, 0, 10, 0, 20, 0, 30, 0, 0, {1, 2, 3, 4}, false, 0, 0},
    {"collinear, ends 5e-4 apart: strict reach test",
     0,
     0,
     10,
     0,
     10 + 5e-4,
     0,
     20,
     0,
     0,
     {1, 2, 3, 4},
     false,
     0,
     0},
    {"same segment", 0, 0, 10, 0, 0, 0, 10, 0, -5, {1, 2}, false, 0, 0},
    {"same segment reversed", 0, 0, 10, 0, 10, 0, 0, 0, -6, {1, 2}, false, 0, 0},
    {"1 = 3, leaving apart", 0, 0, 10, 0, 0, 0, -5, 0, -10, {1, 2, 1, 4}, false, 0, 0},
    {"1 = 3, 2 inside 1", 0, 0, 10, 0, 0, 0, 4, 0, -11, {1, 4, 4, 2}, false, 0, 0},
    {"1 = 3, 1 inside 2", 0, 0, 10, 0, 0, 0, 15, 0, -12, {1, 2, 2, 4}, false, 0, 0},
    {"2 = 4, arriving apart", 0, 0, 10, 0, 20, 0, 10, 0, -20, {1, 2, 2, 3}, false, 0, 0},
    {"2 = 4, 2 inside 1", 0, 0, 10, 0, 6, 0, 10, 0, -21, {1, 3, 3, 2}, false, 0, 0},
    {"2 = 4, 1 inside 2", 0, 0, 10, 0, -5, 0, 10, 0, -22, {3, 1, 1, 2}, false, 0, 0},
    {"2 = 3, continuing", 0, 0, 10, 0, 10, 0, 20, 0, -30, {1, 2, 2, 4}, false, 0, 0},
    {"2 = 3, back into 1", 0, 0, 10, 0, 10, 0, 4, 0, -31, {1, 4, 4, 2}, false, 0, 0},
    {"2 = 3, back over all of 1", 0, 0, 10, 0, 10, 0, -5, 0, -32, {4, 1, 1, 2}, false, 0, 0},
    {"1 = 4, continuing", 0, 0, 10, 0, -5, 0, 0, 0, -40, {3, 1, 1, 2}, false, 0, 0},
    {"1 = 4, back over all of 1", 0, 0, 10, 0, 15, 0, 0, 0, -41, {1, 2, 2, 3}, false, 0, 0},
    {"1 = 4, back into 1", 0, 0, 10, 0, 6, 0, 0, 0, -42, {1, 3, 3, 2}, false, 0, 0},
    {"2 inside 1, same way", 0, 0, 10, 0, 4, 0, 6, 0, -15, {1, 3, 3, 4, 4, 2}, false, 0, 0},
    {"2 inside 1, opposite", 0, 0, 10, 0, 6, 0, 4, 0, -16, {1, 4, 4, 3, 3, 2}, false, 0, 0},
    {"1 inside 2, same way", 4, 0, 6, 0, 0, 0, 10, 0, -25, {3, 1, 1, 2, 2, 4}, false, 0, 0},
    {"1 inside 2, opposite", 4, 0, 6, 0, 10, 0, 0, 0, -26, {4, 1, 1, 2, 2, 3}, false, 0, 0},
    {"partial 1 3 2 4", 0, 0, 10, 0, 5, 0, 15, 0, -35, {1, 3, 3, 2, 2, 4}, false, 0, 0},
    {"partial 1 4 2 3", 0, 0, 10, 0, 15, 0, 5, 0, -36, {1, 4, 4, 2, 2, 3}, false, 0, 0},
    {"partial 3 1 4 2", 0, 0, 10, 0, -5, 0, 5, 0, -45, {3, 1, 1, 4, 4, 2}, false, 0, 0},
    {"partial 4 1 3 2", 0, 0, 10, 0, 5, 0, -5, 0, -46, {4, 1, 1, 3, 3, 2}, false, 0, 0},
    {"falling segment 1, 2 = 3 back into 1",
     10,
     0,
     0,
     0,
     0,
     0,
     5,
     0,
     -31,
     {1, 4, 4, 2},
     false,
     0,
     0},
};

struct Result {
  i32 code = -99;
  f64 x = 0, y = 0;
  i32 count = 0;
  i32 pieces[8] = {};
  std::vector<i32> list() const { return std::vector<i32>(pieces, pieces + 2 * count); }
};

Result relate(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4) {
  f64 k1 = 0, b1 = 0, k2 = 0, b2 = 0;
  PLN_LINE_KB(x1, y1, x2, y2, k1, b1);
  PLN_LINE_KB(x3, y3, x4, y4, k2, b2);
  Result r;
  OVL_SEG_RELATION(x1, y1, x2, y2, k1, b1, x3, y3, x4, y4, k2, b2, kTol, r.code, r.x, r.y, r.count,
                   r.pieces);
  return r;
}

Result relate_b(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4) {
  Result r;
  OVL_SEG_RELATION_B(x1, y1, x2, y2, x3, y3, x4, y4, kTol, r.code, r.x, r.y, r.count, r.pieces);
  return r;
}

// The relation depends only on the order of the ends along the segments, so
// a mirror image (x -> -x) and a quarter turn ((x, y) -> (-y, x)) of a case
// keep its code and pieces; the meeting point moves with the figure. The
// mirror makes rising segments falling; the quarter turn moves collinear
// cases onto the y axis and routes steep segments through the general form.
enum class Frame { kAsGiven, kMirrored, kTurned };

void map_point(Frame f, f64& x, f64& y) {
  if (f == Frame::kMirrored) x = -x;
  if (f == Frame::kTurned) {
    const f64 t = x;
    x = -y;
    y = t;
  }
}

}  // namespace

TEST(SegRelation, TableOfSegmentPairs) {
  for (const Frame f : {Frame::kAsGiven, Frame::kMirrored, Frame::kTurned}) {
    for (const Case& c : kCases) {
      f64 x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2, x3 = c.x3, y3 = c.y3, x4 = c.x4, y4 = c.y4;
      f64 px = c.x, py = c.y;
      map_point(f, x1, y1);
      map_point(f, x2, y2);
      map_point(f, x3, y3);
      map_point(f, x4, y4);
      map_point(f, px, py);
      SCOPED_TRACE(::testing::Message() << c.what << ", frame " << static_cast<int>(f));

      const Result r = relate(x1, y1, x2, y2, x3, y3, x4, y4);
      EXPECT_EQ(r.code, c.code);
      EXPECT_EQ(r.list(), c.pieces);
      if (c.has_point) {
        EXPECT_NEAR(r.x, px, 1e-9);
        EXPECT_NEAR(r.y, py, 1e-9);
      }

      // The coordinate-only form gives the same relation.
      const Result rb = relate_b(x1, y1, x2, y2, x3, y3, x4, y4);
      EXPECT_EQ(rb.code, c.code);
      EXPECT_EQ(rb.list(), c.pieces);
      if (c.has_point) {
        EXPECT_NEAR(rb.x, px, 1e-9);
        EXPECT_NEAR(rb.y, py, 1e-9);
      }
    }
  }
}

TEST(SegRelation, CollinearClassifierAlone) {
  i32 code = -1;
  // A vertical pair is classified on the y axis.
  OVL_COLLINEAR_CASES(5, 0, 5, 10, 5, 4, 5, 12, kTol, code);
  EXPECT_EQ(code, 35);
  // Ends within tol count as equal once the segments reach each other.
  OVL_COLLINEAR_CASES(0, 0, 10, 0, 10 - 5e-4, 0, 20, 0, kTol, code);
  EXPECT_EQ(code, 30);
  OVL_COLLINEAR_CASES(0, 0, 10, 0, 5e-4, 0, 10 - 5e-4, 0, kTol, code);
  EXPECT_EQ(code, 5);
}

TEST(SegRelation, CollinearLeavesThePointAlone) {
  f64 k = 0, b = 0;
  PLN_LINE_KB(0, 0, 10, 0, k, b);
  i32 code = 0, count = 0;
  i32 pieces[8] = {};
  f64 x = 123.0, y = 456.0;
  OVL_SEG_RELATION(0, 0, 10, 0, k, b, 5, 0, 15, 0, k, b, kTol, code, x, y, count, pieces);
  EXPECT_EQ(code, -35);
  EXPECT_EQ(x, 123.0);
  EXPECT_EQ(y, 456.0);
}

}  // namespace tarvik::test_overlay_segrel
