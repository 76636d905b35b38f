// Two-point splines: the shape decision, the handle caps of a one-bend
// curve, the S-bend's inflection and the straight fallbacks; every curved
// record built must pass its own polygon check.
#include "route/splines/two_point.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "planar/planar.hpp"

namespace tarvik::test_route_splines_two_point {

namespace {

constexpr f64 kNull = -999999.0;

struct Built {
  f64 r[22];
  i32 code = -1;  // polygon code
  f64 poly[18];
  Built(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 L1, f64 x2, f64 y2, f64 tx2, f64 ty2, f64 L2) {
    SPL_SPL0_ENTRY(x1, y1, tx1, ty1, L1, x2, y2, tx2, ty2, L2, r, 7.5);
    SPL_CONTROL_POLYGON(r, poly, kNull, code);
  }
  // Node k (1..5) point and tangent.
  f64 x(int k) const { return r[4 * k - 4]; }
  f64 y(int k) const { return r[4 * k - 3]; }
  f64 tx(int k) const { return r[4 * k - 2]; }
  f64 ty(int k) const { return r[4 * k - 1]; }
};

TEST(TwoTangents, Shapes) {
  struct Case {
    f64 tx1, ty1, tx2, ty2;
    i32 shape;
  };
  // P1 = (0, 0), P2 = (100, 0).
  const Case cases[] = {
      {1, 0, -1, 0, -1},   // along the chord, towards each other
      {-1, 0, 1, 0, -2},   // along the chord, away from each other
      {3, 0, -2, 0, -1},   // lengths differ: still towards each other
      {1, 0, -1, 1, 1},    // one tip on the chord's line
      {1, 1, -1, 1, 1},    // both tips left
      {1, -1, -1, -2, 1},  // both right
      {1, 1, -1, -1, 2},   // opposite sides
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SPL_CLASSIFY_TWO_TANGENTS(0, 0, c.tx1, c.ty1, 100, 0, c.tx2, c.ty2), c.shape)
        << c.tx1 << " " << c.ty1 << " " << c.tx2 << " " << c.ty2;
  }
}

TEST(OneBend, FirstHandleCappedAtNineTenthsOfTheChord) {
  const Built b(0, 0, 1, 0.1, 200, 100, 0, -1, 1, 5);
  EXPECT_EQ(SPL_CLASSIFY_NODES(b.r, kNull), -2);  // N3 left of the chord
  EXPECT_EQ(b.code, 0);
  // C1 = 0.9f x 100 along (1, 0.1) from P1.
  EXPECT_NEAR(std::hypot(b.tx(1), b.ty(1)), 0.8999999761581421 * 100, 1e-9);
  EXPECT_NEAR(b.tx(1), 89.553345, 1e-6);
  EXPECT_NEAR(b.ty(1), 8.955334, 1e-6);
  EXPECT_NEAR(b.x(3), 96.100723, 1e-6);
  EXPECT_NEAR(b.y(3), 3.820787, 1e-6);
  EXPECT_NEAR(b.tx(3), 0.363743, 1e-6);
  EXPECT_NEAR(b.ty(3), -0.285253, 1e-6);
  EXPECT_NEAR(std::hypot(b.tx(2), b.ty(2)), 5.0, 1e-12);  // L2 as given
  EXPECT_EQ(b.r[20], 7.5);
  EXPECT_EQ(b.r[21], 7.5);
}

TEST(OneBend, SecondHandleStopsShortOfTheTangentsMeeting) {
  // The tangents meet at X = (1000/11, 100/11); a handle of 30 at P2 would
  // carry C2 past X and turn the curve back: it stops at 0.9 |P2 X|.
  const Built b(0, 0, 1, 0.1, 200, 100, 0, -1, 1, 30);
  EXPECT_EQ(b.code, 0);
  const f64 p2x = std::hypot(100 - 1000.0 / 11, 100.0 / 11);
  EXPECT_NEAR(std::hypot(b.tx(2), b.ty(2)), 0.8999999761581421 * p2x, 1e-9);
  EXPECT_NEAR(b.tx(2), -b.ty(2), 1e-12);
  // Symmetric tangents meeting at (50, 50): the first handle, capped at 90
  // by the chord, would pass X too.
  const Built s(0, 0, 1, 1, 200, 100, 0, -1, 1, 200);
  EXPECT_EQ(s.code, 0);
  EXPECT_NEAR(std::hypot(s.tx(1), s.ty(1)), 0.8999999761581421 * std::sqrt(5000.0), 1e-9);
  EXPECT_NEAR(s.x(3), 50.0, 1e-9);  // the junction on the axis of symmetry
}

// Chord frame of P1 -> P2: u along, v to the left.
struct Chord {
  f64 x1, y1, ux, uy;
  Chord(f64 ax, f64 ay, f64 bx, f64 by) : x1(ax), y1(ay) {
    const f64 c = std::hypot(bx - ax, by - ay);
    ux = (bx - ax) / c;
    uy = (by - ay) / c;
  }
  f64 u(f64 x, f64 y) const { return (x - x1) * ux + (y - y1) * uy; }
  f64 v(f64 x, f64 y) const { return (y - y1) * ux - (x - x1) * uy; }
};

// The S-bend frame read back from the record: C1, J1, K1, I, K2, J2, C2.
void expect_sound_s(const Built& b, f64 x2, f64 y2, f64 ratio, const char* what) {
  EXPECT_EQ(SPL_CLASSIFY_NODES(b.r, kNull) * SPL_CLASSIFY_NODES(b.r, kNull), 9) << what;
  EXPECT_EQ(b.code, 0) << what;
  const Chord ch(b.x(1), b.y(1), x2, y2);
  const f64 c1x = b.x(1) + b.tx(1), c1y = b.y(1) + b.ty(1);
  const f64 c2x = b.x(2) + b.tx(2), c2y = b.y(2) + b.ty(2);
  const f64 k1x = b.x(3) + b.tx(3), k1y = b.y(3) + b.ty(3);
  const f64 k2x = b.x(4) + b.tx(4), k2y = b.y(4) + b.ty(4);
  // I on the chord at the ratio of the handles.
  EXPECT_NEAR(ch.v(b.x(4), b.y(4)), 0.0, 1e-9) << what;
  EXPECT_NEAR(ch.u(b.x(4), b.y(4)) / ch.u(x2, y2), ratio, 1e-9) << what;
  // The inflection tangent through K1, I and K2.
  EXPECT_NEAR(PLN_TRI_AREA(k1x, k1y, b.x(4), b.y(4), k2x, k2y), 0.0, 1e-7) << what;
  // J1 and K1 on the chord's parallel through C1, J2 and K2 on the one
  // through C2, on opposite sides.
  EXPECT_NEAR(ch.v(b.x(3), b.y(3)), ch.v(c1x, c1y), 1e-9) << what;
  EXPECT_NEAR(ch.v(k1x, k1y), ch.v(c1x, c1y), 1e-9) << what;
  EXPECT_NEAR(ch.v(b.x(5), b.y(5)), ch.v(c2x, c2y), 1e-9) << what;
  EXPECT_NEAR(ch.v(k2x, k2y), ch.v(c2x, c2y), 1e-9) << what;
  EXPECT_LT(ch.v(c1x, c1y) * ch.v(c2x, c2y), 0.0) << what;
  // Along the chord: C1, J1, K1, I, K2, J2, C2 in order: no arc runs back.
  const f64 us[] = {ch.u(c1x, c1y),     ch.u(b.x(3), b.y(3)), ch.u(k1x, k1y), ch.u(b.x(4), b.y(4)),
                    ch.u(k2x, k2y),     ch.u(b.x(5), b.y(5)), ch.u(c2x, c2y)};
  for (int i = 1; i < 7; ++i) EXPECT_LT(us[i - 1], us[i]) << what << " " << i;
}

TEST(SBend, LaneShiftInflectionBetweenItsVertices) {
  // (0, 0) to (100, 10), both tangents along +x, handles 20 and 30: I at
  // (40, 4); with parallel tangents C1, I, C2 lie on one line, and K1 and K2
  // sit halfway between C1 and I and between I and C2 along the chord.
  const Built b(0, 0, 1, 0, 20, 100, 10, -1, 0, 30);
  EXPECT_NEAR(b.x(4), 40.0, 1e-12);
  EXPECT_NEAR(b.y(4), 4.0, 1e-12);
  expect_sound_s(b, 100, 10, 0.4, "lane shift");
  const Chord ch(0, 0, 100, 10);
  EXPECT_NEAR(ch.u(b.x(3) + b.tx(3), b.y(3) + b.ty(3)), (ch.u(20, 0) + ch.u(40, 4)) / 2, 1e-9);
  EXPECT_NEAR(ch.u(b.x(4) + b.tx(4), b.y(4) + b.ty(4)), (ch.u(40, 4) + ch.u(70, 10)) / 2, 1e-9);
  // Handles 20 and 30 as given.
  EXPECT_NEAR(b.tx(1), 20.0, 1e-12);
  EXPECT_NEAR(b.tx(2), -30.0, 1e-12);
}

TEST(SBend, MeetingTangentsAndLongHandles) {
  // Tangents meeting at (200, 200), on the first tip's side: the first
  // handle would be capped at 0.9 |P1 X| (not reached here).
  expect_sound_s(Built(0, 0, 1, 1, 20, 100, 0, -1, -2, 20), 100, 0, 0.5, "meeting");
  // Handles as long as the chord are shortened together: I stays at 80 : 30.
  const Built lng(0, 0, 1, 0, 80, 100, 10, -1, 0, 30);
  expect_sound_s(lng, 100, 10, 80.0 / 110.0, "long");
  EXPECT_NEAR(lng.tx(1) / -lng.tx(2), 80.0 / 30.0, 1e-12);
  // Their sum projected on the chord (both along +x) is 0.9 of the chord.
  const f64 chord = std::hypot(100.0, 10.0);
  EXPECT_NEAR((lng.tx(1) - lng.tx(2)) * 100.0 / chord, 0.8999999761581421 * chord, 1e-9);
  // A turned, moved copy of the lane shift has the same shape.
  const f64 c = std::cos(2.2), s = std::sin(2.2);
  auto X = [&](f64 x, f64 y) { return 30 + c * x - s * y; };
  auto Y = [&](f64 x, f64 y) { return -7 + s * x + c * y; };
  const Built t(X(0, 0), Y(0, 0), c, s, 20, X(100, 10), Y(100, 10), -c, -s, 30);
  expect_sound_s(t, X(100, 10), Y(100, 10), 0.4, "turned");
  const Built b(0, 0, 1, 0, 20, 100, 10, -1, 0, 30);
  EXPECT_NEAR(t.x(3), X(b.x(3), b.y(3)), 1e-9);
  EXPECT_NEAR(t.y(5), Y(b.x(5), b.y(5)), 1e-9);
}

TEST(TwoPoint, StraightRecords) {
  struct Case {
    f64 x1, y1, tx1, ty1, L1, x2, y2, tx2, ty2, L2;
  };
  const f64 nan = std::nan("");
  const Case cases[] = {
      {0, 0, 1, 0, 10, 100, 0, -1, 0, 10},   // tangents towards each other
      {0, 0, -2, 0, 10, 100, 0, 3, 0, 10},   // away from each other
      {0, 0, 1, 1, 0, 100, 0, -1, 1, 10},    // a handle of 0
      {0, 0, 1, 1, 10, 100, 0, -1, 1, nan},  // a handle that is not a number
      {0, 0, 1, 1, 10, 0, 0, -1, 1, 10},     // equal ends
      {0, 0, 0, 0, 10, 100, 0, -1, 1, 10},   // a zero tangent
      {0, 0, 1, 1, -5, 100, 0, -1, -1, 10},  // an S with a negative handle
  };
  for (const Case& k : cases) {
    f64 r[22];
    SPL_SP00_ENTRY(k.x1, k.y1, k.tx1, k.ty1, 3.0, k.x2, k.y2, k.tx2, k.ty2, -4.0, k.L1, k.L2, r);
    const f64 want[8] = {k.x1, k.y1, k.tx1, k.ty1, k.x2, k.y2, k.tx2, k.ty2};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(r[i], want[i]) << k.L1 << " " << i;
    for (int i = 8; i < 20; ++i) EXPECT_EQ(r[i], kNull) << i;
    EXPECT_EQ(r[20], 3.0);
    EXPECT_EQ(r[21], -4.0);
  }
}

TEST(TwoPoint, OneTipOnTheChordKeepsTheOneBendFrame) {
  // Leaving along the chord and arriving from above: the two arcs of a
  // one-bend frame cannot turn one way, and the record says so.
  const Built b(0, 0, 1, 0, 30, 100, 0, -1, 1, 5);
  EXPECT_EQ(std::abs(SPL_CLASSIFY_NODES(b.r, kNull)), 2);
  EXPECT_EQ(b.code, 2);
}

TEST(FrameToRecord, FrameLengths) {
  f64 r[22];
  // Three points: N3 is the tangent vertex, without tangent.
  const f64 three[18] = {0, 0, 0, 100, 100, 100, kNull, kNull, kNull, kNull, kNull, kNull,
                         kNull, kNull, kNull, kNull, kNull, kNull};
  SPL_FRAME_TO_RECORD(three, r, kNull);
  const f64 want3[20] = {0, 0, 0, 100, 100, 100, -100, 0, 0, 100, kNull, kNull,
                         kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(r[i], want3[i]) << i;
  // Two points: a straight with tangents along the chord.
  SPL_FRAME_TO_RECORD(three, r, 100.0);  // with marker 100, point 3 (x = 100) is null
  EXPECT_EQ(r[2], 0.0);
  EXPECT_EQ(r[3], 100.0);
  EXPECT_EQ(r[6], 0.0);
  EXPECT_EQ(r[7], -100.0);
  EXPECT_EQ(r[8], 100.0);
}

}  // namespace

}  // namespace tarvik::test_route_splines_two_point
