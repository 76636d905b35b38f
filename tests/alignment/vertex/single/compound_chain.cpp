// Spiral, arc and compound spiral placed on a line, checked element by
// element against clothoids integrated from their records: spiral 1 starts
// on line 1 along it, the arc joins it to the compound spiral on one circle
// (position, heading and curvature), the compound spiral ends on the circle
// of radius R2 about P, and LA is the arc between its ends in the chain's
// sense. Both placements, both senses, a tightening and an opening compound
// spiral, the circle touching the parallel through P, and every code.
#include "alignment/vertex/single/compound_chain.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "alignment/vertex/elements.hpp"

namespace tarvik::test_alignment_vertex_single_compound_chain {

namespace {

using elem::kPi;

constexpr f64 kU = 12345.0;  // an output the routine must not write

using elem::kMaps;
using elem::Map;

struct Scene {
  f64 x1, y1, x2, y2, px, py, R2, R1, L1, L2;
};

// Line 1 from (0, 0) to (1000, 0) and P at (px, py), mapped.
Scene setup(const Map& m, f64 px, f64 py, f64 R2 = 50, f64 L1 = 60, f64 L2 = 80, f64 R1 = 100) {
  Scene s{};
  m.pt(0, 0, s.x1, s.y1);
  m.pt(1000, 0, s.x2, s.y2);
  m.pt(px, py, s.px, s.py);
  s.R2 = R2;
  s.R1 = R1;
  s.L1 = L1;
  s.L2 = L2;
  return s;
}

struct Out {
  elem::Rec e1{kU, kU, 0, kU, kU, kU, kU}, e2{kU, kU, 0, kU, kU, kU, kU};
  f64 xa = kU, ya = kU, xb = kU, yb = kU, rs = kU, la = kU;
};

enum class Which { kA, kB, kSwitch };

i32 run(Which w, const Scene& s, Out& o, i32 flag = 1) {
  o.e1.l = s.L1;
  o.e2.l = s.L2;
  elem::Rec& a = o.e1;
  elem::Rec& b = o.e2;
  if (w == Which::kSwitch) {
    return TRN_SS_SWITCH(s.x1, s.y1, s.x2, s.y2, s.px, s.py, s.R2, s.R1, flag, a.r1, a.r2, a.l, a.x,
                         a.y, a.dx, a.dy, b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy, o.xa, o.ya, o.xb,
                         o.yb, o.rs, o.la);
  }
  auto* f = w == Which::kA ? &TRN_SS_A : &TRN_SS_B;
  return f(s.x1, s.y1, s.x2, s.y2, s.px, s.py, s.R2, s.R1, a.r1, a.r2, a.l, a.x, a.y, a.dx, a.dy,
           b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy, o.xa, o.ya, o.xb, o.yb, o.rs, o.la);
}

// The chain of o checked by its definition; sense +1 turns clockwise.
void expect_chain(const Out& o, const Scene& s, f64 sense) {
  const f64 R1 = std::fabs(s.R1);
  const f64 tol = 1e-8 * (R1 + s.R2 + s.L1 + s.L2 + elem::dist(s.x1, s.y1, s.px, s.py));
  const f64 th = std::atan2(s.y2 - s.y1, s.x2 - s.x1);
  EXPECT_EQ(o.e1.r1, sense * 1e20);
  EXPECT_NEAR(o.e1.r2, R1, 1e-9 * R1);
  EXPECT_NEAR(o.e2.r1, sense * R1, 1e-9 * R1);
  EXPECT_NEAR(o.e2.r2, s.R2, 1e-9 * s.R2);
  EXPECT_EQ(o.rs, sense * R1);
  const elem::Ends a = elem::ends(o.e1), b = elem::ends(o.e2);
  // Spiral 1 on line 1 along it, from curvature 0 into the arc.
  EXPECT_NEAR(elem::offset(s.x1, s.y1, th, o.e1.x, o.e1.y), 0.0, tol);
  EXPECT_NEAR(elem::angle_diff(a.th0, th), 0.0, 1e-10);
  EXPECT_NEAR(a.k0, 0.0, 1e-15);
  EXPECT_NEAR(a.x1, o.xa, tol);
  EXPECT_NEAR(a.y1, o.ya, tol);
  EXPECT_NEAR(a.k1, -sense / R1, 1e-9 / R1);
  // The compound spiral leaves the same circle at the arc's end, in the same
  // sense, and ends centred on P with radius R2.
  EXPECT_EQ(o.e2.x, o.xb);
  EXPECT_EQ(o.e2.y, o.yb);
  EXPECT_NEAR(b.k0, -sense / R1, 1e-9 / R1);
  EXPECT_NEAR(b.cx0, a.cx1, tol);
  EXPECT_NEAR(b.cy0, a.cy1, tol);
  EXPECT_NEAR(b.k1, -sense / s.R2, 1e-9 / s.R2);
  EXPECT_NEAR(b.cx1, s.px, tol);
  EXPECT_NEAR(b.cy1, s.py, tol);
  // The arc's length in the chain's sense.
  if (elem::dist(o.xa, o.ya, o.xb, o.yb) > 1e-6) {
    const f64 sw = elem::swept(a.cx1, a.cy1, o.xa, o.ya, o.xb, o.yb, sense);
    EXPECT_NEAR(o.la, R1 * sw, tol);
  }
}

// Position along line 1 (from P1, in its direction).
f64 along(const Scene& s, f64 x, f64 y) {
  const f64 th = std::atan2(s.y2 - s.y1, s.x2 - s.x1);
  return (x - s.x1) * std::cos(th) + (y - s.y1) * std::sin(th);
}

TEST(CompoundChain, BothPlacementsBothSenses) {
  for (const Map& m : kMaps) {
    for (const f64 sense : {1.0, -1.0}) {
      for (const f64 R2 : {50.0, 300.0}) {  // tightening, opening
        const Scene s = setup(m, 500, -sense * 100, R2);
        SCOPED_TRACE(testing::Message() << m.angle << " sense " << sense << " R2 " << R2);
        Out a, b;
        ASSERT_EQ(run(Which::kA, s, a), 0);
        ASSERT_EQ(run(Which::kB, s, b), 0);
        expect_chain(a, s, sense);
        expect_chain(b, s, sense);
        // Q1 lies behind Q2: the chain placed at Q2 starts further back.
        EXPECT_LT(along(s, a.e1.x, a.e1.y), along(s, b.e1.x, b.e1.y) - 1.0);
      }
    }
  }
}

// The model of a clockwise chain from (0, 0) along +x, from the integrated
// curves alone: the arc's centre M, and the end centre C of the compound
// spiral leaving the circle about M at its top point.
void model(f64 L1, f64 L2, f64 R1, f64 R2, f64& mx, f64& my, f64& cx, f64& cy) {
  f64 xe = 0, ye = 0, the = 0;
  oracle::element_end(1e20, R1, L1, 0, 0, 0, xe, ye, the);
  mx = xe + R1 * std::sin(the);
  my = ye - R1 * std::cos(the);
  oracle::element_end(R1, R2, L2, mx, my + R1, 0, xe, ye, the);
  cx = xe + R2 * std::sin(the);
  cy = ye - R2 * std::cos(the);
}

TEST(CompoundChain, CircleTouchingTheParallelAndPOnLine1) {
  f64 mx = 0, my = 0, cx = 0, cy = 0;
  model(60, 80, 100, 50, mx, my, cx, cy);
  const f64 d = std::hypot(cx - mx, cy - my);
  for (const Map& m : kMaps) {
    // The parallel through P touches the circle of radius d about M: both
    // variants place the chain there.
    const Scene s = setup(m, 500, my - d);
    Out a, b;
    ASSERT_EQ(run(Which::kA, s, a), 0);
    ASSERT_EQ(run(Which::kB, s, b), 0);
    expect_chain(a, s, 1.0);
    for (i32 i = 0; i < 7; ++i) {
      EXPECT_NEAR(*a.e1.slot(i), *b.e1.slot(i), 1e-6);
      EXPECT_NEAR(*a.e2.slot(i), *b.e2.slot(i), 1e-6);
    }
    EXPECT_NEAR(a.la, b.la, 1e-6);
  }
  // P within 1e-9 of line 1 counts as right: a clockwise chain (a long
  // opening spiral lets its circle reach the parallel).
  const Scene on = setup(kMaps[0], 500, 0.5e-9, 2000, 60, 150);
  Out o;
  const i32 rc = run(Which::kA, on, o);
  ASSERT_TRUE(rc == 0 || rc == -1) << rc;
  expect_chain(o, on, 1.0);
}

TEST(CompoundChain, ArcOfNoLength) {
  // P where the compound spiral, turned back by spiral 1's angle about M,
  // starts at spiral 1's end: the placement at Q1 has no arc.
  const f64 L1 = 60, L2 = 80, R1 = 100, R2 = 50;
  f64 mx = 0, my = 0, cx = 0, cy = 0;
  model(L1, L2, R1, R2, mx, my, cx, cy);
  const f64 t = -L1 / (2 * R1);  // clockwise
  const f64 qx = mx + std::cos(t) * (cx - mx) - std::sin(t) * (cy - my);
  const f64 qy = my + std::sin(t) * (cx - mx) + std::cos(t) * (cy - my);
  // Q lies ahead of M here, so it is Q2 and TRN_SS_A places it.
  ASSERT_GT(qx, mx);
  const Scene s = setup(kMaps[0], qx + 300, qy, R2, L1, L2, R1);
  Out o;
  ASSERT_EQ(run(Which::kA, s, o), 0);
  expect_chain(o, s, 1.0);
  EXPECT_NEAR(o.xa, o.xb, 1e-8);
  EXPECT_NEAR(o.ya, o.yb, 1e-8);
  EXPECT_NEAR(std::fmin(o.la, 2 * kPi * R1 - o.la), 0.0, 1e-6);
  EXPECT_NEAR(along(s, o.e1.x, o.e1.y), 300.0, 1e-8);
}

TEST(CompoundChain, ZeroLengthCompoundSpiral) {
  // L2 below 0.1: a point element at the arc's end; the final circle's
  // centre lies R2 from it towards the arc's centre, and is P.
  for (const f64 sense : {1.0, -1.0}) {
    const Scene s = setup(kMaps[1], 500, -sense * 100, 50, 60, 0.05);
    Out o;
    ASSERT_EQ(run(Which::kB, s, o), 0);
    const elem::Ends a = elem::ends(o.e1);
    EXPECT_NEAR(o.e2.r1, sense * 100.0, 1e-9);
    EXPECT_NEAR(o.e2.r2, 50.0, 1e-9);
    EXPECT_EQ(o.e2.l, 0.05);  // an input
    EXPECT_NEAR(elem::dist(o.xb, o.yb, a.cx1, a.cy1), 100.0, 1e-8);
    EXPECT_NEAR(elem::dist(o.xb, o.yb, s.px, s.py), 50.0, 1e-8);
    EXPECT_NEAR(elem::dist(s.px, s.py, a.cx1, a.cy1), 50.0, 1e-8);
    // Its tangent vector runs along the circle in the chain's sense.
    const f64 cross = (a.cx1 - o.xb) * o.e2.dy - (a.cy1 - o.yb) * o.e2.dx;
    EXPECT_GT(sense * cross, 0.0);
  }
}

TEST(CompoundChain, Codes) {
  const Map& m = kMaps[2];
  // A placement before P1: -1 with the whole chain written.
  {
    const Scene s = setup(m, -500, -100);
    Out o;
    ASSERT_EQ(run(Which::kB, s, o), -1);
    expect_chain(o, s, 1.0);
  }
  // Spiral 1 turning beyond 3.13 rad: 1. The compound spiral longer than
  // 2.5065^2 Rsmall (1 - Rsmall / Rbig) = 157.06 for 100 and 50: 2; into a
  // straight just below its limit 628.19, turning through L2 / 200 > 3.14
  // rad, which the element evaluator refuses, or into a radius that is not
  // positive: 2 as well, since no end circle is left to place. No
  // placement: 5.
  struct Bad {
    f64 py, R2, L1, L2;
    i32 code;
  };
  const Bad bad[] = {{-100, 50, 2 * 100 * 3.131, 80, 1},
                     {-100, 50, 60, 200, 2},
                     {-100, 1e6, 60, 628.1, 2},
                     {-100, 0, 60, 80, 2},
                     {-1000, 50, 60, 80, 5}};
  for (const Bad& k : bad) {
    const Scene s = setup(m, 500, k.py, k.R2, k.L1, k.L2);
    for (const Which w : {Which::kA, Which::kB}) {
      Out o;
      EXPECT_EQ(run(w, s, o), k.code) << k.L2;
      EXPECT_EQ(o.rs, 100.0);
      EXPECT_EQ(o.xa, s.x1);
      EXPECT_EQ(o.ya, s.y1);
      EXPECT_EQ(o.xb, kU);
      EXPECT_EQ(o.yb, kU);
      EXPECT_EQ(o.la, kU);
      for (i32 i : {0, 1, 3, 4, 5, 6}) {
        EXPECT_EQ(*o.e1.slot(i), kU);
        EXPECT_EQ(*o.e2.slot(i), kU);
      }
    }
  }
  // A line 1 without direction: 1.
  Scene s = setup(m, 500, -100);
  s.x2 = s.x1;
  s.y2 = s.y1;
  Out o;
  EXPECT_EQ(run(Which::kA, s, o), 1);
  EXPECT_EQ(o.e1.x, kU);
}

TEST(CompoundChain, SignOfTheArcRadius) {
  // TRN_SS_B takes R1's magnitude; TRN_SS_A lets its sign turn the chain the
  // other way (still G2 throughout, still centred on P).
  const Scene pos = setup(kMaps[1], 500, -100);
  Scene neg = pos;
  neg.R1 = -100;
  Out b, bn;
  ASSERT_EQ(run(Which::kB, pos, b), 0);
  ASSERT_EQ(run(Which::kB, neg, bn), 0);
  for (i32 i = 0; i < 7; ++i) {
    EXPECT_EQ(*b.e1.slot(i), *bn.e1.slot(i));
    EXPECT_EQ(*b.e2.slot(i), *bn.e2.slot(i));
  }
  // Counter-clockwise with P right of line 1: the arc's circle must reach
  // back across; P far enough ahead and off the line for the placement.
  const Scene far = setup(kMaps[1], 500, -10, 300, 60, 80, -100);
  Out an;
  const i32 rc = run(Which::kA, far, an);
  ASSERT_TRUE(rc == 0 || rc == -1) << rc;
  expect_chain(an, far, -1.0);
}

TEST(CompoundChain, SwitchChoosesByTheFlag) {
  const Scene s = setup(kMaps[2], 400, 110, 300);
  Out a, b;
  ASSERT_EQ(run(Which::kA, s, a), 0);
  ASSERT_EQ(run(Which::kB, s, b), 0);
  for (const i32 flag : {1, 0, 2, -1}) {
    Out o;
    ASSERT_EQ(run(Which::kSwitch, s, o, flag), 0);
    const Out& want = flag == 1 ? a : b;
    EXPECT_EQ(o.e1.x, want.e1.x) << flag;
    EXPECT_EQ(o.e2.dy, want.e2.dy) << flag;
    EXPECT_EQ(o.la, want.la) << flag;
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_vertex_single_compound_chain
