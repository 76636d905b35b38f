// Points, stations and radii on one element with its offset, against the
// curve computed from the element's definition.
#include "alignment/kernel/queries/element_points.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/queries/elements.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_kernel_queries_element_points {

namespace {

using fixtures::Element;
using fixtures::elements_with_offsets;
using fixtures::kK;

constexpr f64 kU = 12345.0;  // an output that must stay unwritten

// Point, radius, centre and tangent at stations along every element, with
// offsets on both sides and stations at both ends: each against the curve.
TEST(ElementPoints, FollowTheCurve) {
  for (const Element& e : elements_with_offsets()) {
    const oracle::Curve c = e.curve();
    f64 len = 0.0;
    ASSERT_EQ(ELM_OFFSET_LENGTH(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, len), 0);
    // The offset curve is L + D times the signed turn long.
    EXPECT_NEAR(len, e.L + e.D * e.turn(), 1e-9 * e.L) << e.name();
    for (const f64 f : {0.0, 0.3, 0.71, 1.0}) {
      const f64 s = f * len;
      const f64 u = c.arc_of_station(s);
      f64 ox = 0, oy = 0, cx = 0, cy = 0;
      c.point(u, ox, oy);
      c.centre(u, cx, cy);
      f64 xo = kU, yo = kU, R = kU, qx = kU, qy = kU;
      ASSERT_EQ(
          ELM_POINT_FRAME_AT(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, s, xo, yo, R, qx, qy), 0)
          << e.name() << " s=" << s;
      EXPECT_NEAR(xo, ox, 1e-8) << e.name() << " s=" << s;
      EXPECT_NEAR(yo, oy, 1e-8) << e.name() << " s=" << s;
      // The radius of the base curve, signed like R1; 1e20 at a straight end.
      const f64 want_r = c.radius(u);
      if (want_r > 1e9) {
        EXPECT_EQ(std::fabs(R), 1e20) << e.name() << " s=" << s;
      } else {
        EXPECT_NEAR(std::fabs(R), want_r, 1e-9 * want_r) << e.name() << " s=" << s;
      }
      EXPECT_EQ(R < 0.0, e.R1 < 0.0) << e.name();
      if (want_r < 1e6) {
        EXPECT_NEAR(qx, cx, 1e-7) << e.name() << " s=" << s;
        EXPECT_NEAR(qy, cy, 1e-7) << e.name() << " s=" << s;
      }
      f64 px = kU, py = kU;
      ASSERT_EQ(CLO_STATION_AT(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, s, px, py), 0);
      EXPECT_EQ(px, xo);
      EXPECT_EQ(py, yo);
      // Base point and a tangent of length 10 along the travel.
      f64 bx = 0, by = 0, tx = 0, ty = 0, x2 = 0, y2 = 0;
      ASSERT_EQ(
          CLO_OFFSET_AT(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, s, x2, y2, bx, by, tx, ty), 0);
      f64 wx = 0, wy = 0;
      c.base(u, wx, wy);
      EXPECT_NEAR(bx, wx, 1e-8) << e.name();
      EXPECT_NEAR(by, wy, 1e-8) << e.name();
      EXPECT_NEAR(tx, 10.0 * std::cos(c.heading(u)), 1e-8) << e.name();
      EXPECT_NEAR(ty, 10.0 * std::sin(c.heading(u)), 1e-8) << e.name();
    }
  }
}

// The figures of the clothoid from a straight into radius 100.
TEST(ElementPoints, FiguresOfTheStraightToRadiusClothoid) {
  const Element& k = kK;
  f64 x = kU, y = kU, R = kU;
  EXPECT_EQ(CLO_STATION_AT(k.R1, k.R2, k.L, k.X, k.Y, k.DX, k.DY, 0.0, 50.0, x, y), 0);
  EXPECT_NEAR(x, 49.7, 0.05);
  EXPECT_NEAR(y, 4.15, 0.05);
  EXPECT_EQ(ELM_POINT_RADIUS_AT(k.R1, k.R2, k.L, k.X, k.Y, k.DX, k.DY, 0.0, 50.0, x, y, R), 0);
  EXPECT_NEAR(R, -100.0, 1e-9);
  EXPECT_EQ(ELM_POINT_RADIUS_AT(k.R1, k.R2, k.L, k.X, k.Y, k.DX, k.DY, 0.0, 0.0, x, y, R), 0);
  EXPECT_EQ(R, -1e20);
  // Offset 2 to the right, away from the centre: 50.5 long.
  f64 len = 0.0;
  EXPECT_EQ(ELM_OFFSET_LENGTH(k.R1, k.R2, k.L, k.X, k.Y, k.DX, k.DY, 2.0, len), 0);
  EXPECT_NEAR(len, 50.5, 1e-12);
  EXPECT_EQ(CLO_STATION_AT(k.R1, k.R2, k.L, k.X, k.Y, k.DX, k.DY, 2.0, 50.5, x, y), 0);
  EXPECT_NEAR(x, 50.2, 0.05);
  EXPECT_NEAR(y, 2.21, 0.05);
  f64 bx = 0, by = 0, tx = 0, ty = 0;
  EXPECT_EQ(CLO_OFFSET_AT(k.R1, k.R2, k.L, k.X, k.Y, k.DX, k.DY, 2.0, 0.0, x, y, bx, by, tx, ty),
            0);
  EXPECT_NEAR(x, 0.0, 1e-12);
  EXPECT_NEAR(y, -2.0, 1e-12);
  EXPECT_NEAR(bx, 0.0, 1e-12);
  EXPECT_NEAR(by, 0.0, 1e-12);
  EXPECT_NEAR(tx, 10.0, 1e-12);
  EXPECT_NEAR(ty, 0.0, 1e-12);
}

// Stations at and just beyond both ends, and stations that are not numbers.
TEST(ElementPoints, StationRange) {
  const Element& k = kK;
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const struct {
    f64 s;
    i32 code;
  } cases[] = {{0.0, 0},   {50.0, 0}, {-5e-6, 0},       {50.0 + 5e-6, 0},
               {-2e-5, 1}, {-0.1, 1}, {50.0 + 2e-5, 1}, {nan, 1}};
  for (const auto& c : cases) {
    f64 x = kU, y = kU, R = kU, cx = kU, cy = kU;
    EXPECT_EQ(CLO_STATION_AT(k.R1, k.R2, k.L, k.X, k.Y, k.DX, k.DY, 0.0, c.s, x, y), c.code) << c.s;
    EXPECT_EQ(ELM_POINT_FRAME_AT(k.R1, k.R2, k.L, k.X, k.Y, k.DX, k.DY, 0.0, c.s, x, y, R, cx, cy),
              c.code)
        << c.s;
    if (c.code != 0) {
      for (const f64 v : {x, y, R, cx, cy}) EXPECT_EQ(v, kU) << c.s;
    }
  }
  // An element of (almost) no length is its start point, at station 0 only.
  f64 x = kU, y = kU;
  EXPECT_EQ(CLO_STATION_AT(k.R1, k.R2, 0.0, 2.0, 3.0, k.DX, k.DY, 0.0, 0.0, x, y), 0);
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(y, 3.0);
  EXPECT_EQ(CLO_STATION_AT(k.R1, k.R2, 5e-5, 2.0, 3.0, k.DX, k.DY, 0.0, 0.5, x, y), 1);
  // CLO_OFFSET_AT has no range: beyond the end the clothoid goes on.
  const oracle::Curve c = k.curve();
  f64 bx = 0, by = 0, tx = 0, ty = 0, wx = 0, wy = 0;
  EXPECT_EQ(CLO_OFFSET_AT(k.R1, k.R2, k.L, k.X, k.Y, k.DX, k.DY, 0.0, 60.0, x, y, bx, by, tx, ty),
            0);
  c.base(60.0, wx, wy);
  EXPECT_NEAR(x, wx, 1e-8);
  EXPECT_NEAR(y, wy, 1e-8);
}

// Elements the evaluator rejects give their codes and write nothing.
TEST(ElementPoints, RejectedElements) {
  const Element turning{-1e20, 10.0, 63.0, 0.0, 0.0, 1.0, 0.0, 0.0};    // 3.15 rad
  const Element inner{-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, -150.0};  // past the centre
  // Lengths and offsets that are not numbers or infinite give no finite
  // stations to search over: rejected the same way.
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  const Element no_length{-1e20, 100.0, nan, 0.0, 0.0, 1.0, 0.0, 0.0};
  const Element endless{-1e20, 100.0, inf, 0.0, 0.0, 1.0, 0.0, 0.0};
  const Element no_offset{-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, nan};
  const struct {
    Element e;
    i32 point, length;
  } cases[] = {
      {turning, 2, 1}, {inner, 3, 2}, {no_length, 2, 1}, {endless, 2, 1}, {no_offset, 3, 2}};
  for (const auto& c : cases) {
    const Element& e = c.e;
    f64 o[8] = {kU, kU, kU, kU, kU, kU, kU, kU};
    EXPECT_EQ(CLO_STATION_AT(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, 1.0, o[0], o[1]), c.point);
    EXPECT_EQ(
        ELM_POINT_RADIUS_AT(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, 1.0, o[0], o[1], o[2]),
        c.point);
    EXPECT_EQ(ELM_POINT_FRAME_AT(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, 1.0, o[0], o[1], o[2],
                                 o[3], o[4]),
              c.point);
    EXPECT_EQ(CLO_OFFSET_AT(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, 1.0, o[0], o[1], o[2], o[3],
                            o[4], o[5]),
              c.point);
    EXPECT_EQ(CLO_OFFSET_AT_B(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, 1.0, o[0], o[1], o[2],
                              o[3], o[4], o[5], o[6]),
              c.point);
    EXPECT_EQ(ELM_STATION_OF_RADIUS(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, 20.0, o[0]),
              c.point);
    EXPECT_EQ(ELM_OFFSET_LENGTH(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, o[0]), c.length);
    EXPECT_EQ(ELM_TANGENT_VERTEX(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, o[0], o[1]), c.length);
    for (const f64 v : o) EXPECT_EQ(v, kU);
  }
}

// An element of length 0 is its start point: at station 0 the offset
// point D right of the tangent, the radius R1 with the centre of curvature
// |R1| to the side of the turn (1e20 away for a straight start), the
// tangent vector of length 10; any other station, a zero tangent and an
// offset reaching the centre are refused. Before, these answered 0 with
// points that were not numbers.
TEST(ElementPoints, ElementOfLengthZero) {
  // Start (3, 4), heading along (0.6, 0.8): right of it is (0.8, -0.6).
  struct Case {
    Element e;
    f64 s;
    i32 code;
    f64 xo, yo, R, cx, cy;
  };
  const Case cases[] = {
      {{50.0, 20.0, 0.0, 3.0, 4.0, 3.0, 4.0, 2.0}, 0.0, 0, 4.6, 2.8, 50.0, 43.0, -26.0},
      {{-50.0, 20.0, 0.0, 3.0, 4.0, 3.0, 4.0, -5.0}, 5e-5, 0, -1.0, 7.0, -50.0, -37.0, 34.0},
      {{1e20, 20.0, 0.0, 3.0, 4.0, 3.0, 4.0, 0.0}, 0.0, 0, 3.0, 4.0, 1e20, 8e19, -6e19},
      {{50.0, 20.0, 0.0, 3.0, 4.0, 3.0, 4.0, 0.0}, 0.01, 1, kU, kU, kU, kU, kU},
      {{50.0, 20.0, 0.0, 3.0, 4.0, 0.0, 0.0, 0.0}, 0.0, 2, kU, kU, kU, kU, kU},
      {{50.0, 20.0, 0.0, 3.0, 4.0, 3.0, 4.0, 60.0}, 0.0, 3, kU, kU, kU, kU, kU},
  };
  for (const Case& c : cases) {
    const Element& e = c.e;
    f64 o[7] = {kU, kU, kU, kU, kU, kU, kU};
    EXPECT_EQ(ELM_POINT_FRAME_AT(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, c.s, o[0], o[1], o[2],
                                 o[3], o[4]),
              c.code);
    const f64 want[5] = {c.xo, c.yo, c.R, c.cx, c.cy};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(o[i], want[i], 1e-12 * (1.0 + std::fabs(want[i])));
    for (f64& v : o) v = kU;
    EXPECT_EQ(CLO_OFFSET_AT_B(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, c.s, o[0], o[1], o[2],
                              o[3], o[4], o[5], o[6]),
              c.code);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(o[i], want[i], 1e-12 * (1.0 + std::fabs(want[i])));
    EXPECT_NEAR(o[5], c.code == 0 ? 6.0 : kU, 1e-12);
    EXPECT_NEAR(o[6], c.code == 0 ? 8.0 : kU, 1e-12);
    for (f64& v : o) v = kU;
    EXPECT_EQ(CLO_OFFSET_AT(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, c.s, o[0], o[1], o[2], o[3],
                            o[4], o[5]),
              c.code);
    EXPECT_NEAR(o[0], c.xo, 1e-12 * (1.0 + std::fabs(c.xo)));
    EXPECT_NEAR(o[2], c.code == 0 ? 3.0 : kU, 1e-12);
    EXPECT_NEAR(o[4], c.code == 0 ? 6.0 : kU, 1e-12);
  }
}

// The tangent-intersection point: the meeting of the end tangents of the
// element, or of its offset curve (the tangents moved parallel by |D|).
TEST(ElementPoints, TangentIntersectionPoint) {
  for (const Element& e : elements_with_offsets()) {
    const oracle::Curve c = e.curve();
    f64 sx = 0, sy = 0, ex = 0, ey = 0, vx = 0, vy = 0;
    c.point(0.0, sx, sy);
    c.point(e.L, ex, ey);
    oracle::meet(sx, sy, c.heading(0.0), ex, ey, c.heading(e.L), vx, vy);
    f64 x = kU, y = kU;
    ASSERT_EQ(ELM_TANGENT_VERTEX(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, x, y), 0) << e.name();
    EXPECT_NEAR(x, vx, 1e-7) << e.name();
    EXPECT_NEAR(y, vy, 1e-7) << e.name();
  }
  f64 x = 0, y = 0;
  ELM_TANGENT_VERTEX(kK.R1, kK.R2, kK.L, kK.X, kK.Y, kK.DX, kK.DY, 0.0, x, y);
  EXPECT_NEAR(x, 33.4, 0.05);
  EXPECT_NEAR(y, 0.0, 1e-12);
  ELM_TANGENT_VERTEX(kK.R1, kK.R2, kK.L, kK.X, kK.Y, kK.DX, kK.DY, 2.0, x, y);
  EXPECT_NEAR(y, -2.0, 1e-12);  // the start tangent moved to y = -2
}

// The station at which the element reaches a radius, with and without an
// offset: the station along the offset curve of the base point of that
// radius.
TEST(ElementPoints, StationOfRadius) {
  const Element& k = kK;
  f64 s = kU;
  EXPECT_EQ(ELM_STATION_OF_RADIUS(k.R1, k.R2, k.L, k.X, k.Y, k.DX, k.DY, 0.0, 100.0, s), 0);
  EXPECT_EQ(s, 50.0);
  EXPECT_EQ(ELM_STATION_OF_RADIUS(k.R1, k.R2, k.L, k.X, k.Y, k.DX, k.DY, 0.0, -100.0, s), 0);
  EXPECT_EQ(s, 50.0);
  EXPECT_EQ(ELM_STATION_OF_RADIUS(k.R1, k.R2, k.L, k.X, k.Y, k.DX, k.DY, 0.0, 250.0, s), 0);
  EXPECT_NEAR(s, 20.0, 1e-12);  // A^2 / 250 with A^2 = 5000
  s = kU;
  for (const f64 r : {50.0, 99.0, std::numeric_limits<f64>::quiet_NaN()}) {
    EXPECT_EQ(ELM_STATION_OF_RADIUS(k.R1, k.R2, k.L, k.X, k.Y, k.DX, k.DY, 0.0, r, s), 1) << r;
  }
  EXPECT_EQ(s, kU);
  for (const Element& e : elements_with_offsets()) {
    const oracle::Curve c = e.curve();
    const f64 u = 0.37 * e.L;
    const f64 r = c.radius(u);
    ASSERT_EQ(ELM_STATION_OF_RADIUS(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, r, s), 0)
        << e.name();
    EXPECT_NEAR(s, c.station(u), 1e-8) << e.name();
  }
}

TEST(ElementPoints, Validation) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  const struct {
    Element e;
    i32 code;
  } cases[] = {
      {kK, 0},
      {{-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 60.0}, 0},            // outer offset
      {{0.0, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0}, 2},               // zero radius
      {{-1e20, 100.0, 0.0005, 0.0, 0.0, 1.0, 0.0, 0.0}, 2},           // too short
      {{-1e20, 100.0, 50.0, 0.0, 0.0, 0.0, 0.0, 0.0}, 2},             // no direction
      {{-1e20, 100.0, nan, 0.0, 0.0, 1.0, 0.0, 0.0}, 2},              // not a number
      {{-1e20, 100.0, 50.0, inf, 0.0, 1.0, 0.0, 0.0}, 2},             // no start
      {{-1e20, 10.0, 63.0, 0.0, 0.0, 1.0, 0.0, 0.0}, 1},              // turns 3.15 rad
      {{100.0, 10000.0 / 252.0, 152.0, 0.0, 0.0, 1.0, 0.0, 0.0}, 1},  // ends past the half turn
      {{-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, -150.0}, 3},  // inner offset past the centre
      {{1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 150.0}, 3},    // the same turning right
  };
  for (const auto& c : cases) {
    const Element& e = c.e;
    EXPECT_EQ(ELM_VALIDATE(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D), c.code) << e.name();
  }
}

