// Clipping of a segment by a rectangle and the point-on-segment test.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>

#include "planar/planar.hpp"

namespace tarvik::test_planar_geometry_clip_rect {

namespace {
struct Clip {
  i32 visible = -1;
  double cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
  i32 moved1 = -1, moved2 = -1;
};

Clip clip(double xmin, double ymin, double xmax, double ymax, double x1, double y1, double x2,
          double y2) {
  Clip r;
  PLN_CLIP_SEG_BOX(xmin, ymin, xmax, ymax, x1, y1, x2, y2, r.visible, r.cx1, r.cy1, r.cx2, r.cy2,
                   r.moved1, r.moved2);
  return r;
}
}  // namespace

TEST(ClipSegBox, VisiblePiecesAndMovedEnds) {
  struct Case {
    double x1, y1, x2, y2;
    double cx1, cy1, cx2, cy2;
    i32 moved1, moved2;
  };
  // Box [0, 10] by [0, 10]; C1 stays on the side of P1.
  const Case cases[] = {
      {-5, 5, 15, 5, 0, 5, 10, 5, 1, 1},     // horizontal through
      {-5, -5, 15, 15, 0, 0, 10, 10, 1, 1},  // diagonal through two corners
      {15, 15, -5, -5, 10, 10, 0, 0, 1, 1},  // the same, reversed
      {2, 2, 8, 8, 2, 2, 8, 8, 0, 0},        // inside
      {5, 5, 15, 10, 5, 5, 10, 7.5, 0, 1},   // leaves through the right side
      {4, -2, 6, 12, 4 + 2.0 / 14 * 2, 0, 6 - 2.0 / 14 * 2, 10, 1,
       1},                                   // steep, through top and bottom
      {0, -5, 0, 15, 0, 0, 0, 10, 1, 1},     // vertical on the left border
      {5, 5, 5, 20, 5, 5, 5, 10, 0, 1},      // vertical, leaves at the top
      {3, 10, 20, 10, 3, 10, 10, 10, 0, 1},  // horizontal on the top border
  };
  for (const Case& c : cases) {
    const Clip r = clip(0, 0, 10, 10, c.x1, c.y1, c.x2, c.y2);
    SCOPED_TRACE(testing::Message() << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2);
    EXPECT_EQ(r.visible, 1);
    EXPECT_NEAR(r.cx1, c.cx1, 1e-12);
    EXPECT_NEAR(r.cy1, c.cy1, 1e-12);
    EXPECT_NEAR(r.cx2, c.cx2, 1e-12);
    EXPECT_NEAR(r.cy2, c.cy2, 1e-12);
    EXPECT_EQ(r.moved1, c.moved1);
    EXPECT_EQ(r.moved2, c.moved2);
  }
}

TEST(ClipSegBox, InvisibleSegments) {
  struct Case {
    double x1, y1, x2, y2;
  };
  const Case cases[] = {
      {-5, 5, 5, 15},    // slanted, touches only the corner (0, 10)
      {12, 0, 20, 5},    // right of the box
      {-3, 2, 2, -3},    // cuts the corner outside the box
      {11, -5, 11, 15},  // vertical right of the box
      {5, 11, 5, 15},    // vertical above it
      {-5, -1, 15, -1},  // horizontal below it
      {-9, 5, -1, 5},    // horizontal left of it
  };
  for (const Case& c : cases) {
    const Clip r = clip(0, 0, 10, 10, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(r.visible, 0) << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2;
  }
  // A vertical segment tests only x1 against the box.
  EXPECT_EQ(clip(0, 0, 10, 10, 10.0 + 5e-7, 2, 10.0 - 4e-7, 8).visible, 0);
}

TEST(ClipSegBox, SegmentThroughACornerEndsAndStaysOnTheLine) {
  // The line passes through the corner (xmin, ymin) to rounding; moving the
  // lower end onto x = xmin and onto y = ymin by turns would leave it an ulp
  // outside one side each time.
  const double xmin = 25.158959804912119, ymin = -13.929851507337753;
  const double xmax = 29.571076404368586, ymax = -10.233024265518113;
  const double x1 = 12.177322828151118, y1 = -26.308383282126684;
  const double x2 = 35.682587072884516, y2 = -3.8951344099617984;
  // Run it on a watchdog: the fault shows as a call that never returns.
  auto pending =
      std::async(std::launch::async, [&] { return clip(xmin, ymin, xmax, ymax, x1, y1, x2, y2); });
  if (pending.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "clipping a segment through a corner does not end";
    std::fflush(stdout);
    std::_Exit(1);
  }
  const Clip r = pending.get();
  EXPECT_EQ(r.visible, 1);
  EXPECT_EQ(r.moved1, 1);
  EXPECT_EQ(r.moved2, 1);
  EXPECT_NEAR(r.cx1, xmin, 1e-9);
  EXPECT_NEAR(r.cy1, ymin, 1e-9);
  // The line is steeper than the box's diagonal from that corner: it leaves
  // through the top.
  const double k = (y2 - y1) / (x2 - x1);
  EXPECT_EQ(r.cy2, ymax);
  EXPECT_NEAR(r.cx2, x1 + (ymax - y1) / k, 1e-9);
  for (const double x : {r.cx1, r.cx2}) {
    EXPECT_GE(x, xmin);
    EXPECT_LE(x, xmax);
  }
  for (const double y : {r.cy1, r.cy2}) {
    EXPECT_GE(y, ymin);
    EXPECT_LE(y, ymax);
  }
}

TEST(PointOnSeg, SquareAboutThePoint) {
  struct Case {
    double px, py, x1, y1, x2, y2, tol;
    i32 on;
  };
  const Case cases[] = {
      {5, 0.0005, 0, 0, 10, 0, 0.001, 1},
      {5, 0.0005, 0, 0, 10, 0, 0.0001, 0},
      {10 + 5e-4, 0, 0, 0, 10, 0, 0.001, 1},  // the square reaches the end
      {10 + 2e-3, 0, 0, 0, 10, 0, 0.001, 0},
      {5, 5e-7, 0, 0, 10, 0, 0.0, 1},  // tol 0: half side 1e-6
      {5, 2e-6, 0, 0, 10, 0, 0.0, 0},
      {5, 5.0005, 0, 0, 10, 10, 0.001, 1},  // slanted segment
      {5, 5.003, 0, 0, 10, 10, 0.001, 0},
      {3, 4, 3, 0, 3, 10, 0.001, 1},  // vertical segment
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PLN_POINT_ON_SEG(c.px, c.py, c.x1, c.y1, c.x2, c.y2, c.tol), c.on)
        << c.px << " " << c.py << " tol " << c.tol;
  }
}

// The point-on-segment test answers as the clip of the segment by the square
// about the point, also where it answers without the clip (a segment wholly
// beyond one side): random segments about the point, axis-parallel ones and
// ends exactly on the square's sides among them, at the origin and at
// national-grid coordinates.
TEST(PointOnSeg, AnswersAsTheClipOfTheSquare) {
  std::srand(46);
  auto unit = [] { return static_cast<double>(std::rand()) / RAND_MAX - 0.5; };
  i32 on = 0, off = 0;
  for (const double x0 : {0.0, 5e5}) {
    const double y0 = 10.0 * x0;
    for (int trial = 0; trial < 4000; ++trial) {
      const double tol = trial % 3 == 0 ? 1e-9 : 0.01;  // below the smallest half side, and above
      const double h = tol > 1e-6 ? tol : double(1e-6f);
      const double s = trial % 2 == 0 ? 6.0 * h : 0.5;
      const double px = x0 + unit(), py = y0 + unit();
      double x1 = px + s * unit(), y1 = py + s * unit();
      double x2 = px + s * unit(), y2 = py + s * unit();
      if (trial % 5 == 1) x2 = x1;           // vertical
      if (trial % 5 == 2) y2 = y1;           // horizontal
      if (trial % 7 == 3) x1 = x2 = px + h;  // on the right side
      if (trial % 7 == 4) y1 = y2 = py - h;  // on the lower side
      Clip c;
      PLN_CLIP_SEG_BOX(px - h, py - h, px + h, py + h, x1, y1, x2, y2, c.visible, c.cx1, c.cy1,
                       c.cx2, c.cy2, c.moved1, c.moved2);
      ASSERT_EQ(PLN_POINT_ON_SEG(px, py, x1, y1, x2, y2, tol), c.visible) << trial << " " << x0;
      (c.visible != 0 ? on : off) += 1;
    }
  }
  EXPECT_GT(on, 500);
  EXPECT_GT(off, 500);
}

}  // namespace tarvik::test_planar_geometry_clip_rect
