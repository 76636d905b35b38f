// Clothoid and arc from a line touching a circle, against clothoids
// integrated from their records: the clothoid starts on line 1 along it and
// ends where the arc starts, the arc's centre is the clothoid's end centre
// of curvature, the arc's circle touches the given circle at the returned
// point (on both circles and on their line of centres), the vector there
// runs along the arc's travel, and the arc length is that of the arc from
// the clothoid's end to the touching point in the turn's sense.
#include "alignment/vertex/single/line_circle.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/vertex/elements.hpp"

namespace tarvik::test_alignment_vertex_single_line_circle {

namespace {

constexpr f64 kU = 12345.0;  // an output the routine must not write

using elem::kMaps;
using elem::Map;

// Line 1 from (0, 0) to (1000, 0), the circle about (mx, my), all mapped.
struct Scene {
  f64 x1, y1, x2, y2, xm, ym, rm, r, l;
};
Scene setup(const Map& m, f64 mx, f64 my, f64 rm, f64 r, f64 l) {
  Scene s{};
  m.pt(0, 0, s.x1, s.y1);
  m.pt(1000, 0, s.x2, s.y2);
  m.pt(mx, my, s.xm, s.ym);
  s.rm = rm;
  s.r = r;
  s.l = l;
  return s;
}

// One placement as the checks read it.
struct Placement {
  elem::Rec e;
  f64 xe, ye, xt, yt, tx, ty, ra, la;
};

// touch: +1 the circles touch from outside, -1 the given circle inside the
// arc's, -2 the arc's circle inside the given one.
void expect_placement(const Scene& s, const Placement& p, f64 sense, i32 touch, f64 vlen) {
  const f64 tol = 1e-8 * (s.r + s.rm + s.l + 1000);
  const f64 th = std::atan2(s.y2 - s.y1, s.x2 - s.x1);
  EXPECT_EQ(p.e.r1, sense * 1e20);
  EXPECT_EQ(p.e.r2, s.r);
  EXPECT_NEAR(p.e.l, s.l, 1e-12 * s.l);
  EXPECT_EQ(p.ra, sense * s.r);
  const elem::Ends e = elem::ends(p.e);
  EXPECT_NEAR(elem::offset(s.x1, s.y1, th, p.e.x, p.e.y), 0.0, tol);
  EXPECT_NEAR(elem::angle_diff(e.th0, th), 0.0, 1e-12);
  EXPECT_NEAR(e.x1, p.xe, tol);
  EXPECT_NEAR(e.y1, p.ye, tol);
  // The arc about the clothoid's end centre touches the given circle at T.
  const f64 cx = e.cx1, cy = e.cy1;
  const f64 dc = elem::dist(cx, cy, s.xm, s.ym);
  EXPECT_NEAR(dc, touch == 1 ? s.rm + s.r : std::fabs(s.r - s.rm), tol);
  EXPECT_NEAR(elem::dist(p.xt, p.yt, cx, cy), s.r, tol);
  EXPECT_NEAR(elem::dist(p.xt, p.yt, s.xm, s.ym), s.rm, tol);
  EXPECT_NEAR(elem::offset(cx, cy, std::atan2(s.ym - cy, s.xm - cx), p.xt, p.yt), 0.0, tol);
  // The vector along the arc's travel at T.
  const f64 ux = (p.xt - cx) / s.r, uy = (p.yt - cy) / s.r;
  EXPECT_NEAR(p.tx, vlen * (sense > 0 ? uy : -uy), 1e-7 * vlen);
  EXPECT_NEAR(p.ty, vlen * (sense > 0 ? -ux : ux), 1e-7 * vlen);
  EXPECT_NEAR(p.la, s.r * elem::swept(cx, cy, p.xe, p.ye, p.xt, p.yt, sense), tol);
}

// ---- one placement --------------------------------------------------------

struct One {
  Placement p{{kU, kU, 0, kU, kU, kU, kU}, kU, kU, kU, kU, kU, kU, kU, kU};
};

i32 one(const Scene& s, One& o) {
  Placement& p = o.p;
  p.e.l = s.l;
  return TRN_LINE_CIRCLE(s.x1, s.y1, s.x2, s.y2, s.xm, s.ym, s.rm, s.r, p.e.r1, p.e.r2, p.e.l,
                         p.e.x, p.e.y, p.e.dx, p.e.dy, p.xe, p.ye, p.xt, p.yt, p.tx, p.ty, p.ra,
                         p.la);
}

TEST(LineCircle, OnePlacement) {
  struct Case {
    f64 mx, my, rm, r, l, sense;
    i32 touch;
  };
  const Case cases[] = {
      // Apart, right of line 1, R > RM: the given circle inside the arc's
      // (at M.y = -158 the touching point lies where a turn test by the
      // model's start would give the vector backwards).
      {300, -150, 50, 100, 150, 1, -1},
      {300, -158, 50, 100, 150, 1, -1},
      {300, -140, 50, 100, 60, 1, -1},
      // The same left of line 1.
      {300, 150, 50, 100, 150, -1, -1},
      // Apart, R < RM: the arc's circle inside the given one.
      {300, -255, 250, 100, 150, 1, -2},
      // Line 1 cuts the circle: the arc turns away from M, touching from
      // outside.
      {300, -30, 50, 100, 150, -1, 1},
      {300, 30, 50, 100, 150, 1, 1},
      {400, 70, 80, 60, 40, 1, 1},
  };
  for (const Map& m : kMaps) {
    for (const Case& k : cases) {
      const Scene s = setup(m, k.mx, k.my, k.rm, k.r, k.l);
      SCOPED_TRACE(testing::Message() << m.angle << " M " << k.mx << " " << k.my);
      One o;
      ASSERT_EQ(one(s, o), 0);
      expect_placement(s, o.p, k.sense, k.touch, 100.0);
    }
  }
}

TEST(LineCircle, OnePlacementCodes) {
  const Map& m = kMaps[1];
  // Placed before P1: -1 with everything written.
  {
    const Scene s = setup(m, -500, -150, 50, 100, 150);
    One o;
    ASSERT_EQ(one(s, o), -1);
    expect_placement(s, o.p, 1, -1, 100.0);
  }
  struct Bad {
    f64 my, l;
    i32 code;
  };
  // The clothoid turning past 3.13 rad; a circle the line of centres never
  // comes near.
  const Bad bad[] = {{-150, 2 * 100 * 3.131, 1}, {-1000, 150, 5}};
  for (const Bad& b : bad) {
    const Scene s = setup(m, 300, b.my, 50, 100, b.l);
    One o;
    EXPECT_EQ(one(s, o), b.code);
    EXPECT_EQ(o.p.xe, s.x1);
    EXPECT_EQ(o.p.ye, s.y1);
    EXPECT_EQ(o.p.ra, 100.0);
    for (const f64 v : {o.p.e.r1, o.p.e.x, o.p.e.dy, o.p.xt, o.p.tx, o.p.la}) EXPECT_EQ(v, kU);
  }
  // A line without direction.
  Scene s = setup(m, 300, -150, 50, 100, 150);
  s.x2 = s.x1;
  s.y2 = s.y1;
  One o;
  EXPECT_EQ(one(s, o), 1);
  EXPECT_EQ(o.p.e.r1, kU);
}

// ---- every placement ---------------------------------------------------

struct List {
  std::vector<f64> v;
  i32 n = -1;
  explicit List(i32 cap) : v(static_cast<size_t>(lct::kSize) * (cap > 0 ? cap : 1), kU) {}
  Placement at(i32 i) const {
    const f64* r = &v[static_cast<size_t>(lct::kSize) * (i - 1)];
    return {{r[0], r[1], r[2], r[3], r[4], r[5], r[6]},
            r[7],
            r[8],
            r[9],
            r[10],
            r[11],
            r[12],
            r[13],
            r[14]};
  }
};

i32 all(const Scene& s, List& out, i32 nmax, f64 tol = 1e-6) {
  return LCT_LINE_CIRCLE_CLOTHOIDS(s.x1, s.y1, s.x2, s.y2, s.xm, s.ym, s.rm, s.r, s.l, out.v.data(),
                                   out.n, nmax, tol);
}

TEST(LineCircle, EveryPlacement) {
  const f64 p = elem::shift_of(150, 100);  // of the model clothoid
  struct Case {
    f64 mx, my, rm;
    // The passes' expected placements: sense and kind of touching each.
    std::vector<std::pair<f64, i32>> want;
  };
  const Case cases[] = {
      // Right of line 1, apart: two touching from outside, then (R <= RM)
      // two with the arc's circle inside the given one.
      {500, -305, 300, {{1, 1}, {1, 1}, {1, -2}, {1, -2}}},
      // The same left of line 1: the counter-clockwise pass only.
      {500, 305, 300, {{-1, 1}, {-1, 1}, {-1, -2}, {-1, -2}}},
      // Right, apart, R > RM: outside only.
      {500, -200, 30, {{1, 1}, {1, 1}}},
      // Line 1 cuts the circle: both passes, +R first.
      {500, -20, 40, {{1, 1}, {1, 1}, {-1, 1}, {-1, 1}}},
      // The line of centres touching the circle of radius RM + R about M: one.
      {500, -(100 + p + 40 + 100), 40, {{1, 1}}},
      // ... and the circle of radius R - RM (R > RM): the given circle
      // inside the arc's.
      {500, -(100 + p + 70), 30, {{1, -1}}},
  };
  for (const Map& m : kMaps) {
    for (const Case& k : cases) {
      const Scene s = setup(m, k.mx, k.my, k.rm, 100, 150);
      SCOPED_TRACE(testing::Message() << m.angle << " M " << k.mx << " " << k.my);
      List out(6);
      ASSERT_EQ(all(s, out, 6), 0);
      ASSERT_EQ(out.n, static_cast<i32>(k.want.size()));
      for (i32 i = 1; i <= out.n; ++i) {
        SCOPED_TRACE(i);
        expect_placement(s, out.at(i), k.want[i - 1].first, k.want[i - 1].second, 10.0);
      }
    }
  }
}

TEST(LineCircle, EveryPlacementCapacityAndCodes) {
  const Scene s = setup(kMaps[2], 500, -305, 300, 100, 150);
  // No room: 1 with N = 0 as soon as a candidate exists.
  List none(0);
  EXPECT_EQ(all(s, none, 0), 1);
  EXPECT_EQ(none.n, 0);
  EXPECT_EQ(none.v[0], kU);
  // Room for three of four: 1, the three kept.
  List three(3);
  EXPECT_EQ(all(s, three, 3), 1);
  EXPECT_EQ(three.n, 3);
  List four(4);
  ASSERT_EQ(all(s, four, 4), 0);
  ASSERT_EQ(four.n, 4);
  for (size_t i = 0; i < three.v.size(); ++i) EXPECT_EQ(three.v[i], four.v[i]);
  // No candidate: 0 and N = 0, even without room.
  const Scene far = setup(kMaps[2], 500, -3000, 50, 100, 150);
  List empty(0);
  EXPECT_EQ(all(far, empty, 0), 0);
  EXPECT_EQ(empty.n, 0);
  // The clothoid cannot be built; a line without direction.
  const Scene longer = setup(kMaps[2], 500, -305, 300, 100, 2 * 100 * 3.131);
  List l(4);
  EXPECT_EQ(all(longer, l, 4), 1);
  EXPECT_EQ(l.n, 0);
  Scene point = s;
  point.x2 = point.x1;
  point.y2 = point.y1;
  EXPECT_EQ(all(point, l, 4), 1);
  EXPECT_EQ(l.n, 0);
}

}  // namespace

}  // namespace tarvik::test_alignment_vertex_single_line_circle