// The point queries evaluate only the slots they read, and an element asked
// again reuses its record; their answers are bit for bit those worked from
// the full record of each call: random elements (both orientations,
// straight ends, offsets on both sides, failures) at national-grid
// coordinates, at stations on, at and beyond the ends, each asked at three
// stations with the element before it asked in between.
TEST(ElementPoints, ShorterRecordsGiveTheSameBits) {
  std::mt19937_64 g(4646);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  auto same = [](f64 a, f64 b) { return std::memcmp(&a, &b, sizeof(f64)) == 0; };
  struct Case {
    f64 R1, R2, L, X, Y, DX, DY, D;
  };
  auto check = [&](const Case& c, f64 s, i32 n) {
    const auto [R1, R2, L, X, Y, DX, DY, D] = c;
    f64 full[ev::kSize] = {};
    CLO_ELEMENT(R1, R2, L, X, Y, X + DX, Y + DY, D, full);
    const bool turns = !(full[ev::kLe - 1] >= 0.0) || !std::isfinite(full[ev::kA - 1]) ||
                       !std::isfinite(full[ev::kLs - 1]) || !std::isfinite(full[ev::kLe - 1]);
    const bool offset = !(full[ev::kOffsetStationLe - 1] >= 0.0) ||
                        !std::isfinite(full[ev::kOffsetStationLs - 1]) ||
                        !std::isfinite(full[ev::kOffsetStationLe - 1]);
    const i32 marker = turns ? 2 : offset ? 3 : 0;
    // QX_JCL_F3 and QX_JCL_F5A.
    f64 x3 = kU, y3 = kU, x = kU, y = kU, r = kU, cx = kU, cy = kU;
    const i32 code = CLO_STATION_AT(R1, R2, L, X, Y, DX, DY, D, s, x3, y3);
    const i32 code5 = ELM_POINT_FRAME_AT(R1, R2, L, X, Y, DX, DY, D, s, x, y, r, cx, cy);
    f64 bx = 0.0, by = 0.0, px = kU, py = kU, qx = kU, qy = kU, rad = kU;
    i32 status = marker;
    if (marker == 0) CLO_POSITION_AT(full, s, bx, by, px, py, qx, qy, rad, status);
    ASSERT_EQ(code, status) << n;
    ASSERT_EQ(code5, status) << n;
    if (status == 0) {
      EXPECT_TRUE(same(x3, px) && same(y3, py)) << n;
      EXPECT_TRUE(same(x, px) && same(y, py)) << n;
      EXPECT_TRUE(same(r, R1 < 0.0 ? -rad : rad) && same(cx, qx) && same(cy, qy)) << n;
    }
    // QX_JCL_F6: the offset point with its base point and tangent.
    f64 xo = kU, yo = kU, xb = kU, yb = kU, tx = kU, ty = kU;
    const i32 code6 = CLO_OFFSET_AT(R1, R2, L, X, Y, DX, DY, D, s, xo, yo, xb, yb, tx, ty);
    ASSERT_EQ(code6, marker) << n;
    if (marker == 0) {
      f64 ax = 0.0, ay = 0.0;
      i32 st = 0;
      CLO_OFFSET_POINT(full, s, bx, by, px, py, qx, qy, rad, st, ax, ay);
      EXPECT_TRUE(same(xo, px) && same(yo, py) && same(xb, bx) && same(yb, by)) << n;
      EXPECT_TRUE(same(tx, ax - bx) && same(ty, ay - by)) << n;
    }
  };
  Case before{};
  for (i32 n = 0; n < 3000; ++n) {
    const f64 rs = 5.0 * std::pow(1000.0, u(g));
    const f64 rb = u(g) < 0.3 ? 1e20 : rs * (1.0 + 5.0 * u(g));
    const bool up = u(g) < 0.5;
    const f64 R1 = (u(g) < 0.5 ? -1.0 : 1.0) * (up ? rs : rb), R2 = up ? rb : rs;
    const f64 L = 4.0 * rs * u(g) + 0.01;  // also turning too far
    const f64 X = 5e5 + 1e3 * u(g), Y = 5e6 - 1e3 * u(g), th = 7.0 * u(g);
    const f64 D = u(g) < 0.3 ? 0.0 : (2.0 * u(g) - 1.0) * 1.2 * rs;  // also past the centre
    const Case c{R1, R2, L, X, Y, std::cos(th), std::sin(th), D};
    for (i32 k = 0; k < 3; ++k) {
      check(c, (1.2 * u(g) - 0.1) * L, n);
      if (k == 1 && n > 0) check(before, (1.2 * u(g) - 0.1) * before.L, n);
    }
    before = c;
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_kernel_queries_element_points
